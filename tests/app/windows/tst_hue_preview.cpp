#include "hue_exporter.h"
#include "hue_fixture.h"
#include "hue_labels.h"
#include "hue_preview.h"
#include "hue_view.h"
#include "picture_pair.h"
#include "sample_picture.h"
#include "widget_driver.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <optional>

namespace {

// Hue 10 (index 9, group 1, slot 1) of a fixture of two groups, with colours
// of its own where the test picture's greys fall: 0 for greys 0-7, 9 for
// grey 77 (pure red read as a grey), 11 for grey 92, 16 for greys 128-135
// and 31 for greys 248-255.
constexpr int Hue = 9;

THueGroups Table(std::uint16_t colour16 = 0x03E0)
{
    HueFileBuilder file(2);
    file.color(1, 1, 0, 0x7C00).color(1, 1, 9, 0x7FE0).color(1, 1, 11, 0x4210);
    file.color(1, 1, 16, colour16).color(1, 1, 31, 0x001F);
    return THueGroups(file.groups().begin(), file.groups().end());
}

// Four by two: greys 0, 128, 255 and pure red; greys 4, 133, 250 and a colour.
QImage TestPicture()
{
    QImage picture(4, 2, QImage::Format_RGB32);
    const QRgb pixels[2][4] = {{0xFF000000, 0xFF808080, 0xFFFFFFFF, 0xFFFF0000},
                               {0xFF040404, 0xFF858585, 0xFFFAFAFA, 0xFF336699}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x)
            picture.setPixel(x, y, pixels[y][x]);
    }
    return picture;
}

using Pixels = QList<QRgb>;

// The recoloured test picture, line by line.
const Pixels GreysOnly = {0xFFF80000, 0xFF00F800, 0xFF0000F8, 0xFFFF0000,
                          0xFFF80000, 0xFF00F800, 0xFF0000F8, 0xFF336699};
// Pure red is grey 77; 0x336699 is grey 92.
const Pixels EveryPixel = {0xFFF80000, 0xFF00F800, 0xFF0000F8, 0xFFF8F800,
                           0xFFF80000, 0xFF00F800, 0xFF0000F8, 0xFF808080};

QString Hex(QRgb rgb)
{
    return QString::number(rgb, 16);
}

// Where a picture pixel's first device pixel differs from the colour
// expected, among the zoom by zoom device pixels of each picture pixel in
// side of the preview's pictures; an empty text when none does.
QString SideDifference(THuePreview &preview, int side, const Pixels &expected, QSize size)
{
    const QImage shot = preview.Pictures->grab().toImage();
    if (shot.devicePixelRatio() != preview.devicePixelRatioF())
        return QStringLiteral("the shot is not in device pixels");
    const int zoom = preview.Zoom();
    const QPoint origin = preview.Pictures->DeviceRect(side).topLeft();
    if (preview.Pictures->DeviceRect(side).size() != size * zoom)
        return QStringLiteral("the side is not the picture's size times the zoom");
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QRgb want = expected[y * size.width() + x];
            for (int dy = 0; dy < zoom; ++dy) {
                for (int dx = 0; dx < zoom; ++dx) {
                    const QPoint at = origin + QPoint(x * zoom + dx, y * zoom + dy);
                    if (shot.pixel(at) != want)
                        return QStringLiteral("picture pixel %1,%2 at device pixel %3,%4: %5, not %6")
                            .arg(x).arg(y).arg(at.x()).arg(at.y()).arg(Hex(shot.pixel(at)), Hex(want));
                }
            }
        }
    }
    return {};
}

Pixels PixelsOf(const QImage &image)
{
    Pixels pixels;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            pixels << image.pixel(x, y);
    }
    return pixels;
}

QMimeData *Urls(const QList<QUrl> &urls)
{
    auto *data = new QMimeData;
    data->setUrls(urls);
    return data;
}

} // namespace

