// What any window with text costs beyond the bare baseline: a maximised
// window with the locked main window's visible controls (its menu bar and
// the labelled password box) in the program's dialog face, and nothing of the
// program. The first text measured loads the system's font configuration,
// which an empty window never does.
#include "bench/shown_probe.h"
#include "ui/fonts.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>

int main(int argc, char* argv[])
{
    StartReadingFontConfiguration();
    QApplication app(argc, argv);
    InstallFonts();
    QMainWindow window;
    for (const char* menu : {"&Fájlműveletek", "Vizsgálat", "&Súgó"})
        window.menuBar()->addMenu(QString::fromUtf8(menu))->menuAction()->setEnabled(false);
    auto* central = new QWidget(&window);
    window.setCentralWidget(central);
    new QLabel(QStringLiteral("jelszó:"), central);
    auto* password = new QLineEdit(central);
    password->setGeometry(56, 8, 96, 24);
    password->setEchoMode(QLineEdit::Password);
    window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    window.showMaximized();
    ExitWhenShown(&window);
    return app.exec();
}
