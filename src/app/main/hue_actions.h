#pragma once

#include "hue_finder.h"

#include <QObject>

#include <functional>
#include <string>

class QAction;
class QPoint;
class QWidget;
class THueMark;
class THueWindows;
class TLoadedFile;

// What the user can do with hues from any window of the viewer: the hue
// keys, the same in every window and with the same meaning wherever they are
// pressed (docs/keys.tsv lists them), and the hue menu that offers them over
// the main window. The find (THueFinder) and the hue windows (THueWindows)
// are its parts; it ties them to the mark and to every load.
class THueActions : public QObject {
    Q_OBJECT

public:
    // file is the file loaded, which FileLoaded keeps up to date.
    THueActions(QWidget *mainWindow, THueMark *mark, TLoadedFile &file);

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

    // HueGroups now holds the file of that name.
    void FileLoaded(const std::string &fileName);
    // The table was saved as the file of that name, which it now is: the
    // same table, the mark kept, under another name.
    void FileSavedAs(const std::string &fileName);
    // The sheet now shows the view starting at firstGroup.
    void SheetDrawn(int firstGroup);

private:
    QWidget *m_main;
    THueMark *m_mark;
    TLoadedFile &m_file;
    THueFinder m_finder;
    THueWindows *m_windows;
    THueKeys m_mainKeys{};
};
