/*
 * Drives the TKalend calendar dialog through the subject fixture. The dialog is shown modally,
 * clicked, keyed and read back through its named child widgets, and the confirmed date is checked
 * in the Edit3 field of the SzemAd form. Most tests call start, make a calendar for a fixed start
 * day, and hand showCalendar the steps to run while it is up. Those steps must confirm a date,
 * since only confirming closes the dialog. A caption is the year label and the month label joined
 * by a space.
 */
#include "subject/calendar_date.h"
#include "subject/kalendar.h"
#include "subject/month_view.h"
#include "subject/szem_ad.h"
#include "subject_test.h"

#include <QLabel>
#include <QPainter>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Index 0 is január, so month m is kMonths[m - 1]; the names are UTF-8 and are read with
// QString::fromUtf8.
const char* const kMonths[] = {"január", "február", "március",   "április", "május",    "június",
                               "július", "augusztus", "szeptember", "október", "november", "december"};

class CalendarTest : public SubjectTest {
protected:
    // A calendar whose program started on the given day.
    TKalend* calendarStartedOn(const QDate& today) { return new TKalend(forms().SDIAppForm, today); }

    // Shows the calendar and runs the steps on it; they must confirm a date.
    void showCalendar(TKalend* kalend, const std::function<void(TKalend*)>& steps)
    {
        // "Kalend" is the window the modal driver waits for; the widget it passes is ignored, and
        // the steps get the calendar itself.
        showModal([kalend] { kalend->exec(); }, "Kalend", [kalend, steps](QWidget*) { steps(kalend); });
    }

