#include "colour_ranking.h"

#include "hue_texts.h"
#include "hue_view.h"
#include "oklab.h"

#include <bit>
#include <cassert>
#include <cmath>
#include <numeric>

namespace {

constexpr unsigned ShownWordMask = ShownWordCount - 1;

// Hue indexes 0 to keys.size() - 1 in the order of their keys, equal keys
// in index order. A stable radix sort of the keys' bytes, the lowest first,
// skipping a byte all keys share: a few passes over a few thousand keys.
std::vector<int> OrderByKey(const std::vector<std::uint32_t> &keys)
{
    constexpr int Bytes = sizeof(std::uint32_t);
    const std::size_t count = keys.size();
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::vector<int> spare(count);
    std::array<std::array<int, 256>, Bytes> counts{};
    for (std::uint32_t key : keys) {
        for (int b = 0; b < Bytes; ++b)
            ++counts[b][(key >> (8 * b)) & 0xFF];
    }
    for (int b = 0; b < Bytes && count > 0; ++b) {
        const int shift = 8 * b;
        if (static_cast<std::size_t>(counts[b][(keys[0] >> shift) & 0xFF]) == count)
            continue;
        std::array<int, 256> starts;
        std::exclusive_scan(counts[b].begin(), counts[b].end(), starts.begin(), 0);
        for (int hue : order)
            spare[static_cast<std::size_t>(starts[(keys[static_cast<std::size_t>(hue)] >> shift) & 0xFF]++)] = hue;
        order.swap(spare);
    }
    return order;
}

} // namespace

std::unique_ptr<TShownOklab> MakeShownOklab()
{
    auto table = std::make_unique<TShownOklab>();
    for (int word = 0; word < ShownWordCount; ++word) {
        const TOklab lab = RgbToOklab(ShownRgb(static_cast<std::uint16_t>(word)));
        table->L[word] = static_cast<float>(lab.L);
        table->A[word] = static_cast<float>(lab.A);
        table->B[word] = static_cast<float>(lab.B);
    }
    return table;
}

const TShownOklab &ShownOklab()
{
    static const std::unique_ptr<TShownOklab> table = MakeShownOklab();
    return *table;
}

// The squared distance from the colour to every shown colour is worked out
// once, so each of the table's colour words then costs one read. Squared
// distances in single precision rank as the distances do; a word shown in
// the very colour gets exactly 0, its OKLab value rounded as the table's.
THueRanking::THueRanking(const THueGroups &table, QRgb colour)
    : m_colour(colour)
{
    const TShownOklab &shown = ShownOklab();
    const TOklab lab = RgbToOklab(colour);
    const float l = static_cast<float>(lab.L);
    const float a = static_cast<float>(lab.A);
    const float b = static_cast<float>(lab.B);
    const auto squared = std::make_unique_for_overwrite<float[]>(ShownWordCount);
    for (int word = 0; word < ShownWordCount; ++word) {
        const float dl = shown.L[word] - l;
        const float da = shown.A[word] - a;
        const float db = shown.B[word] - b;
        squared[word] = dl * dl + da * da + db * db;
    }

    const int count = ShownHueCount(table);
    m_squaredDistances.resize(static_cast<std::size_t>(count));
    m_nearestColours.resize(static_cast<std::size_t>(count));
    std::vector<std::uint32_t> keys(static_cast<std::size_t>(count));
    for (int hue = 0; hue < count; ++hue) {
        const std::uint16_t *words = ShownHue(table, hue)->Colors;
        float best = squared[words[0] & ShownWordMask];
        int nearest = 0;
        for (int k = 1; k < HueColorsPerEntry; ++k) {
            const float distance = squared[words[k] & ShownWordMask];
            if (distance < best) {
                best = distance;
                nearest = k;
            }
        }
        const auto at = static_cast<std::size_t>(hue);
        m_squaredDistances[at] = best;
        m_nearestColours[at] = static_cast<std::uint8_t>(nearest);
        // The bits of a float that is not negative keep its order.
        keys[at] = std::bit_cast<std::uint32_t>(best);
    }

    m_hues = OrderByKey(keys);
    m_places.resize(static_cast<std::size_t>(count));
    for (int place = 0; place < count; ++place)
        m_places[static_cast<std::size_t>(m_hues[static_cast<std::size_t>(place)])] = place;
}

int THueRanking::HueAt(int place) const
{
    assert(place >= 0 && place < Count());
    return m_hues[static_cast<std::size_t>(place)];
}

int THueRanking::PlaceOf(int hue) const
{
    assert(hue >= 0 && hue < Count());
    return m_places[static_cast<std::size_t>(hue)];
}

double THueRanking::DistanceOf(int hue) const
{
    assert(hue >= 0 && hue < Count());
    return std::sqrt(static_cast<double>(m_squaredDistances[static_cast<std::size_t>(hue)]));
}

int THueRanking::NearestColourOf(int hue) const
{
    assert(hue >= 0 && hue < Count());
    return m_nearestColours[static_cast<std::size_t>(hue)];
}

int THueRanking::HueFrom(int hue, int step) const
{
    const int count = Count();
    const int place = (PlaceOf(hue) + step % count + count) % count;
    return HueAt(place);
}

std::vector<int> THueRanking::Leading(int count) const
{
    const int n = std::clamp(count, 0, Count());
    return std::vector<int>(m_hues.begin(), m_hues.begin() + n);
}

QString DeltaEText(double distance)
{
    return QStringLiteral("\u0394E ") + QString::number(distance * 100, 'f', 1);
}
