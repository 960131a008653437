/*
 * Computes an examination's validity figures and the text forms the CSV needs. ValidityOf reads
 * the stored answers three ways. Their areas feed a choice-strength fit in ConsistencyOf, whose
 * log-likelihood against equal strengths gives a consistency index and a p value. Their times give
 * a median and a count of fast answers, and the position each answer chose gives the longest
 * same-position run and the largest position share. ItemCodes loads the statement bank on first
 * need for AnswerPosition, while Top3, Differentiation and the number formatters work on their
 * inputs alone.
 */
#include "tools/archive/indices.h"

#include "examination/answer_times.h"
#include "examination/examination_file.h"
#include "questionnaire/statement_bank.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <numeric>
#include <utility>

namespace {

constexpr std::array<const char*, kAreaCount> kColumnCodes = {"te", "ke", "el", "ga", "ko", "ve", "hu", "ad", "mi"};

constexpr int kShownPerItem = 4;
constexpr int kMaxRounds = 10000;
constexpr double kLogLikelihoodTolerance = 1e-9;

// The four areas an answer showed, in scoring order; none unless they are
// four different areas.
using ShownSet = std::array<int, kShownPerItem>;

// Sorting makes the same four areas one map key in whatever positions they stood. A repeated area
// shows up as adjacent equal entries and drops the answer.
std::optional<ShownSet> ShownSetOf(const AnswerAreas& answer)
{
    ShownSet set{answer.chosen, answer.others[0], answer.others[1], answer.others[2]};
    std::sort(set.begin(), set.end());
    if (set.front() == kNoArea || std::adjacent_find(set.begin(), set.end()) != set.end())
        return std::nullopt;
    return set;
}

// The answers as the model needs them: the wins of each area, and each set
// of four areas shown with the number of answers that showed it (the 162
// items show 25 different sets, so a round of the fit is short).
struct ChoiceData {
    std::array<int, kAreaCount> wins{};
    std::map<ShownSet, int> shown;
    int answers = 0;
};

using Strengths = std::array<double, kAreaCount>;

double StrengthOfSet(const Strengths& strengths, const ShownSet& set)
{
    double sum = 0;
    for (const int area : set)
        sum += strengths[area];
    return sum;
}

// The sum over the answers of ln(chosen strength / strength of the four shown).
double LogLikelihood(const Strengths& strengths, const ChoiceData& data)
{
    double ll = 0;
    // Areas with no wins are skipped, since their fitted strength is 0. Each shown set holds an
    // area that won, whose strength stays above zero, so the second sum never takes the log of
    // zero.
    for (int area = 0; area < kAreaCount; ++area)
        if (data.wins[area] > 0)
            ll += data.wins[area] * std::log(strengths[area]);
    for (const auto& [set, count] : data.shown)
        ll -= count * std::log(StrengthOfSet(strengths, set));
    return ll;
}

// One MM step (Hunter 2004): each area's wins over the sum, across the
// answers that showed it, of one over the strength of the four shown. The
// scale is free: the strongest area is kept at 1.
void ImproveStrengths(Strengths& strengths, const ChoiceData& data)
{
    std::array<double, kAreaCount> exposure{};
    for (const auto& [set, count] : data.shown) {
        // Each answer that showed the set adds one over the set's strength to every area in it:
        // with all strengths at 1, a set shown 10 times gives each of its four areas 2.5.
        const double share = count / StrengthOfSet(strengths, set);
        for (const int area : set)
            exposure[area] += share;
    }
    for (int area = 0; area < kAreaCount; ++area)
        strengths[area] = data.wins[area] > 0 ? data.wins[area] / exposure[area] : 0;
    // The strongest strength is above zero because at least two answers were counted, each with a
    // win. Dividing by it fixes the scale without changing any choice probability.
    const double strongest = *std::max_element(strengths.begin(), strengths.end());
    for (double& strength : strengths)
        strength /= strongest;
}

// The item's area codes at Left, Top, Bottom and Right.
std::array<std::string, kShownPerItem> ItemCodes(int item)
{
    // The static initializer loads the statement bank once, on the first call, before any item is
    // looked up.
    static const bool bankLoaded = (LoadStatementBank(), true);
    (void)bankLoaded;
    const auto entries = ItemEntries(*ItemBase(static_cast<std::uint8_t>(item)));
    std::array<std::string, kShownPerItem> codes;
    for (int position = Left; position <= Right; ++position)
        codes[position] = BankEntry(entries[position]).areaCode;
    return codes;
}

std::string WithDecimalPoint(std::string number, char decimalPoint)
{
    std::replace(number.begin(), number.end(), '.', decimalPoint);
    return number;
}

std::optional<std::int64_t> Median(std::vector<std::int64_t> values)
{
    if (values.empty())
        return std::nullopt;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    if (values.size() % 2 == 1)
        return values[middle];
    // An even count takes the mean of the two middle values, rounded half up: 400 and 501 give
    // 451.
    return (values[middle - 1] + values[middle] + 1) / 2;
}

void MeasureTimes(const AnswerTimes& times, ValidityFigures& figures)
{
    // With no times recorded, both time figures stay absent and become empty CSV fields, not
    // zeros.
    if (times.empty())
        return;
    std::vector<std::int64_t> milliseconds;
    for (const auto& [item, time] : times)
        milliseconds.push_back(time);
    figures.rtMedianMs = Median(milliseconds);
    figures.rtFast = static_cast<int>(std::count_if(milliseconds.begin(), milliseconds.end(),
                                                    [](std::int64_t time) { return time < kFastAnswerMilliseconds; }));
}

// Runs in the order answered; an answer that fits no item breaks a run.
void MeasurePositions(const AnswerList& answers, ValidityFigures& figures)
{
    std::array<int, kShownPerItem> counts{};
    int placed = 0;
    int run = 0;
    std::optional<Position> previous;
    for (const std::string& line : answers.lines()) {
        const std::optional<Position> position = AnswerPosition(line);
        // A run grows only while consecutive answers choose the same position. An unplaced answer
        // sets previous to none, so L, L, unplaced, L gives runs of 1, 2 and 1, a longest run of
        // 2.
        run = position && position == previous ? run + 1 : 1;
        previous = position;
        if (!position)
            continue;
        ++counts[*position];
        ++placed;
        // Strictly greater keeps the position that first reached the longest run when a later run
        // only ties it.
        if (run > figures.longestRun.value_or(0)) {
            figures.longestRun = run;
            figures.runPosition = *position;
        }
    }
    // With no placed answer the share stays absent instead of dividing by zero.
    if (placed == 0)
        return;
    // max_element takes the first of equal counts, so a tie goes to the earlier position. For
    // example, 60 of 162 placed answers at one position give 60/162 = 0.370.
    const auto most = std::max_element(counts.begin(), counts.end());
    figures.positionMaxShare = static_cast<double>(*most) / placed;
    figures.sharePosition = static_cast<Position>(most - counts.begin());
}

}

