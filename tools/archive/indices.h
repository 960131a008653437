#pragma once
// Summary figures of one examination's score tables, read beside the nine
// raw points and classes: how consistent the subject's choices were, which
// areas lead, and how marked the profile is.
#include "questionnaire/scoring.h"

#include <string>

using ChoiceMatrix = decltype(ScoreTables::ChoiceMatrix);

// Kendall and Babington Smith's coefficient of consistence over the nine
// areas taken as a paired-comparison tournament: area i beats area j when
// it was chosen over j more often than j over i, and a draw counts half.
struct Consistency {
    // The number of circular triads d, times four: with draws d is a
    // multiple of 1/4, so it is held exactly.
    int circularTriadsQuarters = 0;

    // d with two decimals; 0.00 for fully transitive choices, 30.00 at most.
    std::string circularTriads(char decimalPoint) const;
    // 1 - d/30 with three decimals; 1.000 is fully transitive, about 0.3 is
    // what random answering gives.
    std::string coefficient(char decimalPoint) const;
};

Consistency ConsistencyOf(const ChoiceMatrix& matrix);

// The short code of an area as the export's columns name it ("ko" for "kö").
const char* ColumnCode(int area);

// Up to three areas with the most raw points, most first, ties in scoring
// order, only areas chosen at least once, joined by "-" ("te-el-ko").
std::string Top3(const ScoreTables& scores);

// The highest minus the lowest raw points of the nine areas.
int Differentiation(const ScoreTables& scores);

// A non-negative fraction written with a fixed number of decimals, rounded
// half up, without the locale's help.
std::string FixedPoint(long long numerator, long long denominator, int decimals, char decimalPoint);
