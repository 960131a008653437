/*
 * Drives the main window through start-up, the password gate, its menus, speed buttons and closing
 * confirmation, checking what the examiner sees and what ends up in the examination record. Most
 * tests write a password file under the data folder, create the forms with chosen command-line
 * arguments, and then type into the password box to unlock. Modal windows are answered by a
 * ModalDriver whose expectations are queued before the action that opens them and checked through
 * failures() afterwards. Program end, the save dialog and desktop launches go through replaceable
 * hooks, which the tests swap for recorders and restore when done.
 */
#include "app/kilep.h"
#include "app/sdimain.h"
#include "app/startup.h"
#include "examination/changes.h"
#include "examination/examination_record.h"
#include "examination/save_dialog.h"
#include "subject/szem_ad.h"
#include "tools/archive/profile_report.h"
#include "gui_test.h"
#include "modal_driver.h"
#include "runtime/cp1250.h"
#include "runtime/paths.h"
#include "ui/fmxutils.h"
#include "ui/forms.h"
#include "ui/hatter.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

namespace {

// Twenty characters placed before the length digit and the password in each password line, e.g.
// kTwenty + "3abc" makes the password "abc" and kTwenty + "0" makes it empty.
const std::string kTwenty = "01234567890123456789";

class MainWindowTest : public GuiTest {
protected:
    // The password line goes into standard.dat through PasswordFileWith before any form exists, so
    // start-up reads it.
    void start(const std::string& line20, const std::vector<std::string>& arguments = {})
    {
        writeDataFile("meridon/pulmar/standard.dat", PasswordFileWith(line20));
        startWithoutPasswordFile(arguments);
    }

    // The window is made active as well as shown, so key clicks and the Alt+X shortcut in later
    // tests reach it.
    void startWithoutPasswordFile(const std::vector<std::string>& arguments = {})
    {
        CreateForms(arguments);
        window()->show();
        QApplication::setActiveWindow(window());
    }

    // The forms are recreated by each start, so this lookup is made on every call rather than
    // cached.
    TSDIAppForm* window() { return forms().SDIAppForm; }
    QLineEdit* passwordBox() { return window()->findChild<QLineEdit*>(QStringLiteral("Edit2")); }
    QAction* action(const char* name) { return window()->findChild<QAction*>(QLatin1String(name)); }

    // True only when every top-level menu action is enabled; a menu bar with no actions also gives
    // true.
    bool menusEnabled()
    {
        bool all = true;
        for (QAction* menu : window()->menuBar()->actions())
            all = all && menu->isEnabled();
        return all;
    }

    // Sends one key click per character, so the unlock check runs after each keystroke; characters
    // outside Latin-1 become 0 through toLatin1.
    void type(const QString& text)
    {
        for (QChar ch : text)
            QTest::keyClick(passwordBox(), ch.toLatin1());
    }

