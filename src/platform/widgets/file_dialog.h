#pragma once

#include <QFileDialog>
#include <QString>

#include <functional>
#include <string>

// Qt's own file dialog rather than the desktop's, so that a typed name
// behaves alike everywhere, with a size grip, as every file dialog of the
// program is.
class TFileDialog : public QFileDialog {
    Q_OBJECT

public:
    TFileDialog(QWidget *owner, const QString &title, AcceptMode mode, FileMode files);

    // Shows the dialog modally and returns the full name of the file
    // chosen, or an empty name on a cancel.
    QString Choose();

    // Asked with the full name of a file the user accepts (a folder is
    // opened instead, as always): the dialog closes only when it returns
    // true, and otherwise stays open for another choice.
    std::function<bool(const QString &fileName)> OnAccept;

    void accept() override;
};

// Whether a save dialog (with DontConfirmOverwrite) may close on name: the
// save's own refusals come first, refuse throwing one, which shows in a box
// over the dialog, and the dialog stays open for another name; only then is
// the user asked, as Qt's own save dialog asks, whether to replace a file
// that is at the name.
bool MayWriteTo(QWidget &dialog, const QString &name, const std::function<void()> &refuse);

// A name chosen in a dialog in the file system's encoding, as the viewer
// keeps names.
std::string FileSystemName(const QString &name);
