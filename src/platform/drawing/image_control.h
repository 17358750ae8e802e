#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class TCanvas;
class QMouseEvent;
class QWheelEvent;

// A tooltip: plain text, and the part of the control it is about, which the
// mouse leaving takes the tooltip away. An empty text shows none.
struct TToolTip {
    QString Text;
    QRect Area;
};

// Answers a tooltip event of widget with what onToolTip gives for its point:
// the text shown as plain text over its area, or no tooltip for an empty
// text. False for any other event, or without onToolTip.
bool ShowToolTip(QWidget &widget, QEvent *event, const std::function<TToolTip(QPoint at)> &onToolTip);

// An image control: shows its bitmap one pixel to one device pixel and
// repaints itself after a change. It has no bitmap and paints nothing until
// its canvas is first asked for; that first access makes a white bitmap of
// the control's own width and height, made at the control's device pixel
// ratio r: ceil(width * r) by ceil(height * r) device pixels, drawn on in
// logical pixels through the canvas, so text and edges are as sharp as the
// screen allows.
class TImage : public QWidget {
    Q_OBJECT

public:
    explicit TImage(QWidget *parent = nullptr);
    ~TImage() override;

    TCanvas &Canvas();
    bool HasBitmap() const { return !m_bitmap.isNull(); }
    const QImage &Bitmap() const { return m_bitmap; }
    // Replaces the bitmap, if there is one, by a white one at the control's
    // ratio now, for drawing the picture anew when the screen's ratio has
    // changed. The canvas keeps its brush and font.
    void RenewBitmap();

    // Asked for the tooltip at a point of the control when the mouse rests there.
    std::function<TToolTip(QPoint at)> OnToolTip;
    // Gets the wheel turns over the control; an event it leaves ignored goes
    // on to the parent, as all do while no handler is set.
    std::function<void(QWheelEvent &event)> OnMouseWheel;
    // A click of the left button (pressed and released over the control) and
    // a double click, at a point of the control. The control takes no focus.
    std::function<void(QPoint at)> OnClick;
    std::function<void(QPoint at)> OnDblClick;
    // A right click (or the system's own gesture for a context menu) at a
    // point of the control, and where that is on the screen. A menu the
    // keyboard asks for goes to the control with the focus, which this one
    // never is.
    std::function<void(QPoint at, QPoint globalAt)> OnContextMenu;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QImage WhiteBitmap() const;
    void BitmapChanged();

    QImage m_bitmap;
    std::unique_ptr<TCanvas> m_canvas;
    bool m_repaintAsked = false;
    bool m_leftPressed = false;
};