const char* ColumnCode(int area)
{
    return kColumnCodes.at(area);
}

std::string Top3(const ScoreTables& scores)
{
    std::array<int, kAreaCount> order;
    std::iota(order.begin(), order.end(), 0);
    // stable_sort keeps the area order among equal counts. The loop stops at the first zero count,
    // so an area never chosen is left out and the text may hold fewer than three codes, or none.
    // Counts of 40 for area 2 and 30 each for areas 0 and 5 give el-te-ve.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return scores.ChosenCount[a] > scores.ChosenCount[b]; });
    std::string top;
    for (int rank = 0; rank < 3 && scores.ChosenCount[order[rank]] > 0; ++rank)
        top += (rank == 0 ? "" : "-") + std::string(ColumnCode(order[rank]));
    return top;
}

int Differentiation(const ScoreTables& scores)
{
    // The spread between the most and least chosen areas, 0 when every area was chosen equally
    // often.
    const auto [lowest, highest] = std::minmax_element(scores.ChosenCount.begin(), scores.ChosenCount.end());
    return *highest - *lowest;
}

std::optional<ConsistencyIndex> ConsistencyOf(const std::vector<AnswerAreas>& answers)
{
    ChoiceData data;
    // An answer whose shown areas are not four different areas is left out of the fit and of the
    // count.
    for (const AnswerAreas& answer : answers)
        if (const std::optional<ShownSet> set = ShownSetOf(answer)) {
            ++data.wins[answer.chosen];
            ++data.shown[*set];
            ++data.answers;
        }
    // Fewer than two usable answers give no index, so both CSV columns stay empty.
    if (data.answers < 2)
        return std::nullopt;

    // This is the log-likelihood when every shown area is equally likely, ln(1/4) per answer: 162
    // answers give about -224.58. It is also the value at the all-ones start.
    const double equal = data.answers * std::log(1.0 / kShownPerItem);
    Strengths strengths;
    strengths.fill(1);
    double fitted = equal;
    // Rounds stop when the log-likelihood moves by less than the tolerance, or after kMaxRounds.
    for (int round = 0; round < kMaxRounds; ++round) {
        ImproveStrengths(strengths, data);
        const double previous = std::exchange(fitted, LogLikelihood(strengths, data));
        if (std::abs(fitted - previous) < kLogLikelihoodTolerance)
            break;
    }
    // The fit never falls below equal strengths, where it starts; only
    // rounding could put it a hair under.
    fitted = std::max(fitted, equal);
    // Both values are negative, so the index runs from 0, no better than equal strengths, toward
    // 1: a fitted -112.29 against -224.58 gives 0.5. Twice the gain is the likelihood-ratio
    // statistic passed to the tail.
    return ConsistencyIndex{1 - fitted / equal, ChiSquare8UpperTail(2 * (fitted - equal))};
}

