#pragma once

#include <QImage>
#include <QWidget>

#include <memory>

class TCanvas;

// An image control: shows its bitmap one pixel to one pixel and repaints
// itself after a change. It has no bitmap and paints nothing until its canvas
// is first asked for; that first access makes a white bitmap of the control's
// own width and height.
class TImage : public QWidget {
    Q_OBJECT

public:
    explicit TImage(QWidget *parent = nullptr);
    ~TImage() override;

    TCanvas &Canvas();
    bool HasBitmap() const { return !m_bitmap.isNull(); }
    const QImage &Bitmap() const { return m_bitmap; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void BitmapChanged();

    QImage m_bitmap;
    std::unique_ptr<TCanvas> m_canvas;
    bool m_repaintAsked = false;
};
