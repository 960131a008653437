/*
 * Drives the examination save and load paths end to end through the program's real forms. A save
 * dialog handler installed in the fixture records each dialog's settings and returns a preset
 * answer; some tests put the real file dialog back and steer it with a ModalDriver. The fixture
 * writes an installation folder with archive and report folders, unlocks the program and fills in
 * a finished examination. Each test then checks the written examination, report and answer-times
 * files, the window captions, the recorded errors and the report path. Derived fixtures count the
 * application end behind the exit confirmation and capture what the two windows a load opens show
 * in turn.
 */
#include "examination/save_load.h"

#include "app/kilep.h"
#include "app/sdimain.h"
#include "app/startup.h"
#include "examination/answer_times.h"
#include "examination/examination_file.h"
#include "examination/examination_record.h"
#include "examination/save_dialog.h"
#include "gui_test.h"
#include "modal_driver.h"
#include "reports/ered.h"
#include "reports/html_report.h"
#include "runtime/cp1250.h"
#include "runtime/paths.h"
#include "runtime/whole_file.h"
#include "sample_subject.h"
#include "subject/szem_ad.h"
#include "ui/forms.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QFile>
#include <QIODevice>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <optional>
#include <string>
#include <vector>

namespace {

// The caption a save sets once it has a file name, before anything is written; the failure cases
// expect it even when the save then stops.
const QString kNameAndBirth = QStringLiteral("Kovács Éva, 1990.01.02");

// The program as it starts, unlocked, with an installation folder that has
// its archive and report folders, and a finished examination in the record.
class SaveLoadTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        std::string passwordFile;
        // The loop runs for i from 1 to 19, so nineteen filler lines come before the final line
        // and the file has twenty lines in all.
        for (int i = 1; i < 20; ++i)
            passwordFile += "line\r\n";
        writeDataFile("meridon/pulmar/standard.dat", passwordFile + "01234567890123456789" + "3abc\r\n");
        // Both folders start empty, so tests can check that a cancelled or refused save leaves
        // them empty.
        QDir().mkpath(QString::fromStdString(dataPath("meridon/pulmar/archivum")));
        QDir().mkpath(QString::fromStdString(dataPath("meridon/pulmar/html")));
        // The forms must exist before any of their fields is set or their signals connected below.
        CreateForms();
        forms().SDIAppForm->findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("abc"));
        // The handler records each request and returns whatever answer holds at that moment, so a
        // test sets answer before saving; left empty, every dialog counts as cancelled. The
        // returned handler is kept for TearDown and for the tests that drive the real dialog.
        realDialog = SetSaveDialogHandler([this](QWidget*, const SaveDialogSettings& settings) {
            asked.push_back(settings);
            return answer;
        });
        // Every caption change from here on is recorded in order; the first test shows that
        // nothing is recorded until a save has a file name.
        QObject::connect(forms().SDIAppForm, &QWidget::windowTitleChanged,
                         [this](const QString& caption) { captions.push_back(caption); });
        // Runs last because it writes into the fields of the forms created above.
        FinishExamination();
    }

    void TearDown() override
    {
        // Putting the program's own handler back means the handler capturing this fixture is not
        // left installed after the fixture is gone.
        SetSaveDialogHandler(realDialog);
        GuiTest::TearDown();
    }

    // A female subject with education "g", two answers scored, a two-line
    // opinion typed into the results sheet, and the code field "AB12".
    static void FinishExamination()
    {
        ExaminationRecord& record = Examination();
        record.CurrentItem = 3;
        SetSampleSubject(record);
        // Each pair gives the answer line stored in the record and the codes scored for it: the
        // chosen code "mi" and the three codes shown with it.
        for (const auto& [line, codes] : {std::pair<std::string, AnswerCodes>{"1:mi:te,ke,ga", {"mi", {"te", "ke", "ga"}}},
                                          {"2:mi:el,hu,ad", {"mi", {"el", "hu", "ad"}}}}) {
            // Both steps are needed: the record keeps the text lines and the score tables apart,
            // and the report test reads its mi row from the scores alone.
            record.Answers.append(line);
            ScoreAnswer(record, codes);
        }
        // The memo holds an empty middle line, accented letters and the HTML-special characters <
        // and &; a save splits it into three opinion lines.
        forms().EredmenyLap->Memo1->setPlainText(QStringLiteral("Első bekezdés.\n\nHarmadik <sor> & vége-"));
        forms().SzemAd->Edit4->setText(QStringLiteral("AB12"));
        // With Edit4 filled and the box checked, the save dialog proposes "AB12.plr".
        forms().SzemAd->CheckBox1->setChecked(true);
        // A known earlier report path, so tests can tell whether a save or load replaced it.
        record.ReportPath = P("previous.htm");
    }

    std::string archive(const char* name) const { return dataPath("meridon/pulmar/archivum/") + name; }
    std::string report(const char* name) const { return dataPath("meridon/pulmar/html/") + name; }

    // Returns nullopt when the file cannot be opened, so tests can tell a missing file from an
    // empty one; the emptied answer-times file reads as "".
    static std::optional<std::string> read(const std::string& path)
    {
        QFile file(QString::fromStdString(path));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll().toStdString();
    }

    QAction* action(const char* name) { return forms().SDIAppForm->findChild<QAction*>(QLatin1String(name)); }

    // Settings of every dialog request in order, as the recording handler received them.
    std::vector<SaveDialogSettings> asked;
    std::optional<QString> answer;  // the dialog's answer; none: cancelled
    // Window captions in the order they were set.
    std::vector<QString> captions;
    SaveDialogHandler realDialog;  // the one the program installs
};

