#pragma once
#include <string>
#include <vector>
// The program's windows. Each is created once at start-up, in a fixed order,
// and lives until the process ends: closing a window only hides it.

class TSDIAppForm;
class TAboutBox;
class TSzemAd;
class TKalend;
class TVV_lista;
class Tvizsg;
class THelpAblak;
class TEredmenyLap;
class TNyitForm;
class TKilepForm;
class THatterForm;

struct Forms {
    TSDIAppForm* SDIAppForm = nullptr;
    TAboutBox* AboutBox = nullptr;
    TSzemAd* SzemAd = nullptr;
    TKalend* Kalend = nullptr;
    TVV_lista* VV_lista = nullptr;
    Tvizsg* vizsg = nullptr;
    THelpAblak* HelpAblak = nullptr;
    TEredmenyLap* EredmenyLap = nullptr;
    TNyitForm* NyitForm = nullptr;
    TKilepForm* KilepForm = nullptr;
    THatterForm* HatterForm = nullptr;
};

// The windows of the running program.
Forms& forms();

// Start-up: the windows in their order, then the access password and the
// command line (arguments as the process got them, app/command_line.h). The main window is not shown yet.
void CreateForms(const std::vector<std::string>& arguments = {});
// Destroys every window (the end of the process, and between tests).
void DestroyForms();
