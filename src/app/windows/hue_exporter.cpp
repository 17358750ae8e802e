#include "hue_exporter.h"

#include "error_box.h"
#include "errors.h"
#include "events.h"
#include "file_dialog.h"
#include "hue_formats.h"
#include "safe_write.h"

#include <QDir>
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

} // namespace

THueExporter::THueExporter(QObject *parent)
    : QObject(parent)
    , m_folder(QDir::currentPath())
    , m_hueFilter(NameFilter(HueFormatTypes[0]))
{
}

void THueExporter::ExportHue(QWidget *owner, int hue, const TEntryOf &entryOf)
{
    const THueFormatType *type = nullptr;
    const QString name =
        AskForHueName(owner, QStringLiteral("Export hue"), QStringLiteral("hue-") + QString::number(hue + 1), type);
    if (name.isEmpty())
        return;
    if (const THueEntry *entry = entryOf(hue))
        WriteFileWhole(FileSystemName(name), HueFileBytes(type->Format, hue, *entry), HuesFile(), HueFileStamp, Compared());
}

void THueExporter::ExportHues(QWidget *owner, const QString &searched, const std::vector<int> &hues,
                              const TEntryOf &entryOf)
{
    const THueFormatType *type = nullptr;
    const QString name = AskForHueName(owner, QStringLiteral("Export these hues"), QStringLiteral("hues"), type);
    if (name.isEmpty())
        return;
    std::vector<TListedHue> listed;
    for (int hue : hues) {
        if (const THueEntry *entry = entryOf(hue))
            listed.push_back({hue, entry});
    }
    if (!listed.empty())
        WriteFileWhole(FileSystemName(name), HueListFileBytes(type->Format, searched, listed), HuesFile(), HueFileStamp,
                       Compared());
}

// A name typed with the suffix of a type is written in that type, one
// without a suffix takes the type chosen and its suffix, and one with any
// other suffix is written in the type chosen.
QString THueExporter::AskForHueName(QWidget *owner, const QString &title, const QString &baseName,
                                    const THueFormatType *&type)
{
    return AskForName(owner, title, HueFilters(), m_hueFilter, baseName,
                      [&type](const QString &chosen, const QString &filter) {
                          const THueFormatType *named = FormatTypeOfName(chosen);
                          type = named ? named : &TypeOfFilter(filter);
                          return WithSuffix(chosen, QString::fromLatin1(type->Suffix));
                      });
}

void THueExporter::SavePicture(QWidget *owner, const QImage &picture, const QString &folder)
{
    QString filter = PictureFilter();
    const QString name = AskForName(
        owner, QStringLiteral("Export picture"), {PictureFilter()}, filter, QStringLiteral("recoloured"),
        [](const QString &chosen, const QString &chosenFilter) { return WithSuffix(chosen, SuffixOfFilter(chosenFilter)); },
        folder);
    if (name.isEmpty())
        return;
    QString error;
    const QByteArray bytes = PngBytes(picture, error);
    if (bytes.isEmpty())
        throw EWriteError(FileSystemName(name), FileSystemName(error));
    WriteFileWhole(FileSystemName(name), bytes, HuesFile(), HueFileStamp, Compared());
}

QString THueExporter::AskForName(QWidget *owner, const QString &title, const QStringList &filters, QString &filter,
                                 const QString &baseName,
                                 const std::function<QString(const QString &chosen, const QString &filter)> &resolve,
                                 const QString &folder)
{
    TFileDialog dialog(owner, title, QFileDialog::AcceptSave, QFileDialog::AnyFile);
    // The question whether to replace a file comes after the refusal of the
    // hues file, so it is asked here rather than by Qt.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filter);
    // Qt adds the default suffix to a name typed without one, and changes
    // the suffix of the name in the box when the type changes.
    dialog.setDefaultSuffix(SuffixOfFilter(filter));
    connect(&dialog, &QFileDialog::filterSelected, &dialog,
            [&dialog](const QString &chosen) { dialog.setDefaultSuffix(SuffixOfFilter(chosen)); });
    dialog.setDirectory(folder.isEmpty() ? m_folder : folder);
    dialog.selectFile(baseName + u'.' + SuffixOfFilter(filter));
    QString name;
    dialog.OnAccept = [&](const QString &chosen) {
        name = resolve(chosen, dialog.selectedNameFilter());
        return MayWrite(dialog, name);
    };

    if (dialog.Choose().isEmpty())
        return {};
    filter = dialog.selectedNameFilter();
    m_folder = QFileInfo(name).absolutePath();
    return name;
}

// The refusal shows in the error box over the dialog, which stays open.
bool THueExporter::MayWrite(TFileDialog &dialog, const QString &name) const
{
    return MayWriteTo(dialog, name, [&] {
        try {
            CheckWriteWhole(FileSystemName(name), HuesFile(), HueFileStamp, Compared());
        } catch (const EWriteError &) {
            // Not a refusal: the write itself meets it again and reports it
            // once the dialog has closed, as any failure to write.
        }
    });
}

std::string THueExporter::HuesFile() const
{
    // Calling an empty std::function would throw, so an unset LoadedFile counts as no file loaded.
    return LoadedFile ? LoadedFile() : std::string();
}

TComparedKept THueExporter::Compared() const
{
    return ComparedFile ? ComparedFile() : TComparedKept();
}
