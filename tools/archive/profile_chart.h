#pragma once
// The profile chart of the report: an inline SVG, one bar per area in
// scoring order showing its class against the five class bands, the raw
// points beside each bar. No script and no outside file; grey tones and
// outlines only, so it prints in black and white. An area of class 0 (never
// chosen, or no norm table) has no bar and shows a dash.
#include "questionnaire/scoring.h"

#include <QString>
#include <string>

// ASCII markup of a text: the characters HTML and XML reserve escaped, every
// letter beyond ASCII as a numeric character reference.
std::string AsciiMarkup(const QString& text);

// The chart's lines, each ending with CR LF, ASCII only (letters beyond
// ASCII as numeric character references, valid in HTML and XML alike).
std::string ProfileChartSvg(const ScoreTables& scores);
