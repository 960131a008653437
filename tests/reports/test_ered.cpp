/*
 * Drives the results sheet (TEredmenyLap) through GoogleTest and QTest. It checks the sheet's
 * fixed layout and texts, and the score grid filled from the examination record at each showing.
 * It also covers the subject's top line, the comparison tooltip and mirror selection in the
 * matrix, and how the opinion memo is saved to velemeny.txt. EredTest's SetUp writes the password
 * data file and creates the forms; inSheet then shows the sheet modally and runs a test's steps
 * while it is active, and those steps have to close it. The record reached through Examination()
 * is shared state that tests set before a showing and read after it closes.
 */
#include "reports/ered.h"

#include "app/sdimain.h"
#include "app/startup.h"
#include "examination/examination_record.h"
#include "gui_test.h"
#include "modal_driver.h"
#include "questionnaire/item_rule.h"
#include "questionnaire/vizsgal.h"
#include "runtime/cp1250.h"
#include "runtime/paths.h"
#include "subject/szem_ad.h"
#include "ui/forms.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolTip>
#include <array>
#include <functional>
#include <optional>
#include <sstream>

namespace {

// The results sheet's texts as they stand in its layout.
const char* const kAreaCodes[9] = {"te", "ke", "el", "ga", "kö", "ve", "hu", "ad", "mi"};
// Index i of both arrays is one area: its code heads grid column i + 3 and its name heads row i +
// 1, so area 0 is column 3 and row 1.
const char* const kAreaNames[9] = {"Technikai", "Kereskedelmi", "Elméleti",       "Mezőgazdasági", "Közlekedési",
                                   "Vezetői",   "Humán",        "Adminisztratív", "Minimalista"};

// A grid cell (column, row), as the sheet numbers them.
struct Cell {
    // Column first, matching CellText(column, row), unlike QTableWidget's (row, column) order.
    int column;
    int row;
    // Lets vectors of cells compare with == and in EXPECT_EQ.
    bool operator==(const Cell&) const = default;
};

// Lets GoogleTest print a Cell in failure messages, as in << Cell{column, row}.
std::ostream& operator<<(std::ostream& out, const Cell& cell)
{
    return out << "(" << cell.column << ", " << cell.row << ")";
}

// The sheet as the program creates it at start-up, with the access password
// "abc" and an installation folder.
class EredTest : public GuiTest {
public:
    void SetUp() override
    {
        // The base fixture is set up before this one adds its data file and forms.
        GuiTest::SetUp();
        std::string passwordFile;
        // Nineteen filler lines, i = 1 to 19, come before the password line, so that line is the
        // twentieth of the file.
        for (int i = 1; i < 20; ++i)
            passwordFile += "line\r\n";
        // Written before CreateForms, so the forms are created with the file present; the last
        // line carries the access password "abc" after a run of twenty digits.
        writeDataFile("meridon/pulmar/standard.dat", passwordFile + "01234567890123456789" + "3abc\r\n");
        CreateForms();
        // Kept as members so every test and helper reaches the sheet and its grid without looking
        // them up again.
        sheet = forms().EredmenyLap;
        grid = sheet->StringGrid1;
    }

    // Shows the sheet modally, runs the action in it once it is active, and
    // returns when it has closed; the action has to close it.
    void inSheet(const std::function<void()>& action, const std::function<void()>& open = {})
    {
        // The driver runs the callback when a window named EredmenyLap appears, from inside the
        // modal loop that exec or open starts; the failures it records are checked once that loop
        // has returned.
        ModalDriver driver;
        driver.expect(QStringLiteral("EredmenyLap"), [&](QWidget*) {
            // Records whether the sheet became the active window before any step runs on it.
            active = QTest::qWaitForWindowActive(sheet);
            action();
        });
        // open lets a test reach the sheet another way, such as the main form's menu action,
        // instead of calling exec here.
        if (open)
            open();
        else
            sheet->exec();
        // Reached only after the modal loop has returned, that is after the action has closed the
        // sheet.
        EXPECT_TRUE(driver.failures().isEmpty()) << driver.failures().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(active);
        EXPECT_FALSE(sheet->isVisible());
    }

    void click(const char* button) { ClickButton(sheet, button); }

    std::string labelText(const char* name) const
    {
        // Converts the label's text back to Cp1250 bytes so it compares with Cp1250() literals;
        // name has to be that of an existing QLabel.
        return ToCp1250(sheet->findChild<QLabel*>(QLatin1String(name))->text());
    }

    std::string memoText() const { return ToCp1250(sheet->Memo1->toPlainText()); }

    std::optional<std::string> sideFile() const
    {
        // The same velemeny.txt path that the sheet writes the opinion to.
        QFile file(QString::fromStdString(dataPath("meridon/pulmar/velemeny.txt")));
        // Returns nullopt when the file cannot be opened for reading, so a missing file is told
        // apart from an empty one.
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        // Raw bytes, with CRLF line ends as written.
        return file.readAll().toStdString();
    }

