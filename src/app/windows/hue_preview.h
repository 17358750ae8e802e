#pragma once

#include "hue_file.h"
#include "owned_window.h"

#include <QImage>
#include <QString>

#include <optional>

class QCheckBox;
class QLabel;
class QScrollArea;
class THueExporter;
class TPicturePair;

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

    // Shows the picture in fileName, or its error.
    void OpenPicture(const QString &fileName);
    // What the keys do.
    void ChoosePicture();
    void SavePicture();
    void SetZoom(int zoom);
    int Zoom() const;

    const QImage &Picture() const { return m_picture; }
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
    void ScreenChanged() override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void AddKeys();
    void Recolour();
    bool WheelZoom(QWheelEvent &event);

    THueExporter &m_exporter;
    QImage m_picture;
    QImage m_recoloured;
    std::optional<THueEntry> m_entry;
    QString m_pictureFile;
    int m_wheelAngle = 0;
};
