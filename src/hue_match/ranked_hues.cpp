/*
 * Sorts hue indexes by 32-bit keys and holds the order both ways, hue by place and place by hue,
 * so that a step goes from hue to place to hue without a search. The two lists are inverses of
 * each other, so Place has to run after each change to m_hues.
 */
#include "ranked_hues.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <numeric>

namespace {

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
    // One count of all bytes up front is enough, since the passes reorder the hues but don't
    // change the keys.
    for (std::uint32_t key : keys) {
        for (int b = 0; b < Bytes; ++b)
            ++counts[b][(key >> (8 * b)) & 0xFF];
    }
    for (int b = 0; b < Bytes && count > 0; ++b) {
        const int shift = 8 * b;
        if (static_cast<std::size_t>(counts[b][(keys[0] >> shift) & 0xFF]) == count)
            continue;
        std::array<int, 256> starts;
        // Each byte value gets its first free place: counts 2, 0, 3 give starts 0, 2, 2. Taking
        // hues in their current order keeps ties as the lower bytes left them.
        std::exclusive_scan(counts[b].begin(), counts[b].end(), starts.begin(), 0);
        for (int hue : order)
            spare[static_cast<std::size_t>(starts[(keys[static_cast<std::size_t>(hue)] >> shift) & 0xFF]++)] = hue;
        order.swap(spare);
    }
    return order;
}

} // namespace

TRankedHues::TRankedHues(const std::vector<std::uint32_t> &keys)
    : m_hues(OrderByKey(keys))
{
    Place();
}

void TRankedHues::MoveToFront(int hue)
{
    const auto at = m_hues.begin() + PlaceOf(hue);
    // Turns only the part up to hue: in 2, 0, 3, 1, moving 3 gives 3, 2, 0, 1.
    std::rotate(m_hues.begin(), at, at + 1);
    Place();
}

void TRankedHues::Place()
{
    m_places.resize(m_hues.size());
    for (int place = 0; place < Count(); ++place)
        m_places[static_cast<std::size_t>(m_hues[static_cast<std::size_t>(place)])] = place;
}

int TRankedHues::HueAt(int place) const
{
    assert(place >= 0 && place < Count());
    return m_hues[static_cast<std::size_t>(place)];
}

int TRankedHues::PlaceOf(int hue) const
{
    assert(hue >= 0 && hue < Count());
    return m_places[static_cast<std::size_t>(hue)];
}

int TRankedHues::HueFrom(int hue, int step) const
{
    const int count = Count();
    // Holds for steps longer than the list: with 5 hues, place 1 and step -8, -8 % 5 is -3, and (1
    // - 3 + 5) % 5 is 3.
    const int place = (PlaceOf(hue) + step % count + count) % count;
    return HueAt(place);
}

std::vector<int> TRankedHues::Leading(int count) const
{
    const int n = std::clamp(count, 0, Count());
    return std::vector<int>(m_hues.begin(), m_hues.begin() + n);
}
