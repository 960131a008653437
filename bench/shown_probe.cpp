/*
 * Installs an event filter on a window; the first paint it sees schedules a zero timer that prints
 * the peak memory and ends the process.
 */
#include "bench/shown_probe.h"

#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {

long PeakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // Reading stops at an empty read, which is the file's end. A line "VmHWM:\t  51234 kB" yields
    // 51234, the first word after the label; with no such line the result is 0.
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

class ShownProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The window system gets the painted window when this paint has
        // ended; a zero timer runs after that.
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, [] {
                std::printf("%ld\n", PeakKilobytes());
                std::fflush(stdout);
                // _Exit does not flush stdio buffers, hence the fflush just before it.
                std::_Exit(0);
            });
        return false;
    }
};

}

void ExitWhenShown(QWidget* window)
{
    window->installEventFilter(new ShownProbe(window));
}
