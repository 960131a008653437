/*
 * Drives the Tvizsg answer window through synthetic key events, button clicks and modal showings,
 * then reads back the shared examination record: its answer lines, its item counter, its scores
 * and its answer times. Each test starts from ResetForNewExamination and a fresh set of
 * background, help and answer windows registered in forms(). ExpectedLine rebuilds from the
 * statement bank the line that choosing a position must record, and CodesOfLine takes such a line
 * apart again for rescoring. Modal showings run through exec(), while ModalDriver callbacks act
 * inside each showing in the order they were declared.
 */
#include "questionnaire/vizsgal.h"

#include "examination/answer_times.h"
#include "examination/answers_model.h"
#include "examination/examination_record.h"
#include "gui_test.h"
#include "modal_driver.h"
#include "questionnaire/item_rule.h"
#include "questionnaire/scoring.h"
#include "questionnaire/statement_bank.h"
#include "runtime/cp1250.h"
#include "ui/forms.h"
#include "ui/hatter.h"
#include "ui/help.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <numeric>
#include <sstream>

namespace {

// Indexed by position (Left, Top, Bottom, Right), so kArrowKeys[item % 4] cycles through the
// positions from one item to the next.
const std::array<int, 4> kArrowKeys = {Qt::Key_Left, Qt::Key_Up, Qt::Key_Down, Qt::Key_Right};  // by Position
// The memos, labels and speed buttons are also indexed by position; SpeedButton3, for example,
// belongs to Bottom.
const char* const kMemos[] = {"Memo1", "Memo2", "Memo3", "Memo4"};
const char* const kLabels[] = {"Label2", "Label3", "Label4", "Label5"};
const char* const kArrowButtons[] = {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4"};

// The area code of an entry; the bank's own tests hold it to the row patterns.
std::string EntryCode(int entry)
{
    return BankEntry(entry).areaCode;
}

// The line that choosing a position of an item must record.
std::string ExpectedLine(int item, int chosen)
{
    // An item's four statements form a 2 by 2 block of grid cells starting at its base entry. The
    // offsets 0, 1, 10 and 11 give Left, Top, Bottom and Right; item 1, with base 1, shows entries
    // 1, 2, 11 and 12.
    const int base = *ItemBase(static_cast<std::uint8_t>(item));
    const int offsets[4] = {0, 1, 10, 11};
    std::string others;
    for (int position = 0; position < 4; ++position)
        if (position != chosen)
            others += (others.empty() ? "" : ",") + EntryCode(base + offsets[position]);
    return std::to_string(item) + ":" + EntryCode(base + offsets[chosen]) + ":" + others;
}

// The codes of an answer line taken apart: "n:chosen:other,other,other".
AnswerCodes CodesOfLine(const std::string& line)
{
    // For "1:te:ke,ga,ad", first is 1 and second is 4, so the chosen code is substr(2, 2), "te".
    // getline then fills each slot of codes.others in turn from "ke,ga,ad".
    const std::size_t first = line.find(':');
    const std::size_t second = line.find(':', first + 1);
    AnswerCodes codes{line.substr(first + 1, second - first - 1), {}};
    std::istringstream others(line.substr(second + 1));
    for (std::string& other : codes.others)
        std::getline(others, other, ',');
    return codes;
}

// Events made by a program carry no time (0); the window system's carry its clock.
void SendKey(QWidget* target, QEvent::Type type, int key, bool autoRepeat = false, quint64 time = 0)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    // A timestamp of 0, the default, marks an event as made by the program; the held-key cases
    // pass real-looking times instead.
    event.setTimestamp(time);
    // sendEvent delivers the event at once, so a test can check the record right after the call.
    QApplication::sendEvent(target, &event);
}

void PressAndRelease(QWidget* target, int key)
{
    SendKey(target, QEvent::KeyPress, key);
    SendKey(target, QEvent::KeyRelease, key);
}

const std::vector<std::string>& Lines()
{
    return Examination().Answers.lines();
}

int Counter()
{
    return Examination().CurrentItem;
}

class VizsgalTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // Each test starts from an empty record at its first item, whatever the previous test left
        // behind.
        ResetForNewExamination();
        hatter = std::make_unique<THatterForm>();
        help = std::make_unique<THelpAblak>();
        forms().HelpAblak = help.get();
        window = std::make_unique<Tvizsg>();
        forms().HatterForm = hatter.get();
        // The window code reaches the other forms through forms(), so these pointers must name the
        // instances this fixture owns.
        forms().vizsg = window.get();
    }

    // Only STOP closes the window, which most tests never reach.
    void TearDown() override
    {
        window->hide();
        GuiTest::TearDown();
    }

    void showWindow()
    {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    template <typename T>
    T* control(const char* name) const
    {
        // Looks the control up by object name among all of the window's descendants.
        T* found = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Control texts are converted to code page 1250 so they compare directly with bank strings and
    // Cp1250 literals.
    std::string memoText(int position) const { return ToCp1250(control<QPlainTextEdit>(kMemos[position])->toPlainText()); }
    std::string labelText(int position) const { return ToCp1250(control<QLabel>(kLabels[position])->text()); }
    bool stopVisible() const { return control<QAbstractButton>("StopGomb")->isVisible(); }
    // The labels whose number does not show whole on one line at the label's
    // place, as a label sized to its text would show it.
    std::vector<std::string> clippedLabels() const
    {
        // The expected top-left corner of each label, indexed by position.
        const QPoint places[4] = {{6, 111}, {172, 4}, {172, 226}, {328, 113}};
        std::vector<std::string> clipped;
        for (int position = Left; position <= Right; ++position) {
            const auto* label = control<QLabel>(kLabels[position]);
            const QSize fit = label->sizeHint();
            // A label counts as clipped if it has moved, is narrower than its size hint, or
            // differs from the hint's height.
            if (label->pos() != places[position] || label->width() < fit.width() || label->height() != fit.height())
                clipped.push_back(kLabels[position] + (": " + label->text().toStdString()));
        }
        return clipped;
    }

    // Declared in this order so the answer window goes before the background window.
    std::unique_ptr<THatterForm> hatter;
    std::unique_ptr<THelpAblak> help;
    std::unique_ptr<Tvizsg> window;
};

TEST_F(VizsgalTest, KeysWalkFromTheFirstItemToTheClosingScreen)
{
    // Gives the record fixed personal data before any answer is scored.
    Examination().IsMale = false;
    Examination().Education = Cp1250("g: gimnázium");
    showWindow();
    EXPECT_EQ(labelText(Left), "1");
    for (int item = 1; item <= kItemCount; ++item) {
        EXPECT_EQ(clippedLabels(), std::vector<std::string>()) << "item " << item;
        // Item 1 is answered with Top, item 2 with Bottom, item 3 with Right, item 4 with Left,
        // and so on, so every position gets used.
        PressAndRelease(window.get(), kArrowKeys[item % 4]);
    }
    EXPECT_EQ(clippedLabels(), std::vector<std::string>());

    ASSERT_EQ(Lines().size(), static_cast<std::size_t>(kItemCount));
    for (int item = 1; item <= kItemCount; ++item)
        EXPECT_EQ(Lines()[item - 1], ExpectedLine(item, item % 4)) << "item " << item;

    // Every answer was scored as its line records it.
    ScoreTables rescored;
    for (const std::string& line : Lines())
        ScoreAnswer(rescored, RecordNormGroup(Examination()), CodesOfLine(line));
    const ScoreTables& scores = Examination().Scores;
    EXPECT_EQ(scores.ChosenCount, rescored.ChosenCount);
    EXPECT_EQ(scores.AreaClass, rescored.AreaClass);
    EXPECT_EQ(scores.ChoiceMatrix, rescored.ChoiceMatrix);
    const auto& counts = scores.ChosenCount;
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), kItemCount);
    for (int area = 0; area < kAreaCount; ++area) {
        const auto& row = scores.ChoiceMatrix[area];
        // Each answer adds one choice to its chosen area and three to that area's matrix row, so
        // each row must sum to three times the area's choice count.
        EXPECT_EQ(std::accumulate(row.begin(), row.end(), 0), 3 * counts[area]) << Area(area).code;
    }

    // After item 162 the counter moves to 163, one past the last item.
    EXPECT_EQ(ToCp1250(window->windowTitle()), Cp1250("Vizsgálat - 163 / 162"));
    // The closing screen shows base entry 201 with offsets 0, 1, 10 and 11.
    const std::string closingEntries[4] = {"201", "202", "211", "212"};
    for (int position = Left; position <= Right; ++position) {
        EXPECT_EQ(labelText(position), closingEntries[position]);
        EXPECT_EQ(memoText(position), Cp1250("Vége a vizsgálatnak."));
    }
    EXPECT_TRUE(stopVisible());
    EXPECT_TRUE(Examination().QuestionnaireDone);

    // On the closing screen arrow keys record nothing, and the counter stays at kClosingItem.
    for (int key : kArrowKeys)
        PressAndRelease(window.get(), key);
    EXPECT_EQ(Lines().size(), static_cast<std::size_t>(kItemCount));
    EXPECT_EQ(Counter(), kClosingItem);

    // The list box shows the record's lines.
    auto* list = control<QListView>("Valasz");
    ASSERT_EQ(list->model()->rowCount(), kItemCount);
    EXPECT_EQ(ToCp1250(list->model()->index(kItemCount - 1, 0).data().toString()), Lines().back());
}

