#pragma once
// Simulated subjects for the validity figures: each answers the 162 items of
// the real questionnaire in their real layout by a rule of its own and takes
// a time of its own per answer. Seeded, so every run sees the same subjects.
#include "examination/examination_record.h"
#include "questionnaire/item_rule.h"

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>

// The area codes an item shows at Left, Top, Bottom and Right.
using ShownCodes = std::array<std::string, 4>;

struct SimulatedSubject {
    // The position chosen from what the item shows.
    std::function<Position(const ShownCodes& shown, std::mt19937& random)> choose;
    // Milliseconds per answer.
    std::function<std::int64_t(std::mt19937& random)> answerTime;
};

ShownCodes ItemShownCodes(int item);

// A whole examination answered by the subject: answer lines, scores, times.
ExaminationRecord Simulate(const SimulatedSubject& subject, std::mt19937& random);

// The kinds of subject.
// Always chooses the area that ranks best in one fixed order of the nine
// (its own order, drawn for each subject).
SimulatedSubject FixedOrderChooser(std::mt19937& random);
// Chooses a position at random.
SimulatedSubject RandomChooser();
// Prefers some areas to others, but not always: the top-choice model with
// strengths spread by the given factor between neighbouring ranks.
SimulatedSubject NoisyPreferenceChooser(std::mt19937& random, double factor);
// Always takes the same position, whatever it shows.
SimulatedSubject PositionRunner(Position position);
// Chooses at random, in 200 to 900 ms per answer.
SimulatedSubject TooFastChooser();
