/*
 * Tests how the main window answers the mouse: tooltips over the sheet and the label column, wheel
 * turns over either image, and files dropped on the window. Tests write generated hue files into a
 * temporary folder, load them through the dialog or by a drop, send events, and compare tooltips,
 * bar position, table bytes and the drawn sheet. The window is reached through the global Form1
 * and the loaded table through HueGroups, so the tests rely on init() and cleanup() running around
 * them. Files that must be told apart get different salts, which the drawn sheet gives away.
 */
#include "button.h"
#include "error_box.h"
#include "hue_color.h"
#include "hue_file.h"
#include "hue_fixture.h"
#include "hue_sheet_geometry.h"
#include "image_control.h"
#include "main_window_driver.h"
#include "open_dialog.h"
#include "scroll_bar.h"
#include "scroll_box.h"
#include "scroll_notes.h"
#include "sheet_images.h"
#include "unit1.h"
#include "widget_driver.h"

#include <QDir>
#include <QHelpEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace {

// A point of the sheet, in the scroll box's client area.
QPoint OnSheet(int x, int y)
{
    // Only x is shifted. y is the same in both, so row r of the view starts at y = 24 * r.
    return QPoint(SheetLeftOfLabels + x, y);
}

} // namespace

// Qt Test runs init() before and cleanup() after each data row of a test. A slot ending in _data
// fills the table for the slot it is named after.
class TestForm1Mouse : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void toolTips_data();
    void toolTips();
    void noToolTipBeforeAnyDrawing();
    void toolTipShowsTheGroupsDrawnNotTheBar();
    void toolTipReadsTheTableAsItIsNow();
    void restingTheMouseShowsTheToolTip();

    void wheelNotches_data();
    void wheelNotches();
    void wheelBeforeAnyFileDrawsNothing();

    void dropLoadsTheFile_data();
    void dropLoadsTheFile();
    void droppedFileIsTheDialogsName();
    void dropOfAMissingFileShowsTheOpenError();
    void dropsThatDoNothing_data();
    void dropsThatDoNothing();

private:
    // The default name is the same each time, so a second call replaces the first file unless it
    // gives another name.
    QString WriteFixture(const HueFileBuilder &builder, const QString &name = QStringLiteral("hues.mul"));
    QString HoverAt(QPoint inBox);
    void Wheel(QWidget *image, int delta);
    void RecordNotifications();

    QTemporaryDir m_dir;
    // RecordNotifications() lets the scroll bar add to this vector, so it must outlive the window.
    // cleanup() closes the window long before this object goes.
    std::vector<ScrollNote> m_notifications;
};

void TestForm1Mouse::init()
{
    // When a check fails here, Qt Test skips the test function, so the tests can use Form1 without
    // checking it.
    QVERIFY(m_dir.isValid());
    QVERIFY(OpenMainWindow());
    // The tests compare exact counts, so notes left by an earlier test must go.
    m_notifications.clear();
}

void TestForm1Mouse::cleanup()
{
    CloseMainWindow();
    // The tooltip is a window of its own and may take a moment to go. Without the wait it could
    // still be up when the next test looks for one.
    QTRY_VERIFY(!QToolTip::isVisible());
}

QString TestForm1Mouse::WriteFixture(const HueFileBuilder &builder, const QString &name)
{
    return builder.writeTo(m_dir.path(), name);
}

// Loads path through the open dialog, as a user does.
// Rests the mouse at a point of the scroll box's client area, over whichever
// image lies on top there, and returns the tooltip that shows.
QString TestForm1Mouse::HoverAt(QPoint inBox)
{
    QToolTip::hideText();
    // Hiding takes a moment; a tooltip still going would be reused.
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
        return QStringLiteral("(the previous tooltip stayed)");
    // childAt() counts from the widget's corner, frame included, while inBox counts from inside
    // the frame.
    const QPoint boxPoint = Form1->ScrollBox1->contentsRect().topLeft() + inBox;
    // The topmost child is taken, so where the label column overlaps the sheet the label image
    // gets the event. A point over no child gives an empty text, just like a child that shows no
    // tooltip.
    QWidget *image = Form1->ScrollBox1->childAt(boxPoint);
    if (!image)
        return {};
    const QPoint at = image->mapFrom(Form1->ScrollBox1, boxPoint);
    // Qt sends this event once the mouse has rested. Sending it directly skips that delay, which
    // restingTheMouseShowsTheToolTip() goes through for real.
    QHelpEvent help(QEvent::ToolTip, at, image->mapToGlobal(at));
    QApplication::sendEvent(image, &help);
    return ShownToolTip();
}

