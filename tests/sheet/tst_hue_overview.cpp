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

const TOverviewColours Colours{qRgb(0xEF, 0xEF, 0xEF),
                               {qRgb(0, 0, 0), qRgb(0xA0, 0x30, 0xC6), qRgb(0xC6, 0x6A, 0x30), qRgb(0x30, 0x8C, 0xC6)}};
const QRgb SheetColour = Colours.Of(TOverviewFrame::Sheet);
const QRgb DifferingColour = Colours.Of(TOverviewFrame::Differing);
const QRgb StandOutColour = Colours.Of(TOverviewFrame::StandOut);
const QRgb MarkedColour = Colours.Of(TOverviewFrame::Marked);

THueGroups Table(int groups, int salt)
{
    const HueFileBuilder file(groups, salt);
    return THueGroups(file.groups().begin(), file.groups().end());
}

// The overview drawn plainly with QPainter, every coordinate spelled out
// here: the background, each block, then the frames as four filled sides.
// The groups run down columns of rows groups each; a column is its hues
// with a gap between and a margin as wide round them, and columns stand
// two gaps apart.
struct Reference {
    int blockWidth;
    int blockHeight;
    int gap;
    int columns = 1;

    int Rows(int groups) const { return (groups + columns - 1) / columns; }
    int ColumnWidth() const { return gap + 8 * (32 * blockWidth + gap); }
    int ColumnLeft(int column) const { return column * (ColumnWidth() + 2 * gap); }
    int HueLeft(int groups, int hue) const
    {
        return ColumnLeft(hue / 8 / Rows(groups)) + gap + hue % 8 * (32 * blockWidth + gap);
    }
    int RowTop(int row) const { return gap + row * (blockHeight + gap); }

    static void Ring(QPainter &painter, QRect outer, int thickness, QRgb rgb)
    {
        const QColor colour = QColor::fromRgb(rgb);
        painter.fillRect(outer.left(), outer.top(), outer.width(), thickness, colour);
        painter.fillRect(outer.left(), outer.bottom() + 1 - thickness, outer.width(), thickness, colour);
        painter.fillRect(outer.left(), outer.top(), thickness, outer.height(), colour);
        painter.fillRect(outer.right() + 1 - thickness, outer.top(), thickness, outer.height(), colour);
    }

    QRect HueRing(int groups, int hue) const
    {
        return QRect(HueLeft(groups, hue) - gap, RowTop(hue / 8 % Rows(groups)) - gap, 32 * blockWidth + 2 * gap,
                     blockHeight + 2 * gap);
    }

    QImage Draw(const THueGroups &table, const TOverviewMarks &marks) const
    {
        const int groups = static_cast<int>(table.size());
        QImage image(ColumnLeft(columns) - 2 * gap, RowTop(Rows(groups)), QImage::Format_RGB32);
        image.fill(QColor::fromRgb(Colours.Background));
        QPainter painter(&image);
        for (int hue = 0; hue < 8 * groups; ++hue) {
            for (int k = 0; k < 32; ++k)
                painter.fillRect(HueLeft(groups, hue) + k * blockWidth, RowTop(hue / 8 % Rows(groups)), blockWidth,
                                 blockHeight,
                                 QColor::fromRgb(ShownRgb(table[std::size_t(hue / 8)].Entries[hue % 8].Colors[k])));
        }
        // The sheet's frame round each column's part of the view.
        if (marks.SheetFirstGroup) {
            const int first = *marks.SheetFirstGroup;
            for (int column = 0; column < columns; ++column) {
                const int top = std::max(first, column * Rows(groups));
                const int end = std::min({first + 3, (column + 1) * Rows(groups), groups});
                if (top < end)
                    Ring(painter,
                         QRect(ColumnLeft(column), RowTop(top % Rows(groups)) - gap, ColumnWidth(),
                               (end - top) * (blockHeight + gap) + gap),
                         gap, SheetColour);
            }
        }
        for (int hue : marks.Differing)
            Ring(painter, HueRing(groups, hue), gap, DifferingColour);
        for (int hue : marks.StandOut)
            Ring(painter, HueRing(groups, hue), gap, StandOutColour);
        if (marks.Marked)
            Ring(painter, HueRing(groups, *marks.Marked), gap, MarkedColour);
        return image;
    }
};

