#pragma once

#include "hue_file.h"
#include "owned_window.h"

#include <QPointer>
#include <QString>
#include <QTimer>

#include <array>
#include <optional>

class QLabel;
class QPushButton;
class QToolButton;
class TColorSwatch;

// How near a hue comes to the colour of a colour search: its nearest
// colour's index, and the distance as the user reads it ("ΔE 1.2").
struct THueColourMatch {
    int Nearest = 0;
    QString Distance;
};

// A window of its own with the details of one hue, as the table held it
// when ShowHue was last called: the name, and all 32 colours, each as a
// swatch with its index, its colour word and the colour it is shown in, with
// a button to copy that colour; a Copy button copies the whole hue as the
// main window does. Each copy shows "Copied" beside its button for a moment.
// The title is the hue's label and name. While the user walks the hues
// nearest a colour, it frames the hue's nearest colour and shows its
// distance. It is a window of owner's (TOwnedWindow).
class THueDetails : public TOwnedWindow {
    Q_OBJECT

public:
    explicit THueDetails(QWidget *owner);

    // Shows hue index hue of table, or that the table has no such hue; with
    // a match, frames the nearest colour and shows the distance.
    void ShowHue(int hue, const THueGroups &table, const std::optional<THueColourMatch> &match = {});
    int Hue() const { return m_hue; }

    QLabel *NameLabel;
    QLabel *MatchLabel;
    QLabel *MessageLabel;
    QPushButton *CopyButton;

private:
    struct TColorRow {
        TColorSwatch *Swatch;
        QLabel *Word;
        QLabel *Shown;
        QToolButton *CopyColor;
    };

    QWidget *MakeColorGrid();
    void ShowColors(const THueEntry *entry, const std::optional<THueColourMatch> &match);
    // Puts text on the clipboard and shows "Copied" in note for a moment.
    void CopyText(const QString &text, QLabel *note);

    std::array<TColorRow, HueColorsPerEntry> m_rows{};
    int m_hue = 0;
    QString m_copyText;
    QTimer m_noteTimer;
    QPointer<QLabel> m_shownNote;
};
