#include "canvas.h"
#include "code_page.h"
#include "glyph_cells.h"
#include "hue_file.h"
#include "hue_fixture.h"
#include "hue_labels.h"
#include "hue_sheet.h"
#include "hue_sheet_geometry.h"
#include "hue_sheet_images.h"
#include "hue_texts.h"
#include "image_checks.h"
#include "image_control.h"
#include "sheet_images.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QtMath>
#include <QTest>

#include <string>
#include <vector>

namespace {

const std::string AfterLoad(LoadBlanking, ' ');
const std::string OnScroll(ScrollBlanking, ' ');
const TFont SheetFont{"Aerial", OEM_CHARSET, fpFixed, 8};
const TFont LabelFont{};
const QRgb White = qRgb(255, 255, 255);

void PaintPattern(TImage &image)
{
    TCanvas &canvas = image.Canvas();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb rgb = PatternAt(x, y);
            canvas.Brush.Color = static_cast<TColor>(qRed(rgb) | qGreen(rgb) << 8 | qBlue(rgb) << 16);
            canvas.FillRect({x, y, x + 1, y + 1});
        }
    }
    canvas.Brush = TBrush{};
}

// The window's three images, each painted with the pattern first so that a
// pixel the drawing leaves alone can be told from one it paints.
struct Surfaces : THueSheetImages {
    explicit Surfaces(int sheetWidth = SheetWidth, int labelWidth = LabelWidth)
        : THueSheetImages(nullptr, sheetWidth, labelWidth)
    {
        PaintPattern(Scratch);
        PaintPattern(Sheet);
        PaintPattern(Labels);
    }
};

struct Pictures {
    QImage scratch;
    QImage sheet;
    QImage labels;
};

Pictures Snapshot(const Surfaces &surfaces)
{
    return {surfaces.Scratch.Bitmap(), surfaces.Sheet.Bitmap(), surfaces.Labels.Bitmap()};
}

// Every byte value appears in the names of the first 13 hues and, for a
// table that holds them, of the last 13.
HueFileBuilder Table(int groups, int salt = 0)
{
    HueFileBuilder builder(groups, salt);
    for (int h = 0; h < 13; ++h) {
        std::string name;
        for (int k = 0; k < HueNameLength; ++k)
            name.push_back(static_cast<char>(HueNameLength * h + k));
        if (h / 8 < groups)
            builder.name(h / 8, h % 8, name);
        if (groups >= ShownGroupCount)
            builder.name(LastFirstGroup + h / 8, h % 8, name);
    }
    return builder;
}

void UseTable(const HueFileBuilder &builder)
{
    HueGroups.assign(builder.groups().begin(), builder.groups().end());
}

int RowTop(int row)
{
    return 24 * row;
}

// The sheet drawn step by step with QPainter, through the scratch image and a
// copy per swatch, and with every text drawn by QPainter's drawText; rows the
// table doesn't hold are painted white and get no label. At a device pixel
// ratio above 1 (that of the pictures) everything is drawn in device pixels:
// each rectangle's edges and each text's origin at the device pixels their
// logical coordinates lie at, the texts in the fonts at the ratio's size.
Pictures DrawDirectly(Pictures pictures, const std::vector<THueGroup> &table, int first, const std::string &blanking)
{
    const qreal ratio = pictures.sheet.devicePixelRatio();
    for (QImage *picture : {&pictures.scratch, &pictures.sheet, &pictures.labels})
        picture->setDevicePixelRatio(1);
    const auto at = [ratio](int x, int y) { return QPoint(DeviceEdge(x, ratio), DeviceEdge(y, ratio)); };
    const QFont sheetFont = TGlyphCells::For(SheetFont, ratio).Font();
    const QFont labelFont = TGlyphCells::For(LabelFont, ratio).Font();
    // Above ratio 1 each text's ink is held to its box, its cell grown by the
    // reach of the font's glyphs, and the box is filled.
    const auto held = [ratio](const TFont &font) {
        return ratio == 1 ? std::nullopt : std::optional<QMargins>(TGlyphCells::For(font, ratio).Reach());
    };
    const QRect scratchSwatch = DeviceRect(QRect(0, 0, 14, 24), ratio);
    for (int row = 0; row < 24; ++row) {
        const int g = first + row / 8;
        const int y = RowTop(row);
        if (g >= int(table.size())) {
            QPainter(&pictures.sheet).fillRect(DeviceRect(QRect(0, y, 648, 24), ratio), Qt::white);
            continue;
        }
        for (int k = 0; k < 32; ++k) {
            const std::uint16_t word = table[std::size_t(g)].Entries[row % 8].Colors[k];
            QPainter(&pictures.scratch).fillRect(scratchSwatch, QColor::fromRgb(ShownRgb(word)));
            const QRect swatch = DeviceRect(QRect(200 + 14 * k, y, 14, 24), ratio);
            for (int sy = 0; sy < swatch.height(); ++sy) {
                for (int sx = 0; sx < swatch.width() && swatch.left() + sx < pictures.sheet.width(); ++sx)
                    pictures.sheet.setPixel(swatch.left() + sx, swatch.top() + sy,
                                            pictures.scratch.pixel(std::min(sx, scratchSwatch.right()),
                                                                   std::min(sy, scratchSwatch.bottom())));
            }
        }
    }
    for (int row = 0; row < 24; ++row) {
        const int g = first + row / 8;
        const int y = RowTop(row);
        const bool inTable = g < int(table.size());
        if (inTable) {
            const char *name = table[std::size_t(g)].Entries[row % 8].Name;
            for (int k = 0; k < HueNameLength; ++k)
                DrawTextDirectly(pictures.sheet, sheetFont, at(10 * k, y),
                                 CharsetText(OEM_CHARSET, std::string_view(name + k, 1)), White, WindowTextColor(),
                                 held(SheetFont));
        }
        DrawTextDirectly(pictures.labels, labelFont, at(0, y), QString::fromLatin1(blanking), White,
                         WindowTextColor(), held(LabelFont));
        if (inTable)
            DrawTextDirectly(pictures.labels, labelFont, at(0, y),
                             QString::fromStdString(HueLabelText(8 * g + row % 8)), White, WindowTextColor(),
                             held(LabelFont));
    }
    return pictures;
}

