#pragma once

#include "image_control.h"

#include <QColor>

#include <string_view>

// The window's three drawing surfaces at their sizes (the sheet and the
// label column may be made wider, to see what lies past their edges), for
// drawing the sheet without the window.
struct SheetImages {
    TImage scratch;
    TImage sheet;
    TImage labels;

    SheetImages();
    SheetImages(int sheetWidth, int labelWidth);
    void Draw(int firstGroup, std::string_view blanking);
};

// The colour the sheet shows for colour k of a hue of a fixture file made
// with salt (see HueFileBuilder).
QColor SwatchColor(int group, int hue, int k, int salt);

// Whether the sheet shows groups first to first + 2 of a fixture file made
// with salt: a few whole swatches of every row, clear of the name cells.
bool SheetShows(const TImage &sheet, int first, int salt);
