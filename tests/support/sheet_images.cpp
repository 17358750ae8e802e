#include "sheet_images.h"

#include "hue_data/hue_color.h"
#include "hue_fixture.h"
#include "sheet/hue_sheet.h"
#include "sheet/hue_sheet_geometry.h"

SheetImages::SheetImages(int sheetWidth, int labelWidth)
{
    scratch.resize(41, 33);
    sheet.resize(sheetWidth, 576);
    labels.resize(labelWidth, 576);
}

void SheetImages::Draw(int firstGroup, std::string_view blanking)
{
    DrawHueSheet(scratch, sheet, labels, firstGroup, blanking);
}

QColor SwatchColor(int group, int hue, int k, int salt)
{
    const TColor color = HueColorToColor(HueFileBuilder::fixtureColor(group, hue, k, salt));
    return QColor(ColorRed(color), ColorGreen(color), ColorBlue(color));
}

bool SheetShows(const TImage &sheet, int first, int salt)
{
    if (!sheet.HasBitmap())
        return false;
    for (int slot = 0; slot < GroupsShown; ++slot) {
        for (int hue = 0; hue < HuesPerGroup; ++hue) {
            for (int k : {1, 14, 29}) {
                const QPoint centre(SwatchLeft + SwatchWidth * k + SwatchWidth / 2, RowTop(slot, hue) + RowHeight / 2);
                if (sheet.Bitmap().pixelColor(centre) != SwatchColor(first + slot, hue, k, salt))
                    return false;
            }
        }
    }
    return true;
}

QString FirstDifference(const QImage &actual, const QImage &expected)
{
    if (actual.size() != expected.size())
        return QStringLiteral("sizes differ");
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("pixel (%1, %2): %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixel(x, y), 8, 16)
                    .arg(expected.pixel(x, y), 8, 16);
        }
    }
    return {};
}
