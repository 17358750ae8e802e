#include "sheet/hue_labels.h"

#include <charconv>
#include <stdexcept>

std::array<std::int32_t, HueLabelCount> HueNumbers{};
std::array<std::string, HueLabelCount> HueHexTexts;

namespace {

std::string UpperHex(std::int32_t value)
{
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, value, 16).ptr;
    std::string text(digits, end);
    for (char &c : text) {
        if (c >= 'a' && c <= 'f')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

} // namespace

void BuildHueLabels()
{
    for (int n = 0; n < HueLabelCount; ++n) {
        HueNumbers[n] = n + 1;
        HueHexTexts[n] = UpperHex(n + 1);
    }
}

std::string HueLabelText(int n)
{
    if (n < 0 || n >= HueLabelCount)
        throw std::out_of_range("hue index " + std::to_string(n) + " is outside the label tables");
    return std::to_string(HueNumbers[n]) + " (0x" + HueHexTexts[n] + ")";
}