struct KeyStep {
    QEvent::Type type;
    int key;
    bool autoRepeat;
    quint64 time;
};

struct KeyCase {
    const char* name;
    std::vector<KeyStep> steps;
    std::vector<std::string> lines;
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const KeyCase& keyCase, std::ostream* out)
{
    *out << keyCase.name;
}

constexpr auto Press = QEvent::KeyPress;
constexpr auto Release = QEvent::KeyRelease;

// Left held down: a press, three repeats (a release and a press sharing one
// time each), whether Qt flags them as repeats or not, and the real release.
std::vector<KeyStep> HeldLeftKey(bool repeatsFlagged)
{
    // Times are in milliseconds; each repeat is a release and a press sharing one timestamp (600,
    // 640 and 680), between the real press at 100 and the real release at 700.
    std::vector<KeyStep> steps = {{Press, Qt::Key_Left, false, 100}};
    for (quint64 time : {600, 640, 680}) {
        steps.push_back({Release, Qt::Key_Left, repeatsFlagged, time});
        steps.push_back({Press, Qt::Key_Left, repeatsFlagged, time});
    }
    steps.push_back({Release, Qt::Key_Left, false, 700});
    return steps;
}

// Item 1 answered with Left gives "1:te:ke,ga,ad"; item 2 answered with Top gives "2:hu:el,mi,ga",
// since item 2 starts at entry 3.
const KeyCase kKeyCases[] = {
    {"HeldKeyAnswersOnce", HeldLeftKey(true), {"1:te:ke,ga,ad"}},
    // X repeats that Qt did not flag: each release and press share one time.
    {"HeldKeyWithUnflaggedRepeatsAnswersOnce", HeldLeftKey(false), {"1:te:ke,ga,ad"}},
    {"PressingAgainAnswersTheNextItem",
     {{Press, Qt::Key_Left, false, 100}, {Release, Qt::Key_Left, false, 200},
      {Press, Qt::Key_Left, false, 300}, {Release, Qt::Key_Left, false, 400}},
     {"1:te:ke,ga,ad", "2:el:hu,mi,ga"}},
    {"OverlappingKeysAnswerOneItemEach",
     {{Press, Qt::Key_Left, false, 100}, {Press, Qt::Key_Up, false, 150},
      {Release, Qt::Key_Left, false, 200}, {Release, Qt::Key_Up, false, 250}},
     {"1:te:ke,ga,ad", "2:hu:el,mi,ga"}},
    {"OtherKeysAnswerNothing",
     {{Press, Qt::Key_Space, false, 100}, {Release, Qt::Key_Space, false, 200},
      {Press, Qt::Key_Return, false, 300}, {Release, Qt::Key_Return, false, 400}},
     {}},
};