    // Types into the memo key by key; "\n" is the Enter key.
    void typeIntoMemo(const QString& text)
    {
        // The memo takes focus first, as it would for a typing examiner.
        sheet->Memo1->setFocus();
        for (QChar ch : text) {
            // Enter goes as a real Return key so the memo starts a new paragraph; every other
            // character is sent as a key event carrying only its text, which also covers accented
            // letters that have no Qt key code.
            if (ch == QLatin1Char('\n'))
                QTest::keyClick(sheet->Memo1, Qt::Key_Return);
            else
                QTest::sendKeyEvent(QTest::Click, sheet->Memo1, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }

    // Every number cell, by (column, row) in columns 1 to 11 and rows 1 to 9.
    std::vector<std::string> numberCells() const
    {
        // Row-major from (1, 1) to (11, 9): 9 rows by 11 columns give 99 strings, leaving out the
        // header row 0 and the name column 0.
        std::vector<std::string> cells;
        for (int row = 1; row <= 9; ++row)
            for (int column = 1; column <= 11; ++column)
                cells.push_back(sheet->CellText(column, row));
        return cells;
    }

    TEredmenyLap* sheet = nullptr;
    QTableWidget* grid = nullptr;
    // Set from inside the modal loop and read by inSheet after the loop returns.
    bool active = false;
};

// Checks the sheet as created, before any showing: the window, control places and captions,
// colours, the grid's size and headers, and which cells can be selected.
TEST_F(EredTest, TextsAndLayoutAreTheSheets)
{
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Vortaka: eredmények"));
    EXPECT_EQ(sheet->size(), QSize(556, 478));
    struct Control {
        const char* name;
        QRect place;
        const char* text;  // none for controls without a caption
    };
    const Control controls[] = {
        {"Bevel1", {3, 8, 510, 23}, nullptr},
        {"Label3", {10, 10, -1, -1}, "a VSZ neve:"},
        {"VSZnev", {94, 10, -1, -1}, nullptr},
        {"Label4", {229, 10, -1, -1}, "iskolázottsága:"},
        {"VSZiskola", {331, 10, -1, -1}, nullptr},
        {"Label5", {403, 10, -1, -1}, "neme:"},
        {"VSZnem", {447, 10, -1, -1}, nullptr},
        {"Label1", {9, 38, -1, -1}, "válaszok"},
        {"Valasz", {5, 59, 156, 194}, nullptr},
        {"Label2", {169, 38, -1, -1}, "választásmátrix"},
        {"StringGrid1", {168, 60, 380, 191}, nullptr},
        {"Label6", {7, 258, -1, -1}, "A vizsgálatvezető véleménye"},
        {"Memo1", {6, 278, 539, 152}, nullptr},
        {"Panel1", {0, 437, 556, 41}, nullptr},
        {"BitBtn3", {54, 8, 98, 25}, "mégse"},
        {"BitBtn2", {184, 8, 90, 25}, "&súgó"},
        {"BitBtn1", {366, 9, 116, 25}, "bezár"},
    };
    for (const Control& control : controls) {
        auto* widget = sheet->findChild<QWidget*>(QLatin1String(control.name));
        ASSERT_NE(widget, nullptr) << control.name;
        // A negative width in the table takes the widget's own size, so self-sizing labels are
        // checked by position only; Label3 must sit at (10, 10) whatever its text width.
        // geometry() is relative to each widget's parent.
        const QRect place = control.place.width() < 0 ? QRect(control.place.topLeft(), widget->size()) : control.place;
        EXPECT_EQ(widget->geometry(), place) << control.name;
        if (!control.text)
            continue;
        // Each captioned control is a label or a button; the button cast is reached only when the
        // label cast gives null.
        const QString text = qobject_cast<QLabel*>(widget) ? qobject_cast<QLabel*>(widget)->text()
                                                            : qobject_cast<QAbstractButton*>(widget)->text();
        EXPECT_EQ(text, QString::fromUtf8(control.text)) << control.name;
    }
    // Bold dark blue, RGB (0, 0, 128), marks the three value labels and the three section titles.
    for (const char* emphasised : {"VSZnev", "VSZiskola", "VSZnem", "Label1", "Label2", "Label6"}) {
        auto* label = sheet->findChild<QLabel*>(QLatin1String(emphasised));
        EXPECT_TRUE(label->font().bold()) << emphasised;
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 128)) << emphasised;
    }
    EXPECT_EQ(sheet->findChild<QWidget*>(QStringLiteral("Panel1"))->palette().color(QPalette::Window),
              QColor(243, 213, 148));
    // The default button, which a Qt dialog presses on Enter.
    EXPECT_TRUE(sheet->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->isDefault());

    // The grid: 12 columns of the given widths and 10 rows of 18 pixels, each
    // with its grid line.
    ASSERT_EQ(grid->columnCount(), 12);
    ASSERT_EQ(grid->rowCount(), 10);
    // Each stored width, and the 18-pixel row height, gets one more pixel for its grid line:
    // column 0 must be 80 + 1 = 81 wide.
    const int widths[12] = {80, 30, 28, 27, 27, 25, 25, 26, 24, 24, 25, 25};
    for (int column = 0; column < 12; ++column)
        EXPECT_EQ(grid->columnWidth(column), widths[column] + 1) << column;
    for (int row = 0; row < 10; ++row)
        EXPECT_EQ(grid->rowHeight(row), 18 + 1) << row;
    EXPECT_EQ(grid->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(grid->font().pointSize(), 8);

    // Header row 0 holds the two score-column titles and the area codes; name column 0 holds the
    // area names under an empty corner cell.
    EXPECT_EQ(sheet->CellText(0, 0), "");
    EXPECT_EQ(sheet->CellText(1, 0), "NyP");
    EXPECT_EQ(sheet->CellText(2, 0), "Oszt");
    for (int area = 0; area < 9; ++area) {
        EXPECT_EQ(sheet->CellText(area + 3, 0), Cp1250(kAreaCodes[area]));
        EXPECT_EQ(sheet->CellText(0, area + 1), Cp1250(kAreaNames[area]));
    }
    // Only the matrix can be selected.
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 12; ++column)
            EXPECT_EQ(bool(grid->item(row, column)->flags() & Qt::ItemIsSelectable), row >= 1 && column >= 3)
                << Cell{column, row};