class TestHuePreview : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void theWindow();
    void samplePictureUntilOneIsOpened();
    void recolouredPixels_data();
    void recolouredPixels();
    void hueLine_data();
    void hueLine();
    void followsAChangedTable();
    void droppedPicture_data();
    void droppedPicture();
    void openedThroughTheDialog();
    void unreadablePictureKeepsThePrevious_data();
    void unreadablePictureKeepsThePrevious();
    void zoomKeys_data();
    void zoomKeys();
    void ctrlWheelZooms();
    void zoomedPicturesScroll();
    void saveWritesTheRecolouredPicture();
    void failedSaveShowsTheErrorBox();
    void closesWithItsOwner_data();
    void closesWithItsOwner();

private:
    QString WritePicture(const QImage &picture, const QString &name = QStringLiteral("test.png"));
    void PressKey(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier);

    std::unique_ptr<QTemporaryDir> m_dir;
    QWidget *m_owner = nullptr;
    std::unique_ptr<THueExporter> m_exporter;
    THuePreview *m_preview = nullptr;
};

void TestHuePreview::initTestCase()
{
    BuildHueLabels();
}

void TestHuePreview::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_owner = new QWidget;
    m_owner->resize(200, 100);
    m_owner->show();
    m_exporter = std::make_unique<THueExporter>();
    m_preview = new THuePreview(m_owner, *m_exporter);
    m_preview->show();
    m_preview->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_preview));
}

void TestHuePreview::cleanup()
{
    delete m_owner; // and the preview with it
    m_owner = nullptr;
    m_preview = nullptr;
    m_exporter.reset();
}

QString TestHuePreview::WritePicture(const QImage &picture, const QString &name)
{
    const QString path = m_dir->filePath(name);
    if (!picture.save(path, "PNG"))
        qFatal("cannot write the test's picture");
    return path;
}

void TestHuePreview::PressKey(int key, Qt::KeyboardModifiers modifiers)
{
    QWidget *target = m_preview->focusWidget() ? m_preview->focusWidget() : m_preview;
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

void TestHuePreview::theWindow()
{
    QCOMPARE(m_preview->objectName(), QStringLiteral("HuePreview"));
    QCOMPARE(m_preview->windowTitle(), QStringLiteral("Preview"));
    QVERIFY(m_preview->isWindow());
    QCOMPARE(m_preview->parentWidget(), m_owner);
    QVERIFY(!m_preview->isModal());
    QVERIFY(!m_preview->testAttribute(Qt::WA_QuitOnClose));
    QVERIFY(m_preview->findChild<QCheckBox *>(QStringLiteral("EveryPixelBox")));
    QCOMPARE(m_preview->EveryPixelBox->text(), QStringLiteral("Recolour every pixel"));
    QCOMPARE(m_preview->HueLabel->textFormat(), Qt::PlainText);
    QCOMPARE(m_preview->PictureMessage->textFormat(), Qt::PlainText);
    QCOMPARE(m_preview->ZoomLabel->text(), QStringLiteral("1\u00D7"));
}

// Without a hue both sides show the picture made for the purpose; a hue
// recolours its grey steps one colour each.
void TestHuePreview::samplePictureUntilOneIsOpened()
{
    const QImage sample = SamplePicture();
    QCOMPARE(m_preview->Picture(), sample);
    const Pixels unchanged = PixelsOf(sample);
    QCOMPARE(SideDifference(*m_preview, 0, unchanged, sample.size()), QString());
    QCOMPARE(SideDifference(*m_preview, 1, unchanged, sample.size()), QString());

    const THueGroups table = Table();
    m_preview->ShowHue(Hue, &table);
    const QImage recoloured = m_preview->Recoloured();
    QCOMPARE(recoloured.pixel(SampleStepRect(0).center()), 0xFFF80000);
    QCOMPARE(recoloured.pixel(SampleStepRect(16).center()), 0xFF00F800);
    QCOMPARE(recoloured.pixel(SampleStepRect(31).center()), 0xFF0000F8);
    QCOMPARE(SideDifference(*m_preview, 0, unchanged, sample.size()), QString());
    QCOMPARE(SideDifference(*m_preview, 1, PixelsOf(recoloured), sample.size()), QString());
}

void TestHuePreview::recolouredPixels_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("everyPixel");
    QTest::addColumn<Pixels>("expected");

    QTest::newRow("1x, greys") << 1 << false << GreysOnly;
    QTest::newRow("3x, greys") << 3 << false << GreysOnly;
    QTest::newRow("1x, every pixel") << 1 << true << EveryPixel;
    QTest::newRow("3x, every pixel") << 3 << true << EveryPixel;
    QTest::newRow("8x, every pixel") << 8 << true << EveryPixel;
}

