#pragma once

#include "hue_edits.h"
#include "hue_finder.h"

#include <QObject>

#include <optional>
#include <functional>
#include <string>

class QAction;
class QPoint;
class QWidget;
class THueEditor;
class THueMark;
class THueWindows;
class TComparedFile;
class TLoadedFile;

// What the user can do with hues from any window of the viewer: the hue
// keys, the same in every window and with the same meaning wherever they are
// pressed (docs/keys.tsv lists them), and the hue menu that offers them over
// the main window. The find (THueFinder), the hue windows (THueWindows) and
// the edits (THueEdits) are its parts; it ties them to the mark, to every
// load and to every change of the table.
class THueActions : public QObject {
    Q_OBJECT

public:
    // file is the file loaded, which FileLoaded keeps up to date; compared
    // the file it is compared with; editor makes the changes of the table.
    THueActions(QWidget *mainWindow, THueMark *mark, TLoadedFile &file, TComparedFile &compared,
                THueEditor &editor);

    // The hue keys bound in a window, which its menu offers too.
    struct THueKeys {
        QAction *Find;
        QAction *Details;
        QAction *Copy;
        QAction *Export;
        QAction *Import;
        QAction *Preview;
        QAction *Table;
        QAction *Similar;
        QAction *Compare;
    };
    // Binds the hue keys in window, once per window.
    THueKeys AddHueKeys(QWidget &window);

    // What Save and Save as do, asked from owner, the window where the key
    // was pressed.
    std::function<void(QWidget &owner)> OnSave;
    std::function<void(QWidget &owner)> OnSaveAs;

    THueFinder &Finder() { return m_finder; }
    THueWindows &Windows() const { return *m_windows; }

    // The hue menu over the main window at point (global): with hue, what
    // can be done with it and what needs no hue; without, only the latter.
    void ShowHueMenu(const QPoint &at, bool hue);
    // The hue menu the keyboard asks for: at the marked row while the sheet
    // shows it, and otherwise at sheetTopLeft (global) with only what needs
    // no hue.
    void ShowHueMenuByKey(const QPoint &sheetTopLeft);

    // Puts the marked hue on the clipboard as text, if the table holds it.
    void CopyMarked() const;
    // Saves the marked hue through the export dialog over owner, if one is marked.
    void ExportMarked(QWidget *owner);
    // Replaces hue with the other file's hue of its number, as one step of
    // the history; nothing without a comparison, or when the other file or
    // the table lacks the hue.
    void TakeFromOther(std::optional<int> hue);

    // HueGroups now holds the file of that name.
    void FileLoaded(const std::string &fileName);
    // A hue of the table has changed.
    void TableChanged();
    // The table was saved as the file of that name, which it now is: the
    // same table, the mark kept, under another name.
    void FileSavedAs(const std::string &fileName);
    // The sheet now shows the view starting at firstGroup.
    void SheetDrawn(int firstGroup);

private:
    QWidget *m_main;
    THueMark *m_mark;
    TLoadedFile &m_file;
    TComparedFile &m_compared;
    THueEditor &m_editor;
    THueFinder m_finder;
    THueEdits m_edits;
    THueWindows *m_windows;
    THueKeys m_mainKeys{};
};
