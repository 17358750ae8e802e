#include "hue_exporter.h"
#include "hue_fixture.h"
#include "hue_labels.h"
#include "hue_preview.h"
#include "hue_texts.h"
#include "hue_view.h"
#include "picture_file.h"
#include "gradient_map.h"
#include "newest_work.h"
#include "preview_view.h"
#include "preview_zoom.h"
#include "picture_reader.h"
#include "sample_picture.h"
#include "widget_driver.h"

#include <QCheckBox>
#include <QDir>
#include <QScopeGuard>
#include <QSemaphore>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>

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

// Waits for the preview's read and recolouring to be done.
bool Settled(THuePreview &preview)
{
    return QTest::qWaitFor([&] { return !preview.Busy(); }, 5000);
}

// The picture's pixels as an image of size, line by line.
QImage ImageOf(const Pixels &pixels, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, pixels[y * size.width() + x]);
    }
    return image;
}

// Where a device pixel of the preview's view differs from the picture pixel
// under it in expected (the whole picture as it should show), once the
// preview is settled; an empty text when none does. The view must show the
// picture alone, each picture pixel a block of whole device pixels.
QString ViewDifference(THuePreview &preview, const QImage &expected)
{
    if (!Settled(preview))
        return QStringLiteral("the preview's read or recolouring did not end within 5 s");
    const QImage shot = preview.View->viewport()->grab().toImage();
    if (shot.devicePixelRatio() != preview.devicePixelRatioF())
        return QStringLiteral("the shot is not in device pixels");
    const TPreviewZoom &zoom = preview.View->PartZoom(0);
    const int block = zoom.Block();
    if (block < 1)
        return QStringLiteral("the picture is shown reduced");
    if (zoom.Picture() != expected.size())
        return QStringLiteral("the view shows a picture of another size");
    const QRect visible = zoom.VisibleRect();
    if (visible.isEmpty())
        return QStringLiteral("nothing is shown");
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        for (int x = visible.left(); x <= visible.right(); ++x) {
            const QPoint pixel((x - zoom.Origin().x()) / block, (y - zoom.Origin().y()) / block);
            const QRgb want = expected.pixel(pixel);
            if (shot.pixel(x, y) != want)
                return QStringLiteral("picture pixel %1,%2 at device pixel %3,%4: %5, not %6")
                    .arg(pixel.x()).arg(pixel.y()).arg(x).arg(y).arg(Hex(shot.pixel(x, y)), Hex(want));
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

// Whether pid is no child of this process, reaped or never one.
bool Reaped(pid_t pid)
{
    return ::waitpid(pid, nullptr, WNOHANG) < 0 && errno == ECHILD;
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
    void opensBesideItsOwner();
    void samplePictureUntilOneIsOpened();
    void recolouredPixels_data();
    void recolouredPixels();
    void partInViewIsThatOfTheWhole_data();
    void partInViewIsThatOfTheWhole();
    void hueLine_data();
    void hueLine();
    void followsAChangedTable();
    void originalShowsInItsPlace();
    void droppedPicture_data();
    void droppedPicture();
    void openedThroughTheDialog();
    void unreadablePictureKeepsThePrevious_data();
    void unreadablePictureKeepsThePrevious();
    void zoomKeys_data();
    void zoomKeys();
    void ctrlWheelZooms();
    void zoomedPicturesScroll();
    void longAndTinyPictures();
    void heldStepsShowTheNewest();
    void candidateTiles_data();
    void candidateTiles();
    void saveWritesTheRecolouredPicture();
    void failedSaveShowsTheErrorBox();
    void closesWithItsOwner_data();
    void closesWithItsOwner();
    void refusedAtOnce();
    void keysWorkWhileTheDecoderIsHeld();
    void stoppedRead_data();
    void stoppedRead();

private:
    void Open(const QString &fileName);
    pid_t StartHeldRead(const QString &fileName);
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
    PictureReadDefaults().Program = QStringLiteral(HUE_VIEWER_PROGRAM);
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

// Opens fileName and waits for the read to end.
void TestHuePreview::Open(const QString &fileName)
{
    m_preview->OpenPicture(fileName);
    QVERIFY2(Settled(*m_preview), "the picture's read and recolouring to end");
}

// Starts reading fileName with the decoder held stopped; returns its id.
pid_t TestHuePreview::StartHeldRead(const QString &fileName)
{
    m_preview->OpenPicture(fileName);
    const pid_t pid = m_preview->Reader().DecoderPid();
    if (pid <= 0 || ::kill(pid, SIGSTOP) != 0)
        qFatal("no decoder to hold");
    return pid;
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
    QCOMPARE(m_preview->OriginalBox->text(), QStringLiteral("Original"));
    QCOMPARE(m_preview->CandidatesBox->text(), QStringLiteral("Candidates"));
    QCOMPARE(m_preview->HueLabel->textFormat(), Qt::PlainText);
    QCOMPARE(m_preview->PictureMessage->textFormat(), Qt::PlainText);
    // The picture made here fits at 1x.
    QCOMPARE(m_preview->Zoom(), FitZoom);
    QCOMPARE(m_preview->ZoomLabel->text(), QStringLiteral("Fit (100 %)"));
}

// The view opens at 640 by 480 logical pixels or less, the window whole on
// its screen and beside its owner, over neither it nor another window.
void TestHuePreview::opensBesideItsOwner()
{
    const QSize view = m_preview->View->viewport()->size();
    QVERIFY2(view.width() <= 640 && view.height() <= 480 && view.width() > 200 && view.height() > 150,
             qPrintable(QStringLiteral("%1 x %2").arg(view.width()).arg(view.height())));
    const QRect available = m_preview->screen()->availableGeometry();
    QVERIFY(available.contains(m_preview->frameGeometry()));
    QVERIFY(!m_preview->frameGeometry().intersects(m_owner->frameGeometry()));
}

// Without a hue the view shows the picture made for the purpose as it is,
// and says how to see a hue on it; a hue recolours its grey steps one
// colour each.
void TestHuePreview::samplePictureUntilOneIsOpened()
{
    const QImage sample = SamplePicture().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(m_preview->Picture(), sample);
    QVERIFY(m_preview->MarkHint->isVisible());
    QCOMPARE(m_preview->MarkHint->text(), QStringLiteral("Mark a hue to see it on the picture"));
    QCOMPARE(ViewDifference(*m_preview, sample), QString());

    const THueGroups table = Table();
    m_preview->ShowHue(Hue, &table);
    QVERIFY(!m_preview->MarkHint->isVisible());
    const QImage recoloured = GradientMap(sample, *ShownHue(table, Hue), false);
    QCOMPARE(recoloured.pixel(SampleStepRect(0).center()), 0xFFF80000);
    QCOMPARE(recoloured.pixel(SampleStepRect(16).center()), 0xFF00F800);
    QCOMPARE(recoloured.pixel(SampleStepRect(31).center()), 0xFF0000F8);
    QCOMPARE(ViewDifference(*m_preview, recoloured), QString());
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
    Open(WritePicture(TestPicture()));
    m_preview->ShowHue(Hue, &table);
    if (everyPixel)
        QTest::mouseClick(m_preview->EveryPixelBox, Qt::LeftButton);
    QCOMPARE(m_preview->EveryPixelBox->isChecked(), everyPixel);
    m_preview->SetZoom(zoom);
    QCOMPARE(m_preview->View->PartZoom(0).Block(), ZoomBlock(zoom, m_preview->devicePixelRatioF()));
    QCOMPARE(ViewDifference(*m_preview, ImageOf(expected, QSize(4, 2))), QString());
}

enum class Kind { GreyRamp, Colours };
Q_DECLARE_METATYPE(Kind)

// A picture larger than the view at 3x: the part in view, scrolled to its
// middle, is that part of the whole picture recoloured.
void TestHuePreview::partInViewIsThatOfTheWhole_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("everyPixel");

    for (const int zoom : {1, 3}) {
        for (const bool everyPixel : {false, true}) {
            const QByteArray pixels = everyPixel ? ", every pixel" : ", greys only";
            QTest::newRow(QByteArray("grey ramp at " + QByteArray::number(zoom) + "x" + pixels).constData())
                << Kind::GreyRamp << zoom << everyPixel;
            QTest::newRow(QByteArray("colours at " + QByteArray::number(zoom) + "x" + pixels).constData())
                << Kind::Colours << zoom << everyPixel;
        }
    }
}

void TestHuePreview::partInViewIsThatOfTheWhole()
{
    QFETCH(Kind, kind);
    QFETCH(int, zoom);
    QFETCH(bool, everyPixel);

    QImage picture(1100, 800, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const int grey = (x + 3 * y) % 256;
            const bool colour = kind == Kind::Colours && (x + y) % 3 == 0;
            picture.setPixel(x, y, colour ? qRgb(grey, 255 - grey, (x * 7) % 256) : qRgb(grey, grey, grey));
        }
    }
    const THueGroups table = Table();
    Open(WritePicture(picture));
    m_preview->ShowHue(Hue, &table);
    m_preview->EveryPixelBox->setChecked(everyPixel);
    m_preview->SetZoom(zoom);
    QScrollBar *across = m_preview->View->horizontalScrollBar();
    QScrollBar *down = m_preview->View->verticalScrollBar();
    QVERIFY(across->maximum() > 0 && down->maximum() > 0);
    across->setValue(across->maximum() / 2);
    down->setValue(down->maximum() / 3);
    QCOMPARE(m_preview->View->PartZoom(0).ScrollPosition(), QPoint(across->value(), down->value()));
    QCOMPARE(ViewDifference(*m_preview, GradientMap(picture, *ShownHue(table, Hue), everyPixel)), QString());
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
    Open(WritePicture(TestPicture()));
    // A hue first, so that the row shows what the call under test changes.
    m_preview->ShowHue(Hue == hue ? 0 : Hue, &table);
    m_preview->ShowHue(hue < 0 ? std::nullopt : std::optional<int>(hue), &table);
    QCOMPARE(m_preview->HueLabel->text(), line);
    QCOMPARE(m_preview->MarkHint->isVisible(), !recoloured);
    const Pixels expected = recoloured ? GreysOnly : PixelsOf(TestPicture());
    QCOMPARE(ViewDifference(*m_preview, ImageOf(expected, QSize(4, 2))), QString());
}

// After a load the same hue number shows the new table's colours.
void TestHuePreview::followsAChangedTable()
{
    Open(WritePicture(TestPicture()));
    const THueGroups before = Table();
    m_preview->ShowHue(Hue, &before);
    const THueGroups after = Table(0x7FFF);
    m_preview->ShowHue(Hue, &after);
    Pixels expected = GreysOnly;
    expected[1] = expected[5] = 0xFFF8F8F8;
    QCOMPARE(ViewDifference(*m_preview, ImageOf(expected, QSize(4, 2))), QString());
}

// "Original" (Alt+O) shows the picture as it is, at the same zoom and place,
// and so does the left button held on it.
void TestHuePreview::originalShowsInItsPlace()
{
    const THueGroups table = Table();
    Open(WritePicture(TestPicture()));
    m_preview->ShowHue(Hue, &table);
    m_preview->SetZoom(3);
    const QImage recoloured = ImageOf(GreysOnly, QSize(4, 2));
    QCOMPARE(ViewDifference(*m_preview, recoloured), QString());
    PressKey(Qt::Key_O, Qt::AltModifier);
    QVERIFY(m_preview->OriginalBox->isChecked());
    QCOMPARE(m_preview->Zoom(), 3);
    QCOMPARE(ViewDifference(*m_preview, TestPicture().convertToFormat(QImage::Format_ARGB32)), QString());
    PressKey(Qt::Key_O, Qt::AltModifier);
    QVERIFY(!m_preview->OriginalBox->isChecked());
    QCOMPARE(ViewDifference(*m_preview, recoloured), QString());

    QWidget *viewport = m_preview->View->viewport();
    const QPoint on = m_preview->View->PartZoom(0).ShownRect().center() / m_preview->devicePixelRatioF();
    QTest::mousePress(viewport, Qt::LeftButton, {}, on);
    QVERIFY(m_preview->View->Held());
    QCOMPARE(ViewDifference(*m_preview, TestPicture().convertToFormat(QImage::Format_ARGB32)), QString());
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, on);
    QVERIFY(!m_preview->View->Held());
    QCOMPARE(ViewDifference(*m_preview, recoloured), QString());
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
    // Over the picture, as a user drops there.
    const QPoint at = m_preview->View->mapTo(m_preview, QPoint(40, 40));
    QCOMPARE(DropOnto(m_preview, *data, at), taken);
    if (taken)
        QTRY_COMPARE(m_preview->Picture().size(), QSize(4, 2));
    else
        QCOMPARE(m_preview->Picture().size(), SamplePicture().size());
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
    QTRY_VERIFY2_WITH_TIMEOUT(!m_preview->Reader().Reading(), "the picture's read to end", 5000);
    QCOMPARE(filters, PictureNameFilters());
    QCOMPARE(filters.size(), 2);
    QVERIFY2(filters[0].startsWith(QStringLiteral("Pictures (")) && filters[0].contains(QStringLiteral("*.png"))
                 && filters[0].contains(QStringLiteral("*.webp")),
             qPrintable(filters[0]));
    QCOMPARE(m_preview->Picture().size(), QSize(4, 2));
    QCOMPARE(ViewDifference(*m_preview, TestPicture().convertToFormat(QImage::Format_ARGB32)), QString());
}

