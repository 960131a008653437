// Loading and saving a complete examination (162 answers, an opinion of 20
// lines). Loading is the reader with its rescoring, against reading the same
// file's bytes into memory. Saving is the examination file and its HTML
// report as the program writes them, against writing the same bytes the same
// safe way by hand: a temporary file beside the target, a sync of its data
// (fdatasync, as the program's writer does), and a rename over the target.
// The answer autosave, the same whole-file write after every answer, is
// measured the same way, handed to its background writer and waited for:
// its own cost is mostly that sync, which the subject no longer waits for.
#include "bench/bench_support.h"
#include "bench/sample_examination.h"

#include "examination/autosave.h"
#include "examination/examination_file.h"
#include "questionnaire/statement_bank.h"
#include "reports/html_report.h"
#include "runtime/cp1250.h"
#include "runtime/paths.h"

#include <QDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kOpinionLines = 20;

struct Sample {
    ExaminationRecord record;
    Path path;    // the examination file
    Path report;  // its report
};

const Sample& SavedSample()
{
    static const Sample sample = [] {
        LoadStatementBank();
        std::mt19937 random(20240506);
        Sample s{CompleteExamination(random, 1, kOpinionLines), {}, {}};
        const QString folder = BenchDataFolder() + QStringLiteral("/saves");
        QDir().mkpath(folder);
        s.path = Path::FromQString(folder + QStringLiteral("/B00001.plr"));
        s.report = ReportPathFor(s.path);
        WriteExaminationFile(s.path, s.record);
        return s;
    }();
    return sample;
}

bool WriteSafely(const std::string& path, const std::string& bytes)
{
    const std::string temporary = path + ".tmp";
    const int file = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const bool written = write(file, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                         fdatasync(file) == 0;
    return close(file) == 0 && written && std::rename(temporary.c_str(), path.c_str()) == 0;
}

void BM_LoadExamination(benchmark::State& state)
{
    const Sample& sample = SavedSample();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadExaminationFile(sample.path));
}

void BM_ReadBytes(benchmark::State& state)
{
    const Sample& sample = SavedSample();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadBytes(sample.path.fs().native()));
}

void BM_SaveWithReport(benchmark::State& state)
{
    const Sample& sample = SavedSample();
    for (auto _ : state) {
        WriteExaminationFile(sample.path, sample.record);
        WriteHtmlReport(sample.report, sample.record, sample.record.SubjectCode);
    }
}

void BM_WriteSameBytesByHand(benchmark::State& state)
{
    const Sample& sample = SavedSample();
    const std::string examination = ExaminationFileBytes(sample.record);
    const std::string report = HtmlReportBytes(sample.record, sample.record.SubjectCode);
    for (auto _ : state)
        if (!WriteSafely(sample.path.fs().native(), examination) || !WriteSafely(sample.report.fs().native(), report)) {
            state.SkipWithError("writing failed");
            return;
        }
}

void BM_AutosaveWrite(benchmark::State& state)
{
    const Sample& sample = SavedSample();
    for (auto _ : state) {
        QueueAutosave(sample.record);
        FlushAutosave();
    }
}

void BM_AutosaveBytesByHand(benchmark::State& state)
{
    const Sample& sample = SavedSample();
    const std::string bytes = ExaminationFileBytes(sample.record);
    const std::string path = paths::AutosaveFile().fs().native();
    for (auto _ : state)
        if (!WriteSafely(path, bytes)) {
            state.SkipWithError("writing failed");
            return;
        }
}

const bool registered = [] {
    for (auto* benchmark : {benchmark::RegisterBenchmark("BM_LoadExamination", BM_LoadExamination),
                            benchmark::RegisterBenchmark("BM_ReadBytes", BM_ReadBytes)})
        benchmark->Unit(benchmark::kMicrosecond);
    for (auto* benchmark : {benchmark::RegisterBenchmark("BM_SaveWithReport", BM_SaveWithReport),
                            benchmark::RegisterBenchmark("BM_WriteSameBytesByHand", BM_WriteSameBytesByHand),
                            benchmark::RegisterBenchmark("BM_AutosaveWrite", BM_AutosaveWrite),
                            benchmark::RegisterBenchmark("BM_AutosaveBytesByHand", BM_AutosaveBytesByHand)})
        benchmark->Unit(benchmark::kMillisecond);
    AddFigure({"loading: reader and rescoring", "BM_LoadExamination", "BM_ReadBytes", "", "ratio at most 5",
               [](double, double ratio) { return ratio <= 5; }});
    AddFigure({"saving: examination file and report", "BM_SaveWithReport", "BM_WriteSameBytesByHand", "",
               "ratio at most 5", [](double, double ratio) { return ratio <= 5; }});
    AddFigure({"autosave: one answer's whole-file write", "BM_AutosaveWrite", "BM_AutosaveBytesByHand", "",
               "(the sync's own figure)", [](double, double) { return true; }});
    return true;
}();

}
