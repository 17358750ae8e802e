#pragma once

#include "image_control.h"

#include <QColor>
#include <QImage>
#include <QPoint>

#include <cstdint>
#include <functional>
#include <string_view>

// The colour the sheet shows for colour k of a hue of a fixture file made
// with salt (see HueFileBuilder).
QColor SwatchColor(int group, int hue, int k, int salt);

// The colour a test expects of colour k of hue of group.
using SwatchColors = std::function<QColor(int group, int hue, int k)>;

// Whether image shows, with the sheet's top left at origin, groups first to
// first + 2 in the colours given: a few whole swatches of every row, clear
// of the name cells.
bool ImageShowsGroups(const QImage &image, QPoint origin, int first, const SwatchColors &colors);

// Whether the sheet shows groups first to first + 2 of a fixture file made
// with salt.
bool SheetShows(const TImage &sheet, int first, int salt);
