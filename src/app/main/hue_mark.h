#pragma once

#include "hue_file.h"
#include "hue_hit.h"

#include <QObject>
#include <QPoint>

#include <functional>
#include <optional>

class QWidget;
class TImage;
class TLoadedFile;
class TMarkOutline;
class TScrollBar;

// The one hue at most that the user has marked in the main window, by a
// click, the find or Ctrl+Up and Ctrl+Down, and its outline over the sheet.
// The marked hue is a hue index of the loaded file's table; it is kept across
// loads of the same file and cleared by a load of another.
class THueMark : public QObject {
    Q_OBJECT

public:
    // The outline lies over the label column and the sheet in sheetBox's
    // client area; bar is the scroll bar that chooses the first group shown,
    // and drawnFirstGroup tells the first group of the sheet as last drawn
    // (none before the first drawing), which the bar runs ahead of while a
    // key is held; file is the file loaded.
    THueMark(QWidget *sheetBox, TScrollBar *bar, std::function<std::optional<int>()> drawnFirstGroup,
             const TLoadedFile &file);

    // Clicks on image mark the hue at the point, double clicks also raise
    // OnOpen, and right clicks raise OnMenu; hitAt tells what the image
    // shows at a point.
    void Attach(TImage &image, std::function<std::optional<THueHit>(QPoint at)> hitAt);

    // The sheet has been drawn again.
    void SheetDrawn();
    // A file has been loaded: another file than the one loaded before clears
    // the mark, the same file again keeps it.
    void FileLoaded(bool anotherFile);

    // The index of the marked hue, if one is marked.
    std::optional<int> MarkedHue() const { return m_marked; }
    // The first group of the sheet as last drawn.
    std::optional<int> DrawnFirstGroup() const { return m_drawnFirstGroup(); }
    // The marked hue's entry, while the table holds it.
    const THueEntry *MarkedEntry() const;

    // Marks hue and scrolls the sheet, as one action of the bar, so that the
    // hue's group is the first shown (the last view for the last two groups).
    void GoTo(int hue);
    // Moves the mark step hues on (with nothing marked, to the first hue
    // shown); a hue that leaves the view takes the view with it.
    void Step(int step);
    void Clear();

    // Raised whenever the marked hue changes, and after every load.
    std::function<void()> OnChange;
    // Raised by a double click on a row with data, once it is marked.
    std::function<void()> OnOpen;
    // Raised by a right click, where it was on the screen, and whether it
    // was on a row with data, which it marked.
    std::function<void(QPoint globalAt, bool hue)> OnMenu;

    // The point of the screen just under the marked row's label, while the
    // sheet shows the row.
    std::optional<QPoint> MarkedRowPoint() const;

private:
    void Mark(std::optional<int> hue);
    bool MarkAt(const std::optional<THueHit> &hit);
    void PlaceOutline();
    void Changed();

    TScrollBar *m_bar;
    TMarkOutline *m_outline;
    std::function<std::optional<int>()> m_drawnFirstGroup;
    const TLoadedFile &m_file;

    std::optional<int> m_marked;
};
