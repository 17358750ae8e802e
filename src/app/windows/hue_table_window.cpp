#include "hue_table_window.h"

#include "hue_results.h"
#include "hue_sheet_geometry.h"
#include "hue_texts.h"
#include "hue_view.h"
#include "image_control.h"
#include "plain_label.h"
#include "window_placement.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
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

QString CountsLine(const QString &path, qsizetype groups, qsizetype hues)
{
    return path + QStringLiteral(": ") + Counted(groups, QStringLiteral("group"), QStringLiteral("groups"))
         + QStringLiteral(", ") + Counted(hues, QStringLiteral("hue"), QStringLiteral("hues")) + QStringLiteral(" shown");
}

QString TableLine(const THueGroups *table, const QString &path)
{
    if (!table)
        return QStringLiteral("No file loaded");
    return CountsLine(path, static_cast<qsizetype>(table->size()), ShownHueCount(*table));
}

// What count frames of one kind show, as a clause of the text line: the
// marked hue's, the nearest to nearestTo.
QString FrameClause(TOverviewFrame kind, qsizetype count, int marked, const QString &nearestTo)
{
    switch (kind) {
    case TOverviewFrame::Sheet:
        return QStringLiteral("framed: the groups the main window shows");
    case TOverviewFrame::StandOut:
        return QStringLiteral("outlined: the ")
             + (count == 1 ? QStringLiteral("nearest") : QString::number(count) + QStringLiteral(" nearest"))
             + QStringLiteral(" to ") + nearestTo;
    case TOverviewFrame::Marked:
        return QStringLiteral("marked: ") + HueLabelString(marked);
    case TOverviewFrame::Differing:
        break;
    }
    return {};
}

// The kinds of frame in the order the text line names them.
constexpr TOverviewFrame ClauseOrder[] = {TOverviewFrame::Sheet, TOverviewFrame::Marked, TOverviewFrame::StandOut,
                                          TOverviewFrame::Differing};

bool Fits(const TOverviewLayout &layout, QSize room)
{
    return layout.Size().width() <= room.width() && layout.Size().height() <= room.height();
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
    // The line wraps rather than widen the window, which the picture sizes.
    TableText->setWordWrap(true);
    QSizePolicy wrapped(QSizePolicy::Ignored, QSizePolicy::Preferred);
    wrapped.setHeightForWidth(true);
    TableText->setSizePolicy(wrapped);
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
    TableScroll->installEventFilter(this);

    auto *layout = new QHBoxLayout(this);
    // Narrow margins: the picture has its own, and every pixel of height
    // the window keeps is room for larger blocks.
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    m_column = new QVBoxLayout;
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(4);
    m_column->addWidget(TableText);
    m_column->addWidget(TableScroll, 1);
    layout->addLayout(m_column, 1);

    // On the owner's screen from the start, so that the picture is made at
    // its ratio; placed there anew once shown, among the windows shown then.
    if (QScreen *screen = owner->screen())
        setScreen(screen);
    PlaceNow();
}

// Under an X11 window manager the frame is known only once the window is
// mapped, later than its first placement: until then it counts as none,
// and the window is placed again when it becomes known (TOwnedWindow).
void THueTableWindow::Place()
{
    QScreen *screen = parentWidget()->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QMargins frame = WindowFrame(*this);
    const std::vector<QRect> others = OtherWindowFrames(*this);
    // A list shown from the start opens with the table, at its right, as
    // if it were part of the frame.
    m_widenedBy = m_results && !m_results->isHidden() ? ResultsWidth() : 0;
    const QMargins outer = frame + QMargins(0, 0, m_widenedBy, 0);
    const QSize size = OpeningSize(available, outer, others, screen->devicePixelRatio());
    resize(size + QSize(m_widenedBy, 0));
    move(PlaceWindow(available, outer, parentWidget()->frameGeometry(), others, size));
}

int THueTableWindow::ResultsWidth() const
{
    return m_results ? m_results->width() + layout()->spacing() : 0;
}

