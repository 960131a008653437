/*
 * Tests the access password file and the command-line helpers. The read test builds files whose
 * 20th line holds 20 filler characters, a one-digit length and then the password, and expects
 * either the password or the RuntimeError's message. The write test starts from a given file or
 * none, calls WriteAccessPassword and compares the bytes afterwards. A refused password must leave
 * those bytes as they were, and an accepted one must read back unchanged. The last two tests pin
 * down how an argument splits into key and value, and which argument lists yield a file and a
 * password.
 */
#include "runtime/command_line.h"
#include "runtime/cp1250.h"
#include "runtime/errors.h"
#include "runtime/password_file.h"
#include "test_path.h"

#include <QDir>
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

// Fills the 20 columns before the length digit: in kTwenty + "3aBc" the '3' is the 21st character
// and "aBc" follows it.
const std::string kTwenty = "01234567890123456789";

void WriteBytes(const std::string& path, const std::string& bytes)
{
    QFile file(QString::fromStdString(path));
    // ASSERT_TRUE in a void helper returns from the helper only, so the test goes on with no file
    // written.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Gives nullopt when the file cannot be opened, so a file that was never created differs from an
// empty one.
std::optional<std::string> ReadBytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll().toStdString();
}

struct PasswordCase {
    const char* name;
    std::optional<std::string> content;  // none: no file
    std::string expected;                // the password, or the failure's message
};

TEST(PasswordFileTest, ReadsTheLengthAndThePasswordOfTheTwentiethLine)
{
    // Only as many characters as the digit says are taken, blanks included. Lone LF bytes also end
    // lines. A line too short for its count, a 20th line without a digit, and a 19-line file all
    // fail the same way.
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
        // A fresh folder for each case, so the missing-file case never sees a file left by an
        // earlier case.
        QTemporaryDir dir;
        const std::string path = dir.path().toStdString() + "/standard.dat";
        if (c.content)
            WriteBytes(path, *c.content);
        std::string result;
        try {
            // A failure's message is stored in `result` just as a password would be, so one
            // comparison checks both.
            result = ReadAccessPassword(P(path));
        } catch (const RuntimeError& error) {
            result = error.message();
        }
        EXPECT_EQ(result, c.expected) << c.name;
    }
}

// An installation's own password file of 24 lines with every kind of line end
// and no end after the last; `line20` (without its end) is the 20th.
std::string OwnPasswordFile(const std::string& line20)
{
    std::string content;
    for (int i = 1; i < 20; ++i)
        content += "sor " + std::to_string(i) + (i == 5 ? "\n" : i == 6 ? "\r" : "\r\n");
    return content + line20 + "\r\nsor 21\r\n\r\n" + Cp1250("sor 23 ő\n") + "sor 24";
}

std::string Blanks(std::size_t count)
{
    return std::string(count, ' ');
}

std::string WithoutLastLineEnd(std::string content)
{
    // Drops the final CR LF; the content must end with those two bytes.
    content.resize(content.size() - 2);
    return content;
}

std::string EmptyLines(int count)
{
    // CR LF pairs that stand for the empty lines the writer adds when the file has fewer than 19
    // lines before the password.
    std::string lines;
    for (int i = 0; i < count; ++i)
        lines += "\r\n";
    return lines;
}

struct WriteCase {
    const char* name;
    std::optional<std::string> before;  // none: no file
    QString password;
    std::optional<std::string> after;   // none: the file stays as it was
    QString refusal;                    // the message when the password is refused
};

