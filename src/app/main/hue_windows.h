#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QWidget;
class TComparedFile;
class THueDetails;
class THueExporter;
class THueFinder;
class THueMark;
class THuePreview;
class THueTableWindow;
struct TPreviewCandidate;
class TLoadedFile;

// The hue windows of the main window: the details, the Hue table and the
// Preview. Each is made on its first showing, never before, and from then
// on follows the mark, the sheet, every load and the walked search. The
// exporter, which the Preview saves through, is made on first use too.
class THueWindows : public QObject {
    Q_OBJECT

public:
    THueWindows(QWidget *mainWindow, THueMark &mark, const TLoadedFile &file, const TComparedFile &compared,
                THueFinder &finder);

    // Raised for each window once it is made, to bind its keys.
    std::function<void(QWidget &window)> OnWindowMade;
    // Raised once the details window is made, to take what it asks.
    std::function<void(THueDetails &details)> OnDetailsMade;
    // The details window's "Take from the other file", for hue index hue.
    std::function<void(int hue)> OnTake;

    // The windows, once they have been opened.
    THueDetails *Details() const;
    THueTableWindow *Table() const;
    THuePreview *Preview() const;
    THueExporter &Exporter();

    // Shows a window, made now if need be, and makes it the active one. The
    // details window opens only on a marked hue.
    void ShowDetails();
    void ShowTable();
    void ShowPreview();

    // What the windows follow: a load, a change of the table's hues, a
    // drawing of the sheet showing the view that starts at firstGroup, the
    // mark, the walked search.
    void FileLoaded();
    void TableChanged();
    void SheetDrawn(int firstGroup);
    void MarkChanged();
    void SearchChanged();

private:
    void ShowInDetails(int hue);
    std::vector<TPreviewCandidate> PreviewCandidates();
    void ExportResults();
    static void Activate(QWidget &window);

    QWidget *m_main;
    THueMark &m_mark;
    const TLoadedFile &m_file;
    const TComparedFile &m_compared;
    THueFinder &m_finder;
    QPointer<THueDetails> m_details;
    QPointer<THueTableWindow> m_table;
    QPointer<THuePreview> m_preview;
    THueExporter *m_exporter = nullptr;
};
