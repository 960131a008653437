#pragma once
// Scoring of answers into the score tables of the examination record: raw
// points, norm classes and the choice matrix. Every answer is scored the
// moment it is recorded.
#include <cstdint>
#include <string>

// Every count, class and matrix cell of all nine areas to 0.
void ResetScores();

// One answer: the chosen area code and the three codes not chosen. A chosen
// code that is no area code changes nothing; another code that is none, or
// equals the chosen one, only drops its own pair. Sex and education are read
// from the record at this moment.
void ScoreAnswer(const std::string& chosen, const std::string& other1, const std::string& other2,
                 const std::string& other3);

// The class 1 to 5 of a count for an area (scoring index) in the norm group
// of a sex and an education code ('a' or 'g'); 0 when no norm table applies.
int NormClass(bool isMale, char educationCode, std::uint8_t count, int area);
