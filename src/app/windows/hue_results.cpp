/*
 * Shows the hues a walk goes through as a list, each row holding a name, a strip of the hue's
 * colours and perhaps a distance, under a heading and above an export button. ShowResults hands
 * the walk to the model; the view asks the model for rows and the delegate draws them from its
 * roles. A hue the user picks leaves by OnGoToHue, while a mark set from outside enters by
 * SetMarked and moves the current row without being reported back. The model keeps a bare pointer
 * to the table and reads it at each request for data, so the table must live until another is set.
 */
#include "hue_results.h"

#include "hue_sheet_geometry.h"
#include "hue_texts.h"
#include "hue_view.h"
#include "plain_label.h"
#include "similar_ranking.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

// Lets data() hand a strip to paint() inside a QVariant. The macro has to stand at global scope,
// outside the namespace below.
Q_DECLARE_METATYPE(TStripColours)

namespace {

QString CountedHues(std::size_t count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" hue") : QStringLiteral(" hues"));
}

// The widest distance a row makes room for, of either kind a walk lists: in
// OKLab no two colours lie much farther apart than black and white, 100 as
// the user reads it, nor two hues' ramps; a longer text is cut short.
int WidestDistance(const QFontMetrics &metrics)
{
    return std::max(metrics.horizontalAdvance(DeltaEText(1.0)), metrics.horizontalAdvance(RampDeltaEText(1.0)));
}

} // namespace

// The reset makes attached views drop their current row, so the caller has to mark it again, as
// ShowResults does with Follow.
void THueResultsModel::SetWalk(const THueGroups *table, TWalkedHues walked)
{
    beginResetModel();
    m_table = table;
    m_walked = std::move(walked);
    // The reverse of Hues, from hue to row, with -1 for a hue not listed: Hues of 7, 3 give
    // m_rows[7] = 0 and m_rows[3] = 1. A hue listed twice keeps its last row. One out of range
    // still has its row in the list, but RowOf won't find it.
    m_rows.assign(HueLabelCount, -1);
    for (std::size_t row = 0; row < m_walked.Hues.size(); ++row) {
        if (const int hue = m_walked.Hues[row]; hue >= 0 && hue < HueLabelCount)
            m_rows[std::size_t(hue)] = int(row);
    }
    endResetModel();
}

int THueResultsModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_walked.Hues.size());
}

QVariant THueResultsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const std::size_t row = std::size_t(index.row());
    const int hue = m_walked.Hues[row];
    // A hue that a table loaded since no longer holds shows its label alone.
    const THueEntry *entry = m_table ? ShownHue(*m_table, hue) : nullptr;
    switch (role) {
    case Qt::DisplayRole:
        return entry ? HueLabelAndName(hue, *entry) : HueLabelString(hue);
    case HueRole:
        return hue;
    case DistanceRole:
        // Distances may be shorter than Hues, or empty; a row past its end gives an invalid value,
        // for which paint() draws no text.
        return row < m_walked.Distances.size() ? QVariant(m_walked.Distances[row]) : QVariant();
    case ColoursRole: {
        if (!entry)
            return {};
        TStripColours colours;
        for (int k = 0; k < HueColorsPerEntry; ++k)
            colours[std::size_t(k)] = ShownRgb(entry->Colors[k]);
        return QVariant::fromValue(colours);
    }
    default:
        return {};
    }
}

std::optional<int> THueResultsModel::RowOf(int hue) const
{
    // Checked against the size of m_rows itself, so an empty one finds nothing rather than being
    // read past its end.
    if (hue < 0 || std::size_t(hue) >= m_rows.size() || m_rows[std::size_t(hue)] < 0)
        return std::nullopt;
    return m_rows[std::size_t(hue)];
}

// Two lines, the name above and the strip with its distance below, the second as high as the
// taller of strip and text. paint() lays its parts out by the same sums, and the panel takes its
// fixed width from here, so a change to one needs the others changed too.
QSize THueResultsDelegate::RowSize(const QFontMetrics &metrics)
{
    const int strip = HueColorsPerEntry * StripStep;
    const int width = Padding + strip + Padding + WidestDistance(metrics) + Padding;
    const int height = Padding + metrics.height() + Padding + std::max(StripHeight, metrics.height()) + Padding;
    return {width, height};
}

QSize THueResultsDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // The same for all rows, as setUniformItemSizes in the view requires.
    return RowSize(option.fontMetrics);
}

void THueResultsDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem panel = option;
    initStyleOption(&panel, index);
    panel.text.clear();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    // The style draws just the row's background and selection; the name, strip and distance are
    // drawn over it below.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &panel, painter, widget);

    const QRect box = option.rect.adjusted(Padding, Padding, -Padding, -Padding);
    const QFontMetrics &metrics = option.fontMetrics;
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect textLine(box.left(), box.top(), box.width(), metrics.height());
    painter->drawText(textLine, Qt::AlignLeft | Qt::AlignVCenter,
                      metrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, box.width()));

    // QRect::bottom() is the last row of pixels inside: a line at 4 that is 16 high has its bottom
    // at 19, so the 1 added gives 20, the first free one.
    const int stripTop = textLine.bottom() + 1 + Padding;
    const int lineHeight = std::max(StripHeight, metrics.height());
    const QVariant colours = index.data(THueResultsModel::ColoursRole);
    if (colours.isValid()) {
        const auto strip = colours.value<TStripColours>();
        // Centres the strip in its line: 12 high in a line of 16, it starts 2 lower.
        const int top = stripTop + (lineHeight - StripHeight) / 2;
        for (int k = 0; k < HueColorsPerEntry; ++k)
            painter->fillRect(box.left() + k * StripStep, top, StripStep, StripHeight, QColor(strip[std::size_t(k)]));
    }
    const QString distance = index.data(THueResultsModel::DistanceRole).toString();
    if (!distance.isEmpty()) {
        // Reckoned from the strip's full width even when no strip is drawn, so the distances keep
        // to one column.
        const int left = box.left() + HueColorsPerEntry * StripStep + Padding;
        const QRect distanceBox(left, stripTop, box.right() + 1 - left, lineHeight);
        painter->drawText(distanceBox, Qt::AlignRight | Qt::AlignVCenter,
                          metrics.elidedText(distance, Qt::ElideRight, distanceBox.width()));
    }
    painter->restore();
}

