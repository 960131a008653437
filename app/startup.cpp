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
#include "runtime/cp1250.h"
#include "runtime/messagebox.h"
#include "subject/kalendar.h"
#include "subject/szem_ad.h"
#include "subject/vv.h"
#include "ui/fonts.h"
#include "ui/forms.h"
#include "ui/hatter.h"
#include "ui/help.h"

#include <QApplication>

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

void CreateForms(const std::vector<std::string>& arguments)
{
    Forms& f = forms();
    f.SDIAppForm = new TSDIAppForm;
    f.MainWindow = f.SDIAppForm;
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

bool StartUp()
{
    InstallFonts();
    // Window captions stand as the program sets them, with nothing appended.
    QGuiApplication::setApplicationDisplayName(QString(""));
    QApplication::setQuitOnLastWindowClosed(false);
    LoadQtTranslation();
    InstallMessageBoxReporter();
    if (!FirstStart())
        return false;
    CreateForms(Arguments());
    forms().SDIAppForm->showMaximized();
    return true;
}
