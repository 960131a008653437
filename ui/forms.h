#pragma once
// The program's windows. Each is created once at start-up, in a fixed order
// (app/startup.h), and lives until the process ends: closing a window only
// hides it.

class QMainWindow;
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
    // The same main window as a plain window: the windows below the program's
    // top set its caption and own their dialogs by it.
    QMainWindow* MainWindow = nullptr;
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

