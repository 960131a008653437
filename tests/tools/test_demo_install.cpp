/*
 * Checks that LayOutDemoInstallation builds the archive, html, help and doc folders, the help and
 * list texts, the password file and the header picture under the current data home. It also checks
 * that running it again keeps files that already exist, and that it works when the data folder's
 * name has a letter outside code page 1250. SetUp points XDG_DATA_HOME at a fresh temporary folder
 * before each test, so every paths:: call resolves inside it.
 */
#include "runtime/cp1250.h"
#include "runtime/password_file.h"
#include "runtime/paths.h"
#include "runtime/textfile.h"
#include "tools/demo_installation.h"
#include "test_path.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DemoInstallationTest : public ::testing::Test {
protected:
    // SetUp runs before each test body, so the installation and every paths:: lookup land in this
    // test's own temporary folder.
    void SetUp() override { qputenv("XDG_DATA_HOME", QFile::encodeName(home.path())); }
    QTemporaryDir home;
};

TEST_F(DemoInstallationTest, LaysOutFoldersTextsPasswordAndHeaderPicture)
{
    LayOutDemoInstallation();
    for (const Path& dir : {paths::ArchiveDir(), paths::HtmlDir(), paths::HelpDir(), paths::DocDir()})
        EXPECT_TRUE(QFileInfo(dir.shown()).isDir()) << Bytes(dir);
    for (const Path& file : {paths::InstructionsHelp(), paths::PersonalDataHelp(), paths::ExaminersList()})
        EXPECT_FALSE(LoadFileText(file).empty()) << Bytes(file);

    const std::string levels = LoadFileText(paths::EducationList());
    // rfind(..., 0) == 0 means the file starts with the first level, stored in code page 1250 and
    // ended with CRLF.
    EXPECT_EQ(levels.rfind(Cp1250("a: 8 általános") + "\r\n", 0), 0u);
    TextFileReader reader(paths::EducationList());
    std::string line;
    // Every line of the education list must start with one of the two prefixes.
    while (reader.readLine(line))
        EXPECT_TRUE(line.rfind("a: ", 0) == 0 || line.rfind("g: ", 0) == 0) << line;

    EXPECT_EQ(ReadAccessPassword(paths::PasswordFile()), "vortaka");
    // The reports in html/ refer to ../../fejlec.gif.
    const QString html = paths::HtmlDir().shown();
    // Appending directly relies on shown() ending in a separator; two levels up from html/ is
    // where the reports expect the picture.
    EXPECT_TRUE(QFileInfo(html + QStringLiteral("../../fejlec.gif")).isFile());
    // The first six bytes are the GIF89a signature, so the file is a real GIF.
    EXPECT_EQ(LoadFileText(paths::HeaderPicture()).substr(0, 6), "GIF89a");
}

TEST_F(DemoInstallationTest, NeverOverwritesAFileThatExists)
{
    LayOutDemoInstallation();
    SaveFileText(paths::ExaminersList(), "Saját Név");
    SaveFileText(paths::PasswordFile(), "own");
    // Second run after the user's edits; both files must keep the edited contents.
    LayOutDemoInstallation();
    EXPECT_EQ(LoadFileText(paths::ExaminersList()), "Saját Név");
    EXPECT_EQ(LoadFileText(paths::PasswordFile()), "own");
}

// A home folder named with a letter beyond code page 1250.
TEST_F(DemoInstallationTest, LiesInADataFolderNamedWithAnyLetter)
{
    const QString data = home.path() + QStringLiteral("/søren");
    // Overrides the value SetUp set, so the installation goes one level deeper than the temporary
    // folder.
    qputenv("XDG_DATA_HOME", QFile::encodeName(data));
    LayOutDemoInstallation();
    EXPECT_TRUE(QFileInfo(data + QStringLiteral("/meridon/pulmar/standard.dat")).isFile());
    EXPECT_TRUE(QFileInfo(data + QStringLiteral("/meridon/pulmar/help/instr.txt")).isFile());
    EXPECT_TRUE(QFileInfo(data + QStringLiteral("/meridon/fejlec.gif")).isFile());
    // The temporary folder holds only the new data folder, so nothing was written beside it.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{QStringLiteral("søren")});
    EXPECT_EQ(ReadAccessPassword(paths::PasswordFile()), "vortaka");
}

}
