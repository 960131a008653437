#pragma once
// The nine interest areas, in scoring order: the order of the score tables,
// of the results grid and of the report's table.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

constexpr int kAreaCount = 9;

struct InterestArea {
    std::string code;       // two code page 1250 bytes: "te" ... "mi"
    std::string lowerName;  // "technikai" ...
    std::string name;       // "Technikai" ...
};

// Area 0 to 8 in scoring order.
const InterestArea& Area(int index);
// A two-byte code as one number.
inline unsigned PackedCode(std::string_view code)
{
    return static_cast<unsigned char>(code[0]) << 8 | static_cast<unsigned char>(code[1]);
}

// Every two-byte code, packed into one number, to its scoring index, or -1
// where it names no area. Built once, by the first lookup.
using PackedCodeTable = std::array<std::int8_t, 1 << 16>;
PackedCodeTable BuildAreaOfPackedCode();
inline const PackedCodeTable& AreaOfPackedCode()
{
    static const PackedCodeTable table = BuildAreaOfPackedCode();
    return table;
}

// The scoring index of an area code (exact bytes), none for "00" or anything
// else. Inline: scoring looks up four codes of every answer, and a call that
// returns its result through memory costs more than the lookup itself.
inline std::optional<int> AreaIndex(std::string_view code)
{
    if (code.size() != 2)
        return std::nullopt;
    const int area = AreaOfPackedCode()[PackedCode(code)];
    if (area < 0)
        return std::nullopt;
    return area;
}

// The code of the closing entries, which belongs to no area.
inline const std::string kClosingCode = "00";
