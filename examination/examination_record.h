#pragma once
// The one current examination. Every window reads and writes this record; it
// lives as long as the process.
#include "questionnaire/areas.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct ScoreTables {
    std::array<std::int32_t, kAreaCount> ChosenCount{};  // raw points, "NyP"
    std::array<std::int32_t, kAreaCount> AreaClass{};    // 0 until first chosen, then 1 to 5, "Oszt"
    // [X][Y]: answers that chose area X while a statement of Y was not chosen.
    std::array<std::array<std::int32_t, kAreaCount>, kAreaCount> ChoiceMatrix{};
};

// The answer lines in the order recorded. The list boxes that show them
// listen here, so every view always shows the same list.
class AnswerList {
public:
    struct Listener {
        std::function<void()> appended;
        std::function<void()> cleared;
    };

    void append(const std::string& line);
    void clear();
    const std::vector<std::string>& lines() const { return lines_; }
    std::size_t size() const { return lines_.size(); }

    // Returns a handle for removeListener.
    int addListener(Listener listener);
    void removeListener(int handle);

private:
    std::vector<std::string> lines_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextHandle_ = 0;
};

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
    std::vector<std::string> Opinion;
    ScoreTables Scores;
    std::string ReportPath;
};

ExaminationRecord& Examination();

// The values the record holds once start-up has created the windows.
void SetStartUpValues();

// Steps 1 to 4 of the new-examination command: scores to zero, item counter 1,
// answers emptied, the five personal texts emptied. The subject's code, the
// opinion and the report path are left as they are.
void ResetForNewExamination();
