#pragma once

#include "hue_file.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>

class QWidget;

// Writing what the user names in a save dialog: a hue exported as a palette,
// a PNG strip or text, and the preview's recoloured picture. Both dialogs
// open in one folder, that of the file chosen last, and the export dialog
// offers the type chosen last, for as long as the program runs. Nothing is
// ever written over the hues file shown.
class THueExporter : public QObject {
    Q_OBJECT

public:
    explicit THueExporter(QObject *parent = nullptr);

    // The name of the hues file shown, in the file system's encoding, or an
    // empty name; set by the window that loads it.
    std::function<std::string()> LoadedFile;

    // Asks over owner for a file to export hue index hue to, offering
    // hue-N with the chosen type's suffix, and writes entry there in that
    // type; a name typed without a suffix takes the type's. A cancel writes
    // nothing. Throws EWriteError or EWriteRefused: call it from an
    // event handler, so that the error box shows them.
    void ExportHue(QWidget *owner, int hue, const THueEntry &entry);

    // The same for picture, as a PNG file.
    void SavePicture(QWidget *owner, const QImage &picture);

    // The folder the dialogs open in: the current folder until a file is chosen.
    const QString &Folder() const { return m_folder; }

private:
    // The full name chosen, or an empty name on a cancel. filter is the
    // type offered, and the type chosen on return.
    QString AskForName(QWidget *owner, const QString &title, const QStringList &filters, QString &filter,
                       const QString &baseName);
    std::string HuesFile() const;

    QString m_folder;
    QString m_hueFilter;
};
