#pragma once
// What the benchmarks share: the installation they run in, waiting for a
// window to be shown, and the figures table that the run ends with.
#include <QString>
#include <functional>
#include <string>

class QWidget;

// The data folder of this run (an installation laid out in a temporary
// folder on the disk, so that syncs reach the disk); set before any benchmark.
QString BenchDataFolder();

// The program's windows, created once for the benchmarks that use them.
void CreateFormsOnce();

// A file's bytes read into memory with the system's own calls: the least
// that any reading of the file costs.
std::string ReadBytes(const std::string& path);

// Watches the paints of one window. After start(), waitUntilPainted() runs
// what the event loop runs after an event (layouts, repaints, the window
// system's answers) until a widget of the window has painted and the painted
// window has gone to the screen; false when nothing was painted within a
// second.
class PaintWatch {
public:
    explicit PaintWatch(QWidget* window);
    ~PaintWatch();
    PaintWatch(const PaintWatch&) = delete;
    PaintWatch& operator=(const PaintWatch&) = delete;

    void start();
    bool waitUntilPainted();

private:
    class Filter;
    Filter* filter_;
};

// One line of the closing table: a benchmark's median against its baseline's
// median, measured in the same run: their times, or a counter of theirs
// when one is named (peak memory, KiB). The goal is told in words; met(value,
// ratio) says whether it holds, the value in seconds or in the counter's unit.
struct Figure {
    std::string what;
    std::string benchmark;
    std::string baseline;
    std::string counter;
    std::string goal;
    std::function<bool(double value, double ratio)> met;
};
void AddFigure(Figure figure);
