/*
 * Tests the plain date functions behind the calendar: the exam-date text, one-month steps back and
 * forward, and the mapping between days and cells of a month grid that starts on Sunday. Each test
 * walks a table of dates and names the case when an expectation fails.
 */
#include <gtest/gtest.h>

#include "subject/calendar_date.h"

#include <QDate>

namespace {

TEST(CalendarDateTest, ExamDateHasTwoDigitMonthAndDayAndAFullStopAfterEach)
{
    // The year is not padded, so 987 keeps three digits, while month and day always take two; each
    // part is followed by a full stop.
    const std::pair<QDate, const char*> cases[] = {
        {QDate(2000, 5, 7), "2000.05.07."},   {QDate(2001, 1, 9), "2001.01.09."},
        {QDate(1999, 12, 31), "1999.12.31."}, {QDate(2010, 10, 10), "2010.10.10."},
        {QDate(2024, 2, 29), "2024.02.29."},  {QDate(987, 3, 4), "987.03.04."},
    };
    for (const auto& [date, text] : cases)
        EXPECT_EQ(ExamDateText(date), text) << text;
}

TEST(CalendarDateTest, MonthStepsCrossYearEndsAndClampToTheMonthsLastDay)
{
    struct Case {
        QDate from;
        QDate previous;
        QDate next;
    };
    // When the target month is shorter, the day drops to that month's last day: 31 January 2001
    // goes to 28 February, 31 January 2000 to 29 February of the leap year, and 31 March 2001 back
    // to 28 February. Steps across December and January change the year.
    const Case cases[] = {
        {QDate(2000, 1, 15), QDate(1999, 12, 15), QDate(2000, 2, 15)},
        {QDate(1999, 12, 15), QDate(1999, 11, 15), QDate(2000, 1, 15)},
        {QDate(2001, 1, 31), QDate(2000, 12, 31), QDate(2001, 2, 28)},
        {QDate(2000, 1, 31), QDate(1999, 12, 31), QDate(2000, 2, 29)},
        {QDate(2001, 3, 31), QDate(2001, 2, 28), QDate(2001, 4, 30)},
        {QDate(2000, 3, 30), QDate(2000, 2, 29), QDate(2000, 4, 30)},
        {QDate(2000, 5, 31), QDate(2000, 4, 30), QDate(2000, 6, 30)},
        {QDate(2000, 12, 31), QDate(2000, 11, 30), QDate(2001, 1, 31)},
        {QDate(2000, 2, 29), QDate(2000, 1, 29), QDate(2000, 3, 29)},
        {QDate(2000, 8, 1), QDate(2000, 7, 1), QDate(2000, 9, 1)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PreviousMonth(c.from), c.previous) << c.from.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(NextMonth(c.from), c.next) << c.from.toString(Qt::ISODate).toStdString();
    }
}

TEST(CalendarDateTest, MonthGridStartsOnSundayWithBlankCellsAroundTheMonth)
{
    struct Case {
        QDate month;
        GridCell first;  // cell of day 1
        GridCell last;   // cell of the last day
    };
    // A cell is {weekRow, column}, with column 0 for Sunday. 1 May 2000 is a Monday, so it sits at
    // {0, 1}. The 31st is 30 days later: index 1 + 30 = 31, row 31 / 7 = 4, column 31 % 7 = 3.
    const Case cases[] = {
        {QDate(2000, 5, 1), {0, 1}, {4, 3}},    // Monday 1 May to Wednesday 31 May
        {QDate(2000, 10, 1), {0, 0}, {4, 2}},   // begins on a Sunday
        {QDate(2009, 2, 1), {0, 0}, {3, 6}},    // 28 days from a Sunday: four full rows
        {QDate(2008, 8, 1), {0, 5}, {5, 0}},    // Friday 1 August 2008: six rows
        {QDate(2012, 12, 1), {0, 6}, {5, 1}},   // begins on a Saturday
        {QDate(2000, 2, 1), {0, 2}, {4, 2}},    // Tuesday 1 February, leap year: 29 days
    };
    for (const auto& c : cases) {
        const std::string name = c.month.toString(Qt::ISODate).toStdString();
        const QDate last(c.month.year(), c.month.month(), c.month.daysInMonth());
        EXPECT_EQ(CellOfDay(c.month), c.first) << name;
        EXPECT_EQ(CellOfDay(last), c.last) << name;
        EXPECT_EQ(DayInCell(c.month, c.first), 1) << name;
        EXPECT_EQ(DayInCell(last, c.last), last.day()) << name;
        // Every cell before the first day and after the last one is blank.
        int days = 0;
        // Each cell whose index, row * kWeekDays + column, lies between those of the first and
        // last day must hold a day, and every other cell none. DayInCell gives an empty optional
        // for a blank cell.
        for (int row = 0; row < kWeekRows; ++row) {
            for (int column = 0; column < kWeekDays; ++column) {
                const GridCell cell{row, column};
                const int index = row * kWeekDays + column;
                const bool inMonth = index >= c.first.weekRow * kWeekDays + c.first.column &&
                                     index <= c.last.weekRow * kWeekDays + c.last.column;
                EXPECT_EQ(DayInCell(c.month, cell).has_value(), inMonth) << name << " " << row << "," << column;
                days += inMonth;
            }
        }
        // The count of filled cells must equal the month's length, so no day is doubled or
        // missing.
        EXPECT_EQ(days, c.month.daysInMonth()) << name;
        // Any day of the month finds the same grid.
        EXPECT_EQ(DayInCell(last, c.first), 1) << name;
    }
}

}