    // The new-examination command ends in the personal-data window: closed with "Kész".
    void newExamination(const std::function<void()>& trigger)
    {
        // The expectation must be queued before trigger(), because the personal-data window opens
        // modally inside it and would otherwise wait unanswered.
        ModalDriver driver;
        driver.expect(QStringLiteral("SzemAd"), [](QWidget* szemAd) { ClickButton(szemAd, "BitBtn1"); });
        trigger();
        EXPECT_TRUE(driver.failures().isEmpty()) << driver.failures().join(", ").toStdString();
    }
};

TEST_F(MainWindowTest, StartsLockedWithOnlyThePasswordPanel)
{
    start(kTwenty + "3abc");
    EXPECT_EQ(window()->windowTitle(), QStringLiteral("Meridon \"Vortaka-féle érdeklődési kérdőív\""));
    EXPECT_FALSE(window()->IsUnlocked());
    EXPECT_FALSE(menusEnabled());
    EXPECT_TRUE(passwordBox()->isVisible());
    EXPECT_EQ(passwordBox()->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(window()->findChild<QWidget*>(QStringLiteral("SpeedPanel"))->isVisible());
    EXPECT_FALSE(window()->findChild<QWidget*>(QStringLiteral("Panel1"))->isVisible());
    EXPECT_TRUE(errors.empty());
}

// Before any window exists every field of the record is empty, zero or false;
// start-up leaves the personal-data window's design values in it.
TEST_F(MainWindowTest, StartUpLeavesThePersonalDataWindowsDesignValuesInTheRecord)
{
    // The record is reset to its default-constructed state first, so every value checked below is
    // one that start-up itself put there.
    Examination() = ExaminationRecord();
    start(kTwenty + "3abc");
    const ExaminationRecord& record = Examination();
    EXPECT_EQ(record.CurrentItem, 0);
    EXPECT_EQ(record.SubjectCode, "");
    // Only the name, education and sex take values from the personal-data window; every other
    // field stays empty, zero or false.
    EXPECT_EQ(record.SubjectName, Cp1250("Név Nélkül"));
    EXPECT_EQ(record.BirthDate, "");
    EXPECT_EQ(record.ExamDate, "");
    EXPECT_EQ(record.Examiner, "");
    EXPECT_EQ(record.Education, Cp1250("a: 8 általános"));
    EXPECT_TRUE(record.IsMale);
    EXPECT_FALSE(record.QuestionnaireDone);
    EXPECT_EQ(record.Answers.size(), 0u);
    EXPECT_TRUE(record.Opinion.empty());
    EXPECT_EQ(record.Scores, ScoreTables());
    EXPECT_EQ(record.ReportPath, "");
}

// Pictures in raised frames at their places on the bar, shown once unlocked.
TEST_F(MainWindowTest, SpeedButtonsStandInRaisedFramesAtTheirPlaces)
{
    start(kTwenty + "3abc");
    type(QStringLiteral("abc"));
    // Left edges on the bar in pixels: 0, 32, 64 and 100; all four buttons are 25 by 25.
    const std::pair<const char*, int> buttons[] = {{"NewBtn", 0}, {"OpenBtn", 32}, {"SaveBtn", 64}, {"SpeedButton1", 100}};
    for (const auto& [name, left] : buttons) {
        auto* button = window()->findChild<QToolButton*>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->x(), left) << name;
        EXPECT_EQ(button->size(), QSize(25, 25)) << name;
        EXPECT_FALSE(button->autoRaise()) << name;
        EXPECT_FALSE(button->icon().isNull()) << name;
        EXPECT_TRUE(button->isVisible()) << name;
    }
}

TEST_F(MainWindowTest, UnlocksAtTheKeystrokeThatCompletesThePassword)
{
    // A mixed-case password shows the comparison keeps case; the gate opens only when "c"
    // completes "aBc", not before.
    start(kTwenty + "3aBc");
    type(QStringLiteral("aB"));
    EXPECT_FALSE(window()->IsUnlocked());
    type(QStringLiteral("c"));
    EXPECT_TRUE(window()->IsUnlocked());
    EXPECT_TRUE(menusEnabled());
    EXPECT_TRUE(window()->findChild<QWidget*>(QStringLiteral("SpeedPanel"))->isVisible());
    EXPECT_TRUE(window()->findChild<QWidget*>(QStringLiteral("Panel1"))->isVisible());
    EXPECT_FALSE(passwordBox()->isVisible());
}

TEST_F(MainWindowTest, OnlyTheExactPasswordUnlocks)
{
    start(kTwenty + "3aBc");
    // A prefix, other cases, an extra character and leading or trailing spaces all stay locked:
    // the comparison is exact, with no trimming.
    for (const char* wrong : {"aB", "abc", "ABC", "aBcd", " aBc", "aBc "}) {
        passwordBox()->setText(QString::fromLatin1(wrong));
        EXPECT_FALSE(window()->IsUnlocked()) << wrong;
    }
}

TEST_F(MainWindowTest, EmptyPasswordOpensOnceTheBoxIsEmptiedAfterAChange)
{
    // With length 0 the password is empty, yet the empty box at start-up does not unlock; the box
    // has to change and become empty again, here "x" then Backspace.
    start(kTwenty + "0");
    EXPECT_FALSE(window()->IsUnlocked());
    type(QStringLiteral("x"));
    EXPECT_FALSE(window()->IsUnlocked());
    QTest::keyClick(passwordBox(), Qt::Key_Backspace);
    EXPECT_TRUE(window()->IsUnlocked());
}

TEST_F(MainWindowTest, UnreadablePasswordFileIsReportedAndKeepsTheGateClosed)
{
    struct Case {
        const char* name;
        std::optional<std::string> line20;  // none: no password file
        const char* message;
    };
    // Each case gives exactly one error naming the password file, with the message the failed read
    // produced.
    const Case cases[] = {
        {"missing from the installation", std::nullopt, "File not found"},
        {"length no digit", kTwenty + "xabc", "'x' is not a valid integer value"},
        {"short line", kTwenty + "9abc", "Read beyond end of file"},
    };
    for (const auto& c : cases) {
        errors.clear();
        // The command-line password "abc" is passed too, so these cases also show that it cannot
        // open the gate when the file was not read.
        if (c.line20)
            start(*c.line20, {"_ass=abc;", "a.plr"});
        else {
            // Only vv.txt is written, so the installation folder holds a file but no standard.dat.
            writeDataFile("meridon/pulmar/vv.txt", "");
            startWithoutPasswordFile({"_ass=abc;", "a.plr"});
        }
        EXPECT_EQ(errors, std::vector<std::string>{FailureMessage(FileTask::ReadPassword, paths::PasswordFile(),
                                                                  c.message)})
            << c.name;
        EXPECT_TRUE(passwordBox()->text().isEmpty()) << c.name;
        // None of these texts unlocks, the empty one and the whole "9abc" included.
        for (const char* attempt : {"x", "", "abc", "9abc"}) {
            passwordBox()->setText(QString::fromLatin1(attempt));
            EXPECT_FALSE(window()->IsUnlocked()) << c.name << " typed: " << attempt;
        }
        // The forms are destroyed between cases so each start builds fresh ones and reads the file
        // again.
        DestroyForms();
    }
}

// The command line's examination file opens before the window unlocks: its
// personal data, then its results, closed as the examiner closes them.
class CommandLineTest : public MainWindowTest {
protected:
    std::string examinationFile()
    {
        // A small examination file in the archive folder; its full path is what the command line
        // passes.
        writeDataFile("meridon/pulmar/archivum/a.plr", "1\r\nA1\r\nNagy Anna\r\n\r\n\r\n\r\na\r\n0\r\n<velemeny>\r\n");
        return dataPath("meridon/pulmar/archivum/a.plr");
    }

