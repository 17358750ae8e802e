#pragma once

#include "hue_file.h"

#include <optional>

// What the sheet can show of a table, and where: every hue by its hue index
// (hue number - 1), the views of three groups it lies in, and its row in a
// view. The hit test, the mark, the drawing, the find and every window that
// goes to a hue take these facts from here.

// The hue index of hue slot (0-7) of group.
constexpr int HueIndex(int group, int slot)
{
    return HuesPerGroup * group + slot;
}

// The group and the slot (0-7) of a hue index, which is not negative.
constexpr int GroupOfHue(int hue)
{
    return hue / HuesPerGroup;
}
constexpr int SlotOfHue(int hue)
{
    return hue % HuesPerGroup;
}

// Hue index of the table, or nullptr when the table has no such hue or the
// sheet can't show it (beyond the first ShownGroupCount groups).
const THueEntry *ShownHue(const THueGroups &table, int index);

// How many hues of the table the sheet can show: those of its first
// ShownGroupCount groups.
int ShownHueCount(const THueGroups &table);

// The hue step hues on from marked (with nothing marked, the first hue of the
// view starting at firstShownGroup), kept within the hues of table the sheet
// can show; nothing when there are none.
std::optional<int> SteppedHue(const THueGroups &table, std::optional<int> marked, int step, int firstShownGroup);

// The first group of a view that shows hue, moved from firstShownGroup as
// little as it takes.
int FirstGroupShowing(int hue, int firstShownGroup);

// The first group of the view a found hue is shown in: its own group, or the
// last view for the last two groups.
int FirstGroupOfFound(int hue);

// The top of hue's row in the view starting at firstShownGroup, or nothing
// when the view doesn't show it.
std::optional<int> HueRowTop(int hue, int firstShownGroup);
