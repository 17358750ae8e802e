#pragma once

#include "hue_file.h"

#include <functional>
#include <optional>
#include <vector>

class THueSearch;

// The hues the Preview shows side by side, to choose between: the marked
// hue, then those F3 would go to from it, in turn.

// At most this many candidates show at once.
constexpr int MaxCandidates = 8;

// A walk through the hues: the hue it goes to from a hue (or, from none,
// the hue it starts at), or nothing where it ends.
using THueWalk = std::function<std::optional<int>(std::optional<int> from)>;

// Up to MaxCandidates hue indexes, none twice: marked first, then the hues
// walk goes to from it, one after another, until a hue comes again or the
// walk ends. Without a walk, the hues after marked in number order, round
// the end of the shownCount hues the sheet can show. With nothing marked (or
// a marked hue past shownCount) the walk's first hue starts them, or the
// first hue without a walk. None when the sheet shows no hue.
std::vector<int> CandidateHues(std::optional<int> marked, int shownCount, const THueWalk &walk);

// The walk F3 takes in table through search's walked search; no walk while
// search has none. It holds search and table, which must outlive it.
THueWalk SearchWalk(THueSearch &search, const THueGroups *table);