    // Loading opens the personal-data window and then the results sheet, each closed with BitBtn1,
    // in this order.
    static void expectLoadWindows(ModalDriver& driver)
    {
        driver.expect(QStringLiteral("SzemAd"), [](QWidget* w) { ClickButton(w, "BitBtn1"); });
        driver.expect(QStringLiteral("EredmenyLap"), [](QWidget* w) { ClickButton(w, "BitBtn1"); });
    }
};

TEST_F(CommandLineTest, CommandLinePasswordUnlocksAtStartUp)
{
    // The load windows are expected before start, because a matching command-line password unlocks
    // and loads the file during start-up.
    ModalDriver driver;
    expectLoadWindows(driver);
    start(kTwenty + "3abc", {"_ass=abc;", examinationFile()});
    EXPECT_EQ(driver.failures(), QStringList());
    EXPECT_TRUE(window()->IsUnlocked());
}

TEST_F(CommandLineTest, WrongCommandLinePasswordStaysInTheBoxAndTypingGoesOn)
{
    // The wrong password "ab" is left in the box and the file is not loaded yet.
    start(kTwenty + "3abc", {"_ass=ab;", examinationFile()});
    EXPECT_FALSE(window()->IsUnlocked());
    EXPECT_EQ(passwordBox()->text(), QStringLiteral("ab"));
    // Moves the cursor to the end so the typed "c" appends, making "abc"; the driver is set only
    // now because the file loads at the unlocking keystroke.
    passwordBox()->end(false);
    ModalDriver driver;
    expectLoadWindows(driver);
    type(QStringLiteral("c"));
    EXPECT_EQ(driver.failures(), QStringList());
    EXPECT_TRUE(window()->IsUnlocked());
}

TEST_F(MainWindowTest, CommandLineWithoutThePasswordFormLeavesTheBoxEmpty)
{
    // A bare word, "_ass" apart from its value, no file, two files, and an empty password between
    // "=" and ";": each leaves the box empty and the window locked.
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"abc"}, {"_ass", "abc"}, {"_ass=abc;"}, {"_ass=abc;", "a", "b"}, {"_ass=;", "a"}}) {
        start(kTwenty + "3abc", arguments);
        EXPECT_FALSE(window()->IsUnlocked()) << arguments[0];
        EXPECT_TRUE(passwordBox()->text().isEmpty()) << arguments[0];
        DestroyForms();
    }
}

