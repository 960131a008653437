#include "reports/html_report.h"

#include "questionnaire/areas.h"
#include "runtime/cp1250.h"
#include "runtime/whole_file.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// The letters of the report's table of named entities; a browser knows
// these names whatever character set it assumes. Ő ő Ű ű have no name of
// their own and go out as numbers, like every other letter beyond ASCII.
const std::pair<char, const char*> kNamedEntities[] = {
    {'\xC1', "&Aacute;"}, {'\xC9', "&Eacute;"}, {'\xCD', "&Iacute;"}, {'\xD3', "&Oacute;"},
    {'\xD6', "&Ouml;"},   {'\xDA', "&Uacute;"}, {'\xDC', "&Uuml;"},   {'\xE1', "&aacute;"},
    {'\xE9', "&eacute;"}, {'\xED', "&iacute;"}, {'\xF3', "&oacute;"}, {'\xF6', "&ouml;"},
    {'\xFA', "&uacute;"}, {'\xFC', "&uuml;"},
};

// The characters that markup reserves.
const std::pair<char, const char*> kReserved[] = {
    {'&', "&amp;"},
    {'<', "&lt;"},
    {'>', "&gt;"},
};

const char* Replacement(const auto& table, char byte)
{
    const auto entry =
        std::find_if(std::begin(table), std::end(table), [byte](const auto& known) { return known.first == byte; });
    return entry == std::end(table) ? nullptr : entry->second;
}

bool IsAsciiByte(char byte)
{
    return static_cast<unsigned char>(byte) < 0x80;
}

std::string NumericReference(char byte)
{
    return "&#" + std::to_string(static_cast<std::uint32_t>(Cp1250Character(static_cast<unsigned char>(byte)))) + ";";
}

// ASCII markup of a code page 1250 text: the reserved characters and every
// byte beyond ASCII as references, by name where the table names them.
std::string EncodeText(const std::string& text, bool byName)
{
    std::string coded;
    coded.reserve(text.size());
    for (const char byte : text) {
        if (const char* reserved = Replacement(kReserved, byte))
            coded += reserved;
        else if (IsAsciiByte(byte))
            coded += byte;
        else if (const char* named = byName ? Replacement(kNamedEntities, byte) : nullptr)
            coded += named;
        else
            coded += NumericReference(byte);
    }
    return coded;
}

// Lines 1 to 3, then the title line.
const char* const kHead[] = {
    "<HTML>",
    "<HEAD>",
    "<TITLE>",
};

// Lines 5 to 15, between the title line and the personal data.
const char* const kBanner[] = {
    "</TITLE>",
    "</HEAD>",
    "<BODY>",
    "<P ALIGN=Center>",
    "<IMG ALIGN=Center SRC=\"../../fejlec.gif\"><BR>",
    "<P ALIGN=Center>",
    "<B>Vortaka-f&eacute;le &Eacute;rdekl&#337;d&eacute;si K&eacute;d&#337;&iacute;v</B>",
    "a Meridon programja",
    "<P ALIGN=Center>",
    "<HR>",
    "<P ALIGN=Center>",
};

// Lines 22 to 37: the table and its heading row.
const char* const kTableHead[] = {
    "<P ALIGN=Center>",
    "<TABLE BORDER CELLPADDING=\"2\">",
    "<TR><TH COLSPAN=3>&Eacute;rdekl&#337;d&eacute;si k&ouml;r&ouml;k v&aacute;laszt&aacute;sa...</TH>",
    "<TH COLSPAN=9>...&eacute;s elutas&iacute;t&aacute;sa</TH></TR>",
    "<TR><TD></TD>",
    "<TD>nyp.</TD>",
    "<TD>oszt.</TD>",
    "<TD>(te)</TD>",
    "<TD>(ke)</TD>",
    "<TD>(el)</TD>",
    "<TD>(ga)</TD>",
    "<TD>(k&ouml;)</TD>",
    "<TD>(ve)</TD>",
    "<TD>(hu)</TD>",
    "<TD>(ad)</TD>",
    "<TD>(mi)</TD></TR>",
};

