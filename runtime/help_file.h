#pragma once
// The help files: plain code page 1250 texts outside the program, shown and
// edited in the help window.
#include "runtime/path.h"

#include <string>

// The file the help window shows. Empty at start-up; whoever shows the help
// window sets it first.
Path& HelpFilePath();

// The file's text for the memo: its lines as they stand, every line end (CR
// LF, a lone CR or a lone LF) made "\n". Throws "Cannot open file %s".
std::string ReadHelpText(const Path& path);
// Writes the memo's text in place of the file, each "\n" as CR LF and nothing
// added after the last line. Throws "Cannot create file %s" when the file
// cannot be created.
void WriteHelpText(const Path& path, const std::string& text);
