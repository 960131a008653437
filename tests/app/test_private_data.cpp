// Subjects' data stays with the user: every folder the installation lays out
// and every file the program writes is the owner's only, whatever the umask,
// and a file that exists keeps the mode it has.
#include "app/sdimain.h"
#include "app/startup.h"
#include "examination/autosave.h"
#include "examination/examination_file.h"
#include "examination/save_dialog.h"
#include "examination/save_load.h"
#include "gui_test.h"
#include "modal_driver.h"
#include "reports/html_report.h"
#include "reports/opinion.h"
#include "runtime/cp1250.h"
#include "runtime/help_file.h"
#include "runtime/installation.h"
#include "runtime/password_file.h"
#include "runtime/paths.h"
#include "runtime/textfile.h"
#include "runtime/whole_file.h"
#include "test_path.h"
#include "subject/list_files.h"
#include "ui/forms.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Owner read and write only.
constexpr mode_t kOwnerFile = 0600;
// Owner read, write and search only.
constexpr mode_t kOwnerFolder = 0700;

// Keeps the permission bits, including setuid, setgid and sticky, and drops the file type. If stat
// fails, the zeroed struct reads as 0000, so the comparison that follows fails as well.
mode_t Mode(const Path& path)
{
    struct stat status {};
    EXPECT_EQ(::stat(path.fs().c_str(), &status), 0) << Bytes(path);
    return status.st_mode & 07777;
}

// Always four octal digits, e.g. 0600 prints "0600" and 022 prints "0022".
std::string Octal(mode_t mode)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode));
    return text;
}

class PrivateDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Puts the data folder under the temporary home, which is where the tests look for the
        // installation.
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/data")));
        // umask is process-wide, so the old mask is saved here and restored in TearDown.
        previousUmask_ = ::umask(0);
    }
    void TearDown() override { ::umask(previousUmask_); }

    QTemporaryDir home;

private:
    mode_t previousUmask_ = 0;
};

// `path` is called only inside a test, after SetUp has set XDG_DATA_HOME, not when the table is
// built.
struct Writer {
    const char* name;
    std::function<Path()> path;
    std::function<void(const Path& path)> write;
};

// A small record with a code page 1250 name, one answer line and an opinion, enough for every
// writer.
ExaminationRecord Subject()
{
    ExaminationRecord record;
    record.CurrentItem = 2;
    record.SubjectName = Cp1250("Kovács Ödön");
    record.Answers.append("1:te:ke,ga,ad");
    record.Opinion = {Cp1250("Műszaki érdeklődés.")};
    return record;
}

// Every writer of the program, each with the file it writes.
const Writer kWriters[] = {
    {"examination file", [] { return paths::ArchiveDir() / "AB12.plr"; },
     [](const Path& path) { WriteExaminationFile(path, Subject()); }},
    {"report", [] { return paths::HtmlDir() / "AB12.htm"; },
     [](const Path& path) { WriteHtmlReport(path, Subject(), "AB12"); }},
    {"felelet.txt", paths::AnswersSideFile, [](const Path&) { WriteAnswersSideFile(Subject()); }},
    {"autosave", paths::AutosaveFile, [](const Path&) {
         // Flushing makes the autosave file exist before its mode is read.
         QueueAutosave(Subject());
         FlushAutosave();
     }},
    {"velemeny.txt", paths::OpinionSideFile, [](const Path&) { WriteOpinionSideFile(Subject().Opinion); }},
    {"examiners' list", paths::ExaminersList, [](const Path& path) { WriteEditorText(path, "Dr. X\r\n"); }},
    {"help text", paths::InstructionsHelp, [](const Path& path) { WriteHelpText(path, "Válasszon.\n"); }},
    {"password file", paths::PasswordFile,
     [](const Path& path) { WriteAccessPassword(path, QStringLiteral("titok")); }},
    {"text lines", [] { return paths::DocDir() / "lines.txt"; },
     [](const Path& path) {
         TextFileWriter writer(path);
         writer.writeLine("x");
         writer.close();
     }},
};

TEST_F(PrivateDataTest, AFreshInstallationIsTheOwnersOnlyWhateverTheUmask)
{
    // Under 0277 a mode taken from the umask would leave files at 0400 and folders at 0500, so
    // 0600 and 0700 show the modes are set outright.
    for (const mode_t umask : {0000, 0022, 0277}) {
        SCOPED_TRACE(Octal(umask));
        // Removes the previous round's layout so that every folder and file is created anew.
        QDir(home.path() + QStringLiteral("/data")).removeRecursively();
        ::umask(umask);
        LayOutInstallation(QStringLiteral("titok"));
        const Path data = Path::FromQString(home.path() + QStringLiteral("/data"));
        for (const Path& folder : {data, data / "meridon", paths::InstallDir(), paths::ArchiveDir(),
                                          paths::HtmlDir(), paths::HelpDir(), paths::DocDir()})
            EXPECT_EQ(Octal(Mode(folder)), Octal(kOwnerFolder)) << Bytes(folder);
        for (const Path& file : {paths::PasswordFile(), paths::ExaminersList(), paths::EducationList(),
                                        paths::InstructionsHelp(), paths::PersonalDataHelp(), paths::HeaderPicture()})
            EXPECT_EQ(Octal(Mode(file)), Octal(kOwnerFile)) << Bytes(file);
    }
}