bool HasInk(const QImage &image, const QRect &rect)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (image.pixel(x, y) == WindowTextColor())
                return true;
        }
    }
    return false;
}

// The first pixel of rect that isn't colour, or an empty text.
QString NotAll(const QImage &image, const QRect &rect, QRgb colour)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (image.pixel(x, y) != colour)
                return QStringLiteral("pixel (%1, %2) is %3, not %4")
                    .arg(x).arg(y).arg(image.pixel(x, y), 8, 16).arg(colour, 8, 16);
        }
    }
    return {};
}

// The first pixel of rect that isn't the pattern any more, or an empty text.
QString NotKept(const QImage &image, const QRect &rect)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (image.pixel(x, y) != PatternAt(x, y))
                return QStringLiteral("pixel (%1, %2) was drawn over").arg(x).arg(y);
        }
    }
    return {};
}

} // namespace

class TestHueSheet : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { BuildHueLabels(); }
    void matchesDirectDrawing_data();
    void matchesDirectDrawing();
    void swatches_data();
    void swatches();
    void swatchPastTheSheetEdge();
    void brightestColour_data();
    void brightestColour();
    void nameCells();
    void zeroByteCellsKeepNoEarlierInk();
    void blankingStrip_data();
    void blankingStrip();
    void sameViewTwice();
    void shorterTableLeavesNoEarlierHues();
    void scratchLeftWithLastColour_data();
    void scratchLeftWithLastColour();
    void canvasStateAfterDrawing();
};

void TestHueSheet::matchesDirectDrawing_data()
{
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("first");
    QTest::addColumn<std::string>("blanking");

    QTest::newRow("first view after a load") << ShownGroupCount << 0 << AfterLoad;
    QTest::newRow("last view on a scroll") << ShownGroupCount << LastFirstGroup << OnScroll;
    QTest::newRow("middle view on a scroll") << ShownGroupCount << 100 << OnScroll;
    QTest::newRow("table ends after the first group") << 2 << 1 << OnScroll;
    QTest::newRow("table ends before the last group") << ShownGroupCount - 1 << LastFirstGroup << OnScroll;
    QTest::newRow("view wholly past the table") << 3 << 10 << OnScroll;
    QTest::newRow("empty table") << 0 << 0 << AfterLoad;
}

// The whole picture, pixel for pixel, against the plain QPainter drawing.
void TestHueSheet::matchesDirectDrawing()
{
    QFETCH(int, groups);
    QFETCH(int, first);
    QFETCH(std::string, blanking);

    const HueFileBuilder table = Table(groups);
    UseTable(table);
    Surfaces surfaces;
    const Pictures expected = DrawDirectly(Snapshot(surfaces), table.groups(), first, blanking);
    surfaces.Draw(first, blanking);

    QCOMPARE(FirstDifference(surfaces.Sheet.Bitmap(), expected.sheet), QString());
    QCOMPARE(FirstDifference(surfaces.Labels.Bitmap(), expected.labels), QString());
    QCOMPARE(FirstDifference(surfaces.Scratch.Bitmap(), expected.scratch), QString());
}

