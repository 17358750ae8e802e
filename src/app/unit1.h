#pragma once

#include "platform/events.h"
#include "platform/form.h"

class TButton;
class TImage;
class TOpenDialog;
class TScrollBar;
class TScrollBox;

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
};

extern TForm1 *Form1;
