#include "name_field.h"

#include "events.h"
#include "hue_file.h"
#include "plain_label.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QStackedLayout>

namespace {

QKeySequence PressedKeys(const QKeyEvent &key)
{
    return QKeySequence(QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
}

// The keys the open field claims ahead of the window. Ctrl+Shift+V does
// nothing there, but would otherwise reach the window while typing.
bool FieldClaims(const QKeyEvent &key)
{
    const QKeySequence pressed = PressedKeys(key);
    for (const QKeySequence &claimed : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_Return),
                                       QKeySequence(Qt::Key_Enter), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)})
        if (pressed == claimed)
            return true;
    return false;
}

// Whether an enabled action or shortcut of window is bound to key.
bool WindowBinds(const QWidget &window, const QKeyEvent &key)
{
    const QKeySequence pressed = PressedKeys(key);
    QList<QAction *> actions = window.actions();
    actions += window.findChildren<QAction *>();
    for (const QAction *action : actions)
        if (action->isEnabled() && action->shortcuts().contains(pressed))
            return true;
    for (const QShortcut *shortcut : window.findChildren<QShortcut *>())
        if (shortcut->isEnabled() && shortcut->keys().contains(pressed))
            return true;
    return false;
}

bool IsKey(const QKeyEvent &key, QKeyCombination keys)
{
    return PressedKeys(key) == QKeySequence(keys);
}

} // namespace

TNameField::TNameField(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NameField"));
    Label = PlainLabel(QStringLiteral("NameLabel"), this);
    Edit = new QLineEdit(this);
    Edit->setObjectName(QStringLiteral("NameEdit"));
    Edit->setAccessibleName(QStringLiteral("Name"));
    Edit->setMaxLength(HueNameLength);
    Edit->installEventFilter(this);
    // Both take the same room, so the window keeps its size as the field
    // opens and closes.
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(Label);
    m_stack->addWidget(Edit);
}

void TNameField::SetName(const QString &name, bool editable)
{
    Label->setText(name);
    m_editable = editable;
    if (!editable)
        CloseEdit();
}

void TNameField::StartEdit()
{
    if (!m_editable || m_editing)
        return;
    m_focusBefore = QApplication::focusWidget();
    m_editing = true;
    Edit->setText(Label->text());
    Edit->selectAll();
    m_stack->setCurrentWidget(Edit);
    Edit->setFocus(Qt::ShortcutFocusReason);
}

void TNameField::CloseEdit()
{
    if (!m_editing)
        return;
    m_editing = false;
    m_dropKey = false;
    if (Edit->hasFocus() && m_focusBefore && m_focusBefore->window() == window() && m_focusBefore->isVisible())
        m_focusBefore->setFocus(Qt::OtherFocusReason);
    m_stack->setCurrentWidget(Label);
}

// A handler that throws leaves the field open too: its box said why.
bool TNameField::Apply()
{
    m_holdApply = true;
    bool taken = false;
    CallEventHandler([&] { taken = OnApply && OnApply(Edit->text()); });
    if (taken) {
        m_holdApply = false;
        CloseEdit();
    }
    return taken;
}

bool TNameField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != Edit || !m_editing)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        return ShortcutOverride(static_cast<QKeyEvent &>(*event));
    case QEvent::KeyPress:
        return KeyPress(static_cast<QKeyEvent &>(*event));
    case QEvent::FocusIn:
        m_holdApply = false;
        break;
    case QEvent::FocusOut:
        // A popup, such as the field's own menu, leaves the edit going on.
        if (!m_holdApply && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            Apply();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Decides, before the window's actions and shortcuts see a key, whether the
// field takes it; a key it leaves to the window applies the text first, and
// a refusal keeps the key from the window.
bool TNameField::ShortcutOverride(QKeyEvent &key)
{
    if (FieldClaims(key)) {
        key.accept();
        return true;
    }
    static_cast<QObject *>(Edit)->event(&key);
    if (key.isAccepted() || !WindowBinds(*window(), key))
        return true;
    if (!Apply()) {
        m_dropKey = true;
        key.accept();
    }
    return true;
}

bool TNameField::KeyPress(const QKeyEvent &key)
{
    if (std::exchange(m_dropKey, false))
        return true;
    if (IsKey(key, Qt::Key_Escape)) {
        CloseEdit();
        return true;
    }
    if (IsKey(key, Qt::Key_Return) || IsKey(key, Qt::Key_Enter)) {
        Apply();
        return true;
    }
    return IsKey(key, Qt::CTRL | Qt::SHIFT | Qt::Key_V);
}

void TNameField::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_editing) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    StartEdit();
}
