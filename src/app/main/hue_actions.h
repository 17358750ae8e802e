#pragma once

#include "hue_find.h"
#include "hue_search.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>
#include <string>

class QAction;
class QMenu;
class QPoint;
class QWidget;
class THueDetails;
class THueExporter;
class THueMark;
class THuePreview;
class THueTableWindow;

// What the user can do with hues from any window of the viewer, and the
// windows that show them: the find and its walked search, the details
// window, the copy, the export, the Hue table window and the Preview. Each
// window the viewer shows takes the same hue keys (AddHueKeys), with the
// same meaning wherever they are pressed: Ctrl+G and Ctrl+F find, F3 and
// Shift+F3 go on with the walked search, Ctrl+Up and Ctrl+Down move the
// mark, Ctrl+I and Alt+Return show the details, Ctrl+C copies the marked
// hue, Ctrl+E exports it, Ctrl+T shows the Hue table and Ctrl+Shift+P the
// Preview. The windows are made on first use, and follow the mark, the
// sheet and every load from then on.
class THueActions : public QObject {
    Q_OBJECT

public:
    THueActions(QWidget *mainWindow, THueMark *mark);

    // The hue keys bound in a window, which its menu offers too.
    struct THueKeys {
        QAction *Find;
        QAction *Details;
        QAction *Copy;
        QAction *Export;
        QAction *Preview;
        QAction *Table;
    };
    // Binds the hue keys in window, once per window.
    THueKeys AddHueKeys(QWidget &window);

    // The windows, once they have been opened.
    THueDetails *Details() const;
    THueTableWindow *Table() const;
    THuePreview *Preview() const;

    // The hue menu over the main window at point (global): with hue, what
    // can be done with it and what needs no hue; without, only the latter.
    void ShowHueMenu(const QPoint &at, bool hue);
    // The hue menu the keyboard asks for: at the marked row while the sheet
    // shows it, and otherwise at sheetTopLeft (global) with only what needs
    // no hue.
    void ShowHueMenuByKey(const QPoint &sheetTopLeft);

    // The find dialog over owner, the window the key was pressed in,
    // offering the text searched last.
    void OpenFind(QWidget *owner);
    // The walked search's next or previous hue; the dialog, to ask, without
    // a walked search or when it finds nothing any more.
    void FindAgain(TFindDirection direction, QWidget *owner);
    // Opens the details window on the marked hue, if one is marked.
    void ShowDetails();
    // Puts the marked hue on the clipboard as text, if the table holds it.
    void CopyMarked() const;
    // Opens the Hue table window.
    void ShowTable();
    // Opens the Preview window.
    void ShowPreview();
    // Saves the marked hue through the export dialog over owner, if one is marked.
    void ExportMarked(QWidget *owner);

    // HueGroups now holds the file of that name.
    void FileLoaded(const std::string &fileName);
    // The sheet now shows the view starting at firstGroup.
    void SheetDrawn(int firstGroup);

private:
    void Find(QWidget *owner, const QString &text, const QString &message);
    // The mark has changed, or a load has replaced the table.
    void MarkChanged();
    // The walked search may have changed: what the windows show of it.
    void SearchChanged();
    void ShowInDetails(int hue);
    QString LoadedPath() const;
    THueExporter &Exporter();

    QWidget *m_main;
    THueMark *m_mark;
    THueKeys m_mainKeys{};
    QPointer<THueDetails> m_details;
    QPointer<THueTableWindow> m_table;
    QPointer<THuePreview> m_preview;
    THueExporter *m_exporter = nullptr;
    THueSearch m_search;
};
