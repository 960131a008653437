/*
 * Creates the program's windows in a fixed order under the main window, which then owns them. The
 * access password and the command line are handled last, once every window exists. forms() hands
 * out the single function-local instance, and DestroyForms deletes the main window and resets
 * every pointer to null.
 */
#include "app/forms.h"

#include "app/about.h"
#include "app/hatter.h"
#include "app/help.h"
#include "app/kilep.h"
#include "app/sdimain.h"
#include "examination/changes.h"
#include "examination/nyit.h"
#include "questionnaire/vizsgal.h"
#include "reports/ered.h"
#include "subject/kalendar.h"
#include "subject/szem_ad.h"
#include "subject/vv.h"

Forms& forms()
{
    static Forms windows;
    return windows;
}

void CreateForms(const std::vector<std::string>& arguments)
{
    Forms& f = forms();
    f.SDIAppForm = new TSDIAppForm;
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
    // Reset so that no pointer still refers to the deleted windows before a later CreateForms.
    f = Forms();
}
