/*
 * Checks how a number of equal pictures is laid out as tiles in a view: first the choice of
 * columns and rows, then the rectangle of each tile, then the part of a tile left for its picture.
 * Each step is tested apart, so the grids given to TileRect are written by hand and don't come
 * from TileGrid. Qt Test runs a _data slot before the test of the same name, which fetches the
 * row's values by column name.
 */
#include "tile_grid.h"

#include <QTest>

class TestTileGrid : public QObject {
    Q_OBJECT

private slots:
    void grid_data();
    void grid();
    void tilesShareTheView_data();
    void tilesShareTheView();
    void pictureBelowTheCaption();
};

void TestTileGrid::grid_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("view");
    QTest::addColumn<int>("caption");
    QTest::addColumn<int>("gap");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");

    const QSize wide(1024, 768);
    QTest::newRow("no tile") << 0 << QSize(100, 100) << wide << 0 << 0 << 0 << 0;
    QTest::newRow("one tile fills the view") << 1 << QSize(100, 100) << wide << 0 << 0 << 1 << 1;
    // A square's side is the lesser of its tile's width and height: 4 x 2 gives tiles of 256 x 384
    // and 3 x 3 gives 341 x 256, so 256 either way, and the empty ninth place decides.
    QTest::newRow("eight squares, wide view: 4 x 2 ties 3 x 3 and leaves none empty")
        << 8 << QSize(100, 100) << wide << 0 << 0 << 4 << 2;
    QTest::newRow("eight squares with captions and gaps") << 8 << QSize(100, 100) << wide << 20 << 4 << 4 << 2;
    QTest::newRow("eight squares, tall view") << 8 << QSize(100, 100) << QSize(768, 1024) << 0 << 0 << 2 << 4;
    QTest::newRow("eight wide pictures stack in two columns") << 8 << QSize(200, 100) << wide << 0 << 0 << 2 << 4;
    QTest::newRow("eight tall pictures in one row of a very wide view")
        << 8 << QSize(100, 400) << QSize(2000, 500) << 0 << 0 << 8 << 1;
    QTest::newRow("five squares: 3 x 2, one empty") << 5 << QSize(100, 100) << wide << 0 << 0 << 3 << 2;
    QTest::newRow("three squares in a strip") << 3 << QSize(100, 100) << QSize(1200, 300) << 0 << 0 << 3 << 1;
    QTest::newRow("two squares, square view: a tie, the fewer rows win")
        << 2 << QSize(100, 100) << QSize(400, 400) << 0 << 0 << 2 << 1;
    // One above the other leaves 400 / 2 - 30 = 170 for a picture's height, while side by side
    // still allows 200, so this is no longer a tie.
    QTest::newRow("two squares, a caption makes rows cost more")
        << 2 << QSize(100, 100) << QSize(400, 400) << 30 << 0 << 2 << 1;
    QTest::newRow("two wide pictures, square view, one above the other")
        << 2 << QSize(300, 100) << QSize(400, 400) << 10 << 4 << 1 << 2;
}

void TestTileGrid::grid()
{
    QFETCH(int, count);
    QFETCH(QSize, picture);
    QFETCH(QSize, view);
    QFETCH(int, caption);
    QFETCH(int, gap);
    QFETCH(int, columns);
    QFETCH(int, rows);

    const TTileGrid grid = TileGrid(count, picture, view, caption, gap);
    QCOMPARE(grid.Columns, columns);
    QCOMPARE(grid.Rows, rows);
}

void TestTileGrid::tilesShareTheView_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QSize>("view");
    QTest::addColumn<int>("gap");
    QTest::addColumn<QRect>("first");
    QTest::addColumn<QRect>("last");

    // Each tile is (1024 - 3 * 4) / 4 = 253 wide and (768 - 4) / 2 = 382 high, so the last starts
    // at 3 * 257 = 771 and 382 + 4 = 386.
    QTest::newRow("4 x 2 in 1024 x 768, gap 4")
        << 4 << 2 << QSize(1024, 768) << 4 << QRect(0, 0, 253, 382) << QRect(771, 386, 253, 382);
    QTest::newRow("3 x 3 in 1000 x 700, no gap: widths of 333 and 334")
        << 3 << 3 << QSize(1000, 700) << 0 << QRect(0, 0, 333, 233) << QRect(666, 466, 334, 234);
    // The gap of 8 lies only between tiles, so a lone tile loses nothing to it.
    QTest::newRow("one tile is the view") << 1 << 1 << QSize(640, 480) << 8 << QRect(0, 0, 640, 480)
                                           << QRect(0, 0, 640, 480);
}

// Tiles lie inside the view, gap apart, the last reaching its far corner.
void TestTileGrid::tilesShareTheView()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QSize, view);
    QFETCH(int, gap);
    QFETCH(QRect, first);
    QFETCH(QRect, last);

    const TTileGrid grid{columns, rows};
    const int count = columns * rows;
    QCOMPARE(TileRect(grid, 0, view, gap), first);
    QCOMPARE(TileRect(grid, count - 1, view, gap), last);
    for (int k = 0; k < count; ++k) {
        const QRect tile = TileRect(grid, k, view, gap);
        QVERIFY(QRect(QPoint(0, 0), view).contains(tile));
        // QRect::right() is left + width - 1, hence the 1 added before the gap. A tile in the last
        // column has no neighbour to compare with.
        if (k % columns + 1 < columns)
            QCOMPARE(TileRect(grid, k + 1, view, gap).left(), tile.right() + 1 + gap);
        if (k + columns < count)
            QCOMPARE(TileRect(grid, k + columns, view, gap).top(), tile.bottom() + 1 + gap);
    }
}

void TestTileGrid::pictureBelowTheCaption()
{
    QCOMPARE(TilePictureRect(QRect(10, 20, 100, 80), 16), QRect(10, 36, 100, 64));
    // A caption taller than its tile leaves a height of 0, not 8 - 16 = -8.
    QCOMPARE(TilePictureRect(QRect(10, 20, 100, 8), 16).height(), 0);
}

QTEST_APPLESS_MAIN(TestTileGrid)
#include "tst_tile_grid.moc"
