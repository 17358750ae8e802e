#include "hue_details.h"

#include "colour_swatch.h"
#include "hue_compare.h"
#include "hue_find.h"
#include "hue_texts.h"
#include "hue_view.h"
#include "modal.h"
#include "name_field.h"
#include "plain_label.h"
#include "shortcut.h"
#include "window_placement.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace {

// The colours are set out in two columns of this many rows.
constexpr int ColorRowsPerColumn = HueColorsPerEntry / 2;
// The other file's colours, which have fewer cells, in four columns of this
// many rows: the window with both stays within a screen 1200 pixels high.
constexpr int OtherRowsPerColumn = HueColorsPerEntry / 4;
// Each colour's cells: swatch, index, word, shown colour, copy button and
// the note that a copy was made.
constexpr int CellsPerColor = 6;
// How long "Copied" shows beside the button that copied.
constexpr std::chrono::milliseconds CopiedNoteTime{1500};
// A ramp runs between two colours.
constexpr std::size_t RampEnds = 2;

// An empty label as wide as "Copied", so that the note shows without
// moving anything.
QLabel *CopiedNote(const QString &objectName, QWidget *parent)
{
    QLabel *note = PlainLabel(objectName, parent);
    note->setMinimumWidth(note->fontMetrics().horizontalAdvance(QStringLiteral("Copied")));
    return note;
}

// A scroll area as large as its widget, as high as its maximum height
// allows, and then wider by its scroll bar so that nothing is cut off at
// the side. It follows its widget's size. Keys are left to the window: Tab
// scrolls to the control it reaches, and the arrows do what they did
// before anything scrolled.
class TFittedScroll : public QScrollArea {
public:
    explicit TFittedScroll(QWidget *parent)
        : QScrollArea(parent)
    {
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // What is shown lies on the window's own background.
        viewport()->setBackgroundRole(QPalette::Window);
    }

    QSize sizeHint() const override
    {
        QSize size = widget() ? widget()->sizeHint() : QSize();
        if (size.height() > maximumHeight())
            size.rwidth() += verticalScrollBar()->sizeHint().width();
        return size;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == widget() && event->type() == QEvent::Resize)
            updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }

    void keyPressEvent(QKeyEvent *event) override { QWidget::keyPressEvent(event); }
};

} // namespace

THueDetails::THueDetails(QWidget *owner)
    : TOwnedWindow(owner)
{
    setObjectName(QStringLiteral("HueDetails"));

    NameField = new TNameField(this);
    NameField->OnApply = [this](const QString &name) { return ApplyName(name); };
    NameLabel = NameField->Label;
    MatchLabel = PlainLabel(QStringLiteral("MatchLabel"), this);
    MatchLabel->setToolTip(QStringLiteral("How near the framed colour comes to the colour searched"));
    MessageLabel = PlainLabel(QStringLiteral("MessageLabel"), this);
    RampButton = new QPushButton(QStringLiteral("Ramp"), this);
    RampButton->setObjectName(QStringLiteral("RampButton"));
    RampButton->setToolTip(QStringLiteral("Blend the colours between the two selected (Ctrl+R)"));
    connect(RampButton, &QPushButton::clicked, this, [this] { CallHandler([this] { Ramp(); }); });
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
    TakeButton = new QPushButton(QStringLiteral("Take from the other file"), this);
    TakeButton->setObjectName(QStringLiteral("TakeButton"));
    TakeButton->setToolTip(QStringLiteral("Replace this hue with the compared file's (Ctrl+Shift+V)"));
    connect(TakeButton, &QPushButton::clicked, this, [this] {
        CallHandler([this] {
            if (OnTake)
                OnTake(m_hue);
        });
    });
    AddKeyAction(*this, QStringLiteral("Edit name"), {Qt::Key_F2}, [this] { NameField->StartEdit(); });
    AddKeyAction(*this, QStringLiteral("Ramp"), {Qt::CTRL | Qt::Key_R}, [this] { Ramp(); });

    auto *nameLine = new QHBoxLayout;
    nameLine->addWidget(new QLabel(QStringLiteral("Name:"), this));
    nameLine->addWidget(NameField, 1);
    nameLine->addWidget(MatchLabel);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(RampButton);
    buttons->addWidget(TakeButton);
    buttons->addStretch(1);
    buttons->addWidget(copyNote);
    buttons->addWidget(CopyButton);
    auto *layout = new QVBoxLayout(this);
    // The window is always as large as what it shows: a message that comes
    // and goes takes its room with it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(nameLine);
    ColoursScroll = new TFittedScroll(this);
    ColoursScroll->setObjectName(QStringLiteral("ColoursScroll"));
    auto *scrolled = new QWidget;
    auto *column = new QVBoxLayout(scrolled);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(layout->spacing());
    column->addWidget(MessageLabel);
    column->addWidget(MakeColorGrid());
    // Anything more shown of the hue goes here, between its colours and the
    // buttons that act on it.
    column->addWidget(MakeOtherHue());
    ColoursScroll->setWidget(scrolled);
    layout->addWidget(ColoursScroll);
    layout->addLayout(buttons);
    SetTabOrder();
}

