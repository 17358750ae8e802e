#include "ratios.h"

#include <benchmark/benchmark.h>

#include <algorithm>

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
    std::string aggregate;
};

struct Aggregate {
    double time = 0;
    std::map<std::string, double> counters;
};

std::vector<Ratio> &Ratios()
{
    static std::vector<Ratio> ratios;
    return ratios;
}

// Prints as usual and keeps the aggregates (median, min) of every benchmark
// run with repetitions.
class AggregateReporter : public benchmark::ConsoleReporter {
public:
    // Coloured only on a terminal: written to a file or a pipe, the output
    // carries no escape codes.
    AggregateReporter()
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular)
    {
    }

    // By aggregate name, then benchmark name.
    std::map<std::string, std::map<std::string, Aggregate>> aggregates;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Aggregate)
                continue;
            Aggregate &aggregate = aggregates[run.aggregate_name][run.run_name.str()];
            aggregate.time = run.GetAdjustedRealTime();
            for (const auto &[name, counter] : run.counters)
                aggregate.counters[name] = counter.value;
        }
    }

    // The figure a ratio compares, or nothing when its benchmark was filtered out.
    std::optional<double> Figure(const std::string &aggregate, const std::string &benchmark,
                                 const std::string &counter) const
    {
        const auto kind = aggregates.find(aggregate);
        if (kind == aggregates.end())
            return std::nullopt;
        const auto found = kind->second.find(benchmark);
        if (found == kind->second.end())
            return std::nullopt;
        if (counter.empty())
            return found->second.time;
        const auto value = found->second.counters.find(counter);
        return value == found->second.counters.end() ? std::nullopt : std::optional(value->second);
    }
};

} // namespace

void RegisterRatio(std::string name, std::string measured, std::string floor, std::string counter,
                   std::string aggregate)
{
    Ratios().push_back(
        {std::move(name), std::move(measured), std::move(floor), std::move(counter), std::move(aggregate)});
}

double MinStatistic(const std::vector<double> &values)
{
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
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

    AggregateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::filesystem::remove_all(BenchDir());

    for (const Ratio &ratio : Ratios()) {
        const auto measured = reporter.Figure(ratio.aggregate, ratio.measured, ratio.counter);
        const auto floor = reporter.Figure(ratio.aggregate, ratio.floor, ratio.counter);
        if (measured && floor)
            std::printf("ratio %s %.2f\n", ratio.name.c_str(), *measured / *floor);
    }
    return 0;
}
