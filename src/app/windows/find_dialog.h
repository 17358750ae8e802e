#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TWrappedLabel;

// The small modal dialog that asks for a hue by number, name or colour. OK
// (or Return) hands the text to OnFind: the dialog closes when OnFind finds
// something and returns an empty text, and otherwise shows the text it
// returns, saying why nothing was found, and stays open. OK is disabled
// while the line holds nothing but spaces. Colour… beside the line picks a
// colour, from anywhere on the screen too, and writes it into the line. The
// dialog keeps its size whatever it says: its message has room for three
// lines.
class TFindDialog : public QDialog {
    Q_OBJECT

public:
    explicit TFindDialog(QWidget *owner);

    // Shows the dialog modally with text, selected, and message, which
    // belongs to that text; returns whether OnFind found what was asked.
    bool Execute(const QString &text, const QString &message = {});

    std::function<QString(const QString &text)> OnFind;

    QLabel *PromptLabel;
    QLineEdit *TextEdit;
    QPushButton *ColourButton;
    TWrappedLabel *MessageLabel;
    QDialogButtonBox *Buttons;

private:
    void TextChanged(const QString &text);
    void OkClick();
    void ColourClick();
    void ShowMessage(const QString &message);
};