    // Children are looked up by their object names, the same names the layout test checks.
    static MonthView* view(TKalend* k) { return k->findChild<MonthView*>(QStringLiteral("Calendar1")); }
    static QDate displayed(TKalend* k) { return view(k)->date(); }
    static QString captions(TKalend* k)
    {
        return k->findChild<QLabel*>(QStringLiteral("EvSzam"))->text() + QLatin1Char(' ') +
               k->findChild<QLabel*>(QStringLiteral("Honap"))->text();
    }
    static void click(TKalend* k, const char* button)
    {
        QTest::mouseClick(k->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
    }
    // A click into the cell of the month view: row 1 is the first week row.
    static void clickCell(TKalend* k, int row, int column, bool twice = false)
    {
        // Clicking the centre of the rectangle from cellRect keeps the click inside the cell
        // whatever its size; twice sends a double click, which confirms.
        const QPoint centre = view(k)->cellRect(row, column).center();
        if (twice)
            QTest::mouseDClick(view(k), Qt::LeftButton, {}, centre);
        else
            QTest::mouseClick(view(k), Qt::LeftButton, {}, centre);
    }

    // The confirmed date lands in this field, formatted as ExamDateText formats it.
    QString examDateField() { return forms().SzemAd->Edit3->text(); }
};

TEST_F(CalendarTest, FirstShowingIsTodayAndConfirmingWritesIt)
{
    // The default calendar starts at the current day, so the expected date is read from the system
    // clock.
    const QDate today = QDate::currentDate();
    start();
    QDate shown;
    QString shownCaptions;
    bool viewHasFocus = false;
    showCalendar(forms().Kalend, [&](TKalend* k) {
        shown = displayed(k);
        shownCaptions = captions(k);
        viewHasFocus = k->focusWidget() == view(k);
        click(k, "OKbutton");
    });
    EXPECT_EQ(shown, today);
    // Both year and month carry a full stop, for example "2000. május.".
    EXPECT_EQ(shownCaptions, QString::number(today.year()) + QStringLiteral(". ") +
                                 QString::fromUtf8(kMonths[today.month() - 1]) + QLatin1Char('.'));
    EXPECT_TRUE(viewHasFocus);
    // O.K. writes the shown date into the field in exam-date form and hides the dialog.
    EXPECT_EQ(examDateField().toStdString(), ExamDateText(today));
    EXPECT_FALSE(forms().Kalend->isVisible());
}

TEST_F(CalendarTest, WindowLook)
{
    start();
    TKalend* k = calendarStartedOn(QDate(2000, 5, 7));
    EXPECT_EQ(k->windowTitle(), QStringLiteral("Naptár"));
    // All sizes and places are fixed pixel values. The month view's (8, 8) is counted inside
    // Panel1, not from the window's corner.
    EXPECT_EQ(k->size(), QSize(418, 223));
    EXPECT_TRUE(k->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(k->palette().color(QPalette::Window), QColor(0, 255, 255));
    struct Control {
        const char* name;
        const char* caption;
        QRect place;  // on the window
    };
    const Control controls[] = {
        {"OKbutton", "O.K.", {356, 32, 57, 25}},
        {"PrevMonth", "előző hónap", {8, 184, 153, 33}},
        {"Now", "mai nap", {168, 184, 89, 33}},
        {"nextMonth", "következő hónap", {264, 184, 149, 33}},
    };
    for (const auto& c : controls) {
        auto* button = k->findChild<QPushButton*>(QLatin1String(c.name));
        ASSERT_TRUE(button) << c.name;
        EXPECT_EQ(button->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(button->geometry(), c.place) << c.name;
    }
    EXPECT_EQ(k->findChild<QWidget*>(QStringLiteral("Panel1"))->geometry(), QRect(8, 32, 341, 145));
    EXPECT_EQ(view(k)->geometry(), QRect(8, 8, 325, 129));
    EXPECT_EQ(k->findChild<QLabel*>(QStringLiteral("EvSzam"))->pos(), QPoint(12, 4));
    EXPECT_EQ(k->findChild<QLabel*>(QStringLiteral("Honap"))->pos(), QPoint(76, 4));
    EXPECT_EQ(captions(k), QStringLiteral("2000. május."));

    // The day-name strip has seven 45-pixel columns starting with Sunday, and all seven items are
    // selected.
    auto* strip = k->findChild<QTableWidget*>(QStringLiteral("NapokNeve"));
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->geometry(), QRect(8, 8, 325, 17));
    const QStringList names = {" vas.", "hétfő", " kedd", "szerda", " csüt.", "péntek", " szomb."};
    ASSERT_EQ(strip->columnCount(), names.size());
    for (int column = 0; column < names.size(); ++column) {
        EXPECT_EQ(strip->item(0, column)->text(), names[column]) << column;
        EXPECT_EQ(strip->columnWidth(column), 45) << column;
    }
    EXPECT_EQ(strip->selectedItems().size(), 7);
    EXPECT_EQ(strip->palette().color(QPalette::Base), QColor(0, 0, 128));
    EXPECT_EQ(strip->palette().color(QPalette::Text), QColor(Qt::yellow));
}

TEST_F(CalendarTest, MonthStepsFollowTheYearAndTheCaptions)
{
    start();
    TKalend* k = calendarStartedOn(QDate(2000, 1, 15));
    QStringList forward, backward;
    showCalendar(k, [&](TKalend* k) {
        for (int i = 0; i < 12; ++i) {
            click(k, "nextMonth");
            forward << captions(k);
        }
        click(k, "PrevMonth");
        backward << captions(k);
        for (int i = 0; i < 12; ++i)
            click(k, "PrevMonth");
        backward << captions(k);
        click(k, "OKbutton");
    });
    // Twelve forward steps from January 2000 pass February to December 2000 and then January 2001;
    // month 13 takes its name from index 12 % 12 = 0 and belongs to 2001. One step back gives
    // December 2000, and twelve more give December 1999. The 15th survives every step, so
    // 1999.12.15. is confirmed.
    QStringList expected;
    for (int month = 2; month <= 13; ++month)
        expected << QStringLiteral("%1. %2.").arg(month <= 12 ? 2000 : 2001).arg(QString::fromUtf8(kMonths[(month - 1) % 12]));
    EXPECT_EQ(forward, expected);
    EXPECT_EQ(backward, (QStringList{"2000. december.", "1999. december."}));
    EXPECT_EQ(examDateField(), QStringLiteral("1999.12.15."));
}

TEST_F(CalendarTest, AMonthWithoutTheDayTakesItsLastDay)
{
    start();
    struct Case {
        QDate start;
        const char* button;
        QString captions;
        QString confirmed;
    };
    // No start day exists in the target month, so the day becomes that month's last: 31 January
    // goes to 28 February 2001 but to 29 February 2000. 31 December to January keeps the 31st.
    const Case cases[] = {
        {QDate(2001, 1, 31), "nextMonth", QStringLiteral("2001. február."), QStringLiteral("2001.02.28.")},
        {QDate(2000, 1, 31), "nextMonth", QStringLiteral("2000. február."), QStringLiteral("2000.02.29.")},
        {QDate(2000, 3, 30), "PrevMonth", QStringLiteral("2000. február."), QStringLiteral("2000.02.29.")},
        {QDate(2000, 5, 31), "nextMonth", QStringLiteral("2000. június."), QStringLiteral("2000.06.30.")},
        {QDate(2000, 12, 31), "nextMonth", QStringLiteral("2001. január."), QStringLiteral("2001.01.31.")},
    };
    for (const auto& c : cases) {
        TKalend* k = calendarStartedOn(c.start);
        QString shown;
        showCalendar(k, [&](TKalend* k) {
            click(k, c.button);
            shown = captions(k);
            click(k, "OKbutton");
        });
        EXPECT_EQ(shown, c.captions) << c.confirmed.toStdString();
        EXPECT_EQ(examDateField(), c.confirmed);
    }
    // No error may be reported while stepping.
    EXPECT_TRUE(errors.empty());
}

TEST_F(CalendarTest, BlankCellsCannotBeChosenAndADoubleClickOnOneConfirmsTheDisplayedDate)
{
    start();
    // May 2000 begins on a Monday and ends on a Wednesday.
    TKalend* k = calendarStartedOn(QDate(2000, 5, 7));
    // Clicks on blank cells leave the displayed date unchanged. 7 May stays until the 1st is
    // picked, and the 1st stays until the 31st is picked. View rows are one more than GridCell
    // rows, so 31 May, at grid {4, 3}, is clicked at row 5, column 3.
    std::vector<QDate> seen;
    showCalendar(k, [&](TKalend* k) {
        clickCell(k, 1, 0);  // the Sunday before the 1st
        seen.push_back(displayed(k));
        clickCell(k, 1, 1);
        seen.push_back(displayed(k));
        clickCell(k, 5, 4);  // the Thursday after the 31st
        seen.push_back(displayed(k));
        clickCell(k, 6, 6);
        seen.push_back(displayed(k));
        clickCell(k, 5, 3);
        seen.push_back(displayed(k));
        clickCell(k, 0, 3);  // the header row
        seen.push_back(displayed(k));
        // A double click on a blank cell confirms the date already displayed, 31 May.
        clickCell(k, 6, 0, true);
    });
    EXPECT_EQ(seen, (std::vector<QDate>{QDate(2000, 5, 7), QDate(2000, 5, 1), QDate(2000, 5, 1), QDate(2000, 5, 1),
                                        QDate(2000, 5, 31), QDate(2000, 5, 31)}));
    EXPECT_EQ(examDateField(), QStringLiteral("2000.05.31."));
}

TEST_F(CalendarTest, DoubleClickOnADayConfirmsThatDay)
{
    start();
    TKalend* k = calendarStartedOn(QDate(2000, 5, 7));
    // 9 May 2000 is the Tuesday of the second week row.
    showCalendar(k, [](TKalend* k) { clickCell(k, 2, 2, true); });
    EXPECT_EQ(examDateField(), QStringLiteral("2000.05.09."));
}

TEST_F(CalendarTest, ArrowKeysMoveTheDayWithinTheMonthOnly)
{
    start();
    TKalend* k = calendarStartedOn(QDate(2000, 5, 2));
    std::vector<int> days;
    showCalendar(k, [&](TKalend* k) {
        // From 2 May, Left reaches the 1st and stops there, and Up from the 1st keeps it. Down
        // adds seven days and Right one, giving 8, 9, 16, 23 and 30. Down from the 30th would
        // leave May and is ignored. Right reaches the 31st and then stops.
        for (Qt::Key key : {Qt::Key_Left, Qt::Key_Left, Qt::Key_Up, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down,
                            Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Right}) {
            QTest::keyClick(view(k), key);
            days.push_back(displayed(k).day());
        }
        click(k, "OKbutton");
    });
    EXPECT_EQ(days, (std::vector<int>{1, 1, 1, 8, 9, 16, 23, 30, 30, 30, 31, 31}));
}

TEST_F(CalendarTest, NowReturnsToTheStartDate)
{
    start();
    TKalend* k = calendarStartedOn(QDate(2000, 2, 29));
    QString afterSteps, afterNow;
    showCalendar(k, [&](TKalend* k) {
        // The 29th survives March, April and the way back, down to January 2000, where the click
        // picks the 5th. Now then returns to the calendar's start date, not the system date.
        for (const char* button : {"nextMonth", "nextMonth", "PrevMonth", "PrevMonth", "PrevMonth"})
            click(k, button);
        clickCell(k, 2, 3);  // 1 January 2000 is a Saturday: Wednesday the 5th
        afterSteps = captions(k) + QLatin1Char(' ') + QString::number(displayed(k).day());
        click(k, "Now");
        afterNow = captions(k);
        click(k, "OKbutton");
    });
    EXPECT_EQ(afterSteps, QStringLiteral("2000. január. 5"));
    EXPECT_EQ(afterNow, QStringLiteral("2000. február."));
    EXPECT_EQ(examDateField(), QStringLiteral("2000.02.29."));
}

TEST_F(CalendarTest, EachShowingStartsAtTheDateLastDisplayedAndOnlyConfirmingCloses)
{
    start();
    TKalend* k = calendarStartedOn(QDate(2000, 5, 7));
    bool stayedOpen = false;
    showCalendar(k, [&](TKalend* k) {
        // Neither Escape nor close hides the dialog, so the steps can still move a month ahead and
        // confirm.
        QTest::keyClick(view(k), Qt::Key_Escape);
        k->close();
        stayedOpen = k->isVisible();
        click(k, "nextMonth");
        click(k, "OKbutton");
    });
    EXPECT_TRUE(stayedOpen);
    // The field is changed between showings, yet the calendar reopens at 7 June 2000, the date it
    // last displayed, not at the field's text.
    forms().SzemAd->Edit3->setText(QStringLiteral("1999.01.01."));
    QDate reopened;
    QString reopenedCaptions;
    showCalendar(k, [&](TKalend* k) {
        reopened = displayed(k);
        reopenedCaptions = captions(k);
        click(k, "OKbutton");
    });
    EXPECT_EQ(reopened, QDate(2000, 6, 7));
    EXPECT_EQ(reopenedCaptions, QStringLiteral("2000. június."));
    EXPECT_EQ(examDateField(), QStringLiteral("2000.06.07."));
}

// Only a double click and "O.K." confirm: Enter, wherever the focus is,
// writes nothing and leaves the calendar open.
TEST_F(CalendarTest, EnterConfirmsNothing)
{
    start();
    TKalend* k = calendarStartedOn(QDate(2000, 5, 7));
    forms().SzemAd->Edit3->setText(QStringLiteral("régi"));
    bool stayedOpen = true;
    QString field;
    showCalendar(k, [&](TKalend* k) {
        // Return and Enter are tried with the focus on the view and on each button, O.K. included;
        // none may close the dialog or write the field.
        QList<QWidget*> focused = {view(k)};
        for (QPushButton* button : k->findChildren<QPushButton*>())
            focused << button;
        for (QWidget* widget : focused)
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
                widget->setFocus();
                QTest::keyClick(widget, key);
                stayedOpen = stayedOpen && k->isVisible();
            }
        field = examDateField();
        click(k, "OKbutton");
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(field, QStringLiteral("régi"));
    EXPECT_EQ(examDateField(), QStringLiteral("2000.05.07."));
}

// Every day name shows whole in its 45-pixel cell: the ink of " szomb." in
// the strip is as wide as the name drawn with room to spare, and ends inside
// its cell.
TEST_F(CalendarTest, EveryDayNameFitsItsCell)
{
    start();
    TKalend* k = calendarStartedOn(QDate(2000, 5, 7));
    auto* strip = k->findChild<QTableWidget*>(QStringLiteral("NapokNeve"));
    // The columns of yellow ink between two x positions of an image.
    const auto ink = [](const QImage& image, int from, int to) {
        int first = -1, last = -1;
        for (int x = from; x < to; ++x)
            for (int y = 0; y < image.height(); ++y)
                if (qRed(image.pixel(x, y)) > 128) {
                    first = first < 0 ? x : first;
                    last = x;
                    break;
                }
        return std::pair{first, last};
    };
    QImage shown;
    showCalendar(k, [&](TKalend* k) {
        shown = strip->grab().toImage();
        click(k, "OKbutton");
    });
    for (int column = 0; column < strip->columnCount(); ++column) {
        const QString name = strip->item(0, column)->text();
        // The name is drawn with the strip's font into an image 200 pixels wide, so its ink is
        // never clipped and serves as the measure of the whole name.
        QImage free(200, 17, QImage::Format_RGB32);
        free.fill(QColor(0, 0, 128));
        QPainter painter(&free);
        painter.setFont(strip->font());
        painter.setPen(Qt::yellow);
        painter.drawText(QRect(0, 0, 200, 17), Qt::AlignLeft | Qt::AlignVCenter, name);
        painter.end();
        const auto [freeFirst, freeLast] = ink(free, 0, 200);
        // In the grabbed strip the ink must start inside the column, be as wide as the unclipped
        // drawing so that no letter is cut, and end before the column's last pixel.
        const int left = strip->columnViewportPosition(column);
        const auto [first, last] = ink(shown, left, left + 45);
        ASSERT_GE(first, left) << name.toStdString();
        EXPECT_EQ(last - first, freeLast - freeFirst) << name.toStdString();
        EXPECT_LT(last, left + 44) << name.toStdString();  // clear of the grid line
    }
}

TEST_F(CalendarTest, ClickingADayNameKeepsTheWholeStripSelected)
{
    start();
    TKalend* k = calendarStartedOn(QDate(2000, 5, 7));
    auto* strip = k->findChild<QTableWidget*>(QStringLiteral("NapokNeve"));
    int selected = 0;
    showCalendar(k, [&](TKalend* k) {
        // After a click on the Wednesday name, all seven items must still be selected.
        QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, strip->visualItemRect(strip->item(0, 3)).center());
        selected = strip->selectedItems().size();
        click(k, "OKbutton");
    });
    EXPECT_EQ(selected, 7);
}

}
