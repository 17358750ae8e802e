#include "hue_fixture.h"
#include "hue_overview.h"
#include "hue_texts.h"
#include "image_checks.h"

#include <QPainter>
#include <QTest>

#include <optional>
#include <vector>

namespace {

constexpr int None = -1;

const TOverviewColours Colours{qRgb(0xEF, 0xEF, 0xEF), qRgb(0x9F, 0x9F, 0x9F), qRgb(0, 0, 0), qRgb(0x30, 0x8C, 0xC6)};

THueGroups Table(int groups, int salt)
{
    const HueFileBuilder file(groups, salt);
    return THueGroups(file.groups().begin(), file.groups().end());
}

// The overview drawn plainly with QPainter, every coordinate spelled out
// here: the background, each block, then the frames as four filled sides.
struct Reference {
    int blockWidth;
    int blockHeight;
    int gap;

    int HueLeft(int slot) const { return gap + slot * (32 * blockWidth + gap); }
    int GroupTop(int group) const { return gap + group * (blockHeight + gap); }

    static void Ring(QPainter &painter, QRect outer, int thickness, QRgb rgb)
    {
        const QColor colour = QColor::fromRgb(rgb);
        painter.fillRect(outer.left(), outer.top(), outer.width(), thickness, colour);
        painter.fillRect(outer.left(), outer.bottom() + 1 - thickness, outer.width(), thickness, colour);
        painter.fillRect(outer.left(), outer.top(), thickness, outer.height(), colour);
        painter.fillRect(outer.right() + 1 - thickness, outer.top(), thickness, outer.height(), colour);
    }

    QRect HueRing(int hue) const
    {
        return QRect(HueLeft(hue % 8) - gap, GroupTop(hue / 8) - gap, 32 * blockWidth + 2 * gap,
                     blockHeight + 2 * gap);
    }

    QImage Draw(const THueGroups &table, const TOverviewMarks &marks) const
    {
        const int groups = static_cast<int>(table.size());
        QImage image(gap + 8 * (32 * blockWidth + gap), gap + groups * (blockHeight + gap), QImage::Format_RGB32);
        image.fill(QColor::fromRgb(Colours.Background));
        QPainter painter(&image);
        for (int group = 0; group < groups; ++group) {
            for (int slot = 0; slot < 8; ++slot) {
                for (int k = 0; k < 32; ++k)
                    painter.fillRect(HueLeft(slot) + k * blockWidth, GroupTop(group), blockWidth, blockHeight,
                                     QColor::fromRgb(ShownRgb(table[std::size_t(group)].Entries[slot].Colors[k])));
            }
        }
        if (marks.SheetFirstGroup) {
            const int first = *marks.SheetFirstGroup;
            const int last = std::min(first + 3, groups) - 1;
            Ring(painter, QRect(0, GroupTop(first) - gap, image.width(), GroupTop(last + 1) - GroupTop(first) + gap),
                 gap, Colours.SheetFrame);
        }
        for (int hue : marks.StandOut)
            Ring(painter, HueRing(hue), gap, Colours.StandOut);
        if (marks.Marked)
            Ring(painter, HueRing(*marks.Marked), gap, Colours.Marked);
        return image;
    }
};

TOverviewLayout LayoutOf(int groups, const Reference &reference)
{
    TOverviewLayout layout;
    layout.Groups = groups;
    layout.BlockWidth = reference.blockWidth;
    layout.BlockHeight = reference.blockHeight;
    layout.Gap = reference.gap;
    return layout;
}

QImage Drawn(const TOverviewLayout &layout, const THueGroups &table, const TOverviewMarks &marks)
{
    QImage image(layout.Size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    DrawOverview(image, layout, table, marks, Colours, image.rect());
    return image;
}

// Whether every block of the hue shows its colour, whole.
QString BlocksOfHue(const QImage &image, const TOverviewLayout &layout, const THueGroups &table, int hue)
{
    for (int k = 0; k < 32; ++k) {
        const QRgb expected = ShownRgb(table[std::size_t(hue / 8)].Entries[hue % 8].Colors[k]);
        const QRect block = layout.BlockRect(hue, k);
        for (int y = block.top(); y <= block.bottom(); ++y) {
            for (int x = block.left(); x <= block.right(); ++x) {
                if (image.pixel(x, y) != expected)
                    return QStringLiteral("hue %1 colour %2 at (%3, %4)").arg(hue).arg(k).arg(x).arg(y);
            }
        }
    }
    return {};
}

TOverviewMarks Marks(std::optional<int> sheet, std::optional<int> marked, std::vector<int> standOut)
{
    return {sheet, marked, std::move(standOut)};
}

std::optional<int> Opt(int value)
{
    return value == None ? std::nullopt : std::optional<int>(value);
}

} // namespace

Q_DECLARE_METATYPE(TOverviewMarks)

class TestHueOverview : public QObject {
    Q_OBJECT

private slots:
    void gap_data();
    void gap();
    void fit_data();
    void fit();
    void pixels_data();
    void pixels();
    void framesLieInTheGaps_data();
    void framesLieInTheGaps();
    void changedAreasRedrawnAlone_data();
    void changedAreasRedrawnAlone();
    void sheetMoveChangesOnlyTheTwoFrames();
    void hueAtAPoint_data();
    void hueAtAPoint();
    void logicalAndDevicePixels_data();
    void logicalAndDevicePixels();
};

void TestHueOverview::gap_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("gap");

