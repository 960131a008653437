// What becomes of a text entered into each field that the program stores:
// typed key by key or pasted from the clipboard with Ctrl+V, for every kind of
// letter: what the field shows, what the record, the examination file, the
// report and the side files hold, and the note that names a refused letter.
#include "ui/help.h"
#include "runtime/help_file.h"
#include "examination/examination_file.h"
#include "examination/examination_record.h"
#include "reports/ered.h"
#include "reports/html_report.h"
#include "runtime/cp1250.h"
#include "subject/list_files.h"
#include "subject/szem_ad.h"
#include "subject/vv.h"
#include "tests/subject/subject_test.h"
#include "ui/text_input.h"

#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QMimeData>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

namespace {

// Expected notes for a refused ø and a refused emoji; the note quotes the whole letter, including
// one made of two UTF-16 units.
const QString kRefusedO = QStringLiteral(
    "A(z) „ø” betű nem menthető: a program a közép-európai (1250-es) kódlapot használja.");
const QString kRefusedEmoji = QStringLiteral(
    "A(z) „😀” betű nem menthető: a program a közép-európai (1250-es) kódlapot használja.");

// One call of Storable: the entered text, the kind of field, the text expected to be kept, and the
// refused letter expected to be named (empty when none).
struct StorableCase {
    const char* what;
    QString entered;
    TextKind kind;
    QString kept;
    QString refused;
};

TEST(StorableTest, LineBreaksControlCharactersAndLettersOutsideTheCodePage)
{
    // A CRLF counts as one break, so "Kovács Béla\r\n" gets one trailing blank. In "Søren Ștefan"
    // both ø and Ș are dropped, but only ø, the first, is named. The emoji is dropped and named
    // whole, while 中, also outside the code page, is dropped unnamed.
    const StorableCase cases[] = {
        {"a pasted line break becomes a blank", QStringLiteral("Kovács Béla\r\n"), TextKind::Line,
         QStringLiteral("Kovács Béla "), QString()},
        {"every kind of line break", QStringLiteral("a\rb\nc\u2029d"), TextKind::Line, QStringLiteral("a b c d"),
         QString()},
        {"Ctrl-Z, tab and the other controls go", QStringLiteral("Kovács\x1A\t\x01\x1F" "Béla"), TextKind::Line,
         QStringLiteral("KovácsBéla"), QString()},
        {"code page 1250 letters stay", QStringLiteral("Őry Ű. Čaba Łódź\u00A0ß €"), TextKind::Line,
         QStringLiteral("Őry Ű. Čaba Łódź\u00A0ß €"), QString()},
        {"the first refused letter is named", QStringLiteral("Søren Ștefan"), TextKind::Line,
         QStringLiteral("Sren tefan"), QStringLiteral("ø")},
        {"a letter beyond 65,536 whole", QStringLiteral("a😀b中"), TextKind::Line, QStringLiteral("ab"),
         QStringLiteral("😀")},
        {"list lines keep their breaks", QStringLiteral("x\ty\x1Az\r\nw\rv"), TextKind::Lines,
         QStringLiteral("xyz\nw\nv"), QString()},
        {"paragraphs keep breaks and tabs", QStringLiteral("a\x1A" "b\tc\r\nd\u2029e"), TextKind::Paragraphs,
         QStringLiteral("ab\tc\nd\ne"), QString()},
        {"paragraphs refuse too", QStringLiteral("Ærø\n"), TextKind::Paragraphs, QStringLiteral("r\n"),
         QStringLiteral("Æ")},
    };
    for (const StorableCase& c : cases) {
        // Storable returns the kept text and the first refused letter together.
        const EnteredText entered = Storable(c.entered, c.kind);
        EXPECT_EQ(entered.kept, c.kept) << c.what;
        EXPECT_EQ(entered.refused, c.refused) << c.what;
    }
}

TEST(StorableTest, TheRefusalNamesTheLetter)
{
    EXPECT_EQ(RefusalMessage(QStringLiteral("ø")), kRefusedO);
}

// How the text reaches the field.
enum class Way { Typing, Pasting };

const char* Name(Way way)
{
    // Used only to label failure messages.
    return way == Way::Typing ? "typed" : "pasted";
}

// One kind of letter: the text entered, what the field shows, the code page
// 1250 bytes stored, how the report writes them, and the note: a paste names
// its first refused letter, typing the last one typed.
struct LetterCase {
    const char* kind;
    QString entered;
    QString shown;
    std::string bytes;
    std::string coded;
    QString pastedNote;  // empty: no note
    QString typedNote;

