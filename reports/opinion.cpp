/*
 * Splits a text into opinion lines at each "\n" and joins lines back, by "\n" for the memo or by
 * CR LF for velemeny.txt; joining the split lines gives back the text.
 */
#include "reports/opinion.h"

#include "runtime/paths.h"
#include "runtime/textfile.h"

namespace {

std::string Join(const std::vector<std::string>& lines, const std::string& separator)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? separator : std::string()) + lines[i];
    return text;
}

}

std::vector<std::string> OpinionLines(const std::string& text)
{
    std::vector<std::string> lines;
    if (text.empty())
        return lines;
    std::size_t start = 0;
    std::size_t end;
    while ((end = text.find('\n', start)) != std::string::npos) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // The tail after the last "\n" is empty when the text ends in one: "a\n" gives "a" and "".
    lines.push_back(text.substr(start));
    return lines;
}

std::string OpinionText(const std::vector<std::string>& lines)
{
    return Join(lines, "\n");
}

void WriteOpinionSideFile(const std::vector<std::string>& lines)
{
    SaveFileText(paths::OpinionSideFile(), Join(lines, "\r\n"));
}
