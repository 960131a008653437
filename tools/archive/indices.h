#pragma once
// Summary figures of one examination, read beside the nine raw points and
// classes: which areas lead, how marked the profile is, and whether the
// answers can be trusted (validity figures).
#include "examination/examination_record.h"
#include "questionnaire/item_rule.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The short code of an area as the export's columns name it ("ko" for "kö").
const char* ColumnCode(int area);

// Up to three areas with the most raw points, most first, ties in scoring
// order, only areas chosen at least once, joined by "-" ("te-el-ko").
std::string Top3(const ScoreTables& scores);

// The highest minus the lowest raw points of the nine areas.
int Differentiation(const ScoreTables& scores);

// How consistent the choices are, from a choice model fitted to them: the
// conditional logit of the top choice (Plackett-Luce), one strength per
// area, the chance of choosing an area being its strength over the sum of
// the four strengths shown. Fitted by maximum likelihood with Hunter's MM
// algorithm (2004), from equal strengths until the log-likelihood changes by
// less than 1e-9, for 10,000 rounds at most; an area never chosen has
// strength 0.
struct ConsistencyIndex {
    // McFadden's pseudo-R²: 1 - LL(fitted) / LL(all strengths equal). 1 when
    // every choice follows one fixed order of the areas, 0 when the choices
    // are explained no better than by chance.
    double consistency = 0;
    // The likelihood-ratio test against choosing at random:
    // 2 (LL(fitted) - LL(equal)) is chi-square with 8 degrees of freedom.
    double randomP = 1;
};

// Only answers that show four different areas count. None for fewer than two.
std::optional<ConsistencyIndex> ConsistencyOf(const std::vector<AnswerAreas>& answers);

// The upper tail of the chi-square distribution with 8 degrees of freedom.
double ChiSquare8UpperTail(double x);

// An answer time below this counts as too fast: a second is too short to
// read four statements and choose.
constexpr std::int64_t kFastAnswerMilliseconds = 1000;
// The flags of careless answering: raised above these.
constexpr double kRandomPLimit = 0.05;       // random_p above it
constexpr int kFastAnswersLimit = 20;        // more fast answers than this
constexpr int kPositionRunLimit = 15;        // a run at one position this long or longer

// The screen position that an answer line chose, from the item's layout;
// none when the line does not fit its item.
std::optional<Position> AnswerPosition(std::string_view line);

// Every figure is missing where it cannot be measured: the index below two
// answers, the times without a companion file, the positions without answers.
struct ValidityFigures {
    std::optional<ConsistencyIndex> index;
    std::optional<std::int64_t> rtMedianMs;  // the median answer time
    std::optional<int> rtFast;                // answers under a second
    std::optional<int> longestRun;            // consecutive answers at one position
    Position runPosition = Left;              // where the longest run stood
    std::optional<double> positionMaxShare;   // the largest share of one position
    Position sharePosition = Left;            // that position
};

ValidityFigures ValidityOf(const ExaminationRecord& record);

// Which flags are raised.
struct ValidityFlags {
    bool random = false;
    bool fast = false;
    bool positionRun = false;
};
ValidityFlags FlagsOf(const ValidityFigures& figures);

// A non-negative fraction written with a fixed number of decimals, rounded
// half up, without the locale's help.
std::string FixedPoint(double value, int decimals, char decimalPoint);
// A number with four significant digits, in exponent form when very small
// ("0.4213", "1.234e-05"), without the locale's help.
std::string SignificantDigits(double value, char decimalPoint);
