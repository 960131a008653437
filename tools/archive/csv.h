#pragma once
// The research export: one CSV row per examination (RFC 4180, UTF-8, CR LF
// line ends, a field quoted only when it holds the separator, a quote or a
// line end). The Excel style is what a Hungarian-locale spreadsheet opens by
// double click: a byte-order mark, ";" between fields, a decimal comma, and
// texts a spreadsheet would not keep as they are written so that it shows
// them as text (SpreadsheetText).
#include "examination/examination_record.h"

#include <string>

struct CsvStyle {
    char separator;
    char decimalPoint;
    bool byteOrderMark;
    bool textAsText;  // texts through SpreadsheetText
};

inline constexpr CsvStyle kPlainCsv{',', '.', false, false};
inline constexpr CsvStyle kExcelCsv{';', ',', true, true};

// What goes before the header: the byte-order mark of the Excel style.
std::string CsvPreamble(const CsvStyle& style);
// The header row, with its line end.
std::string CsvHeader(const CsvStyle& style);
// The row of an examination read from a file, with the answer times beside
// it; the file name is UTF-8, the record's texts code page 1250. A figure
// that cannot be measured is an empty field (NA to R and pandas).
std::string CsvRow(const CsvStyle& style, const std::string& fileName, const ExaminationRecord& record);
// One UTF-8 field, quoted when it needs to be.
std::string CsvField(const std::string& text, char separator);
// A text as a spreadsheet shows it as text: one that begins with "=", "+",
// "-", "@", a tab or a carriage return (a formula to a spreadsheet) or that
// holds digits and nothing but blanks and the signs . , : / + - % besides (a
// number, a date or a time to it, "007" becoming 7) gets a leading tab, which
// keeps it text.
// Any other text stays as it is.
std::string SpreadsheetText(const std::string& text);
