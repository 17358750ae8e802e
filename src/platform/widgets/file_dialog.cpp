#include "file_dialog.h"

#include "modal.h"

#include <QFileInfo>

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
