#pragma once

#include "hue_find.h"
#include "hue_hit.h"

#include <QObject>
#include <QPointer>
#include <QPoint>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class QWidget;
class TImage;
class TMarkOutline;
class TScrollBar;
class THueDetails;

// The one hue at most that the user has marked in the main window, by a
// click, the find or Ctrl+Up and Ctrl+Down, and what goes with it: its
// outline over the sheet, the find dialog, the details window and the copy.
// It takes its keys in the main window whichever control has the focus:
// Ctrl+G and Ctrl+F find, F3 and Shift+F3 find the last name again, Escape
// clears the mark, Ctrl+Up and Ctrl+Down move it, Alt+Return and Ctrl+I show
// the details, Ctrl+C copies.
class THueMark : public QObject {
    Q_OBJECT

public:
    // The outline lies over the label column and the sheet in sheetBox's
    // client area; bar is the scroll bar that chooses the first group shown.
    THueMark(QWidget *window, QWidget *sheetBox, TScrollBar *bar);

    // Clicks on image mark the hue at the point, double clicks also show its
    // details; hitAt tells what the image shows at a point.
    void Attach(TImage &image, std::function<std::optional<THueHit>(QPoint at)> hitAt);

    // The sheet now shows the view starting at firstGroup.
    void SheetDrawn(int firstGroup);
    // HueGroups now holds the file of that name: a file other than the one
    // loaded before clears the mark, the same file again keeps it.
    void FileLoaded(const std::string &fileName);

    // The index of the marked hue, if one is marked.
    std::optional<int> MarkedHue() const { return m_marked; }
    // The details window, once it has been opened.
    THueDetails *Details() const;

    // What the keys do. The find dialog opens over owner, the window the key
    // was pressed in, offering the text typed last and showing message.
    void OpenFind(QWidget *owner, const QString &message = {});
    // The next or the previous hue named like the last name searched; the
    // dialog, to ask, before any name search or when none is found.
    void FindAgain(TFindDirection direction, QWidget *owner);
    // Moves the mark step hues on (with nothing marked, to the first hue shown).
    void Step(int step);
    void Clear();
    // Opens the details window on the marked hue, if one is marked.
    void ShowDetails();
    // Puts the marked hue on the clipboard as text, if the table holds it.
    void CopyMarked() const;

private:
    const THueGroups *LoadedTable() const;
    void Mark(std::optional<int> hue);
    void GoToFound(int hue);
    bool MarkAt(const std::optional<THueHit> &hit);
    void PlaceOutline();
    void AddStepAndFindKeys(QWidget &window);

    QWidget *m_window;
    TScrollBar *m_bar;
    TMarkOutline *m_outline;
    QPointer<THueDetails> m_details;

    std::optional<int> m_marked;
    std::optional<int> m_drawnFirstGroup;
    std::optional<std::string> m_loadedFile;
    QString m_lastText;
    std::optional<THueQuery> m_lastNameQuery;
};