TEST_F(SaveLoadTest, SaveAsksWithTheDialogsSettingsAndProposesTheCodeOnlyWhenChosen)
{
    struct Case {
        QString code;
        bool checked;
        QString proposal;
    };
    // Only a non-empty code with the box checked is proposed; an unchecked box or an empty code
    // both fall back to "Nevtelen.plr".
    const Case cases[] = {
        {QStringLiteral("AB12"), true, QStringLiteral("AB12.plr")},
        {QStringLiteral("AB12"), false, QStringLiteral("Nevtelen.plr")},
        {QString(), true, QStringLiteral("Nevtelen.plr")},
    };
    const QString title = forms().SDIAppForm->windowTitle();
    for (const auto& c : cases) {
        forms().SzemAd->Edit4->setText(c.code);
        forms().SzemAd->CheckBox1->setChecked(c.checked);
        asked.clear();
        // SaveExamination returns true for a cancelled dialog too, since answer is still empty
        // here.
        EXPECT_TRUE(SaveExamination());
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].title, QStringLiteral("Az aktuális vizsgálat fájlba mentése"));
        // At this level the filter keeps its leading blank; the real dialog drops it.
        EXPECT_EQ(asked[0].filter, QStringLiteral(" (*.plr)"));
        EXPECT_EQ(asked[0].defaultSuffix, QStringLiteral("plr"));
        EXPECT_EQ(asked[0].directory.toStdString(), dataPath("meridon/pulmar/archivum"));
        EXPECT_EQ(asked[0].fileName, c.proposal) << c.code.toStdString() << " " << c.checked;
    }
    // Cancelled every time: nothing else changed.
    EXPECT_EQ(forms().SDIAppForm->windowTitle(), title);
    EXPECT_TRUE(captions.empty());
    EXPECT_EQ(Examination().ReportPath, "previous.htm");
    EXPECT_TRUE(QDir(QString::fromStdString(dataPath("meridon/pulmar/archivum"))).isEmpty());
    EXPECT_TRUE(QDir(QString::fromStdString(dataPath("meridon/pulmar/html"))).isEmpty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(SaveLoadTest, TheRealDialogHasTheSettingsAndAsksBeforeReplacingAFile)
{
    writeDataFile("meridon/pulmar/archivum/AB12.plr", "old\r\n");
    // Swaps in the real dialog and keeps the recording one, to put back before the assertions so
    // that TearDown still restores the program's handler.
    const SaveDialogHandler seam = SetSaveDialogHandler(realDialog);
    QFileDialog* seen = nullptr;
    QString title, suffix, directory, question;
    QStringList filters, selected;
    bool confirms = false;
    ModalDriver driver;
    // The driver expects three windows: the dialog, the overwrite question, and then the dialog
    // again.
    driver.expect(QStringLiteral("SaveDialog"), [&](QWidget* window) {
        seen = qobject_cast<QFileDialog*>(window);
        title = seen->windowTitle();
        filters = seen->nameFilters();
        suffix = seen->defaultSuffix();
        directory = seen->directory().absolutePath();
        selected = seen->selectedFiles();
        // DontConfirmOverwrite being off means the dialog itself asks before a file is replaced.
        confirms = !seen->testOption(QFileDialog::DontConfirmOverwrite);
        static_cast<QDialog*>(seen)->accept();  // the proposed file exists
    });
    driver.expect(QStringLiteral("QMessageBox"), [&](QWidget* box) {
        question = qobject_cast<QMessageBox*>(box)->text();
        // Answering No refuses the replacement and returns to the dialog.
        qobject_cast<QMessageBox*>(box)->button(QMessageBox::No)->click();
    });
    // Rejecting the second dialog ends the save as cancelled, which still counts as success.
    driver.expect(QStringLiteral("SaveDialog"), [](QWidget* window) { qobject_cast<QDialog*>(window)->reject(); });

    EXPECT_TRUE(SaveExamination());

    SetSaveDialogHandler(seam);
    EXPECT_TRUE(driver.failures().isEmpty()) << driver.failures().join(", ").toStdString();
    EXPECT_EQ(title, QStringLiteral("Az aktuális vizsgálat fájlba mentése"));
    EXPECT_EQ(filters, QStringList{QStringLiteral("(*.plr)")});  // the toolkit drops the leading blank
    EXPECT_EQ(suffix, QStringLiteral("plr"));
    EXPECT_EQ(directory.toStdString(), dataPath("meridon/pulmar/archivum"));
    // The proposal is the code-based name joined to the archive folder.
    EXPECT_EQ(selected, QStringList{QString::fromStdString(archive("AB12.plr"))});
    EXPECT_TRUE(confirms);
    EXPECT_TRUE(question.contains(QStringLiteral("AB12.plr"))) << question.toStdString();
    // The refused replacement leaves the old bytes, and no report is written.
    EXPECT_EQ(read(archive("AB12.plr")), "old\r\n");
    EXPECT_FALSE(read(report("AB12.htm")));
}

// Two names one letter apart, both with letters beyond code page 1250: each
// is saved under the very name typed, and the overwrite question comes for
// the file that exists, and only then.
TEST_F(SaveLoadTest, TheRealDialogSavesAndAsksUnderTheVeryNameTyped)
{
    const SaveDialogHandler seam = SetSaveDialogHandler(realDialog);
    // Types the name into the dialog's file name field and accepts. When asked is true it also
    // expects the overwrite question, answers Yes and returns the question's text; otherwise it
    // returns an empty string.
    const auto saveAs = [](const QString& name, bool asked) {
        QString question;
        ModalDriver driver;
        driver.expect(QStringLiteral("SaveDialog"), [name](QWidget* window) {
            window->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
            static_cast<QDialog*>(window)->accept();
        });
        if (asked)
            driver.expect(QStringLiteral("QMessageBox"), [&](QWidget* box) {
                question = qobject_cast<QMessageBox*>(box)->text();
                qobject_cast<QMessageBox*>(box)->button(QMessageBox::Yes)->click();
            });
        EXPECT_TRUE(SaveExamination());
        EXPECT_TRUE(driver.failures().isEmpty()) << driver.failures().join(", ").toStdString();
        return question;
    };
    // Each expected content is taken right before its own save, because changing SubjectName
    // changes the bytes; each file's content then shows which save wrote it.
    const std::string first = ExaminationFileBytes(Examination());
    EXPECT_EQ(saveAs(QStringLiteral("Søren Ștefan.plr"), false), QString());
    Examination().SubjectName = Cp1250("Második Alany");
    const std::string second = ExaminationFileBytes(Examination());
    EXPECT_EQ(saveAs(QStringLiteral("Såren Ștefan.plr"), false), QString());

    EXPECT_EQ(read(archive("Søren Ștefan.plr")), first);
    EXPECT_EQ(read(archive("Såren Ștefan.plr")), second);
    EXPECT_TRUE(read(report("Søren Ștefan.htm")));
    // The report path and the last caption follow the most recent save.
    EXPECT_EQ(Examination().ReportPath, report("Såren Ștefan.htm"));
    EXPECT_EQ(captions.back().toStdString(), report("Såren Ștefan.htm"));
    // Exactly two .plr files exist, so the two names one letter apart did not end up as one file.
    EXPECT_EQ(QDir(QString::fromStdString(archive(""))).entryList({QStringLiteral("*.plr")}, QDir::Files).size(), 2);

    Examination().SubjectName = Cp1250("Harmadik Alany");
    // The third save reuses the first name, so this time the question must come.
    const QString question = saveAs(QStringLiteral("Søren Ștefan.plr"), true);
    EXPECT_TRUE(question.contains(QStringLiteral("Søren Ștefan.plr"))) << question.toStdString();
    EXPECT_EQ(read(archive("Søren Ștefan.plr")), ExaminationFileBytes(Examination()));
    // The other name's file keeps the bytes of its earlier save.
    EXPECT_EQ(read(archive("Såren Ștefan.plr")), second);
    SetSaveDialogHandler(seam);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SaveLoadTest, MenuItemAndSpeedButtonSave)
{
    // Menu action and speed button each open the dialog once; answer is empty, so both saves are
    // cancelled.
    action("SaveItem")->trigger();
    QTest::mouseClick(forms().SDIAppForm->findChild<QWidget*>(QStringLiteral("SaveBtn")), Qt::LeftButton);
    EXPECT_EQ(asked.size(), 2u);
}

TEST_F(SaveLoadTest, SaveWritesTheFileThenTheReportFromTheScoresAndTheCodeField)
{
    // The code field differs from the record's code: the report takes the field.
    forms().SzemAd->Edit4->setText(QStringLiteral("XY9"));
    // The report takes its name, AB12.htm, from the chosen file's base name, whatever the code
    // field holds.
    answer = QString::fromStdString(archive("AB12.plr"));

    EXPECT_TRUE(SaveExamination());

    const ExaminationRecord& record = Examination();
    // The file matches what ExaminationFileBytes makes from the record after the save, which now
    // holds the opinion read from the memo.
    EXPECT_EQ(read(archive("AB12.plr")), ExaminationFileBytes(record));
    // The memo's three lines, the empty middle one kept, each converted to code page 1250.
    EXPECT_EQ(record.Opinion,
              (std::vector<std::string>{Cp1250("Első bekezdés."), "", Cp1250("Harmadik <sor> & vége-")}));
    const std::optional<std::string> html = read(report("AB12.htm"));
    ASSERT_TRUE(html);
    // The whole report equals what HtmlReportBytes builds from the record with XY9 as the code.
    EXPECT_EQ(*html, HtmlReportBytes(record, "XY9"));
    // Line 4 names the code field; the "mi" row (lines 142 to 154) has its count
    // and class from the scores although the results sheet was never shown.
    const auto line = [&html](int number) {
        // Skips number minus one line ends from the start of the report. For number 3 it passes
        // two "\r\n" pairs, then takes the text up to the next one.
        std::size_t from = 0;
        for (int i = 1; i < number; ++i)
            from = html->find("\r\n", from) + 2;
        return html->substr(from, html->find("\r\n", from) - from);
    };
    // The code field comes first, then the name and birth date with the accented letters written
    // as HTML entities.
    EXPECT_EQ(line(4), "XY9,Kov&aacute;cs &Eacute;va, 1990.01.02");
    EXPECT_EQ(line(142), "<TR><TD>Minimalista (mi)</TD>");
    // Two is the number of fixture answers whose chosen code is mi.
    EXPECT_EQ(line(143), "<TD>2</TD>");
    EXPECT_EQ(line(144), "<TD>3</TD>");
    EXPECT_EQ(record.ReportPath, report("AB12.htm"));
    // The name-and-birth caption comes first, then the report path once the report is written.
    EXPECT_EQ(captions, (std::vector<QString>{kNameAndBirth, QString::fromStdString(report("AB12.htm"))}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(SaveLoadTest, FailedSaveReportsKeepsTheOldFileAndTheReportPath)
{
    struct Case {
        const char* what;
        std::string path;
        std::function<void()> prepare;
        std::string message;
    };
    // Leaves only owner read permission, so writing the file is refused; each pass restores write
    // permission at its end so the next pass can rewrite the file.
    const auto readOnly = [this] {
        QFile::setPermissions(QString::fromStdString(archive("AB12.plr")), QFileDevice::ReadOwner);
    };
    // The missing-folder path points into a folder that does not exist.
    const Case cases[] = {
        {"missing folder", dataPath("meridon/pulmar/nincs/AB12.plr"), [] {}, "Invalid filename"},
        {"read-only file", archive("AB12.plr"), readOnly, "File access denied"},
        {"full disk", archive("AB12.plr"), [] {}, "Disk full"},
    };
    for (const auto& c : cases) {
        // Each pass starts from the same old file content, so its survival can be checked.
        writeDataFile("meridon/pulmar/archivum/AB12.plr", "old examination\r\n");
        c.prepare();
        // The title is set before captions is cleared, so only the captions the save itself causes
        // are compared.
        forms().SDIAppForm->setWindowTitle(QStringLiteral("before"));
        captions.clear();
        errors.clear();
        answer = QString::fromStdString(c.path);
        WholeFileWriter previous;
        const bool fullDisk = c.message == "Disk full";
        // The stub writes five bytes and reports failure, as a disk that fills mid-write would;
        // since the old file keeps its bytes, a partial write never replaces it.
        if (fullDisk)
            previous = SetWholeFileWriter([](QIODevice& file, const std::string& bytes) {
                file.write(bytes.data(), 5);
                return false;
            });

        EXPECT_FALSE(SaveExamination()) << c.what;

        // The program's writer goes back before the next pass.
        if (fullDisk)
            SetWholeFileWriter(previous);
        // Exactly one error, tagged as writing the examination, with the chosen path and the
        // case's message.
        EXPECT_EQ(errors, std::vector<std::string>{FailureMessage(FileTask::WriteExamination, c.path, c.message)})
            << c.what;
        EXPECT_EQ(read(archive("AB12.plr")), "old examination\r\n") << c.what;
        EXPECT_FALSE(read(report("AB12.htm"))) << c.what;
        // The name-and-birth caption is still set, but the report-path caption never comes.
        EXPECT_EQ(captions, std::vector<QString>{kNameAndBirth}) << c.what;
        EXPECT_EQ(Examination().ReportPath, "previous.htm") << c.what;
        // Restores write permission, so the next pass's writeDataFile and the fixture's cleanup
        // can touch the file.
        QFile::setPermissions(QString::fromStdString(archive("AB12.plr")), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

TEST_F(SaveLoadTest, FailedReportKeepsTheSavedFileAndTheReportPath)
{
    // Removing the report folder lets the examination file be written but leaves the report's path
    // invalid.
    QDir(QString::fromStdString(dataPath("meridon/pulmar/html"))).removeRecursively();
    answer = QString::fromStdString(archive("AB12.plr"));

    EXPECT_FALSE(SaveExamination());

    EXPECT_EQ(errors, std::vector<std::string>{
                          FailureMessage(FileTask::WriteReport, report("AB12.htm"), "Invalid filename")});
    EXPECT_EQ(read(archive("AB12.plr")), ExaminationFileBytes(Examination()));
    // The report-path caption still appears, yet the record keeps its old report path.
    EXPECT_EQ(captions, (std::vector<QString>{kNameAndBirth, QString::fromStdString(report("AB12.htm"))}));
    EXPECT_EQ(Examination().ReportPath, "previous.htm");
}

// A name the dialog returns but later saves could not use is refused before
// anything changes: a hidden name, a control character, a name too long for
// the temporary copy that every save of it writes beside it (255 bytes less
// ".XXXXXX"), or one whose report's name would be.
TEST_F(SaveLoadTest, NamesThatLaterSavesCouldNotUseAreRefused)
{
    const std::string dot = Cp1250("Ez a fájlnév nem használható: nem kezdődhet ponttal.");
    const std::string control = Cp1250("Ez a fájlnév nem használható: vezérlőkaraktert tartalmaz.");
    const std::string tooLong = Cp1250("Ez a fájlnév nem használható: túl hosszú.");
    // The limit is 255 bytes minus 7 for ".XXXXXX", so 248. Here 245 letters plus ".plr" make 249.
    // 246 letters plus ".p" make 248 and would pass, but its report, 246 plus ".htm", makes 250.
    // 243 letters plus the two-byte letter plus ".plr" make 249.
    const std::pair<std::string, std::string> refused[] = {
        {".hidden", dot},
        {".plr", dot},
        {"AB\n12.plr", control},
        {"AB12\x1a.plr", control},
        {std::string(245, 'a') + ".plr", tooLong},
        {std::string(246, 'a') + ".p", tooLong},  // its report: 246 letters and ".htm"
        {std::string(243, 'a') + "\xc3\xa1.plr", tooLong},  // "á" is two bytes on the disk
    };
    for (const auto& [name, message] : refused) {
        // The name joins the archive folder as UTF-8; the error names the path as ToCp1250 renders
        // it.
        answer = QString::fromStdString(archive("")) + QString::fromUtf8(name);
        EXPECT_FALSE(SaveExamination()) << name;
        EXPECT_EQ(errors, std::vector<std::string>{FailureMessage(FileTask::WriteExamination,
                                                                  ToCp1250(*answer), message)})
            << name;
        errors.clear();
    }
    EXPECT_TRUE(captions.empty());
    EXPECT_EQ(Examination().ReportPath, "previous.htm");
    // No refused name wrote anything.
    EXPECT_TRUE(QDir(QString::fromStdString(archive(""))).isEmpty());

    // The longest that later saves can use, saved twice.
    const std::string longest = std::string(244, 'a') + ".plr";
    answer = QString::fromStdString(archive(longest.c_str()));
    EXPECT_TRUE(SaveExamination());
    // The second save writes over the first, so its temporary copy must fit beside an existing
    // file too.
    EXPECT_TRUE(SaveExamination());
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(read(archive(longest.c_str())), ExaminationFileBytes(Examination()));
}

// "igen . . . mentés után" on the exit confirmation, as the close query shows it.
class SaveOnExitTest : public SaveLoadTest {
protected:
    void SetUp() override
    {
        SaveLoadTest::SetUp();
        // The previous end is kept for TearDown; here the end only counts calls, so the test
        // process keeps running.
        previousEnd_ = SetApplicationEnd([this] { ++ended; });
    }
    void TearDown() override
    {
        SetApplicationEnd(previousEnd_);
        SaveLoadTest::TearDown();
    }

    // Closes the main window, presses the button and tells whether the
    // confirmation stayed open; "nem" closes it if so.
    bool SaveOnExitStaysOpen()
    {
        // The handler presses BitBtn1 and checks whether the confirmation is still visible; if it
        // is, BitBtn2 closes it so close() can return.
        ModalDriver driver;
        bool stayed = false;
        driver.expect(QStringLiteral("KilepForm"), [&stayed](QWidget* kilep) {
            ClickButton(kilep, "BitBtn1");
            stayed = kilep->isVisible();
            if (stayed)
                ClickButton(kilep, "BitBtn2");
        });
        // Closing the main window brings up the confirmation, which the driver handles.
        forms().SDIAppForm->close();
        EXPECT_TRUE(driver.failures().isEmpty()) << driver.failures().join(", ").toStdString();
        return stayed;
    }

    int ended = 0;

private:
    ApplicationEnd previousEnd_;
};

TEST_F(SaveOnExitTest, CancelledDialogStillEndsTheProgramWithoutSaving)
{
    // A cancelled dialog was asked once, the program still ends, and the archive stays empty.
    EXPECT_FALSE(SaveOnExitStaysOpen());
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(QDir(QString::fromStdString(dataPath("meridon/pulmar/archivum"))).isEmpty());
}

TEST_F(SaveOnExitTest, CompletedSaveEndsTheProgramAfterTheFileAndTheReport)
{
    // With a path set, the file and the report are both written before the program ends.
    answer = QString::fromStdString(archive("AB12.plr"));
    EXPECT_FALSE(SaveOnExitStaysOpen());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(read(archive("AB12.plr")), ExaminationFileBytes(Examination()));
    EXPECT_TRUE(read(report("AB12.htm")));
}

TEST_F(SaveOnExitTest, FailedSaveKeepsTheProgramAndTheConfirmationOpen)
{
    // The path's folder does not exist, so the save fails; the confirmation stays open and the end
    // is never called.
    answer = QString::fromStdString(dataPath("meridon/pulmar/nincs/AB12.plr"));
    EXPECT_TRUE(SaveOnExitStaysOpen());
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(errors, std::vector<std::string>{FailureMessage(
                          FileTask::WriteExamination, dataPath("meridon/pulmar/nincs/AB12.plr"), "Invalid filename")});
}

// What the personal-data window and then the results sheet show while a load
// has them open; each is closed by its own button.
struct Shown {
    QString code, name, birth, examDate, examiner, education;
    bool female = false;
    QString caption;
    std::string recordName;
    QString memoBeforeTheSheet;  // the load fills the memo itself
    QString opinion;
    // Starts at -1, and caption starts empty; tests take these as signs that a window never
    // opened.
    int answerRows = -1;
};

class LoadTest : public SaveLoadTest {
protected:
    // Loads, closing both windows, and returns whether it loaded.
    bool LoadAndClose(const std::string& path)
    {
        // The personal-data window is expected first, then the results sheet. Each handler copies
        // what its window shows at that moment and presses BitBtn1 to close it.
        ModalDriver driver;
        driver.expect(QStringLiteral("SzemAd"), [this](QWidget*) {
            const TSzemAd& personal = *forms().SzemAd;
            shown.code = personal.Edit4->text();
            shown.name = personal.Edit1->text();
            shown.birth = personal.Edit2->text();
            shown.examDate = personal.Edit3->text();
            shown.examiner = personal.ComboBox1->currentText();
            shown.education = personal.ComboBox2->currentText();
            // Counts as female only when the second button is on and the first is off, so a state
            // with both checked does not count.
            shown.female = personal.RadioButton2->isChecked() && !personal.RadioButton1->isChecked();
            shown.caption = forms().SDIAppForm->windowTitle();
            // Read while the personal window is open, to show the record is already replaced
            // before the sheet appears.
            shown.recordName = Examination().SubjectName;
            shown.memoBeforeTheSheet = forms().EredmenyLap->Memo1->toPlainText();
            ClickButton(forms().SzemAd, "BitBtn1");
        });
        driver.expect(QStringLiteral("EredmenyLap"), [this](QWidget*) {
            shown.opinion = forms().EredmenyLap->Memo1->toPlainText();
            shown.answerRows = forms().EredmenyLap->Valasz->model()->rowCount();
            ClickButton(forms().EredmenyLap, "BitBtn1");
        });
        const bool loaded = LoadExamination(P(path));
        // Driver failures are checked only after a successful load, because a failed load opens
        // neither window and the unmet expectations would show up as failures.
        if (loaded) {
            EXPECT_TRUE(driver.failures().isEmpty()) << driver.failures().join(", ").toStdString();
        }
        return loaded;
    }

    Shown shown;
};

TEST_F(LoadTest, LoadReplacesTheExaminationRewritesFeleletAndShowsBothWindowsInTurn)
{
    // felelet.txt starts with other content so that its rewrite is visible.
    writeDataFile("meridon/pulmar/felelet.txt", "old answers\r\n");
    // The first line, 5, comes back as CurrentItem; four answer lines follow, then a <velemeny>
    // marker and three opinion lines, one of them empty.
    writeDataFile("meridon/pulmar/archivum/KV.plr",
                  "5\r\nKV7\r\nKiss Vera\r\n2001.02.03\r\n2024.06.07\r\nDr. Nagy\r\na: 8 \xE1ltal\xE1nos\r\n1\r\n"
                  "1:te:ke,ga,ad\r\n2:ve:te,hu,mi\r\n3:te:el,k\xF6,ad\r\n4:te:mi,ve,ke\r\n"
                  "<velemeny>\r\nMindent megtett.\r\n\r\nKiss\r\n");

    ASSERT_TRUE(LoadAndClose(archive("KV.plr")));

    EXPECT_EQ(shown.code, QStringLiteral("KV7"));
    EXPECT_EQ(shown.name, QStringLiteral("Kiss Vera"));
    EXPECT_EQ(shown.birth, QStringLiteral("2001.02.03"));
    EXPECT_EQ(shown.examDate, QStringLiteral("2024.06.07"));
    EXPECT_EQ(shown.examiner, QStringLiteral("Dr. Nagy"));
    EXPECT_EQ(shown.education, QStringLiteral("a: 8 általános"));
    EXPECT_FALSE(shown.female);
    EXPECT_EQ(shown.caption, QStringLiteral("Kiss Vera, 2001.02.03"));
    EXPECT_EQ(shown.recordName, "Kiss Vera");
    // The memo already holds the loaded opinion while the personal window is open.
    EXPECT_EQ(shown.memoBeforeTheSheet, QStringLiteral("Mindent megtett.\n\nKiss"));
    EXPECT_EQ(shown.opinion, QStringLiteral("Mindent megtett.\n\nKiss"));
    // Four answer lines give four rows in the results sheet.
    EXPECT_EQ(shown.answerRows, 4);

    const ExaminationRecord& record = Examination();
    EXPECT_EQ(record.CurrentItem, 5);
    EXPECT_TRUE(record.IsMale);
    EXPECT_FALSE(record.QuestionnaireDone);
    EXPECT_EQ(record.Answers.size(), 4u);
    EXPECT_EQ(record.Opinion, (std::vector<std::string>{"Mindent megtett.", "", "Kiss"}));
    // The report path is the loaded file's base name with .htm, in the report folder.
    EXPECT_EQ(record.ReportPath, report("KV.htm"));
    // Male "a": te chosen three times (class 1 below 13), ve once; the
    // examination before it left nothing behind.
    EXPECT_EQ(record.Scores.ChosenCount, (std::array<std::int32_t, 9>{3, 0, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(record.Scores.AreaClass, (std::array<std::int32_t, 9>{1, 0, 0, 0, 0, 1, 0, 0, 0}));
    // The te row counts the codes shown beside te in its three answers: three answers times three
    // codes give nine, the row's sum, and the two 2s are the codes that appear twice.
    EXPECT_EQ(record.Scores.ChoiceMatrix[0], (std::array<std::int32_t, 9>{0, 2, 1, 1, 1, 1, 0, 2, 1}));
    // felelet.txt is rewritten with exactly the four answer lines, the old content gone.
    EXPECT_EQ(read(dataPath("meridon/pulmar/felelet.txt")),
              "1:te:ke,ga,ad\r\n2:ve:te,hu,mi\r\n3:te:el,k\xF6,ad\r\n4:te:mi,ve,ke\r\n");
    EXPECT_EQ(forms().SDIAppForm->windowTitle(), QStringLiteral("Kiss Vera, 2001.02.03"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(LoadTest, FailedLoadReportsAndLeavesTheExaminationAsItWas)
{
    struct Case {
        const char* what;
        std::string path;
        std::string message;
    };
    // bad.plr's first line is not a number; good.plr is readable but lies outside the installation
    // folder.
    writeDataFile("meridon/pulmar/archivum/bad.plr", "abc\r\nX\r\n");
    writeDataFile("elsewhere/good.plr", "5\r\nKV7\r\nKiss Vera\r\n\r\n\r\n\r\n\r\n1\r\n<velemeny>\r\n");
    // The no-installation case comes last because it deletes the folder the other cases rely on.
    const Case cases[] = {
        {"missing file", archive("nincs.plr"), "File not found"},
        {"missing folder", dataPath("meridon/pulmar/nincs/x.plr"), "Invalid filename"},
        {"line 1 no number", archive("bad.plr"), "Invalid numeric input"},
        {"no installation folder for felelet.txt", dataPath("elsewhere/good.plr"), "Invalid filename"},
    };
    const std::string before = ExaminationFileBytes(Examination());
    const ScoreTables scoresBefore = Examination().Scores;
    const QString caption = forms().SDIAppForm->windowTitle();
    const QString nameField = forms().SzemAd->Edit1->text();
    for (const auto& c : cases) {
        // That case removes the whole installation folder so felelet.txt cannot be written; every
        // other pass puts the old felelet.txt back.
        const bool noInstallation = c.what == std::string("no installation folder for felelet.txt");
        if (noInstallation)
            QDir(QString::fromStdString(dataPath("meridon/pulmar"))).removeRecursively();
        else
            writeDataFile("meridon/pulmar/felelet.txt", "old answers\r\n");
        errors.clear();

        EXPECT_FALSE(LoadAndClose(c.path)) << c.what;

        // A missing installation is reported as a failure to write the answers side file; every
        // other case as a failure to read the chosen path.
        const std::string expected = noInstallation
                                         ? FailureMessage(FileTask::WriteAnswers, paths::AnswersSideFile(), c.message)
                                         : FailureMessage(FileTask::ReadExamination, c.path, c.message);
        EXPECT_EQ(errors, std::vector<std::string>{expected}) << c.what;
        // The record's bytes, its scores and its report path are all as they were before the load.
        EXPECT_EQ(ExaminationFileBytes(Examination()), before) << c.what;
        EXPECT_EQ(Examination().Scores, scoresBefore) << c.what;
        EXPECT_EQ(Examination().ReportPath, "previous.htm") << c.what;
        EXPECT_EQ(shown.answerRows, -1) << c.what << ": no window shown";
        EXPECT_TRUE(shown.caption.isEmpty()) << c.what << ": no window shown";
        EXPECT_EQ(forms().SzemAd->Edit1->text(), nameField) << c.what;
        EXPECT_EQ(forms().EredmenyLap->Memo1->toPlainText(), QStringLiteral("Első bekezdés.\n\nHarmadik <sor> & vége-"))
            << c.what;
        EXPECT_EQ(forms().SDIAppForm->windowTitle(), caption) << c.what;
        // Skipped for the removed installation, where no felelet.txt exists to compare.
        if (!noInstallation) {
            EXPECT_EQ(read(dataPath("meridon/pulmar/felelet.txt")), "old answers\r\n") << c.what;
        }
    }
}

TEST_F(LoadTest, SavedLoadedAndSavedAgainUnderTheSameNameGivesTheSameFiles)
{
    // Saving, loading the saved file and saving again must give byte-identical examination and
    // report files, so load and save carry every field both ways.
    answer = QString::fromStdString(archive("AB12.plr"));
    ASSERT_TRUE(SaveExamination());
    const std::optional<std::string> saved = read(archive("AB12.plr"));
    const std::optional<std::string> savedReport = read(report("AB12.htm"));

    ASSERT_TRUE(LoadAndClose(archive("AB12.plr")));
    ASSERT_TRUE(SaveExamination());

    EXPECT_EQ(read(archive("AB12.plr")), saved);
    EXPECT_EQ(read(report("AB12.htm")), savedReport);
    EXPECT_TRUE(errors.empty());
}

// The answer times travel beside the examination file: saved with it,
// read back when it is opened; an examination without them has none.
TEST_F(LoadTest, AnswerTimesAreSavedBesideTheFileAndReadBackWhenItOpens)
{
    // Each pair is an item and a value; the side file gets one "item;value" line for each, ending
    // in CRLF.
    Examination().Times = {{1, 4321}, {2, 987}};
    answer = QString::fromStdString(archive("AB12.plr"));
    ASSERT_TRUE(SaveExamination());
    // The side file sits beside the examination file, with the same base name and .ido as its
    // extension.
    EXPECT_EQ(read(archive("AB12.ido")), "1;4321\r\n2;987\r\n");
    const std::optional<std::string> saved = read(archive("AB12.plr"));

    Examination().Times.clear();
    ASSERT_TRUE(LoadAndClose(archive("AB12.plr")));
    EXPECT_EQ(Examination().Times, (AnswerTimes{{1, 4321}, {2, 987}}));
    // The examination file is the same with or without times.
    ASSERT_TRUE(SaveExamination());
    // The .plr bytes equal the first save's, so the times live only in the .ido file.
    EXPECT_EQ(read(archive("AB12.plr")), saved);

    // Without a companion file no times, also where the examination on
    // screen had some; saving it again leaves no stale times beside it.
    QFile::remove(QString::fromStdString(archive("AB12.ido")));
    Examination().Times = {{1, 5}};
    ASSERT_TRUE(LoadAndClose(archive("AB12.plr")));
    EXPECT_TRUE(Examination().Times.empty());
    ASSERT_TRUE(SaveExamination());
    // Saving with no times writes an empty side file rather than leaving the old one, which reads
    // as "" and not as missing.
    EXPECT_EQ(read(archive("AB12.ido")), "");
    EXPECT_TRUE(errors.empty());
}

// A companion file that cannot be replaced (read-only) stops the save like
// the examination file would: reported, no report written, the report path kept.
TEST_F(SaveLoadTest, AnswerTimesThatCannotBeWrittenStopTheSaveBeforeTheReport)
{
    Examination().Times = {{1, 4321}};
    // An existing side file with other content, made read-only, so replacing it fails.
    writeDataFile("meridon/pulmar/archivum/AB12.ido", "1;1\r\n");
    QFile::setPermissions(QString::fromStdString(archive("AB12.ido")), QFileDevice::ReadOwner);
    answer = QString::fromStdString(archive("AB12.plr"));
    EXPECT_FALSE(SaveExamination());
    // The failure is reported as writing the examination, on the .plr path, not on the .ido path.
    EXPECT_EQ(errors, std::vector<std::string>{FailureMessage(FileTask::WriteExamination, archive("AB12.plr"),
                                                              "File access denied")});
    // The side file keeps its old bytes, and no report is written.
    EXPECT_EQ(read(archive("AB12.ido")), "1;1\r\n");
    EXPECT_FALSE(read(report("AB12.htm")));
    EXPECT_EQ(Examination().ReportPath, "previous.htm");
}

}
