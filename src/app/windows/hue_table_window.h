#pragma once

#include "hue_file.h"
#include "hue_overview.h"
#include "hue_search.h"
#include "hue_sheet_geometry.h"
#include "owned_window.h"

#include <QImage>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QBoxLayout;
class QLabel;
class QScrollArea;
class THueResultsPanel;

// "Hue table": a window of its own with the whole table at a glance (see
// hue_overview.h), under a line that names the file, its group count and how
// many hues it shows, then says what each kind of frame shown frames. It
// frames the groups the sheet shows, the marked hue, the hues that stand
// out and the hues that differ from a file compared with; a click on a hue asks to go to it, and the mouse resting on one shows
// its label and name. Its picture fits the window anew at every size, whole
// unless even blocks of one device pixel would not fit. It opens whole on
// its owner's screen, beside its owner and clear of the viewer's other
// windows where a free room shows the whole table, and otherwise where it
// covers the least of them. It is a window of owner's (TOwnedWindow).
//
// While there is a walked search, a list of its hues (hue_results.h) shows
// beside the table, on the side away from the owner. The window widens by
// the list's width where the screen has room on that side, and otherwise
// the table gives up that width; it narrows again when the list goes.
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
    // The hues that stand out, the nearest first to what was searched
    // (nearestTo, as the text line names it: "#204020"); none for an empty
    // list.
    void SetStandOut(std::vector<int> hues, const QString &nearestTo);
    // The hues that differ from the file compared with, and what the text
    // line says of the comparison (DifferencesText); none and an empty text
    // without a comparison.
    void SetDiffering(std::vector<int> hues, const QString &text);

    // The walked search's hues, listed beside the table; nothing takes the
    // list away. The list is made on its first showing.
    void SetResults(std::optional<TWalkedHues> walked);
    // The list, once it has been shown.
    THueResultsPanel *Results() const { return m_results; }

    // A click on a hue, or a row of the list gone to, with its hue index.
    std::function<void(int hue)> OnGoToHue;
    // "Export these hues…" under the list.
    std::function<void()> OnExportResults;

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
    // Sizes the window for its owner's screen and puts it there, among the
    // viewer's other windows, for the frame the window has now.
    void Place();
    // The client size to open at, for a full table at ratio: the one that
    // shows it whole with the largest blocks in a free room of available
    // among others; where no room does, the least size that shows it whole
    // where it covers the least of others; where nothing shows it whole, the
    // whole of available.
    QSize OpeningSize(const QRect &available, const QMargins &frame, const std::vector<QRect> &others,
                      qreal ratio) const;
    // What the line, the margins and the spacing take of a client area
    // width wide.
    QSize Chrome(int width) const;
    // The client size that holds picture, device pixels at ratio, whole.
    QSize ClientSizeFor(QSize picture, qreal ratio) const;
    // The layout a scroll area whose viewport, without scroll bars, is room
    // shows: the whole picture where it fits, and otherwise one that leaves
    // room for a vertical scroll bar.
    TOverviewLayout FitScrolled(QSize room, qreal ratio) const;
    // Fits the picture to the scroll area, drawing it anew when its layout
    // or ratio changes, or always when redraw is set.
    void FitPicture(bool redraw = false);
    void ChangeMarks(TOverviewMarks marks);
    // The width the list takes beside the table, with the spacing before it.
    int ResultsWidth() const;
    // Widens the window by the list's width on the side away from the
    // owner, where the screen has room, as the list comes; narrows it again
    // as the list goes.
    void MakeRoomForResults(bool shown);
    QString TextLine() const;
    QString LongestLine() const;
    std::optional<int> HueAt(QPointF logical) const;

    QBoxLayout *m_column;
    THueResultsPanel *m_results = nullptr;
    // How far the window widened for the list, to the left (negative) or to
    // the right; 0 when it did not.
    int m_widenedBy = 0;
    const THueGroups *m_table = nullptr;
    QString m_path;
    QString m_nearestTo;
    QString m_differingText;
    TOverviewLayout m_layout;
    TOverviewMarks m_marks;
    QImage m_image;
    // Whether the window has been placed on its first showing, and for
    // which frame: a window manager tells the frame only after the window
    // shows, and the window is placed again then.
    bool m_placed = false;
    bool m_frameKnown = false;
    QMargins m_placedFrame;
};
