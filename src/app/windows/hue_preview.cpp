#include "hue_preview.h"

#include "file_dialog.h"
#include "form_window.h"
#include "gradient_map.h"
#include "hue_exporter.h"
#include "hue_texts.h"
#include "hue_view.h"
#include "newest_work.h"
#include "picture_file.h"
#include "picture_reader.h"
#include "plain_label.h"
#include "preview_view.h"
#include "reduced_picture.h"
#include "sample_picture.h"
#include "shortcut.h"
#include "shown_view.h"
#include "window_placement.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QScreen>
#include <QVBoxLayout>

#include <cstring>

// The picture as the worker reads it. Its reduced copies are made at the
// first step that needs them, on the worker, once per picture; a source is
// only ever used by the worker, one step at a time.
struct TPreviewSource {
    explicit TPreviewSource(QImage picture)
        : Picture(std::move(picture))
    {
    }

    TReducedPicture &Reduced()
    {
        if (!Made)
            Made.emplace(std::move(Picture));
        return *Made;
    }

    QImage Picture;
    std::optional<TReducedPicture> Made;
};

namespace {

// Two absent entries are the same, one absent is not. Otherwise every byte of the struct is
// compared, so a difference outside the colours also counts as a change.
bool SameEntry(const std::optional<THueEntry> &one, const THueEntry *other)
{
    if (!one || !other)
        return !one && !other;
    return std::memcmp(&*one, other, sizeof(THueEntry)) == 0;
}

QCheckBox *Toggle(const QString &name, const QString &text, QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

} // namespace

THuePreview::THuePreview(QWidget *owner, THueExporter &exporter)
    : TOwnedWindow(owner)
    , m_exporter(exporter)
    , m_reader(new TPictureReader(this))
    , m_work(new TNewestWork(this))
{
    setObjectName(QStringLiteral("HuePreview"));
    setWindowTitle(QStringLiteral("Preview"));
    setAcceptDrops(true);
    m_reader->OnRead = [this](TPictureRead read) { PictureRead(std::move(read)); };
    m_work->OnDone = [this](QImage recoloured, std::uint64_t) { ShowRecoloured(std::move(recoloured)); };

    HueLabel = PlainLabel(QStringLiteral("HueLabel"), this);
    MarkHint = PlainLabel(QStringLiteral("MarkHint"), this);
    MarkHint->setText(QStringLiteral("Mark a hue to see it on the picture"));
    // Its room is kept while hidden, so the view keeps its size as the mark
    // comes and goes.
    QSizePolicy hintPolicy = MarkHint->sizePolicy();
    hintPolicy.setRetainSizeWhenHidden(true);
    MarkHint->setSizePolicy(hintPolicy);
    EveryPixelBox = Toggle(QStringLiteral("EveryPixelBox"), QStringLiteral("Recolour every pixel"), this);
    OriginalBox = Toggle(QStringLiteral("OriginalBox"), QStringLiteral("Original"), this);
    CandidatesBox = Toggle(QStringLiteral("CandidatesBox"), QStringLiteral("Candidates"), this);
    for (QCheckBox *box : {EveryPixelBox, OriginalBox})
        connect(box, &QCheckBox::toggled, this, [this] { CallHandler([this] { Recolour(); }); });
    connect(CandidatesBox, &QCheckBox::toggled, this, [this] { CallHandler([this] { ShowTiles(); }); });
    ZoomLabel = PlainLabel(QStringLiteral("ZoomLabel"), this);
    PictureMessage = PlainLabel(QStringLiteral("PictureMessage"), this);
    PictureMessage->setWordWrap(true);
    PictureMessage->hide();
    View = new TPreviewView(this);
    View->OnStep = [this] {
        ShowZoom();
        Recolour();
    };
    View->OnTileClicked = [this](int index) {
        if (index < int(m_candidates.size()))
            CallHandler(OnGoToHue, m_candidates[std::size_t(index)].Hue);
    };

    auto *top = new QHBoxLayout;
    top->addWidget(HueLabel, 1);
    top->addWidget(ZoomLabel);
    auto *toggles = new QHBoxLayout;
    toggles->addWidget(EveryPixelBox);
    toggles->addWidget(OriginalBox);
    toggles->addWidget(CandidatesBox);
    toggles->addStretch(1);
    toggles->addWidget(MarkHint);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(toggles);
    layout->addWidget(PictureMessage);
    layout->addWidget(View, 1);

    AddKeys();
    ShowHue(std::nullopt, nullptr);
    SetPicture(SamplePicture());
    resize(sizeHint());
}

THuePreview::~THuePreview() = default;

void THuePreview::AddKeys()
{
    AddShortcut(*this, QKeySequence(Qt::CTRL | Qt::Key_O), [this] { ChoosePicture(); });
    AddKeyAction(*this, QStringLiteral("Export picture\u2026"), {Qt::CTRL | Qt::SHIFT | Qt::Key_E},
                 [this] { SavePicture(); });
    for (const TZoomKeyBinding &binding : ZoomKeys) {
        AddShortcut(*this, QKeySequence(binding.Keys), [this, step = binding.Step] {
            View->ZoomWith(step);
        });
    }
    AddShortcut(*this, QKeySequence(Qt::ALT | Qt::Key_O), [this] { OriginalBox->toggle(); });
    AddShortcut(*this, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), [this] { CandidatesBox->toggle(); });
}

