#pragma once
// Scoring of answers into score tables: raw points, norm classes and the
// choice matrix. Every answer is scored the moment it is recorded, with the
// norm group in force at that moment.
#include "questionnaire/answer_line.h"
#include "questionnaire/areas.h"

#include <array>
#include <cstdint>
#include <string>

struct ScoreTables {
    std::array<std::int32_t, kAreaCount> ChosenCount{};  // raw points, "NyP"
    std::array<std::int32_t, kAreaCount> AreaClass{};    // 0 until first chosen, then 1 to 5, "Oszt"
    // [X][Y]: answers that chose area X while a statement of Y was not chosen.
    std::array<std::array<std::int32_t, kAreaCount>, kAreaCount> ChoiceMatrix{};

    bool operator==(const ScoreTables&) const = default;
};

// The subject's sex and education text select the norm table; only the
// education's first byte counts ('a' or 'g').
struct NormGroup {
    bool isMale = true;
    std::string education;
};

// Every count, class and matrix cell of all nine areas to 0.
void ResetScores(ScoreTables& scores);

// One answer: the chosen area code and the three codes not chosen. A chosen
// code that is no area code changes nothing; another code that is none, or
// equals the chosen one, only drops its own pair.
void ScoreAnswer(ScoreTables& scores, const NormGroup& group, const AnswerCodes& codes);

// The same answer by the scoring indices of its codes, kNoArea where a code
// names no area: what a reader of whole files scores, without a text per
// code. Four plain numbers, so that an answer travels in registers.
constexpr int kNoArea = -1;
struct AnswerAreas {
    int chosen = kNoArea;
    std::array<int, 3> others{kNoArea, kNoArea, kNoArea};
};
void ScoreAnswer(ScoreTables& scores, const NormGroup& group, const AnswerAreas& areas);

// A whole file's answers, all of one norm group, scored into tables that
// start at zero: each answer is only counted as it comes, and the classes of
// the areas chosen are set once at the end from their counts. The tables are
// then those that ScoreAnswer leaves for each answer in turn, at a fraction
// of the work (a file has 162 answers).
inline void CountAnswer(ScoreTables& scores, const AnswerAreas& areas)
{
    const int x = areas.chosen;
    if (x == kNoArea)
        return;
    ++scores.ChosenCount[x];
    for (const int y : areas.others)
        if (y != kNoArea && y != x)
            ++scores.ChoiceMatrix[x][y];
}
void ClassifyChosenAreas(ScoreTables& scores, const NormGroup& group);

// The class 1 to 5 of a count for an area (scoring index) in the norm group
// of a sex and an education code ('a' or 'g'); 0 when no norm table applies.
int NormClass(bool isMale, char educationCode, std::uint8_t count, int area);
