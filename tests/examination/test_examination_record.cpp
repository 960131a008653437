/*
 * Tests the global examination record and the answer list it holds. ResetForNewExamination clears
 * the scores, answers, times and personal texts of Examination(), sets the item back to 1, and
 * keeps the subject code, opinion and report path. AnswerList keeps lines and notifies registered
 * listeners, each a pair of callbacks, one called on append and one on clear or assignment.
 * addListener returns a handle for removeListener, and a copy carries no listeners.
 */
#include <gtest/gtest.h>

#include "examination/examination_record.h"
#include "questionnaire/scoring.h"
#include "runtime/cp1250.h"
#include "sample_subject.h"
#include "test_path.h"

#include <string>
#include <vector>

namespace {

bool ScoresAreZero(const ScoreTables& scores)
{
    // A default ScoreTables is all zero, so equality with it means nothing was scored.
    return scores == ScoreTables{};
}

class ExaminationRecordTest : public ::testing::Test {
protected:
    // Examination() is shared by every test, so each one starts from a fresh record.
    void SetUp() override { Examination() = ExaminationRecord(); }

    // A record as it is after a finished, saved examination.
    static void FinishExamination()
    {
        ExaminationRecord& record = Examination();
        record.CurrentItem = 163;
        record.QuestionnaireDone = true;
        SetSampleSubject(record);
        record.Answers.append("1:te:ke,ga,ad");
        record.Answers.append("2:el:te,ke,hu");
        record.Times = {{1, 2400}, {2, 3100}};
        record.Opinion = {Cp1250("Műszaki érdeklődés.")};
        // A backslash path that no code here derives, so keeping it through the reset shows it was
        // copied as is.
        record.ReportPath = P("c:\\meridon\\pulmar\\html\\ab12.htm");
        // Scoring both answers makes the scores non-zero, so the reset has something to clear.
        ScoreAnswer(record, {"te", {"ke", "ga", "ad"}});
        ScoreAnswer(record, {"el", {"te", "ke", "hu"}});
    }
};

TEST_F(ExaminationRecordTest, NewExaminationEmptiesTheAnswersAndPersonalTextsButKeepsCodeOpinionAndReport)
{
    FinishExamination();
    const ExaminationRecord before = Examination();

    ResetForNewExamination();

    const ExaminationRecord& record = Examination();
    EXPECT_TRUE(ScoresAreZero(record.Scores));
    EXPECT_EQ(record.CurrentItem, 1);
    EXPECT_FALSE(record.QuestionnaireDone);
    EXPECT_EQ(record.Answers.size(), 0u);
    EXPECT_TRUE(record.Times.empty());
    for (const std::string* text :
         {&record.SubjectName, &record.BirthDate, &record.ExamDate, &record.Examiner, &record.Education})
        EXPECT_EQ(*text, "");
    EXPECT_EQ(record.SubjectCode, before.SubjectCode);
    EXPECT_EQ(record.Opinion, before.Opinion);
    EXPECT_EQ(record.ReportPath, before.ReportPath);
}

TEST_F(ExaminationRecordTest, NewExaminationRightAfterStartUpDoesNotKeepTheDesignTexts)
{
    ResetForNewExamination();
    EXPECT_EQ(Examination().SubjectName, "");
    EXPECT_EQ(Examination().Education, "");
}

TEST(AnswerListTest, ListenersHearAppendsAndClearsUntilRemoved)
{
    AnswerList answers;
    std::vector<std::string> heard;
    // The first listener reads the last line inside its callback, so append must have stored the
    // line before notifying.
    const int first = answers.addListener({[&] { heard.push_back("first appended " + answers.lines().back()); },
                                           [&] { heard.push_back("first replaced"); }});
    answers.addListener({[&] { heard.push_back("second appended"); }, [&] { heard.push_back("second replaced"); }});

    answers.append("1:te:ke,ga,ad");
    answers.clear();
    // After removal only the second listener hears the next append.
    answers.removeListener(first);
    answers.append("2:el:te,ke,hu");

    // Listeners run in the order they were added, and clear reaches the replace callback of each
    // one.
    const std::vector<std::string> expected = {
        "first appended 1:te:ke,ga,ad", "second appended", "first replaced", "second replaced", "second appended",
    };
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(answers.lines(), std::vector<std::string>{"2:el:te,ke,hu"});
}

TEST(AnswerListTest, CopyTakesTheLinesAndAssignmentTellsTheListeners)
{
    AnswerList shown;
    int appended = 0;
    int replaced = 0;
    shown.addListener({[&] { ++appended; }, [&] { ++replaced; }});
    AnswerList loaded;
    loaded.append("1:te:ke,ga,ad");

    // The copy has no listener, so its append bumps neither counter.
    AnswerList copy = shown;  // has no listener of its own
    copy.append("9:mi:te,ke,el");
    // Assignment counts as one replacement, with no append callbacks.
    shown = loaded;

    EXPECT_EQ(appended, 0);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(shown.lines(), loaded.lines());
}

TEST(AnswerListTest, ListenerMayRemoveItselfWhileNotified)
{
    AnswerList answers;
    int calls = 0;
    int handle = -1;
    // The handle is captured by reference, so the callback sees the value assigned after
    // addListener returns and removes itself on its first call; the empty replace callback is
    // never reached, since no listener remains by the time of clear.
    handle = answers.addListener({[&] {
                                      ++calls;
                                      answers.removeListener(handle);
                                  },
                                  {}});

    answers.append("1:te:ke,ga,ad");
    answers.append("2:el:te,ke,hu");
    answers.clear();

    EXPECT_EQ(calls, 1);
    EXPECT_EQ(answers.size(), 0u);
}

}
