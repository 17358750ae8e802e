#pragma once

#include <string>

// Declares that the benchmark program ends with the line
// "ratio NAME X", X being the median time of `measured` over the median
// time of `floor` (both benchmark names as Google Benchmark reports them),
// or, when a counter is named, the medians of that counter.
void RegisterRatio(std::string name, std::string measured, std::string floor,
                   std::string counter = {});

// A folder for the benchmark's own files, removed when the program ends.
const std::string &BenchDir();
