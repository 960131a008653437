// The start-up benchmark's baseline: a bare Qt Widgets program that shows one
// empty maximised window.
#include "bench/shown_probe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.showMaximized();
    ExitWhenShown(&window);
    return app.exec();
}
