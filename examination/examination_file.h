#pragma once
// The examination file: lines 1 to 8 (item counter, code, name, birth date,
// examination date, examiner, education, "1" for a male subject), the answer
// lines, the marker "<velemeny>", then the opinion to the end of the file.
// Code page 1250, CR LF after every line, texts exactly as held. Writer and
// reader work on record values; only the windows touch the current record.
#include "examination/examination_record.h"
#include "questionnaire/answer_line.h"
#include "runtime/textfile.h"

#include <string>
#include <string_view>

inline const std::string kOpinionMarker = "<velemeny>";

// The bytes of the record's file.
std::string ExaminationFileBytes(const ExaminationRecord& record);
// Throws, naming the field, when the record cannot be written as it reads
// back: a control character (below 0x20) in one of the six texts of lines 2
// to 7 or in an answer line, or a CR, LF or Ctrl-Z (0x1A) in an opinion line.
// A Ctrl-Z is refused rather than encoded: the file stays what any reader of
// it expects, and the examiner sees where it is.
void CheckWritableRecord(const ExaminationRecord& record);
// Writes the record's file, once it is writable; the file it replaces stays
// whole if this fails, and nothing is written for a record that is not.
void WriteExaminationFile(const Path& path, const ExaminationRecord& record);

// Reads a whole examination file into a new record: the fields of lines 1 to
// 8, the answer lines, each scored again from zero with the file's own sex and
// education, the opinion, and the report path that saving this file would
// write. The item counter is the number of line 1 modulo 256; anything on line
// 1 other than digits after optional blanks, followed by nothing or a blank,
// throws "Invalid numeric input". Missing lines read as empty texts; a file
// without the marker ends its answers at its end. Failures throw InOutError.
ExaminationRecord ReadExaminationFile(const Path& path);
// The same from the lines of a reader, without the report path.
ExaminationRecord ReadExamination(TextFileReader& reader);

// An answer line without its commas, digits and colons (bytes 44 and 48 to
// 58): "10:ke:hu,kö,te" gives the eight bytes "kehuköte".
std::string StripAnswerLine(const std::string& line);
// The four codes of a stored answer line: bytes 1-2, 3-4, 5-6 and 7-8 of its
// stripped form, each clipped to what exists, so a short line gives short or
// empty codes that match no area.
AnswerCodes StoredAnswerCodes(std::string_view line);
// The scoring indices of those four codes.
AnswerAreas StoredAnswerAreas(std::string_view line);

// The report of an examination file: the report folder, then the file's name
// without its folder and with its extension (from the last ".") replaced by
// ".htm"; a name without one gets ".htm" appended. The name keeps its bytes.
Path ReportPathFor(const Path& examinationPath);

// The name a save proposes: the code with ".plr" when the code is not empty
// and is to be the file name ("legyen ez a fájlnév"), otherwise "Nevtelen.plr".
std::string ProposedFileName(const std::string& code, bool codeIsFileName);

// felelet.txt: the answer lines of the file last loaded, each with CR LF.
void WriteAnswersSideFile(const ExaminationRecord& record);
