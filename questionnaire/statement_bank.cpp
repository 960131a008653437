/*
 * Fills a function-local static array of 212 entries and maps entry n to slot n - 1. Area codes
 * come from three ten-column patterns chosen by row, and texts come from the statement table cut
 * to 80 bytes. Column 10 and row 9 are then copied from column 1 and row 0. Entries 201 to 212 get
 * the closing text and the code "00". BankEntry rejects numbers outside 1 to 212.
 */
#include "questionnaire/statement_bank.h"

#include "questionnaire/areas.h"
#include "questionnaire/statement_texts.h"
#include "runtime/cp1250.h"

#include <array>
#include <stdexcept>

namespace {

// Area codes of columns 1 to 10 of a grid row, by its pattern. Rows whose
// number modulo 10 is 0, 3, 6 or 9 follow A, 1, 4 or 7 follow B, 2, 5 or 8
// follow C.
const char* const kPatternA[10] = {"te", "ke", "el", "hu", "ad", "ve", "ga", "kö", "mi", "te"};
const char* const kPatternB[10] = {"ga", "ad", "mi", "ga", "ke", "mi", "hu", "ke", "ve", "ga"};
const char* const kPatternC[10] = {"hu", "kö", "ve", "te", "kö", "el", "te", "ad", "el", "hu"};

constexpr int kGridSize = 200;
constexpr const char* kClosingText = "Vége a vizsgálatnak.";

const char* PatternCode(int row, int column)
{
    // For example, row 13 gives 3 and then 0, so pattern A; row 7 gives 7 and then 1, so pattern
    // B.
    switch (row % 10 % 3) {
    case 0: return kPatternA[column - 1];
    case 1: return kPatternB[column - 1];
    default: return kPatternC[column - 1];
    }
}

std::array<Statement, kBankSize>& Bank()
{
    static std::array<Statement, kBankSize> bank;
    return bank;
}

Statement& At(int entry)
{
    return Bank()[entry - 1];
}

}

void LoadStatementBank()
{
    for (int entry = 1; entry <= kGridSize; ++entry)
        At(entry).areaCode = Cp1250(PatternCode((entry - 1) / 10, (entry - 1) % 10 + 1));
    for (std::size_t i = 0; i < kStatementTextCount; ++i)
        At(kStatementTexts[i].entry).text = Cp1250(kStatementTexts[i].text).substr(0, kMaxStatementLength);
    // Column 10 repeats column 1, row 9 repeats row 0.
    for (int row = 0; row < 20; ++row)
        At(10 * row + 10) = At(10 * row + 1);
    // These copies run after the texts are set, so each repeated cell takes both text and code.
    // The column-10 copy runs first, so entry 100 receives entry 10, which already holds entry 1.
    for (int column = 1; column <= 10; ++column)
        At(90 + column) = At(column);
    for (int entry = kGridSize + 1; entry <= kBankSize; ++entry)
        At(entry) = {Cp1250(kClosingText), kClosingCode};
}

const Statement& BankEntry(int entry)
{
    if (entry < 1 || entry > kBankSize)
        throw std::out_of_range("statement bank entry");
    return At(entry);
}