    // Before the first showing the number cells are empty and so is the tooltip.
    EXPECT_EQ(numberCells(), std::vector<std::string>(99));
    // Together with the 99 empty strings above, this shows that nothing is filled in before the
    // first showing.
    EXPECT_TRUE(grid->toolTip().isEmpty());
}

// Unlocks the main form with the password from SetUp, then opens the sheet through the Eredmnyek1
// menu action rather than calling exec.
TEST_F(EredTest, ResultsMenuShowsTheSheetWithZerosAndTheStartUpRecord)
{
    forms().SDIAppForm->show();
    // Each letter goes to Edit2 as its own key click, as a user would type it.
    for (const char* ch : {"a", "b", "c"})
        QTest::keyClicks(forms().SDIAppForm->findChild<QWidget*>(QStringLiteral("Edit2")), QLatin1String(ch));
    ASSERT_TRUE(forms().SDIAppForm->IsUnlocked());
    std::vector<std::string> cells;
    std::vector<std::string> labels;
    bool modal = false;
    inSheet(
        [&] {
            // Read inside the loop, where the sheet can only be the active modal widget if it was
            // opened modally.
            modal = QApplication::activeModalWidget() == sheet;
            cells = numberCells();
            labels = {labelText("VSZnev"), labelText("VSZiskola"), labelText("VSZnem")};
            click("BitBtn1");
        },
        [] { forms().SDIAppForm->findChild<QAction*>(QStringLiteral("Eredmnyek1"))->trigger(); });
    EXPECT_TRUE(modal);
    // With no answers recorded, every number cell shows 0 rather than staying empty; the labels
    // show the start-up record's defaults.
    EXPECT_EQ(cells, std::vector<std::string>(99, "0"));
    EXPECT_EQ(labels, (std::vector<std::string>{Cp1250("Név Nélkül"), "a", Cp1250("férfi")}));
    // errors holds the failures the program reported; the menu path must report none.
    EXPECT_TRUE(errors.empty());
}

// Scores of a whole questionnaire answered with the arrow keys, counted here
// from the answer lines: raw points per area and, per row area R and column
// area C, the answers that chose R while C was not chosen.
struct CountedScores {
    // Raw points per area: how many answer lines chose that area.
    std::array<int, 9> chosen{};
    // matrix[R][C] counts the lines that chose R and list C among the codes after it.
    std::array<std::array<int, 9>, 9> matrix{};
};

// Finds the index of a Cp1250 area code; an unknown code adds a failure and counts as area 0, so
// counting can go on.
int CodeIndex(const std::string& code)
{
    for (int area = 0; area < 9; ++area)
        if (Cp1250(kAreaCodes[area]) == code)
            return area;
    ADD_FAILURE() << "no area code: " << code;
    return 0;
}

// The code expects a colon, then the chosen code, then the other codes three characters apart. For
// a line ending in ":te ke el", te is read at first + 1, then ke at first + 4 and el at first + 7.
CountedScores CountAnswerLines(const std::vector<std::string>& lines)
{
    CountedScores scores;
    for (const std::string& line : lines) {
        const auto first = line.find(':');
        const int chosen = CodeIndex(line.substr(first + 1, 2));
        ++scores.chosen[chosen];
        for (std::size_t at = first + 4; at < line.size(); at += 3)
            ++scores.matrix[chosen][CodeIndex(line.substr(at, 2))];
    }
    return scores;
}

TEST_F(EredTest, GridShowsAWholeQuestionnaireAndIsFilledAgainAtEveryShowing)
{
    // Starts from an empty examination so the answers typed below are the only ones in the record.
    ResetForNewExamination();
    Examination().IsMale = false;
    Examination().Education = Cp1250("g: érettségi");
    Tvizsg* answers = forms().vizsg;
    answers->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(answers));
    // keys[(item * 7 / 3) % 4] mixes all four arrows: items 1 to 4 give indices 2, 0, 3 and 1,
    // that is Down, Left, Right and Up.
    const int keys[4] = {Qt::Key_Left, Qt::Key_Up, Qt::Key_Down, Qt::Key_Right};
    for (int item = 1; item <= kItemCount; ++item)
        QTest::keyClick(answers, static_cast<Qt::Key>(keys[(item * 7 / 3) % 4]));
    answers->hide();
    // One answer line per questionnaire item, so the counts below cover the whole questionnaire.
    ASSERT_EQ(Examination().Answers.size(), static_cast<std::size_t>(kItemCount));
    const CountedScores counted = CountAnswerLines(Examination().Answers.lines());

