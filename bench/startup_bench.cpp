// Start-up: from process start to the locked main window shown, all eleven
// windows created and the password read, against a bare Qt Widgets program
// showing one empty maximised window. Each run is a new process; its wall
// time is taken here, its peak memory by the process itself (a spawned
// child's own count would start from this benchmark's size).
#include "bench/bench_support.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct StartUpRun {
    double seconds = 0;
    long peakKilobytes = 0;
};

// Starts the program, reads its peak memory when its window is shown, and
// waits for its end.
bool RunUntilShown(const char* program, StartUpRun& run)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    char* argv[] = {const_cast<char*>(program), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid;
    const bool spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (!spawned) {
        close(pipeEnds[0]);
        return false;
    }
    char line[32] = {};
    const ssize_t length = read(pipeEnds[0], line, sizeof line - 1);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    close(pipeEnds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run = {elapsed.count(), length > 0 ? std::atol(line) : 0};
    return length > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void StartUp(benchmark::State& state, const char* program)
{
    StartUpRun run;
    for (auto _ : state) {
        if (!RunUntilShown(program, run)) {
            state.SkipWithError("the program did not show its window");
            return;
        }
        state.SetIterationTime(run.seconds);
    }
    state.counters["peak_memory"] = static_cast<double>(run.peakKilobytes);
}

void BM_StartUpProgram(benchmark::State& state)
{
    StartUp(state, VORTAKA_STARTUP_PROGRAM);
}

void BM_StartUpBareQt(benchmark::State& state)
{
    StartUp(state, VORTAKA_STARTUP_BARE);
}

void BM_StartUpMenuWindow(benchmark::State& state)
{
    StartUp(state, VORTAKA_STARTUP_MENU_WINDOW);
}

const bool registered = [] {
    for (auto* benchmark : {benchmark::RegisterBenchmark("BM_StartUpProgram", BM_StartUpProgram),
                            benchmark::RegisterBenchmark("BM_StartUpBareQt", BM_StartUpBareQt),
                            benchmark::RegisterBenchmark("BM_StartUpMenuWindow", BM_StartUpMenuWindow)})
        benchmark->UseManualTime()->Iterations(1)->Repetitions(21)->Unit(benchmark::kMillisecond);
    AddFigure({"start-up: locked main window shown", "BM_StartUpProgram", "BM_StartUpBareQt", "",
               "ratio at most 1.3", [](double, double ratio) { return ratio <= 1.3; }});
    AddFigure({"start-up: peak memory", "BM_StartUpProgram", "BM_StartUpBareQt", "peak_memory", "ratio at most 1.2",
               [](double, double ratio) { return ratio <= 1.2; }});
    AddFigure({"start-up: a window with text, for reference", "BM_StartUpMenuWindow", "BM_StartUpBareQt", "",
               "(what text alone costs)", [](double, double) { return true; }});
    AddFigure({"  its peak memory", "BM_StartUpMenuWindow", "BM_StartUpBareQt", "peak_memory",
               "(what text alone costs)", [](double, double) { return true; }});
    return true;
}();

}