    QString note(Way way) const { return way == Way::Pasting ? pastedNote : typedNote; }
};

// Each row goes through every storing path below. In the last row every letter outside the code
// page is removed and the blanks stay, giving "Sren tefan "; the paste names ø, while typing names
// 😀.
const LetterCase kLetterCases[] = {
    {"ASCII", QStringLiteral("Kovacs Bela 12"), QStringLiteral("Kovacs Bela 12"), "Kovacs Bela 12",
     "Kovacs Bela 12", QString(), QString()},
    {"Hungarian accents", QStringLiteral("Őry Ű. Kőszegi Ádám"), QStringLiteral("Őry Ű. Kőszegi Ádám"),
     "\xD5ry \xDB. K\xF5szegi \xC1" "d\xE1m", "&#336;ry &#368;. K&#337;szegi &Aacute;d&aacute;m", QString(), QString()},
    {"other code page 1250 letters", QStringLiteral("Čaba Dvořák Łukasz"), QStringLiteral("Čaba Dvořák Łukasz"),
     "\xC8" "aba Dvo\xF8\xE1k \xA3ukasz", "&#268;aba Dvo&#345;&aacute;k &#321;ukasz", QString(), QString()},
    {"no-break space", QStringLiteral("Kis\u00A0Pál"), QStringLiteral("Kis\u00A0Pál"), "Kis\xA0P\xE1l",
     "Kis&#160;P&aacute;l", QString(), QString()},
    {"outside code page 1250", QStringLiteral("Søren Ștefan 😀"), QStringLiteral("Sren tefan "), "Sren tefan ",
     "Sren tefan ", kRefusedO, kRefusedEmoji},
};

// The code field turns what is entered into upper case.
const LetterCase kCodeCases[] = {
    {"ASCII", QStringLiteral("ab12"), QStringLiteral("AB12"), "AB12", "AB12", QString(), QString()},
    {"Hungarian accents", QStringLiteral("kő-ű"), QStringLiteral("KŐ-Ű"), "K\xD5-\xDB", "K&#336;-&#368;", QString(), QString()},
    {"other code page 1250 letters", QStringLiteral("čř"), QStringLiteral("ČŘ"), "\xC8\xD8", "&#268;&#344;",
     QString(), QString()},
    {"no-break space", QStringLiteral("a\u00A0b"), QStringLiteral("A\u00A0B"), "A\xA0" "B", "A&#160;B", QString(), QString()},
    {"outside code page 1250", QStringLiteral("søren"), QStringLiteral("SREN"), "SREN", "SREN", kRefusedO, kRefusedO},
};

// Each test opens the dialog under test with showModal and acts inside its callback, reusing the
// same form objects from one case to the next.
class TextInputTest : public SubjectTest {
protected:
    void SetUp() override
    {
        SubjectTest::SetUp();
        start();
    }

    // Types the text code point by code point, or pastes it with Ctrl+V.
    static void enter(QWidget* widget, const QString& text, Way way)
    {
        // The widget gets the focus first so the Ctrl+V shortcut reaches the field's own paste
        // handling. Typing goes by UCS-4 code points so that an emoji is sent as one key event
        // carrying its surrogate pair, not as two halves.
        widget->setFocus();
        if (way == Way::Pasting) {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
            return;
        }
        for (const char32_t character : text.toUcs4())
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString::fromUcs4(&character, 1),
                                Qt::NoModifier);
    }

    // The note of the window, empty when it is not shown.
    static QString note(QWidget* window)
    {
        // A note that was never created, or is hidden, reads as empty and so matches an empty
        // expected note.
        const auto* label = window->findChild<QLabel*>(QStringLiteral("RefusalNote"));
        return label && label->isVisible() ? label->text() : QString();
    }

    static void hideNote(QWidget* window)
    {
        // The same window object serves every case, so a note left from the previous case is
        // hidden before entering.
        if (auto* label = window->findChild<QLabel*>(QStringLiteral("RefusalNote")))
            label->hide();
    }