void TestHueSheet::swatches_data()
{
    QTest::addColumn<int>("first");
    QTest::newRow("groups 0 to 2") << 0;
    QTest::newRow("groups 373 to 375") << LastFirstGroup;
}

// Every visible swatch of all 24 rows: 14 by 24 pixels from x 200 on, the
// 31st cut to 12 columns by the sheet's edge at 632. Run by CTest again at
// ratios 1.5 and 2, where those are logical pixels: each swatch is then one
// colour over the whole device pixel rectangle its logical edges give, and
// as those rectangles tile the rows from x 200 to the sheet's edge and the
// sheet from top to bottom, a device pixel painted twice or not at all would
// be seen.
void TestHueSheet::swatches()
{
    QFETCH(int, first);
    const HueFileBuilder table = Table(ShownGroupCount);
    UseTable(table);
    Surfaces surfaces;
    surfaces.Draw(first, OnScroll);

    const QImage &sheet = surfaces.Sheet.Bitmap();
    const qreal ratio = surfaces.Sheet.devicePixelRatioF();
    QCOMPARE(sheet.devicePixelRatio(), ratio);
    QCOMPARE(sheet.size(), QSize(qCeil(632 * ratio), qCeil(576 * ratio)));
    for (int row = 0; row < 24; ++row) {
        const THueEntry &hue = table.groups()[std::size_t(first + row / 8)].Entries[row % 8];
        for (int k = 0; k < 31; ++k) {
            const QRect swatch = DeviceRect(QRect(200 + 14 * k, RowTop(row), 14, 24), ratio) & sheet.rect();
            if (k == 30) // 12 columns at ratio 1
                QCOMPARE(swatch.width(), sheet.width() - DeviceEdge(620, ratio));
            const QString fault = NotAll(sheet, swatch, ShownRgb(hue.Colors[k]));
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("row %1 swatch %2: ").arg(row).arg(k) + fault));
        }
    }
}

void TestHueSheet::swatchPastTheSheetEdge()
{
    const HueFileBuilder table = Table(3);
    UseTable(table);
    Surfaces surfaces(700);
    surfaces.Draw(0, AfterLoad);

    const QImage &sheet = surfaces.Sheet.Bitmap();
    for (int row = 0; row < 24; ++row) {
        const THueEntry &hue = table.groups()[std::size_t(row / 8)].Entries[row % 8];
        QCOMPARE(NotAll(sheet, QRect(634, RowTop(row), 14, 24), ShownRgb(hue.Colors[31])), QString());
    }
    QCOMPARE(NotKept(sheet, QRect(648, 0, 52, 576)), QString());
}

void TestHueSheet::brightestColour_data()
{
    QTest::addColumn<int>("word");
    QTest::newRow("0x7FFF") << 0x7FFF;
    QTest::newRow("0xFFFF") << 0xFFFF;
}

void TestHueSheet::brightestColour()
{
    QFETCH(int, word);
    HueFileBuilder table = Table(3);
    table.color(1, 2, 5, static_cast<std::uint16_t>(word));
    UseTable(table);
    Surfaces surfaces;
    surfaces.Draw(0, AfterLoad);
    QCOMPARE(NotAll(surfaces.Sheet.Bitmap(), QRect(200 + 14 * 5, RowTop(10), 14, 24), qRgb(0xF8, 0xF8, 0xF8)),
             QString());
}

// Name cells start every 10 pixels whatever the glyph width; a zero byte is a
// blank cell; the gaps between cells and the row below the cells keep what
// they showed.
void TestHueSheet::nameCells()
{
    HueFileBuilder table = Table(3);
    table.name(0, 0, "Hello");
    table.name(0, 1, std::string(20, ' '));
    UseTable(table);
    Surfaces surfaces;
    surfaces.Draw(0, AfterLoad);

    const TGlyphCells &cells = TGlyphCells::For(SheetFont);
    const int advance = cells.TextWidth(" ");
    const int height = cells.Height();
    QVERIFY(height <= 24);
    const QImage &sheet = surfaces.Sheet.Bitmap();
    for (int row : {0, 1}) {
        const int y = RowTop(row);
        for (int k = 0; k < 20; ++k) {
            const QRect cell(10 * k, y, advance, height);
            if (row == 0 && k < 5) {
                QVERIFY2(HasInk(sheet, cell), qPrintable(QString::number(k)));
            } else {
                QCOMPARE(NotAll(sheet, cell, White), QString());
                if (advance < 10)
                    QCOMPARE(NotKept(sheet, QRect(10 * k + advance, y, 10 - advance, height)), QString());
            }
        }
        QCOMPARE(NotKept(sheet, QRect(0, y + height, 200, 24 - height)), QString());
    }
}

