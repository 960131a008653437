#include "ui/fonts.h"

#include <QApplication>
#include <QFont>
#include <thread>

#ifdef VORTAKA_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace {

// Each classic face and the faces of the same widths that stand in for it
// where it is missing: the Liberation faces (Linux) first, then the Windows
// faces they copy.
struct StandIn {
    const char* face;
    QStringList standIns;
};

const StandIn kStandIns[] = {
    {"System", {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")}},
    {"MS Sans Serif", {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")}},
    {"MS Serif", {QStringLiteral("Liberation Serif"), QStringLiteral("Times New Roman")}},
    {"Arial", {QStringLiteral("Liberation Sans")}},
    {"Arial Black", {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")}},
    {"Times New Roman", {QStringLiteral("Liberation Serif")}},
    {"Courier New", {QStringLiteral("Liberation Mono")}},
};

// The face of controls that name none: the classic dialog face.
constexpr const char* kDialogFace = "MS Sans Serif";

// The reading of the font configuration, joined before the first font is
// used and at the latest when the program ends.
struct ConfigurationReader {
    std::thread thread;

    ~ConfigurationReader() { finish(); }
    void finish()
    {
        if (thread.joinable())
            thread.join();
    }
};

ConfigurationReader& Reader()
{
    static ConfigurationReader reader;
    return reader;
}

}

void StartReadingFontConfiguration()
{
#ifdef VORTAKA_FONTCONFIG
    // Qt reads the same configuration at its first measured text; fontconfig
    // keeps it once read.
    Reader().thread = std::thread([] { FcInit(); });
#endif
}

void InstallFonts()
{
    Reader().finish();
    for (const StandIn& standIn : kStandIns)
        QFont::insertSubstitutions(QString::fromLatin1(standIn.face), standIn.standIns);
    QFont dialogFont = QApplication::font();
    dialogFont.setFamily(QString::fromLatin1(kDialogFace));
    QApplication::setFont(dialogFont);
}
