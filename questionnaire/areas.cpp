#include "questionnaire/areas.h"

#include "runtime/cp1250.h"

#include <array>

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

std::optional<int> AreaIndex(const std::string& code)
{
    for (int i = 0; i < kAreaCount; ++i)
        if (Areas()[i].code == code)
            return i;
    return std::nullopt;
}
