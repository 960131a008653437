// Speed of vortaka-archive export over a large archive, against only
// reading the same files' bytes with cat, in the same run: wall time and
// peak memory of each child process. Generates complete examinations with
// random answers through the program's own item rule and file writer.
#include "examination/examination_file.h"
#include "questionnaire/answer_line.h"
#include "questionnaire/item_rule.h"
#include "questionnaire/statement_bank.h"
#include "runtime/cp1250.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kRepeats = 5;

ExaminationRecord RandomExamination(std::mt19937& random, int number)
{
    ExaminationRecord record;
    record.CurrentItem = kClosingItem;
    record.SubjectCode = "B" + std::to_string(number);
    record.SubjectName = Cp1250("Próba Ödön ") + std::to_string(number);
    record.BirthDate = "1990.01.01";
    record.ExamDate = "2024.05.06";
    record.Examiner = Cp1250("Dr. Szőke Éva");
    record.Education = Cp1250(number % 2 ? "a: 8 általános" : "g: gimnázium");
    record.IsMale = number % 3 != 0;
    std::uniform_int_distribution<int> position(Left, Right);
    for (int item = 1; item <= kItemCount; ++item) {
        std::array<std::string, 4> shown;
        const auto entries = ItemEntries(*ItemBase(static_cast<std::uint8_t>(item)));
        for (int p = Left; p <= Right; ++p)
            shown[p] = BankEntry(entries[p]).areaCode;
        record.Answers.append(BuildAnswerLine(item, ChoiceCodes(shown, position(random))));
    }
    record.Opinion = {Cp1250("Műszaki érdeklődés, tartós."), "", Cp1250("Ajánlott: gépészet.")};
    return record;
}

std::vector<std::string> Generate(const QString& folder, int count, std::mt19937& random)
{
    QDir().mkpath(folder);
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i) {
        const QString path = QStringLiteral("%1/B%2.plr").arg(folder).arg(i, 5, 10, QLatin1Char('0'));
        WriteExaminationFile(ToCp1250(path), RandomExamination(random, i));
        files.push_back(path.toStdString());
    }
    return files;
}

struct Measure {
    double seconds;
    long peakKilobytes;
};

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
    return {elapsed.count(), usage.ru_maxrss};
}

// The fastest of several runs, and the largest peak memory.
Measure Best(const std::vector<std::string>& command)
{
    Measure best{1e9, 0};
    for (int i = 0; i < kRepeats; ++i) {
        const Measure m = Run(command);
        best = {std::min(best.seconds, m.seconds), std::max(best.peakKilobytes, m.peakKilobytes)};
    }
    return best;
}

}

int main(int argc, char* argv[])
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    LoadStatementBank();
    QTemporaryDir dir;
    std::mt19937 random(20240506);
    const QString large = dir.filePath(QStringLiteral("large"));
    const QString small = dir.filePath(QStringLiteral("small"));
    std::printf("generating %d complete examinations ...\n", count);
    std::vector<std::string> cat = {"cat"};
    for (const std::string& file : Generate(large, count, random))
        cat.push_back(file);
    Generate(small, count / 10, random);

    const std::string tool = VORTAKA_ARCHIVE;
    const std::string csv = dir.filePath(QStringLiteral("out.csv")).toStdString();
    Run(cat);  // the files into the page cache for both
    const Measure reading = Best(cat);
    const Measure exporting = Best({tool, "export", "-o", csv, large.toStdString()});
    const Measure exportingTenth = Best({tool, "export", "-o", csv, small.toStdString()});

    std::printf("cat of %d files:            %.3f s, peak %ld KiB\n", count, reading.seconds, reading.peakKilobytes);
    std::printf("export of %d files:         %.3f s, peak %ld KiB\n", count, exporting.seconds,
                exporting.peakKilobytes);
    std::printf("export of %d files:         %.3f s, peak %ld KiB\n", count / 10, exportingTenth.seconds,
                exportingTenth.peakKilobytes);
    std::printf("export / cat wall time:     %.2f (goal at most 3)\n", exporting.seconds / reading.seconds);
    return 0;
}