// Every way of closing the main window, locked or not, asks "Nem tévedés?".
class CloseTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The end hook only counts, so a "yes" answer does not end the test process.
        previousEnd_ = SetApplicationEnd([this] { ++ended; });
        // "igen . . . mentés után" asks for a file name first: cancelled here.
        previousDialog_ = SetSaveDialogHandler([](QWidget*, const SaveDialogSettings&) { return std::nullopt; });
    }
    void TearDown() override
    {
        SetSaveDialogHandler(previousDialog_);
        SetApplicationEnd(previousEnd_);
        MainWindowTest::TearDown();
    }

    // Four routes to the same confirmation: close(), a close event sent directly, the Alt+X
    // shortcut (which needs the window active), and the "Kilep" menu action.
    const std::vector<std::pair<const char*, std::function<void()>>> closeWays = {
        {"close box", [this] { window()->close(); }},
        {"Alt+F4", [this] {
             QCloseEvent event;
             QApplication::sendEvent(window(), &event);
         }},
        {"Alt+X", [this] {
             QApplication::setActiveWindow(window());
             QTest::keyClick(window(), Qt::Key_X, Qt::AltModifier);
         }},
        {"Kilep", [this] { action("ExitItem")->trigger(); }},
    };

    // Counts calls to the end hook; each test expects either none or one per "yes".
    int ended = 0;

private:
    ApplicationEnd previousEnd_;
    SaveDialogHandler previousDialog_;
};

TEST_F(CloseTest, EveryWayOfClosingAsksAndNemLeavesEverythingAsItWas)
{
    start(kTwenty + "3abc");
    for (bool unlocked : {false, true}) {
        if (unlocked)
            type(QStringLiteral("abc"));
        for (const auto& [name, closeWindow] : closeWays) {
            ModalDriver driver;
            QString caption;
            driver.expect(QStringLiteral("KilepForm"), [&caption](QWidget* kilep) {
                caption = kilep->windowTitle();
                ClickButton(kilep, "BitBtn2");
            });
            closeWindow();
            // Waits up to five seconds until the confirmation has been answered and no modal
            // window remains, so the next close way does not start while one is still open.
            QTRY_VERIFY_WITH_TIMEOUT(driver.allMet() && !QApplication::activeModalWidget(), 5000);
            EXPECT_TRUE(driver.failures().isEmpty()) << name << ": " << driver.failures().join(", ").toStdString();
            EXPECT_EQ(caption, QStringLiteral("Nem tévedés?")) << name;
            EXPECT_TRUE(window()->isVisible()) << name;
            // "nem" keeps the lock state as it was: locked in the first pass, unlocked in the
            // second.
            EXPECT_EQ(window()->IsUnlocked(), unlocked) << name;
            EXPECT_EQ(ended, 0) << name;
        }
    }
}

