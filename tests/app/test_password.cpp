#include "app/command_line.h"
#include "app/password_file.h"
#include "runtime/errors.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// A password file of the given number of lines whose last line is `line20`.
std::string PasswordFile(const std::string& line20, int lines = 20)
{
    std::string content;
    for (int i = 1; i < lines; ++i)
        content += "line " + std::to_string(i) + "\r\n";
    return content + line20 + "\r\n";
}

const std::string kTwenty = "01234567890123456789";

struct PasswordCase {
    const char* name;
    std::optional<std::string> content;  // none: no file
    std::string expected;                // the password, or the failure's message
};

TEST(PasswordFileTest, ReadsTheLengthAndThePasswordOfTheTwentiethLine)
{
    const PasswordCase cases[] = {
        {"length 3", PasswordFile(kTwenty + "3aBc"), "aBc"},
        {"rest of the line ignored", PasswordFile(kTwenty + "3aBcdef"), "aBc"},
        {"taken as it stands", PasswordFile(kTwenty + "4 a b"), " a b"},
        {"length 0", PasswordFile(kTwenty + "0xyz"), ""},
        {"lone line feeds", std::string(19, '\n') + kTwenty + "2pw", "pw"},
        {"missing file", std::nullopt, "File not found"},
        {"length no digit", PasswordFile(kTwenty + "xabc"), "'x' is not a valid integer value"},
        {"line shorter than its password", PasswordFile(kTwenty + "5abc"), "Read beyond end of file"},
        {"line without a length", PasswordFile(kTwenty), "Read beyond end of file"},
        {"fewer than 20 lines", PasswordFile(kTwenty + "3abc", 19), "Read beyond end of file"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const std::string path = dir.path().toStdString() + "/standard.dat";
        if (c.content) {
            QFile file(QString::fromStdString(path));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content->data(), static_cast<qint64>(c.content->size()));
        }
        std::string result;
        try {
            result = ReadAccessPassword(path);
        } catch (const RuntimeError& error) {
            result = error.message();
        }
        EXPECT_EQ(result, c.expected) << c.name;
    }
}

TEST(CommandLineTest, ArgumentKeyAndValue)
{
    struct Case {
        const char* argument;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"_ass=titok;", "_ass", "titok"},
        {"_ass=a;b;", "_ass", "a;b"},
        {"_ass=a=b;", "_ass", "a=b"},
        {"_ass=titok", "_ass", ""},
        {"_ass=;", "_ass", ""},
        {"_ass;x=y", "_ass;x", ""},
        {"_ass", "", ""},
        {"=titok;", "", "titok"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ArgumentKey(c.argument), c.key) << c.argument;
        EXPECT_EQ(ArgumentValue(c.argument), c.value) << c.argument;
    }
}

TEST(CommandLineTest, WhichFileAndWhichPasswordTheCommandLineCarries)
{
    using Args = std::vector<std::string>;
    EXPECT_EQ(CommandLineExaminationFile(Args{}), std::nullopt);
    EXPECT_EQ(CommandLineExaminationFile(Args{"a.plr"}), "a.plr");
    EXPECT_EQ(CommandLineExaminationFile(Args{"_ass=pw;", "a.plr"}), "a.plr");
    EXPECT_EQ(CommandLineExaminationFile(Args{"_ass", "a.plr"}), std::nullopt);
    EXPECT_EQ(CommandLineExaminationFile(Args{"x=pw;", "a.plr"}), std::nullopt);
    EXPECT_EQ(CommandLineExaminationFile(Args{"a", "b", "c"}), std::nullopt);

    EXPECT_EQ(CommandLinePassword(Args{"_ass=pw;", "a.plr"}), "pw");
    EXPECT_EQ(CommandLinePassword(Args{"_ass=;", "a.plr"}), std::nullopt);
    EXPECT_EQ(CommandLinePassword(Args{"_ass=pw;"}), std::nullopt);
    EXPECT_EQ(CommandLinePassword(Args{"_ass=pw;", "a", "b"}), std::nullopt);
}

}
