/*
 * Gathers a short list of distinct hues, by following a walk or by counting on from a hue, and
 * makes a walk out of a search.
 */
#include "hue_candidates.h"

#include "hue_search.h"

#include <algorithm>

std::vector<int> CandidateHues(std::optional<int> marked, int shownCount, const THueWalk &walk)
{
    std::vector<int> hues;
    if (shownCount <= 0)
        return hues;
    if (marked && (*marked < 0 || *marked >= shownCount))
        marked.reset();
    if (!walk) {
        const int first = marked.value_or(0);
        // The smaller bound keeps the wrap from repeating a hue: from 5 of 7 hues it gives 5, 6,
        // 0, 1, 2, 3, 4.
        for (int k = 0; k < std::min(MaxCandidates, shownCount); ++k)
            hues.push_back((first + k) % shownCount);
        return hues;
    }
    std::optional<int> hue = marked ? marked : walk(std::nullopt);
    // A hue outside the shown range ends the walk; it is not skipped.
    while (hue && *hue >= 0 && *hue < shownCount && int(hues.size()) < MaxCandidates
           && std::find(hues.begin(), hues.end(), *hue) == hues.end()) {
        hues.push_back(*hue);
        hue = walk(*hue);
    }
    return hues;
}

THueWalk SearchWalk(THueSearch &search, const THueGroups *table)
{
    if (!search.Walks())
        return {};
    return [&search, table](std::optional<int> from) {
        return search.FindAgain(TFindDirection::Forward, table, from).Hue;
    };
}
