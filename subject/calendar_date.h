#pragma once
// The dates of the calendar date picker: the month grid it shows, its month
// steps and the text it writes into the examination-date field.
#include <QDate>
#include <optional>
#include <string>

// The month grid has seven columns, Sunday first, and six week rows; the
// month's first day lies in the first week row.
constexpr int kWeekRows = 6;
constexpr int kWeekDays = 7;

struct GridCell {
    int weekRow;  // 0 to 5
    int column;   // 0 is Sunday
    bool operator==(const GridCell&) const = default;
};

// The day of the date's month in a cell; none for the blank cells before the
// first and after the last day.
std::optional<int> DayInCell(const QDate& date, GridCell cell);
// The cell of a date in its month's grid.
GridCell CellOfDay(const QDate& date);

// One month earlier or later, across year ends. Where the target month lacks
// the day, the day becomes that month's last day (31 January, one month on:
// 28 or 29 February).
QDate PreviousMonth(const QDate& date);
QDate NextMonth(const QDate& date);

// Year, month and day with full stops, the month and day in two digits:
// 7 May 2000 is "2000.05.07.".
std::string ExamDateText(const QDate& date);
