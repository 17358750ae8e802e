#pragma once

#include "hue_file.h"

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>

class QLabel;
class QPushButton;
class QToolButton;
class TColorSwatch;

// A window of its own with the details of one hue, as the table held it
// when ShowHue was last called: the name, and all 32 colours, each as a
// swatch with its index, its colour word and the colour it is shown in, with
// a button to copy that colour; a Copy button copies the whole hue as the
// main window does. Each copy shows "Copied" beside its button for a moment.
// The title is the hue's label and name. It belongs to owner and closes with
// it; Escape closes it.
class THueDetails : public QWidget {
    Q_OBJECT

public:
    explicit THueDetails(QWidget *owner);

    // Shows hue index hue of table, or that the table has no such hue.
    void ShowHue(int hue, const THueGroups &table);
    int Hue() const { return m_hue; }

    QLabel *NameLabel;
    QLabel *MessageLabel;
    QPushButton *CopyButton;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TColorRow {
        TColorSwatch *Swatch;
        QLabel *Word;
        QLabel *Shown;
        QToolButton *CopyColor;
    };

    QWidget *MakeColorGrid();
    void ShowColors(const THueEntry *entry);
    // Puts text on the clipboard and shows "Copied" in note for a moment.
    void CopyText(const QString &text, QLabel *note);

    std::array<TColorRow, HueColorsPerEntry> m_rows{};
    int m_hue = 0;
    QString m_copyText;
    QTimer m_noteTimer;
    QPointer<QLabel> m_shownNote;
};