void TestHuePreview::unreadablePictureKeepsThePrevious_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    QTest::newRow("not a picture") << QByteArray("just text") << QStringLiteral("Cannot read picture bad.png: not a picture");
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
    Open(WritePicture(TestPicture()));
    QVERIFY(!m_preview->PictureMessage->isVisible());
    const QString bad = m_dir->filePath(QStringLiteral("bad.png"));
    {
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    Open(bad);
    QVERIFY(m_preview->PictureMessage->isVisible());
    const QString shown = m_preview->PictureMessage->text();
    QCOMPARE(shown, message);
    QCOMPARE(m_preview->Picture().size(), QSize(4, 2));
    QCOMPARE(ViewDifference(*m_preview, ImageOf(GreysOnly, QSize(4, 2))), QString());

    // A picture that reads clears the message.
    Open(WritePicture(SamplePicture(), QStringLiteral("good.png")));
    QVERIFY(!m_preview->PictureMessage->isVisible());
    QCOMPARE(m_preview->Picture().size(), SamplePicture().size());
}

// Of a picture smaller than the view and one larger: the fit, the steps
// the keys go to from it, and the zoom shown, in logical pixels per picture
// pixel whatever the ratio.
void TestHuePreview::zoomKeys_data()
{
    QTest::addColumn<QSize>("size");

    QTest::newRow("smaller than the view") << QSize(100, 80);
    QTest::newRow("larger than the view") << QSize(2000, 1500);
}