    inSheet([this] { click("BitBtn1"); });
    // Grid row r holds area r - 1: column 1 must match the counted points, column 2 the record's
    // class, and columns 3 to 11 the counted matrix.
    for (int row = 0; row < 9; ++row) {
        EXPECT_EQ(sheet->CellText(1, row + 1), std::to_string(counted.chosen[row])) << kAreaCodes[row];
        EXPECT_EQ(sheet->CellText(2, row + 1), std::to_string(Examination().Scores.AreaClass[row])) << kAreaCodes[row];
        // A zero class could not be told apart from an empty result, so every area must have a
        // nonzero one.
        EXPECT_NE(Examination().Scores.AreaClass[row], 0) << kAreaCodes[row];
        for (int column = 0; column < 9; ++column)
            EXPECT_EQ(sheet->CellText(column + 3, row + 1), std::to_string(counted.matrix[row][column]))
                << kAreaCodes[row] << " over " << kAreaCodes[column];
    }
    // A class differs from its raw points somewhere, so the two columns are told apart.
    EXPECT_NE(Examination().Scores.AreaClass, Examination().Scores.ChosenCount);
    // The answers list shows the record's lines in the order recorded.
    const QAbstractItemModel* list = sheet->Valasz->model();
    ASSERT_EQ(list->rowCount(), kItemCount);
    for (int row = 0; row < kItemCount; ++row)
        EXPECT_EQ(ToCp1250(list->index(row, 0).data().toString()), Examination().Answers.lines()[row]);
    // Each answer row is 16 pixels high.
    EXPECT_EQ(sheet->Valasz->sizeHintForRow(0), 16);

    // After a reset, the next showing must refill the grid with zeros and empty the list, so
    // nothing from the last showing remains.
    ResetForNewExamination();
    inSheet([this] { click("BitBtn1"); });
    EXPECT_EQ(numberCells(), std::vector<std::string>(99, "0"));
    EXPECT_EQ(sheet->Valasz->model()->rowCount(), 0);
}

TEST_F(EredTest, TopLineShowsNameEducationCodeAndSex)
{
    struct Case {
        const char* name;
        const char* education;
        bool isMale;
        std::vector<std::string> labels;
    };
    // The cases expect "g" from "g: érettségi", an empty label for an empty education and "ő"
    // unchanged; the sex label follows IsMale alone.
    const Case cases[] = {
        {"Kovács Őrs", "g: érettségi", false, {"Kovács Őrs", "g", "nő"}},
        {"Név Nélkül", "a: 8 általános", true, {"Név Nélkül", "a", "férfi"}},
        {"", "", true, {"", "", "férfi"}},
        {"X", "ő", false, {"X", "ő", "nő"}},
    };
    // Each case sets the record, then reads the three labels during the next showing, so the
    // labels are refilled each time.
    for (const Case& c : cases) {
        Examination().SubjectName = Cp1250(c.name);
        Examination().Education = Cp1250(c.education);
        Examination().IsMale = c.isMale;
        std::vector<std::string> labels;
        inSheet([&] {
            labels = {labelText("VSZnev"), labelText("VSZiskola"), labelText("VSZnem")};
            click("BitBtn1");
        });
        std::vector<std::string> expected;
        for (const std::string& label : c.labels)
            expected.push_back(Cp1250(label.c_str()));
        EXPECT_EQ(labels, expected) << c.name;
    }
}

// A name of 60 letters (a double family name and several given names) keeps
// to its room before "iskolázottsága:", ends in "…" and shows whole in the
// tooltip; a short name shows whole. The education code and the sex stay
// where they are, to be read.
TEST_F(EredTest, ALongNameEndsInAnEllipsisBeforeTheEducationLabel)
{
    // Sixty characters, which the test expects not to fit between the name label's left edge at 94
    // and Label4 at 229.
    const QString longName = QStringLiteral("Szentgyörgyvölgyi-Kovácsházi Erzsébet Margit Zsófia Ildikóné");
    ASSERT_EQ(longName.size(), 60);
    for (const QString& name : {longName, QStringLiteral("Kiss Éva")}) {
        Examination().SubjectName = ToCp1250(name);
        QLabel* shown = nullptr;
        QRect nameBox, inkBox;
        QString text, tooltip;
        int educationLeft = 0;
        inSheet([&] {
            shown = sheet->findChild<QLabel*>(QStringLiteral("VSZnev"));
            nameBox = shown->geometry();
            text = shown->text();
            tooltip = shown->toolTip();
            educationLeft = sheet->findChild<QLabel*>(QStringLiteral("Label4"))->x();
            // The text as drawn ends inside the label.
            inkBox = QRect(nameBox.topLeft(), QSize(shown->fontMetrics().horizontalAdvance(text), nameBox.height()));
            click("BitBtn1");
        });
        EXPECT_EQ(educationLeft, 229);
        // QRect::right() is left + width - 1, so both boxes must end at least one pixel before
        // Label4's left edge at 229.
        EXPECT_LT(nameBox.right(), educationLeft) << name.toStdString();
        EXPECT_LT(inkBox.right(), educationLeft) << name.toStdString();
        EXPECT_EQ(tooltip, name);
        if (name == longName) {
            EXPECT_TRUE(text.endsWith(QChar(0x2026))) << text.toStdString();
            // Without its trailing ellipsis, the shown text must be the start of the name, and
            // more than ten characters of it.
            EXPECT_TRUE(name.startsWith(text.chopped(1))) << text.toStdString();
            EXPECT_GT(text.size(), 10);
        } else {
            EXPECT_EQ(text, name);
        }
    }
}