void TestForm1Mouse::Wheel(QWidget *image, int delta)
{
    const QPointF at = image->rect().center();
    // Qt counts the wheel angle in eighths of a degree, so 120 is one notch of 15 degrees. The
    // pixel delta stays empty, as for a plain wheel.
    QWheelEvent wheel(at, image->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(image, &wheel);
}

// Records every scroll notification from now on, still passing it to the window.
void TestForm1Mouse::RecordNotifications()
{
    // Call this after any loading, so that the counts checked later are the wheel's notifications
    // alone.
    RecordScrollNotes(Form1->ScrollBar1, m_notifications);
}

void TestForm1Mouse::toolTips_data()
{
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("position");
    QTest::addColumn<QPoint>("inBox");
    QTest::addColumn<QString>("text");

    // Swatches start 200 pixels into the sheet and are 14 wide: x = 213 gives 13 / 14 = 0 and x =
    // 214 gives 14 / 14 = 1. A word has five bits for each channel, shown times 8, so 0x7C00 is
    // red 31 * 8 = 0xF8. Bit 15 doesn't change the colour shown.
    QTest::newRow("swatch 0") << 3 << 0 << OnSheet(200, 5)
                              << "Hue 1 (0x1)\nColour 0: 0xFFFF, shown as #F8F8F8";
    QTest::newRow("swatch 0, last column") << 3 << 0 << OnSheet(213, 23)
                                           << "Hue 1 (0x1)\nColour 0: 0xFFFF, shown as #F8F8F8";
    QTest::newRow("swatch 1, first column") << 3 << 0 << OnSheet(214, 0)
                                            << "Hue 1 (0x1)\nColour 1: 0x7C00, shown as #F80000";
    // Swatch 30 starts at 200 + 14 * 30 = 620 and would end at 633, but the sheet's last column is
    // 631.
    QTest::newRow("swatch 30, last column shown") << 3 << 0 << OnSheet(631, 24)
                                                  << "Hue 2 (0x2)\nColour 30: 0x0421, shown as #080808";
    QTest::newRow("right of the sheet") << 3 << 0 << OnSheet(632, 24) << QString();
    QTest::newRow("name cell") << 3 << 0 << OnSheet(50, 5) << "Hue 1 (0x1)\nName: Pale red";
    QTest::newRow("last name cell") << 3 << 0 << OnSheet(199, 5) << "Hue 1 (0x1)\nName: Pale red";
    // The sheet's first column lies under the label column's last.
    QTest::newRow("label column over the sheet") << 3 << 0 << OnSheet(0, 5) << "Hue 1 (0x1)\nName: Pale red";
    // y = 29 is row 29 / 24 = 1, hue 2. A hue that the test doesn't name has the builder's own
    // name, made of its number and the file's salt, here 0.
    QTest::newRow("label") << 3 << 0 << QPoint(10, 29) << "Hue 2 (0x2)\nName: Hue 2/0";
    QTest::newRow("markup in a name is text") << 3 << 0 << QPoint(10, 48)
                                              << "Hue 3 (0x3)\nName: <b>two  spaces</b>";
    // y = 575 is row 23, the last of three groups of eight, and x = 300 is swatch 100 / 14 = 7.
    QTest::newRow("third group, last row") << 3 << 0 << OnSheet(300, 575)
                                           << "Hue 24 (0x18)\nColour 7: 0x001F, shown as #0000F8";
    // Two groups hold 16 hues, so y = 400, row 16, is the first row without data.
    QTest::newRow("row beyond the table, swatch") << 2 << 0 << OnSheet(300, 400) << QString();
    QTest::newRow("row beyond the table, label") << 2 << 0 << QPoint(10, 400) << QString();
    QTest::newRow("below the sheet") << 3 << 0 << OnSheet(300, 578) << QString();
    // With group 5 on top, y = 192 is row 8, the first hue of group 6, numbered 6 * 8 + 1 = 49.
    QTest::newRow("view from group 5") << 8 << 5 << OnSheet(200, 192) << "Hue 49 (0x31)\nColour 0: 0x03E0, shown as #00F800";
}

void TestForm1Mouse::toolTips()
{
    QFETCH(int, groups);
    QFETCH(int, position);
    QFETCH(QPoint, inBox);
    QFETCH(QString, text);

    HueFileBuilder file(groups);
    // color() takes the group, the hue within it, the colour and the word; name() takes the group,
    // the hue and the text.
    file.color(0, 0, 0, 0xFFFF).color(0, 0, 1, 0x7C00).color(0, 1, 30, 0x0421).name(0, 0, "Pale red");
    file.name(0, 2, "<b>two  spaces</b>");
    // The data rows use 2, 3 or 8 groups, so groups 2 and 6 are written only where the file has
    // them.
    if (groups > 2)
        file.color(2, 7, 7, 0x001F);
    if (groups > 6)
        file.color(6, 0, 0, 0x03E0);
    // The bar is set before the load, because the load draws the sheet from the bar's position.
    Form1->ScrollBar1->SetPosition(position);
    LoadThroughDialog(WriteFixture(file));

    QCOMPARE(HoverAt(inBox), text);
}

void TestForm1Mouse::noToolTipBeforeAnyDrawing()
{
    // The points lie over a swatch, a name cell and the label column.
    for (QPoint at : {OnSheet(300, 10), OnSheet(50, 10), QPoint(10, 10)})
        QCOMPARE(HoverAt(at), QString());

    // A load that fails draws nothing either.
    WhenShown<QFileDialog> dialog([](QFileDialog *d) { ClickCancel(d); });
    // Cancelling the dialog still loads the name it holds. With no file chosen yet that load fails
    // and the error box comes. Both watchers must be in place before the click, since dialog and
    // box are answered while it is being handled.
    WhenShown<TErrorBox> box([](TErrorBox *b) { QTest::keyClick(b->button(QMessageBox::Ok), Qt::Key_Space); });
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QVERIFY(box.Done());
    QCOMPARE(HoverAt(OnSheet(300, 10)), QString());
}

void TestForm1Mouse::toolTipShowsTheGroupsDrawnNotTheBar()
{
    LoadThroughDialog(WriteFixture(HueFileBuilder(10).name(0, 0, "First").name(5, 0, "Sixth")));
    // Moved without a notification, the bar is ahead of the sheet.
    Form1->ScrollBar1->SetPosition(5);
    QCOMPARE(HoverAt(QPoint(10, 5)), QStringLiteral("Hue 1 (0x1)\nName: First"));

    // The next drawing catches up.
    Form1->ScrollBar1->setFocus();
    // The key takes the bar from 5 to 4 and its notification draws the sheet again. Hue index 40,
    // the first of group 5, is then in row 40 - 4 * 8 = 8.
    QTest::keyClick(Form1->ScrollBar1, Qt::Key_Up);
    QCOMPARE(Form1->ScrollBar1->Position(), 4);
    QCOMPARE(HoverAt(QPoint(10, RowTopOf(40, 4) + 5)), QStringLiteral("Hue 41 (0x29)\nName: Sixth"));
}

void TestForm1Mouse::toolTipReadsTheTableAsItIsNow()
{
    LoadThroughDialog(WriteFixture(HueFileBuilder(3)));
    // Row 400 / 24 = 16 has data in a file of three groups, so the empty text expected below comes
    // from the shortened table.
    QVERIFY(!HoverAt(OnSheet(300, 400)).isEmpty());
    // Whatever changes the table after the drawing, no row is read beyond it.
    HueGroups.resize(1);
    // One group leaves rows 0 to 7. y = 400 is row 16 and y = 200 is row 8, the first one gone,
    // while row 0 still answers.
    QCOMPARE(HoverAt(OnSheet(300, 400)), QString());
    QCOMPARE(HoverAt(QPoint(10, 200)), QString());
    QCOMPARE(HoverAt(QPoint(10, 5)), QStringLiteral("Hue 1 (0x1)\nName: Hue 1/0"));
}

// The tooltip comes by itself once the mouse rests over a swatch, and
// changes with the swatch under the mouse.
void TestForm1Mouse::restingTheMouseShowsTheToolTip()
{
    LoadThroughDialog(WriteFixture(HueFileBuilder(3).color(1, 2, 3, 0x7FFF).color(1, 2, 4, 0x001F)));
    // Five pixels into swatch 3 of hue index 10, which is group 1, hue 2. The point is mapped to
    // the window because the moves below use its coordinates.
    const QPoint swatch = Form1->Image3->mapTo(Form1, QPoint(SwatchLeft + SwatchWidth * 3 + 5, RowTopOf(10, 0) + 5));
    // Moved through the window, as the window system moves it.
    QTest::mouseMove(Form1->windowHandle(), swatch - QPoint(3, 3));
    QTest::mouseMove(Form1->windowHandle(), swatch);
    // The tooltip comes after Qt's own delay, so it has to be polled for.
    QTRY_COMPARE(ShownToolTip(), QStringLiteral("Hue 11 (0xB)\nColour 3: 0x7FFF, shown as #F8F8F8"));

    // On to the next swatch, the tooltip follows.
    QTest::mouseMove(Form1->windowHandle(), swatch + QPoint(SwatchWidth, 0));
    QTRY_COMPARE(ShownToolTip(), QStringLiteral("Hue 11 (0xB)\nColour 4: 0x001F, shown as #0000F8"));
}

void TestForm1Mouse::wheelNotches_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("delta"); // positive: turned away from the user
    QTest::addColumn<TScrollCode>("code");
    QTest::addColumn<int>("end");

    // At either end the bar can't move on, yet the line code is still expected. 373 is the last
    // position.
    QTest::newRow("down at the top, over the sheet") << "Image3" << 0 << -120 << TScrollCode::scLineDown << 1;
    QTest::newRow("up at the top, over the sheet") << "Image3" << 0 << 120 << TScrollCode::scLineUp << 0;
    QTest::newRow("down at the bottom, over the sheet") << "Image3" << 373 << -120 << TScrollCode::scLineDown << 373;
    QTest::newRow("up at the bottom, over the sheet") << "Image3" << 373 << 120 << TScrollCode::scLineUp << 372;
    QTest::newRow("down at the top, over the labels") << "Image1" << 0 << -120 << TScrollCode::scLineDown << 1;
    QTest::newRow("up at the top, over the labels") << "Image1" << 0 << 120 << TScrollCode::scLineUp << 0;
    QTest::newRow("down at the bottom, over the labels") << "Image1" << 373 << -120 << TScrollCode::scLineDown << 373;
    QTest::newRow("up at the bottom, over the labels") << "Image1" << 373 << 120 << TScrollCode::scLineUp << 372;
    QTest::newRow("down in the middle") << "Image3" << 200 << -120 << TScrollCode::scLineDown << 201;
}

