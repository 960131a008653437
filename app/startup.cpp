#include "app/startup.h"

#include "app/elsoinditas.h"
#include "app/fonts.h"
#include "app/forms.h"
#include "app/qt_translation.h"
#include "app/command_line.h"
#include "app/sdimain.h"
#include "runtime/cp1250.h"
#include "runtime/messagebox.h"
#include "runtime/paths.h"
#include "runtime/report.h"

#include <QApplication>
#include <QLockFile>
#include <memory>

namespace {
std::vector<std::string> Arguments()
{
    std::vector<std::string> arguments;
    const QStringList all = QCoreApplication::arguments();
    for (qsizetype i = 1; i < all.size(); ++i)
        arguments.push_back(ToCp1250(all[i]));
    return arguments;
}
}

bool LockInstallation()
{
    static std::unique_ptr<QLockFile> held;
    const QString path = FromCp1250(paths::InstallDir() + "vortaka.lock");
    if (held && held->fileName() == path)
        return true;
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);  // stale only when its copy is no longer running
    if (lock->tryLock(0)) {
        held = std::move(lock);
        return true;
    }
    // A folder where no lock can be made (read-only) locks nothing out.
    if (lock->error() != QLockFile::LockFailedError)
        return true;
    ReportError(Cp1250("A Vortaka program már fut ezen a telepítésen: egyszerre csak egy példánya dolgozhat."));
    return false;
}

bool StartUp(int argc, char* argv[])
{
    const std::vector<std::string> arguments = Arguments();
    OverwriteCommandLinePassword(argc, argv);
    InstallFonts();
    // Window captions stand as the program sets them, with nothing appended.
    QGuiApplication::setApplicationDisplayName(QString(""));
    QApplication::setQuitOnLastWindowClosed(false);
    LoadQtTranslation();
    InstallMessageBoxReporter();
    if (!FirstStart() || !LockInstallation())
        return false;
    CreateForms(arguments);
    forms().SDIAppForm->showMaximized();
    return true;
}