    static std::string rawText(const QPlainTextEdit* memo)
    {
        // Paragraph separators become "\n", and the text is taken as code page 1250 bytes, so it
        // compares directly with the stored bytes.
        return ToCp1250(memo->document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
    }
};

// A personal-data field: the control, the record field it fills, and the
// line of the report that shows it.
struct PersonalField {
    const char* name;
    std::function<QWidget*(TSzemAd*)> input;  // where the keyboard types
    std::function<QString(TSzemAd*)> shown;
    // Member pointer into the examination record; the field holds code page 1250 bytes and is
    // compared with the case's bytes.
    std::string ExaminationRecord::*field;
};

QString EditText(QLineEdit* edit)
{
    return edit->text();
}

// Combo boxes take typing in their line edit but are read back through currentText.
const PersonalField kPersonalFields[] = {
    {"Edit1 name", [](TSzemAd* w) { return w->Edit1; }, [](TSzemAd* w) { return EditText(w->Edit1); },
     &ExaminationRecord::SubjectName},
    {"Edit2 birth date", [](TSzemAd* w) { return w->Edit2; }, [](TSzemAd* w) { return EditText(w->Edit2); },
     &ExaminationRecord::BirthDate},
    {"Edit3 examination date", [](TSzemAd* w) { return w->Edit3; }, [](TSzemAd* w) { return EditText(w->Edit3); },
     &ExaminationRecord::ExamDate},
    {"ComboBox1 examiner", [](TSzemAd* w) { return w->ComboBox1->lineEdit(); },
     [](TSzemAd* w) { return w->ComboBox1->currentText(); }, &ExaminationRecord::Examiner},
    {"ComboBox2 education", [](TSzemAd* w) { return w->ComboBox2->lineEdit(); },
     [](TSzemAd* w) { return w->ComboBox2->currentText(); }, &ExaminationRecord::Education},
    {"Edit4 code", [](TSzemAd* w) { return w->Edit4; }, [](TSzemAd* w) { return EditText(w->Edit4); },
     &ExaminationRecord::SubjectCode},
};

TEST_F(TextInputTest, PersonalDataFieldsKeepWhatCodePage1250HoldsFromTheFieldToTheFileAndTheReport)
{
    TSzemAd* window = forms().SzemAd;
    for (const PersonalField& field : kPersonalFields) {
        // The code field turns text to upper case, so it is checked against its own cases.
        const bool code = field.field == &ExaminationRecord::SubjectCode;
        for (const LetterCase& c : code ? kCodeCases : kLetterCases) {
            for (const Way way : {Way::Typing, Way::Pasting}) {
                const std::string what = std::string(field.name) + ", " + c.kind + ", " + Name(way);
                QString shown, shownNote;
                // showModal runs exec and calls the callback while the dialog is open; BitBtn1
                // closes the dialog and fills the record.
                showModal([window] { window->exec(); }, "SzemAd", [&](QWidget*) {
                    hideNote(window);
                    QWidget* input = field.input(window);
                    // Not empty when it takes the focus: an empty date field opens the calendar.
                    static_cast<QLineEdit*>(input)->setText(QStringLiteral("x"));
                    input->setFocus();
                    // Selected so that the entered text replaces the placeholder "x".
                    static_cast<QLineEdit*>(input)->selectAll();
                    enter(input, c.entered, way);
                    shown = field.shown(window);
                    shownNote = note(window);
                    QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
                });
                EXPECT_EQ(shown, c.shown) << what;
                EXPECT_EQ(shownNote, c.note(way)) << what;
                const ExaminationRecord& record = Examination();
                EXPECT_EQ(record.*field.field, c.bytes) << what;
                // The value must stand as a whole line of the examination file.
                EXPECT_NE(ExaminationFileBytes(record).find("\r\n" + c.bytes + "\r\n"), std::string::npos) << what;
                // The report takes the code as shown in Edit4, converted to code page 1250.
                const std::string report = HtmlReportBytes(record, ToCp1250(window->Edit4->text()));
                // Each personal-data line of the report reads " : ", the coded value, then "<BR>"
                // and CRLF.
                EXPECT_NE(report.find(" : " + c.coded + "<BR>\r\n"), std::string::npos) << what;
            }
        }
    }
    EXPECT_TRUE(errors.empty());
}

// Ctrl-Z once ended the file on reading, and a line break in a field moved
// every later line of the file: what the file holds reads back as entered.
TEST_F(TextInputTest, PastedLineBreaksAndControlCharactersNeverReachASingleLineField)
{
    TSzemAd* window = forms().SzemAd;
    struct Case {
        QString pasted;
        std::string name;
    };
    // Worked case: in "Kovács\tBéla\nAnna\rX\x01" the tab and \x01 are removed and both breaks
    // become blanks, giving "KovácsBéla Anna X".
    const Case cases[] = {
        {QStringLiteral("Kovács Béla\r\n"), "Kov\xE1" "cs B\xE9la "},
        {QStringLiteral("Kovács\x1A" "Béla"), "Kov\xE1" "csB\xE9la"},
        {QStringLiteral("Kovács\tBéla\nAnna\rX\x01"), "Kov\xE1" "csB\xE9la Anna X"},
    };
    for (const Case& c : cases) {
        showModal([window] { window->exec(); }, "SzemAd", [&](QWidget*) {
            window->Edit1->clear();
            window->ComboBox1->setEditText(QString());
            enter(window->Edit1, c.pasted, Way::Pasting);
            enter(window->ComboBox1->lineEdit(), c.pasted, Way::Pasting);
            QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
        });
        ExaminationRecord& record = Examination();
        EXPECT_EQ(record.SubjectName, c.name);
        EXPECT_EQ(record.Examiner, c.name);
        // An answer and an opinion follow the personal data in the file, so a stray break or
        // Ctrl-Z in a name would show up as later sections missing or shifted on reading.
        record.Answers.append("1:te:ke,ga,ad");
        record.Opinion = {"vege"};
        TextFileReader reader = TextFileReader::FromContent(ExaminationFileBytes(record));
        // Reads the file back from memory; every field must come back exactly as stored.
        const ExaminationRecord read = ReadExamination(reader);
        EXPECT_EQ(read.SubjectName, c.name);
        EXPECT_EQ(read.Examiner, c.name);
        EXPECT_EQ(read.Education, record.Education);
        EXPECT_EQ(read.Answers.size(), record.Answers.size());
        EXPECT_EQ(read.Opinion, record.Opinion);
    }
}

TEST_F(TextInputTest, TheOpinionKeepsWhatCodePage1250HoldsAndItsLineBreaksAndTabs)
{
    TEredmenyLap* sheet = forms().EredmenyLap;
    for (const LetterCase& c : kLetterCases) {
        for (const Way way : {Way::Typing, Way::Pasting}) {
            const std::string what = std::string(c.kind) + ", " + Name(way);
            QString shownNote;
            std::string shown;
            showModal([sheet] { sheet->exec(); }, "EredmenyLap", [&](QWidget*) {
                hideNote(sheet);
                // Cleared each round because the same sheet is reused.
                sheet->Memo1->clear();
                enter(sheet->Memo1, c.entered, way);
                shown = rawText(sheet->Memo1);
                shownNote = note(sheet);
                ClickButton(sheet, "BitBtn1");
            });
            EXPECT_EQ(shown, c.bytes) << what;
            EXPECT_EQ(shownNote, c.note(way)) << what;
            // A text without line breaks is one opinion line.
            EXPECT_EQ(Examination().Opinion, std::vector<std::string>{c.bytes}) << what;
            // velemeny.txt holds the text with no line end after it.
            EXPECT_EQ(fileBytes("meridon/pulmar/velemeny.txt"), c.bytes) << what;
            const std::string file = ExaminationFileBytes(Examination());
            // The examination file ends with the opinion followed by CRLF.
            EXPECT_EQ(file.substr(file.size() - c.bytes.size() - 2), c.bytes + "\r\n") << what;
            EXPECT_NE(HtmlReportBytes(Examination(), "").find("\r\n" + c.coded + "\r\n"), std::string::npos) << what;
        }
    }

    // Pasted control characters: line breaks and tabs stay, Ctrl-Z and the rest go.
    showModal([sheet] { sheet->exec(); }, "EredmenyLap", [&](QWidget*) {
        sheet->Memo1->clear();
        // Worked case: \x1A and \x02 are removed, the tab stays, the double CRLF leaves an empty
        // line, and the lone CR starts a new one, giving four lines.
        enter(sheet->Memo1, QStringLiteral("Első\x1A sor\tvége\r\n\r\nmásik\x02\rharmadik"), Way::Pasting);
        ClickButton(sheet, "BitBtn1");
    });
    EXPECT_EQ(Examination().Opinion,
              (std::vector<std::string>{"Els\xF5 sor\tv\xE9ge", "", "m\xE1sik", "harmadik"}));
    EXPECT_TRUE(errors.empty());
}

// Text dragged from another program and dropped on the field.
TEST_F(TextInputTest, DroppedTextIsHeldToTheSameRules)
{
    // The drag-enter event comes first, as a real drag would deliver it; both events are sent
    // synchronously.
    const auto drop = [](QWidget* target, const QString& text) {
        QMimeData data;
        data.setText(text);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
    };
    // One refused letter, a CRLF and a Ctrl-Z: the name field keeps "Sren Őry" with the break as a
    // blank, while the opinion keeps two lines, "Sren" and "Őry".
    const QString dropped = QStringLiteral("Søren\r\nŐry\x1A");
    TSzemAd* window = forms().SzemAd;
    QString nameNote;
    showModal([window] { window->exec(); }, "SzemAd", [&](QWidget*) {
        hideNote(window);
        window->Edit1->clear();
        drop(window->Edit1, dropped);
        nameNote = note(window);
        QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
    });
    EXPECT_EQ(Examination().SubjectName, "Sren \xD5ry");
    EXPECT_EQ(nameNote, kRefusedO);

    TEredmenyLap* sheet = forms().EredmenyLap;
    QString opinionNote;
    showModal([sheet] { sheet->exec(); }, "EredmenyLap", [&](QWidget*) {
        hideNote(sheet);
        sheet->Memo1->clear();
        // A plain text edit receives drops through its viewport.
        drop(sheet->Memo1->viewport(), dropped);
        opinionNote = note(sheet);
        ClickButton(sheet, "BitBtn1");
    });
    EXPECT_EQ(Examination().Opinion, (std::vector<std::string>{"Sren", "\xD5ry"}));
    EXPECT_EQ(opinionNote, kRefusedO);
}

TEST_F(TextInputTest, TheListEditorKeepsOneItemPerLineInCodePage1250)
{
    TVV_lista* editor = forms().VV_lista;
    auto* memo = editor->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    for (const LetterCase& c : kLetterCases) {
        for (const Way way : {Way::Typing, Way::Pasting}) {
            const std::string what = std::string(c.kind) + ", " + Name(way);
            // The list file is reset to one item before each case, and the same selector is set
            // before each opening.
            writeDataFile(kExaminers, "Kov\xE1" "cs\r\n");
            ListSelector() = "vv";
            QString shownNote;
            showModal([editor] { editor->exec(); }, "VV_lista", [&](QWidget*) {
                hideNote(editor);
                // Typing starts after the existing item, so the entered text becomes a new last
                // line.
                memo->moveCursor(QTextCursor::End);
                enter(memo, c.entered, way);
                shownNote = note(editor);
                ClickButton(editor, "BitBtn2");
            });
            EXPECT_EQ(shownNote, c.note(way)) << what;
            // The old item keeps its CRLF, and the new one is written with no line end after it.
            EXPECT_EQ(fileBytes(kExaminers), "Kov\xE1" "cs\r\n" + c.bytes) << what;
        }
    }
    // Pasted items: one per line, without tabs or other control characters.
    writeDataFile(kExaminers, "");
    showModal([editor] { editor->exec(); }, "VV_lista", [&](QWidget*) {
        // Worked case: the tab, \x1A and \x01 are removed, and the CRLF and the lone CR each start
        // a new item, giving three lines.
        enter(memo, QStringLiteral("Dr.\tKiss\x1A Anna\r\nNagy\x01 Ő\rŰ"), Way::Pasting);
        ClickButton(editor, "BitBtn2");
    });
    EXPECT_EQ(fileBytes(kExaminers), "Dr.Kiss Anna\r\nNagy \xD5\r\n\xDB");
    EXPECT_TRUE(errors.empty());
}

TEST_F(TextInputTest, TheHelpWindowKeepsWhatCodePage1250Holds)
{
    THelpAblak* help = forms().HelpAblak;
    const char* const helpFile = "meridon/pulmar/help/szemad.txt";
    for (const LetterCase& c : kLetterCases) {
        for (const Way way : {Way::Typing, Way::Pasting}) {
            const std::string what = std::string(c.kind) + ", " + Name(way);
            // Before each case the help file is emptied and made the file the window shows.
            writeDataFile(helpFile, "");
            HelpFilePath() = P(dataPath(helpFile));
            help->ShowHelp();
            // Its activation loads the file: only then is it typed into.
            ASSERT_TRUE(QTest::qWaitFor([help] { return QApplication::activeWindow() == help; }));
            hideNote(help);
            enter(help->Memo1, c.entered, way);
            const QString shownNote = note(help);
            const std::string shown = rawText(help->Memo1);
            // Closing writes the edited memo, whose bytes must equal the ones shown.
            help->close();
            EXPECT_EQ(shown, c.bytes) << what;
            EXPECT_EQ(shownNote, c.note(way)) << what;
            EXPECT_EQ(fileBytes(helpFile), c.bytes) << what;
        }
    }
    EXPECT_TRUE(errors.empty());
}

}