TEST_F(PrivateDataTest, LayingOutAgainKeepsTheModesThatExist)
{
    // Widens two modes, then removes the help folder: a second layout must keep 0750 and 0640 and
    // recreate the help folder and its file as owner-only.
    LayOutInstallation(QStringLiteral("titok"));
    ::chmod(paths::InstallDir().fs().c_str(), 0750);
    ::chmod(paths::ExaminersList().fs().c_str(), 0640);
    QDir(paths::HelpDir().shown()).removeRecursively();
    LayOutInstallation(QStringLiteral("titok"));
    EXPECT_EQ(Octal(Mode(paths::InstallDir())), "0750");
    EXPECT_EQ(Octal(Mode(paths::ExaminersList())), "0640");
    EXPECT_EQ(Octal(Mode(paths::HelpDir())), Octal(kOwnerFolder));
    EXPECT_EQ(Octal(Mode(paths::InstructionsHelp())), Octal(kOwnerFile));
}

TEST_F(PrivateDataTest, EveryFileWrittenIsTheOwnersOnlyAndAFileThatExistsKeepsItsMode)
{
    LayOutInstallation(QStringLiteral("titok"));
    for (const mode_t umask : {0000, 0277}) {
        ::umask(umask);
        for (const Writer& writer : kWriters) {
            SCOPED_TRACE(std::string(writer.name) + ", umask " + Octal(umask));
            const Path path = writer.path();
            // Removed first so that the first write creates the file.
            QFile::remove(path.shown());
            writer.write(path);
            EXPECT_EQ(Octal(Mode(path)), Octal(kOwnerFile)) << "created";

            ::chmod(path.fs().c_str(), 0644);
            // A second write onto an existing 0644 file must leave it at 0644.
            writer.write(path);
            EXPECT_EQ(Octal(Mode(path)), "0644") << "replaced";
        }
    }
}

// The program saving and opening an examination, with the most open umask.
class SavedExaminationTest : public GuiTest {
protected:
    // Most open umask, an installation with password "abc" typed into the main window, and a save
    // dialog that always answers with the archive's AB12.plr.
    void SetUp() override
    {
        GuiTest::SetUp();
        previousUmask_ = ::umask(0);
        LayOutInstallation(QStringLiteral("abc"));
        CreateForms();
        forms().SDIAppForm->findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("abc"));
        previousDialog_ = SetSaveDialogHandler([](QWidget*, const SaveDialogSettings&) {
            return std::optional<QString>((paths::ArchiveDir() / "AB12.plr").shown());
        });
        Examination() = Subject();
    }
    void TearDown() override
    {
        // The save dialog handler and the umask are restored in reverse order of setup.
        SetSaveDialogHandler(previousDialog_);
        ::umask(previousUmask_);
        GuiTest::TearDown();
    }

private:
    mode_t previousUmask_ = 0;
    SaveDialogHandler previousDialog_;
};

TEST_F(SavedExaminationTest, TheSavedExaminationItsReportAndItsSideFilesAreTheOwnersOnly)
{
    const Path file = paths::ArchiveDir() / "AB12.plr";
    const Path report = paths::HtmlDir() / "AB12.htm";
    ASSERT_TRUE(SaveExamination());
    EXPECT_EQ(Octal(Mode(file)), Octal(kOwnerFile));
    EXPECT_EQ(Octal(Mode(report)), Octal(kOwnerFile));

    // Loading opens the personal-data window and the results sheet; each is closed with its
    // BitBtn1. Loading also writes the two side files checked below.
    ModalDriver driver;
    driver.expect(QStringLiteral("SzemAd"), [](QWidget* window) { ClickButton(window, "BitBtn1"); });
    driver.expect(QStringLiteral("EredmenyLap"), [](QWidget* window) { ClickButton(window, "BitBtn1"); });
    ASSERT_TRUE(LoadExamination(file));
    EXPECT_TRUE(driver.failures().isEmpty()) << driver.failures().join(", ").toStdString();
    EXPECT_EQ(Octal(Mode(paths::AnswersSideFile())), Octal(kOwnerFile));
    EXPECT_EQ(Octal(Mode(paths::OpinionSideFile())), Octal(kOwnerFile));

    // The examiner shared the file with a colleague: saving again keeps that.
    ::chmod(file.fs().c_str(), 0640);
    // The file was opened to the group at 0640 just before; saving again must keep that mode.
    ASSERT_TRUE(SaveExamination());
    EXPECT_EQ(Octal(Mode(file)), "0640");
    EXPECT_TRUE(errors.empty());
}

}
