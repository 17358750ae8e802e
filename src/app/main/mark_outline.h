#pragma once

#include <QRect>
#include <QWidget>

#include <optional>

// The mark of one row of the sheet, drawn over the label column and the
// sheet in a widget of its own above them, so the images' bitmaps stay as
// they are and every mouse event passes through to them.
//
// It never lies on ink. Text is drawn from the top of its row and takes its
// first 13 of 24 pixels (the faces answer at 11 pixels), while the tallest
// glyphs of the next row reach a pixel above that row; so the mark
// underlines the label and the name in the middle of the white between the
// two, and frames the swatches, whose pixels it may cover. Every edge lies
// on a device pixel of the window, so the mark is sharp and blended into
// nothing at any device pixel ratio.
class TMarkOutline : public QWidget {
public:
    // Covers the label column and the sheet, whose swatches start at
    // swatchLeft of the outline.
    TMarkOutline(QWidget *parent, int swatchLeft);

    // The marked row's band (the whole width, the row's height), or none.
    void SetBand(const std::optional<QRect> &band);
    const std::optional<QRect> &Band() const { return m_band; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The rectangle of logical pixels whose edges are snapped to the
    // window's device pixels.
    QRectF Snapped(const QRect &rect) const;

    int m_swatchLeft;
    std::optional<QRect> m_band;
};
