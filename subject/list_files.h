#pragma once
// The two reference lists, vv.txt (examiners) and isk.txt (education levels):
// code page 1250 text files with one list item per line. The personal-data
// window reads them into its drop-down lists; the list editor shows one of
// them and writes it back.
#include "runtime/path.h"

#include <optional>
#include <string>
#include <vector>

// The list selector: "vv" or "isk", set by the personal-data window just
// before it opens the list editor; empty at start-up.
std::string& ListSelector();

// The file that a list selector names; none for any other text (the
// comparison is exact, case included).
std::optional<Path> ListFile(const std::string& selector);

// The items of a drop-down list: a line ends at CR LF, a lone CR or a lone LF;
// the last line counts without a line end too, a line end at the very end of
// the text adds no item, and an empty line between others is an empty item.
std::vector<std::string> ListItems(const std::string& fileText);

// The text the editor shows: the file's text with every lone CR and lone LF
// turned into CR LF, everything else unchanged.
std::string EditorText(const std::string& fileText);

// Whole-file reads and the write of the editor's text, character for
// character. Failures: "Cannot open file %s", "Cannot create file %s" and the
// input/output errors of a failed write.
std::vector<std::string> ReadListItems(const Path& path);
std::string ReadEditorText(const Path& path);
void WriteEditorText(const Path& path, const std::string& text);
