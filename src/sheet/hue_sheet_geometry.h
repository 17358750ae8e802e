#pragma once

#include "hue_file.h"

// Where the sheet's parts lie, in pixels of the sheet and the label column:
// what DrawHueSheet paints, what hit tests find, and where the window puts
// the images.

// The groups the sheet can show at all: the label tables cover these, and
// the last view is the last three of them.
constexpr int ShownGroupCount = 376;
constexpr int HueLabelCount = ShownGroupCount * HuesPerGroup; // 3008
constexpr int GroupsShown = 3;
constexpr int LastFirstGroup = ShownGroupCount - GroupsShown; // 373

constexpr int RowHeight = 24;
constexpr int GroupHeight = RowHeight * HuesPerGroup;
constexpr int SheetWidth = 632;
constexpr int SheetHeight = GroupHeight * GroupsShown;
constexpr int LabelWidth = 81;
// The label column's last pixel column lies over the sheet's first.
constexpr int SheetLeftOfLabels = LabelWidth - 1;
constexpr int SwatchLeft = 200;
constexpr int SwatchWidth = 14;
constexpr int NamePitch = 10;
// The right edge of swatch 31, the furthest a row of data reaches.
constexpr int RowRight = SwatchLeft + SwatchWidth * HueColorsPerEntry;
// The hidden scratch image, with room for one swatch.
constexpr int ScratchWidth = 41;
constexpr int ScratchHeight = 33;

// The top of row hue of the group in slot 0, 1 or 2 of the sheet.
constexpr int RowTop(int slot, int hue)
{
    return GroupHeight * slot + RowHeight * hue;
}
