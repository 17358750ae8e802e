#pragma once

#include <cstdint>
#include <vector>

// Hue indexes 0 to Count() - 1 in an order of places, place 0 first, which
// a walked search goes along round the ends. The functions that take a hue
// or a place need one below Count().
class TRankedHues {
public:
    TRankedHues() = default;
    // The hues in the order of their keys, equal keys in index order: the
    // bits of floats that are not negative order as the floats do.
    explicit TRankedHues(const std::vector<std::uint32_t> &keys);

    // Puts hue at place 0, the others keeping their order after it.
    void MoveToFront(int hue);

    int Count() const { return static_cast<int>(m_hues.size()); }
    int HueAt(int place) const;
    int PlaceOf(int hue) const;
    // The hue step places on from hue's place (back for a negative step),
    // round the ends.
    int HueFrom(int hue, int step) const;
    // The hues of the first count places, fewer when fewer are ranked.
    std::vector<int> Leading(int count) const;
    // Every hue, by place.
    const std::vector<int> &Hues() const { return m_hues; }

private:
    void Place();

    std::vector<int> m_hues;   // by place
    std::vector<int> m_places; // by hue
};
