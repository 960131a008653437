/*
 * Tests how answers are scored into ScoreTables. Each answer adds a chosen count per area, fills a
 * choice matrix of the chosen area against each area shown beside it, and sets a class from 0 to
 * 5. The class is read from a norm table picked by sex and the first letter of the education.
 * ScoringTest keeps one set of tables and one norm group across calls, so a case must reset the
 * scores before it starts. Its Choose helper feeds repeated answers whose others are the next
 * three areas. NormClassTest checks every published bound directly through NormClass.
 * CompleteExaminationTest answers every item from the loaded bank and checks that the totals agree
 * with one another.
 */
#include <gtest/gtest.h>

#include "questionnaire/answer_line.h"
#include "questionnaire/areas.h"
#include "questionnaire/item_rule.h"
#include "questionnaire/scoring.h"
#include "questionnaire/statement_bank.h"
#include "runtime/cp1250.h"

#include <array>
#include <numeric>
#include <string>
#include <vector>

namespace {

const std::string kKo = "k\xF6";  // "kö" in code page 1250

// An unknown code is reported and maps to index 0, so the lookups that follow still run.
int Index(const std::string& code)
{
    const auto area = AreaIndex(code);
    EXPECT_TRUE(area.has_value()) << code;
    return area.value_or(0);
}

// Compares the three tables separately, so a failure names the table that differs.
void ExpectSameTables(const ScoreTables& actual, const ScoreTables& expected)
{
    EXPECT_EQ(actual.ChosenCount, expected.ChosenCount);
    EXPECT_EQ(actual.AreaClass, expected.AreaClass);
    EXPECT_EQ(actual.ChoiceMatrix, expected.ChoiceMatrix);
}

class ScoringTest : public ::testing::Test {
protected:
    ScoreTables& Scores() { return scores_; }

    // The education is converted to cp1250, as the scoring compares it, and the group stays in
    // force for every later answer until changed.
    void SetNormGroup(bool isMale, const char* education) { group_ = {isMale, Cp1250(education)}; }

    void ScoreAnswer(const std::string& chosen, const std::string& other1, const std::string& other2,
                     const std::string& other3)
    {
        ::ScoreAnswer(scores_, group_, {chosen, {other1, other2, other3}});
    }
    // The fixture's tables carry over between calls, and only this clears them.
    void ResetScores() { ::ResetScores(scores_); }

    // Chooses an area the given number of times over the three areas after it.
    void Choose(const std::string& code, int times)
    {
        const int area = Index(code);
        // The others are the areas one, two and three steps after the chosen one, wrapping around,
        // so they never repeat the chosen area. With nine areas, area 7 gives 8, 0 and 1.
        const auto after = [area](int step) { return Area((area + step) % kAreaCount).code; };
        for (int i = 0; i < times; ++i)
            ScoreAnswer(code, after(1), after(2), after(3));
    }

private:
    ScoreTables scores_;
    // The default group is male with education "a", the first column of the norm tables.
    NormGroup group_{true, Cp1250("a: 8 általános")};
};

struct ClassCase {
    bool isMale;
    const char* education;
    std::string area;
    int times;
    int expectedClass;
};

TEST_F(ScoringTest, ClassFollowsTheNormGroupInForceWhenChosen)
{
    // Each count is placed against the bounds in kNormTables. Male "a" for te starts class 2 at 13
    // and class 3 at 22, so 21 choices give 2 and 22 give 3. Female "g" for mi starts at 1 and 2.
    // Male "g" for the cp1250 code starts class 3 at 6. An empty education, a "b" education or an
    // upper-case "A" has no table and gives class 0.
    const ClassCase cases[] = {
        {true, "a: 8 általános", "te", 21, 2},
        {true, "a: 8 általános", "te", 22, 3},
        {false, "g: gimnázium", "mi", 1, 2},
        {false, "g: gimnázium", "mi", 2, 3},
        {true, "a: 8 általános", "te", 1, 1},
        {true, "g: gimnázium", "te", 1, 1},
        {false, "a: 8 általános", "te", 1, 1},
        {false, "g: gimnázium", "te", 1, 1},
        {true, "g: gimnázium", kKo, 6, 3},
        // Counts beyond one byte stay in the top class instead of wrapping.
        {true, "a: 8 általános", "te", 256, 5},
        {true, "a: 8 általános", "te", 300, 5},
        // No norm table: not classified.
        {true, "", "te", 1, 0},
        {false, "b: szakmunkásképző", "mi", 3, 0},
        {true, "A: 8 általános", "te", 30, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.isMale ? "male " : "female ") + c.education + " " + c.area + " x" +
                     std::to_string(c.times));
        // Reset before each case, since the fixture's tables and group carry over from the
        // previous one.
        ResetScores();
        SetNormGroup(c.isMale, c.education);
        Choose(c.area, c.times);
        // The count itself holds 256 and 300; only the class is capped.
        EXPECT_EQ(Scores().ChosenCount[Index(c.area)], c.times);
        EXPECT_EQ(Scores().AreaClass[Index(c.area)], c.expectedClass);
    }
}