THueResultsView::THueResultsView(THueResultsModel &model, QWidget *parent)
    : QListView(parent)
    , m_model(model)
{
    setModel(&m_model);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always on, so that the room the panel reckons for the bar is in use however few the rows.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setItemDelegate(new THueResultsDelegate(this));
    // A click goes to its row's hue once, at its release, even when the row
    // is current already; a key goes as the current row moves.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) { GoTo(index); });
}

// Makes hue's row current and scrolls to it, or clears the selection when the walk lacks it.
// m_following keeps currentChanged from reporting the move as the user's own.
void THueResultsView::Follow(std::optional<int> hue)
{
    const std::optional<int> row = hue ? m_model.RowOf(*hue) : std::nullopt;
    m_following = true;
    if (row) {
        const QModelIndex index = m_model.index(*row);
        setCurrentIndex(index);
        scrollTo(index);
    } else {
        selectionModel()->clear();
    }
    m_following = false;
}

void THueResultsView::mousePressEvent(QMouseEvent *event)
{
    // The base class makes the pressed row current, which would go to its hue now and again at the
    // click's release; the flag leaves it to the release.
    m_pressing = true;
    QListView::mousePressEvent(event);
    m_pressing = false;
}

void THueResultsView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QListView::currentChanged(current, previous);
    if (!m_following && !m_pressing)
        GoTo(current);
}

void THueResultsView::GoTo(const QModelIndex &index)
{
    // The index is invalid when the current row has been cleared.
    if (index.isValid() && OnGoToHue)
        OnGoToHue(index.data(THueResultsModel::HueRole).toInt());
}

THueResultsPanel::THueResultsPanel(QWidget *parent)
    : QWidget(parent)
    , m_model(this)
{
    setObjectName(QStringLiteral("Results"));
    ResultsSwatch = PlainLabel(QStringLiteral("ResultsSwatch"), this);
    ResultsHeading = PlainLabel(QStringLiteral("ResultsHeading"), this);
    ResultsHeading->setWordWrap(true);
    ResultsList = new THueResultsView(m_model, this);
    ResultsList->setObjectName(QStringLiteral("ResultsList"));
    // OnGoToHue is looked up at each call, so it may be set or replaced after the panel is built.
    ResultsList->OnGoToHue = [this](int hue) {
        if (OnGoToHue)
            OnGoToHue(hue);
    };
    ExportResults = new QPushButton(QStringLiteral("Export these hues\u2026"), this);
    ExportResults->setObjectName(QStringLiteral("ExportResults"));
    ExportResults->setAutoDefault(false);
    connect(ExportResults, &QPushButton::clicked, this, [this] {
        if (OnExport)
            OnExport();
    });

    auto *heading = new QHBoxLayout;
    heading->setContentsMargins(0, 0, 0, 0);
    heading->addWidget(ResultsSwatch);
    heading->addWidget(ResultsHeading, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addLayout(heading);
    layout->addWidget(ResultsList, 1);
    layout->addWidget(ExportResults);

    const QSize row = THueResultsDelegate::RowSize(ResultsList->fontMetrics());
    const int frame = 2 * ResultsList->frameWidth();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ResultsList);
    // The widest row, the list's frame on both sides and the scroll bar: 180, 2 and 16 would give
    // 198. Measured once, with the font the list has now.
    setFixedWidth(row.width() + frame + bar);
}

void THueResultsPanel::ShowResults(const THueGroups *table, TWalkedHues walked)
{
    m_model.SetWalk(table, std::move(walked));
    // walked has been moved from, so what follows reads the model's copy.
    const TWalkedHues &shown = m_model.Walk();
    if (shown.Colour) {
        const int side = ResultsHeading->fontMetrics().height();
        QPixmap swatch(side, side);
        swatch.fill(QColor(*shown.Colour));
        ResultsSwatch->setPixmap(swatch);
    }
    ResultsSwatch->setVisible(shown.Colour.has_value());
    ResultsHeading->setText(shown.Searched + QStringLiteral(": ") + CountedHues(shown.Hues.size()));
    ExportResults->setEnabled(!shown.Hues.empty());
    // The model's reset lost the current row; the hue marked last is looked for in the new walk.
    ResultsList->Follow(m_marked);
}

void THueResultsPanel::SetMarked(std::optional<int> hue)
{
    // Kept even when the present walk lacks the hue, as the next one may list it.
    m_marked = hue;
    ResultsList->Follow(hue);
}
