#pragma once
// The nine interest areas, in scoring order: the order of the score tables,
// of the results grid and of the report's table.
#include <optional>
#include <string>

constexpr int kAreaCount = 9;

struct InterestArea {
    std::string code;       // two code page 1250 bytes: "te" ... "mi"
    std::string lowerName;  // "technikai" ...
    std::string name;       // "Technikai" ...
};

// Area 0 to 8 in scoring order.
const InterestArea& Area(int index);
// The scoring index of an area code (exact bytes), none for "00" or anything else.
std::optional<int> AreaIndex(const std::string& code);

// The code of the closing entries, which belongs to no area.
inline const std::string kClosingCode = "00";