// Away from the owner is the side of the owner's middle the window's middle
// lies on; without room there, the other side does as well where the window
// widened there stays clear of the owner, as one above or below it does. A
// window the user has maximised keeps its size.
void THueTableWindow::MakeRoomForResults(bool shown)
{
    if (isMaximized() || isFullScreen()) {
        m_widenedBy = 0;
        return;
    }
    if (!shown) {
        if (m_widenedBy != 0) {
            const QRect narrowed = geometry().adjusted(m_widenedBy < 0 ? -m_widenedBy : 0, 0,
                                                       m_widenedBy > 0 ? -m_widenedBy : 0, 0);
            m_widenedBy = 0;
            move(narrowed.topLeft() - (geometry().topLeft() - pos()));
            resize(narrowed.size());
        }
        return;
    }
    QScreen *screen = parentWidget()->screen();
    if (!screen || m_widenedBy != 0)
        return;
    const QRect available = screen->availableGeometry();
    const QRect outer = frameGeometry();
    const QRect owner = parentWidget()->frameGeometry();
    const int width = ResultsWidth();
    const QRect right = outer.adjusted(0, 0, width, 0);
    const QRect left = outer.adjusted(-width, 0, 0, 0);
    const bool rightward = outer.center().x() >= owner.center().x();
    const bool roomRight = right.right() <= available.right() && (rightward || !right.intersects(owner));
    const bool roomLeft = left.left() >= available.left() && (!rightward || !left.intersects(owner));
    if (roomRight && (rightward || !roomLeft)) {
        m_widenedBy = width;
        resize(size() + QSize(width, 0));
    } else if (roomLeft) {
        m_widenedBy = -width;
        move(pos() - QPoint(width, 0));
        resize(size() + QSize(width, 0));
    }
}

void THueTableWindow::SetResults(std::optional<TWalkedHues> walked)
{
    const bool wasShown = m_results && !m_results->isHidden();
    if (!walked) {
        if (wasShown) {
            m_results->hide();
            MakeRoomForResults(false);
        }
        return;
    }
    if (!m_results) {
        m_results = new THueResultsPanel(this);
        m_results->OnGoToHue = [this](int hue) { CallHandler(OnGoToHue, hue); };
        m_results->OnExport = [this] { CallHandler(OnExportResults); };
        m_results->SetMarked(m_marks.Marked);
        static_cast<QBoxLayout *>(layout())->addWidget(m_results);
    }
    m_results->ShowResults(m_table, std::move(*walked));
    if (!wasShown) {
        m_results->show();
        if (Placed())
            MakeRoomForResults(true);
    }
}

QSize THueTableWindow::OpeningSize(const QRect &available, const QMargins &frame, const std::vector<QRect> &others,
                                   qreal ratio) const
{
    const int gap = OverviewGap(ratio);
    const auto blocks = [](const TOverviewLayout &layout) { return layout.BlockWidth * layout.BlockHeight; };
    std::optional<TOverviewLayout> best;
    for (const QRect &room : FreeRooms(available, others)) {
        const QSize client = room.size().shrunkBy(frame);
        const QSize picture = DeviceRoom(client - Chrome(client.width()), ratio);
        const TOverviewLayout layout = FitOverview(picture, ShownGroupCount, gap);
        const QSize size = ClientSizeFor(layout.Size(), ratio);
        if (Fits(layout, picture) && size.width() <= client.width() && size.height() <= client.height()
            && (!best || blocks(layout) > blocks(*best)))
            best = layout;
    }
    if (best)
        return ClientSizeFor(best->Size(), ratio);

    // Blocks of 1 x 1 in as many columns as cover the least.
    const QSize screenRoom = available.size().shrunkBy(frame);
    std::optional<std::pair<qint64, QSize>> least;
    TOverviewLayout layout;
    layout.Groups = ShownGroupCount;
    layout.Gap = gap;
    for (layout.Columns = 1; layout.Columns <= ShownGroupCount; ++layout.Columns) {
        const QSize size = ClientSizeFor(layout.Size(), ratio);
        if (size.width() > screenRoom.width())
            break;
        if (size.height() > screenRoom.height())
            continue;
        const QRect placed(PlaceWindow(available, frame, parentWidget()->frameGeometry(), others, size),
                           size.grownBy(frame));
        const qint64 covered = CoveredArea(placed, others);
        if (!least || covered < least->first)
            least = std::pair(covered, size);
    }
    return least ? least->second : screenRoom;
}

