/*
 * Builds simulated subjects and runs them through the questionnaire. Simulate goes through items 1
 * to kItemCount: it gets from ItemShownCodes the area code at each position, has the subject's
 * choose pick one, turns that into answer codes, appends the answer line, scores it and stores a
 * time. Each kind of subject is just a pair of functions, and all their chance comes from the
 * caller's mt19937, so one seed replays the same run.
 */
#include "simulated_subjects.h"

#include "questionnaire/answer_line.h"
#include "questionnaire/areas.h"
#include "questionnaire/statement_bank.h"

#include <algorithm>
#include <numeric>

namespace {

std::int64_t ReadingTime(std::mt19937& random)
{
    // Inclusive, so an answer takes 1500 to 9000 ms.
    return std::uniform_int_distribution<std::int64_t>(1500, 9000)(random);
}

// A rank per area: 0 is the favourite.
std::array<int, kAreaCount> DrawRanks(std::mt19937& random)
{
    // After the shuffle, ranks[i] is the rank given to the area with index i.
    std::array<int, kAreaCount> ranks;
    std::iota(ranks.begin(), ranks.end(), 0);
    std::shuffle(ranks.begin(), ranks.end(), random);
    return ranks;
}

int RankOf(const std::array<int, kAreaCount>& ranks, const std::string& code)
{
    return ranks[*AreaIndex(code)];
}

}

ShownCodes ItemShownCodes(int item)
{
    // The static's initialiser loads the statement bank once, on the first call.
    static const bool bankLoaded = (LoadStatementBank(), true);
    (void)bankLoaded;
    const auto entries = ItemEntries(*ItemBase(static_cast<std::uint8_t>(item)));
    ShownCodes shown;
    // ShownCodes is indexed by position, from Left to Right.
    for (int position = Left; position <= Right; ++position)
        shown[position] = BankEntry(entries[position]).areaCode;
    return shown;
}

ExaminationRecord Simulate(const SimulatedSubject& subject, std::mt19937& random)
{
    ExaminationRecord record;
    // Every simulated record has the same sex and education, so all are scored against the same
    // norms.
    record.IsMale = true;
    record.Education = std::string("a");
    for (int item = 1; item <= kItemCount; ++item) {
        const ShownCodes shown = ItemShownCodes(item);
        const AnswerCodes codes = ChoiceCodes(shown, subject.choose(shown, random));
        record.Answers.append(BuildAnswerLine(item, codes));
        ScoreAnswer(record, codes);
        record.Times[item] = subject.answerTime(random);
    }
    // The record is left at kClosingItem, past the answered items.
    record.CurrentItem = kClosingItem;
    return record;
}

SimulatedSubject FixedOrderChooser(std::mt19937& random)
{
    const auto ranks = DrawRanks(random);
    return {[ranks](const ShownCodes& shown, std::mt19937&) {
                // The lowest rank wins; if two positions show the same code, the earlier position
                // is taken.
                const auto best = std::min_element(shown.begin(), shown.end(), [&](const auto& a, const auto& b) {
                    return RankOf(ranks, a) < RankOf(ranks, b);
                });
                return static_cast<Position>(best - shown.begin());
            },
            ReadingTime};
}

SimulatedSubject RandomChooser()
{
    return {[](const ShownCodes&, std::mt19937& random) {
                return static_cast<Position>(std::uniform_int_distribution<int>(Left, Right)(random));
            },
            ReadingTime};
}

SimulatedSubject NoisyPreferenceChooser(std::mt19937& random, double factor)
{
    const auto ranks = DrawRanks(random);
    return {[ranks, factor](const ShownCodes& shown, std::mt19937& random) {
                std::array<double, 4> strengths;
                for (int position = Left; position <= Right; ++position)
                    strengths[position] = std::pow(factor, -RankOf(ranks, shown[position]));
                return static_cast<Position>(
                    std::discrete_distribution<int>(strengths.begin(), strengths.end())(random));
            },
            ReadingTime};
}

SimulatedSubject PositionRunner(Position position)
{
    return {[position](const ShownCodes&, std::mt19937&) { return position; }, ReadingTime};
}

SimulatedSubject TooFastChooser()
{
    // Picks positions just like RandomChooser; only the answer time differs.
    return {RandomChooser().choose,
            [](std::mt19937& random) { return std::uniform_int_distribution<std::int64_t>(200, 900)(random); }};
}
