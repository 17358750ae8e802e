/*
 * Checks ShownView, which draws the parts of a request into one image, against ShownPicture called
 * for each part on its own. The parts are stacked one below the other in the order of the request,
 * while the image's offset and a text entry carry the position inside a part and the number of
 * parts. GradientMapInto, which recolours into a given place of a larger image, and TilePlaces,
 * which lays out the tiles for a view, are tested separately. TilePlaces also supplies the parts
 * for the stacking test.
 */
#include "gradient_map.h"
#include "preview_zoom.h"
#include "reduced_picture.h"
#include "shown_picture.h"
#include "shown_view.h"

#include <QTest>

#include <cstdint>

namespace {

// Hue salt: colour k red k, green (k + salt) % 32, blue 31 - k.
THueEntry TestHue(int salt)
{
    THueEntry entry{};
    // The remainder keeps green within its five bits: with salt 3, colour 30 gets green 33 % 32 =
    // 1. Two salts below 32 differ in green at every index, so a tile drawn with another tile's
    // hue is noticed.
    for (int k = 0; k < HueColorsPerEntry; ++k)
        entry.Colors[k] = static_cast<std::uint16_t>(k << 10 | ((k + salt) % 32) << 5 | (31 - k));
    return entry;
}

// Greys and colours mixed, no two neighbours alike, opaque.
QImage Mixed(QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    std::uint32_t state = 77;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            const int grey = int(state >> 24);
            // Alpha is forced to 255 in both cases. Greys and colours alternate like a
            // checkerboard, so a request that recolours greys alone leaves coloured pixels beside
            // recoloured ones.
            image.setPixel(x, y, (x + y) % 2 ? (state | 0xFF000000u) : qRgb(grey, grey, grey));
        }
    }
    return image;
}

// Where actual differs from expected; empty when it does not.
QString FirstDifference(const QImage &actual, const QImage &expected)
{
    // The size check has to come first, as the loops below read expected at the positions of
    // actual.
    if (actual.size() != expected.size())
        return QStringLiteral("size %1x%2, not %3x%4")
            .arg(actual.width()).arg(actual.height()).arg(expected.width()).arg(expected.height());
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("%1 at %2, %3, not %4")
                    .arg(QString::number(actual.pixel(x, y), 16)).arg(x).arg(y)
                    .arg(QString::number(expected.pixel(x, y), 16));
        }
    }
    return {};
}

} // namespace

class TestShownView : public QObject {
    Q_OBJECT

private slots:
    void mappedIntoAPlaceIsTheMapping();
    void onePartIsItsShownPicture_data();
    void onePartIsItsShownPicture();
    void tilesAreStackedInOrder_data();
    void tilesAreStackedInOrder();
    void tilePlacesShareOneSize();
};

// GradientMapInto writes what GradientMap makes, where it is told, and
// nothing else.
void TestShownView::mappedIntoAPlaceIsTheMapping()
{
    const QImage picture = Mixed({37, 11});
    const THueEntry hue = TestHue(3);
    QImage into(50, 30, QImage::Format_ARGB32);
    // A known value everywhere, so that any write outside the target place can be seen.
    into.fill(0x12345678);
    GradientMapInto(picture, into, {5, 7}, hue, true);
    QCOMPARE(FirstDifference(into.copy(5, 7, 37, 11), GradientMap(picture, hue, true)), QString());
    QCOMPARE(into.pixel(4, 7), 0x12345678u);
    QCOMPARE(into.pixel(42, 17), 0x12345678u);
    QCOMPARE(into.pixel(5, 18), 0x12345678u);
    // A picture that does not lie within is not written at all.
    const QImage before = into.copy();
    // 20 + 37 = 57 is past the width of 50, so the picture would stick out on the right.
    GradientMapInto(picture, into, {20, 7}, hue, true);
    QCOMPARE(into, before);
}

void TestShownView::onePartIsItsShownPicture_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("withHue");

    QTest::newRow("fitted, reduced") << FitZoom << true;
    QTest::newRow("3x") << 3 << true;
    QTest::newRow("3x, without a hue") << 3 << false;
}

