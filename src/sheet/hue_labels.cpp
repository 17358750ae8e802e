#include "hue_labels.h"

#include <charconv>
#include <stdexcept>

std::array<std::int32_t, HueLabelCount> HueNumbers{};
std::array<std::string, HueLabelCount> HueHexTexts;

std::string UpperHex(std::uint32_t value, int minDigits)
{
    char digits[8];
    const auto end = std::to_chars(digits, digits + sizeof digits, value, 16).ptr;
    std::string text(digits, end);
    for (char &c : text) {
        if (c >= 'a' && c <= 'f')
            c = static_cast<char>(c - 'a' + 'A');
    }
    if (static_cast<int>(text.size()) < minDigits)
        text.insert(0, static_cast<std::size_t>(minDigits) - text.size(), '0');
    return text;
}

void BuildHueLabels()
{
    for (int n = 0; n < HueLabelCount; ++n) {
        HueNumbers[n] = n + 1;
        HueHexTexts[n] = UpperHex(static_cast<std::uint32_t>(n + 1));
    }
}

std::string HueLabelText(int n)
{
    if (n < 0 || n >= HueLabelCount)
        throw std::out_of_range("hue index " + std::to_string(n) + " is outside the label tables");
    return std::to_string(HueNumbers[n]) + " (0x" + HueHexTexts[n] + ")";
}
