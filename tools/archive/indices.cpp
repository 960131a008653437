#include "tools/archive/indices.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace {

// n(n-1)(2n-1)/12 and (n^3-n)/24 for n = 9 areas, times four.
constexpr int kTriadBaseQuarters = 102 * 4;
constexpr int kMaxTriadsQuarters = 30 * 4;

constexpr std::array<const char*, kAreaCount> kColumnCodes = {"te", "ke", "el", "ga", "ko", "ve", "hu", "ad", "mi"};

// Twice area i's score: two for every area it beats, one for every draw.
int DoubledScore(const ChoiceMatrix& m, int i)
{
    int score = 0;
    for (int j = 0; j < kAreaCount; ++j) {
        if (j == i)
            continue;
        if (m[i][j] > m[j][i])
            score += 2;
        else if (m[i][j] == m[j][i])
            score += 1;
    }
    return score;
}

}

Consistency ConsistencyOf(const ChoiceMatrix& matrix)
{
    // d = 102 - 1/2 sum a_i^2 with a_i = k_i / 2, so 4d = 408 - (sum k_i^2) / 2;
    // the sum of squares is even because draws pair up the odd k_i.
    int sumOfSquares = 0;
    for (int i = 0; i < kAreaCount; ++i) {
        const int k = DoubledScore(matrix, i);
        sumOfSquares += k * k;
    }
    return {kTriadBaseQuarters - sumOfSquares / 2};
}

std::string Consistency::circularTriads(char decimalPoint) const
{
    return FixedPoint(circularTriadsQuarters, 4, 2, decimalPoint);
}

std::string Consistency::coefficient(char decimalPoint) const
{
    return FixedPoint(kMaxTriadsQuarters - circularTriadsQuarters, kMaxTriadsQuarters, 3, decimalPoint);
}

const char* ColumnCode(int area)
{
    return kColumnCodes.at(area);
}

std::string Top3(const ScoreTables& scores)
{
    std::array<int, kAreaCount> order;
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return scores.ChosenCount[a] > scores.ChosenCount[b]; });
    std::string top;
    for (int rank = 0; rank < 3 && scores.ChosenCount[order[rank]] > 0; ++rank)
        top += (rank == 0 ? "" : "-") + std::string(ColumnCode(order[rank]));
    return top;
}

int Differentiation(const ScoreTables& scores)
{
    const auto [lowest, highest] = std::minmax_element(scores.ChosenCount.begin(), scores.ChosenCount.end());
    return *highest - *lowest;
}

std::string FixedPoint(long long numerator, long long denominator, int decimals, char decimalPoint)
{
    long long scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    const long long scaled = (2 * numerator * scale + denominator) / (2 * denominator);
    std::string fraction = std::to_string(scaled % scale);
    fraction.insert(0, decimals - fraction.size(), '0');
    return std::to_string(scaled / scale) + decimalPoint + fraction;
}
