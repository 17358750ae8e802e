#include "hue_details.h"

#include "hue_find.h"
#include "hue_texts.h"
#include "hue_view.h"
#include "plain_label.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>

namespace {

// The colours are set out in two columns of this many rows.
constexpr int ColorRowsPerColumn = HueColorsPerEntry / 2;
// Each colour's cells: swatch, index, word, shown colour, copy button and
// the note that a copy was made.
constexpr int CellsPerColor = 6;
// A swatch's colour area, framed by one pixel all round, with room round
// that for the mark of the colour nearest a colour search.
constexpr int SwatchSide = 24;
constexpr int SwatchMarkWidth = 2;
// How long "Copied" shows beside the button that copied.
constexpr std::chrono::milliseconds CopiedNoteTime{1500};

// An empty label as wide as "Copied", so that the note shows without
// moving anything.
QLabel *CopiedNote(const QString &objectName, QWidget *parent)
{
    QLabel *note = PlainLabel(objectName, parent);
    note->setMinimumWidth(note->fontMetrics().horizontalAdvance(QStringLiteral("Copied")));
    return note;
}

} // namespace

// One colour, filled in a thin frame; empty while there is no colour. A
// marked swatch has a ring in the highlight colour round its frame, which
// leaves the colour whole.
class TColorSwatch : public QWidget {
public:
    explicit TColorSwatch(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(SwatchSide + 2 + 2 * SwatchMarkWidth, SwatchSide + 2 + 2 * SwatchMarkWidth);
    }

    void SetColor(const QColor &color, bool marked)
    {
        m_color = color;
        m_marked = marked;
        update();
    }
    const QColor &Color() const { return m_color; }
    bool Marked() const { return m_marked; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (m_marked)
            painter.fillRect(rect(), palette().color(QPalette::Active, QPalette::Highlight));
        const QRect frame = rect().adjusted(SwatchMarkWidth, SwatchMarkWidth, -SwatchMarkWidth, -SwatchMarkWidth);
        painter.fillRect(frame, palette().color(QPalette::WindowText));
        const QRect inside = frame.adjusted(1, 1, -1, -1);
        painter.fillRect(inside, m_color.isValid() ? m_color : palette().color(QPalette::Window));
    }

private:
    QColor m_color;
    bool m_marked = false;
};

THueDetails::THueDetails(QWidget *owner)
    : TOwnedWindow(owner)
{
    setObjectName(QStringLiteral("HueDetails"));

    NameLabel = PlainLabel(QStringLiteral("NameLabel"), this);
    MatchLabel = PlainLabel(QStringLiteral("MatchLabel"), this);
    MatchLabel->setToolTip(QStringLiteral("How near the framed colour comes to the colour searched"));
    MessageLabel = PlainLabel(QStringLiteral("MessageLabel"), this);
    CopyButton = new QPushButton(QStringLiteral("Copy"), this);
    CopyButton->setObjectName(QStringLiteral("CopyButton"));
    QLabel *copyNote = CopiedNote(QStringLiteral("CopiedNote"), this);
    copyNote->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(CopyButton, &QPushButton::clicked, this,
            [this, copyNote] { CallHandler([&] { CopyText(m_copyText, copyNote); }); });
    m_noteTimer.setSingleShot(true);
    m_noteTimer.setInterval(CopiedNoteTime);
    connect(&m_noteTimer, &QTimer::timeout, this, [this] {
        if (m_shownNote)
            m_shownNote->clear();
    });

    auto *nameLine = new QHBoxLayout;
    nameLine->addWidget(new QLabel(QStringLiteral("Name:"), this));
    nameLine->addWidget(NameLabel, 1);
    nameLine->addWidget(MatchLabel);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(copyNote);
    buttons->addWidget(CopyButton);
    auto *layout = new QVBoxLayout(this);
    // The window is always as large as what it shows: a message that comes
    // and goes takes its room with it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(nameLine);
    layout->addWidget(MessageLabel);
    layout->addWidget(MakeColorGrid());
    layout->addLayout(buttons);
}

