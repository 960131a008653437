// The examination file reader on any bytes: it either loads or refuses line 1
// with "Invalid numeric input"; every line it keeps is one whole line of the
// file; and what it loads is saved and loaded again unchanged.
#include "examination/examination_file.h"
#include "fuzz_check.h"
#include "runtime/errors.h"
#include "runtime/textfile.h"

#include <optional>

namespace {

std::optional<ExaminationRecord> Read(const std::string& content)
{
    TextFileReader reader = TextFileReader::FromContent(content);
    try {
        return ReadExamination(reader);
    } catch (const InOutError& error) {
        Require(error.code() == iocode::InvalidNumericInput, "the only refusal is line 1's number");
        return std::nullopt;
    }
}

// A kept text counts as one line when it holds none of CR, LF or the byte 0x1A.
bool IsOneLine(const std::string& text)
{
    return text.find_first_of("\r\n\x1a") == std::string::npos;
}

void RequireWholeLines(const ExaminationRecord& record)
{
    for (const std::string* text : {&record.SubjectCode, &record.SubjectName, &record.BirthDate, &record.ExamDate,
                                    &record.Examiner, &record.Education})
        Require(IsOneLine(*text), "a field is one line");
    // Besides holding no line end, an answer line must not be the opinion marker, so the marker
    // never ends up among the answers.
    for (const std::string& line : record.Answers.lines()) {
        Require(IsOneLine(line), "an answer is one line");
        Require(line != kOpinionMarker, "the marker is no answer");
    }
    for (const std::string& line : record.Opinion)
        Require(IsOneLine(line), "an opinion line is one line");
}

void RequireScoresWithinTheAnswers(const ExaminationRecord& record)
{
    // Summed over all areas and then compared with the number of answers, since each answer can
    // add at most one chosen point.
    long chosen = 0;
    for (int area = 0; area < kAreaCount; ++area) {
        chosen += record.Scores.ChosenCount[area];
        Require(record.Scores.AreaClass[area] >= 0 && record.Scores.AreaClass[area] <= 5, "a class is 0 to 5");
        long row = 0;
        for (int other = 0; other < kAreaCount; ++other)
            row += record.Scores.ChoiceMatrix[area][other];
        // Each answer adds at most three cells to its chosen area's row, so 4 choices allow a row
        // sum of at most 12.
        Require(row <= 3L * record.Scores.ChosenCount[area], "a matrix row is at most three per choice");
    }
    Require(chosen <= static_cast<long>(record.Answers.size()), "at most one point per answer");
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A refused input ends the run. Whatever loads must keep the invariants below and survive a
    // save and reload.
    const std::optional<ExaminationRecord> record = Read(InputBytes(data, size));
    if (!record)
        return 0;
    RequireWholeLines(*record);
    RequireScoresWithinTheAnswers(*record);

    // The second save is compared with the first save, not with the input, because the reader may
    // accept byte forms the writer never produces.
    const std::string saved = ExaminationFileBytes(*record);
    const std::optional<ExaminationRecord> reloaded = Read(saved);
    Require(reloaded.has_value(), "a saved file loads");
    Require(ExaminationFileBytes(*reloaded) == saved, "saved, loaded and saved again gives the same bytes");
    Require(reloaded->Scores == record->Scores, "loading again gives the same scores");
    return 0;
}
