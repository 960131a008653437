#include "app/startup.h"

#include "app/elsoinditas.h"
#include "app/fonts.h"
#include "app/forms.h"
#include "app/qt_translation.h"
#include "app/sdimain.h"
#include "runtime/cp1250.h"
#include "runtime/messagebox.h"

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
