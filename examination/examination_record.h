#pragma once
// The one current examination. Every window reads and writes this record; it
// lives as long as the process.
#include "questionnaire/answer_line.h"
#include "questionnaire/scoring.h"
#include "runtime/path.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The answer lines in the order recorded. The list boxes that show them
// listen here, so every view always shows the same list. A copy takes the
// lines only; assigning replaces the lines and tells this list's listeners.
class AnswerList {
public:
    struct Listener {
        std::function<void()> appended;
        std::function<void()> replaced;  // cleared, or assigned a whole list
    };

    AnswerList() = default;
    AnswerList(const AnswerList& other) : lines_(other.lines_) {}
    AnswerList& operator=(const AnswerList& other);

    void append(std::string_view line);
    void clear();
    const std::vector<std::string>& lines() const { return lines_; }
    void reserve(std::size_t count) { lines_.reserve(count); }
    std::size_t size() const { return lines_.size(); }

    // Returns a handle for removeListener.
    int addListener(Listener listener);
    void removeListener(int handle);

private:
    std::vector<std::string> lines_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextHandle_ = 0;
};

// Milliseconds from an item being shown to the answer that chose, by item
// number; kept beside the examination file, not in it (answer_times.h).
using AnswerTimes = std::map<int, std::int64_t>;

struct ExaminationRecord {
    std::uint8_t CurrentItem = 0;  // the item presented next; 163 is the closing screen
    std::string SubjectCode;
    std::string SubjectName;
    std::string BirthDate;
    std::string ExamDate;
    std::string Examiner;
    std::string Education;  // its first byte selects the norms
    bool IsMale = false;
    bool QuestionnaireDone = false;
    AnswerList Answers;
    AnswerTimes Times;
    std::vector<std::string> Opinion;
    ScoreTables Scores;
    Path ReportPath;
};

// The one current examination of the running program.
ExaminationRecord& Examination();

// The record's norm group now: its sex and education.
NormGroup RecordNormGroup(const ExaminationRecord& record);
// Scores one answer into the record's tables with its norm group now.
void ScoreAnswer(ExaminationRecord& record, const AnswerCodes& codes);

// The classes of the areas chosen, again from their raw points with the
// record's norm group now, as a load of the same examination gives them. The
// raw points and the choice matrix stay as they are.
void ClassifyAgain(ExaminationRecord& record);

// Steps 1 to 4 of the new-examination command: scores to zero, item counter 1,
// answers and their times emptied, the five personal texts emptied. The subject's code, the
// opinion and the report path are left as they are.
void ResetForNewExamination();
