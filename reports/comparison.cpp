/*
 * Builds the grid tooltip's text from both areas' lower-case names and both cells.
 */
#include "reports/comparison.h"

#include "questionnaire/areas.h"

std::string ComparisonText(int rowArea, int columnArea, const std::string& cell, const std::string& mirrorCell)
{
    return Area(rowArea).lowerName + " vs. " + Area(columnArea).lowerName + " = " + cell + " : " + mirrorCell;
}