TEST(PasswordFileTest, WritesThePasswordIntoTheTwentiethLineOnly)
{
    const std::string own = OwnPasswordFile(kTwenty + "7vortaka#");
    const std::string ten = "1234567890";
    // Worked expectations: "rövid" is 5 columns, so 15 blanks pad it to 20 before "5titok". The
    // three-line file gains a CR LF after "harom" and 16 empty lines, making 19. With the 0x1A
    // byte, the 20th line is inserted before that byte and the bytes after it are kept.
    const WriteCase cases[] = {
        {"accented letters", own, QStringLiteral("Éva-ő1ű"), OwnPasswordFile(kTwenty + "7" + Cp1250("Éva-ő1ű")), {}},
        {"nine characters", own, QStringLiteral("123456789"), OwnPasswordFile(kTwenty + "9123456789"), {}},
        {"blanks as they stand", own, QStringLiteral(" a b "), OwnPasswordFile(kTwenty + "5 a b "), {}},
        {"short 20th line padded", OwnPasswordFile(Cp1250("rövid")), QStringLiteral("titok"),
         OwnPasswordFile(Cp1250("rövid") + Blanks(15) + "5titok"), {}},
        {"missing file", std::nullopt, QStringLiteral("titok"), EmptyLines(19) + Blanks(20) + "5titok\r\n", {}},
        {"empty file", "", QStringLiteral("titok"), EmptyLines(19) + Blanks(20) + "5titok\r\n", {}},
        {"short file", "egy\r\nketto\nharom", QStringLiteral("titok"),
         "egy\r\nketto\nharom\r\n" + EmptyLines(16) + Blanks(20) + "5titok\r\n", {}},
        {"20 lines, the last without an end", WithoutLastLineEnd(PasswordFile(kTwenty + "3abc")), QStringLiteral("xy"),
         PasswordFile(kTwenty + "2xy"), {}},
        {"what follows the end-of-file byte stays after it", std::string("egy\r\n\x1a" "maradek"), QStringLiteral("titok"),
         "egy\r\n" + EmptyLines(18) + Blanks(20) + "5titok\r\n\x1a" "maradek", {}},
        {"ten characters", own, QString::fromStdString(ten), std::nullopt,
         QStringLiteral("A jelszó legfeljebb 9 karakter lehet.")},
        {"empty", own, QString(), std::nullopt, QStringLiteral("A jelszó nem lehet üres.")},
        {"not in code page 1250", own, QStringLiteral("señor"), std::nullopt,
         QStringLiteral("A jelszó 3. karaktere nem lehet benne: a jelszófájl csak az 1250-es "
                        "(közép-európai) kódlap betűit és jeleit tudja tárolni.")},
        {"a line end", own, QStringLiteral("ab\ncd"), std::nullopt,
         QStringLiteral("A jelszóban nem lehet vezérlőkarakter (például sorvége vagy tabulátor).")},
        {"refused with no file", std::nullopt, QString::fromStdString(ten), std::nullopt,
         QStringLiteral("A jelszó legfeljebb 9 karakter lehet.")},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const std::string path = dir.path().toStdString() + "/standard.dat";
        if (c.before)
            WriteBytes(path, *c.before);
        std::string refusal;
        try {
            WriteAccessPassword(P(path), c.password);
        } catch (const RuntimeError& error) {
            refusal = error.message();
        }
        // Messages come back as code page 1250 bytes and are decoded before comparing; when
        // nothing is refused both sides are empty.
        EXPECT_EQ(FromCp1250(refusal).toStdString(), c.refusal.toStdString()) << c.name;
        // With no `after`, the file must equal `before`, and a file that did not exist must still
        // not exist.
        EXPECT_EQ(ReadBytes(path), c.after ? c.after : c.before) << c.name;
        if (c.after) {
            // The reader returns the password's code page 1250 bytes, so the write and the read
            // must agree on the encoding.
            EXPECT_EQ(ReadAccessPassword(P(path)), ToCp1250(c.password)) << c.name;
        }
        // Replaced whole: no temporary file left beside it.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), ReadBytes(path) ? 1 : 0) << c.name;
    }
}

TEST(CommandLineTest, ArgumentKeyAndValue)
{
    struct Case {
        const char* argument;
        const char* key;
        const char* value;
    };
    // The key is the text before the first '='. The value runs from there to the last ';', and is
    // empty when the argument has no '=' or does not end in ';', as "_ass=titok" and "_ass;x=y"
    // show.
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
    // A file comes back either alone, or second after an argument whose key is "_ass"; a bare
    // "_ass", another key, or three arguments give none.
    EXPECT_EQ(CommandLineExaminationFile(Args{}), std::nullopt);
    EXPECT_EQ(CommandLineExaminationFile(Args{"a.plr"}), "a.plr");
    EXPECT_EQ(CommandLineExaminationFile(Args{"_ass=pw;", "a.plr"}), "a.plr");
    EXPECT_EQ(CommandLineExaminationFile(Args{"_ass", "a.plr"}), std::nullopt);
    EXPECT_EQ(CommandLineExaminationFile(Args{"x=pw;", "a.plr"}), std::nullopt);
    EXPECT_EQ(CommandLineExaminationFile(Args{"a", "b", "c"}), std::nullopt);

    // A password needs exactly two arguments and a non-empty value after "_ass=".
    EXPECT_EQ(CommandLinePassword(Args{"_ass=pw;", "a.plr"}), "pw");
    EXPECT_EQ(CommandLinePassword(Args{"_ass=;", "a.plr"}), std::nullopt);
    EXPECT_EQ(CommandLinePassword(Args{"_ass=pw;"}), std::nullopt);
    EXPECT_EQ(CommandLinePassword(Args{"_ass=pw;", "a", "b"}), std::nullopt);
}

}
