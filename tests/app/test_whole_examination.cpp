// A whole examination through the real windows, as the examiner and the
// subject go through it: the password, a new examination with its personal
// data, the questionnaire by arrow keys, the results sheet with an opinion,
// the save; then a fresh start that opens the saved examination and finds
// everything as it was; then an examination cut short by a crash, continued
// from the recovery copy. The expected values are worked out here from what
// the screens showed and from the questionnaire's own rules, not by the
// program's code.
#include "app/sdimain.h"
#include "app/startup.h"
#include "examination/examination_record.h"
#include "examination/nyit.h"
#include "examination/save_dialog.h"
#include "gui_test.h"
#include "modal_driver.h"
#include "reports/ered.h"
#include "reports/html_report.h"
#include "runtime/cp1250.h"
#include "runtime/installation.h"
#include "subject/szem_ad.h"
#include "ui/forms.h"
#include "ui/hatter.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A window that does not appear, or does not close, fails the test after this long.
constexpr int kStallMs = 5000;
const QString kPassword = QStringLiteral("titok");
constexpr int kItems = 162;
constexpr int kAreas = 9;

// ---- The questionnaire's rules, as the questionnaire states them ----

// Scoring order.
const char* const kAreaCodes[kAreas] = {"te", "ke", "el", "ga", "kö", "ve", "hu", "ad", "mi"};

// The area of a statement by its entry number: entries 1 to 200 form a grid
// of rows of ten whose codes follow the row's pattern (A for rows 0, 3, 6, 9
// modulo 10, B for 1, 4, 7, C for 2, 5, 8); 201 to 212 close the questionnaire.
std::string EntryArea(int entry)
{
    static const char* const kPatterns[3][10] = {
        {"te", "ke", "el", "hu", "ad", "ve", "ga", "kö", "mi", "te"},
        {"ga", "ad", "mi", "ga", "ke", "mi", "hu", "ke", "ve", "ga"},
        {"hu", "kö", "ve", "te", "kö", "el", "te", "ad", "el", "hu"},
    };
    if (entry < 1 || entry > 200)
        return "00";
    const int row = (entry - 1) / 10;
    const int column = entry - 10 * row;
    return Cp1250(kPatterns[(row % 10) % 3][column - 1]);
}

int AreaIndexOf(const std::string& code)
{
    for (int area = 0; area < kAreas; ++area)
        if (Cp1250(kAreaCodes[area]) == code)
            return area;
    ADD_FAILURE() << "no area: " << code;
    return 0;
}

// Lower bounds of classes 2 to 5 for a female subject with education "g".
const int kFemaleGymnasiumBounds[kAreas][4] = {
    {4, 8, 20, 39}, {6, 10, 17, 28}, {7, 15, 28, 40}, {1, 4, 13, 24}, {2, 5, 11, 17},
    {17, 25, 37, 44}, {18, 29, 47, 58}, {1, 3, 12, 26}, {1, 2, 12, 26},
};

// One answer as the subject gave it: the item and the four codes in the
// screen order Left, Top, Bottom, Right, and the position chosen.
struct Given {
    int item;
    std::array<std::string, 4> codes;
    int chosen;

    std::string line() const
    {
        std::string others;
        for (int position = 0; position < 4; ++position)
            if (position != chosen)
                others += (others.empty() ? "" : ",") + codes[position];
        return std::to_string(item) + ":" + codes[chosen] + ":" + others;
    }
};

ScoreTables ExpectedScores(const std::vector<Given>& answers)
{
    ScoreTables scores;
    for (const Given& answer : answers) {
        const int chosen = AreaIndexOf(answer.codes[answer.chosen]);
        ++scores.ChosenCount[chosen];
        for (int position = 0; position < 4; ++position)
            if (position != answer.chosen)
                ++scores.ChoiceMatrix[chosen][AreaIndexOf(answer.codes[position])];
    }
    for (int area = 0; area < kAreas; ++area) {
        const int count = scores.ChosenCount[area];
        if (count == 0)
            continue;  // never chosen: class 0
        scores.AreaClass[area] = 1;
        for (int bound : kFemaleGymnasiumBounds[area])
            scores.AreaClass[area] += bound <= count ? 1 : 0;
    }
    return scores;
}

