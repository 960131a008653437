#include "app/startup.h"
#include "runtime/command_line.h"
#include "ui/fonts.h"

#include <QApplication>

namespace {
const char* const kUsage =
    "Használat: vortaka [FÁJL.plr]\n"
    "           vortaka \"_ass=JELSZÓ;\" FÁJL.plr\n"
    "           vortaka --help | --version\n"
    "\n"
    "A Vortaka-féle érdeklődési kérdőív felvétele, pontozása és értékelése.\n"
    "A megadott vizsgálati fájlt a hozzáférési jelszó beírása után nyitja meg;\n"
    "az \"_ass=JELSZÓ;\" alakú első argumentum a jelszót is megadja.\n"
    "Az első indításkor a program a hozzáférési jelszót kéri, és azzal rendezi be\n"
    "az adatmappát: $XDG_DATA_HOME/meridon/pulmar/ (alapesetben\n"
    "~/.local/share/meridon/pulmar/).\n"
    "\n"
    "  --help     ez a leírás\n"
    "  --version  a program változata\n";
}

int main(int argc, char* argv[])
{
    if (AnswerHelpOrVersion(argc, argv, "vortaka", kUsage))
        return 0;
    StartReadingFontConfiguration();
    QApplication app(argc, argv);
    // The window manager links the windows to the desktop entry vortaka.desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral("vortaka"));
    if (!StartUp(argc, argv))
        return 0;
    const int result = app.exec();
    DestroyForms();
    return result;
}