void TestHuePreview::recolouredPixels()
{
    QFETCH(int, zoom);
    QFETCH(bool, everyPixel);
    QFETCH(Pixels, expected);

    const THueGroups table = Table();
    m_preview->OpenPicture(WritePicture(TestPicture()));
    m_preview->ShowHue(Hue, &table);
    if (everyPixel)
        QTest::mouseClick(m_preview->EveryPixelBox, Qt::LeftButton);
    QCOMPARE(m_preview->EveryPixelBox->isChecked(), everyPixel);
    m_preview->SetZoom(zoom);
    QCOMPARE(SideDifference(*m_preview, 1, expected, QSize(4, 2)), QString());
    QCOMPARE(SideDifference(*m_preview, 0, PixelsOf(TestPicture()), QSize(4, 2)), QString());
    // n times n device pixels a picture pixel, whatever the device pixel
    // ratio: the widget is as large as the two sides, in logical pixels.
    const qreal ratio = m_preview->devicePixelRatioF();
    QVERIFY(std::abs(m_preview->Pictures->width() * ratio - m_preview->Pictures->DeviceRect(1).right()) < ratio + 1);
}

void TestHuePreview::hueLine_data()
{
    QTest::addColumn<int>("hue");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("recoloured");

    QTest::newRow("a hue of the table") << Hue << QStringLiteral("Hue 10 (0xA) Hue 10/0") << true;
    QTest::newRow("no hue") << -1 << QStringLiteral("No hue is marked") << false;
    QTest::newRow("a hue the table lacks") << 16 << QStringLiteral("No hue is marked") << false;
}

void TestHuePreview::hueLine()
{
    QFETCH(int, hue);
    QFETCH(QString, line);
    QFETCH(bool, recoloured);

    const THueGroups table = Table();
    m_preview->OpenPicture(WritePicture(TestPicture()));
    // A hue first, so that the row shows what the call under test changes.
    m_preview->ShowHue(Hue == hue ? 0 : Hue, &table);
    m_preview->ShowHue(hue < 0 ? std::nullopt : std::optional<int>(hue), &table);
    QCOMPARE(m_preview->HueLabel->text(), line);
    const Pixels expected = recoloured ? GreysOnly : PixelsOf(TestPicture());
    QCOMPARE(SideDifference(*m_preview, 1, expected, QSize(4, 2)), QString());
}

// After a load the same hue number shows the new table's colours.
void TestHuePreview::followsAChangedTable()
{
    m_preview->OpenPicture(WritePicture(TestPicture()));
    const THueGroups before = Table();
    m_preview->ShowHue(Hue, &before);
    const THueGroups after = Table(0x7FFF);
    m_preview->ShowHue(Hue, &after);
    Pixels expected = GreysOnly;
    expected[1] = expected[5] = 0xFFF8F8F8;
    QCOMPARE(SideDifference(*m_preview, 1, expected, QSize(4, 2)), QString());
}

enum class Drop { OneFile, TwoFiles, NotLocal };
Q_DECLARE_METATYPE(Drop)

void TestHuePreview::droppedPicture_data()
{
    QTest::addColumn<Drop>("drop");
    QTest::addColumn<bool>("taken");

    QTest::newRow("one local file") << Drop::OneFile << true;
    QTest::newRow("two files") << Drop::TwoFiles << false;
    QTest::newRow("a file that is not local") << Drop::NotLocal << false;
}

