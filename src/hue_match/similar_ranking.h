#pragma once

#include "hue_file.h"
#include "ranked_hues.h"

#include <QString>

#include <vector>

// Finding hues that look like one hue: every hue the sheet can show,
// ranked by its ramp distance to the hue searched from, the mean over the
// 32 indexes of the OKLab distance between the two hues' colours at that
// index as shown (bit 15 of a word plays no part). A hue with the same
// colours in another order is as far as its colours are at each index.
//
// The hue searched from comes first, even when another hue is as near; the
// others follow by distance, equal distances by hue index.
class TSimilarRanking {
public:
    // from is a hue index below ShownHueCount(table).
    TSimilarRanking(const THueGroups &table, int from);

    int From() const { return m_order.HueAt(0); }
    const TRankedHues &Order() const { return m_order; }
    // The ramp distance of a hue below Order().Count().
    double DistanceOf(int hue) const;

private:
    std::vector<float> m_distances; // by hue
    TRankedHues m_order;
};

// A ramp distance as the user reads it: "ramp ΔE" and the distance times
// 100 to one decimal.
QString RampDeltaEText(double distance);
