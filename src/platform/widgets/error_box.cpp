#include "error_box.h"

#include "modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>

#include <exception>

std::string ErrorBoxText(const std::string &message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + '.';
    return message;
}

QString ApplicationTitle(const QString &programFile)
{
    QString title = QFileInfo(programFile).fileName();
    const qsizetype dot = title.indexOf(u'.');
    if (dot >= 0)
        title.truncate(dot);
    if (title.isEmpty())
        return title;
    const qsizetype first = title.at(0).isHighSurrogate() && title.size() > 1 ? 2 : 1;
    return title.left(first) + title.mid(first).toLower();
}

TErrorBox::TErrorBox(const QString &caption, const QString &text, QWidget *parent)
    : QMessageBox(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent)
{
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A label that holds the focus after a click takes Ctrl+C for its own
    // selection; without one, the box copies everything.
    if (auto *label = findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
        label->installEventFilter(this);
}

QString TErrorBox::ClipboardText() const
{
    const QString separator = QStringLiteral("---------------------------\n");
    QString copied = separator + windowTitle() + u'\n' + separator + text() + u'\n' + separator;
    for (const QAbstractButton *button : buttons())
        copied += button->text().remove(u'&') + QStringLiteral("   ");
    return copied + u'\n' + separator;
}

void TErrorBox::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(ClipboardText());
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}

bool TErrorBox::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        auto *label = qobject_cast<QLabel *>(watched);
        if (key->matches(QKeySequence::Copy) && label && !label->hasSelectedText()) {
            if (event->type() == QEvent::KeyPress)
                QGuiApplication::clipboard()->setText(ClipboardText());
            event->accept();
            return true;
        }
    }
    return QMessageBox::eventFilter(watched, event);
}

void ShowErrorBox(const QString &caption, const std::string &message, QWidget *owner)
{
    const TActiveWindowKeeper keeper(owner);
    TErrorBox box(caption, QFile::decodeName(ErrorBoxText(message).c_str()), owner);
    box.exec();
}

void ShowMessageBox(const QString &text, QWidget *owner)
{
    const TActiveWindowKeeper keeper(owner);
    TErrorBox box(ApplicationTitle(QCoreApplication::applicationFilePath()), text, owner);
    box.exec();
}

namespace {

QPointer<QWidget> &FallbackOwner()
{
    static QPointer<QWidget> owner;
    return owner;
}

QPointer<QWidget> &HeldOwner()
{
    static QPointer<QWidget> owner;
    return owner;
}

// The box belongs to the window an action is held for (or to a modal window
// the action opened over it, where the user now works), to the active window
// or, while none is active (as just after another modal window closed), to
// the main window.
QWidget *ExceptionBoxOwner()
{
    if (QWidget *held = HeldOwner(); held && held->isVisible()) {
        QWidget *modal = QApplication::activeModalWidget();
        return modal ? modal : held;
    }
    if (QWidget *active = QApplication::activeWindow())
        return active;
    if (QWidget *fallback = FallbackOwner(); fallback && fallback->isVisible())
        return fallback;
    return nullptr;
}

void ShowException(const char *message)
{
    ShowErrorBox(ApplicationTitle(QCoreApplication::applicationFilePath()), message, ExceptionBoxOwner());
}

} // namespace

TErrorBoxOwner::TErrorBoxOwner(QWidget *window)
    : m_previous(HeldOwner())
{
    HeldOwner() = window;
}

TErrorBoxOwner::~TErrorBoxOwner()
{
    HeldOwner() = m_previous;
}

QWidget *ActionBoxOwner(QWidget &window)
{
    return window.isWindow() && window.parentWidget() ? &window : nullptr;
}

void SetErrorBoxFallbackOwner(QWidget *window)
{
    FallbackOwner() = window;
}

void HandleCurrentException() noexcept
{
    try {
        throw;
    } catch (const std::exception &error) {
        ShowException(error.what());
    } catch (...) {
        // Only the program's own exceptions are thrown; this keeps the loop
        // alive should anything else ever arrive.
        ShowException("Unknown exception");
    }
}
