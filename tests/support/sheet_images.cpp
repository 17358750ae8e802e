#include "sheet_images.h"

#include "canvas.h"
#include "hue_color.h"
#include "hue_fixture.h"
#include "hue_sheet.h"
#include "hue_sheet_geometry.h"

SheetImages::SheetImages()
    : SheetImages(SheetWidth, LabelWidth)
{
}

SheetImages::SheetImages(int sheetWidth, int labelWidth)
{
    scratch.resize(ScratchWidth, ScratchHeight);
    sheet.resize(sheetWidth, SheetHeight);
    labels.resize(labelWidth, SheetHeight);
}

void SheetImages::Draw(int firstGroup, std::string_view blanking)
{
    DrawHueSheet(scratch, sheet, labels, firstGroup, blanking);
}

QColor SwatchColor(int group, int hue, int k, int salt)
{
    return QColor::fromRgb(ColorToRgb(HueColorToColor(HueFileBuilder::fixtureColor(group, hue, k, salt))));
}

bool SheetShows(const TImage &sheet, int first, int salt)
{
    if (!sheet.HasBitmap())
        return false;
    const qreal ratio = sheet.Bitmap().devicePixelRatio();
    for (int slot = 0; slot < GroupsShown; ++slot) {
        for (int hue = 0; hue < HuesPerGroup; ++hue) {
            for (int k : {1, 14, 29}) {
                const QPoint centre(SwatchLeft + SwatchWidth * k + SwatchWidth / 2, RowTop(slot, hue) + RowHeight / 2);
                if (sheet.Bitmap().pixelColor((QPointF(centre) * ratio).toPoint())
                    != SwatchColor(first + slot, hue, k, salt))
                    return false;
            }
        }
    }
    return true;
}
