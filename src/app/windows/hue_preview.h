#pragma once

#include "hue_file.h"
#include "owned_window.h"
#include "picture_file.h"

#include <QImage>
#include <QString>

#include <optional>

class QCheckBox;
class QLabel;
class QScrollArea;
class THueExporter;
class TPicturePair;
class TNewestWork;
class TPictureReader;

// A window of its own that shows a picture as it is and, beside it,
// recoloured through the hue last given to ShowHue. Until a picture is
// opened (Ctrl+O, or one local file dropped on the window) it shows a
// picture made for the purpose: a sphere and the 32 grey steps. A picture
// that can't be read leaves the one shown, and the window says why. Ctrl++
// or Ctrl+=, Ctrl+- and Ctrl+0 zoom, as Ctrl with the wheel does;
// Ctrl+Shift+E, "Export picture…", saves the recoloured picture through
// exporter. It is a window of owner's
// (TOwnedWindow).
class THuePreview : public TOwnedWindow {
    Q_OBJECT

public:
    THuePreview(QWidget *owner, THueExporter &exporter);

    // Recolours through hue index hue of table; with no hue, or one the
    // table lacks, shows the picture unchanged on both sides. The hue's
    // colours are taken now: a later change of the table shows at the next call.
    void ShowHue(std::optional<int> hue, const THueGroups *table);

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

    const QImage &Picture() const { return m_picture; }
    // The recoloured picture shown; null while the window is closed.
    const QImage &Recoloured() const { return m_recoloured; }

    QLabel *HueLabel;
    QCheckBox *EveryPixelBox;
    QLabel *ZoomLabel;
    QLabel *PictureMessage;
    QScrollArea *PictureArea;
    TPicturePair *Pictures;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void ScreenChanged() override;
    void EscapePressed() override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void AddKeys();
    void PictureRead(TPictureRead read);
    void ShowMessage(const QString &message);
    void Recolour();
    void ShowRecoloured(QImage recoloured);
    QImage RecolouredNow() const;
    bool WheelZoom(QWheelEvent &event);

    THueExporter &m_exporter;
    TPictureReader *m_reader;
    TNewestWork *m_work;
    QImage m_picture;
    QImage m_recoloured;
    std::optional<THueEntry> m_entry;
    // m_recoloured is not that of the picture, the hue and the box shown, as
    // the window was closed.
    bool m_stale = false;
    QString m_pictureFile;
    int m_wheelAngle = 0;
};