TEST_F(ScoringTest, AnswerCountsTheChosenAreaOverEachOtherAndLeavesUnchosenAreasUnclassified)
{
    // One answer gives te a count of 1 and class 1, because 1 is below male "a"'s first bound of
    // 13. It also adds one cell for each other area, while every unchosen area stays at class 0.
    ScoreAnswer("te", "ke", "ga", "ad");

    ScoreTables expected;
    expected.ChosenCount[Index("te")] = 1;
    expected.AreaClass[Index("te")] = 1;
    for (const char* other : {"ke", "ga", "ad"})
        expected.ChoiceMatrix[Index("te")][Index(other)] = 1;
    ExpectSameTables(Scores(), expected);
}

TEST_F(ScoringTest, ResetScoresZeroesEveryValue)
{
    Choose("te", 20);
    Choose(kKo, 5);
    Choose("mi", 3);

    ResetScores();

    // A default-constructed ScoreTables serves here as the all-zero tables.
    ExpectSameTables(Scores(), ScoreTables{});
}

TEST_F(ScoringTest, SexChangesOnlyTheClasses)
{
    // The same answers are scored under both sexes with education "g". The counts and matrix
    // depend only on the answers, but the classes differ. For example, mi chosen twice is class 3
    // for a female (bound 2) but class 2 for a male (bounds 1 and 3).
    const auto scoreAll = [this] {
        Choose("mi", 2);
        Choose("te", 4);
        ScoreAnswer("ga", "mi", kKo, "hu");
    };
    SetNormGroup(true, "g: gimnázium");
    scoreAll();
    const ScoreTables male = Scores();

    ResetScores();
    SetNormGroup(false, "g: gimnázium");
    scoreAll();

    EXPECT_EQ(Scores().ChosenCount, male.ChosenCount);
    EXPECT_EQ(Scores().ChoiceMatrix, male.ChoiceMatrix);
    EXPECT_NE(Scores().AreaClass, male.AreaClass);
}

TEST_F(ScoringTest, ChosenCodeThatIsNoAreaChangesNothing)
{
    // None of these codes is an area: wrong case, a trailing space, empty, and UTF-8 bytes. An
    // answer choosing one of them leaves every table at zero.
    for (const std::string& chosen : {std::string("00"), std::string(""), std::string("TE"), std::string("te "),
                                      std::string("k\xC3\xB6") /* UTF-8, not cp1250 */}) {
        SCOPED_TRACE(chosen);
        ScoreAnswer(chosen, "ke", "ga", "ad");
        ExpectSameTables(Scores(), ScoreTables{});
    }
}

struct OthersCase {
    std::array<std::string, 3> others;
    std::vector<std::pair<std::string, int>> expectedCells;  // row "te"
};