TOverviewLayout LayoutOf(int groups, const Reference &reference)
{
    TOverviewLayout layout;
    layout.Groups = groups;
    layout.Columns = reference.columns;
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

TOverviewMarks Marks(std::optional<int> sheet, std::optional<int> marked, std::vector<int> standOut,
                     std::vector<int> differing = {})
{
    return {sheet, marked, std::move(standOut), std::move(differing)};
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
    void fitIsTheBestThatFits_data();
    void fitIsTheBestThatFits();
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
    void frameColoursApart_data();
    void frameColoursApart();
};

void TestHueOverview::gap_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("gap");

    QTest::newRow("ratio 1") << 1.0 << 2;
    QTest::newRow("ratio 1.25") << 1.25 << 2;
    QTest::newRow("ratio 1.5") << 1.5 << 3;
    QTest::newRow("ratio 2") << 2.0 << 4;
    QTest::newRow("ratio 3") << 3.0 << 6;
    QTest::newRow("ratio 0.5 still gets two pixels") << 0.5 << 2;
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
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("blockWidth");
    QTest::addColumn<int>("blockHeight");
    QTest::addColumn<QSize>("size");

    // With gaps of 2 a column is 18 + 256 * block width wide, columns 4
    // apart; a picture of r rows is 2 + r * (block height + 2) high.
    // 2 columns of 188 rows: blocks 2 x 3; 3 of 126: 1 x 6, as large, but
    // covering less of the window.
    QTest::newRow("two columns cover more than three") << QSize(1100, 1100) << 376 << 2 << 2 << 2 << 3
                                                       << QSize(1064, 942);
    // Room for 4 columns of 94 rows at 1 x 9.
    QTest::newRow("a fourth column, blocks far taller") << QSize(1120, 1100) << 376 << 2 << 4 << 1 << 9
                                                        << QSize(1108, 1036);
    QTest::newRow("exactly the room for one column of 1 x 1") << QSize(274, 1130) << 376 << 2 << 1 << 1 << 1
                                                              << QSize(274, 1130);
    QTest::newRow("a pixel short, it scrolls") << QSize(274, 1129) << 376 << 2 << 1 << 1 << 1 << QSize(274, 1130);
    QTest::newRow("no room for a column still gives one") << QSize(100, 100) << 376 << 2 << 1 << 1 << 1
                                                          << QSize(274, 1130);
    QTest::newRow("scrolling, as many columns as fit across") << QSize(600, 300) << 376 << 2 << 2 << 1 << 1
                                                              << QSize(552, 566);
    QTest::newRow("a short table grows tall") << QSize(600, 400) << 3 << 2 << 1 << 2 << 130 << QSize(530, 398);
    // With gaps of 4 a column is 36 + 256 * block width, columns 8 apart:
    // 7 columns of 54 rows at 1 x 36 beat 2 columns of 188 at 4 x 7.
    QTest::newRow("at ratio 2") << QSize(2200, 2200) << 376 << 4 << 7 << 1 << 36 << QSize(2092, 2164);
    QTest::newRow("no groups, no picture") << QSize(600, 400) << 0 << 2 << 1 << 1 << 1 << QSize();
}

void TestHueOverview::fit()
{
    QFETCH(QSize, area);
    QFETCH(int, groups);
    QFETCH(int, gap);
    QFETCH(int, columns);
    QFETCH(int, blockWidth);
    QFETCH(int, blockHeight);
    QFETCH(QSize, size);

    const TOverviewLayout layout = FitOverview(area, groups, gap);
    QCOMPARE(layout.Groups, groups);
    QCOMPARE(layout.Gap, gap);
    QCOMPARE(layout.Columns, columns);
    QCOMPARE(layout.BlockWidth, blockWidth);
    QCOMPARE(layout.BlockHeight, blockHeight);
    QCOMPARE(layout.Size(), size);
}

