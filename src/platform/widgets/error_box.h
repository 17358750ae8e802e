#pragma once

#include <QMessageBox>
#include <QString>

#include <string>

// The text the error box shows for an exception message: a full stop is
// added when the last character's code is above that of ".".
std::string ErrorBoxText(const std::string &message);

// The program's title for a program file name: the name without its
// directory, cut at its first ".", every character after the first in lower
// case ("Hue.Viewer.bin" gives "Hue").
QString ApplicationTitle(const QString &programFile);

// The default error box: stop icon, one OK button, text selectable with the
// mouse. Ctrl+C copies caption, text and button in the format that Qt's
// message box uses on Windows, so a user can paste the whole error into a
// report; Qt offers it nowhere else.
class TErrorBox : public QMessageBox {
    Q_OBJECT

public:
    TErrorBox(const QString &caption, const QString &text, QWidget *parent = nullptr);

    // What Ctrl+C puts on the clipboard.
    QString ClipboardText() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Shows message modally in the error box, over owner if there is one, and
// returns when it is closed.
void ShowErrorBox(const QString &caption, const std::string &message, QWidget *owner = nullptr);

// The window that the box for an exception from an event handler belongs to
// while no window is active: the main window. The box always carries the
// program's title (ApplicationTitle of the running program's file).
void SetErrorBoxFallbackOwner(QWidget *window);
