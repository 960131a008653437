/*
 * Tests how an item number becomes a base number and how a base names the four bank entries shown
 * for that item. A base's units digit runs from 1 to 9 and its tens digit up to 8, and ItemEntries
 * opens a two-by-two window from it: the base, base+1, base+10 and base+11. The items of the upper
 * half visit each window once, and the lower half repeats them 100 higher. ItemContentTest loads
 * the statement bank once per suite and reads each entry's area code. From these it checks that
 * every item shows four different areas and that the areas are shown equally often.
 */
#include <gtest/gtest.h>

#include "questionnaire/areas.h"
#include "questionnaire/item_rule.h"
#include "questionnaire/statement_bank.h"

#include <map>
#include <set>
#include <string>

namespace {

// Wraps ItemBase in a non-fatal check, so a missing base is reported with its item and the test
// goes on with 0.
int Base(int item)
{
    const auto base = ItemBase(static_cast<std::uint8_t>(item));
    EXPECT_TRUE(base.has_value()) << "item " << item;
    return base.value_or(0);
}

struct BaseExample {
    int item;
    int base;
};

TEST(ItemBaseTest, FollowsTheWalkOverTheGrid)
{
    // Worked pairs. Items 82 and 162 sit exactly 100 above items 1 and 81, and item 163 moves on
    // to 201.
    const BaseExample examples[] = {
        {1, 1},   {5, 9},   {6, 18},  {9, 12},  {10, 21},  {41, 89},  {42, 79},  {45, 19},
        {46, 8},  {50, 88}, {78, 71}, {81, 11}, {82, 101}, {162, 111}, {163, 201},
    };
    for (const auto& example : examples)
        EXPECT_EQ(Base(example.item), example.base) << "item " << example.item;
}

TEST(ItemBaseTest, UpperHalfVisitsEveryWindowOnceAndLowerHalfRepeatsItOneHalfDown)
{
    std::set<int> bases;
    // With units 1 to 9 and tens 0 to 8 there are 81 possible bases, so 81 distinct values below
    // prove each window is visited exactly once.
    for (int item = 1; item <= 81; ++item) {
        const int base = Base(item);
        bases.insert(base);
        EXPECT_LE(base / 10, 8) << "item " << item;
        EXPECT_GE(base % 10, 1) << "item " << item;
        EXPECT_LE(base % 10, 9) << "item " << item;
        EXPECT_EQ(Base(item + 81), base + 100) << "item " << item + 81;
    }
    EXPECT_EQ(bases.size(), 81u);
}

TEST(ItemBaseTest, NumbersOutsideTheItemsHaveNoBase)
{
    EXPECT_FALSE(ItemBase(0).has_value());
    // Together with item 0, this covers every byte value outside 1 to kClosingItem.
    for (int item = kClosingItem + 1; item <= 255; ++item)
        EXPECT_FALSE(ItemBase(static_cast<std::uint8_t>(item)).has_value()) << "item " << item;
}

TEST(ItemEntriesTest, AreTheTwoByTwoWindowInScreenOrder)
{
    const std::array<std::uint8_t, 4> expected = {9, 10, 19, 20};
    EXPECT_EQ(ItemEntries(9), expected);
}

class ItemContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { LoadStatementBank(); }

    static std::array<std::string, 4> ShownCodes(int item)
    {
        std::array<std::string, 4> codes;
        // Positions index a four-element array, so Left through Right must span 0 to 3.
        const auto entries = ItemEntries(static_cast<std::uint8_t>(Base(item)));
        for (int position = Left; position <= Right; ++position)
            codes[position] = BankEntry(entries[position]).areaCode;
        return codes;
    }
};

TEST_F(ItemContentTest, EveryItemShowsFourDifferentAreas)
{
    for (int item = 1; item <= kItemCount; ++item) {
        const auto codes = ShownCodes(item);
        std::set<int> areas;
        for (const auto& code : codes) {
            const auto area = AreaIndex(code);
            ASSERT_TRUE(area.has_value()) << "item " << item << " code " << code;
            areas.insert(*area);
        }
        EXPECT_EQ(areas.size(), 4u) << "item " << item;
    }
}

TEST_F(ItemContentTest, EveryAreaOccursInSeventyTwoItems)
{
    std::map<std::string, int> occurrences;
    for (int item = 1; item <= kItemCount; ++item)
        for (const auto& code : ShownCodes(item))
            ++occurrences[code];
    ASSERT_EQ(occurrences.size(), static_cast<std::size_t>(kAreaCount));
    for (const auto& [code, count] : occurrences)
        EXPECT_EQ(count, 72) << "area " << code;
}

TEST_F(ItemContentTest, FirstItemShowsTechnicalCommercialAgriculturalAdministrative)
{
    const std::array<std::string, 4> expected = {"te", "ke", "ga", "ad"};
    EXPECT_EQ(ShownCodes(1), expected);
}

TEST_F(ItemContentTest, ClosingItemShowsTheClosingEntries)
{
    // The closing window starts at 201, and all four of its entries carry kClosingCode instead of
    // an area code.
    const std::array<std::uint8_t, 4> expectedEntries = {201, 202, 211, 212};
    const auto entries = ItemEntries(static_cast<std::uint8_t>(Base(kClosingItem)));
    EXPECT_EQ(entries, expectedEntries);
    for (const auto entry : entries)
        EXPECT_EQ(BankEntry(entry).areaCode, kClosingCode) << "entry " << int(entry);
}

}
