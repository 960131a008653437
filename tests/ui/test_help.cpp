/*
 * Tests the help window, which shows a text file from the data folder in an editable memo and
 * writes the memo back when it is closed. Each test starts with the main window shown, unlocked
 * through Edit2 and active. It then opens a help text through a menu action or a dialog button,
 * types into the memo with key events, and compares what the memo shows with what the file holds.
 * The file is read when the help window is activated, and written on close only while the memo is
 * marked as edited, so most tests are built around the order of activations, typing and closes.
 * Text is compared as code page 1250 bytes, with lines joined by CRLF in the file and by "\n" in
 * the memo.
 */
#include "app/kilep.h"
#include "app/sdimain.h"
#include "app/startup.h"
#include "examination/examination_record.h"
#include "gui_test.h"
#include "modal_driver.h"
#include "runtime/cp1250.h"
#include "runtime/help_file.h"
#include "runtime/messagebox.h"
#include "subject/szem_ad.h"
#include "ui/fmxutils.h"
#include "ui/forms.h"
#include "ui/help.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QWindow>

namespace {

// Help files relative to the data folder: N4 points the help window at the first, and the
// personal-data window's BitBtn2 at the second, as the path checks below show.
const char* const kInstructions = "meridon/pulmar/help/instr.txt";
const char* const kPersonalData = "meridon/pulmar/help/szemad.txt";

// Content for standard.dat: 19 filler lines and one last line. With this file in place, typing
// "abc" into Edit2 in SetUp leaves the main window unlocked.
std::string PasswordFile()
{
    std::string content;
    for (int i = 1; i < 20; ++i)
        content += "line\r\n";
    return content + "012345678901234567893abc\r\n";
}

// Fixture: each test begins with the forms created and the main window shown, unlocked and active,
// so the help window's first activation always comes from the main window.
class HelpTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // Written before the forms exist, so it is in place when Edit2 is filled below; the
        // assertion stops the test if the window stays locked.
        writeDataFile("meridon/pulmar/standard.dat", PasswordFile());
        CreateForms();
        main()->show();
        main()->findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("abc"));
        ASSERT_TRUE(main()->IsUnlocked());
        activate(main());
    }

    TSDIAppForm* main() { return forms().SDIAppForm; }
    THelpAblak* help() { return forms().HelpAblak; }
    QPlainTextEdit* memo() { return help()->Memo1; }
    // Looks up a menu action by object name among the main window's children; the callers trigger
    // the result at once.
    QAction* action(const char* name) { return main()->findChild<QAction*>(QLatin1String(name)); }

    // The keyboard to a window. activateWindow() would do nothing for a
    // window that belongs to the active one.
    void activate(QWidget* window)
    {
        // requestActivate only asks the window system, so the wait polls until Qt reports the
        // window active. The ASSERT ends this helper, not the calling test, which goes on and
        // fails on its own checks.
        window->windowHandle()->requestActivate();
        ASSERT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
    }

    // "instrukció a VSZ-nek", and the help window active.
    void openInstructions()
    {
        // Triggering N4 shows the help window, but the activation arrives later through the event
        // loop. That activation is what loads the file into the memo, so callers may type only
        // after this returns.
        action("N4")->trigger();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == help(); }));
    }

    // Types at the end of the memo; "\n" is Enter.
    void type(const QString& text)
    {
        // Typed text always goes after everything already shown. Each character is one key event
        // carrying that character as its text, so the memo's own key handling runs as it would for
        // a real keyboard.
        memo()->moveCursor(QTextCursor::End);
        for (QChar ch : text) {
            if (ch == QLatin1Char('\n'))
                QTest::keyClick(memo(), Qt::Key_Return);
            else
                QTest::sendKeyEvent(QTest::Click, memo(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }

    // The memo's text as code page 1250 bytes, lines apart by "\n"; plain
    // text would turn non-breaking spaces into spaces.
    std::string shown()
    {
        QString text = memo()->document()->toRawText();
        text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        return ToCp1250(text);
    }

    std::string readDataFile(const std::string& relativePath)
    {
        QFile file(QString::fromStdString(dataPath(relativePath)));
        if (!file.open(QIODevice::ReadOnly))
            return "<none>";
        return file.readAll().toStdString();
    }

    // mkpath also creates every missing parent folder; tests call this after a failed write so the
    // next close can succeed.
    void makeHelpFolder() { QDir().mkpath(QString::fromStdString(dataPath("meridon/pulmar/help"))); }
};

TEST_F(HelpTest, ShowsTheInstructionsBesideTheMainWindowAsDesigned)
{
    // Three line ends: CRLF, a lone CR and LF, and each one starts a new memo line. Nothing is
    // typed, so the close does not rewrite the file and the lone CR is still there afterwards.
    writeDataFile(kInstructions, Cp1250("Kedves Vizsgálati Személy!\r\nVálasszon\rmindig\n"));
    openInstructions();
    EXPECT_EQ(HelpFilePath(), dataPath(kInstructions));
    EXPECT_EQ(help()->windowTitle(), QStringLiteral("Súgó"));
    EXPECT_EQ(help()->pos(), QPoint(40, 40));
    EXPECT_TRUE(help()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(help()->isModal());
    EXPECT_EQ(shown(), Cp1250("Kedves Vizsgálati Személy!\nVálasszon\nmindig\n"));
    // Loading alone does not count as an edit, which is what keeps the close from writing.
    EXPECT_FALSE(memo()->document()->isModified());
    EXPECT_FALSE(memo()->isReadOnly());
    EXPECT_EQ(memo()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(memo()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo()->palette().color(QPalette::Base), QColor(238, 225, 200));
    EXPECT_EQ(memo()->font().pixelSize(), 13);
    // The memo fills the window's whole client area.
    EXPECT_EQ(memo()->geometry(), help()->rect());
    help()->close();
    EXPECT_EQ(readDataFile(kInstructions), Cp1250("Kedves Vizsgálati Személy!\r\nVálasszon\rmindig\n"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(HelpTest, EditAndCloseWritesTheTextAndOpeningAgainShowsIt)
{
    writeDataFile(kInstructions, Cp1250("Kedves\r\nSzemély!\r\n"));
    openInstructions();
    // Types ő, a non-breaking space, x, Enter and ű. The loaded text ended in CRLF, so the memo's
    // last line was empty and the typing lands there.
    type(QStringLiteral("ő\u00a0x\nű"));
    // close() returns true once the write has succeeded; the failing case is tested further down.
    EXPECT_TRUE(help()->close());
    EXPECT_FALSE(help()->isVisible());
    EXPECT_EQ(readDataFile(kInstructions), Cp1250("Kedves\r\nSzemély!\r\nő\u00a0x\r\nű"));

    // Opening again reloads the file and shows the written text as it was typed.
    openInstructions();
    EXPECT_EQ(shown(), Cp1250("Kedves\nSzemély!\nő\u00a0x\nű"));
    help()->close();
    EXPECT_TRUE(errors.empty());
}

// Writing leaves the text marked as edited: every close until the next load
// writes it again, also when the window is already hidden.
TEST_F(HelpTest, ClosingAHiddenEditedWindowWritesTheTextAgain)
{
    writeDataFile(kInstructions, "a");
    openInstructions();
    type(QStringLiteral("b"));
    help()->close();
    // The file is replaced while the window is hidden; CloseHelp on the hidden window returns true
    // and overwrites this outside change with "ab".
    writeDataFile(kInstructions, "changed outside");
    EXPECT_TRUE(help()->CloseHelp());
    EXPECT_EQ(readDataFile(kInstructions), "ab");

    // Opening reloads "ab" and clears the edit mark, so after this plain close, CloseHelp leaves a
    // later outside change alone.
    openInstructions();
    help()->close();
    writeDataFile(kInstructions, "changed outside");
    help()->CloseHelp();
    EXPECT_EQ(readDataFile(kInstructions), "changed outside");
}

TEST_F(HelpTest, ComingBackFromAnotherWindowDiscardsTheEdit)
{
    writeDataFile(kInstructions, Cp1250("eredeti"));
    openInstructions();
    type(QStringLiteral("XYZ"));
    // Leaving the help window keeps the typed text on screen.
    activate(main());
    EXPECT_EQ(shown(), Cp1250("eredetiXYZ"));
    // Coming back loads the file again, and the unsaved "XYZ" is gone.
    activate(help());
    EXPECT_EQ(shown(), Cp1250("eredeti"));
    // Nothing is written now, not even the reloaded text.
    writeDataFile(kInstructions, Cp1250("kívül írt"));
    help()->close();
    EXPECT_EQ(readDataFile(kInstructions), Cp1250("kívül írt"));
}

TEST_F(HelpTest, WithoutTheFileTheWindowOpensEmptyAndTypingCreatesIt)
{
    writeDataFile(kPersonalData, "a personal-data help text");
    // The window is first pointed at the personal-data file and closed unedited, so N4 must switch
    // the path back and must not show that file's text.
    HelpFilePath() = P(dataPath(kPersonalData));
    help()->ShowHelp();
    help()->close();

    openInstructions();
    // The instructions file was never written, so the memo is empty and unmodified; typing into it
    // creates the file on close.
    EXPECT_EQ(shown(), "");
    EXPECT_FALSE(memo()->document()->isModified());
    type(QStringLiteral("új szöveg"));
    help()->close();
    EXPECT_EQ(readDataFile(kInstructions), Cp1250("új szöveg"));
    // The personal-data file is untouched, so the close wrote only to the instructions path.
    EXPECT_EQ(readDataFile(kPersonalData), "a personal-data help text");
    EXPECT_TRUE(errors.empty());
}

TEST_F(HelpTest, AFileThatCannotBeWrittenKeepsTheWindowOpenWithTheText)
{
    openInstructions();  // no help folder at all
    type(QStringLiteral("szöveg"));
    // The write fails: close() returns false, and exactly one failure message for the help write
    // is collected, naming the path.
    EXPECT_FALSE(help()->close());
    EXPECT_EQ(errors, std::vector<std::string>{FailureMessage(FileTask::WriteHelp, dataPath(kInstructions),
                                                              "Cannot create file " + dataPath(kInstructions))});
    // The window stays open with the typed text, so nothing typed is lost.
    EXPECT_TRUE(help()->isVisible());
    EXPECT_EQ(shown(), Cp1250("szöveg"));

    // Once the folder exists, the same edit is still marked, and the next close writes it.
    makeHelpFolder();
    EXPECT_TRUE(help()->close());
    EXPECT_EQ(readDataFile(kInstructions), Cp1250("szöveg"));
}

TEST_F(HelpTest, ReturningFromTheErrorMessageIsNoNewActivation)
{
    // With the reporter installed, the failure appears as a modal box that the driver expects as
    // ErrorBox, reads, and confirms with Ok.
    InstallMessageBoxReporter();
    openInstructions();  // no help folder at all
    type(QStringLiteral("szöveg"));
    ModalDriver driver;
    QString message;
    driver.expect(QStringLiteral("ErrorBox"), [&message](QWidget* box) {
        message = static_cast<QMessageBox*>(box)->text();
        static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
    });
    EXPECT_FALSE(help()->close());
    EXPECT_TRUE(driver.failures().isEmpty()) << driver.failures().join(", ").toStdString();
    // FailureMessage gives code page 1250 bytes, so they are converted before being compared with
    // the box text.
    EXPECT_EQ(message, FromCp1250(FailureMessage(FileTask::WriteHelp, dataPath(kInstructions),
                                                 "Cannot create file " + dataPath(kInstructions))));

    // The help window gets the activation back from the closed box. That return keeps the memo as
    // typed and still marked edited, instead of reloading the missing file.
    activate(help());
    EXPECT_EQ(shown(), Cp1250("szöveg"));
    EXPECT_TRUE(memo()->document()->isModified());

    // Only that one return: the next activation loads the file again.
    activate(main());
    activate(help());
    // The missing file is reloaded, so the memo is empty.
    EXPECT_EQ(shown(), "");
    help()->close();
}

TEST_F(HelpTest, PersonalDataHelpOpensBesideThatWindowWhichClosesIt)
{
    writeDataFile(kPersonalData, Cp1250("A kód kötelező."));
    writeDataFile(kInstructions, "Instr");
    // Captured inside the dialog callback, because the help window is hidden again once the dialog
    // closes.
    struct Seen {
        bool visible = false;
        QString caption;
        Path path;
        std::string text;
    } seen;
    ModalDriver driver;
    // Runs while SzemAd is modal: BitBtn2 opens the personal-data help, then BitBtn1 closes
    // SzemAd, which also hides the help window and writes its text.
    driver.expect(QStringLiteral("SzemAd"), [&](QWidget* szemAd) {
        ClickButton(szemAd, "BitBtn2");
        seen = {help()->isVisible(), help()->windowTitle(), HelpFilePath(), shown()};
        // The "!" is typed only if the help window became active; the expected file content below
        // depends on it.
        if (QTest::qWaitFor([this] { return QApplication::activeWindow() == help(); })) {
            // Through the window system, which drops input to windows that a modal window blocks.
            memo()->moveCursor(QTextCursor::End);
            QTest::keyClick(help()->windowHandle(), '!');
        }
        ClickButton(szemAd, "BitBtn1");
    });
    // trigger() returns only after the callback has closed the modal SzemAd.
    action("Szemadatok1")->trigger();
    EXPECT_TRUE(driver.failures().isEmpty()) << driver.failures().join(", ").toStdString();
    EXPECT_TRUE(seen.visible);
    EXPECT_EQ(seen.caption, QStringLiteral("súgó a személyi adatok kitöltéséhez"));
    EXPECT_EQ(seen.path, dataPath(kPersonalData));
    EXPECT_EQ(seen.text, Cp1250("A kód kötelező."));
    EXPECT_FALSE(help()->isVisible());
    // The "!" typed during the dialog was written when SzemAd closed.
    EXPECT_EQ(readDataFile(kPersonalData), Cp1250("A kód kötelező.!"));

    // The caption stays with the subject's instructions too.
    openInstructions();
    EXPECT_EQ(help()->windowTitle(), QStringLiteral("súgó a személyi adatok kitöltéséhez"));
    // The text switches back to the instructions even though the caption does not.
    EXPECT_EQ(shown(), "Instr");
    help()->close();
    EXPECT_TRUE(errors.empty());
}

// The personal-data help shows at once, before any activation: otherwise the
// edited instructions would be written into szemad.txt when that window closes.
TEST_F(HelpTest, PersonalDataHelpReplacesAnEditedTextAtOnce)
{
    writeDataFile(kInstructions, "instructions");
    writeDataFile(kPersonalData, "personal data");
    openInstructions();
    // The instructions are edited and unsaved when the dialog opens.
    type(QStringLiteral(" edited"));

    std::string shownAtClick;
    bool modifiedAtClick = true;
    ModalDriver driver;
    driver.expect(QStringLiteral("SzemAd"), [&](QWidget* szemAd) {
        // Read right after the click, without waiting for an activation: the memo already holds
        // the personal-data text, unmodified.
        ClickButton(szemAd, "BitBtn2");
        shownAtClick = shown();
        modifiedAtClick = memo()->document()->isModified();
        ClickButton(szemAd, "BitBtn1");
    });
    action("Szemadatok1")->trigger();
    EXPECT_TRUE(driver.failures().isEmpty()) << driver.failures().join(", ").toStdString();
    EXPECT_EQ(shownAtClick, "personal data");
    EXPECT_FALSE(modifiedAtClick);
    EXPECT_FALSE(help()->isVisible());
    // Neither file is written: the personal-data text was never edited, and the edited
    // instructions were dropped, not saved.
    EXPECT_EQ(readDataFile(kPersonalData), "personal data");
    EXPECT_EQ(readDataFile(kInstructions), "instructions");
}

TEST_F(HelpTest, TheAnswerWindowLeavesItUsableAndClosingItSavesTheHelpText)
{
    writeDataFile(kInstructions, "Instr");
    openInstructions();
    type(QStringLiteral("1"));
    // Starts a fresh examination with a current item set before Krdv1 opens the answer window,
    // which the driver expects as vizsg.
    ResetForNewExamination();
    Examination().CurrentItem = 163;

    bool visibleBeside = false;
    ModalDriver driver;
    driver.expect(QStringLiteral("vizsg"), [&](QWidget* answers) {
        visibleBeside = help()->isVisible();
        // Through the window system, which drops input to windows that a modal window blocks.
        QTest::keyClick(help()->windowHandle(), '2');
        // StopGomb closes the answer window; the help window closes with it and writes the "1"
        // typed before and the "2" typed during the modal window.
        ClickButton(answers, "StopGomb");
    });
    action("Krdv1")->trigger();
    EXPECT_TRUE(driver.failures().isEmpty()) << driver.failures().join(", ").toStdString();
    EXPECT_TRUE(visibleBeside);
    EXPECT_FALSE(help()->isVisible());
    EXPECT_EQ(readDataFile(kInstructions), "Instr12");
    EXPECT_TRUE(errors.empty());
}

TEST_F(HelpTest, EndingTheProgramLeavesTheHelpFileAsItWas)
{
    int ended = 0;
    // The program end is replaced by a counter so the test process keeps running; the previous end
    // is restored only after the forms are destroyed.
    const ApplicationEnd previous = SetApplicationEnd([&ended] { ++ended; });
    writeDataFile(kInstructions, "Instr");
    openInstructions();
    type(QStringLiteral(" edited"));
    ModalDriver driver;
    // BitBtn3 is the button that ends the program, as the count of one shows.
    driver.expect(QStringLiteral("KilepForm"), [](QWidget* kilep) { ClickButton(kilep, "BitBtn3"); });
    main()->close();
    EXPECT_TRUE(driver.failures().isEmpty()) << driver.failures().join(", ").toStdString();
    EXPECT_EQ(ended, 1);
    DestroyForms();  // the end of the process
    SetApplicationEnd(previous);
    // Even destroying the forms does not write the edited memo, so the file still holds "Instr".
    EXPECT_EQ(readDataFile(kInstructions), "Instr");
}

TEST_F(HelpTest, DocumentHandOffPutsTheDocumentPathOnTheClipboardAndOpensTheTemplate)
{
    std::vector<QUrl> requests;
    // Records every request instead of opening anything; the previous handler is restored after
    // the loop.
    const LaunchHandler previous = SetLaunchHandler([&requests](const QUrl& url) {
        requests.push_back(url);
        return false;
    });
    auto* button = main()->findChild<QWidget*>(QStringLiteral("SpeedButton1"));
    // The code field as it stands; the record's copy is not consulted.
    Examination().SubjectCode = "RECORD";
    // An empty code gives a path ending in "/.doc"; the accented code checks that the clipboard
    // text converts to the path's code page 1250 bytes.
    for (const char* code : {"AB12", "", "ŐZ1"}) {
        forms().SzemAd->Edit4->setText(QString::fromUtf8(code));
        // Pre-filled so that a click which leaves the clipboard alone fails the check.
        QGuiApplication::clipboard()->setText(QStringLiteral("régi"));
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(ToCp1250(QGuiApplication::clipboard()->text()),
                  dataPath("meridon/pulmar/doc/") + Cp1250(code) + ".doc") << code;
    }
    SetLaunchHandler(previous);
    // One request per click, each for the same template file.
    ASSERT_EQ(requests.size(), 3u);
    for (const QUrl& request : requests)
        EXPECT_EQ(request.toLocalFile().toStdString(), dataPath("meridon/pulmar/doc/aktualis.dot"));
    EXPECT_FALSE(main()->findChild<QLineEdit*>(QStringLiteral("Edit1"))->isVisible());
    EXPECT_TRUE(errors.empty());
}

}
