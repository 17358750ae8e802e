/*
 * Ranks a table's hues by how close their nearest colour comes to a given one. A table kept for
 * the whole process holds the OKLab value of each shown word; the constructor turns it into one
 * squared distance per word, then looks up the words of each hue and keeps the least. The ranking
 * is complete once constructed, and the other methods only read it.
 */
#include "colour_ranking.h"

#include "hue_texts.h"
#include "hue_view.h"
#include "oklab.h"

#include <bit>
#include <cassert>
#include <cmath>

namespace {

// ShownWordCount is a power of two, so one less is a mask of its low bits: 0x7FFF. It drops bit 15
// and so keeps a word within the distance array.
constexpr unsigned ShownWordMask = ShownWordCount - 1;

} // namespace

std::unique_ptr<TShownOklab> MakeShownOklab()
{
    // Three arrays of 32768 floats come to 393216 bytes, hence the heap rather than the stack.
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
    // A local static is initialised once, even when several threads get here first together.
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
    // The floats start uninitialised; the loop below writes each one before any is read.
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
        // Colour 0 is the first best, and only a strictly smaller distance replaces it, so the
        // lowest index wins a tie.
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
        // The bits of floats that are not negative rise with their values, so they sort as
        // integers: 0.25 is 0x3E800000, 1.0 is 0x3F800000. A sum of squares is never negative.
        keys[at] = std::bit_cast<std::uint32_t>(best);
    }

    m_order = TRankedHues(keys);
}

double THueRanking::DistanceOf(int hue) const
{
    assert(hue >= 0 && hue < Count());
    // The root is taken only here, as the order does not need it.
    return std::sqrt(static_cast<double>(m_squaredDistances[static_cast<std::size_t>(hue)]));
}

int THueRanking::NearestColourOf(int hue) const
{
    assert(hue >= 0 && hue < Count());
    return m_nearestColours[static_cast<std::size_t>(hue)];
}

QString DeltaEText(double distance)
{
    // A distance of 0.123 reads 12.3, with a point as decimal sign in every locale.
    return QStringLiteral("\u0394E ") + QString::number(distance * 100, 'f', 1);
}
