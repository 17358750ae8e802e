#include "scroll_bar.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace {

// The context menu's "Scroll here", told apart from the entries that are
// slider actions.
constexpr int ScrollHere = -1;

// An entry of the context menu, in the words of Qt's own scroll bar menu and
// so in its translations; its data is what it does.
void AddEntry(QMenu &menu, const char *text, int does)
{
    menu.addAction(QCoreApplication::translate("QScrollBar", text))->setData(does);
}

} // namespace

TScrollBar::TScrollBar(Qt::Orientation kind, QWidget *parent)
    : QScrollBar(kind, parent)
{
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractSlider::actionTriggered, this, &TScrollBar::OnActionTriggered);
}

TScrollCode TScrollBar::CodeOf(int action) const
{
    switch (action) {
    case SliderSingleStepSub:
        return TScrollCode::scLineUp;
    case SliderSingleStepAdd:
        return TScrollCode::scLineDown;
    case SliderPageStepSub:
        return TScrollCode::scPageUp;
    case SliderPageStepAdd:
        return TScrollCode::scPageDown;
    case SliderToMinimum:
        return TScrollCode::scTop;
    case SliderToMaximum:
        return TScrollCode::scBottom;
    default:
        break;
    }
    if (isSliderDown())
        return TScrollCode::scTrack;
    if (m_wheelDirection != 0)
        return m_wheelDirection < 0 ? TScrollCode::scLineUp : TScrollCode::scLineDown;
    return TScrollCode::scPosition;
}

// Qt emits actionTriggered once the proposed position is set and before it
// becomes the value, which is the moment OnScroll belongs to.
void TScrollBar::OnActionTriggered(int action)
{
    const int proposed = sliderPosition();
    const int chosen = RaiseScroll(CodeOf(action), proposed);
    if (chosen != proposed)
        setSliderPosition(chosen);
    m_endPending = true;
    // An action triggered from outside any event of ours (by code or an
    // accessibility client) ends as soon as the value is applied.
    if (m_eventDepth == 0 && !m_endQueued) {
        m_endQueued = true;
        QMetaObject::invokeMethod(this, [this] {
            m_endQueued = false;
            EndActionIfIdle();
        }, Qt::QueuedConnection);
    }
}

int TScrollBar::RaiseScroll(TScrollCode code, int position)
{
    ++m_actionsRaised;
    int scrollPos = position;
    CallEventHandler(OnScroll, this, code, scrollPos);
    return std::clamp(scrollPos, minimum(), maximum());
}

void TScrollBar::ScrollTo(int position)
{
    position = std::clamp(position, minimum(), maximum());
    if (position == value())
        return;
    setValue(RaiseScroll(TScrollCode::scPosition, position));
    m_endPending = true;
    if (m_eventDepth == 0)
        EndActionIfIdle();
}

void TScrollBar::EndActionIfIdle()
{
    if (!m_endPending || m_heldKey != 0 || m_mouseHeld)
        return;
    m_endPending = false;
    const int position = value();
    const int chosen = RaiseScroll(TScrollCode::scEndScroll, position);
    if (chosen != position)
        setValue(chosen);
}

bool TScrollBar::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusOut:
        // The release that would end a held key may never come here.
        m_heldKey = 0;
        break;
    case QEvent::Hide:
        m_heldKey = 0;
        m_mouseHeld = false;
        break;
    default:
        break;
    }
    ++m_eventDepth;
    const bool handled = QScrollBar::event(event);
    --m_eventDepth;
    if (m_eventDepth == 0)
        EndActionIfIdle();
    return handled;
}

void TScrollBar::keyPressEvent(QKeyEvent *event)
{
    // Every arrow key steps a line, whatever the orientation, so that a bar
    // that has the focus answers the keys a user tries first.
    SliderAction action = SliderNoAction;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        action = SliderSingleStepSub;
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        action = SliderSingleStepAdd;
        break;
    case Qt::Key_PageUp:
        action = SliderPageStepSub;
        break;
    case Qt::Key_PageDown:
        action = SliderPageStepAdd;
        break;
    case Qt::Key_Home:
        action = SliderToMinimum;
        break;
    case Qt::Key_End:
        action = SliderToMaximum;
        break;
    default:
        QScrollBar::keyPressEvent(event);
        return;
    }
    if (!event->isAutoRepeat())
        m_heldKey = event->key();
    triggerAction(action);
    event->accept();
}