void TestHuePreview::droppedPicture()
{
    QFETCH(Drop, drop);
    QFETCH(bool, taken);

    const QUrl url = QUrl::fromLocalFile(WritePicture(TestPicture()));
    QList<QUrl> urls{url};
    if (drop == Drop::TwoFiles)
        urls << QUrl::fromLocalFile(WritePicture(TestPicture(), QStringLiteral("other.png")));
    if (drop == Drop::NotLocal)
        urls = {QUrl(QStringLiteral("https://example.org/test.png"))};
    const std::unique_ptr<QMimeData> data(Urls(urls));
    // Over the pictures, as a user drops there.
    const QPoint at = m_preview->PictureArea->mapTo(m_preview, QPoint(40, 40));
    QCOMPARE(DropOnto(m_preview, *data, at), taken);
    if (taken)
        QTRY_COMPARE(m_preview->Picture().size(), QSize(4, 2));
    else
        QCOMPARE(m_preview->Picture(), SamplePicture());
}

void TestHuePreview::openedThroughTheDialog()
{
    const QString path = WritePicture(TestPicture());
    QStringList filters;
    WhenShown<QFileDialog> dialog([&](QFileDialog *d) {
        filters = d->nameFilters();
        QVERIFY(d->testOption(QFileDialog::DontUseNativeDialog));
        TypeFileName(d, path);
    });
    PressKey(Qt::Key_O);
    QVERIFY(dialog.Done());
    QCOMPARE(filters.size(), 2);
    QVERIFY2(filters[0].startsWith(QStringLiteral("Pictures (")) && filters[0].contains(QStringLiteral("*.png"))
                 && filters[0].contains(QStringLiteral("*.webp")),
             qPrintable(filters[0]));
    QCOMPARE(m_preview->Picture().size(), QSize(4, 2));
    QCOMPARE(SideDifference(*m_preview, 0, PixelsOf(TestPicture()), QSize(4, 2)), QString());
}

void TestHuePreview::unreadablePictureKeepsThePrevious_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    QTest::newRow("not a picture") << QByteArray("just text") << QStringLiteral("Cannot read picture bad.png: ");
    // A PNG signature, a header of 30000 by 30000 pixels and an empty data
    // chunk: no pixels.
    QTest::newRow("too large") << QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000075300000753008060000006627f8ba"
                                                      "000000004944415435af061e")
                               << QStringLiteral("Picture too large (30000 \u00D7 30000)");
}

void TestHuePreview::unreadablePictureKeepsThePrevious()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);

    const THueGroups table = Table();
    m_preview->ShowHue(Hue, &table);
    m_preview->OpenPicture(WritePicture(TestPicture()));
    QVERIFY(!m_preview->PictureMessage->isVisible());
    const QString bad = m_dir->filePath(QStringLiteral("bad.png"));
    {
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    m_preview->OpenPicture(bad);
    QVERIFY(m_preview->PictureMessage->isVisible());
    const QString shown = m_preview->PictureMessage->text();
    QVERIFY2(shown.startsWith(message) && (message.endsWith(u')') ? shown == message : shown.size() > message.size()),
             qPrintable(shown));
    QCOMPARE(m_preview->Picture().size(), QSize(4, 2));
    QCOMPARE(SideDifference(*m_preview, 1, GreysOnly, QSize(4, 2)), QString());

    // A picture that reads clears the message.
    m_preview->OpenPicture(WritePicture(SamplePicture(), QStringLiteral("good.png")));
    QVERIFY(!m_preview->PictureMessage->isVisible());
    QCOMPARE(m_preview->Picture().size(), SamplePicture().size());
}

void TestHuePreview::zoomKeys_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");

    QTest::newRow("Ctrl++ zooms in") << 1 << int(Qt::Key_Plus) << 2;
    QTest::newRow("Ctrl+= zooms in") << 3 << int(Qt::Key_Equal) << 4;
    QTest::newRow("Ctrl+- zooms out") << 3 << int(Qt::Key_Minus) << 2;
    QTest::newRow("Ctrl+0 goes back to 1x") << 5 << int(Qt::Key_0) << 1;
    QTest::newRow("no further in than 8x") << 8 << int(Qt::Key_Plus) << 8;
    QTest::newRow("no further out than 1x") << 1 << int(Qt::Key_Minus) << 1;
}

