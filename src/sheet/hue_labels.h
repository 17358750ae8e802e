#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int HueLabelCount = 3008; // 376 groups of 8 hues

// HueNumbers[n] is n + 1; HueHexTexts[n] is n + 1 in upper-case hexadecimal.
extern std::array<std::int32_t, HueLabelCount> HueNumbers;
extern std::array<std::string, HueLabelCount> HueHexTexts;

void BuildHueLabels();

// "N (0xH)" for hue index n, 0 to 3007; throws std::out_of_range for any other n.
std::string HueLabelText(int n);
