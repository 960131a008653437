#pragma once
// The commands of vortaka-archive on streams, so that they run in-process
// in tests as they run from main.
#include <ostream>
#include <string>
#include <vector>

struct ToolConsole {
    std::ostream& out;  // standard output: the report or CSV with "-", report paths
    std::ostream& err;  // standard error: failures, notes and the progress line
    bool outputIsTerminal = false;
    bool errorIsTerminal = false;
};

// The arguments after the program's name, as the system passes them; the
// exit status.
int RunArchiveTool(const std::vector<std::string>& args, ToolConsole& console);
