#include "open_dialog.h"

#include "modal.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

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
    const TActiveWindowKeeper keeper(m_owner);
    QFileDialog dialog(m_owner);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setSizeGripEnabled(true);
    if (const QStringList filters = NameFilters(); !filters.isEmpty())
        dialog.setNameFilters(filters);
    if (m_fileName.empty())
        dialog.setDirectory(QDir::currentPath());
    else
        dialog.selectFile(QFile::decodeName(QByteArray::fromStdString(m_fileName)));

    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return false;
    m_fileName = QFile::encodeName(chosen.constFirst()).toStdString();
    return true;
}
