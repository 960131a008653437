#include "app/startup.h"

#include "app/about.h"
#include "app/elsoinditas.h"
#include "app/kilep.h"
#include "app/qt_translation.h"
#include "app/sdimain.h"
#include "examination/changes.h"
#include "examination/nyit.h"
#include "questionnaire/vizsgal.h"
#include "reports/ered.h"
#include "runtime/command_line.h"
#include "runtime/cp1250.h"
#include "runtime/messagebox.h"
#include "runtime/paths.h"
#include "runtime/report.h"
#include "subject/kalendar.h"
#include "subject/szem_ad.h"
#include "subject/vv.h"
#include "ui/fonts.h"
#include "ui/forms.h"
#include "ui/hatter.h"
#include "ui/help.h"
#include "ui/pictures.h"

#include <QApplication>
#include <QLockFile>
#include <algorithm>
#include <memory>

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

void CreateForms(const std::vector<std::string>& arguments)
{
    Forms& f = forms();
    f.SDIAppForm = new TSDIAppForm;
    f.MainWindow = f.SDIAppForm;
    f.SDIAppForm->setWindowIcon(QPixmap::fromImage(ProgramIcon(64)));
    f.AboutBox = new TAboutBox(f.SDIAppForm);
    // Copies its design values into the record.
    f.SzemAd = new TSzemAd(f.SDIAppForm);
    f.Kalend = new TKalend(f.SDIAppForm);
    f.VV_lista = new TVV_lista(f.SDIAppForm);
    f.vizsg = new Tvizsg(f.SDIAppForm);
    f.HelpAblak = new THelpAblak(f.SDIAppForm);
    f.EredmenyLap = new TEredmenyLap(f.SDIAppForm);
    f.NyitForm = new TNyitForm(f.SDIAppForm);
    f.KilepForm = new TKilepForm(f.SDIAppForm);
    f.HatterForm = new THatterForm(f.SDIAppForm);
    // The record holds the personal-data window's design values: nothing to save.
    MarkExaminationUnchanged();
    f.SDIAppForm->ReadAccessPassword();
    f.SDIAppForm->ApplyCommandLine(arguments);
}

void DestroyForms()
{
    Forms& f = forms();
    delete f.SDIAppForm;  // owns the others
    f = Forms();
}

bool LockInstallation()
{
    static std::unique_ptr<QLockFile> held;
    const QString path = (paths::InstallDir() / "vortaka.lock").shown();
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
    // Read before the password on it is overwritten.
    const std::vector<std::string> arguments = Arguments(argc, argv);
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