// "igen . . . mentés után" has the focus at every opening, also when "nem"
// had it when the confirmation last closed.
TEST_F(CloseTest, EveryOpeningPutsTheFocusOnSavingFirst)
{
    start(kTwenty + "3abc");
    QStringList focused;
    const auto noteFocusThenNem = [&focused](QWidget* kilep) {
        focused << (kilep->focusWidget() ? kilep->focusWidget()->objectName() : QString());
        kilep->findChild<QWidget*>(QStringLiteral("BitBtn2"))->setFocus();
        ClickButton(kilep, "BitBtn2");
    };
    ModalDriver driver;
    driver.expect(QStringLiteral("KilepForm"), noteFocusThenNem).expect(QStringLiteral("KilepForm"), noteFocusThenNem);
    window()->close();
    // Between openings the confirmation still has the focus on BitBtn2, so BitBtn1 getting it at
    // the second opening shows the focus is set on every opening.
    EXPECT_EQ(forms().KilepForm->focusWidget()->objectName(), QStringLiteral("BitBtn2"));
    window()->close();
    EXPECT_TRUE(driver.failures().isEmpty()) << driver.failures().join(", ").toStdString();
    EXPECT_EQ(focused, QStringList({QStringLiteral("BitBtn1"), QStringLiteral("BitBtn1")}));
    EXPECT_EQ(ended, 0);
}

TEST_F(CloseTest, BothYesButtonsEndTheProgram)
{
    start(kTwenty + "3abc");
    // BitBtn1 saves first, and the cancelled save dialog still lets the program end; BitBtn3 ends
    // directly, so two presses give ended == 2.
    for (const char* button : {"BitBtn1", "BitBtn3"}) {
        ModalDriver driver;
        driver.expect(QStringLiteral("KilepForm"), [button](QWidget* kilep) { ClickButton(kilep, button); });
        window()->close();
        EXPECT_TRUE(driver.failures().isEmpty()) << driver.failures().join(", ").toStdString();
    }
    EXPECT_EQ(ended, 2);
}

TEST_F(MainWindowTest, ReportMenuHandsTheReportPathToTheDesktopEveryTime)
{
    std::vector<QUrl> requests;
    // The handler returns false as a launch failure; the test expects no error from it.
    const LaunchHandler previous = SetLaunchHandler([&](const QUrl& url) {
        requests.push_back(url);
        return false;
    });
    start(kTwenty + "3abc");
    type(QStringLiteral("abc"));
    action("Nyomtatolvas1")->trigger();
    Examination().ReportPath = P(dataPath("meridon/pulmar/html/") + std::string(80, 'x') + ".htm");
    action("Nyomtatolvas1")->trigger();
    action("Nyomtatolvas1")->trigger();
    SetLaunchHandler(previous);

    ASSERT_EQ(requests.size(), 3u);
    // With no report yet, the first request is still made, with an empty path.
    EXPECT_TRUE(requests[0].path().isEmpty());
    EXPECT_EQ(requests[1].toLocalFile().toStdString(), Examination().ReportPath);
    // An 80-character file name is handed over unchanged, and the same URL each time the menu is
    // chosen.
    EXPECT_EQ(requests[2], requests[1]);
    EXPECT_TRUE(errors.empty());
}

// "Profil és érvényesség": the profile report of the examination on screen,
// beside its report, handed to the desktop as "Nyomtat-olvas" hands the report.
TEST_F(MainWindowTest, ProfileMenuWritesTheProfileBesideTheReportAndHandsItToTheDesktop)
{
    std::vector<QUrl> requests;
    const LaunchHandler previous = SetLaunchHandler([&](const QUrl& url) {
        requests.push_back(url);
        return true;
    });
    start(kTwenty + "3abc");
    type(QStringLiteral("abc"));
    // With an empty report path the profile command hands nothing to the desktop.
    Examination().ReportPath = Path();
    action("Profil1")->trigger();
    EXPECT_TRUE(requests.empty());

    ExaminationRecord& record = Examination();
    record.Answers.clear();
    for (const char* line : {"1:te:ke,ga,ad", "2:te:ke,el,mi", "3:ad:te,ke,ga"})
        record.Answers.append(line);
    // Three answered items with their times, the input ProfileReportBytes is compared against
    // below.
    record.Times = {{1, 400}, {2, 2000}, {3, 3000}};
    record.ReportPath = P(dataPath("meridon/pulmar/html/AB12.htm"));
    QDir().mkpath(QString::fromStdString(dataPath("meridon/pulmar/html")));
    forms().SzemAd->Edit4->setText(QStringLiteral("AB12"));
    action("Profil1")->trigger();
    // The profile takes the report's folder and the subject code from the personal-data window,
    // with "_profil" added.
    const std::string profile = dataPath("meridon/pulmar/html/AB12_profil.htm");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].toLocalFile().toStdString(), profile);
    QFile written(QString::fromStdString(profile));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toStdString(), ProfileReportBytes(record, "AB12"));
    // The mask keeps the owner, group and other permission bits: only owner read and write remain.
    EXPECT_EQ(written.permissions() & 0x0777, QFileDevice::ReadUser | QFileDevice::WriteUser);
    // Only the profile is written; the report itself is not created.
    EXPECT_FALSE(QFileInfo::exists(record.ReportPath.shown()));

    // A report folder that is gone: reported, nothing handed over.
    record.ReportPath = P(dataPath("meridon/pulmar/nincs/AB12.htm"));
    action("Profil1")->trigger();
    // With the report folder missing, one error is reported and the request count stays at one.
    EXPECT_EQ(errors, std::vector<std::string>{"Invalid filename"});
    EXPECT_EQ(requests.size(), 1u);
    SetLaunchHandler(previous);
}

