#include "tools/archive/indices.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A choice matrix in which area i was chosen over j three times and j over
// i once whenever beats(i, j), and twice each way for a draw.
ChoiceMatrix Tournament(const std::function<bool(int, int)>& beats)
{
    ChoiceMatrix m{};
    for (int i = 0; i < kAreaCount; ++i)
        for (int j = 0; j < kAreaCount; ++j)
            if (i != j)
                m[i][j] = beats(i, j) ? 3 : beats(j, i) ? 1 : 2;
    return m;
}

bool Transitive(int i, int j)
{
    return i < j;
}

struct ConsistencyCase {
    const char* name;
    std::function<bool(int, int)> beats;
    const char* triads;
    const char* coefficient;
};

TEST(ConsistencyIndex, CountsCircularTriadsOfTheAreaTournament)
{
    const ConsistencyCase cases[] = {
        {"transitive", Transitive, "0.00", "1.000"},
        // Every area beats the four after it, round the circle: the most circular.
        {"fully circular", [](int i, int j) { return (j - i + kAreaCount) % kAreaCount <= 4; }, "30.00", "0.000"},
        // te > ke > el > te, the rest transitive below them.
        {"one circular triad",
         [](int i, int j) { return i < 3 && j < 3 ? (j - i + 3) % 3 == 1 : Transitive(i, j); }, "1.00", "0.967"},
        // te and ke draw: each scores 7.5.
        {"draw of neighbours",
         [](int i, int j) { return !(i + j == 1) && Transitive(i, j); }, "0.25", "0.992"},
        // te and el draw although te beats ke and ke beats el.
        {"draw across a chain",
         [](int i, int j) { return !(i + j == 2 && i != 1) && Transitive(i, j); }, "0.75", "0.975"},
        // No answers: every pair a draw.
        {"all draws", [](int, int) { return false; }, "30.00", "0.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Consistency consistency = ConsistencyOf(Tournament(c.beats));
        EXPECT_EQ(consistency.circularTriads('.'), c.triads);
        EXPECT_EQ(consistency.coefficient('.'), c.coefficient);
    }
}

TEST(ConsistencyIndex, ComparesTheTwoCellsOfAPairAndIgnoresTheDiagonal)
{
    // Transitive with unequal margins and a full diagonal: only the
    // comparison of [i][j] with [j][i] counts.
    ChoiceMatrix m{};
    for (int i = 0; i < kAreaCount; ++i) {
        m[i][i] = 50;
        for (int j = i + 1; j < kAreaCount; ++j) {
            m[i][j] = 2 + j;
            m[j][i] = 1 + j;
        }
    }
    EXPECT_EQ(ConsistencyOf(m).coefficient('.'), "1.000");
}

TEST(ConsistencyIndex, WritesADecimalCommaWhenAsked)
{
    const Consistency consistency = ConsistencyOf(Tournament([](int i, int j) { return !(i + j == 1) && i < j; }));
    EXPECT_EQ(consistency.circularTriads(','), "0,25");
    EXPECT_EQ(consistency.coefficient(','), "0,992");
}

ScoreTables WithCounts(const std::array<int, kAreaCount>& counts)
{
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

TEST(FixedPoint, RoundsHalfUpAndPadsTheDecimals)
{
    EXPECT_EQ(FixedPoint(1, 4, 2, '.'), "0.25");
    EXPECT_EQ(FixedPoint(1, 8, 2, '.'), "0.13");
    EXPECT_EQ(FixedPoint(29, 30, 3, '.'), "0.967");
    EXPECT_EQ(FixedPoint(1, 30, 3, ','), "0,033");
    EXPECT_EQ(FixedPoint(121, 4, 2, '.'), "30.25");
    EXPECT_EQ(FixedPoint(0, 120, 3, '.'), "0.000");
}

}
