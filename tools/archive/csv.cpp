/*
 * Builds the export's text: a preamble, a header row and one row per examination record, each row
 * ended by CR LF. RowWriter joins fields with the style's separator. It sends texts through
 * CsvField or, in the Excel style, through ExcelField, and numbers through the formatters of
 * indices.h. The header and CsvRow must write their columns in the same order and count: ten
 * record columns, the chosen counts and then the area classes per area, the choice matrix row by
 * row, and then the eight summary figures.
 */
#include "tools/archive/csv.h"

#include "runtime/cp1250.h"
#include "tools/archive/indices.h"

#include <algorithm>
#include <optional>

namespace {

constexpr const char* kRecordColumns[] = {"file",     "code",    "name", "birth_date", "exam_date",
                                          "examiner", "education", "male", "current_item", "answers"};
constexpr const char* kSummaryColumns[] = {"consistency",  "random_p", "top3",        "differentiation",
                                           "rt_median_ms", "rt_fast",  "longest_run", "position_max_share"};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// An empty text begins with nothing and stays as it is.
bool BeginsAFormula(const std::string& text)
{
    return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

// Needs at least one digit and nothing but digits and these signs: "007", "12:30" and "1,5 %"
// match, while "12a" and an empty text do not.
bool LooksLikeANumber(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), IsDigit) &&
           std::all_of(text.begin(), text.end(),
                       [](char c) { return IsDigit(c) || std::string_view(" .,:/+-%").find(c) != std::string_view::npos; });
}

// Each quote inside is doubled and the whole is wrapped in quotes: say "hi" becomes "say ""hi""".
std::string Quoted(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// A field of the Excel style: the tab that keeps a text as text stands
// inside the quotes, where a spreadsheet does not drop it as a blank.
std::string ExcelField(const std::string& text, char separator)
{
    const std::string shown = SpreadsheetText(text);
    // An unchanged text follows the plain rule. A changed one is quoted even when it holds no
    // separator, so "007" becomes a quoted field holding a tab and then 007.
    return shown == text ? CsvField(text, separator) : Quoted(shown);
}

// Builds one row field by field. It holds the style by reference, so the style must outlive it;
// both styles are constants. finish moves the row out, so one writer serves one row.
class RowWriter {
public:
    explicit RowWriter(const CsvStyle& style) : style_(style) {}

    void text(const std::string& utf8)
    {
        field(style_.textAsText ? ExcelField(utf8, style_.separator) : CsvField(utf8, style_.separator));
    }
    void name(const char* column) { field(column); }
    void cp1250(const std::string& bytes) { text(FromCp1250(bytes).toStdString()); }
    void number(long long value) { field(std::to_string(value)); }
    void fraction(double value, int decimals) { field(FixedPoint(value, decimals, style_.decimalPoint)); }
    void significant(double value) { field(SignificantDigits(value, style_.decimalPoint)); }
    // An empty field where the figure cannot be measured.
    template <typename T, typename Write>
    void measured(const std::optional<T>& value, Write write)
    {
        // An absent figure still takes its place as an empty field, so every row keeps the
        // header's column count.
        if (value)
            write(*value);
        else
            field("");
    }

    std::string finish() { return std::move(row_) + "\r\n"; }

private:
    void field(const std::string& value)
    {
        // The separator goes before every field but the first, so a row never ends with a
        // separator.
        if (!first_)
            row_ += style_.separator;
        first_ = false;
        row_ += value;
    }

    const CsvStyle& style_;
    bool first_ = true;
    std::string row_;
};

template <typename Table>
void Numbers(RowWriter& row, const Table& values)
{
    for (const auto value : values)
        row.number(value);
}

void ValidityFields(RowWriter& row, const ValidityFigures& figures, const ScoreTables& scores)
{
    // One consistency index fills two columns: the index to three decimals and its p value to four
    // significant digits. Both are empty when ConsistencyOf had too few answers to fit.
    row.measured(figures.index, [&](const ConsistencyIndex& index) { row.fraction(index.consistency, 3); });
    row.measured(figures.index, [&](const ConsistencyIndex& index) { row.significant(index.randomP); });
    row.text(Top3(scores));
    row.number(Differentiation(scores));
    row.measured(figures.rtMedianMs, [&](std::int64_t median) { row.number(median); });
    row.measured(figures.rtFast, [&](int fast) { row.number(fast); });
    row.measured(figures.longestRun, [&](int run) { row.number(run); });
    row.measured(figures.positionMaxShare, [&](double share) { row.fraction(share, 3); });
}

}

std::string CsvPreamble(const CsvStyle& style)
{
    // The plain style begins straight with the header.
    return style.byteOrderMark ? "\xEF\xBB\xBF" : "";
}

std::string CsvHeader(const CsvStyle& style)
{
    RowWriter row(style);
    for (const char* column : kRecordColumns)
        row.name(column);
    // Area columns follow the area numbering through ColumnCode. The _nyp set comes before the
    // _oszt set, as CsvRow writes ChosenCount before AreaClass.
    for (const char* suffix : {"_nyp", "_oszt"})
        for (int area = 0; area < kAreaCount; ++area)
            row.name((ColumnCode(area) + std::string(suffix)).c_str());
    // Matrix columns run with the first area outer, the row-major order in which CsvRow walks
    // ChoiceMatrix: the first column is m_te_te, the second m_te_ke.
    for (int x = 0; x < kAreaCount; ++x)
        for (int y = 0; y < kAreaCount; ++y)
            row.name(("m_" + std::string(ColumnCode(x)) + "_" + ColumnCode(y)).c_str());
    for (const char* column : kSummaryColumns)
        row.name(column);
    return row.finish();
}

std::string CsvRow(const CsvStyle& style, const std::string& fileName, const ExaminationRecord& record)
{
    const ScoreTables& scores = record.Scores;
    RowWriter row(style);
    row.text(fileName);
    // The record's texts are code page 1250 and become UTF-8 before any quoting, so the separator
    // test sees the converted text.
    for (const std::string* text : {&record.SubjectCode, &record.SubjectName, &record.BirthDate, &record.ExamDate,
                                    &record.Examiner, &record.Education})
        row.cp1250(*text);
    // Sex is written as 1 or 0, and the answers column is the count of stored answer lines.
    row.number(record.IsMale ? 1 : 0);
    row.number(record.CurrentItem);
    row.number(static_cast<long long>(record.Answers.size()));
    Numbers(row, scores.ChosenCount);
    Numbers(row, scores.AreaClass);
    for (const auto& matrixRow : scores.ChoiceMatrix)
        Numbers(row, matrixRow);
    ValidityFields(row, ValidityOf(record), scores);
    return row.finish();
}

std::string CsvField(const std::string& text, char separator)
{
    // A field is quoted only when it holds the separator, a quote, CR or LF: with "," the text a,b
    // is quoted, while a;b stays bare.
    if (text.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string::npos)
        return text;
    return Quoted(text);
}

std::string SpreadsheetText(const std::string& text)
{
    return BeginsAFormula(text) || LooksLikeANumber(text) ? "\t" + text : text;
}
