#pragma once

#include "hue_sheet_geometry.h"

#include <array>
#include <cstdint>
#include <string>

// HueNumbers[n] is n + 1; HueHexTexts[n] is n + 1 in upper-case hexadecimal.
extern std::array<std::int32_t, HueLabelCount> HueNumbers;
extern std::array<std::string, HueLabelCount> HueHexTexts;

void BuildHueLabels();

// value in upper-case hexadecimal digits without prefix, padded with zeros
// to at least minDigits ("BC0"; "00FF" for 255 and 4).
std::string UpperHex(std::uint32_t value, int minDigits = 0);

// "N (0xH)" for hue index n, 0 to 3007; throws std::out_of_range for any other n.
std::string HueLabelText(int n);
