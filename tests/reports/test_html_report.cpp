/*
 * Checks the HTML report writer. EncodeHtml and EncodeXml must turn code page 1250 text into
 * ASCII-only markup. HtmlReportBytes must render a fixed examination to the exact bytes of a
 * stored fixture file. WriteHtmlReport must put those bytes on disk or throw InOutError. The file
 * test swaps in a failing whole-file writer and restores the previous one right after the call, so
 * tests that follow still write through the real writer.
 */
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

// Returns the file's raw bytes. A failed open is only a nonfatal expectation that names the path,
// so the caller goes on and compares whatever was read.
std::string ReadBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll().toStdString();
}

// Splits at every "\r\n" and drops any text after the last one, so "a\r\nb" gives only {"a"}. A
// report's last line counts only if it ends in CRLF.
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

// The report is pure ASCII: named entities for the letters of the report's
// table, numeric references for every other byte beyond ASCII, "&" escaped.
TEST(EncodeHtmlTest, LettersBeyondAsciiBecomeReferencesAndMarkupCharactersAreEscaped)
{
    // Quotes and hyphens pass through unchanged, tab and DEL stay raw, and "&" is escaped even
    // where it already starts an entity. The bytes the page leaves undefined all come out as
    // &#65533;.
    const EncodeCase cases[] = {
        {"", ""},
        {"<b>", "&lt;b&gt;"},
        {"\xC1\xC9\xCD\xD3\xD5\xD6\xDA\xDB\xDC",
         "&Aacute;&Eacute;&Iacute;&Oacute;&#336;&Ouml;&Uacute;&#368;&Uuml;"},
        {"\xE1\xE9\xED\xF3\xF5\xF6\xFA\xFB\xFC",
         "&aacute;&eacute;&iacute;&oacute;&#337;&ouml;&uacute;&#369;&uuml;"},
        {"a & \"b\"", "a &amp; \"b\""},
        {"&lt;", "&amp;lt;"},
        {Cp1250("Őry Ű. Čaba"), "&#336;ry &#368;. &#268;aba"},
        {Cp1250("Dvořák ä Č"), "Dvo&#345;&aacute;k &#228; &#268;"},
        {"Kis\xA0P\xE1l", "Kis&#160;P&aacute;l"},
        {"\x80\x8A\x96\xFF", "&#8364;&#352;&#8211;&#729;"},
        {"\x81\x83\x88\x90\x98", "&#65533;&#65533;&#65533;&#65533;&#65533;"},
        {"\t\x7F", "\t\x7F"},
        {Cp1250("Kovács-"), "Kov&aacute;cs-"},
        {"-", "-"},
        {"a-b-", "a-b-"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EncodeHtml(c.text), c.coded) << c.text;
}

TEST(EncodeHtmlTest, EveryByteCodesToAsciiOnly)
{
    std::string everyByte;
    // Byte 0 is left out. The bytes 1 to 255 cover the rest of the page, undefined ones included,
    // for both encoders.
    for (int byte = 1; byte < 256; ++byte)
        everyByte += static_cast<char>(byte);
    for (const std::string& coded : {EncodeHtml(everyByte), EncodeXml(everyByte)})
        EXPECT_TRUE(IsAscii(coded)) << coded;
}

TEST(EncodeXmlTest, EveryLetterBeyondAsciiIsANumberSoXmlReadsIt)
{
    // Unlike EncodeHtml, letters that have named HTML entities come out as numbers here, since XML
    // predefines only a few names; "<", "&" and ">" still use those names.
    const EncodeCase cases[] = {
        {Cp1250("Érdeklődési profil"), "&#201;rdekl&#337;d&#233;si profil"},
        {Cp1250("Mezőgazdasági – <&>"), "Mez&#337;gazdas&#225;gi &#8211; &lt;&amp;&gt;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EncodeXml(c.text), c.coded) << c.text;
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
    // One empty line sits between opinion lines and another at the end, so the report's handling
    // of blank lines is part of the fixture.
    record.Opinion = {Cp1250("Műszaki érdeklődés; ÓÍÚ öüú ÖÜ."), "", Cp1250("Ajánlott: gépész-"),
                      Cp1250("Dvořák ä > 3"), ""};
    // Counts and classes differ from cell to cell. A class of 0 is included next to 1 to 5.
    record.Scores.ChosenCount = {12, 7, 30, 0, 25, 41, 9, 18, 20};
    record.Scores.AreaClass = {2, 1, 4, 0, 5, 3, 1, 3, 2};
    // Off-diagonal cells are row*10+column+1, for example row 2, column 5 gives 26, and the
    // diagonal is 0. With columns below 9 no two cells are equal, so a transposed or shifted cell
    // shows.
    for (int row = 0; row < kAreaCount; ++row)
        for (int column = 0; column < kAreaCount; ++column)
            record.Scores.ChoiceMatrix[row][column] = row == column ? 0 : row * 10 + column + 1;
    return record;
}

TEST(HtmlReportTest, ReportOfAKnownExaminationMatchesTheExpectedFileByteForByte)
{
    // Stopping on an empty fixture keeps a missing file from passing as a plain mismatch.
    const std::string expected = ReadBytes(QStringLiteral(VORTAKA_REPORT_FIXTURE));
    ASSERT_FALSE(expected.empty());
    // The code shown in the report is this argument, with "&", digits and a trailing hyphen, not
    // record.SubjectCode.
    const std::string report = HtmlReportBytes(FixtureExamination(), Cp1250("ŐZ&12-"));
    EXPECT_EQ(report, expected);
    // Line by line as well, so a difference names its line.
    const std::vector<std::string> reportLines = Lines(report);
    const std::vector<std::string> expectedLines = Lines(expected);
    // Compares only up to the shorter length, then the counts, so an extra or missing line shows
    // as a size difference rather than an out-of-range index.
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
    // With no opinion lines the report has 158 CRLF-ended lines. The heading and signature then
    // take the last three.
    ASSERT_EQ(lines.size(), 158u);
    EXPECT_EQ(lines[155], "<HR><B>A vizsg&aacute;latvezet&#337; v&eacute;lem&eacute;nye:</B><P ALIGN=Center>");
    EXPECT_EQ(lines[156], "<P ALIGN=Center>Sz&#337;ke");
    EXPECT_EQ(lines[157], "</BODY></HTML>");
    // The line starts with a comma because the code argument is empty: the line is code, name,
    // then birth date.
    EXPECT_EQ(lines[3], ",K&#337;szegi-&Uuml;r&ouml;gdi &Eacute;va &lt;Zs&oacute;fi&gt;, 1990. m&aacute;j. 2.");
}

class HtmlReportFileTest : public ::testing::Test {
protected:
    // Joins a name under the temporary directory, which is removed when the fixture ends.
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
    // Restored right after the call, before the expectations, so the next write here and in later
    // tests uses the real writer.
    SetWholeFileWriter(previous);
    EXPECT_EQ(message, "Disk full");
    EXPECT_EQ(ReadBytes(QString::fromStdString(path("AB12.htm"))), first);

    try {
        // The temporary directory has no "html" folder, so the write must throw. "written" is set
        // only if it does not.
        WriteHtmlReport(P(path("html/AB12.htm")), FixtureExamination(), "AB12");
        message = "written";
    } catch (const InOutError& error) {
        message = error.message();
    }
    EXPECT_EQ(message, "Invalid filename");
}

}