// The "súgó" picture is drawn like the program's other help buttons, not
// taken from the desktop's icon theme (which may lack it).
TEST_F(EredTest, HelpButtonShowsTheProgramsOwnHelpPicture)
{
    // Each button's icon is rendered at 16 by 16 and converted to ARGB32, so the two images
    // compare pixel by pixel in one format.
    const auto picture = [](QWidget* window) {
        auto* button = window->findChild<QPushButton*>(QStringLiteral("BitBtn2"));
        return button->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    const QImage sheetHelp = picture(sheet);
    EXPECT_FALSE(sheetHelp.isNull());
    // SzemAd's BitBtn2 is the reference help picture.
    EXPECT_EQ(sheetHelp, picture(forms().SzemAd));
}

// Selecting matrix cells one after another: each step leaves the mirror cell
// as the only selected and current cell and names both areas in the tooltip.
class ComparisonTest : public EredTest {
public:
    // Centre of a cell in viewport coordinates; a model index takes (row, column), while a Cell
    // holds (column, row).
    QPoint centre(Cell cell) const { return grid->visualRect(grid->model()->index(cell.row, cell.column)).center(); }

    // The event is built by hand: button is Left for presses, double clicks and releases and none
    // for moves, while buttons is the state after the event, none after a release. It goes to the
    // viewport, which receives an item view's mouse events.
    void mouse(QEvent::Type type, Cell cell, Qt::MouseButtons buttons)
    {
        const QPoint pos = centre(cell);
        QMouseEvent event(type, pos, grid->viewport()->mapToGlobal(pos),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &event);
    }

    void clickCell(Cell cell)
    {
        mouse(QEvent::MouseButtonPress, cell, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, cell, Qt::NoButton);
    }

    void doubleClickCell(Cell cell)
    {
        clickCell(cell);
        // Same order as a real double click: press, release, double-click press, release.
        mouse(QEvent::MouseButtonDblClick, cell, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, cell, Qt::NoButton);
    }

    void drag(const std::vector<Cell>& path)
    {
        // Press on the first cell, move over every cell of the path including the first, then
        // release on the last.
        mouse(QEvent::MouseButtonPress, path.front(), Qt::LeftButton);
        for (const Cell& cell : path)
            mouse(QEvent::MouseMove, cell, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, path.back(), Qt::NoButton);
    }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        grid->setFocus();
        QTest::keyClick(grid, key, modifiers);
    }

    std::vector<Cell> selected() const
    {
        std::vector<Cell> cells;
        // Cells as (column, row), in the selection model's order; the tests expect exactly one of
        // them.
        for (const QModelIndex& index : grid->selectionModel()->selectedIndexes())
            cells.push_back({index.column(), index.row()});
        return cells;
    }

    Cell current() const { return {grid->currentColumn(), grid->currentRow()}; }

    std::string tooltip() const { return ToCp1250(grid->toolTip()); }

    // The tooltip that resting the pointer over a cell of the grid shows.
    std::string tooltipShownOver(Cell cell)
    {
        const QPoint pos = centre(cell);
        // A QHelpEvent at the cell's centre stands for resting the pointer there; the shown text
        // is read and then hidden, so it does not carry over into a later step.
        QHelpEvent event(QEvent::ToolTip, pos, grid->viewport()->mapToGlobal(pos));
        QApplication::sendEvent(grid->viewport(), &event);
        const std::string shown = ToCp1250(QToolTip::text());
        QToolTip::hideText();
        return shown;
    }
};

// Row area te chose over ke 5 times, ke over te 2 times; every other matrix
// cell differs from its mirror.
ScoreTables ComparisonScores()
{
    // The diagonal is 0 and every other cell is 10 + 9 * row + column, so no two values match:
    // [8][5] is 10 + 72 + 5 = 87, while its mirror [5][8] is 63. Only the te/ke pair, 5 and 2, is
    // set by hand.
    ScoreTables scores;
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 9; ++column)
            scores.ChoiceMatrix[row][column] = row == column ? 0 : 10 + 9 * row + column;
    scores.ChoiceMatrix[0][1] = 5;
    scores.ChoiceMatrix[1][0] = 2;
    return scores;
}

struct ComparisonStep {
    const char* name;
    std::function<void(ComparisonTest&)> action;
    // The one cell expected to be both selected and current after the action.
    Cell selection;
    // UTF-8 here; it is converted to Cp1250 before being compared with the grid's tooltip.
    std::string tooltip;  // UTF-8
};