void THuePreview::ShowHue(std::optional<int> hue, const THueGroups *table)
{
    const THueEntry *entry = hue && table ? ShownHue(*table, *hue) : nullptr;
    HueLabel->setText(entry ? QStringLiteral("Hue ") + HueLabelAndName(*hue, *entry) : QStringLiteral("No hue is marked"));
    MarkHint->setVisible(!entry);
    if (CandidatesBox->isChecked()) {
        m_entry = entry ? std::optional<THueEntry>(*entry) : std::nullopt;
        return ShowTiles();
    }
    // The mark moving to a hue of the same colours recolours nothing anew.
    if (SameEntry(m_entry, entry))
        return;
    m_entry = entry ? std::optional<THueEntry>(*entry) : std::nullopt;
    Recolour();
}

void THuePreview::CandidatesChanged()
{
    if (CandidatesBox->isChecked())
        ShowTiles();
}

// The tiles' hues are asked for as they show, and the view recoloured for
// them, whether or not their captions changed.
void THuePreview::ShowTiles()
{
    // A closed window asks for none: they are asked for as it shows again.
    m_tilesStale = !m_shown && CandidatesBox->isChecked();
    if (m_tilesStale) {
        m_stale = true;
        return;
    }
    m_candidates.clear();
    if (CandidatesBox->isChecked() && Candidates)
        m_candidates = Candidates();
    QStringList captions;
    for (const TPreviewCandidate &candidate : m_candidates)
        captions << HueLabelAndName(candidate.Hue, candidate.Entry);
    const auto onStep = std::exchange(View->OnStep, nullptr);
    View->SetTiles(captions);
    View->OnStep = onStep;
    ShowZoom();
    Recolour();
}

void THuePreview::OpenPicture(const QString &fileName)
{
    ShowMessage(QStringLiteral("Reading ") + QFileInfo(fileName).fileName() + u'\u2026');
    m_readingFile = fileName;
    m_reader->Start(fileName);
}

void THuePreview::PictureRead(TPictureRead read)
{
    ShowMessage(read.Error);
    if (read.Picture.isNull())
        return;
    m_pictureFile = m_readingFile;
    SetPicture(std::move(read.Picture));
}

// Every picture is held as Format_ARGB32, as the worker reads it.
void THuePreview::SetPicture(QImage picture)
{
    picture.convertTo(QImage::Format_ARGB32);
    picture.setDevicePixelRatio(1);
    m_picture = std::move(picture);
    m_source = std::make_shared<TPreviewSource>(m_picture);
    View->SetPicture(m_picture.size());
}

void THuePreview::ShowMessage(const QString &message)
{
    PictureMessage->setText(message);
    PictureMessage->setVisible(!message.isEmpty());
}

// Escape stops a read under way and leaves the window open; otherwise it
// closes the window.
void THuePreview::EscapePressed()
{
    if (!m_reader->Reading())
        return TOwnedWindow::EscapePressed();
    m_reader->Stop();
    ShowMessage({});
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
    OpenPicture(chosen);
}

