#pragma once
// The statement bank: 212 entries. Entries 1 to 200 form a grid of 20 rows
// (0 to 19) and 10 columns (1 to 10), entry = 10 * row + column; column 10
// repeats column 1 and row 9 repeats row 0. Entries 201 to 212 close the
// questionnaire. Lookups always go by entry number.
#include <string>

constexpr int kBankSize = 212;
constexpr int kMaxStatementLength = 80;

struct Statement {
    std::string text;      // code page 1250, at most 80 bytes
    std::string areaCode;  // an area code, or "00" for a closing entry
};

// Fills all 212 entries; the bank is never changed afterwards.
void LoadStatementBank();
// Entry 1 to 212.
const Statement& BankEntry(int entry);