// A name being edited is not applied as the window goes: the focus leaving
// the field then would ask a window that is half gone. A window closes
// before it goes, which applies it.
THueDetails::~THueDetails()
{
    NameField->OnApply = nullptr;
}

// Under an X11 window manager the frame is known only once the window is
// mapped, later than its first placement: until then it counts as none,
// and the window is placed again when it becomes known (TOwnedWindow).
void THueDetails::Place()
{
    QScreen *screen = parentWidget()->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QMargins frame = WindowFrame(*this);
    FitHeight(available, frame);
    move(PlaceWindow(available, frame, parentWidget()->frameGeometry(), OtherWindowFrames(*this), size()));
}

// The rest of the window, each part with the spacing that parts it from
// the scrolled part, keeps its height.
void THueDetails::FitHeight(const QRect &available, const QMargins &frame)
{
    QLayout *outer = layout();
    const QMargins margins = outer->contentsMargins();
    int rest = margins.top() + margins.bottom();
    for (int i = 0; i < outer->count(); ++i) {
        QLayoutItem *item = outer->itemAt(i);
        if (item->widget() != ColoursScroll && !item->isEmpty())
            rest += item->sizeHint().height() + outer->spacing();
    }
    const int room = available.height() - frame.top() - frame.bottom() - rest;
    ColoursScroll->setMaximumHeight(std::max(room, ColoursScroll->minimumSizeHint().height()));
    ColoursScroll->updateGeometry();
    outer->activate();
}

// On another screen the window fits that screen's height.
void THueDetails::ScreenChanged()
{
    if (QScreen *shown = screen())
        FitHeight(shown->availableGeometry(), WindowFrame(*this));
}

