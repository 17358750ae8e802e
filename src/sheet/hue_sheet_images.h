#pragma once

#include "hue_sheet_geometry.h"
#include "image_control.h"

#include <QWidget>

#include <string_view>

class QScreen;

// The sheet's three drawing surfaces at the window's sizes, without the
// window: for drawing the sheet where no window is wanted (the fuzz target,
// the benchmark, tests). They belong to a hidden host widget that puts them
// on a screen, whose device pixel ratio their bitmaps are made at. Making
// them fills the label tables, as the window's creation does. The sheet and
// the label column may be made wider, to see what lies past their edges.
struct THueSheetImages {
    explicit THueSheetImages(QScreen *screen = nullptr, int sheetWidth = SheetWidth, int labelWidth = LabelWidth);

    // Draws the sheet at firstGroup with blanking, as the window does.
    void Draw(int firstGroup, std::string_view blanking);

    QWidget Host;
    TImage Scratch;
    TImage Sheet;
    TImage Labels;
};
