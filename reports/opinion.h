#pragma once
// The examiner's opinion is the text of the results sheet's memo. Its lines
// are the examiner's own lines (paragraphs): a long paragraph that the memo
// wraps over several screen lines is one line.
#include <string>
#include <vector>

// The lines of a text whose line breaks are "\n"; an empty text has none.
std::vector<std::string> OpinionLines(const std::string& text);
// The lines joined by "\n": the text that gives them back.
std::string OpinionText(const std::vector<std::string>& lines);

// Replaces velemeny.txt with the lines, CR LF between them and none after the
// last: the memo's text character for character. Failures throw.
void WriteOpinionSideFile(const std::vector<std::string>& lines);
