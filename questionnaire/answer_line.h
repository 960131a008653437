#pragma once
// The answer line: item number, ":", chosen area code, ":", the other three
// codes in the order Left, Top, Bottom, Right without the chosen position,
// separated by "," (for example "1:te:ke,ga,ad").
#include <array>
#include <string>

struct AnswerCodes {
    std::string chosen;
    std::array<std::string, 3> others;
};

// The codes of an answer given the codes shown at Left, Top, Bottom, Right
// and the chosen position.
AnswerCodes ChoiceCodes(const std::array<std::string, 4>& shownCodes, int chosenPosition);
std::string BuildAnswerLine(int item, const AnswerCodes& codes);
