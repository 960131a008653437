/*
 * Tests the runtime's text and whole-file input and output in a temporary folder. It covers how
 * the line reader splits lines at CR, LF, CR LF and byte 26, the CR LF writer, and the refusal of
 * pipes, devices and files over 16 MiB. It also covers the I/O codes and their messages, saves
 * that keep the old file when they fail, the code page 1250 conversions, the data-folder paths and
 * the error-reporting wrapper. Each test writes its input through the fixture's write and path
 * helpers, then checks the bytes with read or a thrown message with failure.
 */
#include "runtime/cp1250.h"
#include "runtime/errors.h"
#include "runtime/paths.h"
#include "runtime/report.h"
#include "runtime/textfile.h"
#include "runtime/whole_file.h"
#include "temp_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vector>

namespace {

class TextFileTest : public TempFolderTest {
protected:
    // Collects lines from TextFileReader until readLine returns false, each without its ending; an
    // empty file gives an empty vector. The reader is built inside, so a failure to open is thrown
    // out of lines itself.
    std::vector<std::string> lines(const char* name) const
    {
        TextFileReader reader(path(name));
        std::vector<std::string> result;
        std::string line;
        while (reader.readLine(line))
            result.push_back(line);
        return result;
    }
};

// One input for the line reader: the raw bytes put in the file and the lines it must give back, in
// order.
struct LineCase {
    const char* bytes;
    std::vector<std::string> lines;
};

TEST_F(TextFileTest, LinesEndAtCrAtLfOrAtCrLfAndByte26EndsTheFile)
{
    // "a\r\r\nb" gives a, an empty line and b, because the lone CR ends a and the CR LF then ends
    // an empty line. In the last case LF followed by CR is two endings, not one pair. A last line
    // without an ending is still returned. Nothing after byte 26 is read, so a file that starts
    // with it has no lines. The literal is split after \x1a so that the c is not read as part of
    // the hex escape.
    const LineCase cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\n\r\nb", {"a", "", "b"}},
        {"\r\n\r\n", {"", ""}},
        {"a\r\nb\x1a" "c\r\nd", {"a", "b"}},
        {"\x1a" "a", {}},
        // Lines longer than the sixteen bytes compared at a time.
        {"0123456789abcdef\r\n0123456789abcdefg\n0123456789abcde\rx", {"0123456789abcdef", "0123456789abcdefg", "0123456789abcde", "x"}},
        {"0123456789abcdef0123456789abcdef01\n\r0123456789abcdef0123456789", {"0123456789abcdef0123456789abcdef01", "", "0123456789abcdef0123456789"}},
    };
    for (const auto& c : cases) {
        // write replaces lines.txt each round, so each case is read on its own; the raw bytes are
        // printed when a case fails.
        write("lines.txt", c.bytes);
        EXPECT_EQ(lines("lines.txt"), c.lines) << "bytes: " << c.bytes;
    }
}

TEST_F(TextFileTest, WrittenLinesEndWithCrLfAndBytesStayAsTheyAre)
{
    TextFileWriter writer(path("out.txt"));
    // Cp1250 turns the UTF-8 literal into one byte per letter, so é and á become \xe9 and \xe1
    // below. writeLine adds CR LF even to an empty line, while write adds no ending, so the file
    // ends in a bare x.
    writer.writeLine(Cp1250("Vége a vizsgálatnak."));
    writer.writeLine("");
    writer.write("x");
    writer.close();
    EXPECT_EQ(read("out.txt"), "V\xe9ge a vizsg\xe1latnak.\r\n\r\nx");
}

TEST_F(TextFileTest, FailuresCarryTheRuntimeCodesAndMessages)
{
    // A missing file gives code 2's message and a path through a missing folder gives code 3's.
    // The writer's failure is thrown by the time close returns.
    EXPECT_EQ(failure([&] { TextFileReader reader(path("missing.txt")); }), "File not found");
    EXPECT_EQ(failure([&] { TextFileReader reader(path("nofolder/file.txt")); }), "Invalid filename");
    EXPECT_EQ(failure([&] { TextFileWriter(path("nofolder/file.txt")).close(); }), "Invalid filename");
    // A folder gets its own message, which names the path instead of a runtime code.
    EXPECT_EQ(failure([&] { TextFileReader reader(P(dir.path().toStdString())); }),
              "Cannot open file " + dir.path().toStdString() + ": not a regular file");
}

