/*
 * Turns answers into score tables. The chosen area's raw points rise by one, and each other code
 * that names a different area adds one to a choice-matrix cell. The chosen area's class then comes
 * from four lower bounds that depend on its area and norm group. ScoreAnswer counts and classifies
 * at each answer, while CountAnswer followed by one ClassifyChosenAreas reaches the same tables
 * for a whole file. The group is picked from the sex and the first byte of the education text.
 */
#include "questionnaire/scoring.h"

#include "questionnaire/areas.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int kNormGroupCount = 4;
constexpr int kBoundCount = 4;
constexpr int kMaxNormCount = 255;

// Lower bounds of classes 2, 3, 4 and 5 per area (scoring order) and norm
// group: male "a", male "g", female "a", female "g".
constexpr std::uint8_t kLowerBounds[kAreaCount][kNormGroupCount][kBoundCount] = {
    {{13, 22, 33, 51}, {5, 11, 33, 50}, {10, 16, 24, 34}, {4, 8, 20, 39}},     // te
    {{7, 13, 19, 25}, {5, 8, 18, 34}, {9, 15, 21, 44}, {6, 10, 17, 28}},       // ke
    {{8, 15, 20, 31}, {9, 17, 34, 47}, {9, 15, 21, 34}, {7, 15, 28, 40}},      // el
    {{5, 10, 19, 28}, {1, 4, 11, 22}, {4, 8, 18, 28}, {1, 4, 13, 24}},         // ga
    {{6, 14, 22, 35}, {4, 6, 16, 25}, {5, 9, 17, 24}, {2, 5, 11, 17}},         // kö
    {{14, 20, 25, 33}, {19, 26, 37, 45}, {16, 21, 29, 38}, {17, 25, 37, 44}},  // ve
    {{11, 18, 23, 35}, {12, 19, 35, 48}, {15, 21, 30, 49}, {18, 29, 47, 58}},  // hu
    {{5, 10, 18, 26}, {1, 3, 11, 22}, {7, 13, 20, 31}, {1, 3, 12, 26}},        // ad
    {{6, 14, 21, 30}, {1, 3, 12, 30}, {5, 12, 23, 36}, {1, 2, 12, 26}},        // mi
};

std::optional<int> NormTableIndex(bool isMale, char educationCode)
{
    if (educationCode != 'a' && educationCode != 'g')
        return std::nullopt;
    // Male 'a' gives 0, male 'g' 1, female 'a' 2 and female 'g' 3, the column order of
    // kLowerBounds.
    return (isMale ? 0 : 2) + (educationCode == 'g' ? 1 : 0);
}

char EducationCode(const std::string& education)
{
    // An empty education text gives '\0', which NormTableIndex rejects, so the class is 0.
    return education.empty() ? '\0' : education.front();
}

// Counts beyond one byte (only a damaged file can give them) stay in the top class.
std::uint8_t NormCount(std::int32_t count)
{
    return static_cast<std::uint8_t>(std::min(count, kMaxNormCount));
}

// The class of an area from its count now.
void ClassifyArea(ScoreTables& scores, const NormGroup& group, int area)
{
    scores.AreaClass[area] =
        NormClass(group.isMale, EducationCode(group.education), NormCount(scores.ChosenCount[area]), area);
}

}

void ResetScores(ScoreTables& scores)
{
    scores = {};
}

void ScoreAnswer(ScoreTables& scores, const NormGroup& group, const AnswerCodes& codes)
{
    // A code that names no area becomes kNoArea, which the other overload skips.
    const auto area = [](const std::string& code) { return AreaIndex(code).value_or(kNoArea); };
    ScoreAnswer(scores, group,
                AnswerAreas{area(codes.chosen), {area(codes.others[0]), area(codes.others[1]), area(codes.others[2])}});
}

void ScoreAnswer(ScoreTables& scores, const NormGroup& group, const AnswerAreas& areas)
{
    CountAnswer(scores, areas);
    // Only the chosen area's count changed, so only its class is set again.
    if (areas.chosen != kNoArea)
        ClassifyArea(scores, group, areas.chosen);
}

void ClassifyChosenAreas(ScoreTables& scores, const NormGroup& group)
{
    // Areas never chosen keep class 0, as they would after scoring each answer in turn.
    for (int area = 0; area < kAreaCount; ++area)
        if (scores.ChosenCount[area] > 0)
            ClassifyArea(scores, group, area);
}

int NormClass(bool isMale, char educationCode, std::uint8_t count, int area)
{
    const std::optional<int> group = NormTableIndex(isMale, educationCode);
    if (!group)
        return 0;
    int normClass = 1;
    // Each bound reached adds one class; for example, te with male 'a' and a count of 25 reaches
    // 13 and 22 but not 33, giving class 3.
    for (const std::uint8_t bound : kLowerBounds[area][*group])
        normClass += bound <= count;
    return normClass;
}
