#pragma once

#include "events.h"

#include <QScrollBar>

// A scroll bar that reports every scroll action through OnScroll, so that a
// handler can follow the bar step by step:
//
// - each action (a line or page step, Home or End, a move of the thumb, the
//   thumb's release, a wheel step) raises OnScroll with its code and the
//   proposed position before that position is applied, so Position still
//   holds the previous one while the handler runs;
// - the action as a whole (from mouse press to release, key press to key
//   release, or one wheel event, or one entry of the bar's context menu)
//   ends with scEndScroll, raised after the final position has been applied.
//
// It takes the keyboard focus, which Qt's scroll bar doesn't by default, and
// shows it with the style's focus frame.
class TScrollBar : public QScrollBar {
    Q_OBJECT

public:
    explicit TScrollBar(Qt::Orientation kind, QWidget *parent = nullptr);

    int Position() const { return value(); }
    // Moves the bar without raising OnScroll.
    void SetPosition(int position) { setValue(position); }
    // Moves the bar to position (clamped to the range) as a scroll action of
    // its own: OnScroll with scPosition before the position is applied, then
    // scEndScroll once it is. Nothing is raised when the bar is already there.
    void ScrollTo(int position);

    TScrollEvent OnScroll;

protected:
    bool event(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void OnActionTriggered(int action);
    TScrollCode CodeOf(int action) const;
    // Raises OnScroll and returns the position the handler leaves.
    int RaiseScroll(TScrollCode code, int position);
    void EndActionIfIdle();
    // The position that puts the thumb's leading edge at point.
    int PositionAt(QPoint point) const;

    int m_eventDepth = 0;
    int m_actionsRaised = 0;
    bool m_endPending = false;
    bool m_endQueued = false;
    int m_heldKey = 0;
    bool m_mouseHeld = false;
    int m_wheelDirection = 0;
};