// The results grid as the sheet must show it: raw points, class, the matrix row.
using Grid = std::array<std::array<std::string, 11>, kAreas>;

Grid ExpectedGrid(const ScoreTables& scores)
{
    Grid grid;
    for (int row = 0; row < kAreas; ++row) {
        grid[row][0] = std::to_string(scores.ChosenCount[row]);
        grid[row][1] = std::to_string(scores.AreaClass[row]);
        for (int column = 0; column < kAreas; ++column)
            grid[row][column + 2] = std::to_string(scores.ChoiceMatrix[row][column]);
    }
    return grid;
}

Grid ShownGrid()
{
    Grid grid;
    for (int row = 0; row < kAreas; ++row)
        for (int column = 0; column < 11; ++column)
            grid[row][column] = forms().EredmenyLap->CellText(column + 1, row + 1);
    return grid;
}

// The examination file of a record: lines 1 to 8, the answers, the marker,
// the opinion, CR LF after each.
std::string ExpectedFile(const ExaminationRecord& record)
{
    std::string bytes;
    for (const std::string& line : {std::to_string(record.CurrentItem), record.SubjectCode, record.SubjectName,
                                    record.BirthDate, record.ExamDate, record.Examiner, record.Education,
                                    std::string(record.IsMale ? "1" : "0")})
        bytes += line + "\r\n";
    for (const std::string& line : record.Answers.lines())
        bytes += line + "\r\n";
    bytes += "<velemeny>\r\n";
    for (const std::string& line : record.Opinion)
        bytes += line + "\r\n";
    return bytes;
}

void AppendAnswers(ExaminationRecord& record, const std::vector<Given>& answers)
{
    for (const Given& answer : answers)
        record.Answers.append(answer.line());
}

// The calendar's date: year, two-digit month, two-digit day, each with a full stop.
std::string DateText(const QDate& date)
{
    return QStringLiteral("%1.%2.%3.")
        .arg(date.year())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .toStdString();
}

// ---- The people ----

// The subject's taste: of the four statements, the one whose area comes first
// in her order of the day. Two orders, so the profile has highs and lows.
int Choose(int item, const std::array<std::string, 4>& codes)
{
    static const char* const kPractical[kAreas] = {"te", "ga", "kö", "ke", "el", "ve", "hu", "ad", "mi"};
    static const char* const kBookish[kAreas] = {"hu", "el", "ad", "ve", "mi", "te", "ke", "ga", "kö"};
    const char* const* order = item % 3 == 0 ? kBookish : kPractical;
    for (int rank = 0; rank < kAreas; ++rank)
        for (int position = 0; position < 4; ++position)
            if (codes[position] == Cp1250(order[rank]))
                return position;
    ADD_FAILURE() << "item " << item << " shows no area";
    return 0;
}

const Qt::Key kArrowKeys[4] = {Qt::Key_Left, Qt::Key_Up, Qt::Key_Down, Qt::Key_Right};  // by position

// The keyboard goes where the focus is.
QWidget* KeyboardFocus()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        ADD_FAILURE() << "no keyboard focus";
    return focus;
}

void Type(const QString& text)
{
    for (QChar ch : text)
        if (QWidget* focus = KeyboardFocus())
            QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    if (QWidget* focus = KeyboardFocus())
        QTest::keyClick(focus, key, modifiers);
}

void Click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
}

QString Focused()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("(none)");
}

// Opens the drop-down of the focused box (it reads its list then) and walks
// down it with the arrow key to the line, which Enter takes.
void ChooseFromDropDown(QComboBox* box, const QString& line)
{
    Press(Qt::Key_F4);
    QAbstractItemView* list = box->view();
    for (int step = 0; step <= box->count() && list->currentIndex().data().toString() != line; ++step)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
}

