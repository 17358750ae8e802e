#pragma once

#include <QString>

class QAction;
class QWidget;
class THueDetails;
class THueEditor;
class THueMark;

// The changes the user asks for from any window, each made on the editor's
// document as one step and told to every view through the editor: undo and
// redo, the clipboard's hue pasted over the marked hue, a palette file
// imported into it, and what the details window asks for its hue. Every
// hue is taken by its number when the change is made, never kept across a
// dialog.
class THueEdits {
public:
    THueEdits(THueEditor &editor, const THueMark &mark);

    // The edit keys bound in a window, which its menu offers too.
    struct TEditKeys {
        QAction *Undo;
        QAction *Redo;
        QAction *Paste;
        QAction *Import;
    };
    // Binds the edit keys in window, once per window; a box they raise
    // shows over it.
    TEditKeys AddEditKeys(QWidget &window);

    // The details window's colours, names and ramps become changes.
    void Attach(THueDetails &details);

    // Replaces the marked hue with the hue on the clipboard, or says over
    // owner that the clipboard holds none; with nothing marked, nothing.
    void PasteMarked(QWidget *owner);
    // Reads a palette file chosen in a dialog over owner into the marked
    // hue's colours, or says over owner why it cannot; with nothing marked,
    // nothing.
    void ImportMarked(QWidget *owner);

private:
    // Why name cannot be hue index hue's, or an empty text once it is.
    QString SetName(int hue, const QString &name);

    THueEditor &m_editor;
    const THueMark &m_mark;
    // The palette file chosen last, which the import dialog offers again.
    QString m_importFile;
};