// A device, a pipe or a file of many megabytes is no text of the program's:
// refused at once with its own message, before a byte is read. A pipe would
// block a plain open, a device would never end.
TEST_F(TextFileTest, OnlyRegularFilesUpToSixteenMebibytesAreRead)
{
    // A pipe, and a link to /dev/zero, stand for the two kinds of file that are not regular; all
    // three reading functions must refuse both with the same message.
    ASSERT_EQ(::mkfifo(Bytes(path("pipe.plr")).c_str(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path("zero.plr").shown()));
    for (const char* name : {"pipe.plr", "zero.plr"}) {
        EXPECT_EQ(failure([&] { TextFileReader reader(path(name)); }), "Cannot open file " + Bytes(path(name)) + ": not a regular file");
        EXPECT_EQ(failure([&] { LoadFileText(path(name)); }), "Cannot open file " + Bytes(path(name)) + ": not a regular file");
        EXPECT_EQ(failure([&] { ReadFileStart(path(name), 10); }), "Cannot open file " + Bytes(path(name)) + ": not a regular file");
    }

    // 16 * 1024 * 1024 = 16777216 bytes. A file of exactly that size loads whole, and one byte
    // more is refused by both TextFileReader and LoadFileText. resize fills the new length with
    // zero bytes.
    constexpr qint64 kLimit = 16 * 1024 * 1024;
    write("limit.txt", "");
    ASSERT_TRUE(QFile(path("limit.txt").shown()).resize(kLimit));
    EXPECT_EQ(LoadFileText(path("limit.txt")).size(), static_cast<std::size_t>(kLimit));
    ASSERT_TRUE(QFile(path("limit.txt").shown()).resize(kLimit + 1));
    EXPECT_EQ(failure([&] { TextFileReader reader(path("limit.txt")); }),
              "Cannot open file " + Bytes(path("limit.txt")) + ": larger than 16 MiB");
    EXPECT_EQ(failure([&] { LoadFileText(path("limit.txt")); }),
              "Cannot open file " + Bytes(path("limit.txt")) + ": larger than 16 MiB");

    // Its start can be looked at, whatever its size.
    write("lines.txt", "abc\r\ndef");
    // ReadFileStart reads at most the count it is asked for and sets cut when the file holds more.
    // The oversized file gives three zero bytes. The 8-byte "abc\r\ndef" read with 8 comes back
    // whole and uncut; read with 7, it loses the f and sets cut.
    const FileStart start = ReadFileStart(path("limit.txt"), 3);
    EXPECT_EQ(start.bytes, std::string(3, '\0'));
    EXPECT_TRUE(start.cut);
    EXPECT_EQ(ReadFileStart(path("lines.txt"), 8).bytes, "abc\r\ndef");
    EXPECT_FALSE(ReadFileStart(path("lines.txt"), 8).cut);
    EXPECT_EQ(ReadFileStart(path("lines.txt"), 7).bytes, "abc\r\nde");
    EXPECT_TRUE(ReadFileStart(path("lines.txt"), 7).cut);
}

// The writer gathers the lines and writes the file whole: a device in the
// way is never written, nor replaced.
TEST_F(TextFileTest, TheWriterNeverWritesADevice)
{
    // A write into /dev/full would fail for lack of space, yet the expected message is access
    // denied rather than Disk full, so the writer refuses the device before it writes anything.
    EXPECT_EQ(failure([&] {
                  TextFileWriter writer(P("/dev/full"));
                  writer.writeLine("x");
                  writer.close();
              }),
              "File access denied");
    EXPECT_TRUE(QFileInfo(QStringLiteral("/dev/full")).exists() && !QFileInfo(QStringLiteral("/dev/full")).isFile());
}

TEST(InOutErrorTest, EveryCodeHasItsMessage)
{
    // A code without a message of its own becomes "I/O error" followed by the number, as 32 shows;
    // code() gives back the number in every case.
    const std::pair<int, const char*> cases[] = {
        {2, "File not found"},          {3, "Invalid filename"},         {4, "Too many open files"},
        {5, "File access denied"},      {100, "Read beyond end of file"}, {101, "Disk full"},
        {106, "Invalid numeric input"}, {32, "I/O error 32"},
    };
    for (const auto& [code, message] : cases) {
        EXPECT_EQ(InOutError(code).message(), message);
        EXPECT_EQ(InOutError(code).code(), code);
    }
    // ConvertError quotes the text it could not convert inside its message.
    EXPECT_EQ(ConvertError("x").message(), "'x' is not a valid integer value");
}

TEST_F(TextFileTest, WholeFileLoadAndSaveKeepTheBytesAndReportTheirOwnMessages)
{
    // The bytes are saved as given, with no change to line endings, whether CR LF, a lone LF or a
    // byte above 127. The whole-file messages name the path after "Cannot open file" or "Cannot
    // create file" instead of giving a runtime code.
    SaveFileText(path("memo.txt"), "a\r\nb\n\xf5");
    EXPECT_EQ(LoadFileText(path("memo.txt")), "a\r\nb\n\xf5");
    EXPECT_EQ(failure([&] { LoadFileText(path("missing.txt")); }), "Cannot open file " + Bytes(path("missing.txt")));
    EXPECT_EQ(failure([&] { SaveFileText(path("no/memo.txt"), "x"); }), "Cannot create file " + Bytes(path("no/memo.txt")));
}

TEST_F(TextFileTest, AWholeFileSaveThatFailsLeavesTheOldFileAsItWas)
{
    write("vv.txt", "Dr. X\r\n");
    // A read-only file makes the save fail when it is created. The write permission is then
    // restored so the second half gets past creation and reaches the writer.
    QFile::setPermissions(path("vv.txt").shown(), QFileDevice::ReadOwner);
    EXPECT_EQ(failure([&] { SaveFileText(path("vv.txt"), "new"); }), "Cannot create file " + Bytes(path("vv.txt")));
    QFile::setPermissions(path("vv.txt").shown(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    const WholeFileWriter previous = SetWholeFileWriter([](QIODevice& file, const std::string& bytes) {
        file.write(bytes.data(), 1);
        return false;
    });
    const std::string diskFull = failure([&] { SaveFileText(path("vv.txt"), "a longer new list"); });
    SetWholeFileWriter(previous);
    EXPECT_EQ(diskFull, "Disk full");
    // After the failed save the old contents remain, and the folder holds only vv.txt, hidden
    // entries included, so no part-written copy was left behind.
    EXPECT_EQ(read("vv.txt"), "Dr. X\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"vv.txt"});
}

TEST(Cp1250Test, HungarianLettersAreSingleBytesOfTheCodePage)
{
    // Each of these Hungarian letters becomes one byte, and FromCp1250 maps the bytes back; a
    // character outside the code page, such as ж, becomes a question mark.
    EXPECT_EQ(Cp1250("őŐűŰáÉ"), "\xf5\xd5\xfb\xdb\xe1\xc9");
    EXPECT_EQ(FromCp1250("\xf5\xd5\xfb\xdb"), QStringLiteral("őŐűŰ"));
    EXPECT_EQ(ToCp1250(QStringLiteral("ж")), "?");
}

TEST(PathsTest, TheCDriveIsTheDataFolderAndPulmarIsOneFolder)
{
    // Every path is built from XDG_DATA_HOME: the program's files lie in meridon/pulmar, and the
    // header picture lies one level up in meridon. A path on another drive passes through
    // unchanged. A C: path has its drive replaced by the data folder and backslashes turned into
    // slashes; in the example PULMAR becomes pulmar while Meridon keeps its case.
    qputenv("XDG_DATA_HOME", "/data");
    EXPECT_EQ(paths::PasswordFile(), "/data/meridon/pulmar/standard.dat");
    EXPECT_EQ(paths::ExaminersList(), "/data/meridon/pulmar/vv.txt");
    EXPECT_EQ(paths::EducationList(), "/data/meridon/pulmar/isk.txt");
    EXPECT_EQ(paths::HtmlDir(), "/data/meridon/pulmar/html/");
    EXPECT_EQ(paths::HeaderPicture(), "/data/meridon/fejlec.gif");
    EXPECT_EQ(paths::Local("d:\\other"), "d:\\other");
    EXPECT_EQ(paths::Local("C:\\Meridon\\PULMAR\\"), "/data/Meridon/pulmar/");
    EXPECT_EQ(paths::Local("c:\\"), "/data/");
    // Every path follows the data folder when it changes.
    qputenv("XDG_DATA_HOME", "/other/");
    EXPECT_EQ(paths::HtmlDir(), "/other/meridon/pulmar/html/");
}

TEST(ReportTest, AFailureAbandonsTheOperationAndIsReported)
{
    std::vector<std::string> reported;
    // The reporter collects messages instead of showing them. RunReported returns false when the
    // action throws, and the line after the throw never runs, so after stays false.
    const ErrorReporter previous = SetErrorReporter([&](const std::string& m) { reported.push_back(m); });
    bool after = false;
    EXPECT_FALSE(RunReported([&] {
        throw InOutError(iocode::FileNotFound);
        after = true;
    }));
    // An action that finishes returns true and reports nothing, which leaves exactly one collected
    // message.
    EXPECT_TRUE(RunReported([] {}));
    SetErrorReporter(previous);
    EXPECT_FALSE(after);
    EXPECT_EQ(reported, std::vector<std::string>{"File not found"});
}

}