void TScrollBar::keyReleaseEvent(QKeyEvent *event)
{
    if (!event->isAutoRepeat() && event->key() == m_heldKey)
        m_heldKey = 0;
    QScrollBar::keyReleaseEvent(event);
}

void TScrollBar::mousePressEvent(QMouseEvent *event)
{
    QScrollBar::mousePressEvent(event);
    m_mouseHeld = (event->buttons() & (Qt::LeftButton | Qt::MiddleButton)) != 0;
}

void TScrollBar::mouseReleaseEvent(QMouseEvent *event)
{
    const bool thumbWasDown = isSliderDown();
    const int raisedBefore = m_actionsRaised;
    QScrollBar::mouseReleaseEvent(event);
    // Releasing the thumb is an action of its own, even where dragging has
    // already applied the position it was released at.
    if (thumbWasDown && !isSliderDown() && m_actionsRaised == raisedBefore) {
        const int chosen = RaiseScroll(TScrollCode::scPosition, value());
        if (chosen != value())
            setValue(chosen);
        m_endPending = true;
    }
    m_mouseHeld = (event->buttons() & (Qt::LeftButton | Qt::MiddleButton)) != 0;
}

// The menu Qt's scroll bar offers, entry for entry, but with every entry a
// scroll action that notifies: Qt's own menu sets the position directly for
// "Scroll here", which OnScroll would never hear of.
void TScrollBar::contextMenuEvent(QContextMenuEvent *event)
{
    if (!style()->styleHint(QStyle::SH_ScrollBar_ContextMenu, nullptr, this)) {
        QScrollBar::contextMenuEvent(event);
        return;
    }
    const bool horizontal = orientation() == Qt::Horizontal;
    QMenu menu(this);
    AddEntry(menu, "Scroll here", ScrollHere);
    menu.addSeparator();
    AddEntry(menu, horizontal ? "Left edge" : "Top", SliderToMinimum);
    AddEntry(menu, horizontal ? "Right edge" : "Bottom", SliderToMaximum);
    menu.addSeparator();
    AddEntry(menu, horizontal ? "Page left" : "Page up", SliderPageStepSub);
    AddEntry(menu, horizontal ? "Page right" : "Page down", SliderPageStepAdd);
    menu.addSeparator();
    AddEntry(menu, horizontal ? "Scroll left" : "Scroll up", SliderSingleStepSub);
    AddEntry(menu, horizontal ? "Scroll right" : "Scroll down", SliderSingleStepAdd);

    const QPoint at = event->pos();
    const QAction *chosen = menu.exec(event->globalPos());
    if (!chosen)
        return;
    if (const int does = chosen->data().toInt(); does == ScrollHere)
        ScrollTo(PositionAt(at));
    else
        triggerAction(static_cast<SliderAction>(does));
}

int TScrollBar::PositionAt(QPoint point) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, this);
    const QRect thumb = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    if (orientation() == Qt::Horizontal) {
        // Right to left, a horizontal bar's minimum is at its right end.
        const bool upsideDown = option.upsideDown != (layoutDirection() == Qt::RightToLeft);
        return QStyle::sliderValueFromPosition(minimum(), maximum(), point.x() - groove.left(),
                                               groove.width() - thumb.width(), upsideDown);
    }
    return QStyle::sliderValueFromPosition(minimum(), maximum(), point.y() - groove.top(),
                                           groove.height() - thumb.height(), option.upsideDown);
}

// Qt's scroll bar shows no focus of its own, so the focus would seem to
// vanish when it comes to the bar. The style's focus frame is drawn inside
// the bar, with the state the style is given for a push button (focus, and
// whether it came by keyboard), so it shows where a button's would.
void TScrollBar::paintEvent(QPaintEvent *event)
{
    QScrollBar::paintEvent(event);
    if (!hasFocus())
        return;
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    frame.rect = rect().adjusted(1, 1, -1, -1);
    frame.backgroundColor = palette().color(backgroundRole());
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
}

void TScrollBar::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    const int steps = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
    // Turning the wheel away from the user scrolls up.
    m_wheelDirection = steps > 0 ? -1 : (steps < 0 ? 1 : 0);
    QScrollBar::wheelEvent(event);
    m_wheelDirection = 0;
}
