/*
 * Asks for a file name in Qt's save dialog and writes a hue or a picture there. Both exports take
 * the same path: AskForName runs the dialog, an empty name ends the export, and the finished bytes
 * go to WriteFileWhole together with the name of the loaded hues file. The folder is shared by
 * both exports, the remembered filter belongs to hues alone, and both change only when a dialog is
 * accepted.
 */
#include "hue_exporter.h"

#include "hue_formats.h"
#include "modal.h"
#include "safe_write.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace {

// Finds the type by comparing filter texts, so filter must be exactly what NameFilter gives; any
// other text falls back to the first type.
const THueFormatType &TypeOfFilter(const QString &filter)
{
    for (const THueFormatType &type : HueFormatTypes) {
        if (NameFilter(type) == filter)
            return type;
    }
    return HueFormatTypes[0];
}

QStringList HueFilters()
{
    QStringList filters;
    for (const THueFormatType &type : HueFormatTypes)
        filters << NameFilter(type);
    return filters;
}

QString PictureFilter()
{
    return QStringLiteral("PNG picture (*.png)");
}

// The suffix of a filter of one pattern, "*.png" giving "png".
QString SuffixOfFilter(const QString &filter)
{
    // In "PNG picture (*.png)" the match is at 12, so the text from 15 is "png)", and dropping the
    // last character leaves "png".
    const qsizetype dot = filter.lastIndexOf(QStringLiteral("(*."));
    return dot < 0 ? QString() : filter.mid(dot + 3).chopped(1);
}

std::string FileSystemName(const QString &name)
{
    return QFile::encodeName(name).toStdString();
}

} // namespace

THueExporter::THueExporter(QObject *parent)
    : QObject(parent)
    , m_folder(QDir::currentPath())
    , m_hueFilter(NameFilter(HueFormatTypes[0]))
{
}

void THueExporter::ExportHue(QWidget *owner, int hue, const THueEntry &entry)
{
    const QString name = AskForName(owner, QStringLiteral("Export hue"), HueFilters(), m_hueFilter,
                                    QStringLiteral("hue-") + QString::number(hue + 1));
    if (name.isEmpty())
        return;
    // Looked up only now, because AskForName has just replaced m_hueFilter with the type chosen.
    const THueFormatType &type = TypeOfFilter(m_hueFilter);
    WriteFileWhole(FileSystemName(name), HueFileBytes(type.Format, hue, entry), HuesFile(), HueFileStamp);
}

void THueExporter::SavePicture(QWidget *owner, const QImage &picture)
{
    // A local filter, so that saving a picture leaves the type remembered for hues alone.
    QString filter = PictureFilter();
    const QString name = AskForName(owner, QStringLiteral("Save picture"), {PictureFilter()}, filter,
                                    QStringLiteral("recoloured"));
    if (name.isEmpty())
        return;
    QString error;
    const QByteArray bytes = PngBytes(picture, error);
    // No bytes means the encoding failed; throwing here comes before anything is written under the
    // chosen name.
    if (bytes.isEmpty())
        throw EWriteError(FileSystemName(name), FileSystemName(error));
    WriteFileWhole(FileSystemName(name), bytes, HuesFile(), HueFileStamp);
}

QString THueExporter::AskForName(QWidget *owner, const QString &title, const QStringList &filters, QString &filter,
                                 const QString &baseName)
{
    const TActiveWindowKeeper keeper(owner);
    QFileDialog dialog(owner, title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setSizeGripEnabled(true);
    dialog.setNameFilters(filters);
    // The connection below covers later choices only, so the suffix of this first filter is set by
    // hand.
    dialog.selectNameFilter(filter);
    // Qt adds the default suffix to a name typed without one, and changes
    // the suffix of the name in the box when the type changes.
    dialog.setDefaultSuffix(SuffixOfFilter(filter));
    connect(&dialog, &QFileDialog::filterSelected, &dialog,
            [&dialog](const QString &chosen) { dialog.setDefaultSuffix(SuffixOfFilter(chosen)); });
    dialog.setDirectory(m_folder);
    dialog.selectFile(baseName + u'.' + SuffixOfFilter(filter));

    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return {};
    filter = dialog.selectedNameFilter();
    m_folder = QFileInfo(chosen.constFirst()).absolutePath();
    return chosen.constFirst();
}

std::string THueExporter::HuesFile() const
{
    // Calling an empty std::function would throw, so an unset LoadedFile counts as no file loaded.
    return LoadedFile ? LoadedFile() : std::string();
}
