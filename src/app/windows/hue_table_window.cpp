#include "hue_table_window.h"

#include "hue_sheet_geometry.h"
#include "hue_texts.h"
#include "hue_view.h"
#include "image_control.h"
#include "plain_label.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Shows a picture of device pixels one to one, its ratio set to the
// widget's, and hands on clicks and tooltip requests at logical points.
class TOverviewView : public QWidget {
public:
    TOverviewView(const QImage &picture, QWidget *parent)
        : QWidget(parent)
        , m_picture(picture)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // A press and a release of the left button, at those points.
    std::function<void(QPointF pressed, QPointF released)> OnClick;
    std::function<TToolTip(QPoint at)> OnToolTip;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        // A picture whose logical size has a fraction leaves a sliver of
        // the widget's last logical pixels bare.
        const QSizeF covered = m_picture.deviceIndependentSize();
        const QRegion bare = event->region() - QRect(0, 0, int(covered.width()), int(covered.height()));
        for (const QRect &rect : bare)
            painter.fillRect(rect, palette().color(QPalette::Window));
        if (!m_picture.isNull())
            painter.drawImage(QPoint(0, 0), m_picture);
    }

    bool event(QEvent *event) override
    {
        return ShowToolTip(*this, event, OnToolTip) || QWidget::event(event);
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            m_pressedAt = event->position();
        else
            QWidget::mousePressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton || !m_pressedAt) {
            QWidget::mouseReleaseEvent(event);
            return;
        }
        const QPointF pressed = *m_pressedAt;
        m_pressedAt.reset();
        if (OnClick)
            OnClick(pressed, event->position());
    }

private:
    const QImage &m_picture;
    std::optional<QPointF> m_pressedAt;
};

QString Counted(qsizetype count, const QString &one, const QString &many)
{
    return QString::number(count) + u' ' + (count == 1 ? one : many);
}

QString TableLine(const THueGroups *table, const QString &path)
{
    if (!table)
        return QStringLiteral("No file loaded");
    const auto groups = static_cast<qsizetype>(table->size());
    return path + QStringLiteral(": ") + Counted(groups, QStringLiteral("group"), QStringLiteral("groups"))
         + QStringLiteral(", ") + Counted(ShownHueCount(*table), QStringLiteral("hue"), QStringLiteral("hues"))
         + QStringLiteral(" shown");
}

// The whole device pixels that fit in a logical size at ratio: a picture of
// them never needs more logical pixels than the size has.
QSize DeviceRoom(QSize logical, qreal ratio)
{
    const auto fit = [ratio](int extent) { return static_cast<int>(std::floor(extent * ratio)); };
    return {fit(logical.width()), fit(logical.height())};
}

} // namespace

THueTableWindow::THueTableWindow(QWidget *owner)
    : TOwnedWindow(owner)
{
    setObjectName(QStringLiteral("HueTable"));
    setWindowTitle(QStringLiteral("Hue table"));

    TableText = PlainLabel(QStringLiteral("TableText"), this);
    TableText->setText(TableLine(nullptr, {}));
    TableScroll = new QScrollArea(this);
    TableScroll->setObjectName(QStringLiteral("TableScroll"));
    // The picture's margin is its edge.
    TableScroll->setFrameShape(QFrame::NoFrame);
    TableScroll->viewport()->setBackgroundRole(QPalette::Window);
    auto *view = new TOverviewView(m_image, TableScroll);
    view->setObjectName(QStringLiteral("TableImage"));
    view->resize(0, 0);
    // A click is a press and a release on the same hue.
    view->OnClick = [this](QPointF pressed, QPointF released) {
        const std::optional<int> hue = HueAt(pressed);
        if (hue && HueAt(released) == hue)
            CallHandler(OnGoToHue, *hue);
    };
    view->OnToolTip = [this](QPoint at) -> TToolTip {
        const std::optional<int> hue = HueAt(at);
        const THueEntry *entry = hue && m_table ? ShownHue(*m_table, *hue) : nullptr;
        if (!entry)
            return {};
        return {HueLabelAndName(*hue, *entry), LogicalCover(m_layout.HueRect(*hue), m_image.devicePixelRatio())};
    };
    TableImage = view;
    TableScroll->setWidget(TableImage);
    TableScroll->viewport()->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(TableText);
    layout->addWidget(TableScroll, 1);

    // On the owner's screen from the start, so that the picture is made at
    // its ratio; placed there anew once shown, when the frame is known.
    if (QScreen *screen = owner->screen()) {
        setScreen(screen);
        PlaceOn(*screen);
    }
}

// FIXME: Under an X11 window manager the frame is known only after the
// window is mapped, later than this; until then it counts as none, and a
// window as tall as the available area reaches past it by its title bar,
// as far as the manager lets it.
void THueTableWindow::PlaceOn(const QScreen &screen)
{
    const QRect available = screen.availableGeometry();
    move(available.topLeft());
    resize(OpeningSize(screen, available.size() - (frameGeometry().size() - size())));
}

