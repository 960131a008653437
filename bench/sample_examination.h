#pragma once
// Complete examinations for the benchmarks: every item answered at random
// through the program's own item rule, personal data with accented letters,
// and an opinion of the given number of lines. The statement bank must be
// loaded first.
#include "examination/examination_record.h"

#include <random>

ExaminationRecord CompleteExamination(std::mt19937& random, int number, int opinionLines);