TEST_F(ScoringTest, OtherCodeThatIsNoOtherAreaDropsOnlyItsPair)
{
    // An other that is unknown ("00", "xx", "") or equal to the chosen area is dropped, while the
    // valid others still count. A repeated other adds to the same cell, giving 2. The chosen area
    // keeps count 1 and class 1 even when no pair remains.
    const OthersCase cases[] = {
        {{"00", "ga", "ad"}, {{"ga", 1}, {"ad", 1}}},
        {{"ke", "xx", kKo}, {{"ke", 1}, {kKo, 1}}},
        {{"ke", "te", "ad"}, {{"ke", 1}, {"ad", 1}}},
        {{"ke", "ke", "ga"}, {{"ke", 2}, {"ga", 1}}},
        {{"te", "", "00"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.others[0] + "," + c.others[1] + "," + c.others[2]);
        ResetScores();
        ScoreAnswer("te", c.others[0], c.others[1], c.others[2]);

        ScoreTables expected;
        expected.ChosenCount[Index("te")] = 1;
        expected.AreaClass[Index("te")] = 1;
        for (const auto& [code, count] : c.expectedCells)
            expected.ChoiceMatrix[Index("te")][Index(code)] = count;
        ExpectSameTables(Scores(), expected);
    }
}

// The published norm tables: lower bounds of classes 2, 3, 4 and 5 for each
// area in the norm groups male "a", male "g", female "a", female "g".
struct NormRow {
    std::string area;
    // bounds[group][k] is the lowest count in class k+2, and the group index follows kNormGroups.
    std::array<std::array<int, 4>, 4> bounds;
};

const NormRow kNormTables[] = {
    {"te", {{{13, 22, 33, 51}, {5, 11, 33, 50}, {10, 16, 24, 34}, {4, 8, 20, 39}}}},
    {"ke", {{{7, 13, 19, 25}, {5, 8, 18, 34}, {9, 15, 21, 44}, {6, 10, 17, 28}}}},
    {"el", {{{8, 15, 20, 31}, {9, 17, 34, 47}, {9, 15, 21, 34}, {7, 15, 28, 40}}}},
    {"ga", {{{5, 10, 19, 28}, {1, 4, 11, 22}, {4, 8, 18, 28}, {1, 4, 13, 24}}}},
    {kKo, {{{6, 14, 22, 35}, {4, 6, 16, 25}, {5, 9, 17, 24}, {2, 5, 11, 17}}}},
    {"ve", {{{14, 20, 25, 33}, {19, 26, 37, 45}, {16, 21, 29, 38}, {17, 25, 37, 44}}}},
    {"hu", {{{11, 18, 23, 35}, {12, 19, 35, 48}, {15, 21, 30, 49}, {18, 29, 47, 58}}}},
    {"ad", {{{5, 10, 18, 26}, {1, 3, 11, 22}, {7, 13, 20, 31}, {1, 3, 12, 26}}}},
    {"mi", {{{6, 14, 21, 30}, {1, 3, 12, 30}, {5, 12, 23, 36}, {1, 2, 12, 26}}}},
};

struct NormGroupColumn {
    bool isMale;
    char education;
};

const NormGroupColumn kNormGroups[] = {{true, 'a'}, {true, 'g'}, {false, 'a'}, {false, 'g'}};

TEST(NormClassTest, EachBoundStartsItsClassAndTheCountBelowItStaysInTheClassBefore)
{
    for (const NormRow& row : kNormTables) {
        for (int group = 0; group < 4; ++group) {
            const auto [isMale, education] = kNormGroups[group];
            const auto classOf = [&](int count) {
                // NormClass takes the count as one byte, so 255 is the largest count checked here.
                return NormClass(isMale, education, static_cast<std::uint8_t>(count), Index(row.area));
            };
            for (int bound = 0; bound < 4; ++bound) {
                const int count = row.bounds[group][bound];
                SCOPED_TRACE(row.area + (isMale ? " male " : " female ") + education + " bound " +
                             std::to_string(count));
                // For te under male "a" and bound 13, a count of 12 is class 1 and 13 is class 2.
                // At bound 51, 50 is class 4 and 51 is class 5.
                EXPECT_EQ(classOf(count - 1), bound + 1);
                EXPECT_EQ(classOf(count), bound + 2);
            }
            EXPECT_EQ(classOf(255), 5) << row.area;
        }
    }
}

// A whole questionnaire answered from the bank, one deterministic choice per item.
class CompleteExaminationTest : public ScoringTest {
protected:
    // This suite loads the bank itself, before its first BankEntry call.
    static void SetUpTestSuite() { LoadStatementBank(); }

    static std::array<std::string, 4> ShownCodes(int item)
    {
        std::array<std::string, 4> codes;
        // value() throws std::bad_optional_access for an item without a base, so only real item
        // numbers may be passed.
        const auto entries = ItemEntries(ItemBase(static_cast<std::uint8_t>(item)).value());
        for (int position = Left; position <= Right; ++position)
            codes[position] = BankEntry(entries[position]).areaCode;
        return codes;
    }

    static std::string Line(int item, Position position)
    {
        // The chosen code comes first and the other three follow in screen order. Item 1 shows te,
        // ke, ga and ad, so choosing Bottom gives "1:ga:te,ke,ad".
        return BuildAnswerLine(item, ChoiceCodes(ShownCodes(item), position));
    }
};

TEST_F(CompleteExaminationTest, AnswerLinesListTheChosenAreaThenTheOthersInScreenOrder)
{
    EXPECT_EQ(Line(1, Left), "1:te:ke,ga,ad");
    EXPECT_EQ(Line(1, Bottom), "1:ga:te,ke,ad");
    EXPECT_EQ(Line(10, Top), "10:k\xF6:hu,te,ke");
    EXPECT_EQ(Line(162, Right), "162:k\xF6:ga,ad,hu");
}

TEST_F(CompleteExaminationTest, ScoresAddUpOverAllItems)
{
    for (int item = 1; item <= kItemCount; ++item) {
        // (item * 7) % 4 cycles 3, 2, 1, 0 from item 1 on, spreading the choices over all four
        // positions.
        const AnswerCodes codes = ChoiceCodes(ShownCodes(item), (item * 7) % 4);
        ScoreAnswer(codes.chosen, codes.others[0], codes.others[1], codes.others[2]);
    }

    const auto& counts = Scores().ChosenCount;
    // Each item adds exactly one chosen point.
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), kItemCount);
    for (int area = 0; area < kAreaCount; ++area) {
        SCOPED_TRACE(Area(area).code);
        const auto& row = Scores().ChoiceMatrix[area];
        // Each answer adds three cells to its chosen row, so a row sums to three times its count.
        EXPECT_EQ(std::accumulate(row.begin(), row.end(), 0), 3 * counts[area]);
        // The diagonal stays 0 because every item shows four different areas.
        EXPECT_EQ(row[area], 0);
        // An area is shown in only 72 items, so it can be chosen at most 72 times.
        EXPECT_LE(counts[area], 72);
        // Under the default male "a" group, any area chosen at least once gets a class of 1 or
        // more, so class 0 means never chosen.
        EXPECT_EQ(Scores().AreaClass[area] == 0, counts[area] == 0);
    }
}

}