QSize THueTableWindow::OpeningSize(const QScreen &screen, QSize room) const
{
    const QMargins margins = layout()->contentsMargins();
    const QSize chrome(margins.left() + margins.right(),
                       margins.top() + margins.bottom() + layout()->spacing() + TableText->sizeHint().height());
    const QSize available = room - chrome;
    const qreal ratio = screen.devicePixelRatio();
    const int gap = OverviewGap(ratio);
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, TableScroll);

    TOverviewLayout fit = FitOverview(DeviceRoom(available, ratio), ShownGroupCount, gap);
    QSize content = LogicalCover(QRect(QPoint(0, 0), fit.Size()), ratio).size();
    // Too tall for the screen: a vertical scroll bar, whose room the blocks'
    // width then gives up; too wide, the same the other way.
    if (content.height() > available.height()) {
        fit = FitOverview(DeviceRoom(available - QSize(bar, 0), ratio), ShownGroupCount, gap);
        content = LogicalCover(QRect(QPoint(0, 0), fit.Size()), ratio).size() + QSize(bar, 0);
    }
    if (content.width() > available.width())
        content.rheight() += bar;
    return content.boundedTo(available) + chrome;
}

void THueTableWindow::ShowTable(const THueGroups *table, const QString &path)
{
    m_table = table;
    TableText->setText(TableLine(table, path));
    FitPicture(true);
}

void THueTableWindow::SetSheetView(std::optional<int> firstGroup)
{
    TOverviewMarks marks = m_marks;
    marks.SheetFirstGroup = firstGroup;
    ChangeMarks(std::move(marks));
}

void THueTableWindow::SetMarked(std::optional<int> hue)
{
    TOverviewMarks marks = m_marks;
    marks.Marked = hue;
    ChangeMarks(std::move(marks));
}

void THueTableWindow::SetStandOut(std::vector<int> hues)
{
    TOverviewMarks marks = m_marks;
    marks.StandOut = std::move(hues);
    ChangeMarks(std::move(marks));
}

// Only the frames that moved are drawn and repainted: a scroll of the sheet
// costs two thin frames, not the whole table.
void THueTableWindow::ChangeMarks(TOverviewMarks marks)
{
    const std::vector<QRect> areas = ChangedFrameAreas(m_layout, m_marks, marks);
    m_marks = std::move(marks);
    if (!m_table || m_image.isNull())
        return;
    const TOverviewColours colours = OverviewColours(palette());
    QRegion changed;
    for (const QRect &area : areas) {
        DrawOverview(m_image, m_layout, *m_table, m_marks, colours, area);
        changed += LogicalCover(area, m_image.devicePixelRatio());
    }
    TableImage->update(changed);
}

void THueTableWindow::FitPicture(bool redraw)
{
    const qreal ratio = devicePixelRatioF();
    const int groups = m_table ? ShownHueCount(*m_table) / HuesPerGroup : 0;
    const TOverviewLayout layout =
        FitOverview(DeviceRoom(TableScroll->viewport()->size(), ratio), groups, OverviewGap(ratio));
    if (!redraw && layout == m_layout && m_image.devicePixelRatio() == ratio)
        return;
    m_layout = layout;
    if (!m_table || layout.Size().isEmpty()) {
        m_image = QImage();
    } else {
        // A picture of the same size is drawn over where it lies.
        if (m_image.size() != layout.Size() || m_image.devicePixelRatio() != ratio) {
            m_image = QImage(layout.Size(), QImage::Format_RGB32);
            m_image.setDevicePixelRatio(ratio);
        }
        DrawOverview(m_image, m_layout, *m_table, m_marks, OverviewColours(palette()), m_image.rect());
    }
    TableImage->resize(LogicalCover(QRect(QPoint(0, 0), m_image.size()), ratio).size());
    TableImage->update();
}

std::optional<int> THueTableWindow::HueAt(QPointF logical) const
{
    if (m_image.isNull())
        return std::nullopt;
    return m_layout.HueAt(DevicePointAt(logical, m_image.devicePixelRatio()));
}

bool THueTableWindow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (!m_placed) {
            m_placed = true;
            if (QScreen *screen = parentWidget()->screen())
                PlaceOn(*screen);
        }
        break;
    case QEvent::PaletteChange:
        FitPicture(true);
        break;
    default:
        break;
    }
    return TOwnedWindow::event(event);
}

// A screen of another ratio asks for the picture anew.
void THueTableWindow::ScreenChanged()
{
    FitPicture();
}

// The picture follows the size of the area it is shown in.
bool THueTableWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == TableScroll->viewport() && event->type() == QEvent::Resize)
        FitPicture();
    return TOwnedWindow::eventFilter(watched, event);
}