// Where the sheet font's glyphs ink when QPainter draws them alone with the
// top left of their cell at (0, 0), taken together, and the cell itself.
QRect SheetGlyphsInk(qreal ratio)
{
    const TGlyphCells &cells = TGlyphCells::For(SheetFont, ratio);
    const QFontMetrics metrics(cells.Font());
    QRect ink(0, 0, metrics.horizontalAdvance(QLatin1Char(' ')), cells.Height());
    const QPoint origin(50, 50);
    for (int byte = 0; byte < 256; ++byte) {
        QImage image(150, 150, QImage::Format_RGB32);
        image.fill(White);
        DrawTextDirectly(image, cells.Font(), origin, QString(QChar(CharsetChar(OEM_CHARSET, std::uint8_t(byte)))),
                         std::nullopt, WindowTextColor());
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) != White)
                    ink |= QRect(x - origin.x(), y - origin.y(), 1, 1);
            }
        }
    }
    return ink;
}

// Names shown before in a row leave no ink in the cells of the zero bytes of
// a name shown there after them, and the pixels that no cell covers keep
// what the first drawing left there. At ratio 1 a cell is the font's advance
// by its height, and a glyph may ink past it (the accented capitals do, a
// pixel above), which then stays until something covers it. At every other
// ratio the cell of a zero byte is taken to reach wherever any glyph drawn at
// its origin may ink: so no earlier glyph's ink is left next to a later
// name. Run by CTest at ratios 1.25, 1.5 and 2 too.
void TestHueSheet::zeroByteCellsKeepNoEarlierInk()
{
    UseTable(Table(3)); // every byte value, the box drawing and blocks among them
    Surfaces surfaces;
    surfaces.Draw(0, AfterLoad);
    const QImage first = surfaces.Sheet.Bitmap();

    const char *const names[] = {"Hue 75", "Hue 77", "Hue 88"};
    HueFileBuilder table(3);
    for (int row = 0; row < 24; ++row)
        table.name(row / 8, row % 8, names[row % 3]);
    UseTable(table);
    surfaces.Draw(0, OnScroll);

    const QImage &sheet = surfaces.Sheet.Bitmap();
    const qreal ratio = sheet.devicePixelRatio();
    const TGlyphCells &cells = TGlyphCells::For(SheetFont, ratio);
    const QRect cell = ratio == 1 ? QRect(0, 0, cells.TextWidth(" "), cells.Height()) : SheetGlyphsInk(ratio);
    QVERIFY(cell.height() < DeviceEdge(24, ratio) && cell.width() < DeviceEdge(10, ratio));
    QImage covered(sheet.size(), QImage::Format_Mono);
    covered.fill(0);
    for (int row = 0; row < 24; ++row) {
        for (int k = 0; k < 20; ++k) {
            const QRect at = cell.translated(DeviceEdge(10 * k, ratio), DeviceEdge(24 * row, ratio)) & sheet.rect();
            for (int y = at.top(); y <= at.bottom(); ++y) {
                for (int x = at.left(); x <= at.right(); ++x)
                    covered.setPixel(x, y, 1);
            }
            if (k >= 6) {
                const QString fault = NotAll(sheet, at, White);
                QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("row %1 cell %2: ").arg(row).arg(k) + fault));
            }
        }
    }
    for (int y = 0; y < sheet.height(); ++y) {
        for (int x = 0; x < DeviceEdge(SwatchLeft, ratio); ++x) {
            if (!covered.pixelIndex(x, y) && sheet.pixel(x, y) != first.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2), in no cell, was drawn over").arg(x).arg(y)));
        }
    }
}

void TestHueSheet::blankingStrip_data()
{
    QTest::addColumn<std::string>("blanking");
    QTest::newRow("24 spaces after a load") << AfterLoad;
    QTest::newRow("22 spaces on a scroll") << OnScroll;
}

