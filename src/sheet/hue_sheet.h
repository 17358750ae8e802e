#pragma once

#include <string_view>

class TImage;

// Paints groups firstGroup to firstGroup + 2 of HueGroups: swatches and names
// on sheet, through the hidden scratch image, and labels on labels, each row's
// label strip first wiped with blanking (a text of spaces).
void DrawHueSheet(TImage &scratch, TImage &sheet, TImage &labels, int firstGroup,
                  std::string_view blanking);
