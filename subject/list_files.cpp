/*
 * Splits list-file text into lines at CR LF, a lone CR or a lone LF. The lines are then either
 * collected as drop-down items or joined again with CR LF for the editor. The path-taking
 * functions wrap the whole-file load and save around these two. ListSelector holds the chosen
 * list's selector between the personal-data window and the list editor.
 */
#include "subject/list_files.h"

#include "runtime/paths.h"
#include "runtime/textfile.h"

namespace {

// Calls the action with each line of the text and the line end after it
// (empty for a last line without one).
template <typename Action>
void ForEachLine(const std::string& text, Action action)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos) {
            action(text.substr(pos), std::string());
            return;
        }
        // A CR pairs with the next character only when it is an LF. For example, "a\r\rb" gives
        // the lines "a", "" and "b".
        const bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        const std::size_t endLength = crLf ? 2 : 1;
        action(text.substr(pos, end - pos), text.substr(end, endLength));
        pos = end + endLength;
    }
}

}

std::string& ListSelector()
{
    // A function-local static: one string shared by every caller, created on the first call.
    static std::string selector;
    return selector;
}

std::optional<Path> ListFile(const std::string& selector)
{
    if (selector == "vv")
        return paths::ExaminersList();
    if (selector == "isk")
        return paths::EducationList();
    return std::nullopt;
}

std::vector<std::string> ListItems(const std::string& fileText)
{
    std::vector<std::string> items;
    // The line ends are dropped. An empty text gives no items, and "a\n" gives the single item
    // "a".
    ForEachLine(fileText, [&items](const std::string& line, const std::string&) { items.push_back(line); });
    return items;
}

std::string EditorText(const std::string& fileText)
{
    std::string text;
    text.reserve(fileText.size());
    ForEachLine(fileText, [&text](const std::string& line, const std::string& lineEnd) {
        text += line;
        // Only a line that had an end gets CR LF, so "a\nb" becomes "a\r\nb" and a missing final
        // line end stays missing.
        if (!lineEnd.empty())
            text += "\r\n";
    });
    return text;
}

std::vector<std::string> ReadListItems(const Path& path)
{
    return ListItems(LoadFileText(path));
}

std::string ReadEditorText(const Path& path)
{
    return EditorText(LoadFileText(path));
}

void WriteEditorText(const Path& path, const std::string& text)
{
    SaveFileText(path, text);
}