void TestHueOverview::fitIsTheBestThatFits_data()
{
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("gap");

    QTest::newRow("a full table at ratio 1") << 376 << 2;
    QTest::newRow("a full table at ratio 2") << 376 << 4;
    QTest::newRow("a short table") << 5 << 2;
}

// Over a sweep of window sizes, against every layout tried by growing its
// blocks a pixel at a time: where any column count fits whole, the picture
// fits, its blocks are as large as any that fit, and there is no room for
// one more column; where none does, it scrolls in blocks one pixel high, as
// many columns as fit across, or one too wide.
void TestHueOverview::fitIsTheBestThatFits()
{
    QFETCH(int, groups);
    QFETCH(int, gap);

    const auto layoutOf = [groups, gap](int columns, int blockWidth, int blockHeight) {
        return LayoutOf(groups, Reference{blockWidth, blockHeight, gap, columns});
    };
    for (int width = 200; width <= 2600; width += 61) {
        for (int height = 150; height <= 2300; height += 97) {
            const QSize area(width, height);
            const TOverviewLayout fit = FitOverview(area, groups, gap);
            const QString where = QStringLiteral("in %1 x %2").arg(width).arg(height);
            int best = 0;
            for (int columns = 1; columns <= groups; ++columns) {
                int blockWidth = 0;
                while (layoutOf(columns, blockWidth + 1, 1).Size().width() <= width)
                    ++blockWidth;
                // More columns are only narrower.
                if (blockWidth == 0)
                    break;
                int blockHeight = 0;
                while (layoutOf(columns, 1, blockHeight + 1).Size().height() <= height)
                    ++blockHeight;
                best = std::max(best, blockWidth * blockHeight);
            }
            const TOverviewLayout another = layoutOf(fit.Columns + 1, fit.BlockWidth, fit.BlockHeight);
            const bool roomForAnother = fit.Columns < groups && another.Size().width() <= width;
            QVERIFY2(!roomForAnother, qPrintable(QStringLiteral("room for another column ") + where));
            if (best > 0) {
                QVERIFY2(QRect(QPoint(0, 0), area).contains(QRect(QPoint(0, 0), fit.Size())),
                         qPrintable(QStringLiteral("not whole ") + where));
                QVERIFY2(fit.BlockWidth * fit.BlockHeight == best,
                         qPrintable(QStringLiteral("blocks smaller than they may be ") + where));
            } else {
                QVERIFY2(fit.BlockHeight == 1 && (fit.Size().height() > height || fit.Size().width() > width),
                         qPrintable(QStringLiteral("no scrolling ") + where));
                QVERIFY2(fit.Columns == 1 || fit.Size().width() <= width,
                         qPrintable(QStringLiteral("wider than the window ") + where));
            }
        }
    }
}

void TestHueOverview::pixels_data()
{
    QTest::addColumn<int>("blockWidth");
    QTest::addColumn<int>("blockHeight");
    QTest::addColumn<int>("gap");
    QTest::addColumn<int>("columns");

    QTest::newRow("ratio 1, blocks of one pixel") << 1 << 1 << 2 << 1;
    QTest::newRow("ratio 1, blocks of 3 x 2") << 3 << 2 << 2 << 1;
    QTest::newRow("ratio 1, two columns, the last one short") << 2 << 3 << 2 << 2;
    QTest::newRow("ratio 2, blocks of 6 x 4") << 6 << 4 << 4 << 1;
    QTest::newRow("ratio 2, three columns of 1 x 1") << 1 << 1 << 4 << 3;
}

