#pragma once
// Saving the current examination to its file and report, and loading a saved
// examination into it. These are the only operations that replace the
// record's fields wholesale; they also drive the windows that mirror them.
#include "runtime/path.h"

// Asks for a file name (proposed from the personal-data window's code and
// "legyen ez a fájlnév"), writes the examination file, the companion file
// of its answer times and then its HTML report, and remembers the report's path. The main window's caption shows
// the subject's name and birth date, then the report's path. A cancelled
// dialog changes nothing. False when a file error stopped it (reported).
bool SaveExamination();

// Reads and checks the whole file, and the answer times beside it, first;
// only a file that loads replaces the
// current examination and rewrites felelet.txt, so a failed load leaves the
// examination as it was (the failure is reported). Then shows the loaded
// examination in the personal-data window and then in the results sheet, and
// returns once both have been closed. Whether the file loaded.
bool LoadExamination(const Path& path);
