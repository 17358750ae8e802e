#pragma once

#include <QFrame>

// A plain container of fixed size with a sunken edge of 2 pixels. Its own
// colour is its parent's, which shows through wherever its children don't
// cover it.
class TScrollBox : public QFrame {
    Q_OBJECT

public:
    explicit TScrollBox(QWidget *parent = nullptr);
};