// Every pixel: each block exactly its colour as shown, whole device pixels,
// the gaps, margins and the room between columns the background, nothing
// blended.
void TestHueOverview::pixels()
{
    QFETCH(int, blockWidth);
    QFETCH(int, blockHeight);
    QFETCH(int, gap);
    QFETCH(int, columns);

    const THueGroups table = Table(5, 7);
    const Reference reference{blockWidth, blockHeight, gap, columns};
    const TOverviewLayout layout = LayoutOf(5, reference);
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
    QTest::addColumn<int>("columns");

    QTest::newRow("the sheet's frame round the first groups") << Marks(0, std::nullopt, {}) << 2 << 1;
    QTest::newRow("the sheet's frame round the last groups") << Marks(3, std::nullopt, {}) << 2 << 1;
    QTest::newRow("the sheet's frame past the last group") << Marks(5, std::nullopt, {}) << 2 << 1;
    QTest::newRow("the sheet's frame split between two columns") << Marks(2, std::nullopt, {}) << 2 << 2;
    QTest::newRow("the sheet's frame at the foot of a column") << Marks(1, std::nullopt, {}) << 4 << 2;
    QTest::newRow("the sheet's frame over three columns") << Marks(1, std::nullopt, {}) << 2 << 6;
    QTest::newRow("a marked hue in a corner") << Marks(std::nullopt, 0, {}) << 2 << 1;
    QTest::newRow("a marked hue at the right end") << Marks(std::nullopt, 47, {}) << 4 << 1;
    QTest::newRow("a marked hue at a column's right end") << Marks(std::nullopt, 23, {}) << 2 << 2;
    QTest::newRow("a marked hue beside the next column") << Marks(std::nullopt, 24, {}) << 2 << 2;
    QTest::newRow("hues side by side stand out") << Marks(std::nullopt, std::nullopt, {9, 10, 17, 18}) << 2 << 1;
    QTest::newRow("hues across columns stand out")
        << Marks(std::nullopt, std::nullopt, {16, 23, 24, 31, 47}) << 2 << 2;
    QTest::newRow("all at once") << Marks(1, 10, {9, 10, 11, 2, 18, 40}) << 2 << 1;
    QTest::newRow("all at once at ratio 2") << Marks(2, 19, {18, 19, 20, 27, 11}) << 4 << 1;
    QTest::newRow("all at once in columns") << Marks(2, 23, {22, 23, 24, 31, 15}) << 2 << 2;
    QTest::newRow("differing hues") << Marks(std::nullopt, std::nullopt, {}, {0, 9, 10, 47}) << 2 << 1;
    // A hue that differs and stands out shows the stand-out frame, the
    // marked one the mark.
    QTest::newRow("differing under the others") << Marks(1, 10, {9, 10, 11}, {8, 9, 10, 30}) << 2 << 2;
}

// The frames are drawn over the background in their order, the mark last,
// and no block of any hue, the marked and the stand-out hues among them, is
// covered.
void TestHueOverview::framesLieInTheGaps()
{
    QFETCH(TOverviewMarks, marks);
    QFETCH(int, gap);
    QFETCH(int, columns);

    const THueGroups table = Table(6, 3);
    const Reference reference{2, gap / 2, gap, columns};
    const TOverviewLayout layout = LayoutOf(6, reference);
    const QImage drawn = Drawn(layout, table, marks);
    const QString difference = FirstDifference(drawn, reference.Draw(table, marks));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    for (int hue = 0; hue < 48; ++hue) {
        const QString covered = BlocksOfHue(drawn, layout, table, hue);
        QVERIFY2(covered.isEmpty(), qPrintable(covered));
    }
    if (marks.Marked) {
        // Its whole thickness, on the edges it shares with other frames too.
        const QRect frame = layout.HueFrame(*marks.Marked);
        for (int across = 0; across < gap; ++across) {
            QCOMPARE(drawn.pixel(frame.topLeft() + QPoint(across, across)), MarkedColour);
            QCOMPARE(drawn.pixel(frame.bottomRight() - QPoint(across, across)), MarkedColour);
        }
    }
}

