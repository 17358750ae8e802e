#include "ratios.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Ratio {
    std::string name;
    std::string measured;
    std::string floor;
    std::string counter;
};

struct Medians {
    double time = 0;
    std::map<std::string, double> counters;
};

std::vector<Ratio> &Ratios()
{
    static std::vector<Ratio> ratios;
    return ratios;
}

// Prints as usual and keeps the median of every benchmark run with repetitions.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    // Coloured only on a terminal: written to a file or a pipe, the output
    // carries no escape codes.
    MedianReporter()
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular)
    {
    }

    std::map<std::string, Medians> medians;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median")
                continue;
            Medians &medians = this->medians[run.run_name.str()];
            medians.time = run.GetAdjustedRealTime();
            for (const auto &[name, counter] : run.counters)
                medians.counters[name] = counter.value;
        }
    }

    // The median a ratio compares, or nothing when its benchmark was filtered out.
    std::optional<double> Median(const std::string &benchmark, const std::string &counter) const
    {
        const auto found = medians.find(benchmark);
        if (found == medians.end())
            return std::nullopt;
        if (counter.empty())
            return found->second.time;
        const auto value = found->second.counters.find(counter);
        return value == found->second.counters.end() ? std::nullopt : std::optional(value->second);
    }
};

} // namespace

void RegisterRatio(std::string name, std::string measured, std::string floor, std::string counter)
{
    Ratios().push_back({std::move(name), std::move(measured), std::move(floor), std::move(counter)});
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
        const auto measured = reporter.Median(ratio.measured, ratio.counter);
        const auto floor = reporter.Median(ratio.floor, ratio.counter);
        if (measured && floor)
            std::printf("ratio %s %.2f\n", ratio.name.c_str(), *measured / *floor);
    }
    return 0;
}
