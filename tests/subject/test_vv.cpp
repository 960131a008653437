/*
 * Tests the list editor window TVV_lista, which shows one of two text lists picked by
 * ListSelector() in its Memo1 box and saves the list when "Kész" is clicked. Every test goes
 * through editList: it sets the selector, shows the editor as a modal window, runs an action on
 * the memo and clicks BitBtn2 to close it. The cases check the caption and text for each selector,
 * the exact bytes written back, screen-only wrapping, failed reads and writes, keys that must not
 * close the window, and its layout. Failures reported during a test pile up in errors, which most
 * tests check at the end.
 */
#include "subject/list_files.h"
#include "subject/vv.h"
#include "subject_test.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QAbstractTextDocumentLayout>

namespace {

class ListEditorTest : public SubjectTest {
protected:
    TVV_lista* editor() { return forms().VV_lista; }

    // Opens the editor on a list, runs the action on its memo, then clicks "Kész".
    void editList(const char* selector, const std::function<void(QPlainTextEdit*)>& action)
    {
        // Set before the showing, because the caption and text are chosen by the selector at each
        // showing.
        ListSelector() = selector;
        // exec() blocks until the window closes; the action runs while it is the active modal
        // window, and the closing click is what lets exec() return.
        showModal([this] { editor()->exec(); }, "VV_lista", [this, action](QWidget*) {
            action(memo());
            clickKesz();
        });
    }

