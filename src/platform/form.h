#pragma once

#include "platform/events.h"

#include <QColor>
#include <QPoint>
#include <QSize>
#include <QWidget>

class QScrollBar;

// The light grey that the system palette gives windows; it stands for the
// inactive window border colour of the reference platform.
QColor InactiveBorderColor();

// A top-level window whose controls are its direct children, placed in its
// client area. When the client area is smaller than the scroll range, the
// window shows scroll bars at its edges and moves all its controls together,
// as one surface of the range's size.
class TForm : public QWidget {
    Q_OBJECT

public:
    explicit TForm(QWidget *parent = nullptr);

    TNotifyEvent OnCreate;
    void DoCreate() { CallEventHandler(OnCreate, this); }

    void SetColor(const QColor &color);
    void SetClientSize(int width, int height) { resize(width, height); }
    // The largest size of the window with its frame, for whatever frame the
    // window system draws.
    void SetMaxOuterSize(int width, int height);
    void SetScrollRange(int horizontal, int vertical);

    QScrollBar *HorzScrollBar() const { return m_horzBar; }
    QScrollBar *VertScrollBar() const { return m_vertBar; }
    // How far the controls are scrolled: the range's point at the client
    // area's top left.
    QPoint ScrollOffset() const { return m_offset; }

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void UpdateScrollBars();
    void ScrollTo(QPoint offset);
    void UpdateMaximumSize();

    QScrollBar *m_horzBar;
    QScrollBar *m_vertBar;
    QWidget *m_corner;
    QSize m_range;
    QSize m_maxOuter {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    QSize m_frame;
    QPoint m_offset;
};