void TestShownView::onePartIsItsShownPicture()
{
    QFETCH(int, zoom);
    QFETCH(bool, withHue);

    const QImage picture = Mixed({300, 200});
    TReducedPicture source(picture);
    TPreviewZoom view(picture.size(), {120, 90}, 1);
    view.SetZoom(zoom);
    const THueEntry hue = TestHue(0);
    // One part at the view's corner. An empty optional asks for the original colours, as a null
    // entry does for ShownPicture below.
    const TViewRequest request{{120, 90}, {{view, {}, withHue ? std::optional<THueEntry>(hue) : std::nullopt}}, true};
    const QImage shown = ShownView(source, request);
    const TShownPicture expected = ShownPicture(source, view, withHue ? &hue : nullptr, true);
    QCOMPARE(FirstDifference(shown, expected.Image), QString());
    // The image alone does not say where it belongs in the view, so its offset has to carry what
    // ShownPicture returns as At.
    QCOMPARE(shown.offset(), expected.At);
    QCOMPARE(shown.text(QString::fromLatin1(ShownPartsKey)), QStringLiteral("1"));
}

void TestShownView::tilesAreStackedInOrder_data()
{
    QTest::addColumn<int>("zoom");

    QTest::newRow("fitted, reduced") << FitZoom;
    // At 2x the picture is 600 by 400, larger than the whole view, so each tile shows only a part
    // of it.
    QTest::newRow("2x") << 2;
}

// Each tile's picture through its own hue, or none, one below the other.
void TestShownView::tilesAreStackedInOrder()
{
    QFETCH(int, zoom);

    const QImage picture = Mixed({300, 200});
    TReducedPicture source(picture);
    const QSize view(400, 300);
    const std::vector<TTilePlace> places = TilePlaces(5, picture.size(), view, 1, 12, 4, zoom);
    QCOMPARE(places.size(), std::size_t(5));
    TViewRequest request{view, {}, false};
    for (std::size_t k = 0; k < places.size(); ++k) {
        // The order of the parts decides which strip of the result each one gets. Part 3 is left
        // without a hue, so that an unrecoloured tile lies between recoloured ones.
        request.Parts.push_back(places[k].Part);
        if (k != 3)
            request.Parts.back().Entry = TestHue(int(k));
    }
    const QImage shown = ShownView(source, request);
    QCOMPARE(shown.text(QString::fromLatin1(ShownPartsKey)), QStringLiteral("5"));
    // The strips are equally high because the tiles share one size and zoom; the same fact lets a
    // single offset serve for all of them.
    const int height = shown.height() / 5;
    for (std::size_t k = 0; k < places.size(); ++k) {
        const TPreviewZoom &tile = places[k].Part.Zoom;
        const THueEntry hue = TestHue(int(k));
        const TShownPicture expected = ShownPicture(source, tile, k != 3 ? &hue : nullptr, false);
        QCOMPARE(shown.offset(), expected.At);
        // Strip k starts at line k * height, whatever the part's Place in the view is.
        QCOMPARE(FirstDifference(shown.copy(0, int(k) * height, shown.width(), height), expected.Image), QString());
    }
}

// The tiles' pictures are of one size and zoom, within their tiles, below
// their captions and centred across.
void TestShownView::tilePlacesShareOneSize()
{
    // Odd sides that eight tiles cannot share out evenly, so that rounding in the layout is put to
    // the test.
    const QSize view(401, 299);
    const std::vector<TTilePlace> places = TilePlaces(8, {640, 480}, view, 1, 12, 4, FitZoom);
    QCOMPARE(places.size(), std::size_t(8));
    for (const TTilePlace &place : places) {
        const TPreviewZoom &zoom = place.Part.Zoom;
        QCOMPARE(zoom.ViewSize(), places.front().Part.Zoom.ViewSize());
        QCOMPARE(zoom.ShownSize(), places.front().Part.Zoom.ShownSize());
        const QRect part(place.Part.Place, zoom.ViewSize());
        QVERIFY(place.Tile.contains(part));
        QCOMPARE(part.top(), place.Tile.top() + 12);
        // The margins on the left and right may differ by one pixel, as an odd remainder cannot be
        // halved: 5 spare pixels become 2 and 3.
        QVERIFY(std::abs((part.left() - place.Tile.left()) - (place.Tile.right() - part.right())) <= 1);
        QVERIFY(QRect(QPoint(0, 0), view).contains(place.Tile));
    }
    // With no tiles there is nothing to divide the view by, and the answer has to be an empty
    // list.
    QVERIFY(TilePlaces(0, {640, 480}, view, 1, 12, 4, FitZoom).empty());
}

QTEST_APPLESS_MAIN(TestShownView)
#include "tst_shown_view.moc"
