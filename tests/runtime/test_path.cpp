// Names of files kept as the system gives them: letters beyond code page
// 1250 and names that are not UTF-8 at all, on a real file system.
#include "examination/examination_file.h"
#include "runtime/path.h"
#include "runtime/paths.h"
#include "runtime/textfile.h"
#include "runtime/whole_file.h"
#include "temp_folder.h"

#include <QFile>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

const char* const kSoren = "Søren Ștefan.plr";   // ø and Ș: neither is in code page 1250
const char* const kSaren = "Såren Ștefan.plr";   // differs from it in one letter only
const char* const kLatin2 = "K\xF5szeg.plr";     // "Kőszeg" in Latin-2 bytes: not UTF-8

// Qt does not see a name that is not UTF-8, so the folder goes by its bytes.
class PathTest : public TempFolderTest {
protected:
    Path folder() const { return P(dir.path().toStdString()); }
    void TearDown() override { std::filesystem::remove_all(folder().fs()); }
};

std::vector<std::string> Names(const std::vector<Path>& files)
{
    std::vector<std::string> names;
    for (const Path& file : files)
        names.push_back(Bytes(file.name()));
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(PathTest, NamesBeyondCodePage1250AreWrittenReadAndFoundUnderTheirOwnLetters)
{
    WriteWholeFile(path(kSoren), "soren\r\n");
    WriteWholeFile(path(kSaren), "saren\r\n");
    TextFileWriter writer(path("Ștefan.txt"));
    writer.writeLine("x");
    writer.close();

    EXPECT_EQ(LoadFileText(path(kSoren)), "soren\r\n");
    EXPECT_EQ(LoadFileText(path(kSaren)), "saren\r\n");
    EXPECT_TRUE(FileExists(path(kSoren)));
    EXPECT_FALSE(FileExists(path("S?ren ?tefan.plr")));
    EXPECT_EQ(Names(FilesWithExtension(folder(), ".plr")),
              (std::vector<std::string>{kSaren, kSoren}));
    EXPECT_EQ(Path::FromQString(QString::fromUtf8(kSoren)), P(kSoren));
}

TEST_F(PathTest, ANameThatIsNotUtf8IsListedReadAndNamedByItsBytes)
{
    const Path latin2 = path(kLatin2);
    // Made by its bytes, as an archive unpacked from an old Windows machine has it.
    std::ofstream(latin2.fs(), std::ios::binary) << "K1\r\n";
    write("other.PLR", "K2\r\n");
    write(".hidden.plr", "K3\r\n");
    std::filesystem::create_directory(path("folder.plr").fs());

    EXPECT_EQ(Names(FilesWithExtension(folder(), ".plr")),
              (std::vector<std::string>{kLatin2, "other.PLR"}));
    EXPECT_TRUE(FileExists(latin2));
    EXPECT_EQ(LoadFileText(latin2), "K1\r\n");
    EXPECT_FALSE(latin2.decodes());
    EXPECT_EQ(latin2.name().shown(), QStringLiteral("K\uFFFDszeg.plr"));
    // Qt would reach another file by that text: a write through Qt is refused
    // before anything is written, by name.
    EXPECT_EQ(failure([&] { WriteWholeFile(latin2, "new"); }), "Invalid filename");
    EXPECT_EQ(failure([&] { SaveFileText(latin2, "new"); }), "Cannot create file " + Bytes(folder()) + "/K?szeg.plr");
    EXPECT_EQ(LoadFileText(latin2), "K1\r\n");
    EXPECT_EQ(Names(FilesWithExtension(folder(), ".plr")).size(), 2u);
}

TEST_F(PathTest, TheReportOfAFileKeepsTheLettersOfItsName)
{
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path()));
    const std::string html = dir.path().toStdString() + "/meridon/pulmar/html/";
    EXPECT_EQ(ReportPathFor(P(std::string("/x/") + kSoren)), html + "Søren Ștefan.htm");
    EXPECT_EQ(ReportPathFor(P(std::string("/x/") + kLatin2)), html + "K\xF5szeg.htm");
}

// The data folder of a user named Søren, and one whose name is not UTF-8.
TEST(DataFolderTest, TheInstallationLiesInTheDataFolderByItsOwnBytes)
{
    for (const std::string folder : {"/home/søren/.local/share", "/home/s\xF8ren/data/"}) {
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(folder));
        const std::string base = folder.back() == '/' ? folder.substr(0, folder.size() - 1) : folder;
        EXPECT_EQ(paths::InstallDir(), base + "/meridon/pulmar/");
        EXPECT_EQ(paths::PasswordFile(), base + "/meridon/pulmar/standard.dat");
        EXPECT_EQ(paths::ExaminersList(), base + "/meridon/pulmar/vv.txt");
    }
}

}
