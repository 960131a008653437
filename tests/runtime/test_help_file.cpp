/*
 * Tests help text files. ReadHelpText turns a lone CR, a lone LF or a CRLF each into one "\n" and
 * keeps every other byte. WriteHelpText writes each "\n" as CRLF and adds nothing after the last
 * one. Both throw RuntimeError with a message naming the path. The fixture gives each test its own
 * temporary directory and raw byte read and write helpers.
 */
#include "runtime/errors.h"
#include "runtime/help_file.h"
#include "test_path.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class HelpFileTest : public ::testing::Test {
protected:
    std::string path(const char* name) const { return QDir(dir_.path()).filePath(QLatin1String(name)).toStdString(); }

    void write(const std::string& file, const std::string& bytes)
    {
        QFile out(QString::fromStdString(file));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    std::string read(const std::string& file)
    {
        QFile in(QString::fromStdString(file));
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        return in.readAll().toStdString();
    }

private:
    QTemporaryDir dir_;
};

TEST_F(HelpFileTest, EveryKindOfLineEndReadsAsOneLineEnd)
{
    // "\r\r\n\n" is a lone CR, a CRLF pair, then an LF: three line ends. In "x\n\ry" an LF
    // followed by a CR is two ends, not one pair.
    const std::pair<std::string, std::string> cases[] = {
        {"a\r\nb\r\n", "a\nb\n"},
        {"a\rb\nc\r\nd", "a\nb\nc\nd"},
        {"\r\r\n\n", "\n\n\n"},
        {"x\n\ry", "x\n\ny"},
        {"", ""},
        // Code page 1250 bytes as they are: ő, ű, a non-breaking space, byte 26.
        {"\xF5\xFB\xA0\x1A!", "\xF5\xFB\xA0\x1A!"},
    };
    for (const auto& [bytes, text] : cases) {
        write(path("instr.txt"), bytes);
        EXPECT_EQ(ReadHelpText(P(path("instr.txt"))), text) << bytes;
    }
}

TEST_F(HelpFileTest, WritesLinesWithCrLfAndNothingAfterTheLast)
{
    const std::pair<std::string, std::string> cases[] = {
        {"a\nb", "a\r\nb"},
        {"a\n", "a\r\n"},
        {"\n\n", "\r\n\r\n"},
        {"", ""},
        {"\xF5\xA0z", "\xF5\xA0z"},
    };
    for (const auto& [text, bytes] : cases) {
        // Filling the file with 100 bytes first means a write that does not truncate would leave
        // trailing x's.
        write(path("instr.txt"), std::string(100, 'x'));
        WriteHelpText(P(path("instr.txt")), text);
        EXPECT_EQ(read(path("instr.txt")), bytes) << text;
    }
}

TEST_F(HelpFileTest, FailuresCarryTheRuntimeMessagesWithThePath)
{
    // The folder "nincs" does not exist in the temporary directory, so creating and opening both
    // fail.
    const std::string missing = path("nincs/instr.txt");
    try {
        WriteHelpText(P(missing), "a");
        ADD_FAILURE() << "wrote into a missing folder";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.message(), "Cannot create file " + missing);
    }
    try {
        ReadHelpText(P(missing));
        ADD_FAILURE() << "read a missing file";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.message(), "Cannot open file " + missing);
    }
}

TEST(HelpFilePath, IsEmptyAtStartUp)
{
    // No help file is chosen before anything sets one.
    EXPECT_EQ(HelpFilePath(), "");
}

}
