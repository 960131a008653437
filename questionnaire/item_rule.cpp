#include "questionnaire/item_rule.h"

#include <vector>

namespace {

// Windows of the upper grid half have their top row in 0 to 8 and their left
// column in 1 to 9.
constexpr int kWindowSpan = 9;
constexpr int kWalkLength = kWindowSpan * kWindowSpan;
constexpr int kLowerHalfOffset = 100;
constexpr std::uint8_t kClosingBase = 201;

std::uint8_t WindowBase(int row, int column)
{
    return static_cast<std::uint8_t>(10 * row + column);
}

// The walk over the 81 windows of the upper half: first the windows with an
// odd row + column sum row by row, going left to right in even rows and right
// to left in odd ones; then those with an even sum column by column from the
// right, going up in odd columns and down in even ones.
std::vector<std::uint8_t> UpperHalfWalk()
{
    std::vector<std::uint8_t> walk;
    for (int row = 0; row < kWindowSpan; ++row)
        for (int step = 0; step < kWindowSpan; ++step) {
            const int column = row % 2 == 0 ? 1 + step : kWindowSpan - step;
            if ((row + column) % 2 == 1)
                walk.push_back(WindowBase(row, column));
        }
    for (int column = kWindowSpan; column >= 1; --column)
        for (int step = 0; step < kWindowSpan; ++step) {
            const int row = column % 2 == 1 ? kWindowSpan - 1 - step : step;
            if ((row + column) % 2 == 0)
                walk.push_back(WindowBase(row, column));
        }
    return walk;
}

// Bases indexed by item number; index 0 is unused.
std::array<std::uint8_t, kClosingItem + 1> BuildBases()
{
    std::array<std::uint8_t, kClosingItem + 1> bases{};
    const std::vector<std::uint8_t> walk = UpperHalfWalk();
    for (int i = 0; i < kWalkLength; ++i) {
        bases[1 + i] = walk[i];
        bases[1 + kWalkLength + i] = static_cast<std::uint8_t>(walk[i] + kLowerHalfOffset);
    }
    bases[kClosingItem] = kClosingBase;
    return bases;
}

}

std::optional<std::uint8_t> ItemBase(std::uint8_t item)
{
    static const auto bases = BuildBases();
    if (item < 1 || item > kClosingItem)
        return std::nullopt;
    return bases[item];
}

std::array<std::uint8_t, 4> ItemEntries(std::uint8_t base)
{
    const auto at = [base](int offset) { return static_cast<std::uint8_t>(base + offset); };
    return {at(0), at(1), at(10), at(11)};
}
