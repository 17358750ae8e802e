#pragma once

#include "hue_file.h"
#include "hue_overview.h"
#include "hue_sheet_geometry.h"
#include "owned_window.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QScreen;
class QScrollArea;

// "Hue table": a window of its own with the whole table at a glance (see
// hue_overview.h), under a line that names the file, its group count and how
// many hues it shows. It frames the groups the sheet shows, the marked hue
// and the hues that stand out; a click on a hue asks to go to it, and the
// mouse resting on one shows its label and name. It opens at a size that
// shows the whole table on its owner's screen, or as large as the screen
// allows, scrolling; resized, its blocks grow and shrink by whole device
// pixels. It is a window of owner's (TOwnedWindow).
class THueTableWindow : public TOwnedWindow {
    Q_OBJECT

public:
    explicit THueTableWindow(QWidget *owner);

    // Shows table, as loaded from the file at path, drawn anew; nullptr
    // before any load. The window reads names from table for its tooltips,
    // so it must stay until the next call.
    void ShowTable(const THueGroups *table, const QString &path);
    // The first of the three groups the sheet last drew.
    void SetSheetView(std::optional<int> firstGroup);
    void SetMarked(std::optional<int> hue);
    // How many of a ranking's nearest hues stand out: as many as the sheet
    // shows at once.
    static constexpr int StandOutHueCount = GroupsShown * HuesPerGroup;
    // The hues that stand out; none for an empty list.
    void SetStandOut(std::vector<int> hues);

    // A click on a hue, with its hue index.
    std::function<void(int hue)> OnGoToHue;

    // The picture as drawn last: device pixels, its ratio set; null without
    // a table to show.
    const QImage &Image() const { return m_image; }
    const TOverviewLayout &Layout() const { return m_layout; }

    QLabel *TableText;
    QScrollArea *TableScroll;
    QWidget *TableImage;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void ScreenChanged() override;

private:
    // Puts the window at the top left of the screen's available area, at
    // its opening size.
    void PlaceOn(const QScreen &screen);
    // The size that shows the whole of a full table on screen, or the most
    // of it that room (the available area less the window's frame) holds.
    QSize OpeningSize(const QScreen &screen, QSize room) const;
    // Fits the picture to the scroll area's viewport, drawing it anew when
    // its layout or ratio changes, or always when redraw is set.
    void FitPicture(bool redraw = false);
    void ChangeMarks(TOverviewMarks marks);
    std::optional<int> HueAt(QPointF logical) const;

    const THueGroups *m_table = nullptr;
    TOverviewLayout m_layout;
    TOverviewMarks m_marks;
    QImage m_image;
    // Whether the window has been placed on its first showing.
    bool m_placed = false;
};
