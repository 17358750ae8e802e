#pragma once

#include "events.h"
#include "form.h"
#include "hue_hit.h"

#include <QPoint>

#include <optional>
#include <string>

class QWheelEvent;
class TButton;
class THueMark;
class TImage;
class TOpenDialog;
class TScrollBar;
class TScrollBox;
struct TToolTip;

// The viewer's main window. The hue table and the label tables it shows are
// module data (HueGroups, HueNumbers, HueHexTexts), not part of the window.
class TForm1 : public TForm {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    TButton *Button1;
    TImage *Image2;
    TScrollBox *ScrollBox1;
    TImage *Image3;
    TScrollBar *ScrollBar1;
    TImage *Image1;
    TOpenDialog *OpenDialog1;
    // The marked hue with its outline, find, details and copy.
    THueMark *HueMark;

    void Button1Click(TObject *Sender);
    void ScrollBar1Scroll(TObject *Sender, TScrollCode ScrollCode, int &ScrollPos);
    void FormCreate(TObject *Sender);

    // Hue details under the mouse, the wheel over the sheet, a dropped file.
    TToolTip Image3ToolTip(QPoint At) const;
    TToolTip Image1ToolTip(QPoint At) const;
    void ImageMouseWheel(QWheelEvent &Event);
    void FormDropFile(TObject *Sender, const std::string &FileName);

private:
    // What the sheet or the label column shows at a point, as last drawn.
    std::optional<THueHit> SheetHitAt(QPoint At) const;
    std::optional<THueHit> LabelHitAt(QPoint At) const;
    void LoadAndDraw();
    void DrawSheet(int blankingSpaces);

    // The first group of the sheet as last drawn; none before the first drawing.
    std::optional<int> m_drawnFirstGroup;
};

extern TForm1 *Form1;
