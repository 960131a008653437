// Lays out the demo installation; see demo_installation.h.
#include "tools/demo_installation.h"

#include "runtime/paths.h"
#include "runtime/report.h"

#include <QCoreApplication>
#include <iostream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const bool done = RunReported(LayOutDemoInstallation);
    std::cout << "installation: " << paths::InstallDir().shown().toStdString() << '\n';
    return done ? 0 : 1;
}
