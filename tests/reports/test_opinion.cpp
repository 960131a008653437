#include "reports/comparison.h"
#include "reports/opinion.h"
#include "runtime/cp1250.h"

#include <gtest/gtest.h>

namespace {

// The memo's text against the examiner's lines: every "\n" starts a line, a
// text ending in one ends with an empty line, and an empty text has none.
TEST(Opinion, LinesAreTheTextsParagraphs)
{
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"egy", {"egy"}},
        {"egy\n", {"egy", ""}},
        {"\n", {"", ""}},
        {"egy\n\nketto", {"egy", "", "ketto"}},
        {"\nketto", {"", "ketto"}},
        {std::string(400, 'x'), {std::string(400, 'x')}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OpinionLines(c.text), c.lines) << c.text;
        EXPECT_EQ(OpinionText(c.lines), c.text) << c.text;
    }
}

TEST(Comparison, NamesTheRowAreaFirst)
{
    EXPECT_EQ(ComparisonText(0, 1, "5", "2"), "technikai vs. kereskedelmi = 5 : 2");
    EXPECT_EQ(ComparisonText(8, 3, "12", "0"), Cp1250("minimalista vs. mezőgazdasági = 12 : 0"));
    EXPECT_EQ(ComparisonText(6, 6, "0", "0"), Cp1250("humán vs. humán = 0 : 0"));
}

}
