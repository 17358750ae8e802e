#pragma once

#include <QMessageBox>
#include <QPointer>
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

// Shows text as it is, with the program's title, modally in the error box
// over owner, and returns when it is closed: a refusal the program states
// in its own words, rather than an exception's message.
void ShowMessageBox(const QString &text, QWidget *owner);

// Held while an event handler acts for window: the box for an exception it
// throws is centred on window and belongs to it, whichever window is active
// then (after a dialog of the action closes, the window manager may not yet
// have made any active), unless a modal window the action opened is still
// open, which takes it. Without a window (nullptr), the box goes by the
// active window, as outside any holder.
class TErrorBoxOwner {
public:
    explicit TErrorBoxOwner(QWidget *window);
    ~TErrorBoxOwner();

    TErrorBoxOwner(const TErrorBoxOwner &) = delete;
    TErrorBoxOwner &operator=(const TErrorBoxOwner &) = delete;

private:
    QPointer<QWidget> m_previous;
};

// The window that boxes raised by the actions of window belong to: window
// itself when it is a window that belongs to another (a details or a preview
// window), none for a window of its own such as the main window, whose boxes
// go by the active window.
QWidget *ActionBoxOwner(QWidget &window);

// The window that the box for an exception from an event handler belongs to
// while no window is active: the main window. The box always carries the
// program's title (ApplicationTitle of the running program's file).
void SetErrorBoxFallbackOwner(QWidget *window);