void TestHueOverview::changedAreasRedrawnAlone_data()
{
    QTest::addColumn<TOverviewMarks>("before");
    QTest::addColumn<TOverviewMarks>("after");

    QTest::newRow("the sheet a group on") << Marks(0, 4, {}) << Marks(1, 4, {});
    QTest::newRow("the sheet far on") << Marks(0, std::nullopt, {}) << Marks(7, std::nullopt, {});
    QTest::newRow("the sheet onto the next column") << Marks(2, std::nullopt, {}) << Marks(3, std::nullopt, {});
    QTest::newRow("the sheet's first frame") << Marks(std::nullopt, std::nullopt, {}) << Marks(2, std::nullopt, {});
    QTest::newRow("the mark moved") << Marks(1, 4, {}) << Marks(1, 5, {});
    QTest::newRow("the mark off a stand-out hue") << Marks(1, 12, {12, 13}) << Marks(1, 30, {12, 13});
    QTest::newRow("the mark cleared") << Marks(1, 12, {}) << Marks(1, std::nullopt, {});
    QTest::newRow("other hues stand out") << Marks(0, 3, {3, 4, 20}) << Marks(0, 3, {20, 21, 60});
    QTest::newRow("none stand out any more") << Marks(0, 3, {3, 4, 20}) << Marks(0, 3, {});
    QTest::newRow("other hues differ") << Marks(0, 3, {}, {3, 4}) << Marks(0, 3, {}, {4, 22});
    QTest::newRow("the sheet leaves a stand-out hue")
        << Marks(2, std::nullopt, {17, 40}) << Marks(3, std::nullopt, {17, 40});
}

// Drawing only the changed areas over the old picture gives the new picture.
void TestHueOverview::changedAreasRedrawnAlone()
{
    QFETCH(TOverviewMarks, before);
    QFETCH(TOverviewMarks, after);

    const THueGroups table = Table(10, 5);
    // Two columns of five groups.
    const TOverviewLayout layout = FitOverview(QSize(600, 100), 10, 2);
    QCOMPARE(layout.Columns, 2);
    QImage image = Drawn(layout, table, before);
    const std::vector<QRect> areas = ChangedFrameAreas(layout, before, after);
    QVERIFY(!areas.empty());
    for (const QRect &area : areas)
        DrawOverview(image, layout, table, after, Colours, area);
    const QString difference = FirstDifference(image, Drawn(layout, table, after));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// A move of the sheet changes the old frame's and the new frame's sides and
// nothing else, in each column they lie in.
void TestHueOverview::sheetMoveChangesOnlyTheTwoFrames()
{
    const TOverviewLayout layout = FitOverview(QSize(600, 100), 10, 2);
    QCOMPARE(layout.Columns, 2);
    const TOverviewMarks before = Marks(2, 20, {5, 30});
    const TOverviewMarks after = Marks(3, 20, {5, 30});
    QRegion changed;
    for (const QRect &area : ChangedFrameAreas(layout, before, after))
        changed += area;
    QRegion frames;
    for (int first : {2, 3}) {
        for (const QRect &frame : layout.SheetFrames(first))
            frames += QRegion(frame) - frame.adjusted(2, 2, -2, -2);
    }
    QCOMPARE(layout.SheetFrames(3).size(), std::size_t(2));
    QCOMPARE(changed, frames);
}

void TestHueOverview::hueAtAPoint_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("hue");

    // Blocks of 3 x 2 with gaps of 2, 5 groups in two columns of 3: a hue
    // is 96 wide, a pitch of 98 across and 4 down; a column is 786 wide and
    // the second starts at 790.
    QTest::newRow("the first block's first pixel") << QPoint(2, 2) << 0;
    QTest::newRow("the first hue's last pixel") << QPoint(97, 3) << 0;
    QTest::newRow("the gap after it") << QPoint(98, 2) << None;
    QTest::newRow("the second hue") << QPoint(100, 2) << 1;
    QTest::newRow("the gap under the first group") << QPoint(50, 4) << None;
    QTest::newRow("the second group") << QPoint(50, 6) << 8;
    QTest::newRow("the first column's last hue") << QPoint(2 + 7 * 98 + 95, 2 * 4 + 3) << 23;
    QTest::newRow("the first column's right margin") << QPoint(784, 2) << None;
    QTest::newRow("between the columns") << QPoint(788, 2) << None;
    QTest::newRow("the second column's left margin") << QPoint(790, 2) << None;
    QTest::newRow("the second column's first hue") << QPoint(792, 2) << 24;
    QTest::newRow("the second column's last hue") << QPoint(790 + 2 + 7 * 98, 4 + 2) << 39;
    QTest::newRow("below the short last column") << QPoint(792, 2 * 4 + 2) << None;
    QTest::newRow("the left margin") << QPoint(1, 2) << None;
    QTest::newRow("the top margin") << QPoint(2, 1) << None;
    QTest::newRow("the right margin") << QPoint(790 + 785, 2) << None;
    QTest::newRow("the bottom margin") << QPoint(2, 3 * 4 + 1) << None;
    QTest::newRow("below the picture") << QPoint(2, 40) << None;
    QTest::newRow("left of the picture") << QPoint(-5, 2) << None;
    QTest::newRow("right of the picture") << QPoint(2000, 2) << None;
}

