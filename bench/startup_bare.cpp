// The start-up benchmark's baseline: a bare Qt Widgets program that shows one
// empty maximised window.
#include "bench/shown_probe.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    // Maximised also where no window manager maximises it, as the program's
    // main window is: otherwise the baseline paints a small window.
    window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    window.showMaximized();
    ExitWhenShown(&window);
    return app.exec();
}