class KeySemanticsTest : public VizsgalTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeySemanticsTest, RecordsTheExpectedLines)
{
    showWindow();
    for (const KeyStep& step : GetParam().steps)
        SendKey(window.get(), step.type, step.key, step.autoRepeat, step.time);
    EXPECT_EQ(Lines(), GetParam().lines);
    // The counter starts at 1 and moves on by one for each recorded line; with no lines it must
    // still be 1.
    EXPECT_EQ(Counter(), 1 + static_cast<int>(GetParam().lines.size()));
    // Once every key is released, no arrow button may be left down.
    for (const char* name : kArrowButtons)
        EXPECT_FALSE(control<QAbstractButton>(name)->isChecked()) << name;
}

INSTANTIATE_TEST_SUITE_P(Keys, KeySemanticsTest, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VizsgalTest, ButtonOfAHeldKeyStaysDownUntilTheKeyIsReleased)
{
    showWindow();
    auto* button = control<QAbstractButton>("SpeedButton3");
    // Key_Down presses the Bottom button, SpeedButton3, and the flagged repeat pair after it must
    // not release that button.
    SendKey(window.get(), Press, Qt::Key_Down);
    EXPECT_TRUE(button->isChecked());
    SendKey(window.get(), Release, Qt::Key_Down, true);
    SendKey(window.get(), Press, Qt::Key_Down, true);
    EXPECT_TRUE(button->isChecked());
    SendKey(window.get(), Release, Qt::Key_Down);
    EXPECT_FALSE(button->isChecked());
}

