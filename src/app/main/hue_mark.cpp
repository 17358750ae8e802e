#include "hue_mark.h"

#include "control.h"
#include "events.h"
#include "hue_sheet_geometry.h"
#include "hue_view.h"
#include "image_control.h"
#include "loaded_file.h"
#include "mark_outline.h"
#include "scroll_bar.h"

namespace {

// The outline reaches across the label column and the sheet beside it.
constexpr int OutlineAreaWidth = SheetLeftOfLabels + SheetWidth;

} // namespace

THueMark::THueMark(QWidget *sheetBox, TScrollBar *bar, std::function<std::optional<int>()> drawnFirstGroup,
                   const TLoadedFile &file)
    : QObject(sheetBox)
    , m_bar(bar)
    , m_outline(new TMarkOutline(sheetBox, SheetLeftOfLabels + SwatchLeft))
    , m_drawnFirstGroup(std::move(drawnFirstGroup))
    , m_file(file)
{
    setObjectName(QStringLiteral("HueMark"));
    SetBounds(*m_outline, 0, 0, OutlineAreaWidth, SheetHeight);
    m_outline->raise();
}

void THueMark::Attach(TImage &image, std::function<std::optional<THueHit>(QPoint at)> hitAt)
{
    image.OnClick = [this, hitAt](QPoint at) { CallEventHandler([&] { MarkAt(hitAt(at)); }); };
    image.OnDblClick = [this, hitAt](QPoint at) {
        CallEventHandler([&] {
            if (MarkAt(hitAt(at)) && OnOpen)
                OnOpen();
        });
    };
    image.OnContextMenu = [this, hitAt](QPoint at, QPoint globalAt) {
        CallEventHandler([&] {
            const bool hue = MarkAt(hitAt(at));
            if (OnMenu)
                OnMenu(globalAt, hue);
        });
    };
}

std::optional<QPoint> THueMark::MarkedRowPoint() const
{
    if (!m_outline->Band())
        return std::nullopt;
    const QRect &band = *m_outline->Band();
    return m_outline->mapToGlobal(QPoint(band.left(), band.top() + band.height()));
}

void THueMark::SheetDrawn()
{
    PlaceOutline();
}

void THueMark::FileLoaded(bool anotherFile)
{
    if (anotherFile)
        m_marked.reset();
    PlaceOutline();
    Changed();
}

const THueEntry *THueMark::MarkedEntry() const
{
    return m_marked ? m_file.Hue(*m_marked) : nullptr;
}

void THueMark::GoTo(int hue)
{
    Mark(hue);
    m_bar->ScrollTo(FirstGroupOfFound(hue));
}

void THueMark::Step(int step)
{
    const THueGroups *table = m_file.Table();
    if (!table)
        return;
    const int firstShown = m_drawnFirstGroup().value_or(m_bar->Position());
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

void THueMark::Mark(std::optional<int> hue)
{
    const bool changed = hue != m_marked;
    m_marked = hue;
    PlaceOutline();
    if (changed)
        Changed();
}

// A click on a row without data marks nothing.
bool THueMark::MarkAt(const std::optional<THueHit> &hit)
{
    const THueGroups *table = m_file.Table();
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
    const std::optional<int> first = m_drawnFirstGroup();
    if (MarkedEntry() && first) {
        if (const std::optional<int> top = HueRowTop(*m_marked, *first))
            band = QRect(0, *top, OutlineAreaWidth, RowHeight);
    }
    m_outline->SetBand(band);
}

void THueMark::Changed()
{
    if (OnChange)
        OnChange();
}
