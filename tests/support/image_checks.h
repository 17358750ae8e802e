#pragma once

#include <QFont>
#include <QImage>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QString>

#include <optional>

// A background that no drawing step gives (never white, never black), so a
// pixel a drawing leaves alone can be told from one it paints.
QRgb PatternAt(int x, int y);
QImage PatternImage(int width, int height);
// The pattern on a bitmap of width by height logical pixels at device pixel
// ratio ratio, ceil(size * ratio) device pixels.
QImage PatternBitmap(int width, int height, qreal ratio);
// image as device pixels: a copy at ratio 1, for QPainter to draw on in
// device pixels.
QImage AtRatio1(QImage image);

// The first pixel where two images differ, as a readable text, or an empty
// text when they are the same.
QString FirstDifference(const QImage &actual, const QImage &expected);

// Opaque text output done plainly with QPainter: the text's cell (its advance
// by the font's height, the top left at origin) filled with paper, if any,
// then the text drawn in ink with the top of its cell at origin. With a
// reach, the cell grown by it is the text's box: the box is filled instead,
// and no ink is drawn outside it.
void DrawTextDirectly(QImage &image, const QFont &font, QPoint origin, const QString &text,
                      std::optional<QRgb> paper, QRgb ink, std::optional<QMargins> reach = std::nullopt);

// Where a logical edge lies on a bitmap of device pixel ratio ratio: at the
// nearest device pixel edge, floor(v * ratio + 0.5).
int DeviceEdge(int v, qreal ratio);
// The device pixels of a logical rectangle, each edge at its DeviceEdge.
QRect DeviceRect(const QRect &logical, qreal ratio);
