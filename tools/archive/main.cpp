// vortaka-archive: HTML reports and a research export for saved
// examinations, on the program's own reader, scoring and report writer.
#include "tools/archive/archive_tool.h"

#include "runtime/command_line.h"
#include "tools/archive/arguments.h"

#include <cstdio>
#include <iostream>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

bool IsTerminal(std::FILE* stream)
{
#ifdef _WIN32
    return _isatty(_fileno(stream));
#else
    return isatty(fileno(stream));
#endif
}

}

int main(int argc, char* argv[])
{
    if (AnswerHelpOrVersion(argc, argv, "vortaka-archive", UsageText()))
        return kExitOk;
#ifdef _WIN32
    // Reports and CSV are bytes with their own CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::ios::sync_with_stdio(false);
    ToolConsole console{std::cout, std::cerr, IsTerminal(stdout), IsTerminal(stderr)};
    const int status = RunArchiveTool({argv + 1, argv + argc}, console);
    std::cout.flush();
    return status;
}