// Arrow keys aimed at a control answer instead of moving in it.
class KeyPreviewTest : public VizsgalTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(KeyPreviewTest, ArrowKeyAimedAtAControlAnswers)
{
    showWindow();
    auto* target = control<QWidget>(GetParam());
    // Focus is given to a list or a memo that would otherwise use arrow keys to move.
    target->setFocus();
    PressAndRelease(target, Qt::Key_Down);
    // Down answers item 1 with Bottom, Right answers item 2, and the counter ends at 3.
    EXPECT_EQ(Lines(), std::vector<std::string>{ExpectedLine(1, Bottom)});
    PressAndRelease(target, Qt::Key_Right);
    EXPECT_EQ(Lines().size(), 2u);
    EXPECT_EQ(Counter(), 3);
}

INSTANTIATE_TEST_SUITE_P(Controls, KeyPreviewTest, ::testing::Values("Valasz", "Memo1", "Memo4"));

class ArrowButtonTest : public VizsgalTest, public ::testing::WithParamInterface<int> {};

TEST_P(ArrowButtonTest, ClickRecordsItsPositionAndSpringsBackUp)
{
    showWindow();
    const int position = GetParam();
    // A click on any arrow answers item 1 with that button's position.
    ClickButton(window.get(), kArrowButtons[position]);
    const std::string expected[4] = {"1:te:ke,ga,ad", "1:ke:te,ga,ad", "1:ga:te,ke,ad", "1:ad:te,ke,ga"};
    EXPECT_EQ(Lines(), std::vector<std::string>{expected[position]});
    EXPECT_FALSE(control<QAbstractButton>(kArrowButtons[position])->isChecked());
    EXPECT_EQ(Counter(), 2);
    // The Left label now shows 3, the base entry of item 2.
    EXPECT_EQ(labelText(Left), "3");
    EXPECT_EQ(ToCp1250(window->windowTitle()), Cp1250("Vizsgálat - 2 / 162"));
}

INSTANTIATE_TEST_SUITE_P(Positions, ArrowButtonTest, ::testing::Values(Left, Top, Bottom, Right));

