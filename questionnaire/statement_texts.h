#pragma once
// The questionnaire's own statements, as written in the source (UTF-8). Only
// the cells of their own are listed: columns 1 to 9 of rows 0 to 8 and 10 to
// 19. Columns 10 and row 9 are repetitions that the bank fills itself.
#include <cstddef>

struct StatementText {
    int entry;
    const char* text;
};

extern const StatementText kStatementTexts[];
extern const std::size_t kStatementTextCount;
