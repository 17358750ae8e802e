#pragma once

#include <string>

// Declares that the benchmark program ends with the line
// "ratio NAME X", X being the median time of `measured` over the median
// time of `floor` (both benchmark names as Google Benchmark reports them).
void RegisterRatio(std::string name, std::string measured, std::string floor);

// A folder for the benchmark's own files, removed when the program ends.
const std::string &BenchDir();