// What is saved is the whole picture at its own size through the hue
// marked, whatever the view shows; its dialog starts in the picture's
// folder.
void THuePreview::SavePicture()
{
    const QImage whole = m_entry ? GradientMap(m_picture, *m_entry, EveryPixelBox->isChecked()) : m_picture;
    m_exporter.SavePicture(this, whole, m_pictureFile.isEmpty() ? QString() : QFileInfo(m_pictureFile).absolutePath());
}

bool THuePreview::Busy() const
{
    return m_reader->Reading() || m_work->Busy();
}

void THuePreview::SetZoom(int zoom)
{
    View->SetZoom(zoom);
}

int THuePreview::Zoom() const
{
    return View->Zoom();
}

void THuePreview::ShowZoom()
{
    ZoomLabel->setText(View->ZoomText());
}

// A closed window recolours nothing; it recolours once when it shows again.
// The view shown stays until the newest recolouring is done. The work
// keeps its own copy of the request and a reference to the picture's
// source, which the window replaces but never touches.
void THuePreview::Recolour()
{
    m_stale = !m_shown;
    if (m_stale)
        return;
    TViewRequest request{View->DeviceSize(), {}, EveryPixelBox->isChecked()};
    const bool original = OriginalBox->isChecked() || View->Held();
    const bool tiles = View->TileCount() > 0;
    for (int part = 0; part < View->PartCount(); ++part) {
        std::optional<THueEntry> entry = tiles ? std::optional<THueEntry>(m_candidates[std::size_t(part)].Entry) : m_entry;
        if (original)
            entry.reset();
        request.Parts.push_back({View->PartZoom(part), View->PartPlace(part), entry});
    }
    m_work->Ask([source = m_source, request = std::move(request)] { return ShownView(source->Reduced(), request); });
}

void THuePreview::ShowRecoloured(QImage recoloured)
{
    m_recoloured = std::move(recoloured);
    View->SetImage(m_recoloured);
}

// Whole on the owner's screen, beside the owner where there is room, over
// none of the viewer's windows where it can, else where it covers the
// least of them. Under an X11 window manager the frame is known only once
// the window is mapped: until then it counts as none, and the window is
// placed again when it becomes known (TOwnedWindow).
void THuePreview::Place()
{
    QScreen *screen = parentWidget()->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QMargins frame = WindowFrame(*this);
    const std::vector<QRect> others = OtherWindowFrames(*this);
    const QSize size = sizeHint().boundedTo(available.size().shrunkBy(frame)).expandedTo(minimumSizeHint());
    resize(size);
    move(PlaceWindow(available, frame, parentWidget()->frameGeometry(), others, size));
}

void THuePreview::showEvent(QShowEvent *event)
{
    TOwnedWindow::showEvent(event);
    m_shown = true;
    if (m_tilesStale)
        ShowTiles();
    else if (m_stale)
        Recolour();
}

// A closed window reads nothing, its decoder stopped and reaped, and keeps
// no recoloured picture. A window minimised (a hide from the window system)
// is still open.
void THuePreview::hideEvent(QHideEvent *event)
{
    if (event->spontaneous())
        return TOwnedWindow::hideEvent(event);
    if (m_reader->Reading()) {
        m_reader->Stop();
        ShowMessage({});
    }
    m_work->Cancel();
    m_shown = false;
    m_stale = true;
    m_recoloured = QImage();
    View->SetImage({});
    TOwnedWindow::hideEvent(event);
}

// On a screen of another device pixel ratio the view has another size in
// device pixels.
void THuePreview::ScreenChanged()
{
    View->RatioChanged();
}

void THuePreview::dragEnterEvent(QDragEnterEvent *event)
{
    // Qt sends no drop after a refused enter, so the pointer shows at once that such data is not
    // taken.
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
    // The name is captured by value because the call runs after this handler has returned; with
    // this as the context, Qt discards the call if the window is destroyed first.
    QMetaObject::invokeMethod(this, [this, fileName] {
        CallHandler([this, &fileName] { OpenPicture(QFile::decodeName(QByteArray::fromStdString(fileName))); });
    }, Qt::QueuedConnection);
}
