/*
 * Tests the validity figures computed from an examination's answers and times. The consistency
 * index fits a top-choice model and takes random_p from a chi-square tail; it is checked on
 * simulated subjects of several kinds and on small answer sets worked by hand. FlagsOf turns the
 * figures into three flags, which are checked at their thresholds. AnswerPosition places an answer
 * line on its item's layout, and that position feeds the longest run and the largest share of one
 * position, while the times give the median and the count of fast answers. Top3, Differentiation
 * and the locale-free number formatting complete the summary figures.
 */
#include "tools/archive/indices.h"

#include "examination/examination_file.h"
#include "simulated_subjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

namespace {

// --- the consistency index on simulated subjects --------------------------

struct SubjectKind {
    const char* name;
    // Builds one simulated subject per call, drawing from the shared generator where the kind
    // needs it.
    std::function<SimulatedSubject(std::mt19937&)> make;
    int subjects;
    double lowestConsistency;   // every subject at least
    double highestConsistency;  // every subject at most
    // Bounds on the mean consistency over all subjects of the kind.
    double lowestMean, highestMean;
    // The share of subjects whose random_p is above 0.05, within these
    // bounds, and the highest random_p of all.
    double lowestRandomShare, highestRandomShare;
    // Upper bound on the largest random_p seen in the kind; since p never exceeds 1, a bound of 1
    // leaves it unchecked.
    double highestRandomP;
    // Flags every subject raises (fast, position run); random is checked by its share.
    bool fast;
    bool positionRun;
};

TEST(ValidityFigures, SimulatedSubjectsFallInTheirExpectedRanges)
{
    // Values follow the field order of SubjectKind. Fixed-order subjects must never look random
    // (share 0 to 0, every p at most 0.001), while random choosers must look random in at least
    // 85% of their 200 subjects.
    const SubjectKind kinds[] = {
        {"fixed order", FixedOrderChooser, 20, 0.99, 1.0, 0.99, 1.0, 0, 0, 0.001, false, false},
        {"random", [](std::mt19937&) { return RandomChooser(); }, 200, 0.0, 0.06, 0.01, 0.03, 0.85, 1, 1, false,
         false},
        // Neighbouring ranks 1.6 times as likely: between chance and a fixed order.
        {"noisy preference", [](std::mt19937& r) { return NoisyPreferenceChooser(r, 1.6); }, 20, 0.1, 0.6, 0.15,
         0.5, 0, 0, 0.001, false, false},
        {"position runner", [](std::mt19937&) { return PositionRunner(Right); }, 20, 0.0, 0.06, 0.0, 0.03, 0.5, 1,
         1, false, true},
        {"too fast", [](std::mt19937&) { return TooFastChooser(); }, 20, 0.0, 0.06, 0.0, 0.03, 0.5, 1, 1, true,
         false},
    };
    // A fixed seed makes the simulated answers, and so every bound below, the same from run to
    // run.
    std::mt19937 random(20240302);
    for (const SubjectKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        double sum = 0, lowest = 1, highest = 0, highestP = 0;
        int randomLooking = 0;
        for (int i = 0; i < kind.subjects; ++i) {
            const ExaminationRecord record = Simulate(kind.make(random), random);
            const ValidityFigures figures = ValidityOf(record);
            // Simulated subjects answer enough items for an index, so a missing one is a failure,
            // and ASSERT stops before the index is dereferenced.
            ASSERT_TRUE(figures.index);
            const double consistency = figures.index->consistency;
            sum += consistency;
            lowest = std::min(lowest, consistency);
            highest = std::max(highest, consistency);
            highestP = std::max(highestP, figures.index->randomP);
            const ValidityFlags flags = FlagsOf(figures);
            // A bool adds as 0 or 1, counting the subjects whose random_p lies above 0.05.
            randomLooking += flags.random;
            EXPECT_EQ(flags.fast, kind.fast) << i;
            EXPECT_EQ(flags.positionRun, kind.positionRun) << i;
        }
        const double mean = sum / kind.subjects;
        const double randomShare = static_cast<double>(randomLooking) / kind.subjects;
        // Printed on every run, so the actual spread can be compared with the bounds checked
        // below.
        std::cout << kind.name << ": " << kind.subjects << " subjects, consistency mean " << mean << ", range "
                  << lowest << " to " << highest << ", random_p above 0.05 for " << randomLooking
                  << ", highest random_p " << highestP << "\n";
        EXPECT_GE(lowest, kind.lowestConsistency);
        EXPECT_LE(highest, kind.highestConsistency);
        EXPECT_GE(mean, kind.lowestMean);
        EXPECT_LE(mean, kind.highestMean);
        EXPECT_GE(randomShare, kind.lowestRandomShare);
        EXPECT_LE(randomShare, kind.highestRandomShare);
        EXPECT_LE(highestP, kind.highestRandomP);
    }
}

TEST(ValidityFigures, SimulatedRunnersAndFastSubjectsShowTheirHabits)
{
    std::mt19937 random(7);
    const ValidityFigures runner = ValidityOf(Simulate(PositionRunner(Top), random));
    // Every answer falls at Top, so the run covers all 162 answers and the share is exactly 1.
    EXPECT_EQ(runner.longestRun, 162);
    EXPECT_EQ(runner.runPosition, Top);
    EXPECT_EQ(runner.positionMaxShare, 1.0);
    EXPECT_EQ(runner.sharePosition, Top);
    const ValidityFigures fast = ValidityOf(Simulate(TooFastChooser(), random));
    // Every answer is timed under the fast limit, so the fast count equals the number of answers.
    EXPECT_EQ(fast.rtFast, 162);
    EXPECT_LT(*fast.rtMedianMs, 1000);
    // The too-fast subject's choices are spread over the positions: no position takes 40% and no
    // run reaches 10.
    EXPECT_LT(*fast.positionMaxShare, 0.4);
    EXPECT_LT(*fast.longestRun, 10);
}

// --- the index worked by hand ---------------------------------------------

AnswerAreas Choice(int chosen, int a, int b, int c)
{
    // The first argument is the chosen area and the other three are the areas shown beside it.
    return {chosen, {a, b, c}};
}

// Area indices in scoring order; ke + 4 below is therefore index 5, the area after kö.
constexpr int te = 0, ke = 1, el = 2, ga = 3, ko = 4;

TEST(ConsistencyIndex, FitsTheTopChoiceModelAsWorkedByHand)
{
    // One set shown four times, each area chosen once: the fit is the equal
    // strengths, so nothing is explained and chance explains all.
    const auto even = ConsistencyOf({Choice(te, ke, el, ga), Choice(ke, te, el, ga), Choice(el, te, ke, ga),
                                     Choice(ga, te, ke, el)});
    ASSERT_TRUE(even);
    EXPECT_NEAR(even->consistency, 0.0, 1e-9);
    EXPECT_NEAR(even->randomP, 1.0, 1e-9);

    // te three times, ke once: strengths 3 : 1 : 0 : 0, LL = 3 ln 3/4 + ln 1/4,
    // LL(equal) = 4 ln 1/4; the statistic 2 (LL - LL(equal)) = 6 ln 3 = 6.5917.
    const auto leaning = ConsistencyOf({Choice(te, ke, el, ga), Choice(te, ke, el, ga), Choice(te, ke, el, ga),
                                        Choice(ke, te, el, ga)});
    ASSERT_TRUE(leaning);
    // ll is the fitted log-likelihood; consistency is one minus its ratio to the equal-strength
    // one: 1 - (-2.24934 / -5.54518) = 0.594361.
    const double ll = 3 * std::log(0.75) + std::log(0.25);
    EXPECT_NEAR(leaning->consistency, 1 - ll / (4 * std::log(0.25)), 1e-6);
    EXPECT_NEAR(leaning->consistency, 0.594361, 1e-6);
    // e^-3 ln 3 (1 + h + h^2 / 2 + h^3 / 6) with h = 3 ln 3 = 3.295837: 15.69394 / 27
    EXPECT_NEAR(leaning->randomP, 0.581257, 2e-6);
}

TEST(ConsistencyIndex, AChainOfStrictPreferencesComesCloseToOne)
{
    // te over everything, ke over all but te, el over ga and kö: every
    // choice follows te > ke > el > ga > kö, which no finite strengths fit
    // exactly; the fit approaches it.
    std::vector<AnswerAreas> answers;
    // Forty answers, ten copies of each of the four, give the likelihood-ratio statistic enough
    // weight for random_p to fall below 0.001.
    for (int i = 0; i < 10; ++i)
        for (const AnswerAreas& answer : {Choice(te, ke, el, ga), Choice(ke, el, ga, ko), Choice(te, el, ga, ko),
                                          Choice(el, ga, ko, ke + 4)})
            answers.push_back(answer);
    const auto index = ConsistencyOf(answers);
    ASSERT_TRUE(index);
    EXPECT_GE(index->consistency, 0.99);
    // The index stays within 1 although the fit only approaches a perfect explanation.
    EXPECT_LE(index->consistency, 1.0);
    EXPECT_LT(index->randomP, 0.001);
}

TEST(ConsistencyIndex, NeedsTwoAnswersOfFourDifferentAreas)
{
    // No answers and a single answer both give no index; two valid answers are the least it
    // accepts.
    EXPECT_FALSE(ConsistencyOf({}));
    EXPECT_FALSE(ConsistencyOf({Choice(te, ke, el, ga)}));
    // A repeated area or a code that is no area leaves the answer out.
    EXPECT_FALSE(ConsistencyOf({Choice(te, ke, el, ga), Choice(te, te, el, ga)}));
    EXPECT_FALSE(ConsistencyOf({Choice(te, ke, el, ga), Choice(kNoArea, ke, el, ga)}));
    EXPECT_FALSE(ConsistencyOf({Choice(te, ke, el, ga), Choice(te, ke, el, kNoArea)}));
    // Two valid answers are enough even when they contradict each other.
    EXPECT_TRUE(ConsistencyOf({Choice(te, ke, el, ga), Choice(ke, te, el, ga)}));
}

TEST(ConsistencyIndex, ChiSquareTailWithEightDegrees)
{
    // A statistic of 0 leaves the whole distribution above it, a tail of 1.
    EXPECT_NEAR(ChiSquare8UpperTail(0), 1.0, 1e-12);
    // The table's critical values of chi-square with 8 degrees of freedom.
    EXPECT_NEAR(ChiSquare8UpperTail(15.507), 0.05, 1e-4);
    EXPECT_NEAR(ChiSquare8UpperTail(20.090), 0.01, 1e-4);
    EXPECT_NEAR(ChiSquare8UpperTail(26.124), 0.001, 1e-5);
    // A small statistic checks the lower end of the distribution, where the tail is 0.90.
    EXPECT_NEAR(ChiSquare8UpperTail(3.490), 0.90, 1e-3);
}

// --- flags, positions and times -------------------------------------------

TEST(ValidityFlags, RaisedJustPastTheirThresholds)
{
    struct Case {
        const char* name;
        ValidityFigures figures;
        ValidityFlags expected;
    };
    // Fills only the three inputs FlagsOf is tested on here; the position fields keep their
    // defaults.
    const auto with = [](std::optional<ConsistencyIndex> index, std::optional<int> fast, std::optional<int> run) {
        ValidityFigures figures;
        figures.index = index;
        figures.rtFast = fast;
        figures.longestRun = run;
        return figures;
    };
    // Each case sits at a threshold or just past it: random_p 0.05 is unflagged and 0.0501
    // flagged, 20 fast answers unflagged and 21 flagged, a run of 14 unflagged and 15 flagged.
    const Case cases[] = {
        {"nothing measured", with(std::nullopt, std::nullopt, std::nullopt), {false, false, false}},
        {"below every limit", with(ConsistencyIndex{0.3, 0.05}, 20, 14), {false, false, false}},
        {"random", with(ConsistencyIndex{0.01, 0.0501}, 0, 1), {true, false, false}},
        {"fast", with(ConsistencyIndex{0.3, 0.001}, 21, 1), {false, true, false}},
        {"run", with(ConsistencyIndex{0.3, 0.001}, 0, 15), {false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ValidityFlags flags = FlagsOf(c.figures);
        EXPECT_EQ(flags.random, c.expected.random);
        EXPECT_EQ(flags.fast, c.expected.fast);
        EXPECT_EQ(flags.positionRun, c.expected.positionRun);
    }
}

// The answer line of an item with the given position chosen.
std::string LineAt(int item, Position position)
{
    return BuildAnswerLine(item, ChoiceCodes(ItemShownCodes(item), position));
}

TEST(ValidityFigures, PositionsComeFromTheItemsLayout)
{
    // Item 1 shows te, ke, ga, ad at Left, Top, Bottom, Right.
    EXPECT_EQ(AnswerPosition("1:te:ke,ga,ad"), Left);
    EXPECT_EQ(AnswerPosition("1:ke:te,ga,ad"), Top);
    EXPECT_EQ(AnswerPosition("1:ga:te,ke,ad"), Bottom);
    EXPECT_EQ(AnswerPosition("1:ad:te,ke,ga"), Right);
    // Lines that do not fit their item.
    for (const char* line : {"1:te:ga,ke,ad", "2:te:ke,ga,ad", "0:te:ke,ga,ad", "163:te:ke,ga,ad", "x", ""})
        EXPECT_FALSE(AnswerPosition(line)) << line;
}

TEST(ValidityFigures, LongestRunAndLargestShareOfAPosition)
{
    ExaminationRecord record;
    // Right appears six times in ten, and its longest unbroken stretch is the three at items 3 to
    // 5.
    const Position positions[] = {Left, Left, Right, Right, Right, Top, Right, Bottom, Right, Right};
    int item = 1;
    for (const Position position : positions)
        record.Answers.append(LineAt(item++, position));
    ValidityFigures figures = ValidityOf(record);
    EXPECT_EQ(figures.longestRun, 3);
    EXPECT_EQ(figures.runPosition, Right);
    EXPECT_DOUBLE_EQ(*figures.positionMaxShare, 0.6);
    EXPECT_EQ(figures.sharePosition, Right);

    // A line that fits no item breaks the run and is not counted.
    record.Answers.append(LineAt(item++, Right));
    record.Answers.append("99:xx:yy,zz,ww");
    record.Answers.append(LineAt(item++, Right));
    figures = ValidityOf(record);
    EXPECT_EQ(figures.longestRun, 3);
    EXPECT_DOUBLE_EQ(*figures.positionMaxShare, 8.0 / 12);
}

TEST(ValidityFigures, MedianAndFastAnswersFromTheTimes)
{
    ExaminationRecord record;
    for (int item = 1; item <= 4; ++item)
        record.Answers.append(LineAt(item, Left));
    // Times map item numbers to milliseconds. Only 999 is under 1000, so one answer is fast, and
    // the median of the three times is the middle one.
    record.Times = {{1, 999}, {2, 1000}, {3, 2500}};
    ValidityFigures figures = ValidityOf(record);
    EXPECT_EQ(figures.rtMedianMs, 1000);
    EXPECT_EQ(figures.rtFast, 1);
    // A fourth time makes the count even, so the median is the mean of the middle two: (1000 +
    // 2500) / 2. The value 4001 is not fast.
    record.Times[4] = 4001;
    figures = ValidityOf(record);
    EXPECT_EQ(figures.rtMedianMs, 1750);  // between 1000 and 2500
    EXPECT_EQ(figures.rtFast, 1);
}

TEST(ValidityFigures, NothingMeasuredWithoutAnswersOrTimes)
{
    ExaminationRecord record;
    ValidityFigures figures = ValidityOf(record);
    EXPECT_FALSE(figures.index);
    EXPECT_FALSE(figures.rtMedianMs);
    EXPECT_FALSE(figures.rtFast);
    EXPECT_FALSE(figures.longestRun);
    EXPECT_FALSE(figures.positionMaxShare);
    // One answer gives a run and a share, but still no index, which needs two answers; with no
    // times the time figures stay empty.
    record.Answers.append(LineAt(1, Top));
    figures = ValidityOf(record);
    EXPECT_FALSE(figures.index);
    EXPECT_EQ(figures.longestRun, 1);
    EXPECT_FALSE(figures.rtMedianMs);
}

// --- the other summary figures -------------------------------------------

ScoreTables WithCounts(const std::array<int, kAreaCount>& counts)
{
    // Only the chosen counts are filled; every other table keeps its defaults.
    ScoreTables scores;
    for (int i = 0; i < kAreaCount; ++i)
        scores.ChosenCount[i] = counts[i];
    return scores;
}

struct SummaryCase {
    const char* name;
    std::array<int, kAreaCount> counts;  // te ke el ga kö ve hu ad mi
    const char* top3;
    int differentiation;
};

TEST(Summary, Top3AndDifferentiation)
{
    // Ties are broken by scoring order: all equal gives te-ke-el, and in the tie for second te
    // comes before kö. Differentiation is the largest count minus the smallest: 30 - 0, 7 - 0 and
    // 72 - 1 = 71. Areas with no choices are left out of top3.
    const SummaryCase cases[] = {
        {"no answers", {0, 0, 0, 0, 0, 0, 0, 0, 0}, "", 0},
        {"clear leaders", {5, 1, 30, 0, 12, 2, 3, 4, 6}, "el-ko-mi", 30},
        {"ties in scoring order", {18, 18, 18, 18, 18, 18, 18, 18, 18}, "te-ke-el", 0},
        {"tie for second place", {9, 20, 2, 0, 9, 9, 1, 0, 3}, "ke-te-ko", 20},
        {"tie below the third", {1, 20, 15, 0, 15, 15, 1, 0, 3}, "ke-el-ko", 20},
        {"two areas chosen", {0, 0, 0, 0, 2, 0, 0, 0, 7}, "mi-ko", 7},
        {"one area chosen", {0, 0, 0, 0, 0, 0, 1, 0, 0}, "hu", 1},
        {"complete examination", {72, 50, 30, 1, 2, 3, 2, 1, 1}, "te-ke-el", 71},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Top3(WithCounts(c.counts)), c.top3);
        EXPECT_EQ(Differentiation(WithCounts(c.counts)), c.differentiation);
    }
}

TEST(Numbers, WrittenWithoutTheLocale)
{
    // FixedPoint rounds to the given number of digits and uses the given decimal mark, never the
    // locale's: 1/30 to three digits becomes 0,033.
    EXPECT_EQ(FixedPoint(0.25, 2, '.'), "0.25");
    EXPECT_EQ(FixedPoint(29.0 / 30, 3, '.'), "0.967");
    EXPECT_EQ(FixedPoint(1.0 / 30, 3, ','), "0,033");
    EXPECT_EQ(FixedPoint(0, 3, '.'), "0.000");
    EXPECT_EQ(FixedPoint(1, 3, ','), "1,000");
    // SignificantDigits keeps four significant digits and switches to an exponent for small values
    // (1.23456e-5 becomes 1,235e-05); a whole 1 keeps no decimals.
    EXPECT_EQ(SignificantDigits(0.42131, '.'), "0.4213");
    EXPECT_EQ(SignificantDigits(1.23456e-5, ','), "1,235e-05");
    EXPECT_EQ(SignificantDigits(1, '.'), "1");
}

}
