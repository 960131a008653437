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
    for (const char* column : {"consistency", "random_p", "top3", "differentiation", "rt_median_ms", "rt_fast",
                               "longest_run", "position_max_share"})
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

std::vector<std::string> KnownRowFields(const std::vector<std::string>& validity,
                                        const std::vector<std::string>& dates = {"1990.05.01", "2024.03.02"})
{
    std::vector<std::string> fields = {"AB12.plr", "AB12", "\"Kovács, \"\"Öcsi\"\" Ödön\"", dates[0], dates[1], "Dr. Szőke Éva",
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
            "0", "0", "0", "0", "0", "1", "1", "1", "0"};
    fields.insert(fields.end(), validity.begin(), validity.end());
    return fields;
}

TEST(CsvExport, HeaderNamesEveryColumnInOrder)
{
    EXPECT_EQ(CsvHeader(kPlainCsv), Joined(ExpectedColumns(), ','));
    EXPECT_EQ(CsvHeader(kExcelCsv), Joined(ExpectedColumns(), ';'));
    EXPECT_EQ(ExpectedColumns().size(), 117u);
}

// The four answers: every choice can follow one order (te first, then kö,
// then mi), so the fit explains them all: consistency 1; chance would give
// LL = 4 ln 1/4, so the statistic is 8 ln 4 = 11.09 and random_p
// e^-5.545 (1 + 5.545 + 15.37 + 28.42) = 0.1967. None of the lines fits the
// layout of its item but the first (item 1 at Left). No times.
TEST(CsvExport, KnownRowInUtf8WithTheNameQuoted)
{
    EXPECT_EQ(CsvRow(kPlainCsv, "AB12.plr", KnownExamination()),
              Joined(KnownRowFields({"1.000", "0.1967", "te-ko-mi", "2", "", "", "1", "1.000"}), ','));
}

TEST(CsvExport, ExcelStyleHasAByteOrderMarkSemicolonsDecimalCommasAndDatesAsText)
{
    EXPECT_EQ(CsvPreamble(kExcelCsv), "\xEF\xBB\xBF");
    EXPECT_EQ(CsvPreamble(kPlainCsv), "");
    EXPECT_EQ(CsvRow(kExcelCsv, "AB12.plr", KnownExamination()),
              Joined(KnownRowFields({"1,000", "0,1967", "te-ko-mi", "2", "", "", "1", "1,000"},
                                    {"\"\t1990.05.01\"", "\"\t2024.03.02\""}),
                     ';'));
}

TEST(CsvExport, TimesAndFewAnswers)
{
    ExaminationRecord record = KnownExamination();
    record.Times = {{1, 950}, {2, 1200}, {3, 3000}};
    const std::string row = CsvRow(kPlainCsv, "AB12.plr", record);
    EXPECT_TRUE(row.ends_with(",1.000,0.1967,te-ko-mi,2,1200,1,1,1.000\r\n")) << row;
    // Under two answers: no index, empty cells, never a number that looks measured.
    ExaminationRecord one;
    one.Answers.append("1:te:ke,ga,ad");
    ScoreAnswer(one, {"te", {"ke", "ga", "ad"}});
    EXPECT_TRUE(CsvRow(kPlainCsv, "x.plr", one).ends_with(",,,te,1,,,1,1.000\r\n"));
    EXPECT_TRUE(CsvRow(kPlainCsv, "x.plr", ExaminationRecord()).ends_with(",,,,0,,,,\r\n"));
}

// What a spreadsheet would take for a formula, a number, a date or a time
// gets a tab in front inside the quotes; everything else stays as written.
TEST(CsvExport, ExcelStyleKeepsFormulasAndNumberLikeTextsAsText)
{
    struct Case {
        std::string text;
        std::string field;
    };
    const Case cases[] = {
        {"=HYPERLINK(\"http://example.invalid/\";\"Kattints\")",
         "\"\t=HYPERLINK(\"\"http://example.invalid/\"\";\"\"Kattints\"\")\""},
        {"=1+2", "\"\t=1+2\""},
        {"+36 1 234", "\"\t+36 1 234\""},
        {"-x", "\"\t-x\""},
        {"@SUM(A1)", "\"\t@SUM(A1)\""},
        {"\tx", "\"\t\tx\""},
        {"\rx", "\"\t\rx\""},
        {"007", "\"\t007\""},
        {"12,5", "\"\t12,5\""},
        {"50%", "\"\t50%\""},
        {"1990.05.01", "\"\t1990.05.01\""},
        {"12:30", "\"\t12:30\""},
        {"AB12", "AB12"},
        {"Kiss-Nagy Anna", "Kiss-Nagy Anna"},
        {"a=b", "a=b"},
        {"Kiss; Anna", "\"Kiss; Anna\""},
        {"", ""},
        {" ", " "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CsvRow(kExcelCsv, c.text, ExaminationRecord()).substr(0, c.field.size() + 1), c.field + ";")
            << c.text;
        // The plain style writes them as they are.
        EXPECT_EQ(CsvRow(kPlainCsv, c.text, ExaminationRecord()).substr(0, CsvField(c.text, ',').size() + 1),
                  CsvField(c.text, ',') + ",")
            << c.text;
    }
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
