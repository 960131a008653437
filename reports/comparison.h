#pragma once
// The comparison of two interest areas in the results grid's tooltip.
#include <string>

// "technikai vs. kereskedelmi = 5 : 2": the row area's lower-case name, the
// column area's, then the cell of the row area against the column area and
// the mirror cell, as the grid displays them. Areas by scoring index.
std::string ComparisonText(int rowArea, int columnArea, const std::string& cell, const std::string& mirrorCell);