QWidget *THueDetails::MakeColorGrid()
{
    auto *grid = new QWidget(this);
    grid->setObjectName(QStringLiteral("ColorGrid"));
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    const QFont digits = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (int k = 0; k < HueColorsPerEntry; ++k) {
        const QString number = QString::number(k);
        TColorRow &row = m_rows[k];
        row.Swatch = new TColorSwatch(grid);
        row.Swatch->setObjectName(QStringLiteral("Swatch") + number);
        auto *index = PlainLabel(QStringLiteral("Index") + number, grid);
        index->setText(number);
        index->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row.Word = PlainLabel(QStringLiteral("Word") + number, grid);
        row.Shown = PlainLabel(QStringLiteral("Shown") + number, grid);
        for (QLabel *label : {index, row.Word, row.Shown})
            label->setFont(digits);
        row.CopyColor = new QToolButton(grid);
        row.CopyColor->setObjectName(QStringLiteral("CopyColor") + number);
        row.CopyColor->setText(QStringLiteral("Copy"));
        row.CopyColor->setAutoRaise(true);
        row.CopyColor->setAccessibleName(QStringLiteral("Copy colour ") + number);
        QLabel *note = CopiedNote(QStringLiteral("CopiedNote") + number, grid);
        connect(row.CopyColor, &QToolButton::clicked, this, [this, label = row.Shown, note] {
            CallHandler([&] { CopyText(label->text(), note); });
        });

        // A gap column between the two halves.
        const int column = k / ColorRowsPerColumn * (CellsPerColor + 1);
        const int line = k % ColorRowsPerColumn;
        QWidget *const cells[CellsPerColor] = {row.Swatch, index, row.Word, row.Shown, row.CopyColor, note};
        for (int c = 0; c < CellsPerColor; ++c)
            layout->addWidget(cells[c], line, column + c);
    }
    layout->setColumnMinimumWidth(CellsPerColor, SwatchSide);
    return grid;
}

void THueDetails::ShowHue(int hue, const THueGroups &table, const std::optional<THueColourMatch> &match)
{
    m_hue = hue;
    const THueEntry *entry = ShownHue(table, hue);
    // A task switcher shows which hue this is.
    setWindowTitle(entry ? HueLabelAndName(hue, *entry) : HueLabelString(hue));
    NameLabel->setText(entry ? HueNameText(*entry) : QString());
    MessageLabel->setText(entry ? QString() : MissingHueText(QString::number(hue + 1), hue + 1, table));
    MessageLabel->setVisible(!entry);
    m_copyText = entry ? HueCopyText(hue, *entry) : QString();
    CopyButton->setEnabled(entry != nullptr);
    MatchLabel->setText(entry && match ? match->Distance : QString());
    ShowColors(entry, match);
}

void THueDetails::ShowColors(const THueEntry *entry, const std::optional<THueColourMatch> &match)
{
    for (int k = 0; k < HueColorsPerEntry; ++k) {
        const TColorRow &row = m_rows[k];
        const std::uint16_t word = entry ? entry->Colors[k] : 0;
        row.Swatch->SetColor(entry ? QColor::fromRgb(ShownRgb(word)) : QColor(), entry && match && match->Nearest == k);
        row.Word->setText(entry ? ColorWordText(word) : QString());
        row.Shown->setText(entry ? ShownColorText(word) : QString());
        row.CopyColor->setEnabled(entry != nullptr);
    }
}

// The note says so beside the button for a moment, without a box: the user
// goes on where they were.
void THueDetails::CopyText(const QString &text, QLabel *note)
{
    if (text.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(text);
    if (m_shownNote && m_shownNote != note)
        m_shownNote->clear();
    m_shownNote = note;
    note->setText(QStringLiteral("Copied"));
    m_noteTimer.start();
}