double ChiSquare8UpperTail(double x)
{
    // This is the closed form of the chi-square upper tail with eight degrees of freedom:
    // exp(-x/2) times the first four terms of the series in x/2. x = 0 gives 1, and x = 2 gives
    // e^-1 × 2.667 ≈ 0.981.
    const double h = x / 2;
    return std::exp(-h) * (1 + h + h * h / 2 + h * h * h / 6);
}

std::optional<Position> AnswerPosition(std::string_view line)
{
    const std::optional<int> item = AnswerLineItem(line);
    if (!item)
        return std::nullopt;
    const AnswerCodes answer = StoredAnswerCodes(line);
    const auto shown = ItemCodes(*item);
    // Each position's expected codes are rebuilt from the item's shown codes and compared with the
    // stored ones. The first match wins; no match gives no position.
    for (int position = Left; position <= Right; ++position) {
        const AnswerCodes expected = ChoiceCodes(shown, position);
        if (expected.chosen == answer.chosen && expected.others == answer.others)
            return static_cast<Position>(position);
    }
    return std::nullopt;
}

ValidityFigures ValidityOf(const ExaminationRecord& record)
{
    ValidityFigures figures;
    std::vector<AnswerAreas> answers;
    // One AnswerAreas per stored line: the same lines MeasurePositions reads again by position.
    for (const std::string& line : record.Answers.lines())
        answers.push_back(StoredAnswerAreas(line));
    figures.index = ConsistencyOf(answers);
    MeasureTimes(record.Times, figures);
    MeasurePositions(record.Answers, figures);
    return figures;
}

ValidityFlags FlagsOf(const ValidityFigures& figures)
{
    // A figure that is absent never raises its flag.
    return {figures.index && figures.index->randomP > kRandomPLimit,
            figures.rtFast && *figures.rtFast > kFastAnswersLimit,
            figures.longestRun && *figures.longestRun >= kPositionRunLimit};
}

std::string FixedPoint(double value, int decimals, char decimalPoint)
{
    char buffer[64];
    // Fixed notation with the given decimals, then the point replaced: 0.4567 with three decimals
    // and "," gives 0,457.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return WithDecimalPoint(std::string(buffer, result.ptr), decimalPoint);
}

std::string SignificantDigits(double value, char decimalPoint)
{
    char buffer[64];
    // Four significant digits in the shorter of fixed and scientific form, so a tiny p value keeps
    // its exponent: 1.23456e-12 gives 1.235e-12, or 1,235e-12 with ",".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 4);
    return WithDecimalPoint(std::string(buffer, result.ptr), decimalPoint);
}