// The widths are the window's outer widths, frame included: the client area
// is narrower by the frame that the platform reports (the offscreen platform
// reports one too).
TEST_F(VizsgalTest, F10AndTheWidthButtonsSetTheOuterWidth)
{
    showWindow();
    const int height = window->height();
    // The frame is the difference between the outer width and the client width.
    const int frame = window->frameGeometry().width() - window->width();
    EXPECT_EQ(window->width(), 516);
    struct Step {
        const char* action;
        int width;
    };
    // F10 sets 670 when the outer width is 540, and 540 otherwise; SpeedButton5 sets 640 and
    // SpeedButton6 sets 524.
    const Step steps[] = {{"F10", 540}, {"F10", 670}, {"F10", 540}, {"F10", 670}, {"SpeedButton5", 640},
                          {"F10", 540}, {"SpeedButton6", 524}, {"F10", 540}, {"SpeedButton5", 640}};
    for (const Step& step : steps) {
        if (std::string(step.action) == "F10")
            PressAndRelease(window.get(), Qt::Key_F10);
        else
            ClickButton(window.get(), step.action);
        EXPECT_EQ(window->frameGeometry().width(), step.width) << step.action;
        EXPECT_EQ(window->width(), step.width - frame) << step.action;
        // The height never changes, and no step records an answer.
        EXPECT_EQ(window->height(), height) << step.action;
    }
    EXPECT_TRUE(Lines().empty());
}

TEST_F(VizsgalTest, StopClosesAndOpeningAgainShowsTheClosingScreen)
{
    // Starts at the last item, so a single answer reaches the closing screen.
    Examination().CurrentItem = kItemCount;
    struct Seen {
        bool active = false;
        std::string caption;
        bool stop = false;
    };
    Seen lastItem, afterAnswer, reopened;
    ModalDriver driver;
    // The first callback runs during the first exec showing and the second during the second; each
    // ends with STOP, which returns from exec.
    driver
        .expect("vizsg",
                [&](QWidget*) {
                    const bool active = QTest::qWaitForWindowActive(window.get());
                    lastItem = {active, ToCp1250(window->windowTitle()), stopVisible()};
                    PressAndRelease(window.get(), Qt::Key_Right);
                    afterAnswer = {active, ToCp1250(window->windowTitle()), stopVisible()};
                    ClickButton(window.get(), "StopGomb");
                })
        .expect("vizsg", [&](QWidget*) {
            const bool active = QTest::qWaitForWindowActive(window.get());
            reopened = {active, ToCp1250(window->windowTitle()), stopVisible()};
            // On the reopened closing screen, no key or click adds a line.
            for (int key : kArrowKeys)
                PressAndRelease(window.get(), key);
            for (const char* name : kArrowButtons)
                ClickButton(window.get(), name);
            ClickButton(window.get(), "StopGomb");
        });
    // Both showings must hide the background window together with the answer window.
    for (int showing = 0; showing < 2; ++showing) {
        hatter->show();
        window->exec();
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(hatter->isVisible());
    }
    EXPECT_TRUE(driver.failures().isEmpty()) << driver.failures().join(QLatin1Char('\n')).toStdString();

    EXPECT_TRUE(lastItem.active && reopened.active);
    EXPECT_EQ(lastItem.caption, Cp1250("Vizsgálat - 162 / 162"));
    EXPECT_FALSE(lastItem.stop);
    for (const Seen& closing : {afterAnswer, reopened}) {
        EXPECT_EQ(closing.caption, Cp1250("Vizsgálat - 163 / 162"));
        EXPECT_TRUE(closing.stop);
    }
    // Only the Right answer to item 162 is recorded.
    EXPECT_EQ(Lines(), std::vector<std::string>{ExpectedLine(kItemCount, Right)});
    EXPECT_EQ(Counter(), kClosingItem);
}

// An arrow still held when STOP closes the window is up again at the next
// opening: after a new examination its first press answers item 1.
TEST_F(VizsgalTest, ArrowHeldThroughStopAnswersTheFirstItemOfTheNextExamination)
{
    // The closing screen makes the held Left record nothing; the key is never released before
    // STOP.
    Examination().CurrentItem = kClosingItem;
    std::vector<bool> active;
    ModalDriver driver;
    driver
        .expect("vizsg",
                [&](QWidget*) {
                    active.push_back(QTest::qWaitForWindowActive(window.get()));
                    SendKey(window.get(), Press, Qt::Key_Left);
                    ClickButton(window.get(), "StopGomb");
                })
        .expect("vizsg", [&](QWidget*) {
            active.push_back(QTest::qWaitForWindowActive(window.get()));
            PressAndRelease(window.get(), Qt::Key_Left);
            // STOP is invoked directly through StopGombClick, not through a click.
            window->StopGombClick();
        });
    hatter->show();
    window->exec();
    // A new examination between the two showings puts the counter back at item 1.
    ResetForNewExamination();
    hatter->show();
    window->exec();
    EXPECT_TRUE(driver.failures().isEmpty()) << driver.failures().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(active, std::vector<bool>({true, true}));
    EXPECT_EQ(Lines(), std::vector<std::string>{"1:te:ke,ga,ad"});
    EXPECT_EQ(Counter(), 2);
}

