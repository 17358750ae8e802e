#include "platform/error_box.h"

#include "platform/modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>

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