void TestForm1Mouse::wheelNotches()
{
    QFETCH(QString, image);
    QFETCH(int, start);
    QFETCH(int, delta);
    QFETCH(TScrollCode, code);
    QFETCH(int, end);

    Form1->ScrollBar1->SetPosition(start);
    LoadThroughDialog(WriteFixture(HueFileBuilder(ShownGroupCount, 5)));
    QVERIFY(SheetShows(*Form1->Image3, start, 5));
    RecordNotifications();

    Wheel(Form1->findChild<QWidget *>(image), delta);

    // One action of the bar: its notification before the position is
    // applied, then the end of the scroll at the position reached.
    QCOMPARE(Form1->ScrollBar1->Position(), end);
    QCOMPARE(m_notifications.size(), std::size_t(2));
    QCOMPARE(m_notifications[0].code, code);
    QCOMPARE(m_notifications[0].proposed, end);
    QCOMPARE(m_notifications[0].position, start);
    QCOMPARE(m_notifications[1].code, TScrollCode::scEndScroll);
    QCOMPARE(m_notifications[1].position, end);
    QVERIFY(SheetShows(*Form1->Image3, end, 5));
    // The tooltips go by the sheet as it is now.
    QCOMPARE(HoverAt(QPoint(10, 5)).section(u'\n', 1), "Name: Hue " + QString::number(8 * end + 1) + "/5");

    // Each further notch is one more group.
    m_notifications.clear();
    Wheel(Form1->findChild<QWidget *>(image), delta);
    Wheel(Form1->findChild<QWidget *>(image), delta);
    // Two more notches the same way, kept within the range: from 1 down to 3, from 372 up to 370,
    // and from 373 down it stays. A notch that can't move the bar still sends its two
    // notifications, so the count is 4 for each row.
    const int further = std::clamp(end + (delta < 0 ? 2 : -2), 0, 373);
    QCOMPARE(Form1->ScrollBar1->Position(), further);
    QCOMPARE(m_notifications.size(), std::size_t(4));
    QVERIFY(SheetShows(*Form1->Image3, further, 5));
}