// Room is kept for the longest line, so that frames shown later do not
// take room from the picture that the window was sized for. Before a load
// the path is not known: a path wraps only at its ends, so it takes a line
// of its own at most.
QSize THueTableWindow::Chrome(int width) const
{
    const QMargins margins = layout()->contentsMargins();
    const QMargins label = TableText->contentsMargins();
    const int textWidth = width - margins.left() - margins.right() - label.left() - label.right();
    const QFontMetrics metrics = TableText->fontMetrics();
    const QRect longest =
        metrics.boundingRect(QRect(0, 0, std::max(textWidth, 1), QWIDGETSIZE_MAX), Qt::TextWordWrap, LongestLine());
    const int path = m_table ? 0 : metrics.lineSpacing();
    const int line = std::max(TableText->heightForWidth(width - margins.left() - margins.right()),
                              path + longest.height() + label.top() + label.bottom());
    return {margins.left() + margins.right(), margins.top() + margins.bottom() + m_column->spacing() + line};
}

QSize THueTableWindow::ClientSizeFor(QSize picture, qreal ratio) const
{
    const QSize logical = LogicalCover(QRect(QPoint(0, 0), picture), ratio).size();
    const int width = logical.width() + Chrome(logical.width()).width();
    return {width, logical.height() + Chrome(width).height()};
}

void THueTableWindow::ShowTable(const THueGroups *table, const QString &path)
{
    m_table = table;
    m_path = path;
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
    if (m_results)
        m_results->SetMarked(hue);
    TOverviewMarks marks = m_marks;
    marks.Marked = hue;
    ChangeMarks(std::move(marks));
}

void THueTableWindow::SetDiffering(std::vector<int> hues, const QString &text)
{
    m_differingText = text;
    TOverviewMarks marks = m_marks;
    marks.Differing = std::move(hues);
    ChangeMarks(std::move(marks));
}

void THueTableWindow::SetStandOut(std::vector<int> hues, const QString &nearestTo)
{
    m_nearestTo = nearestTo;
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
    TableText->setText(TextLine());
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

TOverviewLayout THueTableWindow::FitScrolled(QSize room, qreal ratio) const
{
    const int groups = m_table ? ShownHueCount(*m_table) / HuesPerGroup : 0;
    const int gap = OverviewGap(ratio);
    const TOverviewLayout whole = FitOverview(DeviceRoom(room, ratio), groups, gap);
    if (Fits(whole, DeviceRoom(room, ratio)))
        return whole;
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, TableScroll);
    return FitOverview(DeviceRoom(room - QSize(bar, 0), ratio), groups, gap);
}

// The layout follows the scroll area's whole room, not its viewport, so
// that a scroll bar coming or going does not change it.
void THueTableWindow::FitPicture(bool redraw)
{
    const qreal ratio = devicePixelRatioF();
    const TOverviewLayout layout = FitScrolled(TableScroll->maximumViewportSize(), ratio);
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
    TableText->setText(TextLine());
    TableImage->resize(LogicalCover(QRect(QPoint(0, 0), m_image.size()), ratio).size());
    TableImage->update();
}

QString THueTableWindow::TextLine() const
{
    QString line = TableLine(m_table, m_path);
    if (!m_table)
        return line;
    const std::vector<TOverviewFrameAt> frames = OverviewFrames(m_layout, m_marks);
    for (TOverviewFrame kind : ClauseOrder) {
        const auto count = std::count_if(frames.begin(), frames.end(),
                                         [kind](const TOverviewFrameAt &frame) { return frame.Kind == kind; });
        // The comparison says what it found even when nothing differs.
        if (kind == TOverviewFrame::Differing && !m_differingText.isEmpty())
            line += QStringLiteral("; ") + m_differingText;
        else if (count > 0 && kind != TOverviewFrame::Differing)
            line += QStringLiteral("; ") + FrameClause(kind, count, m_marks.Marked.value_or(0), m_nearestTo);
    }
    return line;
}

// As long as a line of this table's gets: every kind of frame, the
// longest hue label, as many hues as stand out, a colour searched; before
// a load, a full table's counts without the path.
QString THueTableWindow::LongestLine() const
{
    QString line = m_table ? TableLine(m_table, m_path) : CountsLine(m_path, ShownGroupCount, HueLabelCount);
    for (TOverviewFrame kind : ClauseOrder) {
        if (kind != TOverviewFrame::Differing)
            line += QStringLiteral("; ") + FrameClause(kind, StandOutHueCount, HueLabelCount - 1, HueLabelString(HueLabelCount - 1));
    }
    if (!m_differingText.isEmpty())
        line += QStringLiteral("; ") + m_differingText;
    return line;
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
    if (watched == TableScroll && event->type() == QEvent::Resize)
        FitPicture();
    return TOwnedWindow::eventFilter(watched, event);
}
