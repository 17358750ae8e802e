#include "ratios.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

struct Ratio {
    std::string name;
    std::string measured;
    std::string floor;
};

std::vector<Ratio> &Ratios()
{
    static std::vector<Ratio> ratios;
    return ratios;
}

// Prints as usual and keeps the median of every benchmark run with repetitions.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medians;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.str()] = run.GetAdjustedRealTime();
        }
    }
};

} // namespace

void RegisterRatio(std::string name, std::string measured, std::string floor)
{
    Ratios().push_back({std::move(name), std::move(measured), std::move(floor)});
}

const std::string &BenchDir()
{
    static const std::string dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "hue_bench.XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        return pattern;
    }();
    return dir;
}

int main(int argc, char **argv)
{
    std::vector<char *> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=9";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    // Interleaving spreads the machine's drift over a case and its floor alike.
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, {repetitions.data(), aggregates.data(), interleave.data()});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::filesystem::remove_all(BenchDir());

    for (const Ratio &ratio : Ratios()) {
        const auto measured = reporter.medians.find(ratio.measured);
        const auto floor = reporter.medians.find(ratio.floor);
        if (measured == reporter.medians.end() || floor == reporter.medians.end())
            continue; // filtered out on the command line
        std::printf("ratio %s %.2f\n", ratio.name.c_str(), measured->second / floor->second);
    }
    return 0;
}
