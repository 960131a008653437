#include "runtime/errors.h"
#include "runtime/whole_file.h"
#include "temp_folder.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>
#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

class WholeFileTest : public TempFolderTest {
protected:
    void TearDown() override
    {
        if (failingWriterInstalled_)
            SetWholeFileWriter(previousWriter_);
    }

    QStringList entries() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }

    // A disk that takes the first bytes and then fails.
    void InstallFailingWriter()
    {
        previousWriter_ = SetWholeFileWriter([](QIODevice& file, const std::string& bytes) {
            file.write(bytes.data(), static_cast<qint64>(bytes.size() / 2));
            return false;
        });
        failingWriterInstalled_ = true;
    }



private:
    WholeFileWriter previousWriter_;
    bool failingWriterInstalled_ = false;
};

TEST_F(WholeFileTest, CreatesAndReplacesTheWholeFileAndLeavesNothingElseBehind)
{
    WriteWholeFile(path("a.plr"), "first\r\nversion\r\n");
    WriteWholeFile(path("a.plr"), "2\r\n");
    EXPECT_EQ(read("a.plr"), "2\r\n");
    WriteWholeFile(path("empty.txt"), "");
    EXPECT_EQ(read("empty.txt"), "");
    EXPECT_EQ(entries(), (QStringList{"a.plr", "empty.txt"}));
}

TEST_F(WholeFileTest, AFailingDiskKeepsTheOldFileWholeAndLeavesNoTemporaryFile)
{
    write("a.plr", "old examination\r\n");
    InstallFailingWriter();
    EXPECT_EQ(failure([&] { WriteWholeFile(path("a.plr"), "new examination that does not fit\r\n"); }), "Disk full");
    EXPECT_EQ(failure([&] { WriteWholeFile(path("new.plr"), "new\r\n"); }), "Disk full");
    EXPECT_EQ(read("a.plr"), "old examination\r\n");
    EXPECT_EQ(entries(), QStringList{"a.plr"});
}

TEST_F(WholeFileTest, FailuresToCreateCarryTheRuntimeCodes)
{
    write("locked.plr", "old\r\n");
    QFile::setPermissions(path("locked.plr").shown(), QFileDevice::ReadOwner | QFileDevice::ReadUser);
    QDir(dir.path()).mkdir("folder");

    EXPECT_EQ(failure([&] { WriteWholeFile(path("missing/a.plr"), "x"); }), "Invalid filename");
    EXPECT_EQ(failure([&] { WriteWholeFile(path("locked.plr"), "x"); }), "File access denied");
    EXPECT_EQ(failure([&] { WriteWholeFile(path("folder"), "x"); }), "File access denied");
    EXPECT_EQ(read("locked.plr"), "old\r\n");
    EXPECT_EQ(entries(), (QStringList{"folder", "locked.plr"}));
}

// The system itself refusing the write past a file-size limit, as a full
// disk refuses it: the failure comes from the kernel, not from a writer.
TEST_F(WholeFileTest, ADiskThatRefusesTheWriteKeepsTheOldFileWhole)
{
    write("a.plr", "old examination\r\n");
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    const rlimit small{8, saved.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &small);
    const std::string replaced = failure([&] { WriteWholeFile(path("a.plr"), "new examination that does not fit\r\n"); });
    const std::string created = failure([&] { WriteWholeFile(path("new.plr"), "new examination\r\n"); });
    ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(replaced, "Disk full");
    EXPECT_EQ(created, "Disk full");
    EXPECT_EQ(read("a.plr"), "old examination\r\n");
    EXPECT_EQ(entries(), QStringList{"a.plr"});
}

// Copies left by a writer that died before its copy took the file's place
// (NAME.XXXXXX) go at the next write in their folder; a copy that another
// writer still holds locked, and names that are not such copies, stay.
TEST_F(WholeFileTest, AbandonedTemporaryCopiesGoAtTheNextWriteInTheirFolder)
{
    for (const char* name : {"AB12.plr.Xy12zQ", "velemeny.txt.000000", "html.htm.aBcDeF", "standard.dat.zzzzzz",
                             "busy.plr.Ab3De9", "notes.plr.bak", "letter.doc.abcdef", "AB12.plr.Xy12z"})
        write(name, "subject's data\r\n");
    QFile busy(path("busy.plr.Ab3De9").shown());
    ASSERT_TRUE(busy.open(QIODevice::ReadOnly));
    ASSERT_EQ(::flock(busy.handle(), LOCK_EX), 0);

    WriteWholeFile(path("new.plr"), "x");
    EXPECT_EQ(entries(), (QStringList{"AB12.plr.Xy12z", "busy.plr.Ab3De9", "letter.doc.abcdef", "new.plr", "notes.plr.bak"}));
}

// A symbolic link planted where a file is written is replaced by the file:
// the file it points to is never written.
TEST_F(WholeFileTest, ALinkInTheFilesPlaceIsReplacedNotWrittenThrough)
{
    write("document.odt", "the user's own document");
    ASSERT_TRUE(QFile::link(path("document.odt").shown(), path("felelet.txt").shown()));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), path("velemeny.txt").shown()));
    WriteWholeFile(path("felelet.txt"), "1:te:ke,ga,ad\r\n");
    WriteWholeFile(path("velemeny.txt"), "opinion");
    EXPECT_EQ(read("document.odt"), "the user's own document");
    EXPECT_FALSE(QFileInfo(path("felelet.txt").shown()).isSymLink());
    EXPECT_EQ(read("felelet.txt"), "1:te:ke,ga,ad\r\n");
    EXPECT_EQ(read("velemeny.txt"), "opinion");
}

// A pipe or a device of the name is never replaced, nor written.
TEST_F(WholeFileTest, APipeInTheFilesPlaceIsNeverReplaced)
{
    ASSERT_EQ(::mkfifo(Bytes(path("pipe.plr")).c_str(), 0600), 0);
    EXPECT_EQ(failure([&] { WriteWholeFile(path("pipe.plr"), "x"); }), "File access denied");
    EXPECT_FALSE(QFileInfo(path("pipe.plr").shown()).isFile());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"pipe.plr"});
}

}
