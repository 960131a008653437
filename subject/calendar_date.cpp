/*
 * Maps between a date and its cell in the six-row, Sunday-first month grid, steps whole months and
 * formats the examination date; both grid mappings shift by the column of the month's first day.
 */
#include "subject/calendar_date.h"

#include <cstdio>

namespace {

// The column of the month's first day: 0 for Sunday (QDate counts Monday 1 to Sunday 7).
int FirstDayColumn(const QDate& date)
{
    return QDate(date.year(), date.month(), 1).dayOfWeek() % kWeekDays;
}

}

std::optional<int> DayInCell(const QDate& date, GridCell cell)
{
    // Example: a month beginning on a Wednesday (column 3). Row 0, column 3 gives 0 + 3 - 3 + 1 =
    // 1, the first day; row 0, column 2 gives 0, a blank cell.
    const int day = cell.weekRow * kWeekDays + cell.column - FirstDayColumn(date) + 1;
    if (day < 1 || day > date.daysInMonth())
        return std::nullopt;
    return day;
}

GridCell CellOfDay(const QDate& date)
{
    const int index = FirstDayColumn(date) + date.day() - 1;
    return {index / kWeekDays, index % kWeekDays};
}

QDate PreviousMonth(const QDate& date)
{
    return date.addMonths(-1);
}

QDate NextMonth(const QDate& date)
{
    return date.addMonths(1);
}

std::string ExamDateText(const QDate& date)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d.%02d.%02d.", date.year(), date.month(), date.day());
    return text;
}
