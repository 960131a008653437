#include "examination/examination_file.h"

#include "runtime/errors.h"
#include "questionnaire/item_rule.h"
#include "runtime/paths.h"
#include "runtime/textfile.h"
#include "runtime/whole_file.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

namespace {

constexpr int kItemCounterModulus = 256;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Line 1: digits after optional blanks; what follows a blank is ignored. The
// value is kept modulo 256, as the one-byte counter holds it.
std::uint8_t ItemCounter(const std::string& line)
{
    std::size_t pos = 0;
    while (pos < line.size() && IsBlank(line[pos]))
        ++pos;
    const std::size_t digits = pos;
    int value = 0;
    for (; pos < line.size() && IsDigit(line[pos]); ++pos)
        value = (value * 10 + (line[pos] - '0')) % kItemCounterModulus;
    if (pos == digits || (pos < line.size() && !IsBlank(line[pos])))
        throw InOutError(iocode::InvalidNumericInput);
    return static_cast<std::uint8_t>(value);
}

// The next line; past the end of the file an empty text.
std::string NextLine(TextFileReader& reader)
{
    std::string line;
    reader.readLine(line);
    return line;
}

void AppendLines(std::string& bytes, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        bytes += line + "\r\n";
}

// What ends a folder in a path; on Windows also the drive's colon.
#ifdef _WIN32
constexpr const char* kFolderSeparators = "\\/:";
#else
constexpr const char* kFolderSeparators = "/";
#endif

// Commas, digits and colons: bytes 44 and 48 to 58.
bool IsSeparatorOrDigit(char c)
{
    return c == ',' || (c >= '0' && c <= ':');
}

}

std::string ExaminationFileBytes(const ExaminationRecord& record)
{
    std::string bytes;
    AppendLines(bytes, {std::to_string(record.CurrentItem), record.SubjectCode, record.SubjectName,
                        record.BirthDate, record.ExamDate, record.Examiner, record.Education,
                        record.IsMale ? "1" : "0"});
    AppendLines(bytes, record.Answers.lines());
    AppendLines(bytes, {kOpinionMarker});
    AppendLines(bytes, record.Opinion);
    return bytes;
}

void WriteExaminationFile(const std::string& path, const ExaminationRecord& record)
{
    WriteWholeFile(path, ExaminationFileBytes(record));
}

void WriteAutosaveFile(const ExaminationRecord& record)
{
    try {
        WriteExaminationFile(paths::AutosaveFile(), record);
    } catch (const RuntimeError&) {
        // The subject goes on answering; the next answer tries again.
    }
}

ExaminationRecord ReadExaminationFile(const std::string& path)
{
    TextFileReader reader(path);
    ExaminationRecord record = ReadExamination(reader);
    record.ReportPath = ReportPathFor(path);
    return record;
}

ExaminationRecord ReadExamination(TextFileReader& reader)
{
    ExaminationRecord record;
    // Line 1 is read first, so a file without bytes is no number either.
    record.CurrentItem = ItemCounter(NextLine(reader));
    for (std::string* text : {&record.SubjectCode, &record.SubjectName, &record.BirthDate, &record.ExamDate,
                              &record.Examiner, &record.Education})
        *text = NextLine(reader);
    record.IsMale = NextLine(reader).starts_with('1');
    // Every answer of a file is scored with the file's own sex and education.
    const NormGroup group = RecordNormGroup(record);
    record.Answers.reserve(kItemCount);
    std::string line;
    while (reader.readLine(line) && line != kOpinionMarker) {
        record.Answers.append(line);
        ScoreAnswer(record.Scores, group, StoredAnswerCodes(line));
    }
    while (reader.readLine(line))
        record.Opinion.push_back(line);
    return record;
}

std::string StripAnswerLine(const std::string& line)
{
    std::string stripped;
    std::copy_if(line.begin(), line.end(), std::back_inserter(stripped),
                 [](char c) { return !IsSeparatorOrDigit(c); });
    return stripped;
}

AnswerCodes StoredAnswerCodes(const std::string& line)
{
    // Only the first eight bytes of the stripped form count: no need to
    // strip the rest of the line.
    constexpr std::size_t kCodeBytes = 8;
    std::array<char, kCodeBytes> kept;
    std::size_t size = 0;
    for (auto c = line.begin(); c != line.end() && size < kCodeBytes; ++c)
        if (!IsSeparatorOrDigit(*c))
            kept[size++] = *c;
    const auto code = [&](std::size_t index) {
        const std::size_t from = 2 * index;
        return from < size ? std::string(kept.data() + from, std::min<std::size_t>(2, size - from)) : std::string();
    };
    return {code(0), {code(1), code(2), code(3)}};
}

std::string ReportPathFor(const std::string& examinationPath)
{
    // Code page 1250 has one byte per character, so the name and its
    // extension are found in the bytes themselves.
    const std::string name = examinationPath.substr(examinationPath.find_last_of(kFolderSeparators) + 1);
    return paths::HtmlDir() + name.substr(0, name.rfind('.')) + ".htm";
}

std::string ProposedFileName(const std::string& code, bool codeIsFileName)
{
    return (codeIsFileName && !code.empty() ? code : std::string("Nevtelen")) + ".plr";
}

void WriteAnswersSideFile(const ExaminationRecord& record)
{
    std::string bytes;
    AppendLines(bytes, record.Answers.lines());
    WriteWholeFile(paths::AnswersSideFile(), bytes);
}
