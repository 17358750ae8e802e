#pragma once

#include <string>
#include <vector>

// Declares that the benchmark program ends with the line
// "ratio NAME X", X being the median time of `measured` over the median
// time of `floor` (both benchmark names as Google Benchmark reports them),
// or, when a counter is named, the medians of that counter. With aggregate
// "min", the fastest runs are compared instead of the medians; the two
// benchmarks must then compute that statistic (MinStatistic).
void RegisterRatio(std::string name, std::string measured, std::string floor,
                   std::string counter = {}, std::string aggregate = "median");

// The smallest of a benchmark's repetitions, as a statistic it reports.
double MinStatistic(const std::vector<double> &values);

// A folder for the benchmark's own files, removed when the program ends.
const std::string &BenchDir();