    QTest::newRow("ratio 1") << 1.0 << 1;
    QTest::newRow("ratio 1.25") << 1.25 << 1;
    QTest::newRow("ratio 1.5") << 1.5 << 1;
    QTest::newRow("ratio 2") << 2.0 << 2;
    QTest::newRow("ratio 3") << 3.0 << 3;
    QTest::newRow("ratio 0.5 still gets a pixel") << 0.5 << 1;
}

void TestHueOverview::gap()
{
    QFETCH(qreal, ratio);
    QFETCH(int, gap);

    QCOMPARE(OverviewGap(ratio), gap);
}

void TestHueOverview::fit_data()
{
    QTest::addColumn<QSize>("area");
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("gap");
    QTest::addColumn<int>("blockWidth");
    QTest::addColumn<int>("blockHeight");
    QTest::addColumn<QSize>("size");

    // 1 + 8 * (32 * 7 + 1) = 1801 wide, 1 + 376 * (1 + 1) = 753 high.
    QTest::newRow("a full table on a wide screen") << QSize(1896, 1000) << 376 << 1 << 7 << 1 << QSize(1801, 753);
    QTest::newRow("exactly the room for the least") << QSize(265, 753) << 376 << 1 << 1 << 1 << QSize(265, 753);
    QTest::newRow("one pixel short keeps 1 x 1") << QSize(264, 752) << 376 << 1 << 1 << 1 << QSize(265, 753);
    QTest::newRow("no room at all keeps 1 x 1") << QSize(0, 0) << 376 << 1 << 1 << 1 << QSize(265, 753);
    QTest::newRow("width and height each on its own") << QSize(265, 1129) << 376 << 1 << 1 << 2 << QSize(265, 1129);
    // 2 + 8 * (32 * 14 + 2) = 3602, 2 + 376 * (3 + 2) = 1882.
    QTest::newRow("at ratio 2") << QSize(3792, 2000) << 376 << 2 << 14 << 3 << QSize(3602, 1882);
    QTest::newRow("a short table grows tall") << QSize(600, 400) << 3 << 1 << 2 << 132 << QSize(521, 400);
    QTest::newRow("no groups, no picture") << QSize(600, 400) << 0 << 1 << 2 << 1 << QSize();
}

// The blocks are as large as the area allows: one more device pixel either
// way would not fit.
void TestHueOverview::fit()
{
    QFETCH(QSize, area);
    QFETCH(int, groups);
    QFETCH(int, gap);
    QFETCH(int, blockWidth);
    QFETCH(int, blockHeight);
    QFETCH(QSize, size);

    const TOverviewLayout layout = FitOverview(area, groups, gap);
    QCOMPARE(layout.Groups, groups);
    QCOMPARE(layout.Gap, gap);
    QCOMPARE(layout.BlockWidth, blockWidth);
    QCOMPARE(layout.BlockHeight, blockHeight);
    QCOMPARE(layout.Size(), size);
    if (groups == 0)
        return;
    TOverviewLayout wider = layout;
    ++wider.BlockWidth;
    QVERIFY(wider.Size().width() > area.width());
    TOverviewLayout taller = layout;
    ++taller.BlockHeight;
    QVERIFY(taller.Size().height() > area.height());
}

void TestHueOverview::pixels_data()
{
    QTest::addColumn<int>("blockWidth");
    QTest::addColumn<int>("blockHeight");
    QTest::addColumn<int>("gap");

    QTest::newRow("ratio 1, blocks of one pixel") << 1 << 1 << 1;
    QTest::newRow("ratio 1, blocks of 3 x 2") << 3 << 2 << 1;
    QTest::newRow("ratio 2, blocks of 6 x 4") << 6 << 4 << 2;
    QTest::newRow("ratio 2, blocks of 1 x 1") << 1 << 1 << 2;
}

