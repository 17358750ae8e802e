#include "file_dialog.h"

#include "error_box.h"
#include "events.h"
#include "modal.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

TFileDialog::TFileDialog(QWidget *owner, const QString &title, AcceptMode mode, FileMode files)
    : QFileDialog(owner, title)
{
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(mode);
    setFileMode(files);
    setSizeGripEnabled(true);
}

QString TFileDialog::Choose()
{
    const TActiveWindowKeeper keeper(parentWidget());
    if (exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.constFirst();
}

void TFileDialog::accept()
{
    const QStringList chosen = selectedFiles();
    if (OnAccept && !chosen.isEmpty() && !QFileInfo(chosen.constFirst()).isDir() && !OnAccept(chosen.constFirst()))
        return;
    QFileDialog::accept();
}

namespace {

bool AskToReplace(QWidget &dialog, const QString &name)
{
    const TActiveWindowKeeper keeper(&dialog);
    QMessageBox box(QMessageBox::Warning, dialog.windowTitle(),
                    QFileInfo(name).fileName() + QStringLiteral(" already exists.\nDo you want to replace it?"),
                    QMessageBox::Yes | QMessageBox::No, &dialog);
    box.setObjectName(QStringLiteral("ReplaceBox"));
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace

bool MayWriteTo(QWidget &dialog, const QString &name, const std::function<void()> &refuse)
{
    bool refused = true;
    {
        const TErrorBoxOwner boxes(&dialog);
        CallEventHandler([&] {
            refuse();
            refused = false;
        });
    }
    if (refused)
        return false;
    const QFileInfo file(name);
    return !(file.exists() || file.isSymLink()) || AskToReplace(dialog, name);
}

std::string FileSystemName(const QString &name)
{
    return QFile::encodeName(name).toStdString();
}