void TestForm1Mouse::wheelBeforeAnyFileDrawsNothing()
{
    RecordNotifications();
    Wheel(Form1->Image3, -120);
    // The bar moves from 0 and notifies as usual; only the drawing is left out while nothing is
    // loaded.
    QCOMPARE(Form1->ScrollBar1->Position(), 1);
    QCOMPARE(m_notifications.size(), std::size_t(2));
    QVERIFY(!Form1->Image3->HasBitmap());
    QVERIFY(!Form1->Image1->HasBitmap());
}

void TestForm1Mouse::dropLoadsTheFile_data()
{
    QTest::addColumn<QString>("over");
    QTest::newRow("over the sheet") << "Image3";
    QTest::newRow("over the label column") << "Image1";
    QTest::newRow("over the Load button") << "Button1";
    QTest::newRow("over the scroll bar") << "ScrollBar1";
}

void TestForm1Mouse::dropLoadsTheFile()
{
    QFETCH(QString, over);

    // The drop must keep this position. Group 2 is then on top, and its first hue is number 2 * 8
    // + 1 = 17.
    Form1->ScrollBar1->SetPosition(2);
    const QString path = WriteFixture(HueFileBuilder(6, 3).name(2, 0, "Dropped"));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QWidget *target = Form1->findChild<QWidget *>(over);
    QVERIFY(DropOnto(Form1, data, target->mapTo(Form1, target->rect().center())));

    // The load need not be finished when the drop returns, so the sheet is waited for.
    QTRY_VERIFY(SheetShows(*Form1->Image3, 2, 3));
    QCOMPARE(QString::fromStdString(Form1->OpenDialog1->FileName()), path);
    QCOMPARE(TableBytes(HueGroups), HueFileBuilder(6, 3).name(2, 0, "Dropped").bytes());
    QCOMPARE(HoverAt(QPoint(10, 5)), QStringLiteral("Hue 17 (0x11)\nName: Dropped"));
}