// Every pixel: each block exactly its colour as shown, whole device pixels,
// the gaps and margins the background, nothing blended.
void TestHueOverview::pixels()
{
    QFETCH(int, blockWidth);
    QFETCH(int, blockHeight);
    QFETCH(int, gap);

    const THueGroups table = Table(3, 7);
    const Reference reference{blockWidth, blockHeight, gap};
    const TOverviewLayout layout = LayoutOf(3, reference);
    const QImage drawn = Drawn(layout, table, {});
    const QString difference = FirstDifference(drawn, reference.Draw(table, {}));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // Two pixels stated outright: hue 0's first block at the margin's
    // corner, and the gap after it.
    QCOMPARE(drawn.pixel(gap, gap), ShownRgb(HueFileBuilder::fixtureColor(0, 0, 0, 7)));
    QCOMPARE(drawn.pixel(gap + 32 * blockWidth, gap), Colours.Background);
}

void TestHueOverview::framesLieInTheGaps_data()
{
    QTest::addColumn<TOverviewMarks>("marks");
    QTest::addColumn<int>("gap");

    QTest::newRow("the sheet's frame round the first groups") << Marks(0, std::nullopt, {}) << 1;
    QTest::newRow("the sheet's frame round the last groups") << Marks(3, std::nullopt, {}) << 1;
    QTest::newRow("the sheet's frame past the last group") << Marks(5, std::nullopt, {}) << 1;
    QTest::newRow("a marked hue in a corner") << Marks(std::nullopt, 0, {}) << 1;
    QTest::newRow("a marked hue at the right end") << Marks(std::nullopt, 47, {}) << 2;
    QTest::newRow("hues side by side stand out") << Marks(std::nullopt, std::nullopt, {9, 10, 17, 18}) << 1;
    QTest::newRow("all at once") << Marks(1, 10, {9, 10, 11, 2, 18, 40}) << 1;
    QTest::newRow("all at once at ratio 2") << Marks(2, 19, {18, 19, 20, 27, 11}) << 2;
}

// The frames are drawn over the background in their order, and no block of
// any hue, the marked and the stand-out hues among them, is covered.
void TestHueOverview::framesLieInTheGaps()
{
    QFETCH(TOverviewMarks, marks);
    QFETCH(int, gap);

    const THueGroups table = Table(6, 3);
    const Reference reference{2, 2 * gap, gap};
    const TOverviewLayout layout = LayoutOf(6, reference);
    const QImage drawn = Drawn(layout, table, marks);
    const QString difference = FirstDifference(drawn, reference.Draw(table, marks));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    for (int hue = 0; hue < 48; ++hue) {
        const QString covered = BlocksOfHue(drawn, layout, table, hue);
        QVERIFY2(covered.isEmpty(), qPrintable(covered));
    }
    if (marks.Marked) {
        const QRect frame = layout.HueFrame(*marks.Marked);
        QCOMPARE(drawn.pixel(frame.topLeft()), Colours.Marked);
        QCOMPARE(drawn.pixel(frame.bottomRight()), Colours.Marked);
    }
}

void TestHueOverview::changedAreasRedrawnAlone_data()
{
    QTest::addColumn<TOverviewMarks>("before");
    QTest::addColumn<TOverviewMarks>("after");

    QTest::newRow("the sheet a group on") << Marks(0, 4, {}) << Marks(1, 4, {});
    QTest::newRow("the sheet far on") << Marks(0, std::nullopt, {}) << Marks(7, std::nullopt, {});
    QTest::newRow("the sheet's first frame") << Marks(std::nullopt, std::nullopt, {}) << Marks(2, std::nullopt, {});
    QTest::newRow("the mark moved") << Marks(1, 4, {}) << Marks(1, 5, {});
    QTest::newRow("the mark off a stand-out hue") << Marks(1, 12, {12, 13}) << Marks(1, 30, {12, 13});
    QTest::newRow("the mark cleared") << Marks(1, 12, {}) << Marks(1, std::nullopt, {});
    QTest::newRow("other hues stand out") << Marks(0, 3, {3, 4, 20}) << Marks(0, 3, {20, 21, 60});
    QTest::newRow("none stand out any more") << Marks(0, 3, {3, 4, 20}) << Marks(0, 3, {});
    QTest::newRow("the sheet leaves a stand-out hue")
        << Marks(2, std::nullopt, {17, 40}) << Marks(3, std::nullopt, {17, 40});
}

