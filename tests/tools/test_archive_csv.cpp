#include "tools/archive/csv.h"

#include "examination/examination_record.h"
#include "runtime/cp1250.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::vector<std::string> kCodes = {"te", "ke", "el", "ga", "ko", "ve", "hu", "ad", "mi"};

std::vector<std::string> ExpectedColumns()
{
    std::vector<std::string> columns = {"file",     "code",      "name", "birth_date",   "exam_date",
                                        "examiner", "education", "male", "current_item", "answers"};
    for (const auto& code : kCodes)
        columns.push_back(code + "_nyp");
    for (const auto& code : kCodes)
        columns.push_back(code + "_oszt");
    for (const auto& x : kCodes)
        for (const auto& y : kCodes)
            columns.push_back("m_" + x + "_" + y);
    for (const char* column : {"circular_triads", "consistency", "top3", "differentiation"})
        columns.push_back(column);
    return columns;
}

std::string Joined(const std::vector<std::string>& fields, char separator)
{
    std::string row;
    for (const auto& field : fields)
        row += (row.empty() ? "" : std::string(1, separator)) + field;
    return row + "\r\n";
}

// A male subject with education "g" who answered four items; the row below
// is worked out by hand from the norm table and the matrix.
ExaminationRecord KnownExamination()
{
    ExaminationRecord record;
    record.CurrentItem = 5;
    record.SubjectCode = "AB12";
    record.SubjectName = Cp1250("Kovács, \"Öcsi\" Ödön");
    record.BirthDate = "1990.05.01";
    record.ExamDate = "2024.03.02";
    record.Examiner = Cp1250("Dr. Szőke Éva");
    record.Education = Cp1250("g: gimnázium");
    record.IsMale = true;
    const std::string ko = Cp1250("kö");
    const AnswerCodes answers[] = {
        {"te", {"ke", "ga", "ad"}}, {"te", {"ke", "el", "mi"}}, {ko, {"te", "hu", "mi"}}, {"mi", {"ve", "hu", "ad"}}};
    int item = 1;
    for (const AnswerCodes& codes : answers) {
        record.Answers.append(BuildAnswerLine(item++, codes));
        ScoreAnswer(record, codes);
    }
    return record;
}

std::vector<std::string> KnownRowFields(const char* triads, const char* coefficient)
{
    return {"AB12.plr", "AB12", "\"Kovács, \"\"Öcsi\"\" Ödön\"", "1990.05.01", "2024.03.02", "Dr. Szőke Éva",
            "g: gimnázium", "1", "5", "4",
            // raw points
            "2", "0", "0", "0", "1", "0", "0", "0", "1",
            // classes: mi reaches its first bound of 1 for male "g"
            "1", "0", "0", "0", "1", "0", "0", "0", "2",
            // matrix rows te ... mi
            "0", "2", "1", "1", "0", "0", "0", "1", "1",
            "0", "0", "0", "0", "0", "0", "0", "0", "0",
            "0", "0", "0", "0", "0", "0", "0", "0", "0",
            "0", "0", "0", "0", "0", "0", "0", "0", "0",
            "1", "0", "0", "0", "0", "0", "1", "0", "1",
            "0", "0", "0", "0", "0", "0", "0", "0", "0",
            "0", "0", "0", "0", "0", "0", "0", "0", "0",
            "0", "0", "0", "0", "0", "0", "0", "0", "0",
            "0", "0", "0", "0", "0", "1", "1", "1", "0",
            // scores a: te 6, ke el ga ve 3.5, kö 5.5, hu ad 3, mi 4.5; d = 102 - 153.5 / 2
            triads, coefficient, "te-ko-mi", "2"};
}

TEST(CsvExport, HeaderNamesEveryColumnInOrder)
{
    EXPECT_EQ(CsvHeader(kPlainCsv), Joined(ExpectedColumns(), ','));
    EXPECT_EQ(CsvHeader(kExcelCsv), Joined(ExpectedColumns(), ';'));
    EXPECT_EQ(ExpectedColumns().size(), 113u);
}

TEST(CsvExport, KnownRowInUtf8WithTheNameQuoted)
{
    EXPECT_EQ(CsvRow(kPlainCsv, "AB12.plr", KnownExamination()), Joined(KnownRowFields("25.25", "0.158"), ','));
}

TEST(CsvExport, ExcelStyleHasAByteOrderMarkSemicolonsAndDecimalCommas)
{
    EXPECT_EQ(CsvPreamble(kExcelCsv), "\xEF\xBB\xBF");
    EXPECT_EQ(CsvPreamble(kPlainCsv), "");
    EXPECT_EQ(CsvRow(kExcelCsv, "AB12.plr", KnownExamination()), Joined(KnownRowFields("25,25", "0,158"), ';'));
}

TEST(CsvExport, QuotesOnlyFieldsThatNeedIt)
{
    struct Case {
        std::string text;
        char separator;
        std::string field;
    };
    const Case cases[] = {
        {"Kiss Anna", ',', "Kiss Anna"},
        {"", ',', ""},
        {"Kiss, Anna", ',', "\"Kiss, Anna\""},
        {"Kiss, Anna", ';', "Kiss, Anna"},
        {"Kiss; Anna", ';', "\"Kiss; Anna\""},
        {"Kiss; Anna", ',', "Kiss; Anna"},
        {"a \"b\"", ',', "\"a \"\"b\"\"\""},
        {"\"", ';', "\"\"\"\""},
        {"two\r\nlines", ',', "\"two\r\nlines\""},
        {"lf\nonly", ',', "\"lf\nonly\""},
        {"cr\ronly", ',', "\"cr\ronly\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CsvField(c.text, c.separator), c.field) << c.text;
}

}
