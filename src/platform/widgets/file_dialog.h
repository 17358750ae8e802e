#pragma once

#include <QFileDialog>
#include <QString>

#include <functional>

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

// Asks over dialog, a save dialog, whether to replace the file name, as Qt's
// own save dialog asks: for a save that first refuses some names itself,
// and only then asks (DontConfirmOverwrite).
bool AskToReplace(QWidget &dialog, const QString &name);
