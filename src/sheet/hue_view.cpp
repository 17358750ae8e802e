#include "hue_view.h"

#include "hue_sheet_geometry.h"

#include <algorithm>

const THueEntry *ShownHue(const THueGroups &table, int index)
{
    if (index < 0 || index >= ShownHueCount(table))
        return nullptr;
    return &table[static_cast<std::size_t>(GroupOfHue(index))].Entries[SlotOfHue(index)];
}

int ShownHueCount(const THueGroups &table)
{
    const std::size_t groups = std::min(table.size(), static_cast<std::size_t>(ShownGroupCount));
    return static_cast<int>(groups) * HuesPerGroup;
}

std::optional<int> SteppedHue(const THueGroups &table, std::optional<int> marked, int step, int firstShownGroup)
{
    const int count = ShownHueCount(table);
    if (count == 0)
        return std::nullopt;
    const int hue = marked ? *marked + step : HueIndex(firstShownGroup, 0);
    return std::clamp(hue, 0, count - 1);
}

int FirstGroupShowing(int hue, int firstShownGroup)
{
    const int group = GroupOfHue(hue);
    return std::clamp(firstShownGroup, group - (GroupsShown - 1), group);
}

int FirstGroupOfFound(int hue)
{
    return std::min(GroupOfHue(hue), LastFirstGroup);
}

std::optional<int> HueRowTop(int hue, int firstShownGroup)
{
    if (hue < 0)
        return std::nullopt;
    const int groupShown = GroupOfHue(hue) - firstShownGroup;
    if (groupShown < 0 || groupShown >= GroupsShown)
        return std::nullopt;
    return RowTop(groupShown, SlotOfHue(hue));
}