void TestHuePreview::zoomKeys()
{
    QFETCH(QSize, size);

    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(qRgb(128, 128, 128));
    Open(WritePicture(picture));
    const qreal ratio = m_preview->devicePixelRatioF();
    const TPreviewZoom &zoom = m_preview->View->PartZoom(0);
    const QSize view = m_preview->View->DeviceSize();
    QCOMPARE(view, QSize(int(std::floor(m_preview->View->viewport()->width() * ratio + 0.5)),
                         int(std::floor(m_preview->View->viewport()->height() * ratio + 0.5))));
    const qreal fit = std::min(qreal(view.width()) / size.width(), qreal(view.height()) / size.height()) / ratio;
    const bool reduced = fit < 1;
    QCOMPARE(m_preview->Zoom(), FitZoom);
    // The whole picture, as large as the view allows, never above 1x.
    if (reduced) {
        QVERIFY(zoom.ShownSize().width() == view.width() || zoom.ShownSize().height() == view.height());
        QCOMPARE(zoom.Block(), 0);
        QCOMPARE(m_preview->ZoomLabel->text(),
                 QStringLiteral("Fit (") + QString::number(int(std::floor(100 * fit + 1e-9))) + QStringLiteral(" %)"));
    } else {
        QCOMPARE(zoom.Block(), ZoomBlock(1, ratio));
        QCOMPARE(m_preview->ZoomLabel->text(), QStringLiteral("Fit (100 %)"));
    }
    QVERIFY(QRect(QPoint(0, 0), view).contains(zoom.ShownRect()));

    // The keys work with the focus on a check box too.
    m_preview->EveryPixelBox->setFocus();
    PressKey(Qt::Key_Plus);
    const int in = reduced ? 1 : 2;
    QCOMPARE(m_preview->Zoom(), in);
    QCOMPARE(m_preview->ZoomLabel->text(), QString::number(in) + u'\u00D7');
    QCOMPARE(zoom.ShownSize(), size * ZoomBlock(in, ratio));
    PressKey(Qt::Key_Equal);
    QCOMPARE(m_preview->Zoom(), in + 1);
    PressKey(Qt::Key_Minus);
    QCOMPARE(m_preview->Zoom(), in);
    PressKey(Qt::Key_1);
    QCOMPARE(m_preview->Zoom(), 1);
    QCOMPARE(m_preview->ZoomLabel->text(), QStringLiteral("1\u00D7"));
    // 1x is a logical pixel per picture pixel: ratio device pixels each way.
    QCOMPARE(zoom.ShownSize(), size * ZoomBlock(1, ratio));
    PressKey(Qt::Key_Minus);
    QCOMPARE(m_preview->Zoom(), FitZoom);
    for (int step = 0; step < 10; ++step)
        PressKey(Qt::Key_Plus);
    QCOMPARE(m_preview->Zoom(), MaxZoom);
    QCOMPARE(m_preview->ZoomLabel->text(), QStringLiteral("8\u00D7"));
    PressKey(Qt::Key_0);
    QCOMPARE(m_preview->Zoom(), FitZoom);
    QVERIFY(m_preview->ZoomLabel->text().startsWith(QStringLiteral("Fit (")));
    QVERIFY2(Settled(*m_preview), "the recolouring to end");
    QCOMPARE(m_preview->Recoloured().size(), zoom.ShownSize());
}