TEST_F(ComparisonTest, SelectionMovesToTheMirrorAndTheTooltipComparesBothAreas)
{
    // The sheet fills its grid from these scores when it is shown.
    Examination().Scores = ComparisonScores();
    // The generated matrix value at (row, column), as in ComparisonScores for every pair except
    // te/ke.
    const auto matrix = [](int row, int column) { return std::to_string(10 + 9 * row + column); };
    // The tooltip names the clicked cell's row area first and gives its value before its mirror's.
    const auto compared = [&matrix](const std::string& names, int row, int column) {
        return names + " = " + matrix(row, column) + " : " + matrix(column, row);
    };
    const std::string teKe = "technikai vs. kereskedelmi = 5 : 2";
    // Row mi (area 8) against column ve (area 5): 87 : 63.
    const std::string miVe = compared("minimalista vs. vezetői", 8, 5);
    const std::string teTe = "technikai vs. technikai = 0 : 0";
    // Steps run in order, each from the state the last one left. Keys move from the current cell,
    // which is the mirror: from diagonal {9, 7}, Right reaches {10, 7}, row hu and column ad, and
    // its mirror {9, 8} is selected. Clicks on the header row or the name column keep the last
    // selection, and Up or Left from {3, 1} stay put.
    const ComparisonStep steps[] = {
        {"row te, column ke", [](auto& t) { t.clickCell({4, 1}); }, {3, 2}, teKe},
        {"the same screen cell again", [](auto& t) { t.clickCell({4, 1}); }, {3, 2}, teKe},
        {"the highlighted mirror", [](auto& t) { t.clickCell({3, 2}); }, {4, 1}, "kereskedelmi vs. technikai = 2 : 5"},
        {"the highlighted mirror again", [](auto& t) { t.clickCell({4, 1}); }, {3, 2}, teKe},
        {"diagonal", [](auto& t) { t.clickCell({9, 7}); }, {9, 7}, "humán vs. humán = 0 : 0"},
        {"key right onto row hu, column ad", [](auto& t) { t.key(Qt::Key_Right); }, {9, 8},
         compared("humán vs. adminisztratív", 6, 7)},
        {"shift and key right onto the diagonal", [](auto& t) { t.key(Qt::Key_Right, Qt::ShiftModifier); },
         {10, 8}, "adminisztratív vs. adminisztratív = 0 : 0"},
        {"key down onto row mi, column ad", [](auto& t) { t.key(Qt::Key_Down); }, {11, 8},
         compared("minimalista vs. adminisztratív", 8, 7)},
        {"drag ending on row ga, column kö", [](auto& t) { t.drag({{5, 2}, {6, 3}, {11, 9}, {7, 4}}); }, {6, 5},
         compared("mezőgazdasági vs. közlekedési", 3, 4)},
        {"double click on row mi, column ve", [](auto& t) { t.doubleClickCell({8, 9}); }, {11, 6}, miVe},
        {"a header cell", [](auto& t) { t.clickCell({1, 4}); }, {11, 6}, miVe},
        {"an area name", [](auto& t) { t.clickCell({0, 2}); }, {11, 6}, miVe},
        {"ctrl and home to the first matrix cell", [](auto& t) { t.key(Qt::Key_Home, Qt::ControlModifier); },
         {3, 1}, teTe},
        {"key up against the headers", [](auto& t) { t.key(Qt::Key_Up); }, {3, 1}, teTe},
        {"key left against the headers", [](auto& t) { t.key(Qt::Key_Left); }, {3, 1}, teTe},
    };
    std::string before;
    std::vector<std::string> failures;
    inSheet([&] {
        before = tooltip();
        // Every step runs and each mismatch is described, so one run lists all failing steps
        // instead of stopping at the first.
        for (const ComparisonStep& step : steps) {
            step.action(*this);
            if (selected() != std::vector<Cell>{step.selection} || current() != step.selection ||
                tooltip() != Cp1250(step.tooltip.c_str())) {
                std::ostringstream out;
                out << step.name << ": selected";
                for (const Cell& cell : selected())
                    out << " " << cell;
                out << ", current " << current() << ", tooltip \"" << FromCp1250(tooltip()).toStdString() << "\"";
                failures.push_back(out.str());
            }
        }
        click("BitBtn1");
    });
    // The tooltip is empty before the first matrix selection.
    EXPECT_EQ(before, "");
    EXPECT_EQ(failures, std::vector<std::string>{});
}

TEST_F(ComparisonTest, TooltipUsesTheCellsAsDisplayedAndStaysBetweenShowings)
{
    // The grid is filled from these scores at the showing; the change made during the showing must
    // not reach the tooltip.
    Examination().Scores = ComparisonScores();
    std::string first;
    std::string shown;
    inSheet([&] {
        // Changed after the sheet was filled: the grid still shows 5 and 2.
        Examination().Scores.ChoiceMatrix[0][1] = 7;
        clickCell({4, 1});
        first = tooltip();
        // Resting over another cell shows the same grid-wide tooltip as the last comparison.
        shown = tooltipShownOver({6, 6});
        click("BitBtn1");
    });
    EXPECT_EQ(first, "technikai vs. kereskedelmi = 5 : 2");
    EXPECT_EQ(shown, first);

    std::vector<Cell> selection;
    std::string again;
    // The second showing, closed with mégse this time, must keep the selection and tooltip from
    // the first.
    inSheet([&] {
        selection = selected();
        again = tooltip();
        click("BitBtn3");
    });
    EXPECT_EQ(selection, (std::vector<Cell>{Cell{3, 2}}));
    EXPECT_EQ(again, first);
    // Refilled at that showing, the cell now shows the record's changed 7.
    EXPECT_EQ(sheet->CellText(4, 1), "7");
}

