#pragma once
// The profile chart of the report: an inline SVG, one bar per area in
// scoring order showing its class against the five class bands, the raw
// points beside each bar. No script and no outside file; grey tones and
// outlines only, so it prints in black and white. An area of class 0 (never
// chosen, or no norm table) has no bar and shows a dash.
#include "questionnaire/scoring.h"

#include <string>

// The chart's lines, each ending with CR LF, ASCII only (letters beyond
// ASCII as numeric character references, valid in HTML and XML alike).
std::string ProfileChartSvg(const ScoreTables& scores);
