#pragma once

#include "events.h"
#include "form.h"

#include <QPoint>

#include <optional>
#include <string>

class QWheelEvent;
class TButton;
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

    void Button1Click(TObject *Sender);
    void ScrollBar1Scroll(TObject *Sender, TScrollCode ScrollCode, int &ScrollPos);
    void FormCreate(TObject *Sender);

    // Hue details under the mouse, the wheel over the sheet, a dropped file.
    TToolTip Image3ToolTip(QPoint At) const;
    TToolTip Image1ToolTip(QPoint At) const;
    void ImageMouseWheel(QWheelEvent &Event);
    void FormDropFile(TObject *Sender, const std::string &FileName);
    // On a screen of another device pixel ratio, the last drawing again.
    void FormRatioChange(TObject *Sender);

private:
    void LoadAndDraw();
    void DrawSheet(int blankingSpaces);
    void DrawSheetAt(int firstGroup, int blankingSpaces);

    // The first group of the sheet as last drawn; none before the first drawing.
    std::optional<int> m_drawnFirstGroup;
    // The blanking of the last drawing, in spaces.
    int m_drawnBlankingSpaces = 0;
};

extern TForm1 *Form1;
