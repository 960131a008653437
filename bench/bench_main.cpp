// The program's speed benchmarks: start-up, answering, loading, saving and
// the open window, each against a baseline measured in the same run, with
// their repetitions interleaved at random so that the machine's other load
// falls on both alike. Ends with a table of the medians and their ratios.
#include "bench/bench_support.h"

#include "app/startup.h"
#include "tools/demo_installation.h"
#include "ui/forms.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <unistd.h>
#include <vector>

namespace {

std::vector<Figure>& Figures()
{
    static std::vector<Figure> figures;
    return figures;
}

QString& DataFolder()
{
    static QString folder;
    return folder;
}

struct Median {
    double seconds = 0;
    std::map<std::string, double> counters;
};

// The console's report, and the medians kept for the closing table.
class FiguresReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median")
                continue;
            Median& median = medians_[run.run_name.function_name];
            median.seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            for (const auto& [name, counter] : run.counters)
                median.counters[name] = counter.value;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-40s %12s %12s %8s  %-34s %s\n", "figure (medians)", "measured", "baseline", "ratio", "goal",
                    "met");
        for (const Figure& figure : Figures())
            PrintFigure(figure);
    }

private:
    void PrintFigure(const Figure& figure)
    {
        const auto measured = medians_.find(figure.benchmark);
        const auto baseline = medians_.find(figure.baseline);
        if (measured == medians_.end() || baseline == medians_.end())
            return;
        const double value = Value(measured->second, figure.counter);
        const double base = Value(baseline->second, figure.counter);
        const double ratio = value / base;
        std::printf("%-40s %12s %12s %8.2f  %-34s %s\n", figure.what.c_str(), Shown(value, figure.counter).c_str(),
                    Shown(base, figure.counter).c_str(), ratio, figure.goal.c_str(),
                    figure.met(value, ratio) ? "yes" : "NO");
    }

    static double Value(const Median& median, const std::string& counter)
    {
        if (counter.empty())
            return median.seconds;
        const auto value = median.counters.find(counter);
        return value == median.counters.end() ? 0 : value->second;
    }

    static std::string Shown(double value, const std::string& counter)
    {
        return counter.empty() ? Duration(value) : std::to_string(std::lround(value)) + " KiB";
    }

    static std::string Duration(double seconds)
    {
        char text[32];
        if (seconds >= 1e-3)
            std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
        else
            std::snprintf(text, sizeof text, "%.1f us", seconds * 1e6);
        return text;
    }

    std::map<std::string, Median> medians_;
};

}

QString BenchDataFolder()
{
    return DataFolder();
}

void CreateFormsOnce()
{
    static const bool created = [] {
        CreateForms();
        return true;
    }();
    (void)created;
}

std::string ReadBytes(const std::string& path)
{
    std::string bytes;
    const int file = open(path.c_str(), O_RDONLY);
    char buffer[16384];
    for (ssize_t n; (n = read(file, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<std::size_t>(n));
    close(file);
    return bytes;
}

void AddFigure(Figure figure)
{
    Figures().push_back(std::move(figure));
}

class PaintWatch::Filter : public QObject {
public:
    explicit Filter(QWidget* window) : window_(window) {}
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == window_)
            painted = true;
        return false;
    }

private:
    QWidget* window_;
};

PaintWatch::PaintWatch(QWidget* window) : filter_(new Filter(window))
{
    qApp->installEventFilter(filter_);
}

PaintWatch::~PaintWatch()
{
    delete filter_;
}

void PaintWatch::start()
{
    filter_->painted = false;
}

bool PaintWatch::waitUntilPainted()
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    // A paint and the flush of the painted window to the screen are one
    // repaint: when the paint has been seen, the flush is done too.
    while (!filter_->painted && std::chrono::steady_clock::now() < limit)
        QCoreApplication::processEvents();
    return filter_->painted;
}

int main(int argc, char* argv[])
{
    // The installation in a temporary folder of the disk (TMPDIR), as the
    // program finds it through XDG_DATA_HOME; the start-up children inherit it.
    QTemporaryDir data;
    DataFolder() = data.path();
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        QDir(data.path()).mkdir(QStringLiteral("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", data.filePath(QStringLiteral("runtime")).toLocal8Bit());
    }
    LayOutDemoInstallation();
    QApplication app(argc, argv);

    // Defaults that the command line can override: medians of repetitions
    // taken in random turns.
    std::vector<char*> arguments(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=15";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    char aggregates[] = "--benchmark_report_aggregates_only=true";
    arguments.insert(arguments.begin() + 1, {repetitions, interleaving, aggregates});
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 2;
    FiguresReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
