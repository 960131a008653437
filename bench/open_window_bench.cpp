// The open window on an archive folder of 10,000 examination files: from
// showing the window to its file list filled and painted, against listing
// the folder's examination file names; and the preview of a selected file,
// from the selection to the preview painted, against reading its bytes.
#include "bench/bench_support.h"
#include "bench/sample_examination.h"

#include "app/startup.h"
#include "examination/examination_file.h"
#include "examination/nyit.h"
#include "questionnaire/statement_bank.h"
#include "runtime/cp1250.h"
#include "runtime/paths.h"
#include "ui/forms.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

constexpr int kArchiveFiles = 10000;

QString Archive()
{
    return paths::ArchiveDir().shown();
}

// Subject codes as examiners give them, accented initials among them, so
// the Hungarian ordering has work to do.
QString FileName(int number)
{
    static const char* const initials[] = {"A", "Á", "B", "Cs", "D", "E", "É", "Gy", "K", "Ö", "Ő", "S", "Sz", "Ü", "Zs"};
    constexpr int count = sizeof initials / sizeof *initials;
    return QString::fromUtf8(initials[number % count]) + QStringLiteral("%1.plr").arg(number, 5, 10, QLatin1Char('0'));
}

// The archive's files are written plainly, without the program's sync:
// they are only the test's data.
void FillArchive()
{
    LoadStatementBank();
    std::mt19937 random(20240506);
    QDir().mkpath(Archive());
    for (int number = 0; number < kArchiveFiles; ++number) {
        QFile file(Archive() + QLatin1Char('/') + FileName(number));
        const std::string bytes = ExaminationFileBytes(CompleteExamination(random, number, 3));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), static_cast<qint64>(bytes.size())) < 0)
            qFatal("cannot write the archive");
    }
}

TNyitForm* OpenWindow()
{
    static bool ready = [] {
        FillArchive();
        CreateFormsOnce();
        return true;
    }();
    (void)ready;
    return forms().NyitForm;
}

void SetShown(TNyitForm* window, bool shown)
{
    if (window->isVisible() == shown)
        return;
    PaintWatch watch(window);
    window->setVisible(shown);
    if (shown)
        watch.waitUntilPainted();
    QCoreApplication::processEvents();
}

void BM_OpenWindowList(benchmark::State& state)
{
    TNyitForm* window = OpenWindow();
    static PaintWatch watch(window);
    for (auto _ : state) {
        SetShown(window, false);
        watch.start();
        const auto start = std::chrono::steady_clock::now();
        window->show();
        const bool shown = watch.waitUntilPainted();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!shown || window->FileListBox1->count() < kArchiveFiles) {  // the autosave's copy may be there too
            state.SkipWithError("the file list was not shown whole");
            return;
        }
    }
}

void BM_ListFolderNames(benchmark::State& state)
{
    OpenWindow();
    for (auto _ : state)
        benchmark::DoNotOptimize(QDir(Archive()).entryList({QStringLiteral("*.plr")}, QDir::Files, QDir::Unsorted));
}

void BM_PreviewFile(benchmark::State& state)
{
    TNyitForm* window = OpenWindow();
    static PaintWatch watch(window);
    static int row = 0;
    for (auto _ : state) {
        SetShown(window, true);
        row = (row + 7919) % kArchiveFiles;  // a prime step: rows all over the list
        watch.start();
        const auto start = std::chrono::steady_clock::now();
        window->FileListBox1->setCurrentRow(row);
        const bool shown = watch.waitUntilPainted();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!shown || window->Memo1->toPlainText().isEmpty()) {
            state.SkipWithError("the preview was not shown");
            return;
        }
    }
}

void BM_ReadSelectedBytes(benchmark::State& state)
{
    OpenWindow();
    static int number = 0;
    for (auto _ : state) {
        number = (number + 7919) % kArchiveFiles;
        benchmark::DoNotOptimize(ReadBytes(QFile::encodeName(Archive() + QLatin1Char('/') + FileName(number)).toStdString()));
    }
}

const bool registered = [] {
    for (auto* benchmark : {benchmark::RegisterBenchmark("BM_OpenWindowList", BM_OpenWindowList),
                            benchmark::RegisterBenchmark("BM_PreviewFile", BM_PreviewFile)})
        benchmark->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ListFolderNames", BM_ListFolderNames)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ReadSelectedBytes", BM_ReadSelectedBytes)->Unit(benchmark::kMillisecond);
    AddFigure({"open window: 10,000 files listed", "BM_OpenWindowList", "BM_ListFolderNames", "", "under 300 ms",
               [](double seconds, double) { return seconds < 0.3; }});
    AddFigure({"open window: preview of a file", "BM_PreviewFile", "BM_ReadSelectedBytes", "", "under 5 ms",
               [](double seconds, double) { return seconds < 5e-3; }});
    return true;
}();

}