// The dropped file stays the dialog's name: the dialog offers it, and
// cancelling the dialog loads it again.
void TestForm1Mouse::droppedFileIsTheDialogsName()
{
    const QString path = WriteFixture(HueFileBuilder(3, 1), QStringLiteral("dropped.mul"));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QVERIFY(DropOnto(Form1, data, Form1->Image3->mapTo(Form1, QPoint(300, 300))));
    QTRY_VERIFY(SheetShows(*Form1->Image3, 0, 1));

    // Same name, other contents: salt 2 on the sheet afterwards proves that cancelling read the
    // file again.
    WriteFixture(HueFileBuilder(3, 2), QStringLiteral("dropped.mul"));
    QStringList offered;
    WhenShown<QFileDialog> dialog([&](QFileDialog *d) {
        offered = d->selectedFiles();
        ClickCancel(d);
    });
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QVERIFY(dialog.Done());
    QCOMPARE(offered, QStringList{path});
    QVERIFY(SheetShows(*Form1->Image3, 0, 2));
}

void TestForm1Mouse::dropOfAMissingFileShowsTheOpenError()
{
    LoadThroughDialog(WriteFixture(HueFileBuilder(4, 7)));
    QVERIFY(SheetShows(*Form1->Image3, 0, 7));

    // The folder "gone" doesn't exist. The temporary folder may itself be reached through a link,
    // so the expected path starts from its canonical form.
    const QString missing = QDir(m_dir.path()).canonicalPath() + QStringLiteral("/gone/hues.mul");
    QString boxText;
    WhenShown<TErrorBox> box([&](TErrorBox *b) {
        // The text is taken before the key press closes the box.
        boxText = b->text();
        QTest::keyClick(b->button(QMessageBox::Ok), Qt::Key_Space);
    });
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(missing)});
    QVERIFY(DropOnto(Form1, data, Form1->Image3->mapTo(Form1, QPoint(300, 300))));
    QTRY_VERIFY(box.Done());

    QCOMPARE(boxText, QStringLiteral("Cannot open file ") + missing + u'.');
    QCOMPARE(QString::fromStdString(Form1->OpenDialog1->FileName()), missing);

    // A path with "." and ".." is tidied before it is shown or kept: by the
    // file system where its folders exist, by its text where they don't.
    const QString untidy = m_dir.path() + QStringLiteral("/./gone/../lost/./x/../hues.mul");
    // In the untidy path "./gone/.." cancels out and "lost/./x/.." leaves "lost".
    const QString tidy = QDir(m_dir.path()).canonicalPath() + QStringLiteral("/lost/hues.mul");
    WhenShown<TErrorBox> second([&](TErrorBox *b) {
        boxText = b->text();
        QTest::keyClick(b->button(QMessageBox::Ok), Qt::Key_Space);
    });
    data.setUrls({QUrl::fromLocalFile(untidy)});
    QVERIFY(DropOnto(Form1, data, Form1->Image3->mapTo(Form1, QPoint(300, 300))));
    QTRY_VERIFY(second.Done());
    QCOMPARE(boxText, QStringLiteral("Cannot open file ") + tidy + u'.');
    QCOMPARE(QString::fromStdString(Form1->OpenDialog1->FileName()), tidy);
    // The table, the sheet and what it tells on hover are the file's before.
    QCOMPARE(TableBytes(HueGroups), HueFileBuilder(4, 7).bytes());
    QVERIFY(SheetShows(*Form1->Image3, 0, 7));
    QCOMPARE(HoverAt(QPoint(10, 5)), QStringLiteral("Hue 1 (0x1)\nName: Hue 1/7"));
}

