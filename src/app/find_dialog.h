#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

// The small modal dialog that asks for a hue by number or name. OK (or
// Return) hands the text to OnFind: the dialog closes when OnFind finds
// something and returns an empty text, and otherwise shows the text it
// returns, saying why nothing was found, and stays open. OK is disabled
// while the line holds nothing but spaces.
class TFindDialog : public QDialog {
    Q_OBJECT

public:
    explicit TFindDialog(QWidget *owner);

    // Shows the dialog modally with text, selected, and message; returns
    // whether OnFind found what was asked.
    bool Execute(const QString &text, const QString &message = {});

    std::function<QString(const QString &text)> OnFind;

    QLabel *PromptLabel;
    QLineEdit *TextEdit;
    QLabel *MessageLabel;
    QDialogButtonBox *Buttons;

private:
    void TextChanged(const QString &text);
    void OkClick();
    void ShowMessage(const QString &message);
};
