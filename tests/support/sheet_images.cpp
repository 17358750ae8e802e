#include "sheet_images.h"

#include "sheet/hue_sheet.h"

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