    // Looked up by object name at each call, so it also works after the form is built again for
    // the next test.
    QPlainTextEdit* memo() { return editor()->findChild<QPlainTextEdit*>(QStringLiteral("Memo1")); }
    void clickKesz() { QTest::mouseClick(editor()->findChild<QPushButton*>(QStringLiteral("BitBtn2")), Qt::LeftButton); }
};

TEST_F(ListEditorTest, CaptionAndTextFollowTheSelectorAtEveryShowing)
{
    // "isk" reads a list already present after start(), while "vv" reads the examiner file written
    // just below.
    start();
    // No line end follows the last name, and the expected memo text has none either.
    writeDataFile(kExaminers, "Kov\xE1" "cs\nSzab\xF3");
    struct Showing {
        const char* selector;
        QString caption;
        QString text;
    };
    // "isk" is shown twice with "vv" between, so a caption or text kept from the previous showing
    // would fail the third row.
    const Showing showings[] = {
        {"isk", QStringLiteral("Iskolázottsági osztályok"), QStringLiteral("a: 8 általános\ng: gimnázium\n")},
        {"vv", QStringLiteral("Vizsgálatvezetők listája"), QStringLiteral("Kovács\nSzabó")},
        {"isk", QStringLiteral("Iskolázottsági osztályok"), QStringLiteral("a: 8 általános\ng: gimnázium\n")},
    };
    for (const auto& s : showings) {
        QString caption, text;
        // The caption and text are captured while the window is still open, before the closing
        // click.
        editList(s.selector, [&](QPlainTextEdit* memo) {
            caption = editor()->windowTitle();
            text = memo->toPlainText();
        });
        EXPECT_EQ(caption, s.caption) << s.selector;
        EXPECT_EQ(text, s.text) << s.selector;
    }
    EXPECT_TRUE(errors.empty());
}

// A file left untouched keeps its bytes exactly, whatever its line ends. Once anything is typed,
// even if it is then deleted or undone, the text is written again with CR LF between lines and
// after the last line only when the memo ends with an empty line.
TEST_F(ListEditorTest, WritesTheFileOnlyWhenTypedIntoAndThenCharacterForCharacter)
{
    start();
    const auto typeAtEnd = [](const QString& text) {
        return [text](QPlainTextEdit* memo) {
            memo->moveCursor(QTextCursor::End);
            type(memo, text);
        };
    };
    // The presses are copied into the returned action, so it outlives the temporary vector.
    const auto keys = [](std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> presses) {
        return [presses](QPlainTextEdit* memo) {
            for (const auto& [key, modifiers] : presses)
                QTest::keyClick(memo, key, modifiers);
        };
    };
    // Typing nothing must leave the file byte for byte as it was.
    const std::function<void(QPlainTextEdit*)> nothing = [](QPlainTextEdit*) {};
    struct Case {
        const char* name;
        std::string file;
        std::function<void(QPlainTextEdit*)> edit;
        std::string written;  // the file after the close
    };
    const Case cases[] = {
        {"untouched, CR LF", "a\r\nb\r\n", nothing, "a\r\nb\r\n"},
        {"untouched, lone LF", "a\nb\n", nothing, "a\nb\n"},
        {"untouched, lone CR", "a\rb\r", nothing, "a\rb\r"},
        {"untouched, no final line end", "a\r\nb", nothing, "a\r\nb"},
        {"untouched, empty", "", nothing, ""},
        {"untouched, odd bytes", "\xA0\xF5\xFB\t\x1A\n", nothing, "\xA0\xF5\xFB\t\x1A\n"},
        {"one character changed", "a\nb\n", keys({{Qt::Key_Delete, {}}, {Qt::Key_X, {}}}), "x\r\nb\r\n"},
        {"changed, no final line end", "a\rb", keys({{Qt::Key_Delete, {}}, {Qt::Key_X, {}}}), "x\r\nb"},
        {"typed and deleted again", "a\nb", keys({{Qt::Key_X, {}}, {Qt::Key_Backspace, {}}}), "a\r\nb"},
        {"typed and undone", "a\rb\n", keys({{Qt::Key_X, {}}, {Qt::Key_Z, Qt::ControlModifier}}), "a\r\nb\r\n"},
        {"new line after the last", "a\r\nb", keys({{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Return, {}}}),
         "a\r\nb\r\n"},
        {"accented and non-breaking kept", "\xA0\xF5\r\n", typeAtEnd(QStringLiteral("Ű x")), "\xA0\xF5\r\n\xDB x"},
        {"line break inside a line", "ab", keys({{Qt::Key_Right, {}}, {Qt::Key_Return, Qt::ShiftModifier}}), "a\r\nb"},
        {"all deleted", "a\r\nb", keys({{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_Delete, {}}}), ""},
    };
    // The file is rewritten before every case, so a case never sees what the one before it saved.
    for (const auto& c : cases) {
        writeDataFile(kExaminers, c.file);
        editList("vv", c.edit);
        EXPECT_EQ(fileBytes(kExaminers), c.written) << c.name;
    }
    // Only the examiner list was edited, so the education file must still hold what it held.
    EXPECT_EQ(fileBytes(kEducation), "a: 8 \xE1ltal\xE1nos\r\ng: gimn\xE1zium\r\n");
    EXPECT_TRUE(errors.empty());
}

TEST_F(ListEditorTest, LongLinesWrapOnScreenOnly)
{
    start();
    // A single 200-character line with no line end, far wider than the 261-pixel memo.
    const std::string line(200, 'x');
    writeDataFile(kEducation, line);
    editList("isk", [](QPlainTextEdit* memo) {
        memo->moveCursor(QTextCursor::End);
        type(memo, QStringLiteral("y"));
        // The plain-text layout measures height in lines, so more than 1.5 means the one line
        // wraps on screen.
        EXPECT_GT(memo->document()->documentLayout()->documentSize().height(), 1.5);
    });
    // Wrapping adds no line break to the file: the line is saved whole, with the typed character
    // at its end.
    EXPECT_EQ(fileBytes(kEducation), line + "y");
}

TEST_F(ListEditorTest, AFailedReadLeavesTheEditorEmptyAndWritesNothing)
{
    start();
    // The first showing fills the memo, so an empty memo at the second showing proves the old text
    // was cleared.
    editList("isk", [](QPlainTextEdit*) {});
    QFile::remove(QString::fromStdString(dataPath(kExaminers)));
    // A sentinel, so an empty result proves the action ran and read the memo.
    QString text = QStringLiteral("(not shown)");
    editList("vv", [&](QPlainTextEdit* memo) { text = memo->toPlainText(); });
    EXPECT_EQ(errors, std::vector<std::string>{FailureMessage(FileTask::ReadList, dataPath(kExaminers),
                                                              "Cannot open file " + dataPath(kExaminers))});
    EXPECT_EQ(text, QString());
    EXPECT_EQ(fileBytes(kExaminers), "(missing)");
    // The "isk" showing had no typing, so its file is left unchanged.
    EXPECT_EQ(fileBytes(kEducation), "a: 8 \xE1ltal\xE1nos\r\ng: gimn\xE1zium\r\n");
}

TEST_F(ListEditorTest, AFailedWriteIsReportedAndKeepsTheWindowOpenWithTheText)
{
    start();
    const QString path = QString::fromStdString(dataPath(kExaminers));
    bool stayedOpen = false;
    QString textAfterFailure;
    ListSelector() = "vv";
    // Driven by hand instead of through editList because Kész is clicked twice, once failing and
    // once succeeding.
    showModal([this] { editor()->exec(); }, "VV_lista", [&](QWidget*) {
        // The file cannot be replaced while a folder stands in its place.
        QFile::remove(path);
        // A folder with the file's name makes the save fail with "Cannot create file".
        QDir().mkdir(path);
        memo()->moveCursor(QTextCursor::End);
        type(memo(), QStringLiteral("Új"));
        clickKesz();
        // Read straight after the failed click: the window must still be open and keep the typed
        // text.
        stayedOpen = editor()->isVisible();
        textAfterFailure = memo()->toPlainText();
        // The folder goes before the second click, so that save succeeds and the window closes;
        // otherwise it would be reported as left open.
        QDir().rmdir(path);
        clickKesz();
    });
    EXPECT_EQ(errors, std::vector<std::string>{FailureMessage(FileTask::WriteList, dataPath(kExaminers),
                                                              "Cannot create file " + dataPath(kExaminers))});
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(textAfterFailure, QStringLiteral("Kovács Éva\nSzabó Gábor\nÚj"));
    // The second save writes the memo's three lines with CR LF between them and none after the
    // typed last line.
    EXPECT_EQ(fileBytes(kExaminers), "Kov\xE1" "cs \xC9va\r\nSzab\xF3 G\xE1" "bor\r\n\xDAj");
}

TEST_F(ListEditorTest, EnterStartsANewLineAndOnlyKeszCloses)
{
    start();
    bool stayedOpen = false;
    editList("isk", [&](QPlainTextEdit* memo) {
        // The cursor starts at the top, so Return puts an empty line before the first one.
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClick(memo, Qt::Key_Escape);
        // Neither Escape nor close() may hide the window; editList's closing click afterwards must
        // still find it open.
        editor()->close();
        stayedOpen = editor()->isVisible();
    });
    EXPECT_TRUE(stayedOpen);
    // The empty first line shows up as a leading CR LF.
    EXPECT_EQ(fileBytes(kEducation), "\r\na: 8 \xE1ltal\xE1nos\r\ng: gimn\xE1zium\r\n");
}

TEST_F(ListEditorTest, WindowLook)
{
    start();
    TVV_lista* w = editor();
    EXPECT_EQ(w->size(), QSize(261, 199));
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    // The memo fills the top 158 pixels, and the button strip takes the remaining 41 of the 199.
    EXPECT_EQ(memo()->geometry(), QRect(0, 0, 261, 158));
    EXPECT_EQ(memo()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo()->palette().color(QPalette::Base), QColor(238, 225, 200));
    EXPECT_EQ(memo()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    struct Button {
        const char* name;
        const char* caption;
        QRect place;  // on the strip
    };
    const Button buttons[] = {
        {"BitBtn3", "&Súgó", {29, 7, 78, 28}},
        {"BitBtn2", "Kész", {161, 7, 72, 28}},
    };
    auto* strip = w->findChild<QWidget*>(QStringLiteral("Panel1"));
    EXPECT_EQ(strip->geometry(), QRect(0, 158, 261, 41));
    EXPECT_EQ(strip->palette().color(QPalette::Window), QColor(243, 213, 148));
    for (const auto& b : buttons) {
        auto* button = w->findChild<QPushButton*>(QLatin1String(b.name));
        ASSERT_TRUE(button) << b.name;
        EXPECT_EQ(button->text(), QString::fromUtf8(b.caption));
        EXPECT_EQ(button->geometry(), b.place) << b.name;
        EXPECT_TRUE(button->font().bold()) << b.name;
    }
    // BitBtn2 is the default button, yet Return in the memo still starts a new line, as the test
    // above shows.
    EXPECT_TRUE(w->findChild<QPushButton*>(QStringLiteral("BitBtn2"))->isDefault());
}

}
