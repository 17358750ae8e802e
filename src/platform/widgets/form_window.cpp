#include "form_window.h"

#include "screen_follower.h"

#include <QApplication>
#include <QDropEvent>
#include <QEvent>
#include <QFile>
#include <QMimeData>
#include <QPalette>
#include <QScrollBar>
#include <QStyle>
#include <QUrl>

#include <algorithm>

namespace {

// The frame the layout was designed with: 8 pixels each side, a title bar and
// frame of 31 above. It is assumed until the window system reports its own.
constexpr QSize ReferenceFrame(16, 39);

// A line step of the window's scroll bars, in pixels.
constexpr int WindowLineStep = 8;

QScrollBar *MakeWindowScrollBar(Qt::Orientation orientation, QWidget *parent)
{
    auto *bar = new QScrollBar(orientation, parent);
    bar->setFocusPolicy(Qt::NoFocus);
    // The controls jump to the thumb's place when it is released.
    bar->setTracking(false);
    bar->setSingleStep(WindowLineStep);
    bar->hide();
    return bar;
}

} // namespace

QColor InactiveBorderColor()
{
    return QApplication::palette().color(QPalette::Inactive, QPalette::Window);
}

TForm::TForm(QWidget *parent)
    : QWidget(parent)
    , m_horzBar(MakeWindowScrollBar(Qt::Horizontal, this))
    , m_vertBar(MakeWindowScrollBar(Qt::Vertical, this))
    , m_corner(new QWidget(this))
    , m_frame(ReferenceFrame)
{
    m_corner->setAutoFillBackground(true);
    m_corner->hide();
    connect(m_horzBar, &QScrollBar::valueChanged, this,
            [this](int x) { ScrollTo(QPoint(x, m_offset.y())); });
    connect(m_vertBar, &QScrollBar::valueChanged, this,
            [this](int y) { ScrollTo(QPoint(m_offset.x(), y)); });
    setAcceptDrops(true);
}

void TForm::SetColor(const QColor &color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::Window, color);
    setPalette(colors);
    setAutoFillBackground(true);
}

void TForm::SetMaxOuterSize(int width, int height)
{
    m_maxOuter = QSize(width, height);
    UpdateMaximumSize();
}

void TForm::SetScrollRange(int horizontal, int vertical)
{
    m_range = QSize(horizontal, vertical);
    UpdateScrollBars();
}

bool TForm::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Paint:
        CheckRatio();
        break;
    case QEvent::Show:
        FollowScreenChanges(*this, m_followedWindow, [this] { CheckRatio(); });
        UpdateFrame();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        UpdateFrame();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

// The frame is known only once the window system has placed the window.
void TForm::UpdateFrame()
{
    if (!isVisible())
        return;
    const QSize frame = frameGeometry().size() - size();
    if (frame != m_frame) {
        m_frame = frame;
        UpdateMaximumSize();
    }
}

void TForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    UpdateScrollBars();
}

void TForm::CheckRatio()
{
    const qreal ratio = devicePixelRatioF();
    if (ratio == m_ratio)
        return;
    m_ratio = ratio;
    CallEventHandler(OnRatioChange, this);
}

void TForm::UpdateMaximumSize()
{
    setMaximumSize(std::clamp(m_maxOuter.width() - m_frame.width(), 0, QWIDGETSIZE_MAX),
                   std::clamp(m_maxOuter.height() - m_frame.height(), 0, QWIDGETSIZE_MAX));
}

void TForm::UpdateScrollBars()
{
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // A bar that shows takes room from the client area, so the other
    // direction is judged on what is left.
    bool horz = width() < m_range.width();
    bool vert = height() < m_range.height();
    vert = vert || (horz && height() - extent < m_range.height());
    horz = horz || (vert && width() - extent < m_range.width());
    vert = vert || (horz && height() - extent < m_range.height());

    const int clientWidth = std::max(width() - (vert ? extent : 0), 0);
    const int clientHeight = std::max(height() - (horz ? extent : 0), 0);

    const QSignalBlocker blockHorz(m_horzBar);
    const QSignalBlocker blockVert(m_vertBar);
    m_horzBar->setRange(0, horz ? m_range.width() - clientWidth : 0);
    m_horzBar->setPageStep(std::max(clientWidth, 1));
    m_horzBar->setGeometry(0, clientHeight, clientWidth, extent);
    m_horzBar->setVisible(horz);
    m_vertBar->setRange(0, vert ? m_range.height() - clientHeight : 0);
    m_vertBar->setPageStep(std::max(clientHeight, 1));
    m_vertBar->setGeometry(clientWidth, 0, extent, clientHeight);
    m_vertBar->setVisible(vert);
    m_corner->setGeometry(clientWidth, clientHeight, extent, extent);
    m_corner->setVisible(horz && vert);
    for (QWidget *edge : {static_cast<QWidget *>(m_horzBar), static_cast<QWidget *>(m_vertBar), m_corner})
        edge->raise();

    ScrollTo(QPoint(m_horzBar->value(), m_vertBar->value()));
}

void TForm::ScrollTo(QPoint offset)
{
    const QPoint delta = m_offset - offset;
    m_offset = offset;
    if (delta.isNull())
        return;
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child == m_horzBar || child == m_vertBar || child == m_corner || child->isWindow())
            continue;
        child->move(child->pos() + delta);
    }
}

std::string TForm::DroppedFile(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile())
        return {};
    return QFile::encodeName(urls.constFirst().toLocalFile()).toStdString();
}

void TForm::dragEnterEvent(QDragEnterEvent *event)
{
    if (OnDropFile && !DroppedFile(event->mimeData()).empty())
        event->acceptProposedAction();
}

void TForm::dropEvent(QDropEvent *event)
{
    if (!OnDropFile)
        return;
    const std::string fileName = DroppedFile(event->mimeData());
    if (fileName.empty())
        return;
    event->acceptProposedAction();
    // The drag source waits for the drop to be done with, and the handler
    // may well open a modal box; so the handler runs once the drop is over.
    QMetaObject::invokeMethod(this, [this, fileName] { CallEventHandler(OnDropFile, this, fileName); },
                              Qt::QueuedConnection);
}
