#include "examination/examination_file.h"

#include "runtime/cp1250.h"
#include "runtime/errors.h"
#include "questionnaire/item_rule.h"
#include "runtime/paths.h"
#include "runtime/textfile.h"
#include "runtime/whole_file.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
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
std::uint8_t ItemCounter(std::string_view line)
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
std::string_view NextLine(TextFileReader& reader)
{
    std::string_view line;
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
constexpr const wchar_t* kFolderSeparators = L"\\/:";
#else
constexpr const char* kFolderSeparators = "/";
#endif

// Commas, digits and colons: bytes 44 and 48 to 58.
bool IsSeparatorOrDigit(char c)
{
    return (c == ',') | (static_cast<unsigned char>(c - '0') <= ':' - '0');
}

// The four codes of a stored answer line. Only the first eight bytes of the
// stripped form count: no need to strip the rest of the line.
class StoredCodes {
public:
    explicit StoredCodes(std::string_view line)
    {
        // Every byte is written, and kept by counting it: no branch per byte.
        // The count stays local, since a store of a byte could change a member.
        std::size_t size = 0;
        for (auto c = line.begin(); c != line.end() && size < kept_.size(); ++c) {
            kept_[size] = *c;
            size += !IsSeparatorOrDigit(*c);
        }
        size_ = size;
    }

    // Code 0 (the chosen one) to 3, clipped to what exists.
    std::string_view code(std::size_t index) const
    {
        const std::size_t from = 2 * index;
        return from < size_ ? std::string_view(kept_.data() + from, std::min<std::size_t>(2, size_ - from))
                            : std::string_view();
    }

private:
    std::array<char, 8> kept_;
    std::size_t size_ = 0;
};


// A line as the program writes it, "N:cc:cc,cc,cc" (whatever follows), with
// four area codes: these stand at fixed places after the item number and
// are what stripping the line would give. None for any other line.
std::optional<AnswerAreas> WrittenFormAreas(std::string_view line)
{
    std::size_t at = 0;
    while (at < line.size() && IsDigit(line[at]))
        ++at;
    constexpr std::size_t kLength = 12;
    if (line.size() - at < kLength)
        return std::nullopt;
    const char* form = line.data() + at;
    if (form[0] != ':' || form[3] != ':' || form[6] != ',' || form[9] != ',')
        return std::nullopt;
    const PackedCodeTable& areaOf = AreaOfPackedCode();
    const auto area = [&](std::size_t offset) { return areaOf[PackedCode(std::string_view(form + offset, 2))]; };
    const int chosen = area(1), first = area(4), second = area(7), third = area(10);
    if (std::min({chosen, first, second, third}) < 0)
        return std::nullopt;
    return AnswerAreas{chosen, {first, second, third}};
}

// Any other line: the areas of the codes that stripping it gives.
AnswerAreas StrippedFormAreas(std::string_view line)
{
    const StoredCodes codes(line);
    const auto area = [&](std::size_t index) { return AreaIndex(codes.code(index)).value_or(kNoArea); };
    return {area(0), {area(1), area(2), area(3)}};
}

// A control character in a single-line field (a pasted line break, a Ctrl-Z)
// would move every later line of the file or end it early.
bool HoldsControlCharacter(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return IsControlCharacter(static_cast<unsigned char>(c)); });
}

// The opinion's lines are paragraphs and may hold a tab; a line break or a
// Ctrl-Z inside one would split it or end the file on reading.
bool HoldsLineEndOrFileEnd(std::string_view text)
{
    return text.find_first_of("\r\n\x1a") != std::string_view::npos;
}

struct SingleLineField {
    std::string ExaminationRecord::*text;
    const char* name;  // as the examiner knows it
};

const SingleLineField kSingleLineFields[] = {
    {&ExaminationRecord::SubjectCode, "a kód"},
    {&ExaminationRecord::SubjectName, "a név"},
    {&ExaminationRecord::BirthDate, "a születési dátum"},
    {&ExaminationRecord::ExamDate, "a vizsgálat dátuma"},
    {&ExaminationRecord::Examiner, "a vizsgálatvezető"},
    {&ExaminationRecord::Education, "az iskolázottság"},
};

RuntimeError UnwritableField(const char* name)
{
    return RuntimeError(Cp1250("A vizsgálat nem menthető: ") + Cp1250(name) +
                        Cp1250(" sortörést vagy más vezérlőkaraktert tartalmaz."));
}

}

void CheckWritableRecord(const ExaminationRecord& record)
{
    for (const SingleLineField& field : kSingleLineFields)
        if (HoldsControlCharacter(record.*field.text))
            throw UnwritableField(field.name);
    const std::vector<std::string>& answers = record.Answers.lines();
    if (std::any_of(answers.begin(), answers.end(), HoldsControlCharacter))
        throw UnwritableField("egy válaszsor");
    if (std::any_of(record.Opinion.begin(), record.Opinion.end(), HoldsLineEndOrFileEnd))
        throw UnwritableField("a vélemény");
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

void WriteExaminationFile(const Path& path, const ExaminationRecord& record)
{
    CheckWritableRecord(record);
    WriteWholeFile(path, ExaminationFileBytes(record));
}

ExaminationRecord ReadExaminationFile(const Path& path)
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
    record.Answers.reserve(kItemCount);
    std::string_view line;
    while (reader.readLine(line) && line != kOpinionMarker) {
        record.Answers.append(line);
        CountAnswer(record.Scores, StoredAnswerAreas(line));
    }
    // Every answer of a file is scored with the file's own sex and education.
    ClassifyChosenAreas(record.Scores, RecordNormGroup(record));
    while (reader.readLine(line))
        record.Opinion.emplace_back(line);
    return record;
}

std::string StripAnswerLine(const std::string& line)
{
    std::string stripped;
    std::copy_if(line.begin(), line.end(), std::back_inserter(stripped),
                 [](char c) { return !IsSeparatorOrDigit(c); });
    return stripped;
}

AnswerCodes StoredAnswerCodes(std::string_view line)
{
    const StoredCodes codes(line);
    return {std::string(codes.code(0)), {std::string(codes.code(1)), std::string(codes.code(2)), std::string(codes.code(3))}};
}

AnswerAreas StoredAnswerAreas(std::string_view line)
{
    if (const std::optional<AnswerAreas> areas = WrittenFormAreas(line))
        return *areas;
    return StrippedFormAreas(line);
}

Path ReportPathFor(const Path& examinationPath)
{
    // The name and its extension are found in the system's own form of the
    // name (bytes on Linux, UTF-16 on Windows): "." and the separators are
    // ASCII in both.
    const auto& whole = examinationPath.fs().native();
    const auto name = whole.substr(whole.find_last_of(kFolderSeparators) + 1);
    std::filesystem::path report = name.substr(0, name.rfind('.'));
    report += ".htm";
    return Path(paths::HtmlDir().fs() / report);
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