void TestHuePreview::zoomKeys()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);

    m_preview->OpenPicture(WritePicture(TestPicture()));
    m_preview->SetZoom(from);
    // The keys work with the focus on the check box too.
    m_preview->EveryPixelBox->setFocus();
    PressKey(key);
    QCOMPARE(m_preview->Zoom(), to);
    QCOMPARE(m_preview->ZoomLabel->text(), QString::number(to) + u'\u00D7');
    QCOMPARE(m_preview->Pictures->DeviceRect(1).size(), QSize(4, 2) * to);
    QCOMPARE(SideDifference(*m_preview, 0, PixelsOf(TestPicture()), QSize(4, 2)), QString());
}

void TestHuePreview::ctrlWheelZooms()
{
    QWidget *viewport = m_preview->PictureArea->viewport();
    const auto turn = [&](int angle, Qt::KeyboardModifiers modifiers) {
        const QPointF at(10, 10);
        QWheelEvent wheel(at, viewport->mapToGlobal(at), {}, QPoint(0, angle), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
    };
    turn(120, Qt::ControlModifier);
    QCOMPARE(m_preview->Zoom(), 2);
    turn(240, Qt::ControlModifier);
    QCOMPARE(m_preview->Zoom(), 4);
    // Half notches add up.
    turn(-60, Qt::ControlModifier);
    QCOMPARE(m_preview->Zoom(), 4);
    turn(-60, Qt::ControlModifier);
    QCOMPARE(m_preview->Zoom(), 3);
    // The wheel alone scrolls.
    turn(-120, Qt::NoModifier);
    QCOMPARE(m_preview->Zoom(), 3);
}

// Pictures larger than the window are scrolled through.
void TestHuePreview::zoomedPicturesScroll()
{
    m_preview->SetZoom(1);
    QCOMPARE(m_preview->PictureArea->verticalScrollBar()->maximum(), 0);
    m_preview->SetZoom(8);
    QTRY_VERIFY(m_preview->PictureArea->verticalScrollBar()->maximum() > 0);
    QVERIFY(m_preview->PictureArea->horizontalScrollBar()->maximum() > 0);
    QScrollBar *bar = m_preview->PictureArea->verticalScrollBar();
    bar->setValue(bar->maximum());
    QCOMPARE(m_preview->Pictures->mapTo(m_preview->PictureArea->viewport(), QPoint(0, 0)).y(), -bar->maximum());
}

// Ctrl+Shift+E saves the recoloured picture at its own size, whatever the zoom.
void TestHuePreview::saveWritesTheRecolouredPicture()
{
    const THueGroups table = Table();
    m_preview->OpenPicture(WritePicture(TestPicture()));
    m_preview->ShowHue(Hue, &table);
    m_preview->SetZoom(3);
    const QString saved = m_dir->filePath(QStringLiteral("saved.png"));
    WhenShown<QFileDialog> dialog([&](QFileDialog *d) { TypeFileName(d, m_dir->filePath(QStringLiteral("saved"))); });
    PressKey(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(dialog.Done());
    const QImage written(saved, "PNG");
    QCOMPARE(written.size(), QSize(4, 2));
    QCOMPARE(PixelsOf(written), GreysOnly);
}

void TestHuePreview::failedSaveShowsTheErrorBox()
{
    const QString typed = m_dir->filePath(QStringLiteral("gone/saved"));
    QString text;
    WhenShown<TErrorBox> box([&](TErrorBox *b) { text = b->text(); });
    WhenShown<QFileDialog> dialog([&](QFileDialog *d) { TypeFileName(d, typed); });
    PressKey(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(dialog.Done());
    QVERIFY(box.Done());
    const QString prefix = QStringLiteral("Cannot write file ") + typed + QStringLiteral(".png: ");
    QVERIFY2(text.startsWith(prefix), qPrintable(text));
}

void TestHuePreview::closesWithItsOwner_data()
{
    QTest::addColumn<bool>("escape");

    QTest::newRow("Escape") << true;
    QTest::newRow("the owner closes") << false;
}

void TestHuePreview::closesWithItsOwner()
{
    QFETCH(bool, escape);

    if (escape)
        PressKey(Qt::Key_Escape, Qt::NoModifier);
    else
        m_owner->close();
    QVERIFY(!m_preview->isVisible());
    QCOMPARE(m_owner->isVisible(), escape);
}

HUE_TEST_MAIN(TestHuePreview)
#include "tst_hue_preview.moc"
