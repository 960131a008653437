/*
 * Splits the four codes shown at Left, Top, Bottom and Right into the chosen code and the other
 * three, kept in position order, and writes them after the item number as one text line.
 */
#include "questionnaire/answer_line.h"

AnswerCodes ChoiceCodes(const std::array<std::string, 4>& shownCodes, int chosenPosition)
{
    // at() throws std::out_of_range for a position outside 0 to 3, before anything is copied.
    AnswerCodes codes{shownCodes.at(chosenPosition), {}};
    std::size_t next = 0;
    for (int position = 0; position < static_cast<int>(shownCodes.size()); ++position)
        if (position != chosenPosition)
            codes.others[next++] = shownCodes[position];
    return codes;
}

std::string BuildAnswerLine(int item, const AnswerCodes& codes)
{
    std::string line = std::to_string(item) + ":" + codes.chosen + ":";
    for (std::size_t i = 0; i < codes.others.size(); ++i)
        line += (i == 0 ? "" : ",") + codes.others[i];
    return line;
}