// The subject at the answer window: reads the four entry numbers, picks a
// statement and presses its arrow, item after item.
std::vector<Given> AnswerItems(QWidget* window, int first, int last)
{
    std::vector<Given> given;
    for (int item = first; item <= last; ++item) {
        Given answer{item, {}, 0};
        int position = 0;
        for (const char* label : {"Label2", "Label3", "Label4", "Label5"})
            answer.codes[position++] = EntryArea(window->findChild<QLabel*>(QLatin1String(label))->text().toInt());
        answer.chosen = Choose(item, answer.codes);
        QTest::keyClick(window, kArrowKeys[answer.chosen]);
        given.push_back(answer);
    }
    return given;
}

std::optional<std::string> FileBytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll().toStdString();
}

// What the reopened examination showed.
struct Reopened {
    QString code, name, birth, examDate, examiner, education;
    bool female = false;
    QString sheetName, sheetEducation, sheetSex, opinion;
    std::vector<std::string> answers;
    Grid grid;
};

class WholeExaminationTest : public GuiTest {
protected:
    using Window = std::pair<QString, std::function<void(QWidget*)>>;

    void SetUp() override
    {
        GuiTest::SetUp();
        LayOutInstallation(kPassword);
        realDialog = SetSaveDialogHandler([this](QWidget*, const SaveDialogSettings& settings) {
            proposed = settings.fileName;
            return std::optional<QString>(QString::fromStdString(archive(saveAs)));
        });
    }

    void TearDown() override
    {
        SetSaveDialogHandler(realDialog);
        GuiTest::TearDown();
    }

    // The program starts and the examiner types the password into the main window.
    void startAndUnlock()
    {
        CreateForms();
        forms().SDIAppForm->show();
        QApplication::setActiveWindow(forms().SDIAppForm);
        auto* box = forms().SDIAppForm->findChild<QLineEdit*>(QStringLiteral("Edit2"));
        box->setFocus();
        Type(kPassword);
        ASSERT_TRUE(forms().SDIAppForm->IsUnlocked());
    }

    // The crash: every window gone at once, nothing closed or saved, and the
    // memory of the process with them.
    static void crash()
    {
        DestroyForms();
        Examination() = ExaminationRecord();
    }

    // A command of the main window and the windows it opens, each handled in
    // turn once it is the active one. Whether every window appeared and closed.
    static bool run(const std::function<void()>& command, const std::vector<Window>& windows)
    {
        ModalDriver driver(kStallMs);
        for (const auto& [name, action] : windows)
            driver.expect(name, [action](QWidget* window) {
                QApplication::setActiveWindow(window);
                action(window);
            });
        command();
        const QString failures = driver.failures().join(QStringLiteral("; "));
        EXPECT_EQ(failures.toStdString(), "");
        return failures.isEmpty();
    }

    static void menu(const char* item) { forms().SDIAppForm->findChild<QAction*>(QLatin1String(item))->trigger(); }
    static void speedButton(const char* name) { Click(forms().SDIAppForm->findChild<QWidget*>(QLatin1String(name))); }
    static TSzemAd* personal() { return forms().SzemAd; }

