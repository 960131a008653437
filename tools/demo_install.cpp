// Lays out the demo installation; see demo_installation.h.
#include "tools/demo_installation.h"

#include "runtime/command_line.h"
#include "runtime/cp1250.h"
#include "runtime/paths.h"
#include "runtime/report.h"

#include <QCoreApplication>
#include <iostream>

namespace {
// AnswerHelpOrVersion is given this text for --help, before any Qt object exists.
const char* const kUsage =
    "usage: vortaka-demo-install\n"
    "       vortaka-demo-install --help | --version\n"
    "\n"
    "Lays out the Vortaka installation for trying the program out: the folders,\n"
    "help texts, lists, header picture and a password file with the demo access\n"
    "password \"vortaka\". A file that exists is never overwritten. Prints the\n"
    "installation folder: $XDG_DATA_HOME/meridon/pulmar/ (by default\n"
    "~/.local/share/meridon/pulmar/).\n"
    "\n"
    "Exit status: 0 done, 1 a file or folder could not be created.\n";
}

int main(int argc, char* argv[])
{
    if (AnswerHelpOrVersion(argc, argv, "vortaka-demo-install", kUsage))
        return 0;
    // The application object is created only after help and version have been answered.
    QCoreApplication app(argc, argv);
    // RunReported reports a failure and returns false. The folder is printed in either case, and
    // the exit status follows the usage text: 0 done, 1 failed.
    const bool done = RunReported(LayOutDemoInstallation);
    std::cout << "installation: " << paths::InstallDir().shown().toStdString() << '\n';
    return done ? 0 : 1;
}
