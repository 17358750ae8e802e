#pragma once

#include "hue_file.h"
#include "owned_window.h"

#include <QMargins>
#include <QPointer>
#include <QRgb>
#include <QString>
#include <QTimer>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class TColorSwatch;
class TNameField;

// How near a hue comes to the colour of a colour search: its nearest
// colour's index, and the distance as the user reads it ("ΔE 1.2").
// A similar search frames no colour.
struct THueColourMatch {
    std::optional<int> Nearest;
    QString Distance;
};

// The hue of the same number in the file compared with, and that file's
// path; no entry when that file lacks the hue.
struct THueOtherHue {
    const THueEntry *Entry = nullptr;
    QString Path;
};

// A window of its own with the details of one hue, as the table held it
// when ShowHue was last called: the name, and all 32 colours, each as a
// swatch with its index, its colour word and the colour it is shown in, with
// a button to copy that colour; a Copy button copies the whole hue as the
// main window does. Each copy shows "Copied" beside its button for a moment.
// The title is the hue's label and name. While the user walks the hues
// nearest a colour, it frames the hue's nearest colour and shows its
// distance, and while the user walks the hues like one hue, the ramp
// distance. While a comparison lasts it shows, under the hue's own colours,
// the other file's name and 32 colours, with "≠" after each that differs,
// or that the other file lacks the hue; "Take from the other file" asks
// for the other file's hue in place of this one (OnTake). It is a window of
// owner's (TOwnedWindow).
//
// It is the editor of the hue it shows, though it never changes the table:
// it reports what the user asks, by the hue's number at the moment of
// asking, and shows the result when ShowHue is called again. A click or
// Space on a swatch selects that colour alone, Ctrl+click or Ctrl+Space adds
// one, the last two kept; a double click, or Return on the focused swatch,
// chooses a new colour for it in Qt's colour dialog (OnSetColor). F2 or a
// double click on the name edits it (OnSetName). Ramp, or Ctrl+R, asks for
// the colours between the two selected (OnRamp). The selection lasts while
// the same hue is shown.
//
// The window is as large as what it shows, and opens whole on its owner's
// screen, beside the owner where there is room (PlaceWindow). Where the
// screen is not high enough for it, the message, the colours and the other
// file's hue scroll between the name and the buttons, which stay in view;
// Tab scrolls to the control it reaches.
class THueDetails : public TOwnedWindow {
    Q_OBJECT

public:
    explicit THueDetails(QWidget *owner);
    ~THueDetails() override;

    // Shows hue index hue of table, or that the table has no such hue; with
    // a match, frames the nearest colour and shows the distance; with
    // other, the other file's hue.
    void ShowHue(int hue, const THueGroups &table, const std::optional<THueColourMatch> &match = {},
                 const std::optional<THueOtherHue> &other = {});
    int Hue() const { return m_hue; }
    // The selected colours' indexes, the one selected last at the end.
    const std::vector<int> &Selection() const { return m_selection; }

    // Colour k of hue chosen as colour, its alpha left at opaque.
    std::function<void(int hue, int k, QRgb colour)> OnSetColor;
    // A name applied to hue: returns why it cannot be the name, shown in a
    // box over the window with the field left open, or an empty text when
    // it is taken.
    std::function<QString(int hue, const QString &name)> OnSetName;
    // The colours strictly between first and last (first < last) of hue to
    // be set along the line between those two.
    std::function<void(int hue, int first, int last)> OnRamp;
    // The other file's hue asked for in place of hue.
    std::function<void(int hue)> OnTake;

    TNameField *NameField;
    QLabel *NameLabel;
    QLabel *MatchLabel;
    QLabel *MessageLabel;
    QPushButton *RampButton;
    QPushButton *CopyButton;
    // The other file's hue: its heading and name, its colours, and the
    // button that takes it.
    QWidget *OtherHue;
    QLabel *OtherNameLabel;
    QPushButton *TakeButton;
    // What scrolls where the screen is too low for the whole window.
    QScrollArea *ColoursScroll;

protected:
    void ScreenChanged() override;

private:
    struct TColorRow {
        TColorSwatch *Swatch;
        QLabel *Word;
        QLabel *Shown;
        QToolButton *CopyColor;
    };

    struct TOtherRow {
        TColorSwatch *Swatch;
        QLabel *Shown;
    };

    // Sizes the window for its owner's screen and puts it there, among the
    // program's other windows, for the frame the window has now.
    void Place() override;
    // Lets the scrolled part grow no higher than leaves the window, with
    // frame, within available.
    void FitHeight(const QRect &available, const QMargins &frame);
    QWidget *MakeColorGrid();
    QWidget *MakeOtherHue();
    void ShowOther(const THueEntry *entry, const std::optional<THueOtherHue> &other);
    void SetTabOrder();
    void ShowColors(const THueEntry *entry, const std::optional<THueColourMatch> &match);
    void ShowSelection();
    // Puts text on the clipboard and shows "Copied" in note for a moment.
    void CopyText(const QString &text, QLabel *note);

    void SelectColor(int k, bool adding);
    void ChooseColor(int k);
    bool ApplyName(const QString &name);
    void Ramp();
    // Shows text in a box over the window, and returns when it is closed.
    void Tell(const QString &text);

    std::array<TColorRow, HueColorsPerEntry> m_rows{};
    std::array<TOtherRow, HueColorsPerEntry> m_otherRows{};
    QWidget *m_otherGrid = nullptr;
    int m_hue = 0;
    // Whether the table holds the hue shown, which can then be edited.
    bool m_editable = false;
    std::vector<int> m_selection;
    QString m_copyText;
    QTimer m_noteTimer;
    QPointer<QLabel> m_shownNote;
    // Whether the window has been placed on its first showing, and for
    // which frame: a window manager tells the frame only after the window
    // shows, and the window is placed again then.
};