// Widened, the answers list shows every answer line whole beside its vertical
// scroll bar, with no horizontal one.
TEST_F(VizsgalTest, AnswersListShowsWholeLinesBesideItsScrollBar)
{
    // The record is filled directly with 162 lines, all answered Left, and the window never
    // answers anything itself.
    for (int item = 1; item <= kItemCount; ++item)
        Examination().Answers.append(ExpectedLine(item, Left));
    showWindow();
    auto* list = control<QListView>("Valasz");
    EXPECT_FALSE(list->isVisible()) << "out of view, yet kept in step";
    // SpeedButton5 widens the window to 640, which brings the list into view.
    ClickButton(window.get(), "SpeedButton5");
    // Lets the layout settle so that list and scroll bar visibility are current.
    QCoreApplication::processEvents();
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(list->verticalScrollBar()->isVisible());
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    // Each line's size hint must fit within the viewport width beside the vertical scroll bar.
    for (int row = 0; row < kItemCount; ++row)
        EXPECT_LE(list->sizeHintForIndex(list->model()->index(row, 0)).width(), list->viewport()->width())
            << Lines()[row];
}

// A counter that names no item: nothing to choose, and STOP is the way out.
class NoItemTest : public VizsgalTest, public ::testing::WithParamInterface<int> {};

TEST_P(NoItemTest, OffersNoChoiceAndStopCloses)
{
    // The counter is a byte; 0, 200 and 255 each name no item.
    const auto counter = static_cast<std::uint8_t>(GetParam());
    Examination().CurrentItem = counter;
    std::vector<std::string> shown;
    bool active = false;
    bool stop = false;
    bool openAfterEscape = false;
    ModalDriver driver;
    driver.expect("vizsg", [&](QWidget*) {
        active = QTest::qWaitForWindowActive(window.get());
        for (int position = Left; position <= Right; ++position) {
            shown.push_back(memoText(position));
            shown.push_back(labelText(position));
        }
        stop = stopVisible();
        for (int key : kArrowKeys)
            PressAndRelease(window.get(), key);
        for (const char* name : kArrowButtons)
            ClickButton(window.get(), name);
        PressAndRelease(window.get(), Qt::Key_Escape);
        openAfterEscape = window->isVisible();
        ClickButton(window.get(), "StopGomb");
    });
    hatter->show();
    window->exec();
    EXPECT_TRUE(driver.failures().isEmpty()) << driver.failures().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(hatter->isVisible());

    EXPECT_TRUE(active);
    // Four memos and four labels, all of them empty.
    EXPECT_EQ(shown, std::vector<std::string>(8));
    EXPECT_TRUE(stop);
    EXPECT_TRUE(openAfterEscape);
    EXPECT_TRUE(Lines().empty());
    // Neither keys nor clicks move the counter.
    EXPECT_EQ(Counter(), GetParam());
    EXPECT_FALSE(Examination().QuestionnaireDone);
}

INSTANTIATE_TEST_SUITE_P(Counters, NoItemTest, ::testing::Values(0, 200, 255));

