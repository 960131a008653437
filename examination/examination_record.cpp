/*
 * Keeps the answer lines of an examination and tells listeners of each change, and holds the
 * single process-wide record with its scoring helpers. Appending, clearing and assigning a list
 * each notify the listeners registered on that list, while a copy-constructed list starts with
 * none. Scoring and reclassifying read the record's sex and education at the moment of the call,
 * so changing either before a rescore changes the norms used.
 */
#include "examination/examination_record.h"

#include <vector>

namespace {

// Listeners are called from a copy, so one may remove itself while notified.
// A list without listeners (a file being read) makes no copy per line.
template <typename Event>
void Notify(const std::vector<std::pair<int, AnswerList::Listener>>& current, Event event)
{
    if (current.empty())
        return;
    // Iterating a copy keeps the loop valid when a callback adds or removes listeners; a listener
    // removed during the loop is still called this once.
    const auto listeners = current;
    for (const auto& entry : listeners) {
        // The member pointer picks which callback, appended or replaced, this event runs, and an
        // empty one is skipped.
        const std::function<void()>& callback = entry.second.*event;
        if (callback)
            callback();
    }
}

}

void AnswerList::append(std::string_view line)
{
    lines_.emplace_back(line);
    Notify(listeners_, &Listener::appended);
}

void AnswerList::clear()
{
    lines_.clear();
    Notify(listeners_, &Listener::replaced);
}

AnswerList& AnswerList::operator=(const AnswerList& other)
{
    // Only the lines are taken: this list keeps its own listeners, which then hear of the
    // replacement; self-assignment notifies no one.
    if (this != &other) {
        lines_ = other.lines_;
        Notify(listeners_, &Listener::replaced);
    }
    return *this;
}

int AnswerList::addListener(Listener listener)
{
    // Handles count up from 0 within each list, so removing a handle a second time erases nothing.
    listeners_.emplace_back(nextHandle_, std::move(listener));
    return nextHandle_++;
}

void AnswerList::removeListener(int handle)
{
    std::erase_if(listeners_, [handle](const auto& entry) { return entry.first == handle; });
}

ExaminationRecord& Examination()
{
    // Built on first use and kept until the process ends.
    static ExaminationRecord record;
    return record;
}

NormGroup RecordNormGroup(const ExaminationRecord& record)
{
    return {record.IsMale, record.Education};
}

void ScoreAnswer(ExaminationRecord& record, const AnswerCodes& codes)
{
    ScoreAnswer(record.Scores, RecordNormGroup(record), codes);
}

void ClassifyAgain(ExaminationRecord& record)
{
    ClassifyChosenAreas(record.Scores, RecordNormGroup(record));
}

void ResetForNewExamination()
{
    ExaminationRecord& record = Examination();
    ResetScores(record.Scores);
    record.CurrentItem = 1;
    record.QuestionnaireDone = false;
    // Clearing notifies the list's listeners, so the views showing the answers empty with the
    // record.
    record.Answers.clear();
    record.Times.clear();
    for (std::string* text : {&record.SubjectName, &record.BirthDate, &record.ExamDate, &record.Examiner,
                              &record.Education})
        text->clear();
}
