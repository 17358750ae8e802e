#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <string>

class QWidget;

// The open-file dialog, shown modally by Execute. It is Qt's own file dialog
// rather than the desktop's, so a typed name behaves alike everywhere: any
// typed name is accepted, whether or not it exists. FileName is replaced only
// when a file is chosen; it is kept across cancels and offered again as the
// initial selection.
class TOpenDialog : public QObject {
    Q_OBJECT

public:
    explicit TOpenDialog(QWidget *owner);

    // Shows the dialog and returns whether a file was chosen.
    bool Execute();

    // The chosen file's full path, in the file system's encoding.
    const std::string &FileName() const { return m_fileName; }
    void SetFileName(const std::string &fileName) { m_fileName = fileName; }

    // Entries of "description|pattern", separated by "|"; several patterns of
    // one entry are separated by ";".
    const QString &Filter() const { return m_filter; }
    void SetFilter(const QString &filter) { m_filter = filter; }

private:
    QStringList NameFilters() const;

    QWidget *m_owner;
    std::string m_fileName;
    QString m_filter;
};
