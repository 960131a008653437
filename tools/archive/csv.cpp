#include "tools/archive/csv.h"

#include "runtime/cp1250.h"
#include "tools/archive/indices.h"

namespace {

constexpr const char* kRecordColumns[] = {"file",     "code",    "name", "birth_date", "exam_date",
                                          "examiner", "education", "male", "current_item", "answers"};
constexpr const char* kSummaryColumns[] = {"circular_triads", "consistency", "top3", "differentiation"};

class RowWriter {
public:
    explicit RowWriter(char separator) : separator_(separator) {}

    void text(const std::string& utf8) { field(CsvField(utf8, separator_)); }
    void cp1250(const std::string& bytes) { text(FromCp1250(bytes).toStdString()); }
    void number(long long value) { field(std::to_string(value)); }

    std::string finish() { return std::move(row_) + "\r\n"; }

private:
    void field(const std::string& value)
    {
        if (!first_)
            row_ += separator_;
        first_ = false;
        row_ += value;
    }

    char separator_;
    bool first_ = true;
    std::string row_;
};

template <typename Table>
void Numbers(RowWriter& row, const Table& values)
{
    for (const auto value : values)
        row.number(value);
}

}

std::string CsvPreamble(const CsvStyle& style)
{
    return style.byteOrderMark ? "\xEF\xBB\xBF" : "";
}

std::string CsvHeader(const CsvStyle& style)
{
    RowWriter row(style.separator);
    for (const char* column : kRecordColumns)
        row.text(column);
    for (const char* suffix : {"_nyp", "_oszt"})
        for (int area = 0; area < kAreaCount; ++area)
            row.text(ColumnCode(area) + std::string(suffix));
    for (int x = 0; x < kAreaCount; ++x)
        for (int y = 0; y < kAreaCount; ++y)
            row.text("m_" + std::string(ColumnCode(x)) + "_" + ColumnCode(y));
    for (const char* column : kSummaryColumns)
        row.text(column);
    return row.finish();
}

std::string CsvRow(const CsvStyle& style, const std::string& fileName, const ExaminationRecord& record)
{
    const ScoreTables& scores = record.Scores;
    RowWriter row(style.separator);
    row.text(fileName);
    for (const std::string* text : {&record.SubjectCode, &record.SubjectName, &record.BirthDate, &record.ExamDate,
                                    &record.Examiner, &record.Education})
        row.cp1250(*text);
    row.number(record.IsMale ? 1 : 0);
    row.number(record.CurrentItem);
    row.number(static_cast<long long>(record.Answers.size()));
    Numbers(row, scores.ChosenCount);
    Numbers(row, scores.AreaClass);
    for (const auto& matrixRow : scores.ChoiceMatrix)
        Numbers(row, matrixRow);
    const Consistency consistency = ConsistencyOf(scores.ChoiceMatrix);
    row.text(consistency.circularTriads(style.decimalPoint));
    row.text(consistency.coefficient(style.decimalPoint));
    row.text(Top3(scores));
    row.number(Differentiation(scores));
    return row.finish();
}

std::string CsvField(const std::string& text, char separator)
{
    if (text.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}
