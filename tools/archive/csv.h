#pragma once
// The research export: one CSV row per examination (RFC 4180, UTF-8, CR LF
// line ends, a field quoted only when it holds the separator, a quote or a
// line end). The Excel style is what a Hungarian-locale spreadsheet opens by
// double click: a byte-order mark, ";" between fields and a decimal comma.
#include "examination/examination_record.h"

#include <string>

struct CsvStyle {
    char separator;
    char decimalPoint;
    bool byteOrderMark;
};

inline constexpr CsvStyle kPlainCsv{',', '.', false};
inline constexpr CsvStyle kExcelCsv{';', ',', true};

// What goes before the header: the byte-order mark of the Excel style.
std::string CsvPreamble(const CsvStyle& style);
// The header row, with its line end.
std::string CsvHeader(const CsvStyle& style);
// The row of an examination read from a file; the file name is UTF-8, the
// record's texts code page 1250.
std::string CsvRow(const CsvStyle& style, const std::string& fileName, const ExaminationRecord& record);
// One UTF-8 field, quoted when it needs to be.
std::string CsvField(const std::string& text, char separator);