// The side file's bytes as lines, and as the memo's text.
std::vector<std::string> LinesOf(const std::string& bytes)
{
    // Splits on CRLF only: empty bytes give no lines, and a trailing CRLF gives a last empty line,
    // so "a\r\nb\r\n" gives a, b and an empty line.
    std::vector<std::string> lines;
    if (bytes.empty())
        return lines;
    std::size_t start = 0;
    for (std::size_t end = bytes.find("\r\n"); end != std::string::npos; end = bytes.find("\r\n", start)) {
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    lines.push_back(bytes.substr(start));
    return lines;
}

std::string OpinionTextOf(const std::string& bytes)
{
    std::string text = bytes;
    // After each replacement the search goes on from the same place, which now holds the LF.
    for (auto at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.replace(at, 2, "\n");
    return text;
}

// Cases run in order on one memo, which keeps its text between showings. Each case appends its
// typed text at the end, so each expected file holds everything typed so far.
TEST_F(EredTest, EveryWayOfClosingWritesTheMemosTextToTheSideFile)
{
    struct Case {
        const char* way;
        QString typed;  // "\n" is Enter inside the memo
        std::function<void(EredTest&)> close;
        std::string bytes;
    };
    const Case cases[] = {
        {"bezár", QStringLiteral("Első sor\n\nhármas ő és ű\n"), [](EredTest& t) { t.click("BitBtn1"); },
         Cp1250("Első sor\r\n\r\nhármas ő és ű\r\n")},
        {"mégse", QStringLiteral("x"), [](EredTest& t) { t.click("BitBtn3"); },
         Cp1250("Első sor\r\n\r\nhármas ő és ű\r\nx")},
        {"Esc in the memo", QStringLiteral("\ny"), [](EredTest& t) { QTest::keyClick(t.sheet->Memo1, Qt::Key_Escape); },
         Cp1250("Első sor\r\n\r\nhármas ő és ű\r\nx\r\ny")},
        {"Enter in the grid", QString(),
         [](EredTest& t) {
             t.grid->setFocus();
             QTest::keyClick(t.grid, Qt::Key_Return);
         },
         Cp1250("Első sor\r\n\r\nhármas ő és ű\r\nx\r\ny")},
        {"Enter in the answers list", QStringLiteral("z"),
         [](EredTest& t) {
             t.sheet->Valasz->setFocus();
             QTest::keyClick(t.sheet->Valasz, Qt::Key_Enter);
         },
         Cp1250("Első sor\r\n\r\nhármas ő és ű\r\nx\r\nyz")},
        {"window system", QString(), [](EredTest& t) { t.sheet->close(); },
         Cp1250("Első sor\r\n\r\nhármas ő és ű\r\nx\r\nyz")},
    };
    for (const Case& c : cases) {
        bool openAfterTyping = false;
        inSheet([&] {
            // Typing goes on from the end of what the earlier cases left.
            sheet->Memo1->moveCursor(QTextCursor::End);
            typeIntoMemo(c.typed);
            // Typing must not close the sheet; Enter inside the memo only makes a new line.
            openAfterTyping = sheet->isVisible();
            c.close(*this);
        });
        EXPECT_TRUE(openAfterTyping) << c.way;
        // Cp1250 with CRLF line ends and nothing added after the last line: the "x" of the second
        // case ends the file.
        EXPECT_EQ(sideFile(), c.bytes) << c.way;
        // Nothing is discarded: the memo and the record keep the text as typed.
        EXPECT_EQ(memoText(), OpinionTextOf(c.bytes)) << c.way;
        // The record holds one string per memo line, split the way LinesOf splits the file.
        EXPECT_EQ(Examination().Opinion, LinesOf(c.bytes)) << c.way;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(EredTest, EmptyOpinionEmptiesTheSideFileAndALongParagraphIsOneLine)
{
    // An older file with text in it; closing with an empty memo must leave the file empty, not
    // untouched or removed.
    writeDataFile("meridon/pulmar/velemeny.txt", "régi\r\nvélemény\r\n");
    inSheet([this] { click("BitBtn1"); });
    EXPECT_EQ(sideFile(), "");
    EXPECT_TRUE(Examination().Opinion.empty());

    QString paragraph;
    // Twelve copies of the sentence plus "vége." with no newline: the memo wraps it onto more than
    // three screen lines, but the file and the record must hold it as one line.
    for (int i = 0; i < 12; ++i)
        paragraph += QStringLiteral("A vizsgálati személy érdeklődése kiegyensúlyozott, ");
    paragraph += QStringLiteral("vége.");
    int screenLines = 0;
    inSheet([&] {
        typeIntoMemo(paragraph);
        screenLines = sheet->Memo1->document()->firstBlock().layout()->lineCount();
        click("BitBtn3");
    });
    EXPECT_GT(screenLines, 3);
    EXPECT_EQ(sideFile(), ToCp1250(paragraph));
    EXPECT_EQ(Examination().Opinion, std::vector<std::string>{ToCp1250(paragraph)});
}

TEST_F(EredTest, FailedWriteIsReportedAndKeepsTheSheetOpenUntilTriedAgain)
{
    const QString side = QString::fromStdString(dataPath("meridon/pulmar/velemeny.txt"));
    // mkpath on the file's own path makes a folder there, so the file cannot be created.
    ASSERT_TRUE(QDir().mkpath(side));  // a folder where the file belongs
    // The expected report names the opinion-writing task and the side file's path.
    const std::string message = FailureMessage(FileTask::WriteOpinion, Bytes(paths::OpinionSideFile()),
                                               "Cannot create file " + Bytes(paths::OpinionSideFile()));
    bool openAfterFailure = false;
    std::vector<std::string> errorsAtFailure;
    inSheet([&] {
        typeIntoMemo(QStringLiteral("vélemény"));
        // The first close fails, so the sheet must stay open with one error reported; once the
        // folder is gone, the second close succeeds and writes the file.
        click("BitBtn1");
        openAfterFailure = sheet->isVisible();
        errorsAtFailure = errors;
        QDir(side).removeRecursively();
        click("BitBtn1");
    });
    EXPECT_TRUE(openAfterFailure);
    EXPECT_EQ(errorsAtFailure, std::vector<std::string>{message});
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(sideFile(), Cp1250("vélemény"));

    // A failure that lasts: told twice, the examiner gets out, the opinion kept.
    QFile::remove(side);
    ASSERT_TRUE(QDir().mkpath(side));
    errors.clear();
    bool openAfterFirstTry = false;
    inSheet([&] {
        // The first Esc fails and keeps the sheet open; the second fails too but closes the sheet,
        // and each failure is reported.
        QTest::keyClick(sheet->Memo1, Qt::Key_Escape);
        openAfterFirstTry = sheet->isVisible();
        QTest::keyClick(sheet->Memo1, Qt::Key_Escape);
    });
    EXPECT_TRUE(openAfterFirstTry);
    EXPECT_EQ(errors, (std::vector<std::string>{message, message}));
    // Neither the memo nor the record loses the opinion when the write failed.
    EXPECT_EQ(memoText(), Cp1250("vélemény"));
    EXPECT_EQ(Examination().Opinion, std::vector<std::string>{Cp1250("vélemény")});

    // The next close that fails keeps the sheet open again.
    errors.clear();
    bool openAgain = false;
    inSheet([&] {
        click("BitBtn1");
        openAgain = sheet->isVisible();
        QDir(side).removeRecursively();
        click("BitBtn1");
    });
    EXPECT_TRUE(openAgain);
    EXPECT_EQ(errors, std::vector<std::string>{message});
}

// An opinion far beyond any typed one, from a file made elsewhere, would take
// the memo minutes to lay out: the sheet shows its beginning, read-only, with
// a note, and the record, velemeny.txt and the next showing keep it whole.
TEST_F(EredTest, AnOpinionTooLongToEditShowsItsBeginningAndIsKeptWhole)
{
    struct Case {
        const char* what;
        std::vector<std::string> opinion;
    };
    // 16u << 20 is 16 × 1,048,576 bytes on one line; the second case is 10,000 lines of 100 bytes
    // each, about a million bytes.
    const Case cases[] = {
        {"one line of 16 MiB", {std::string(16u << 20, 'a')}},
        {"a megabyte of short lines", std::vector<std::string>(10000, std::string(99, 'w') + "\xF5")},
    };
    for (const Case& c : cases) {
        Examination().Opinion = c.opinion;
        // Loads the record's opinion into the memo before the showing.
        sheet->OpinionToMemo();
        bool readOnly = false;
        QString shown;
        inSheet([&] {
            readOnly = sheet->Memo1->isReadOnly();
            // Typing into a read-only memo must change nothing, so the record stays as it was set.
            typeIntoMemo(QStringLiteral("x"));
            shown = sheet->Memo1->toPlainText();
            click("BitBtn1");
        });
        EXPECT_TRUE(readOnly) << c.what;
        // The shown beginning stays under 300 KiB and must start with the first 1000 bytes of the
        // first line.
        EXPECT_LT(shown.size(), 300 * 1024) << c.what;
        EXPECT_TRUE(shown.startsWith(FromCp1250(c.opinion.front().substr(0, 1000)))) << c.what;
        EXPECT_TRUE(shown.endsWith(QStringLiteral("csak az eleje látható. A mentés és a jelentés a teljes szöveget "
                                                  "tartalmazza.]")))
            << c.what;
        // EXPECT_TRUE on == rather than EXPECT_EQ keeps a failure from printing megabytes.
        EXPECT_TRUE(Examination().Opinion == c.opinion) << c.what;
        std::string joined = c.opinion.front();
        for (std::size_t line = 1; line < c.opinion.size(); ++line)
            joined += "\r\n" + c.opinion[line];
        // The side file must hold the whole opinion, its lines joined with CRLF and no CRLF after
        // the last.
        EXPECT_TRUE(sideFile() == joined) << c.what;
    }

    // An opinion that fits is edited in the memo again.
    Examination().Opinion = {Cp1250("rövid")};
    sheet->OpinionToMemo();
    inSheet([&] {
        sheet->Memo1->moveCursor(QTextCursor::End);
        typeIntoMemo(QStringLiteral("!"));
        click("BitBtn1");
    });
    EXPECT_EQ(Examination().Opinion, std::vector<std::string>{Cp1250("rövid!")});
    EXPECT_TRUE(errors.empty());
}

TEST_F(EredTest, OpinionReplacedByALoadShowsInTheMemoLineByLine)
{
    const std::string longLine(300, 'w');
    // An empty line, a 300-byte line and markup-like text check that lines are joined with LF and
    // shown as plain text.
    std::vector<std::string> opinion = {Cp1250("Első bekezdés"), "", longLine, "<velemeny>"};
    Examination().Opinion = opinion;
    sheet->OpinionToMemo();
    EXPECT_EQ(memoText(), Cp1250("Első bekezdés") + "\n\n" + longLine + "\n<velemeny>");
    // Loading into the memo must leave the record unchanged.
    EXPECT_EQ(Examination().Opinion, opinion);

    // Typing goes on from the loaded text.
    inSheet([&] {
        sheet->Memo1->moveCursor(QTextCursor::End);
        typeIntoMemo(QStringLiteral("!"));
        click("BitBtn1");
    });
    // The "!" joins the last line, because the cursor was at the end.
    opinion.back() += "!";
    EXPECT_EQ(Examination().Opinion, opinion);
    EXPECT_EQ(sideFile(), Cp1250("Első bekezdés") + "\r\n\r\n" + longLine + "\r\n<velemeny>!");

    // Replaced without telling the sheet: its next showing shows the record's opinion.
    Examination().Opinion = {"uj", "sor"};
    std::string shown;
    inSheet([&] {
        shown = memoText();
        click("BitBtn1");
    });
    EXPECT_EQ(shown, "uj\nsor");
    EXPECT_EQ(sideFile(), "uj\r\nsor");
}

}
