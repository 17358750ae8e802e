#include "hue_preview.h"

#include "file_dialog.h"
#include "form_window.h"
#include "gradient_map.h"
#include "hue_exporter.h"
#include "hue_texts.h"
#include "hue_view.h"
#include "picture_file.h"
#include "picture_pair.h"
#include "plain_label.h"
#include "sample_picture.h"
#include "shortcut.h"

#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cstring>

namespace {

// One notch of a common mouse wheel.
constexpr int WheelStep = 120;

bool SameEntry(const std::optional<THueEntry> &one, const THueEntry *other)
{
    if (!one || !other)
        return !one && !other;
    return std::memcmp(&*one, other, sizeof(THueEntry)) == 0;
}

} // namespace

THuePreview::THuePreview(QWidget *owner, THueExporter &exporter)
    : TOwnedWindow(owner)
    , m_exporter(exporter)
{
    setObjectName(QStringLiteral("HuePreview"));
    setWindowTitle(QStringLiteral("Preview"));
    setAcceptDrops(true);
    // Pictures of up to MaxPictureBytes must decode, beyond Qt's own default.
    RaisePictureDecodeLimit();

    HueLabel = PlainLabel(QStringLiteral("HueLabel"), this);
    EveryPixelBox = new QCheckBox(QStringLiteral("Recolour every pixel"), this);
    EveryPixelBox->setObjectName(QStringLiteral("EveryPixelBox"));
    connect(EveryPixelBox, &QCheckBox::toggled, this, [this] { CallHandler([this] { Recolour(); }); });
    ZoomLabel = PlainLabel(QStringLiteral("ZoomLabel"), this);
    PictureMessage = PlainLabel(QStringLiteral("PictureMessage"), this);
    PictureMessage->setWordWrap(true);
    PictureMessage->hide();
    Pictures = new TPicturePair(this);
    PictureArea = new QScrollArea(this);
    PictureArea->setObjectName(QStringLiteral("PictureArea"));
    PictureArea->setWidget(Pictures);
    PictureArea->viewport()->installEventFilter(this);

    auto *top = new QHBoxLayout;
    top->addWidget(HueLabel, 1);
    top->addWidget(EveryPixelBox);
    top->addWidget(ZoomLabel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(PictureMessage);
    layout->addWidget(PictureArea, 1);

    AddKeys();
    m_picture = SamplePicture();
    SetZoom(TPicturePair::MinZoom);
    ShowHue(std::nullopt, nullptr);
    Recolour();
    // Room for the picture made here twice over, with the line above it,
    // the margins and the frame.
    resize(2 * SampleWidth + TPicturePair::Gap + 72, SampleHeight + 100);
}

void THuePreview::AddKeys()
{
    AddShortcut(*this, QKeySequence(Qt::CTRL | Qt::Key_O), [this] { ChoosePicture(); });
    AddKeyAction(*this, QStringLiteral("Export picture\u2026"), {Qt::CTRL | Qt::SHIFT | Qt::Key_E},
                 [this] { SavePicture(); });
    AddShortcut(*this, QKeySequence(Qt::CTRL | Qt::Key_Plus), [this] { SetZoom(Zoom() + 1); });
    AddShortcut(*this, QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { SetZoom(Zoom() + 1); });
    AddShortcut(*this, QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { SetZoom(Zoom() - 1); });
    AddShortcut(*this, QKeySequence(Qt::CTRL | Qt::Key_0), [this] { SetZoom(TPicturePair::MinZoom); });
}

void THuePreview::ShowHue(std::optional<int> hue, const THueGroups *table)
{
    const THueEntry *entry = hue && table ? ShownHue(*table, *hue) : nullptr;
    HueLabel->setText(entry ? QStringLiteral("Hue ") + HueLabelAndName(*hue, *entry) : QStringLiteral("No hue is marked"));
    // The mark moving to a hue of the same colours recolours nothing anew.
    if (SameEntry(m_entry, entry))
        return;
    m_entry = entry ? std::optional<THueEntry>(*entry) : std::nullopt;
    Recolour();
}

void THuePreview::OpenPicture(const QString &fileName)
{
    TPictureRead read = ReadPicture(fileName);
    PictureMessage->setText(read.Error);
    PictureMessage->setVisible(!read.Error.isEmpty());
    if (read.Picture.isNull())
        return;
    m_picture = std::move(read.Picture);
    m_picture.setDevicePixelRatio(1);
    Recolour();
}

void THuePreview::ChoosePicture()
{
    TFileDialog dialog(this, QStringLiteral("Open picture"), QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
    dialog.setNameFilters(PictureNameFilters());
    if (m_pictureFile.isEmpty())
        dialog.setDirectory(QDir::currentPath());
    else
        dialog.selectFile(m_pictureFile);
    const QString chosen = dialog.Choose();
    if (chosen.isEmpty())
        return;
    m_pictureFile = chosen;
    OpenPicture(m_pictureFile);
}

void THuePreview::SavePicture()
{
    m_exporter.SavePicture(this, m_recoloured);
}

void THuePreview::SetZoom(int zoom)
{
    Pictures->SetZoom(zoom);
    ZoomLabel->setText(QString::number(Pictures->Zoom()) + u'\u00D7');
}

int THuePreview::Zoom() const
{
    return Pictures->Zoom();
}

void THuePreview::Recolour()
{
    m_recoloured = m_entry ? GradientMap(m_picture, *m_entry, EveryPixelBox->isChecked()) : m_picture;
    Pictures->SetPictures(m_picture, m_recoloured);
}

// Ctrl with the wheel zooms a step per notch; the wheel alone scrolls.
bool THuePreview::WheelZoom(QWheelEvent &event)
{
    if (!(event.modifiers() & Qt::ControlModifier))
        return false;
    m_wheelAngle += event.angleDelta().y();
    const int steps = m_wheelAngle / WheelStep;
    m_wheelAngle -= steps * WheelStep;
    if (steps != 0)
        SetZoom(Zoom() + steps);
    event.accept();
    return true;
}

bool THuePreview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == PictureArea->viewport() && event->type() == QEvent::Wheel)
        return WheelZoom(*static_cast<QWheelEvent *>(event));
    return TOwnedWindow::eventFilter(watched, event);
}

// On a screen of another device pixel ratio the pictures take another size
// in logical pixels.
void THuePreview::showEvent(QShowEvent *event)
{
    Pictures->UpdateSize();
    TOwnedWindow::showEvent(event);
}

void THuePreview::ScreenChanged()
{
    Pictures->UpdateSize();
}

void THuePreview::dragEnterEvent(QDragEnterEvent *event)
{
    if (!TForm::DroppedFile(event->mimeData()).empty())
        event->acceptProposedAction();
}

// The drag source waits for the drop to be done with, so the picture is
// read once the drop is over.
void THuePreview::dropEvent(QDropEvent *event)
{
    const std::string fileName = TForm::DroppedFile(event->mimeData());
    if (fileName.empty())
        return;
    event->acceptProposedAction();
    QMetaObject::invokeMethod(this, [this, fileName] {
        CallHandler([this, &fileName] { OpenPicture(QFile::decodeName(QByteArray::fromStdString(fileName))); });
    }, Qt::QueuedConnection);
}
