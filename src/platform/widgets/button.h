#pragma once

#include "events.h"

#include <QPushButton>

// A push button that takes the focus and is pressed by Return and Enter as
// well as by Space, as a focused button of the reference platform is, also
// outside a dialog.
class TButton : public QPushButton {
    Q_OBJECT

public:
    explicit TButton(QWidget *parent = nullptr);

    TNotifyEvent OnClick;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