// Drawing only the changed areas over the old picture gives the new picture.
void TestHueOverview::changedAreasRedrawnAlone()
{
    QFETCH(TOverviewMarks, before);
    QFETCH(TOverviewMarks, after);

    const THueGroups table = Table(10, 5);
    const TOverviewLayout layout = FitOverview(QSize(600, 400), 10, 1);
    QImage image = Drawn(layout, table, before);
    const std::vector<QRect> areas = ChangedFrameAreas(layout, before, after);
    QVERIFY(!areas.empty());
    for (const QRect &area : areas)
        DrawOverview(image, layout, table, after, Colours, area);
    const QString difference = FirstDifference(image, Drawn(layout, table, after));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// A move of the sheet changes the old frame's and the new frame's sides and
// nothing else.
void TestHueOverview::sheetMoveChangesOnlyTheTwoFrames()
{
    const TOverviewLayout layout = FitOverview(QSize(600, 400), 10, 1);
    const TOverviewMarks before = Marks(2, 20, {5, 30});
    const TOverviewMarks after = Marks(3, 20, {5, 30});
    QRegion changed;
    for (const QRect &area : ChangedFrameAreas(layout, before, after))
        changed += area;
    const QRegion frames = (QRegion(layout.SheetFrame(2)) - layout.SheetFrame(2).adjusted(1, 1, -1, -1))
                         + (QRegion(layout.SheetFrame(3)) - layout.SheetFrame(3).adjusted(1, 1, -1, -1));
    QCOMPARE(changed, frames);
    QVERIFY(changed.boundingRect().height() < layout.Size().height() / 2);
}

void TestHueOverview::hueAtAPoint_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("hue");

    // Blocks of 3 x 2 with gaps of 1: a hue is 96 wide, a pitch of 97
    // across and 3 down.
    QTest::newRow("the first block's first pixel") << QPoint(1, 1) << 0;
    QTest::newRow("the first hue's last pixel") << QPoint(96, 2) << 0;
    QTest::newRow("the gap after it") << QPoint(97, 1) << None;
    QTest::newRow("the second hue") << QPoint(98, 1) << 1;
    QTest::newRow("the gap under the first group") << QPoint(50, 3) << None;
    QTest::newRow("the second group") << QPoint(50, 4) << 8;
    QTest::newRow("the last hue's last pixel") << QPoint(8 * 97 - 1, 3 * 3 - 1) << 23;
    QTest::newRow("the left margin") << QPoint(0, 1) << None;
    QTest::newRow("the top margin") << QPoint(1, 0) << None;
    QTest::newRow("the right margin") << QPoint(8 * 97, 1) << None;
    QTest::newRow("the bottom margin") << QPoint(1, 3 * 3) << None;
    QTest::newRow("below the picture") << QPoint(1, 40) << None;
    QTest::newRow("left of the picture") << QPoint(-5, 1) << None;
}

void TestHueOverview::hueAtAPoint()
{
    QFETCH(QPoint, point);
    QFETCH(int, hue);

    const TOverviewLayout layout = LayoutOf(3, {3, 2, 1});
    QCOMPARE(layout.HueAt(point), Opt(hue));
}

void TestHueOverview::logicalAndDevicePixels_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QPointF>("logical");
    QTest::addColumn<QPoint>("device");
    QTest::addColumn<QRect>("deviceRect");
    QTest::addColumn<QRect>("cover");

    QTest::newRow("ratio 1") << 1.0 << QPointF(10.5, 3) << QPoint(10, 3) << QRect(4, 5, 6, 7) << QRect(4, 5, 6, 7);
    QTest::newRow("ratio 2") << 2.0 << QPointF(10.5, 3) << QPoint(21, 6) << QRect(5, 4, 2, 3) << QRect(2, 2, 2, 2);
    QTest::newRow("ratio 2, a single device pixel") << 2.0 << QPointF(0, 0) << QPoint(0, 0) << QRect(3, 3, 1, 1)
                                                    << QRect(1, 1, 1, 1);
    QTest::newRow("ratio 1.5") << 1.5 << QPointF(3, 1) << QPoint(4, 1) << QRect(3, 0, 2, 1) << QRect(2, 0, 2, 1);
}

void TestHueOverview::logicalAndDevicePixels()
{
    QFETCH(qreal, ratio);
    QFETCH(QPointF, logical);
    QFETCH(QPoint, device);
    QFETCH(QRect, deviceRect);
    QFETCH(QRect, cover);

    QCOMPARE(DevicePointAt(logical, ratio), device);
    QCOMPARE(LogicalCover(deviceRect, ratio), cover);
}

QTEST_GUILESS_MAIN(TestHueOverview)
#include "tst_hue_overview.moc"