// The blanking text wipes a strip of its own width and the label font's
// height; the rest of the column keeps what it showed. The label column is
// made wider than the strip here so that its right side can be seen, and the
// table is empty so that no label is written over the strip.
void TestHueSheet::blankingStrip()
{
    QFETCH(std::string, blanking);
    UseTable(Table(0));
    Surfaces surfaces(SheetWidth, 200);
    surfaces.Draw(0, blanking);

    const TGlyphCells &cells = TGlyphCells::For(LabelFont);
    const int strip = cells.TextWidth(blanking);
    const int height = cells.Height();
    QCOMPARE(strip, int(blanking.size()) * cells.TextWidth(" "));
    QVERIFY(strip < 200 && height <= 24);
    const QImage &labels = surfaces.Labels.Bitmap();
    for (int row = 0; row < 24; ++row) {
        const int y = RowTop(row);
        QCOMPARE(NotAll(labels, QRect(0, y, strip, height), White), QString());
        QCOMPARE(NotKept(labels, QRect(strip, y, 200 - strip, height)), QString());
        QCOMPARE(NotKept(labels, QRect(0, y + height, 200, 24 - height)), QString());
    }
}

void TestHueSheet::sameViewTwice()
{
    UseTable(Table(ShownGroupCount));
    Surfaces surfaces;
    surfaces.Draw(7, OnScroll);
    const Pictures once = Snapshot(surfaces);
    surfaces.Draw(7, OnScroll);
    QCOMPARE(surfaces.Sheet.Bitmap(), once.sheet);
    QCOMPARE(surfaces.Labels.Bitmap(), once.labels);
    QCOMPARE(surfaces.Scratch.Bitmap(), once.scratch);
}

// After a file of fewer groups, the rows it doesn't fill show white and no
// label, not the hues of the file shown before.
void TestHueSheet::shorterTableLeavesNoEarlierHues()
{
    UseTable(Table(ShownGroupCount));
    Surfaces surfaces;
    surfaces.Draw(0, AfterLoad);
    const HueFileBuilder shorter = Table(1, 1);
    UseTable(shorter);
    surfaces.Draw(0, AfterLoad);

    const QImage &sheet = surfaces.Sheet.Bitmap();
    const QImage &labels = surfaces.Labels.Bitmap();
    for (int row = 0; row < 8; ++row) {
        const std::uint16_t word = shorter.groups()[0].Entries[row].Colors[0];
        QCOMPARE(sheet.pixel(200, RowTop(row)), ShownRgb(word));
    }
    QCOMPARE(NotAll(sheet, QRect(0, RowTop(8), 632, 576 - RowTop(8)), White), QString());
    const int height = TGlyphCells::For(LabelFont).Height();
    for (int row = 8; row < 24; ++row)
        QCOMPARE(NotAll(labels, QRect(0, RowTop(row), 81, height), White), QString());
}

void TestHueSheet::scratchLeftWithLastColour_data()
{
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("lastGroup"); // -1: no swatch painted

    QTest::newRow("full view") << ShownGroupCount << 10 << 12;
    QTest::newRow("view cut by the table's end") << 2 << 1 << 1;
    QTest::newRow("empty table") << 0 << 0 << -1;
}

// As if every swatch had been painted on the scratch image and copied: the
// swatch area holds the last colour, the rest of the image is untouched.
void TestHueSheet::scratchLeftWithLastColour()
{
    QFETCH(int, groups);
    QFETCH(int, first);
    QFETCH(int, lastGroup);
    const HueFileBuilder table = Table(groups);
    UseTable(table);
    Surfaces surfaces;
    surfaces.Draw(first, OnScroll);

    const QImage &scratch = surfaces.Scratch.Bitmap();
    QImage expected = scratch;
    for (int y = 0; y < 33; ++y) {
        for (int x = 0; x < 41; ++x) {
            const bool swatch = lastGroup >= 0 && x < 14 && y < 24;
            expected.setPixel(x, y, swatch ? ShownRgb(table.groups()[std::size_t(lastGroup)].Entries[7].Colors[31])
                                           : PatternAt(x, y));
        }
    }
    QCOMPARE(FirstDifference(scratch, expected), QString());
}

// The sheet keeps the font it was given and a white solid brush; the label
// column keeps its default font.
void TestHueSheet::canvasStateAfterDrawing()
{
    UseTable(Table(3));
    Surfaces surfaces;
    surfaces.Draw(0, AfterLoad);

    TCanvas &sheet = surfaces.Sheet.Canvas();
    QCOMPARE(sheet.Font, SheetFont);
    QCOMPARE(sheet.Brush.Color, clWhite);
    QCOMPARE(sheet.Brush.Style, bsSolid);
    TCanvas &labels = surfaces.Labels.Canvas();
    QCOMPARE(labels.Font, LabelFont);
    QCOMPARE(labels.Brush.Color, clWhite);
    QCOMPARE(labels.Brush.Style, bsSolid);
}

QTEST_MAIN(TestHueSheet)
#include "tst_hue_sheet.moc"