void TestHueOverview::hueAtAPoint()
{
    QFETCH(QPoint, point);
    QFETCH(int, hue);

    const TOverviewLayout layout = LayoutOf(5, {3, 2, 2, 2});
    QCOMPARE(layout.HueAt(point), Opt(hue));
    // Every hue's own rectangle finds it, corner to corner.
    for (int h = 0; h < 40; ++h) {
        QCOMPARE(layout.HueAt(layout.HueRect(h).topLeft()), Opt(h));
        QCOMPARE(layout.HueAt(layout.HueRect(h).bottomRight()), Opt(h));
    }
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

void TestHueOverview::frameColoursApart_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<QRgb>("standOut");
    QTest::addColumn<QRgb>("differing");

    QPalette light(Qt::black, QColor(0xEF, 0xEF, 0xEF));
    light.setColor(QPalette::Highlight, QColor(0x30, 0x8C, 0xC6));
    QPalette dark(QColor(0xE0, 0xE0, 0xE0), QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    QPalette grey(Qt::black, QColor(0xEF, 0xEF, 0xEF));
    grey.setColor(QPalette::Highlight, QColor(0x80, 0x80, 0x80));
    // The highlight's hue turned half round: 203 to 23 degrees, its
    // saturation and value kept.
    // The differing hues' a quarter round: 203 to 293 degrees.
    QTest::newRow("a blue highlight on light grey")
        << light << QColor::fromHsv(23, 193, 198).rgb() << QColor::fromHsv(293, 193, 198).rgb();
    QTest::newRow("a blue highlight on dark grey")
        << dark << QColor::fromHsv(30, 206, 218).rgb() << QColor::fromHsv(300, 206, 218).rgb();
    QTest::newRow("a grey highlight") << grey << qRgb(0xE0, 0x70, 0x10) << qRgb(0x20, 0xA0, 0x40);
}

// The four frames and the gaps are five colours: the view's the text
// colour, the mark's the highlight, and the stand-out and the differing
// hues' two others.
void TestHueOverview::frameColoursApart()
{
    QFETCH(QPalette, palette);
    QFETCH(QRgb, standOut);
    QFETCH(QRgb, differing);

    const TOverviewColours colours = OverviewColours(palette);
    QCOMPARE(colours.Background, palette.color(QPalette::Window).rgb());
    QCOMPARE(colours.Of(TOverviewFrame::Sheet), palette.color(QPalette::WindowText).rgb());
    QCOMPARE(colours.Of(TOverviewFrame::Marked), palette.color(QPalette::Highlight).rgb());
    QCOMPARE(colours.Of(TOverviewFrame::StandOut), standOut);
    QCOMPARE(colours.Of(TOverviewFrame::Differing), differing);
    const std::vector<QRgb> all = {colours.Background, colours.Frames[0], colours.Frames[1], colours.Frames[2],
                                   colours.Frames[3]};
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (std::size_t j = i + 1; j < all.size(); ++j)
            QVERIFY(all[i] != all[j]);
    }
}

QTEST_GUILESS_MAIN(TestHueOverview)
#include "tst_hue_overview.moc"
