#include "app/startup.h"

#include "app/elsoinditas.h"
#include "app/fonts.h"
#include "app/forms.h"
#include "app/qt_translation.h"
#include "app/sdimain.h"
#include "runtime/messagebox.h"

#include <QApplication>
#include <algorithm>

namespace {
// The arguments as the system gave them (app/command_line.h): on Linux the
// bytes Qt left after taking its own options, on Windows the UTF-16 command
// line that Qt reads, as UTF-8.
std::vector<std::string> Arguments([[maybe_unused]] int argc, [[maybe_unused]] char* argv[])
{
    std::vector<std::string> arguments;
#ifdef _WIN32
    const QStringList all = QCoreApplication::arguments();
    for (qsizetype i = 1; i < all.size(); ++i)
        arguments.push_back(all[i].toStdString());
#else
    arguments.assign(argv + std::min(argc, 1), argv + argc);
#endif
    return arguments;
}
}

bool StartUp(int argc, char* argv[])
{
    InstallFonts();
    // Window captions stand as the program sets them, with nothing appended.
    QGuiApplication::setApplicationDisplayName(QString(""));
    QApplication::setQuitOnLastWindowClosed(false);
    LoadQtTranslation();
    InstallMessageBoxReporter();
    if (!FirstStart())
        return false;
    CreateForms(Arguments(argc, argv));
    forms().SDIAppForm->showMaximized();
    return true;
}
