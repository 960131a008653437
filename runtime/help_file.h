#pragma once
// The help files: plain code page 1250 texts outside the program, shown and
// edited in the help window.
#include <string>

// The file the help window shows (code page 1250, local form). Empty at
// start-up; whoever shows the help window sets it first.
std::string& HelpFilePath();

// The file's text for the memo: its lines as they stand, every line end (CR
// LF, a lone CR or a lone LF) made "\n". Throws "Cannot open file %s".
std::string ReadHelpText(const std::string& path);
// Writes the memo's text in place of the file, each "\n" as CR LF and nothing
// added after the last line. Throws "Cannot create file %s" when the file
// cannot be created.
void WriteHelpText(const std::string& path, const std::string& text);
