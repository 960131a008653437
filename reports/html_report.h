#pragma once
// The HTML report of an examination: personal data, the results table of the
// nine interest areas, the opinion and the examiner's signature, for reading
// and printing in a web browser. CR LF after every line. Every letter beyond
// ASCII goes out as a character reference, so the page is pure ASCII and shows
// the same letters whatever character set a browser assumes; it declares none.
#include "examination/examination_record.h"

#include <string>

// The coding of the report's texts (code page 1250 in, ASCII out): "&", "<"
// and ">" as "&amp;", "&lt;" and "&gt;"; Á É Í Ó Ö Ú Ü á é í ó ö ú ü by their
// names ("&Aacute;"); every other byte beyond ASCII as the number of its
// Unicode letter (ő "&#337;", Č "&#268;", a non-breaking space "&#160;"), a
// byte that code page 1250 leaves undefined as "&#65533;". ASCII stays.
std::string EncodeHtml(const std::string& text);
// The same with numbers only, for markup that XML reads too (an inline SVG).
std::string EncodeXml(const std::string& text);

// The report's bytes. The code is the text of the personal-data window's code
// field as it stands, passed in by the window layer; everything else comes
// from the record, the numbers from its score tables.
std::string HtmlReportBytes(const ExaminationRecord& record, const std::string& code);
// Writes the report; a report it replaces stays whole if this fails.
void WriteHtmlReport(const Path& path, const ExaminationRecord& record, const std::string& code);