TEST_F(MainWindowTest, ProgramInfoShowsTheAboutBox)
{
    start(kTwenty + "3abc");
    type(QStringLiteral("abc"));
    ModalDriver driver;
    QString caption;
    driver.expect(QStringLiteral("AboutBox"), [&caption](QWidget* about) {
        caption = about->windowTitle();
        ClickButton(about, "OKButton");
    });
    action("About1")->trigger();
    EXPECT_TRUE(driver.failures().isEmpty()) << driver.failures().join(", ").toStdString();
    EXPECT_EQ(caption, QStringLiteral("Programinfó"));
}

TEST_F(MainWindowTest, QuestionnaireShowsTheBackgroundThenTheAnswerWindowAndStopClosesBoth)
{
    start(kTwenty + "3abc");
    type(QStringLiteral("abc"));
    newExamination([this] { action("jvizsglat1")->trigger(); });
    // CurrentItem is set just before the questionnaire opens, so the caption shows this value.
    Examination().CurrentItem = 163;
    ModalDriver driver;
    bool backgroundShown = false;
    bool backgroundMaximised = false;
    QString caption;
    driver.expect(QStringLiteral("Tvizsg"), [&](QWidget* answers) {
        backgroundShown = forms().HatterForm->isVisible();
        backgroundMaximised = forms().HatterForm->windowState().testFlag(Qt::WindowMaximized);
        caption = answers->windowTitle();
        ClickButton(answers, "StopGomb");
    });
    action("Krdv1")->trigger();
    EXPECT_TRUE(driver.failures().isEmpty()) << driver.failures().join(", ").toStdString();
    EXPECT_TRUE(backgroundShown);
    EXPECT_TRUE(backgroundMaximised);
    EXPECT_EQ(caption, QStringLiteral("Vizsgálat - 163 / 162"));
    // Stop closes the answer window and hides the background; no answers are recorded.
    EXPECT_FALSE(forms().HatterForm->isVisible());
    EXPECT_EQ(Examination().Answers.size(), 0u);
}

TEST_F(MainWindowTest, NewExaminationCommandResetsTheRecordFromMenuAndButton)
{
    start(kTwenty + "3abc");
    type(QStringLiteral("abc"));
    for (const auto& trigger : std::vector<std::function<void()>>{
             [this] { action("jvizsglat1")->trigger(); },
             [this] { QTest::mouseClick(window()->findChild<QWidget*>(QStringLiteral("NewBtn")), Qt::LeftButton); }}) {
        Examination().CurrentItem = 163;
        Examination().Answers.append("1:te:ke,ga,ad");
        Examination().SubjectName = "X";
        // Marking the record as saved keeps the new-examination command from asking about changes,
        // so only the personal-data window opens.
        MarkExaminationUnchanged();  // as saved: nothing is asked
        newExamination(trigger);
        // The reset leaves the first item current, no answers, and an empty name, whether
        // triggered from the menu or NewBtn.
        EXPECT_EQ(Examination().CurrentItem, 1);
        EXPECT_EQ(Examination().Answers.size(), 0u);
        EXPECT_TRUE(Examination().SubjectName.empty());
    }
}

}
