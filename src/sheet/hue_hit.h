#pragma once

#include "canvas.h"
#include "hue_file.h"

#include <QString>

#include <optional>

// What lies at a point of the sheet or the label column, for the sheet drawn
// with a given first group.
enum class THuePart { Swatch, Name, Label };

struct THueHit {
    THuePart Part = THuePart::Label;
    int Group = 0; // the group the row shows, firstGroup + 0, 1 or 2
    int Hue = 0;   // 0-7 within the group
    int Cell = 0;  // the colour index of a swatch, the name byte of a name cell, 0 for a label
    TRect Area;    // the cell in the image's own pixels, cut to the image
};

// The swatch or name cell at (x, y) of the sheet: swatches 0 to 30 as far as
// the sheet shows them (swatch 31 lies beyond its right edge), name cells
// 10 pixels apart from x 0 to 199. Nothing outside the sheet's 632 x 576.
std::optional<THueHit> HueSheetHitAt(int firstGroup, int x, int y);

// The label of the row at (x, y) of the 81 x 576 label column.
std::optional<THueHit> HueLabelHitAt(int firstGroup, int x, int y);

// The details of the hue at hit, read from table, on two lines: the hue
// number in decimal and hexadecimal, then for a swatch its colour index,
// colour word (bit 15 included) and displayed colour as #RRGGBB, and for a
// name cell or a label the name (HueNameText). Empty when the table holds no
// such hue or the sheet can't show it.
QString HueHitText(const THueHit &hit, const THueGroups &table);
