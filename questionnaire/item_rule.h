#pragma once
// Which four statements make up an item. Items 1 to 162 are the
// questionnaire's; 163 is the closing screen. Other numbers name no item.
#include <array>
#include <cstdint>
#include <optional>

constexpr int kItemCount = 162;
constexpr int kClosingItem = 163;

// The four screen positions of an item, in the order of an answer line.
enum Position { Left = 0, Top = 1, Bottom = 2, Right = 3 };

// The base entry of item 1 to 163; none for any other number.
std::optional<std::uint8_t> ItemBase(std::uint8_t item);
// The entries shown at Left, Top, Bottom and Right for a base entry.
std::array<std::uint8_t, 4> ItemEntries(std::uint8_t base);
