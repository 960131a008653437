// Speed of vortaka-archive export over a large archive, against only
// reading the same files' bytes with cat, in the same run: wall time and
// peak memory of each child process. Generates complete examinations with
// random answers through the program's own item rule and file writer.
#include "bench/sample_examination.h"
#include "examination/examination_file.h"
#include "questionnaire/statement_bank.h"
#include "runtime/cp1250.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kRepeats = 10;

QString ExaminationPath(const QString& folder, int number)
{
    return QStringLiteral("%1/B%2.plr").arg(folder).arg(number, 5, 10, QLatin1Char('0'));
}

void Generate(const QString& folder, int count, std::mt19937& random)
{
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i)
        WriteExaminationFile(Path::FromQString(ExaminationPath(folder, i)), CompleteExamination(random, i, 3));
}

struct Measure {
    double seconds;      // wall time
    double cpuSeconds;   // user and system time of the process
    long peakKilobytes;
};

double Seconds(const timeval& time)
{
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

// Runs a program with its output thrown away; wall time and peak memory.
Measure Run(const std::vector<std::string>& command)
{
    std::vector<char*> argv;
    for (const std::string& arg : command)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::perror(argv[0]);
        std::exit(1);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", argv[0]);
        std::exit(1);
    }
    return {elapsed.count(), Seconds(usage.ru_utime) + Seconds(usage.ru_stime), usage.ru_maxrss};
}

// The best of several runs of each command, taken in turns so that other
// load on the machine hits all of them alike: the fastest times and the
// largest peak memory.
std::vector<Measure> Best(const std::vector<std::vector<std::string>>& commands)
{
    std::vector<Measure> best(commands.size(), Measure{1e9, 1e9, 0});
    for (int round = 0; round < kRepeats; ++round)
        for (std::size_t c = 0; c < commands.size(); ++c) {
            const Measure m = Run(commands[c]);
            best[c] = {std::min(best[c].seconds, m.seconds), std::min(best[c].cpuSeconds, m.cpuSeconds),
                       std::max(best[c].peakKilobytes, m.peakKilobytes)};
        }
    return best;
}

long OwnPeak()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The archives are generated in a child process: a child's peak memory is
// reported as at least the parent's size when it was started, so the parent
// stays small.
void GenerateArchives(const QString& large, const QString& small, int count)
{
    const pid_t pid = fork();
    if (pid == 0) {
        LoadStatementBank();
        std::mt19937 random(20240506);
        Generate(large, count, random);
        Generate(small, count / 10, random);
        std::_Exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "generating the archives failed\n");
        std::exit(1);
    }
}

}

int main(int argc, char* argv[])
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    QTemporaryDir dir;
    const QString large = dir.filePath(QStringLiteral("large"));
    const QString small = dir.filePath(QStringLiteral("small"));
    std::printf("generating %d complete examinations ...\n", count);
    GenerateArchives(large, small, count);
    std::vector<std::string> cat = {"cat"};
    for (int i = 0; i < count; ++i)
        cat.push_back(ExaminationPath(large, i).toStdString());

    const std::string tool = VORTAKA_ARCHIVE;
    const std::string csv = dir.filePath(QStringLiteral("out.csv")).toStdString();
    Run(cat);  // the files into the page cache for both
    const std::vector<Measure> best =
        Best({cat, {tool, "export", "-o", csv, large.toStdString()}, {tool, "export", "-o", csv, small.toStdString()}});
    const Measure& reading = best[0];
    const Measure& exporting = best[1];
    const Measure& exportingTenth = best[2];

    const auto print = [](const char* what, int files, const Measure& m) {
        std::printf("%-8s %5d files: %.3f s wall, %.3f s cpu, peak %ld KiB\n", what, files, m.seconds, m.cpuSeconds,
                    m.peakKilobytes);
    };
    print("cat", count, reading);
    print("export", count, exporting);
    print("export", count / 10, exportingTenth);
    std::printf("export / cat: %.2f wall, %.2f cpu (goal: wall at most 3)\n", exporting.seconds / reading.seconds,
                exporting.cpuSeconds / reading.cpuSeconds);
    std::printf("peak memory is at least this program's own size, %ld KiB when it started them\n", OwnPeak());
    return 0;
}