void TestForm1Mouse::dropsThatDoNothing_data()
{
    // Names without a scheme are files in the test's folder.
    QTest::addColumn<QStringList>("urls");
    QTest::addColumn<bool>("asText");

    const QString web = QStringLiteral("https://example.com/hues.mul");
    // Each row departs from what the window takes, which is a single local file given as a URL.
    QTest::newRow("two files") << QStringList{"one.mul", "two.mul"} << false;
    QTest::newRow("a file and a web address") << QStringList{"one.mul", web} << false;
    QTest::newRow("a web address") << QStringList{web} << false;
    QTest::newRow("a file's path as text") << QStringList{"one.mul"} << true;
}

void TestForm1Mouse::dropsThatDoNothing()
{
    QFETCH(QStringList, urls);
    QFETCH(bool, asText);

    LoadThroughDialog(WriteFixture(HueFileBuilder(3, 4)));
    const std::string loaded = Form1->OpenDialog1->FileName();
    // Both files exist and have salts of their own, so if one were loaded the sheet and the table
    // would show it.
    WriteFixture(HueFileBuilder(3, 8), QStringLiteral("one.mul"));
    WriteFixture(HueFileBuilder(3, 9), QStringLiteral("two.mul"));

    QList<QUrl> dropped;
    for (const QString &url : urls)
        dropped.append(url.contains(u':') ? QUrl(url) : QUrl::fromLocalFile(m_dir.filePath(url)));
    QMimeData data;
    if (asText)
        data.setText(dropped.constFirst().toLocalFile());
    else
        data.setUrls(dropped);

    // Should an error box come after all, it is closed, so the test fails at the check below
    // instead of waiting in the box.
    WhenShown<TErrorBox> box([](TErrorBox *b) { QTest::keyClick(b->button(QMessageBox::Ok), Qt::Key_Space); });
    const QPoint at = Form1->Image3->mapTo(Form1, QPoint(300, 300));
    QVERIFY(!DragOnto(Form1, data, at));
    // A load put off until after the event gets its chance to run before the checks.
    QCoreApplication::processEvents();

    QVERIFY(!box.Done());
    QCOMPARE(Form1->OpenDialog1->FileName(), loaded);
    QCOMPARE(TableBytes(HueGroups), HueFileBuilder(3, 4).bytes());
    QVERIFY(SheetShows(*Form1->Image3, 0, 4));
}

// The moc file is included below because the class with Q_OBJECT is declared in a .cpp file.
HUE_TEST_MAIN(TestForm1Mouse)
#include "tst_form1_mouse.moc"
