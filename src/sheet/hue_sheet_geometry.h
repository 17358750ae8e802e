#pragma once

#include "hue_data/hue_file.h"

// Where the sheet's parts lie, in pixels of the sheet and the label column:
// what DrawHueSheet paints and what hit tests find.
constexpr int GroupsShown = 3;
constexpr int RowHeight = 24;
constexpr int GroupHeight = RowHeight * HuesPerGroup;
constexpr int SheetWidth = 632;
constexpr int SheetHeight = GroupHeight * GroupsShown;
constexpr int LabelWidth = 81;
constexpr int SwatchLeft = 200;
constexpr int SwatchWidth = 14;
constexpr int NamePitch = 10;
// The right edge of swatch 31, the furthest a row of data reaches.
constexpr int RowRight = SwatchLeft + SwatchWidth * HueColorsPerEntry;

// The top of row hue of the group in slot 0, 1 or 2 of the sheet.
constexpr int RowTop(int slot, int hue)
{
    return GroupHeight * slot + RowHeight * hue;
}
