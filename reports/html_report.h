#pragma once
// The HTML report of an examination: personal data, the results table of the
// nine interest areas, the opinion and the examiner's signature, for reading
// and printing in a web browser. Code page 1250, CR LF after every line; the
// accented letters go out as character entities and the page declares no
// character set.
#include "examination/examination_record.h"

#include <string>

// The entity coding of the report: "<" and ">", and the accented letters of
// Hungarian (Ő ő Ű ű as the tilde and circumflex letters Õ õ Û û). Every other
// byte, "&" included, is copied unchanged.
std::string EncodeHtml(const std::string& text);

// The report's bytes. The code is the text of the personal-data window's code
// field as it stands, passed in by the window layer; everything else comes
// from the record, the numbers from its score tables.
std::string HtmlReportBytes(const ExaminationRecord& record, const std::string& code);
// Writes the report; a report it replaces stays whole if this fails.
void WriteHtmlReport(const Path& path, const ExaminationRecord& record, const std::string& code);