TEST_F(VizsgalTest, EscapeDoesNotCloseTheWindow)
{
    showWindow();
    PressAndRelease(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
}

// After a load the answers read from the file stand before the counter's
// place; a key release selects the place that the next answer takes.
TEST_F(VizsgalTest, KeyReleaseSelectsThePlaceOfTheNextAnswer)
{
    // Four lines, as a load would leave them, with the counter at item 3.
    for (const char* line : {"1:te:ke,ga,ad", "2:el:hu,mi,ga", "3:mi:ve,ga,ke", "4:ad:ve,mi,ke"})
        Examination().Answers.append(line);
    Examination().CurrentItem = 3;
    showWindow();
    auto* list = control<QListView>("Valasz");
    const auto selectedRows = [list] {
        std::vector<int> rows;
        for (const QModelIndex& index : list->selectionModel()->selectedIndexes())
            rows.push_back(index.row());
        return rows;
    };
    // Shift records no answer, yet its release selects row counter - 1, here row 2.
    PressAndRelease(window.get(), Qt::Key_Shift);
    EXPECT_EQ(selectedRows(), std::vector<int>{2});
    PressAndRelease(window.get(), Qt::Key_Up);
    // The answer to item 3 is appended after the loaded lines, and the counter moves on to 4, so
    // row 3 is selected.
    EXPECT_EQ(Lines().back(), ExpectedLine(3, Top));
    EXPECT_EQ(selectedRows(), std::vector<int>{3});

    // Counter 9 points past the five lines, so no row is selected.
    Examination().CurrentItem = 9;
    PressAndRelease(window.get(), Qt::Key_Shift);
    EXPECT_TRUE(selectedRows().empty());
}

// The results sheet shows the same list through a model of its own.
TEST_F(VizsgalTest, EveryAnswersViewShowsTheRecordsList)
{
    // A second model over the same answer list, like the one the results sheet uses.
    AnswersModel sheetModel(Examination().Answers);
    QAbstractItemModel* windowModel = control<QListView>("Valasz")->model();
    const auto rows = [](const QAbstractItemModel& model) {
        std::vector<std::string> texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts.push_back(ToCp1250(model.index(row, 0).data().toString()));
        return texts;
    };
    showWindow();
    PressAndRelease(window.get(), Qt::Key_Left);
    // A line appended straight to the record must show up in both models.
    Examination().Answers.append(Cp1250("7:kö:te,ve,el"));
    const std::vector<std::string> expected = {"1:te:ke,ga,ad", Cp1250("7:kö:te,ve,el")};
    EXPECT_EQ(rows(*windowModel), expected);
    EXPECT_EQ(rows(sheetModel), expected);

    ResetForNewExamination();
    // After the reset both models report no rows, so each one reads its rows through the record.
    EXPECT_EQ(windowModel->rowCount(), 0);
    EXPECT_EQ(sheetModel.rowCount(), 0);
}

// Every answer's time runs from its item being shown to the key press or
// click that answered it; the closing screen records none.
TEST_F(VizsgalTest, EachAnswerTakesItsTimeFromItsItemShownToTheChoice)
{
    // A fake clock in milliseconds; SetAnswerClock returns the clock it replaced, which is
    // restored once the keys are done.
    std::int64_t now = 1000;
    const AnswerClock previous = SetAnswerClock([&now] { return now; });
    // Starting at item 161 puts the third choice on the closing screen.
    Examination().CurrentItem = 161;
    showWindow();
    // 2500 ms pass before item 161 is answered and 400 ms before item 162; the 7000 ms spent on
    // the closing screen are never recorded.
    now += 2500;
    PressAndRelease(window.get(), Qt::Key_Left);
    now += 400;
    ClickButton(window.get(), "SpeedButton3");
    now += 7000;
    PressAndRelease(window.get(), Qt::Key_Up);
    SetAnswerClock(previous);
    EXPECT_EQ(Examination().Times, (AnswerTimes{{161, 2500}, {162, 400}}));
    EXPECT_EQ(Lines().size(), 2u);
}

TEST_F(VizsgalTest, AnswerTimesRunOnTheRealClock)
{
    showWindow();
    // qWait processes events while real time passes, so item 1's time must be at least 150 ms.
    QTest::qWait(150);
    PressAndRelease(window.get(), Qt::Key_Right);
    ASSERT_EQ(Examination().Times.size(), 1u);
    EXPECT_GE(Examination().Times.at(1), 150);
}

}
