#pragma once

#include "hue_file.h"
#include "ranked_hues.h"

#include <QRgb>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// Finding hues by colour: every hue the sheet can show, ranked by how near
// its nearest colour comes to a colour the user gives, in OKLab.

// Every value of the low 15 bits of a colour word, the part it is shown by.
constexpr int ShownWordCount = 1 << 15;

// The OKLab values (RgbToOklab) of the colour each 15-bit word is shown in
// (ShownRgb), by word, in single precision.
struct TShownOklab {
    std::array<float, ShownWordCount> L;
    std::array<float, ShownWordCount> A;
    std::array<float, ShownWordCount> B;
};

// The table made anew, for measuring what its making costs.
std::unique_ptr<TShownOklab> MakeShownOklab();
// The table made on first use and kept for the rest of the process.
const TShownOklab &ShownOklab();

// The ranking of one table against one colour. Each hue the sheet can show
// has as its distance the least OKLab distance from the colour to any of its
// 32 colours as shown (bit 15 of a word plays no part); the nearest hue
// comes first, and equal distances go by hue index. Hues are hue indexes
// (hue number - 1) and places run from 0; the functions that take a hue or
// a place need one below Count().
class THueRanking {
public:
    THueRanking(const THueGroups &table, QRgb colour);

    QRgb Colour() const { return m_colour; }
    // How many hues are ranked: ShownHueCount of the table.
    int Count() const { return m_order.Count(); }
    // The hue at a place; place 0 holds the nearest.
    int HueAt(int place) const { return m_order.HueAt(place); }
    int PlaceOf(int hue) const { return m_order.PlaceOf(hue); }
    // The OKLab distance of the hue's nearest colour.
    double DistanceOf(int hue) const;
    // The index (0-31) of the hue's nearest colour, the lowest of equals.
    int NearestColourOf(int hue) const;
    // The hue step places on from hue's place (back for a negative step),
    // round the ends of the ranking.
    int HueFrom(int hue, int step) const { return m_order.HueFrom(hue, step); }
    // The hues of the first count places, fewer when fewer are ranked.
    std::vector<int> Leading(int count) const { return m_order.Leading(count); }
    const TRankedHues &Order() const { return m_order; }

private:
    QRgb m_colour;
    std::vector<float> m_squaredDistances; // by hue
    std::vector<std::uint8_t> m_nearestColours; // by hue
    TRankedHues m_order;
};

// A distance as the user reads it: "ΔE" and the distance times 100 to one
// decimal ("ΔE 0.0" for the very colour).
QString DeltaEText(double distance);
