#include "runtime/errors.h"
#include "runtime/whole_file.h"
#include "temp_folder.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

}