// The label line of each area's row, in scoring order.
const char* const kRowLabels[kAreaCount] = {
    "<TR><TD>Terchnikai (te)</TD>",
    "<TR><TD>Kereskedelmi (ke)</TD>",
    "<TR><TD>Elm&eacute;leti (el)</TD>",
    "<TR><TD>Mez&#337;gazdas&aacute;gi (ga)</TD>",
    "<TR><TD>K&ouml;zleked&eacute;si (k&ouml;)</TD>",
    "<TR><TD>Vezet&#337;i (ve)</TD>",
    "<TR><TD>Hum&aacute;n (hu)</TD>",
    "<TR><TD>Adminisztrat&iacute;v (ad)</TD>",
    "<TR><TD>Minimalista (mi)</TD>",
};

// The labels of the personal data, each 26 characters, blanks kept.
struct PersonalLine {
    const char* label;
    std::string ExaminationRecord::*field;  // none: the code
};

const PersonalLine kPersonalLines[] = {
    {"A vizsgálat kódja       : ", nullptr},
    {"A vizsgált személy neve : ", &ExaminationRecord::SubjectName},
    {"születési ideje         : ", &ExaminationRecord::BirthDate},
    {"iskolai végzettsége     : ", &ExaminationRecord::Education},
    {"A vizsgálatot végezte   : ", &ExaminationRecord::Examiner},
    {"A vizsgálat időpontja   : ", &ExaminationRecord::ExamDate},
};

class ReportLines {
public:
    void add(const std::string& line) { bytes_ += line + "\r\n"; }
    template <std::size_t N>
    void add(const char* const (&fixed)[N])
    {
        for (const char* line : fixed)
            add(line);
    }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

std::string Cell(std::int32_t value)
{
    return "<TD>" + std::to_string(value) + "</TD>";
}

void AddRowBlock(ReportLines& lines, const ScoreTables& scores, int area)
{
    lines.add(kRowLabels[area]);
    lines.add(Cell(scores.ChosenCount[area]));
    lines.add(Cell(scores.AreaClass[area]));
    for (const std::int32_t count : scores.ChoiceMatrix[area])
        lines.add(Cell(count));
    lines.add("</TR>");
}

// An empty line starts a new paragraph; the others run together in one.
void AddOpinion(ReportLines& lines, const std::vector<std::string>& opinion)
{
    for (const std::string& line : opinion)
        lines.add(line.empty() ? "<P>" : EncodeHtml(line));
}

}

std::string EncodeHtml(const std::string& text)
{
    return EncodeText(text, true);
}

std::string EncodeXml(const std::string& text)
{
    return EncodeText(text, false);
}

std::string HtmlReportBytes(const ExaminationRecord& record, const std::string& code)
{
    ReportLines lines;
    lines.add(kHead);
    lines.add(EncodeHtml(code) + "," + EncodeHtml(record.SubjectName) + ", " + EncodeHtml(record.BirthDate));
    lines.add(kBanner);
    for (const PersonalLine& personal : kPersonalLines)
        lines.add(EncodeHtml(Cp1250(personal.label) + (personal.field ? record.*personal.field : code)) + "<BR>");
    lines.add(kTableHead);
    for (int area = 0; area < kAreaCount; ++area)
        AddRowBlock(lines, record.Scores, area);
    lines.add("</TABLE><P>");
    lines.add("<HR><B>" + EncodeHtml(Cp1250("A vizsgálatvezető véleménye:")) + "</B><P ALIGN=Center>");
    AddOpinion(lines, record.Opinion);
    lines.add("<P ALIGN=Center>" + EncodeHtml(record.Examiner));
    lines.add("</BODY></HTML>");
    return lines.bytes();
}

void WriteHtmlReport(const Path& path, const ExaminationRecord& record, const std::string& code)
{
    WriteWholeFile(path, HtmlReportBytes(record, code));
}