    // In the open window: a click on the file, then "Ezt nyitom meg" (or a double click).
    static void openFile(const QString& name, bool doubleClick)
    {
        QListWidget* files = forms().NyitForm->FileListBox1;
        const auto found = files->findItems(name, Qt::MatchExactly);
        if (found.size() != 1) {
            ADD_FAILURE() << "not in the list: " << name.toStdString();
            forms().NyitForm->reject();
            return;
        }
        const QPoint at = files->visualItemRect(found.front()).center();
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, at);
        if (doubleClick)
            QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, at);
        else
            Click(forms().NyitForm->Button1);
    }

    // The loaded examination as the personal-data window shows it.
    static void readPersonal(Reopened& seen)
    {
        seen.code = personal()->Edit4->text();
        seen.name = personal()->Edit1->text();
        seen.female = personal()->RadioButton2->isChecked() && !personal()->RadioButton1->isChecked();
        seen.birth = personal()->Edit2->text();
        seen.examDate = personal()->Edit3->text();
        seen.examiner = personal()->ComboBox1->currentText();
        seen.education = personal()->ComboBox2->currentText();
    }

    // ... and as the results sheet shows it.
    static void readSheet(QWidget* sheet, Reopened& seen)
    {
        seen.sheetName = sheet->findChild<QLabel*>(QStringLiteral("VSZnev"))->text();
        seen.sheetEducation = sheet->findChild<QLabel*>(QStringLiteral("VSZiskola"))->text();
        seen.sheetSex = sheet->findChild<QLabel*>(QStringLiteral("VSZnem"))->text();
        seen.opinion = forms().EredmenyLap->Memo1->toPlainText();
        const QAbstractItemModel* answers = forms().EredmenyLap->Valasz->model();
        for (int row = 0; row < answers->rowCount(); ++row)
            seen.answers.push_back(ToCp1250(answers->index(row, 0).data().toString()));
        seen.grid = ShownGrid();
    }

    std::string archive(const std::string& name) const { return dataPath("meridon/pulmar/archivum/" + name); }

    std::string saveAs;  // the name the examiner gives in the save dialog
    QString proposed;    // the name the dialog proposed
    SaveDialogHandler realDialog;
};

