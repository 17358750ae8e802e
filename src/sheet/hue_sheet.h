#pragma once

#include <string_view>

class TImage;

// The label strip is wiped with this many spaces after a load, and with a
// couple fewer on a scroll.
constexpr int LoadBlanking = 24;
constexpr int ScrollBlanking = 22;

// Paints groups firstGroup to firstGroup + 2 of HueGroups, one hue per row of
// 24 pixels: the 32 colour swatches and the 20 name characters on sheet, the
// label on labels, each row's label strip first wiped with blanking (a text
// of spaces). The scratch image is left filled, at (0, 0, 14, 24), with the
// last colour painted. A row whose group the table doesn't hold is painted
// white and gets no label.
void DrawHueSheet(TImage &scratch, TImage &sheet, TImage &labels, int firstGroup,
                  std::string_view blanking);
