#pragma once

#include "events.h"

#include <QPushButton>

// A push button that takes the focus and is pressed by Return and Enter as
// well as by Space, also outside a dialog: a window with one button is used
// from the keyboard by pressing Return, and Qt presses a focused button with
// Return only inside a dialog.
class TButton : public QPushButton {
    Q_OBJECT

public:
    explicit TButton(QWidget *parent = nullptr);

    TNotifyEvent OnClick;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