QWidget *THueDetails::MakeColorGrid()
{
    auto *grid = new QWidget(this);
    grid->setObjectName(QStringLiteral("ColorGrid"));
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    // The room a swatch keeps round its frame for its marks parts the rows.
    layout->setVerticalSpacing(0);
    const QFont digits = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (int k = 0; k < HueColorsPerEntry; ++k) {
        const QString number = QString::number(k);
        TColorRow &row = m_rows[k];
        row.Swatch = new TColorSwatch(grid);
        row.Swatch->setObjectName(QStringLiteral("Swatch") + number);
        row.Swatch->setAccessibleName(QStringLiteral("Colour ") + number);
        row.Swatch->OnSelect = [this, k](bool adding) { SelectColor(k, adding); };
        row.Swatch->OnOpen = [this, k] { CallHandler([&] { ChooseColor(k); }); };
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
    layout->setColumnMinimumWidth(CellsPerColor, TColorSwatch::ColorSide);
    return grid;
}

// The other file's colours are shown, not edited: their swatches take no
// focus and no click.
QWidget *THueDetails::MakeOtherHue()
{
    OtherHue = new QWidget(this);
    OtherHue->setObjectName(QStringLiteral("OtherHue"));
    auto *layout = new QVBoxLayout(OtherHue);
    layout->setContentsMargins(0, 0, 0, 0);
    OtherNameLabel = PlainLabel(QStringLiteral("OtherNameLabel"), OtherHue);
    layout->addWidget(OtherNameLabel);
    m_otherGrid = new QWidget(OtherHue);
    m_otherGrid->setObjectName(QStringLiteral("OtherGrid"));
    auto *grid = new QGridLayout(m_otherGrid);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(0);
    layout->addWidget(m_otherGrid);
    const QFont digits = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    constexpr int CellsPerOther = 3;
    for (int k = 0; k < HueColorsPerEntry; ++k) {
        const QString number = QString::number(k);
        TOtherRow &row = m_otherRows[k];
        row.Swatch = new TColorSwatch(m_otherGrid);
        row.Swatch->setObjectName(QStringLiteral("OtherSwatch") + number);
        row.Swatch->setFocusPolicy(Qt::NoFocus);
        auto *index = PlainLabel(QStringLiteral("OtherIndex") + number, m_otherGrid);
        index->setText(number);
        index->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row.Shown = PlainLabel(QStringLiteral("OtherShown") + number, m_otherGrid);
        for (QLabel *label : {index, row.Shown})
            label->setFont(digits);
        const int column = k / OtherRowsPerColumn * (CellsPerOther + 1);
        const int line = k % OtherRowsPerColumn;
        grid->addWidget(index, line, column);
        grid->addWidget(row.Swatch, line, column + 1);
        grid->addWidget(row.Shown, line, column + 2);
    }
    // A gap column between each two.
    for (int column = 1; column < HueColorsPerEntry / OtherRowsPerColumn; ++column)
        grid->setColumnMinimumWidth(column * (CellsPerOther + 1) - 1, TColorSwatch::ColorSide);
    OtherHue->setVisible(false);
    return OtherHue;
}

// Tab walks the colours in their order, then their copy buttons, then the
// buttons of the whole hue.
void THueDetails::SetTabOrder()
{
    std::vector<QWidget *> order;
    for (const TColorRow &row : m_rows)
        order.push_back(row.Swatch);
    for (const TColorRow &row : m_rows)
        order.push_back(row.CopyColor);
    order.push_back(RampButton);
    order.push_back(TakeButton);
    order.push_back(CopyButton);
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void THueDetails::ShowHue(int hue, const THueGroups &table, const std::optional<THueColourMatch> &match,
                          const std::optional<THueOtherHue> &other)
{
    const THueEntry *entry = ShownHue(table, hue);
    // What was selected or typed belongs to the hue it was meant for.
    if (hue != m_hue || !entry) {
        m_selection.clear();
        NameField->CloseEdit();
    }
    m_hue = hue;
    m_editable = entry != nullptr;
    // A task switcher shows which hue this is.
    setWindowTitle(entry ? HueLabelAndName(hue, *entry) : HueLabelString(hue));
    NameField->SetName(entry ? HueNameText(*entry) : QString(), m_editable);
    MessageLabel->setText(entry ? QString() : MissingHueText(QString::number(hue + 1), hue + 1, table));
    MessageLabel->setVisible(!entry);
    m_copyText = entry ? HueCopyText(hue, *entry) : QString();
    CopyButton->setEnabled(m_editable);
    RampButton->setEnabled(m_editable);
    MatchLabel->setText(entry && match ? match->Distance : QString());
    ShowColors(entry, match);
    ShowOther(entry, other);
}

// "≠" follows each colour, and the name, that differs from the hue's own.
void THueDetails::ShowOther(const THueEntry *entry, const std::optional<THueOtherHue> &other)
{
    OtherHue->setVisible(other.has_value());
    const THueEntry *theirs = other ? other->Entry : nullptr;
    TakeButton->setVisible(other.has_value());
    TakeButton->setEnabled(m_editable && theirs);
    if (!other)
        return;
    const QString unlike = QStringLiteral(" \u2260");
    m_otherGrid->setVisible(theirs != nullptr);
    if (theirs) {
        const bool nameDiffers = entry && NamesDiffer(*entry, *theirs);
        OtherNameLabel->setText(QStringLiteral("In ") + other->Path + QStringLiteral(": ") + HueNameText(*theirs)
                                + (nameDiffers ? unlike : QString()));
    } else {
        OtherNameLabel->setText(QStringLiteral("Not in ") + other->Path);
    }
    for (int k = 0; k < HueColorsPerEntry; ++k) {
        const TOtherRow &row = m_otherRows[k];
        const std::uint16_t word = theirs ? theirs->Colors[k] : 0;
        const bool differs = entry && theirs && ColorsDiffer(entry->Colors[k], word);
        row.Swatch->SetColor(theirs ? QColor::fromRgb(ShownRgb(word)) : QColor());
        row.Shown->setText(theirs ? ShownColorText(word) + (differs ? unlike : QString()) : QString());
    }
}

void THueDetails::ShowColors(const THueEntry *entry, const std::optional<THueColourMatch> &match)
{
    for (int k = 0; k < HueColorsPerEntry; ++k) {
        const TColorRow &row = m_rows[k];
        const std::uint16_t word = entry ? entry->Colors[k] : 0;
        row.Swatch->SetColor(entry ? QColor::fromRgb(ShownRgb(word)) : QColor());
        row.Swatch->SetMarked(entry && match && match->Nearest == k);
        row.Word->setText(entry ? ColorWordText(word) : QString());
        row.Shown->setText(entry ? ShownColorText(word) : QString());
        row.CopyColor->setEnabled(entry != nullptr);
    }
    ShowSelection();
}

void THueDetails::ShowSelection()
{
    for (int k = 0; k < HueColorsPerEntry; ++k)
        m_rows[k].Swatch->SetSelected(std::ranges::find(m_selection, k) != m_selection.end());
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

void THueDetails::SelectColor(int k, bool adding)
{
    if (!m_editable)
        return;
    if (!adding)
        m_selection.clear();
    std::erase(m_selection, k);
    m_selection.push_back(k);
    if (m_selection.size() > RampEnds)
        m_selection.erase(m_selection.begin());
    ShowSelection();
}

// Qt's own dialog, which can pick a colour from anywhere on the screen. The
// hue is taken by its number once the dialog is accepted: the table may
// have changed while it was open.
void THueDetails::ChooseColor(int k)
{
    const QColor shown = m_rows[k].Swatch->Color();
    if (!m_editable || !shown.isValid())
        return;
    const TActiveWindowKeeper keeper(this);
    QColorDialog dialog(shown, this);
    dialog.setObjectName(QStringLiteral("ColourDialog"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setOption(QColorDialog::ShowAlphaChannel, false);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (OnSetColor)
        OnSetColor(m_hue, k, dialog.selectedColor().rgb());
}

// A refusal is told once the event that applied the name is over: a box
// opened from within a change of focus or a key's shortcut check would
// interrupt it halfway. The field stays open with the text, to be put right.
bool THueDetails::ApplyName(const QString &name)
{
    QString refusal;
    bool asked = false;
    CallHandler([&] {
        refusal = OnSetName ? OnSetName(m_hue, name) : QString();
        asked = true;
    });
    if (!asked || refusal.isEmpty())
        return asked;
    QMetaObject::invokeMethod(this, [this, refusal] {
        Tell(refusal);
        if (NameField->Editing())
            NameField->Edit->setFocus(Qt::OtherFocusReason);
    }, Qt::QueuedConnection);
    return false;
}

void THueDetails::Ramp()
{
    if (!m_editable)
        return;
    if (m_selection.size() < RampEnds) {
        Tell(QStringLiteral("Select the first and the last colour of the ramp"));
        return;
    }
    const auto [first, last] = std::minmax(m_selection[0], m_selection[1]);
    if (OnRamp)
        OnRamp(m_hue, first, last);
}

// The program's box, with its title, over this window.
void THueDetails::Tell(const QString &text)
{
    ShowMessageBox(text, this);
}
