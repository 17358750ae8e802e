#include "similar_ranking.h"

#include "colour_ranking.h"
#include "hue_view.h"

#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>

namespace {

constexpr unsigned ShownWordMask = ShownWordCount - 1;

} // namespace

// The searched-from hue's 32 colours are looked up once; each other hue
// then costs one look-up, a distance and a square root per index, in single
// precision, which is ample for distances read to a tenth of a ΔE.
TSimilarRanking::TSimilarRanking(const THueGroups &table, int from)
{
    const TShownOklab &shown = ShownOklab();
    const THueEntry *origin = ShownHue(table, from);
    assert(origin);
    std::array<float, HueColorsPerEntry> l{}, a{}, b{};
    for (int k = 0; k < HueColorsPerEntry; ++k) {
        const unsigned word = origin->Colors[k] & ShownWordMask;
        l[k] = shown.L[word];
        a[k] = shown.A[word];
        b[k] = shown.B[word];
    }

    const int count = ShownHueCount(table);
    m_distances.resize(static_cast<std::size_t>(count));
    std::vector<std::uint32_t> keys(static_cast<std::size_t>(count));
    for (int hue = 0; hue < count; ++hue) {
        const std::uint16_t *words = ShownHue(table, hue)->Colors;
        float sum = 0;
        for (int k = 0; k < HueColorsPerEntry; ++k) {
            const unsigned word = words[k] & ShownWordMask;
            const float dl = shown.L[word] - l[k];
            const float da = shown.A[word] - a[k];
            const float db = shown.B[word] - b[k];
            sum += std::sqrt(dl * dl + da * da + db * db);
        }
        const float mean = sum / HueColorsPerEntry;
        m_distances[static_cast<std::size_t>(hue)] = mean;
        keys[static_cast<std::size_t>(hue)] = std::bit_cast<std::uint32_t>(mean);
    }
    m_order = TRankedHues(keys);
    m_order.MoveToFront(from);
}

double TSimilarRanking::DistanceOf(int hue) const
{
    assert(hue >= 0 && hue < m_order.Count());
    return m_distances[static_cast<std::size_t>(hue)];
}

QString RampDeltaEText(double distance)
{
    return QStringLiteral("ramp ") + DeltaEText(distance);
}
