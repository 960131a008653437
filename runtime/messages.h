#pragma once
// The examiner's messages for failed files: one Hungarian sentence per task
// that says what failed, on which file and what to do, with the runtime's own
// text after it in parentheses.
#include "runtime/path.h"

#include <string>

// What the program was doing with a file when it failed.
enum class FileTask {
    ReadPassword,        // standard.dat at start-up
    Install,             // the first start's installation
    ReadExamination,     // opening an examination file
    PreviewExamination,  // the open window's preview
    WriteAnswers,        // felelet.txt while opening
    WriteExamination,    // saving the examination file
    WriteReport,         // the HTML report after the save
    WriteOpinion,        // velemeny.txt as the results sheet closes
    ReadList,            // a reference list for a drop-down or the editor
    WriteList,           // a reference list from the editor
    ReadHelp,            // a help text for the help window
    WriteHelp,           // an edited help text
};

// The message of a failure of the task on the file (code page 1250).
std::string FailureMessage(FileTask task, const std::string& path, const std::string& runtimeText);
// The same for a path, shown as its text.
std::string FailureMessage(FileTask task, const Path& path, const std::string& runtimeText);
