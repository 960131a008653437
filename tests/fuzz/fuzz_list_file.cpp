// The reference lists on any bytes: the drop-down items are whole lines, and
// the editor's text (every line end made CR LF) reads as the same items and
// is its own editor text.
#include "fuzz_check.h"
#include "subject/list_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text = InputBytes(data, size);
    const std::vector<std::string> items = ListItems(text);
    std::string joined;
    for (const std::string& item : items) {
        Require(item.find_first_of("\r\n") == std::string::npos, "an item is one line");
        joined += item + "\r\n";
    }
    const std::string editor = EditorText(text);
    const bool endsWithLineEnd = !text.empty() && (text.back() == '\r' || text.back() == '\n');
    if (!endsWithLineEnd && !items.empty())
        joined.resize(joined.size() - 2);
    Require(editor == joined, "the editor shows the items on CR LF lines");
    Require(ListItems(editor) == items, "the editor's text holds the same items");
    Require(EditorText(editor) == editor, "the editor's text stands as it is");
    return 0;
}
