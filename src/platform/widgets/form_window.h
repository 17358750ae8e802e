#pragma once

#include "events.h"

#include <QColor>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>
#include <string>

class QMimeData;
class QScrollBar;
class QWindow;

// A local file dropped on a window, by its full path in the file system's encoding.
using TDropFileEvent = std::function<void(TObject *Sender, const std::string &FileName)>;

// The window's own colour: the light grey of an inactive window's frame,
// which the system palette gives as the inactive Window colour (Qt has no
// role for window borders).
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

    // While set, the window takes a drop of one local file and raises this
    // with its path once the drop is over. A drop of several files, or of
    // anything that is not a local file, is refused.
    TDropFileEvent OnDropFile;

    // Raised when the window's device pixel ratio is found to differ from the
    // one it had when last looked at: when the window moves to another
    // screen, and at a paint of the window (the first one included), which
    // also catches a ratio that changes under the window on the same screen
    // (Qt has no event for that). It is raised before the window's controls
    // paint, so a handler that draws their pictures anew is in time for it.
    TNotifyEvent OnRatioChange;

    void SetColor(const QColor &color);
    void SetClientSize(int width, int height) { resize(width, height); }
    // The largest size of the window with its frame, for whatever frame the
    // window system draws.
    void SetMaxOuterSize(int width, int height);
    void SetScrollRange(int horizontal, int vertical);

    // The one local file that data holds, or an empty name: what a window
    // takes from a drop.
    static std::string DroppedFile(const QMimeData *data);

    QScrollBar *HorzScrollBar() const { return m_horzBar; }
    QScrollBar *VertScrollBar() const { return m_vertBar; }
    // How far the controls are scrolled: the range's point at the client
    // area's top left.
    QPoint ScrollOffset() const { return m_offset; }

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void UpdateScrollBars();
    void ScrollTo(QPoint offset);
    void UpdateFrame();
    void UpdateMaximumSize();
    void CheckRatio();

    QScrollBar *m_horzBar;
    QScrollBar *m_vertBar;
    QWidget *m_corner;
    QSize m_range;
    QSize m_maxOuter {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    QSize m_frame;
    QPoint m_offset;
    QPointer<QWindow> m_followedWindow;
    qreal m_ratio = 0; // none looked at yet
};
