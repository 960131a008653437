#include "questionnaire/areas.h"

#include "runtime/cp1250.h"

#include <array>
#include <cstdint>

namespace {

struct AreaText {
    const char* code;
    const char* lowerName;
    const char* name;
};

constexpr AreaText kAreaTexts[kAreaCount] = {
    {"te", "technikai", "Technikai"},
    {"ke", "kereskedelmi", "Kereskedelmi"},
    {"el", "elméleti", "Elméleti"},
    {"ga", "mezőgazdasági", "Mezőgazdasági"},
    {"kö", "közlekedési", "Közlekedési"},
    {"ve", "vezetői", "Vezetői"},
    {"hu", "humán", "Humán"},
    {"ad", "adminisztratív", "Adminisztratív"},
    {"mi", "minimalista", "Minimalista"},
};

const std::array<InterestArea, kAreaCount>& Areas()
{
    static const auto areas = [] {
        std::array<InterestArea, kAreaCount> result;
        for (int i = 0; i < kAreaCount; ++i)
            result[i] = {Cp1250(kAreaTexts[i].code), Cp1250(kAreaTexts[i].lowerName), Cp1250(kAreaTexts[i].name)};
        return result;
    }();
    return areas;
}

}

const InterestArea& Area(int index)
{
    return Areas().at(index);
}

// Scoring looks up four codes of every answer, and the archive tool rescores
// whole archives: every code is two bytes, so a table indexed by the two
// bytes answers at once.
PackedCodeTable BuildAreaOfPackedCode()
{
    PackedCodeTable areaOfCode;
    areaOfCode.fill(-1);
    for (int i = 0; i < kAreaCount; ++i)
        areaOfCode[PackedCode(Areas()[i].code)] = static_cast<std::int8_t>(i);
    return areaOfCode;
}
