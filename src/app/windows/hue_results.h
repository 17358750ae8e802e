#pragma once

#include "hue_file.h"
#include "hue_search.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;

// The walked search's hues all at once, beside the Hue table: what was
// searched above, one row per hue in the walk's order, and "Export these
// hues…" below. A row shows the hue's label and name, a strip of its 32
// colours and its distance where the search has one. Every row is as high
// as every other, and is read from the model only when it shows, so a list
// of every hue costs no more to open than a list of a few.

// The rows: the hues listed, read from the table as they are asked for.
class THueResultsModel : public QAbstractListModel {
public:
    // What a row gives beside its label and name (Qt::DisplayRole).
    enum TRole {
        HueRole = Qt::UserRole, // the hue index
        DistanceRole,           // the distance as the user reads it, or nothing
        ColoursRole,            // the 32 colours shown (TStripColours)
    };

    using QAbstractListModel::QAbstractListModel;

    // Lists the hues of walked in table (nullptr before any load), which
    // must stay until the next call.
    void SetWalk(const THueGroups *table, TWalkedHues walked);
    const TWalkedHues &Walk() const { return m_walked; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // The row of a hue, or nothing when it is not listed.
    std::optional<int> RowOf(int hue) const;

private:
    const THueGroups *m_table = nullptr;
    TWalkedHues m_walked;
    std::vector<int> m_rows; // by hue index, -1 for a hue not listed
};

// The 32 colours of a row, as ColoursRole gives them.
using TStripColours = std::array<QRgb, HueColorsPerEntry>;

// Draws a row: the label and name on a line, and under it the strip of
// colours with the distance after it. Its size is the same for every row.
class THueResultsDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The width of one colour of the strip, and its height.
    static constexpr int StripStep = 7;
    static constexpr int StripHeight = 12;
    // Round a row's contents, and between its parts.
    static constexpr int Padding = 3;

    // The size of every row, for the font the list is drawn in.
    static QSize RowSize(const QFontMetrics &metrics);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// The list view of model: a row made current by a key or by a click asks
// to go to its hue, once per click.
class THueResultsView : public QListView {
public:
    THueResultsView(THueResultsModel &model, QWidget *parent);

    // Asked with the hue index of the row gone to.
    std::function<void(int hue)> OnGoToHue;
    // Makes the row of hue the current and selected one, and shows it,
    // without asking to go to it; none for a hue not listed.
    void Follow(std::optional<int> hue);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void GoTo(const QModelIndex &index);

    THueResultsModel &m_model;
    bool m_following = false;
    bool m_pressing = false;
};

// The list with its heading and its button, as the Hue table shows it.
class THueResultsPanel : public QWidget {
public:
    explicit THueResultsPanel(QWidget *parent);

    // Lists walked over table (nullptr before any load), which must stay
    // until the next call.
    void ShowResults(const THueGroups *table, TWalkedHues walked);
    // The hue marked, which is the row selected while it is listed.
    void SetMarked(std::optional<int> hue);

    const TWalkedHues &Walked() const { return m_model.Walk(); }

    // A row gone to, with its hue index; "Export these hues…".
    std::function<void(int hue)> OnGoToHue;
    std::function<void()> OnExport;

    QLabel *ResultsSwatch;
    QLabel *ResultsHeading;
    THueResultsView *ResultsList;
    QPushButton *ExportResults;

private:
    THueResultsModel m_model;
    std::optional<int> m_marked;
};
