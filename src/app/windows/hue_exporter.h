#pragma once

#include "hue_file.h"
#include "safe_write.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

class QWidget;
class TFileDialog;
struct THueFormatType;

// Writing what the user names in a save dialog: a hue exported as a palette,
// a PNG strip or text, and the preview's recoloured picture. Both dialogs
// open in one folder, that of the file chosen last, and the export dialog
// offers the type chosen last, for as long as the program runs. Nothing is
// ever written over the hues file shown or the file being compared with it:
// a name that is one of them is refused as it is chosen, before the question whether to replace a file that
// exists, and the dialog stays open for another.
class THueExporter : public QObject {
    Q_OBJECT

public:
    explicit THueExporter(QObject *parent = nullptr);

    // The name of the hues file shown, in the file system's encoding, or an
    // empty name; set by the window that loads it.
    std::function<std::string()> LoadedFile;
    // The file being compared with it, which is never written either; set
    // by the window that reads it.
    std::function<TComparedKept()> ComparedFile;

    // What a hue index stands for in the table shown when the dialog is
    // accepted: its entry, or nullptr when the table no longer holds it.
    using TEntryOf = std::function<const THueEntry *(int hue)>;

    // Asks over owner for a file to export hue index hue to, offering hue-N
    // with the chosen type's suffix. A name typed with the suffix of a type
    // is written in that type, whatever the type chosen; a name without a
    // suffix takes the chosen type's; a name with any other suffix is kept
    // and written in the chosen type. The hue is taken by its index once the
    // dialog is accepted (entryOf), not before. A cancel writes nothing.
    // Throws EWriteError or EWriteRefused: call it from an event handler, so
    // that the error box shows them.
    void ExportHue(QWidget *owner, int hue, const TEntryOf &entryOf);

    // The same for hues, one or more hue indexes in their order, written as
    // one palette (HueListFileBytes) that searched names, offering "hues".
    // Hues the table no longer holds once the dialog is accepted are left
    // out; with none left, nothing is written.
    void ExportHues(QWidget *owner, const QString &searched, const std::vector<int> &hues, const TEntryOf &entryOf);

    // The same for picture, as a PNG file; the dialog opens in folder when
    // one is given (the picture's own), otherwise in Folder().
    void SavePicture(QWidget *owner, const QImage &picture, const QString &folder = {});

    // The folder the dialogs open in: the current folder until a file is chosen.
    const QString &Folder() const { return m_folder; }

private:
    // The full name to write, or an empty name on a cancel. filter is the
    // type offered, and the type chosen on return; resolve makes the name to
    // write of the name chosen and the filter chosen with it.
    QString AskForName(QWidget *owner, const QString &title, const QStringList &filters, QString &filter,
                       const QString &baseName,
                       const std::function<QString(const QString &chosen, const QString &filter)> &resolve,
                       const QString &folder = {});
    // The full name to write a hue file to, and in type the type to write
    // it in; an empty name on a cancel.
    QString AskForHueName(QWidget *owner, const QString &title, const QString &baseName, const THueFormatType *&type);
    // Whether the dialog may close on name: not the hues file shown, and
    // either no file yet or one the user agrees to replace.
    bool MayWrite(TFileDialog &dialog, const QString &name) const;
    std::string HuesFile() const;
    TComparedKept Compared() const;

    QString m_folder;
    QString m_hueFilter;
};
