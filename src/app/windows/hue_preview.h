#pragma once

#include "hue_file.h"
#include "owned_window.h"
#include "picture_file.h"

#include <QImage>
#include <QMargins>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class THueExporter;
class TNewestWork;
class TPictureReader;
class TPreviewView;
struct TPreviewSource;

// A hue to show the picture through, beside others to choose between.
struct TPreviewCandidate {
    int Hue = 0;
    THueEntry Entry{};
};

// A window of its own that shows a picture recoloured through the hue last
// given to ShowHue, filling the window at every zoom: Fit, then 1x to 8x.
// "Original" (Alt+O), or the left button held on the picture, shows the
// picture as it is instead; "Candidates" (Ctrl+Shift+C) shows it through
// up to eight hues at once, in tiles, a click on one choosing its hue. Each
// step (a mark moved, a zoom, a scroll, a resize, a toggle) recolours only
// what the view shows, at the size shown, off the GUI thread.
//
// Until a picture is opened (Ctrl+O, or one local file dropped on the
// window) it shows a picture made for the purpose: a sphere and the 32 grey
// steps. A picture that can't be read leaves the one shown, and the window
// says why. Ctrl+Shift+E, "Export picture…", saves the whole picture
// recoloured, at full size, through exporter. It is a window of owner's
// (TOwnedWindow).
class THuePreview : public TOwnedWindow {
    Q_OBJECT

public:
    THuePreview(QWidget *owner, THueExporter &exporter);
    ~THuePreview() override;

    // Recolours through hue index hue of table; with no hue, or one the
    // table lacks, shows the picture unchanged. The hue's colours are taken
    // now: a later change of the table shows at the next call. The
    // candidates, while shown, are asked for anew.
    void ShowHue(std::optional<int> hue, const THueGroups *table);
    // The hues the tiles show, marked first, asked for as they show and at
    // each ShowHue and CandidatesChanged.
    std::function<std::vector<TPreviewCandidate>()> Candidates;
    // The candidates have changed otherwise, as the walked search did.
    void CandidatesChanged();
    // Raised by a click on a tile, with its hue.
    std::function<void(int hue)> OnGoToHue;

    // Starts reading the picture in fileName, to show it or its error.
    void OpenPicture(const QString &fileName);
    // The reader of pictures, which tests set up and watch.
    TPictureReader &Reader() const { return *m_reader; }
    // The recolouring's scheduler, which tests hold at its gate and count.
    TNewestWork &RecolourWork() const { return *m_work; }
    // Whether a picture is being read or a recolouring is yet to show.
    bool Busy() const;
    // What the keys do.
    void ChoosePicture();
    void SavePicture();
    void SetZoom(int zoom);
    int Zoom() const;

    // The picture opened (Format_ARGB32).
    const QImage &Picture() const { return m_picture; }
    // What the view shows of the picture, in device pixels, its offset its
    // place in the view (as TPreviewView::Image); null while the window is
    // closed.
    const QImage &Recoloured() const { return m_recoloured; }
    // The hues of the tiles shown; none while "Candidates" is off.
    const std::vector<TPreviewCandidate> &ShownCandidates() const { return m_candidates; }

    QLabel *HueLabel;
    QLabel *MarkHint;
    QCheckBox *EveryPixelBox;
    QCheckBox *OriginalBox;
    QCheckBox *CandidatesBox;
    QLabel *ZoomLabel;
    QLabel *PictureMessage;
    TPreviewView *View;

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void ScreenChanged() override;
    void EscapePressed() override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void AddKeys();
    void Place();
    void PictureRead(TPictureRead read);
    void SetPicture(QImage picture);
    void ShowMessage(const QString &message);
    void ShowTiles();
    void Recolour();
    void ShowRecoloured(QImage recoloured);
    void ShowZoom();

    THueExporter &m_exporter;
    TPictureReader *m_reader;
    TNewestWork *m_work;
    QImage m_picture;
    // What the worker reads the picture from; only the worker touches it.
    std::shared_ptr<TPreviewSource> m_source;
    QImage m_recoloured;
    std::optional<THueEntry> m_entry;
    std::vector<TPreviewCandidate> m_candidates;
    // Shown, and not hidden since: a window closed recolours nothing.
    bool m_shown = false;
    // m_recoloured is not that of the view shown, as the window was closed.
    bool m_stale = true;
    // The candidates shown are not those asked for last, as the window was closed.
    bool m_tilesStale = false;
    bool m_placed = false;
    bool m_frameKnown = false;
    QMargins m_placedFrame;
    // The picture shown's file, and the one being read.
    QString m_pictureFile;
    QString m_readingFile;
};
