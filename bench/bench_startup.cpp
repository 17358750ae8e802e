// Start-up time and peak memory of the viewer beside a minimal Qt Widgets
// program showing an empty window of the same size, both on the offscreen
// platform. Each run is a fresh process: the time goes from just before the
// fork to the first flushed paint, the memory is the child's own peak
// resident size up to then, as it reads it from the kernel.
#include "ratios.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct StartupRun {
    double seconds = 0;
    double peakRssBytes = 0;
};

long long MonotonicNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

std::string BesideThisProgram(const char *name)
{
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

StartupRun RunProbe(const std::string &program, const std::string &argument)
{
    int out[2];
    if (::pipe(out) != 0)
        std::abort();
    const long long start = MonotonicNanoseconds();
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        if (argument.empty())
            ::execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
        else
            ::execl(program.c_str(), program.c_str(), argument.c_str(), static_cast<char *>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    char text[64] = {};
    const ssize_t got = ::read(out[0], text, sizeof text - 1);
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    long long painted = 0;
    long peakKilobytes = 0;
    if (got <= 0 || std::sscanf(text, "%lld %ld", &painted, &peakKilobytes) != 2 || peakKilobytes <= 0
        || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not start and paint\n", program.c_str());
        std::exit(1);
    }
    return {static_cast<double>(painted - start) / 1e9, static_cast<double>(peakKilobytes) * 1024.0};
}

const std::string &SampleFile()
{
    static const std::string path = [] {
        const std::string file = BenchDir() + "/startup-hues.mul";
        const std::string generator = BesideThisProgram("../tools/make_sample_hues");
        if (std::system((generator + " " + file).c_str()) != 0)
            std::exit(1);
        return file;
    }();
    return path;
}

void Startup(benchmark::State &state, const char *program, const std::string &argument = {})
{
    const std::string path = BesideThisProgram(program);
    for (auto _ : state) {
        const StartupRun run = RunProbe(path, argument);
        state.SetIterationTime(run.seconds);
        state.counters["peak_rss"] = run.peakRssBytes;
    }
}

void BM_Startup_Viewer(benchmark::State &state) { Startup(state, "startup_viewer"); }
void BM_Startup_Minimal(benchmark::State &state) { Startup(state, "startup_minimal"); }
void BM_Startup_MinimalText(benchmark::State &state) { Startup(state, "startup_minimal", "text"); }
void BM_Startup_ViewerLoaded(benchmark::State &state) { Startup(state, "startup_viewer", SampleFile()); }

// A start-up's time here falls into two groups some 10 ms apart, at random
// for either program (30 runs each: 45-52 ms and 56-63 ms for the
// one-caption window), so a median flips between them; the fastest run is
// what interference can't lengthen, and the time ratios compare those. Of
// nine runs the fastest still moves by some 5% from one run of the program
// to the next on a busy machine, of thirty by about 1%: a start-up takes
// thirty, a few seconds in all. Peak memory is steady and goes by the median.
constexpr int StartupRuns = 30;

BENCHMARK(BM_Startup_Viewer)->UseManualTime()->Iterations(1)->Repetitions(StartupRuns)
    ->Unit(benchmark::kMillisecond)->ComputeStatistics("min", MinStatistic);
BENCHMARK(BM_Startup_Minimal)->UseManualTime()->Iterations(1)->Repetitions(StartupRuns)
    ->Unit(benchmark::kMillisecond)->ComputeStatistics("min", MinStatistic);
BENCHMARK(BM_Startup_MinimalText)->UseManualTime()->Iterations(1)->Repetitions(StartupRuns)
    ->Unit(benchmark::kMillisecond)->ComputeStatistics("min", MinStatistic);
BENCHMARK(BM_Startup_ViewerLoaded)->UseManualTime()->Iterations(1)->Repetitions(StartupRuns)
    ->Unit(benchmark::kMillisecond)->ComputeStatistics("min", MinStatistic);

// The name under which a start-up benchmark reports.
std::string StartupRunName(const char *benchmark)
{
    return std::string(benchmark) + "/iterations:1/repeats:" + std::to_string(StartupRuns) + "/manual_time";
}

const bool registered = [] {
    RegisterRatio("startup", StartupRunName("BM_Startup_Viewer"),
                  StartupRunName("BM_Startup_Minimal"), {}, "min");
    RegisterRatio("peak_rss", StartupRunName("BM_Startup_Viewer"),
                  StartupRunName("BM_Startup_Minimal"), "peak_rss");
    // The same, over a window that shows one caption: what the viewer adds
    // beyond the font system's start, which the empty window never pays.
    RegisterRatio("startup_over_text", StartupRunName("BM_Startup_Viewer"),
                  StartupRunName("BM_Startup_MinimalText"), {}, "min");
    RegisterRatio("peak_rss_over_text", StartupRunName("BM_Startup_Viewer"),
                  StartupRunName("BM_Startup_MinimalText"), "peak_rss");
    RegisterRatio("startup_loaded", StartupRunName("BM_Startup_ViewerLoaded"),
                  StartupRunName("BM_Startup_Minimal"), {}, "min");
    RegisterRatio("peak_rss_loaded", StartupRunName("BM_Startup_ViewerLoaded"),
                  StartupRunName("BM_Startup_Minimal"), "peak_rss");
    return true;
}();

} // namespace
