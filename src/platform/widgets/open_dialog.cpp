#include "open_dialog.h"

#include "file_dialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

namespace {

// The nearest folder that exists at or above the folder of name.
QString NearestExistingFolder(const QString &name)
{
    QString folder = QFileInfo(name).absolutePath();
    while (!QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).path();
        if (parent == folder)
            break;
        folder = parent;
    }
    return folder;
}

// Offers name, the name chosen before, as the dialog's initial choice. In a
// folder that exists the dialog opens there with the file's name selected.
// When the folder is gone (a typed name that never existed, a folder since
// removed), Qt's dialog would show the name relative to some other folder,
// its leading "/" lost, and Open would read it there; so the dialog opens in
// the nearest folder that exists, and its name box (named fileNameEdit in
// Qt's own dialog, which Execute always uses) holds the name whole, which
// Open then returns as it is.
void OfferName(QFileDialog &dialog, const QString &name)
{
    if (QFileInfo(QFileInfo(name).absolutePath()).isDir()) {
        dialog.selectFile(name);
        return;
    }
    dialog.setDirectory(NearestExistingFolder(name));
    if (auto *nameBox = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        nameBox->setText(name);
}

} // namespace

TOpenDialog::TOpenDialog(QWidget *owner)
    : QObject(owner)
    , m_owner(owner)
{
}

QStringList TOpenDialog::NameFilters() const
{
    // Qt reads a filter's patterns from the parentheses after its description.
    const QStringList parts = m_filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts).join(u' ');
        filters.append(parts[i] + QStringLiteral(" (") + patterns + u')');
    }
    return filters;
}

bool TOpenDialog::Execute()
{
    TFileDialog dialog(m_owner, {}, QFileDialog::AcceptOpen, QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    if (const QStringList filters = NameFilters(); !filters.isEmpty())
        dialog.setNameFilters(filters);
    if (m_fileName.empty())
        dialog.setDirectory(QDir::currentPath());
    else
        OfferName(dialog, QFile::decodeName(QByteArray::fromStdString(m_fileName)));

    const QString chosen = dialog.Choose();
    if (chosen.isEmpty())
        return false;
    m_fileName = QFile::encodeName(chosen).toStdString();
    return true;
}