// Ctrl with the wheel zooms a step per notch about the pointer: the picture
// point under it stays under it, within a device pixel.
void TestHuePreview::ctrlWheelZooms()
{
    QImage picture(2000, 1500, QImage::Format_ARGB32);
    picture.fill(qRgb(10, 10, 10));
    Open(WritePicture(picture));
    QWidget *viewport = m_preview->View->viewport();
    const qreal ratio = m_preview->devicePixelRatioF();
    const QPointF at(viewport->width() * 0.3, viewport->height() * 0.7);
    const auto turn = [&](int angle, Qt::KeyboardModifiers modifiers) {
        QWheelEvent wheel(at, viewport->mapToGlobal(at), {}, QPoint(0, angle), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        // The bars come or go after the zoom, as the view lays them out,
        // and the view is resized then.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
    };
    const TPreviewZoom &zoom = m_preview->View->PartZoom(0);
    const auto stays = [&](QPointF under) {
        const QPointF now = zoom.ViewAt(under);
        return std::abs(now.x() - at.x() * ratio) <= 1 && std::abs(now.y() - at.y() * ratio) <= 1;
    };
    QPointF under = zoom.PictureAt(at * ratio);
    QCOMPARE(m_preview->View->verticalScrollBar()->isVisible(), false);
    turn(120, Qt::ControlModifier);
    QCOMPARE(m_preview->Zoom(), 1);
    QVERIFY(m_preview->View->verticalScrollBar()->isVisible());
    QVERIFY(m_preview->View->horizontalScrollBar()->isVisible());
    QVERIFY(stays(under));
    under = zoom.PictureAt(at * ratio);
    turn(240, Qt::ControlModifier);
    QCOMPARE(m_preview->Zoom(), 3);
    QVERIFY(stays(under));
    // Half notches add up.
    under = zoom.PictureAt(at * ratio);
    turn(-60, Qt::ControlModifier);
    QCOMPARE(m_preview->Zoom(), 3);
    turn(-60, Qt::ControlModifier);
    QCOMPARE(m_preview->Zoom(), 2);
    QVERIFY(stays(under));
    // The wheel alone scrolls.
    const QPoint before = zoom.ScrollPosition();
    turn(-120, Qt::NoModifier);
    QCOMPARE(m_preview->Zoom(), 2);
    QVERIFY(zoom.ScrollPosition().y() > before.y());
}

// Zoomed larger than the view, the picture is scrolled through with the bars.
void TestHuePreview::zoomedPicturesScroll()
{
    m_preview->SetZoom(1);
    QCOMPARE(m_preview->View->verticalScrollBar()->maximum(), 0);
    m_preview->SetZoom(8);
    QTRY_VERIFY(m_preview->View->verticalScrollBar()->maximum() > 0);
    QVERIFY(m_preview->View->horizontalScrollBar()->maximum() > 0);
    // The keys of a scroll area scroll it once it has the focus.
    m_preview->View->setFocus();
    QTest::keyClick(m_preview->View, Qt::Key_Down);
    QVERIFY(m_preview->View->PartZoom(0).ScrollPosition().y() > 0);
    QTest::keyClick(m_preview->View, Qt::Key_Right);
    QVERIFY(m_preview->View->PartZoom(0).ScrollPosition().x() > 0);
    QScrollBar *bar = m_preview->View->verticalScrollBar();
    bar->setValue(bar->maximum());
    QCOMPARE(m_preview->View->PartZoom(0).Origin().y(), -bar->maximum());
    QCOMPARE(ViewDifference(*m_preview, SamplePicture().convertToFormat(QImage::Format_ARGB32)), QString());
}

// A picture of one line is fitted across the view a pixel high; one of a
// single pixel shows at 1x, centred.
void TestHuePreview::longAndTinyPictures()
{
    const THueGroups table = Table();
    m_preview->ShowHue(Hue, &table);
    QImage line(8192, 1, QImage::Format_ARGB32);
    for (int x = 0; x < line.width(); ++x)
        line.setPixel(x, 0, qRgb(x % 256, x % 256, x % 256));
    Open(WritePicture(line, QStringLiteral("line.png")));
    const TPreviewZoom &zoom = m_preview->View->PartZoom(0);
    const QSize view = m_preview->View->DeviceSize();
    QCOMPARE(zoom.ShownSize(), QSize(view.width(), 1));
    QCOMPARE(m_preview->Recoloured().size(), QSize(view.width(), 1));
    QVERIFY(m_preview->ZoomLabel->text().startsWith(QStringLiteral("Fit (")));
    PressKey(Qt::Key_1);
    QScrollBar *across = m_preview->View->horizontalScrollBar();
    across->setValue(across->maximum());
    QCOMPARE(ViewDifference(*m_preview, GradientMap(line, *ShownHue(table, Hue), false)), QString());
    QCOMPARE(zoom.VisiblePixels().right(), 8191);

    QImage dot(1, 1, QImage::Format_ARGB32);
    dot.fill(qRgb(0, 0, 0));
    Open(WritePicture(dot, QStringLiteral("dot.png")));
    const int block = ZoomBlock(1, m_preview->devicePixelRatioF());
    QCOMPARE(zoom.Block(), block);
    QCOMPARE(zoom.Origin(), QPoint((view.width() - block) / 2, (view.height() - block) / 2));
    QCOMPARE(m_preview->Recoloured().offset(), zoom.Origin());
    QCOMPARE(ViewDifference(*m_preview, ImageOf({0xFFF80000}, QSize(1, 1))), QString());
}

// With the worker held at its gate, steps of every kind are sent: only
// the first and the newest run, and the newest is what shows.
void TestHuePreview::heldStepsShowTheNewest()
{
    const THueGroups table = Table();
    Open(WritePicture(TestPicture()));
    TNewestWork &work = m_preview->RecolourWork();
    const int before = work.RunCount();
    QSemaphore held, gate;
    work.BeforeRun = [&](int run) {
        if (run == before + 1) {
            held.release();
            gate.acquire();
        }
    };
    const auto openGate = qScopeGuard([&] { gate.release(); });
    m_preview->ShowHue(0, &table);
    QVERIFY2(held.tryAcquire(1, 5000), "the first step to be held at the gate");
    m_preview->SetZoom(2);
    m_preview->ShowHue(Hue, &table);
    PressKey(Qt::Key_O, Qt::AltModifier);
    PressKey(Qt::Key_O, Qt::AltModifier);
    m_preview->EveryPixelBox->setChecked(true);
    m_preview->SetZoom(3);
    QVERIFY(m_preview->Busy());
    QCOMPARE(work.RunCount(), before + 1);
    gate.release();
    QVERIFY2(Settled(*m_preview), "the newest step to end");
    QCOMPARE(work.RunCount(), before + 2);
    QCOMPARE(m_preview->Zoom(), 3);
    QCOMPARE(ViewDifference(*m_preview, ImageOf(EveryPixel, QSize(4, 2))), QString());
}

void TestHuePreview::candidateTiles_data()
{
    QTest::addColumn<int>("zoom");

    QTest::newRow("fitted") << FitZoom;
    QTest::newRow("3x") << 3;
}

// Ctrl+Shift+C shows a tile for each candidate, under its label and name,
// each through its own hue at one zoom about its own centre; off again, the
// picture alone.
void TestHuePreview::candidateTiles()
{
    QFETCH(int, zoom);

    const THueGroups table = Table();
    const std::vector<int> hues{Hue, 0, 3, 15};
    m_preview->Candidates = [&] {
        std::vector<TPreviewCandidate> candidates;
        for (const int hue : hues)
            candidates.push_back({hue, *ShownHue(table, hue)});
        return candidates;
    };
    QImage picture(120, 90, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x / 10 * 20, x / 10 * 20, x / 10 * 20));
    }
    Open(WritePicture(picture));
    m_preview->ShowHue(Hue, &table);
    PressKey(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(m_preview->CandidatesBox->isChecked());
    TPreviewView *view = m_preview->View;
    QCOMPARE(view->TileCount(), 4);
    for (int k = 0; k < 4; ++k)
        QCOMPARE(view->Captions()[k], HueLabelAndName(hues[std::size_t(k)], *ShownHue(table, hues[std::size_t(k)])));
    m_preview->SetZoom(zoom);
    QVERIFY2(Settled(*m_preview), "the tiles' recolouring to end");
    const QImage shot = view->viewport()->grab().toImage();
    for (int k = 0; k < 4; ++k) {
        const TPreviewZoom &tile = view->PartZoom(k);
        QCOMPARE(tile.Zoom(), zoom);
        QVERIFY(QRect(QPoint(0, 0), view->DeviceSize()).contains(QRect(view->PartPlace(k), tile.ViewSize())));
        QVERIFY(view->TileRect(k).contains(QRect(view->PartPlace(k), tile.ViewSize())));
        // About its own centre: the picture's middle under the middle of its
        // part, within a picture pixel, and every tile alike.
        const QPointF under = tile.PictureAt(QPointF(tile.ViewSize().width() / 2.0, tile.ViewSize().height() / 2.0));
        QVERIFY(std::abs(under.x() - 60) <= 1 && std::abs(under.y() - 45) <= 1);
        QCOMPARE(tile.Origin(), view->PartZoom(0).Origin());
        QCOMPARE(tile.ViewSize(), view->PartZoom(0).ViewSize());
        // The middle of each band of one grey takes that grey's colour of
        // the tile's hue.
        const QImage recoloured = GradientMap(picture, *ShownHue(table, hues[std::size_t(k)]), false);
        for (int band = 0; band < 12; ++band) {
            const QPointF point(band * 10 + 5, 45);
            const QPointF at = tile.ViewAt(point) + view->PartPlace(k);
            if (!tile.VisibleRect().contains(tile.ViewAt(point).toPoint()))
                continue;
            QCOMPARE(Hex(shot.pixel(at.toPoint())), Hex(recoloured.pixel(point.toPoint())));
        }
    }

    PressKey(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(view->TileCount(), 0);
    QCOMPARE(m_preview->Zoom(), zoom);
    if (zoom != FitZoom)
        QCOMPARE(ViewDifference(*m_preview, GradientMap(picture, *ShownHue(table, Hue), false)), QString());
}

// Ctrl+Shift+E saves the recoloured picture at its own size, whatever the
// zoom; its dialog starts in the picture's folder.
void TestHuePreview::saveWritesTheRecolouredPicture()
{
    const THueGroups table = Table();
    QTemporaryDir elsewhere;
    QImage picture = TestPicture();
    const QString path = elsewhere.filePath(QStringLiteral("picture.png"));
    QVERIFY(picture.save(path, "PNG"));
    Open(path);
    m_preview->ShowHue(Hue, &table);
    m_preview->SetZoom(3);
    const QString saved = m_dir->filePath(QStringLiteral("saved.png"));
    QString folder;
    WhenShown<QFileDialog> dialog([&](QFileDialog *d) {
        folder = d->directory().absolutePath();
        TypeFileName(d, m_dir->filePath(QStringLiteral("saved")));
    });
    PressKey(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(dialog.Done());
    QCOMPARE(folder, QDir(elsewhere.path()).absolutePath());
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

// A FIFO, named as a picture, is refused before any decoder starts: no read
// is under way, and the picture shown stays.
void TestHuePreview::refusedAtOnce()
{
    Open(WritePicture(TestPicture()));
    const QString fifo = m_dir->filePath(QStringLiteral("pipe.png"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    m_preview->OpenPicture(fifo);
    QVERIFY(!m_preview->Reader().Reading());
    QCOMPARE(m_preview->PictureMessage->text(), QStringLiteral("Cannot read picture pipe.png: not a regular file"));
    QCOMPARE(m_preview->Picture().size(), QSize(4, 2));
}

// While the decoder is held stopped the window says what it reads and
// handles its keys; let go, the picture comes.
void TestHuePreview::keysWorkWhileTheDecoderIsHeld()
{
    const pid_t pid = StartHeldRead(WritePicture(TestPicture()));
    QVERIFY(m_preview->PictureMessage->isVisible());
    QCOMPARE(m_preview->PictureMessage->text(), QStringLiteral("Reading test.png\u2026"));
    PressKey(Qt::Key_Plus);
    QCOMPARE(m_preview->Zoom(), 2);
    QVERIFY(m_preview->Reader().Reading());
    QCOMPARE(::kill(pid, SIGCONT), 0);
    QTRY_VERIFY2_WITH_TIMEOUT(!m_preview->Reader().Reading(), "the picture's read to end", 5000);
    QVERIFY(Reaped(pid));
    QCOMPARE(m_preview->Picture().size(), QSize(4, 2));
    QVERIFY(!m_preview->PictureMessage->isVisible());
}

enum class Stop { Escape, NewOpen, Close };
Q_DECLARE_METATYPE(Stop)

void TestHuePreview::stoppedRead_data()
{
    QTest::addColumn<Stop>("stop");

    QTest::newRow("Escape stops the read only") << Stop::Escape;
    QTest::newRow("a new open stops the old read") << Stop::NewOpen;
    QTest::newRow("closing the window stops the read") << Stop::Close;
}

// The held decoder is stopped and reaped; the picture shown stays.
void TestHuePreview::stoppedRead()
{
    QFETCH(Stop, stop);

    const QString sample = WritePicture(SamplePicture(), QStringLiteral("sample.png"));
    Open(WritePicture(TestPicture()));
    const pid_t pid = StartHeldRead(sample);
    if (stop == Stop::Escape)
        PressKey(Qt::Key_Escape, Qt::NoModifier);
    if (stop == Stop::NewOpen)
        StartHeldRead(sample);
    if (stop == Stop::Close)
        m_preview->close();
    QVERIFY(Reaped(pid));
    QCOMPARE(m_preview->isVisible(), stop != Stop::Close);
    QCOMPARE(m_preview->Reader().Reading(), stop == Stop::NewOpen);
    QCOMPARE(m_preview->Picture().size(), QSize(4, 2));
    QCOMPARE(m_preview->PictureMessage->isVisible(), stop == Stop::NewOpen);
    if (stop == Stop::Escape) {
        PressKey(Qt::Key_Escape, Qt::NoModifier);
        QVERIFY(!m_preview->isVisible());
    }
}

HUE_TEST_MAIN(TestHuePreview)
#include "tst_hue_preview.moc"
