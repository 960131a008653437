#include "reports/html_report.h"

#include "questionnaire/areas.h"
#include "runtime/cp1250.h"
#include "runtime/errors.h"
#include "runtime/whole_file.h"
#include "test_path.h"

#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::string ReadBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll().toStdString();
}

std::vector<std::string> Lines(const std::string& bytes)
{
    std::vector<std::string> lines;
    for (std::size_t from = 0, end; (end = bytes.find("\r\n", from)) != std::string::npos; from = end + 2)
        lines.push_back(bytes.substr(from, end - from));
    return lines;
}

struct EncodeCase {
    std::string text;
    std::string coded;
};

TEST(EncodeHtmlTest, AccentedLettersAndAngleBracketsBecomeEntitiesEverythingElseStays)
{
    const EncodeCase cases[] = {
        {"", ""},
        {"<b>", "&lt;b&gt;"},
        {"\xC1\xC9\xCD\xD3\xD5\xD6\xDA\xDB\xDC",
         "&Aacute;&Eacute;&Iacute;&Oacute;&Otilde;&Ouml;&Uacute;&Ucirc;&Uuml;"},
        {"\xE1\xE9\xED\xF3\xF5\xF6\xFA\xFB\xFC",
         "&aacute;&eacute;&iacute;&oacute;&otilde;&ouml;&uacute;&ucirc;&uuml;"},
        {"a & \"b\"", "a & \"b\""},
        {Cp1250("Dvořák ä Č"), "Dvo\xF8&aacute;k \xE4 \xC8"},
        {Cp1250("Kovács-"), "Kov&aacute;cs-"},
        {"-", "-"},
        {"a-b-", "a-b-"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EncodeHtml(c.text), c.coded) << c.text;
}

// The examination of the report fixture: every accented capital and small
// letter of the entity table, "<", ">", "&", trailing hyphens, an empty
// opinion line, and numbers that differ in every cell.
ExaminationRecord FixtureExamination()
{
    ExaminationRecord record;
    record.SubjectCode = "SHOULD-NOT-APPEAR";  // the report takes the code field's text
    record.SubjectName = Cp1250("Kőszegi-Ürögdi Éva <Zsófi>");
    record.BirthDate = Cp1250("1990. máj. 2.");
    record.ExamDate = "2024.05.06-";
    record.Examiner = Cp1250("Dr. Űrhegyi Ágnes & Tímea");
    record.Education = Cp1250("g: gimnázium, ÍRÓ-ÚJSÁGÍRÓ");
    record.Opinion = {Cp1250("Műszaki érdeklődés; ÓÍÚ öüú ÖÜ."), "", Cp1250("Ajánlott: gépész-"),
                      Cp1250("Dvořák ä > 3"), ""};
    record.Scores.ChosenCount = {12, 7, 30, 0, 25, 41, 9, 18, 20};
    record.Scores.AreaClass = {2, 1, 4, 0, 5, 3, 1, 3, 2};
    for (int row = 0; row < kAreaCount; ++row)
        for (int column = 0; column < kAreaCount; ++column)
            record.Scores.ChoiceMatrix[row][column] = row == column ? 0 : row * 10 + column + 1;
    return record;
}

TEST(HtmlReportTest, ReportOfAKnownExaminationMatchesTheExpectedFileByteForByte)
{
    const std::string expected = ReadBytes(QStringLiteral(VORTAKA_REPORT_FIXTURE));
    ASSERT_FALSE(expected.empty());
    const std::string report = HtmlReportBytes(FixtureExamination(), Cp1250("ŐZ&12-"));
    EXPECT_EQ(report, expected);
    // Line by line as well, so a difference names its line.
    const std::vector<std::string> reportLines = Lines(report);
    const std::vector<std::string> expectedLines = Lines(expected);
    for (std::size_t i = 0; i < std::min(reportLines.size(), expectedLines.size()); ++i)
        EXPECT_EQ(reportLines[i], expectedLines[i]) << "line " << i + 1;
    EXPECT_EQ(reportLines.size(), expectedLines.size());
}

TEST(HtmlReportTest, AnEmptyOpinionPutsTheSignatureRightAfterTheOpinionHeading)
{
    ExaminationRecord record = FixtureExamination();
    record.Opinion.clear();
    record.Examiner = Cp1250("Szőke");
    const std::vector<std::string> lines = Lines(HtmlReportBytes(record, ""));
    ASSERT_EQ(lines.size(), 158u);
    EXPECT_EQ(lines[155], "<HR><B>A vizsg&aacute;latvezet&otilde; v&eacute;lem&eacute;nye:</B><P ALIGN=Center>");
    EXPECT_EQ(lines[156], "<P ALIGN=Center>Sz&otilde;ke");
    EXPECT_EQ(lines[157], "</BODY></HTML>");
    EXPECT_EQ(lines[3], ",K&otilde;szegi-&Uuml;r&ouml;gdi &Eacute;va &lt;Zs&oacute;fi&gt;, 1990. m&aacute;j. 2.");
}

class HtmlReportFileTest : public ::testing::Test {
protected:
    std::string path(const char* name) const { return dir.path().toStdString() + "/" + name; }
    QTemporaryDir dir;
};

TEST_F(HtmlReportFileTest, ReportIsWrittenWholeAndAFailedWriteKeepsThePreviousReport)
{
    WriteHtmlReport(P(path("AB12.htm")), FixtureExamination(), "AB12");
    const std::string first = ReadBytes(QString::fromStdString(path("AB12.htm")));
    EXPECT_EQ(first, HtmlReportBytes(FixtureExamination(), "AB12"));

    const WholeFileWriter previous = SetWholeFileWriter([](QIODevice& file, const std::string& bytes) {
        file.write(bytes.data(), 10);
        return false;
    });
    std::string message;
    try {
        WriteHtmlReport(P(path("AB12.htm")), FixtureExamination(), "CD34");
    } catch (const InOutError& error) {
        message = error.message();
    }
    SetWholeFileWriter(previous);
    EXPECT_EQ(message, "Disk full");
    EXPECT_EQ(ReadBytes(QString::fromStdString(path("AB12.htm"))), first);

    try {
        WriteHtmlReport(P(path("html/AB12.htm")), FixtureExamination(), "AB12");
        message = "written";
    } catch (const InOutError& error) {
        message = error.message();
    }
    EXPECT_EQ(message, "Invalid filename");
}

}
