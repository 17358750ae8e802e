#include "hue_mark.h"

#include "control.h"
#include "find_dialog.h"
#include "hue_details.h"
#include "hue_sheet_geometry.h"
#include "hue_texts.h"
#include "hue_view.h"
#include "image_control.h"
#include "scroll_bar.h"
#include "shortcut.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>

#include <cmath>

namespace {

// The outline's width, inside the row's band.
constexpr int OutlineWidth = 2;
// The outline reaches across the label column and the sheet beside it.
constexpr int OutlineAreaWidth = SheetLeftOfLabels + SheetWidth;

} // namespace

// A frame drawn over the images, which it leaves alone: it is a widget of
// its own above them that every mouse event passes through, so clicks,
// tooltips, the wheel and drops reach the images as before.
class TMarkOutline : public QWidget {
public:
    explicit TMarkOutline(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("MarkOutline"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

    // The band of the marked row, or none.
    void SetBand(const std::optional<QRect> &band)
    {
        if (band == m_band)
            return;
        m_band = band;
        update();
    }

protected:
    // Every edge lies on a device pixel of the window, wherever the outline
    // itself lies, so the frame is sharp at any device pixel ratio: its lines
    // are whole device pixels, blended into nothing.
    void paintEvent(QPaintEvent *) override
    {
        if (!m_band)
            return;
        const qreal ratio = devicePixelRatioF();
        const QPointF offset = mapTo(window(), QPoint(0, 0));
        const auto snap = [&](int x, int y) {
            const QPointF device = (QPointF(x, y) + offset) * ratio;
            return QPointF(std::floor(device.x() + 0.5), std::floor(device.y() + 0.5)) / ratio - offset;
        };
        const auto area = [&](int left, int top, int right, int bottom) {
            return QRectF(snap(left, top), snap(right, bottom));
        };
        const QColor highlight = palette().color(QPalette::Active, QPalette::Highlight);
        const QRect &b = *m_band;
        const int l = b.left(), t = b.top(), r = b.left() + b.width(), bt = b.top() + b.height();
        const int w = OutlineWidth;
        QPainter painter(this);
        painter.fillRect(area(l, t, r, t + w), highlight);
        painter.fillRect(area(l, bt - w, r, bt), highlight);
        painter.fillRect(area(l, t + w, l + w, bt - w), highlight);
        painter.fillRect(area(r - w, t + w, r, bt - w), highlight);
    }

private:
    std::optional<QRect> m_band;
};

THueMark::THueMark(QWidget *window, QWidget *sheetBox, TScrollBar *bar)
    : QObject(window)
    , m_window(window)
    , m_bar(bar)
    , m_outline(new TMarkOutline(sheetBox))
{
    setObjectName(QStringLiteral("HueMark"));
    SetBounds(*m_outline, 0, 0, OutlineAreaWidth, SheetHeight);
    m_outline->raise();

    AddShortcut(*window, QKeySequence(Qt::CTRL | Qt::Key_G), [this] { OpenFind(m_window); });
    AddShortcut(*window, QKeySequence(Qt::CTRL | Qt::Key_F), [this] { OpenFind(m_window); });
    AddShortcut(*window, QKeySequence(Qt::Key_Escape), [this] { Clear(); });
    AddShortcut(*window, QKeySequence(Qt::ALT | Qt::Key_Return), [this] { ShowDetails(); });
    AddShortcut(*window, QKeySequence(Qt::CTRL | Qt::Key_I), [this] { ShowDetails(); });
    AddShortcut(*window, QKeySequence(Qt::CTRL | Qt::Key_C), [this] { CopyMarked(); });
    AddStepAndFindKeys(*window);
}

// The keys that work alike in the main window and the details window.
void THueMark::AddStepAndFindKeys(QWidget &window)
{
    QWidget *owner = &window;
    AddShortcut(window, QKeySequence(Qt::Key_F3), [this, owner] { FindAgain(TFindDirection::Forward, owner); });
    AddShortcut(window, QKeySequence(Qt::SHIFT | Qt::Key_F3),
                [this, owner] { FindAgain(TFindDirection::Backward, owner); });
    AddShortcut(window, QKeySequence(Qt::CTRL | Qt::Key_Up), [this] { Step(-1); });
    AddShortcut(window, QKeySequence(Qt::CTRL | Qt::Key_Down), [this] { Step(1); });
}

void THueMark::Attach(TImage &image, std::function<std::optional<THueHit>(QPoint at)> hitAt)
{
    image.OnClick = [this, hitAt](QPoint at) { CallEventHandler([&] { MarkAt(hitAt(at)); }); };
    image.OnDblClick = [this, hitAt](QPoint at) {
        CallEventHandler([&] {
            if (MarkAt(hitAt(at)))
                ShowDetails();
        });
    };
}

void THueMark::SheetDrawn(int firstGroup)
{
    m_drawnFirstGroup = firstGroup;
    PlaceOutline();
}

void THueMark::FileLoaded(const std::string &fileName)
{
    if (fileName != m_loadedFile)
        Mark(std::nullopt);
    m_loadedFile = fileName;
    if (m_details && m_details->isVisible())
        m_details->ShowHue(m_details->Hue(), HueGroups);
    PlaceOutline();
}

THueDetails *THueMark::Details() const
{
    return m_details;
}

// The table, once a file has been loaded.
const THueGroups *THueMark::LoadedTable() const
{
    return m_loadedFile ? &HueGroups : nullptr;
}

void THueMark::OpenFind(QWidget *owner, const QString &message)
{
    std::optional<int> found;
    TFindDialog dialog(owner);
    dialog.OnFind = [this, &found](const QString &text) {
        m_lastText = text;
        const THueQuery query = ParseHueQuery(text);
        if (query.Kind == THueQuery::TKind::Name)
            m_lastNameQuery = query;
        const THueFindResult result = FindHue(query, LoadedTable(), m_marked);
        found = result.Hue;
        return result.Refusal;
    };
    if (dialog.Execute(m_lastText, message) && found)
        GoToFound(*found);
}

// Without a name searched before, or when the name is no longer found, the
// dialog opens to ask.
void THueMark::FindAgain(TFindDirection direction, QWidget *owner)
{
    if (!m_lastNameQuery) {
        OpenFind(owner);
        return;
    }
    const THueFindResult result = FindHue(*m_lastNameQuery, LoadedTable(), m_marked, direction);
    if (result.Hue)
        GoToFound(*result.Hue);
    else
        OpenFind(owner, result.Refusal);
}

// A hue that leaves the view takes the view with it, as a scroll of the bar.
void THueMark::Step(int step)
{
    const THueGroups *table = LoadedTable();
    if (!table)
        return;
    const int firstShown = m_drawnFirstGroup.value_or(m_bar->Position());
    const std::optional<int> hue = SteppedHue(*table, m_marked, step, firstShown);
    if (!hue)
        return;
    Mark(hue);
    m_bar->ScrollTo(FirstGroupShowing(*hue, firstShown));
}

void THueMark::Clear()
{
    Mark(std::nullopt);
}

void THueMark::ShowDetails()
{
    if (!m_marked)
        return;
    if (!m_details) {
        m_details = new THueDetails(m_window);
        AddStepAndFindKeys(*m_details);
    }
    m_details->ShowHue(*m_marked, HueGroups);
    m_details->show();
    m_details->raise();
    m_details->activateWindow();
}

void THueMark::CopyMarked() const
{
    const THueGroups *table = LoadedTable();
    const THueEntry *entry = m_marked && table ? ShownHue(*table, *m_marked) : nullptr;
    if (entry)
        QGuiApplication::clipboard()->setText(HueCopyText(*m_marked, *entry));
}

// The details window, while open, follows the mark.
void THueMark::Mark(std::optional<int> hue)
{
    m_marked = hue;
    PlaceOutline();
    if (hue && m_details && m_details->isVisible())
        m_details->ShowHue(*hue, HueGroups);
}

// The found hue's group becomes the first shown, as a scroll of the bar.
void THueMark::GoToFound(int hue)
{
    Mark(hue);
    m_bar->ScrollTo(FirstGroupOfFound(hue));
}

// A click on a row without data marks nothing.
bool THueMark::MarkAt(const std::optional<THueHit> &hit)
{
    const THueGroups *table = LoadedTable();
    if (!hit || !table)
        return false;
    const int hue = HueIndex(hit->Group, hit->Hue);
    if (!ShownHue(*table, hue))
        return false;
    Mark(hue);
    return true;
}

// The outline shows while the marked hue's row is in the view last drawn
// and the table holds the hue.
void THueMark::PlaceOutline()
{
    std::optional<QRect> band;
    const THueGroups *table = LoadedTable();
    if (m_marked && m_drawnFirstGroup && table && ShownHue(*table, *m_marked)) {
        if (const std::optional<int> top = HueRowTop(*m_marked, *m_drawnFirstGroup))
            band = QRect(0, *top, OutlineAreaWidth, RowHeight);
    }
    m_outline->SetBand(band);
}