TEST_F(WholeExaminationTest, ExaminedSavedReopenedAndAnInterruptedOneRecovered)
{
    const QString name = QStringLiteral("Őri Zsófia");
    const QString birth = QStringLiteral("1990.03.08");
    const QString examiner = QStringLiteral("Dr. Szőke Ágnes");
    const QString education = QStringLiteral("g: gimnázium");
    const QString opinion = QStringLiteral("Érdeklődése a gyakorlati, műszaki területek felé mutat.\n\n"
                                           "Ajánlott: <kertészet> & gépészet-");
    const std::vector<std::string> opinionLines = {
        Cp1250("Érdeklődése a gyakorlati, műszaki területek felé mutat."), "",
        Cp1250("Ajánlott: <kertészet> & gépészet-")};

    // ---- The first examination ----
    startAndUnlock();

    std::string examDate;
    QString focusAfterCalendar;
    ASSERT_TRUE(run([] { menu("jvizsglat1"); },
                    {{QStringLiteral("SzemAd"),
                      [&](QWidget*) {
                          Type(name);           // the name field has the focus
                          Press(Qt::Key_Tab);   // "férfi"
                          Press(Qt::Key_Right); // "nő"
                          Press(Qt::Key_Tab);
                          Type(birth);
                          Press(Qt::Key_Tab);   // into the empty date field: the calendar
                      }},
                     {QStringLiteral("Kalend"), [](QWidget* calendar) { ClickButton(calendar, "OKbutton"); }},
                     {QStringLiteral("SzemAd"), [&](QWidget*) {
                          focusAfterCalendar = Focused();
                          examDate = ToCp1250(personal()->Edit3->text());
                          Press(Qt::Key_Tab);
                          Type(examiner);
                          Press(Qt::Key_Tab);  // "Lista módosítása"
                          Press(Qt::Key_Tab);
                          ChooseFromDropDown(personal()->ComboBox2, education);
                          Press(Qt::Key_Tab);  // "Lista módosítása"
                          Press(Qt::Key_Tab);
                          Type(QStringLiteral("ab12"));
                          Press(Qt::Key_Return);  // "Kész"
                      }}}));
    EXPECT_EQ(focusAfterCalendar, QStringLiteral("Edit3"));
    EXPECT_EQ(examDate, DateText(QDate::currentDate()));

    std::vector<Given> answers;
    QString closingCaption;
    bool stopShown = false;
    ASSERT_TRUE(run([] { menu("Krdv1"); }, {{QStringLiteral("vizsg"), [&](QWidget* window) {
                                                 answers = AnswerItems(window, 1, kItems);
                                                 closingCaption = window->windowTitle();
                                                 auto* stop = window->findChild<QPushButton*>(QStringLiteral("StopGomb"));
                                                 stopShown = stop->isVisible();
                                                 Click(stop);
                                             }}}));
    EXPECT_EQ(closingCaption, QStringLiteral("Vizsgálat - 163 / 162"));
    EXPECT_TRUE(stopShown);
    EXPECT_FALSE(forms().HatterForm->isVisible());

    const ScoreTables scores = ExpectedScores(answers);
    Grid sheetGrid;
    ASSERT_TRUE(run([] { menu("Eredmnyek1"); }, {{QStringLiteral("EredmenyLap"), [&](QWidget* sheet) {
                                                      sheetGrid = ShownGrid();
                                                      Click(forms().EredmenyLap->Memo1);
                                                      const QStringList paragraphs = opinion.split(QLatin1Char('\n'));
                                                      for (qsizetype i = 0; i < paragraphs.size(); ++i) {
                                                          if (i > 0)
                                                              Press(Qt::Key_Return);
                                                          Type(paragraphs[i]);
                                                      }
                                                      ClickButton(sheet, "BitBtn1");  // "bezár"
                                                  }}}));
    EXPECT_EQ(sheetGrid, ExpectedGrid(scores));

    saveAs = "AB12.plr";
    menu("SaveItem");
    EXPECT_EQ(proposed, QStringLiteral("AB12.plr"));
    const std::string reportPath = dataPath("meridon/pulmar/html/AB12.htm");
    EXPECT_EQ(forms().SDIAppForm->windowTitle().toStdString(), reportPath);

    // What the examination must be, from what was typed, shown and chosen.
    ExaminationRecord expected;
    expected.CurrentItem = 163;
    expected.SubjectCode = "AB12";
    expected.SubjectName = ToCp1250(name);
    expected.BirthDate = ToCp1250(birth);
    expected.ExamDate = DateText(QDate::currentDate());
    expected.Examiner = ToCp1250(examiner);
    expected.Education = ToCp1250(education);
    expected.IsMale = false;
    expected.Opinion = opinionLines;
    expected.Scores = scores;
    AppendAnswers(expected, answers);
    const std::string expectedFile = ExpectedFile(expected);
    EXPECT_EQ(FileBytes(archive("AB12.plr")), expectedFile);

    // ---- A fresh start opens it through the open window ----
    crash();
    startAndUnlock();
    Reopened seen;
    ASSERT_TRUE(run([] { menu("OpenItem"); },
                    {{QStringLiteral("NyitForm"), [](QWidget*) { openFile(QStringLiteral("AB12.plr"), false); }},
                     {QStringLiteral("SzemAd"),
                      [&](QWidget*) {
                          readPersonal(seen);
                          Click(personal()->BitBtn1);
                      }},
                     {QStringLiteral("EredmenyLap"), [&](QWidget* sheet) {
                          readSheet(sheet, seen);
                          ClickButton(sheet, "BitBtn1");
                      }}}));
    EXPECT_EQ(forms().SDIAppForm->windowTitle().toStdString(), archive("AB12.plr"));
    EXPECT_EQ(seen.code, QStringLiteral("AB12"));
    EXPECT_EQ(seen.name, name);
    EXPECT_TRUE(seen.female);
    EXPECT_EQ(seen.birth, birth);
    EXPECT_EQ(seen.examDate.toStdString(), DateText(QDate::currentDate()));
    EXPECT_EQ(seen.examiner, examiner);
    EXPECT_EQ(seen.education, education);
    EXPECT_EQ(seen.sheetName, name);
    EXPECT_EQ(seen.sheetEducation, QStringLiteral("g"));
    EXPECT_EQ(seen.sheetSex, QStringLiteral("nő"));
    EXPECT_EQ(seen.opinion, opinion);
    EXPECT_EQ(seen.answers, expected.Answers.lines());
    EXPECT_EQ(seen.grid, ExpectedGrid(scores));
    EXPECT_EQ(Examination().ReportPath, reportPath);
    EXPECT_EQ(FileBytes(reportPath), HtmlReportBytes(expected, "AB12"));

    // ---- The next subject, cut short by a crash at item 57 ----
    ASSERT_TRUE(run([] { speedButton("NewBtn"); },
                    {{QStringLiteral("SzemAd"), [](QWidget*) {
                          Click(personal()->Edit1);
                          Type(QStringLiteral("Nagy Péter"));
                          Click(personal()->Edit4);  // still the previous subject's code
                          Press(Qt::Key_A, Qt::ControlModifier);
                          Type(QStringLiteral("cd34"));
                          Click(personal()->ComboBox2);
                          ChooseFromDropDown(personal()->ComboBox2, QStringLiteral("a: 8 általános"));
                          Press(Qt::Key_Return);
                      }}}));
    std::vector<Given> beforeCrash;
    ASSERT_TRUE(run([] { menu("Krdv1"); }, {{QStringLiteral("vizsg"), [&](QWidget* window) {
                                                 beforeCrash = AnswerItems(window, 1, 57);
                                                 window->hide();  // gone, as the whole program is a moment later
                                             }}}));
    crash();

    // ---- The examiner recovers it ----
    startAndUnlock();
    QStringList archiveList;
    QString recoveredName;
    ASSERT_TRUE(run([] { speedButton("OpenBtn"); },
                    {{QStringLiteral("NyitForm"),
                      [&](QWidget*) {
                          QListWidget* files = forms().NyitForm->FileListBox1;
                          for (int row = 0; row < files->count(); ++row)
                              archiveList << files->item(row)->text();
                          openFile(QStringLiteral("_automentes.plr"), true);
                      }},
                     {QStringLiteral("SzemAd"),
                      [&](QWidget*) {
                          recoveredName = personal()->Edit1->text();
                          Click(personal()->BitBtn1);
                      }},
                     {QStringLiteral("EredmenyLap"), [](QWidget* sheet) { ClickButton(sheet, "BitBtn1"); }}}));
    archiveList.sort();
    EXPECT_EQ(archiveList, (QStringList{QStringLiteral("AB12.plr"), QStringLiteral("_automentes.plr")}));
    EXPECT_EQ(recoveredName, QStringLiteral("Nagy Péter"));

    QString resumedAt;
    std::vector<Given> afterCrash;
    ASSERT_TRUE(run([] { menu("Krdv1"); }, {{QStringLiteral("vizsg"), [&](QWidget* window) {
                                                 resumedAt = window->windowTitle();
                                                 afterCrash = AnswerItems(window, 58, kItems);
                                                 ClickButton(window, "StopGomb");
                                             }}}));
    EXPECT_EQ(resumedAt, QStringLiteral("Vizsgálat - 58 / 162"));

    saveAs = "CD34.plr";
    menu("SaveItem");
    EXPECT_EQ(proposed, QStringLiteral("CD34.plr"));
    // A new examination keeps the opinion on the sheet until the examiner changes it.
    ExaminationRecord recovered;
    recovered.CurrentItem = 163;
    recovered.SubjectCode = "CD34";
    recovered.SubjectName = ToCp1250(QStringLiteral("Nagy Péter"));
    recovered.Education = ToCp1250(QStringLiteral("a: 8 általános"));
    recovered.IsMale = true;
    recovered.Opinion = opinionLines;
    AppendAnswers(recovered, beforeCrash);
    AppendAnswers(recovered, afterCrash);
    EXPECT_EQ(FileBytes(archive("CD34.plr")), ExpectedFile(recovered));
    EXPECT_EQ(FileBytes(archive("AB12.plr")), expectedFile);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

}
