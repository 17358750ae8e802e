#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QStackedLayout;

// A hue's name as a label, which F2 (StartEdit) or a double click turns into
// a field for a new name of up to HueNameLength characters. Return, or the
// focus leaving the field, applies the text typed (OnApply); Escape puts the
// name back. While the field is open it takes the keys a text field takes,
// and Escape, Return and Ctrl+Shift+V besides, ahead of the window's
// actions and shortcuts; any other key the window binds applies the text
// first, then does what it does. A text that OnApply refuses leaves the
// field open with it, and that key does nothing.
class TNameField : public QWidget {
    Q_OBJECT

public:
    explicit TNameField(QWidget *parent);

    // Shows name, which may be edited while editable; an open field keeps
    // what is typed in it.
    void SetName(const QString &name, bool editable);
    // Opens the field on the name shown, all of it selected.
    void StartEdit();
    // Closes the field without applying it, the name shown as it was.
    void CloseEdit();
    bool Editing() const { return m_editing; }

    // Asked to apply text as the name: true when it is taken. A refused text
    // is for the handler to explain.
    std::function<bool(const QString &text)> OnApply;

    QLabel *Label;
    QLineEdit *Edit;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool Apply();
    bool ShortcutOverride(QKeyEvent &key);
    bool KeyPress(const QKeyEvent &key);

    QStackedLayout *m_stack;
    bool m_editable = false;
    bool m_editing = false;
    // Set while OnApply runs, and after a refusal until the field has the
    // focus again: the box that explains it takes the focus, which must not
    // apply the text once more.
    bool m_holdApply = false;
    // The key press after a window key that a refusal stopped.
    bool m_dropKey = false;
    // Where the focus goes back to when the field closes.
    QPointer<QWidget> m_focusBefore;
};
