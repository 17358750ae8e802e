#include "sheet_images.h"

#include "canvas.h"
#include "hue_fixture.h"
#include "hue_sheet_geometry.h"
#include "hue_texts.h"

QColor SwatchColor(int group, int hue, int k, int salt)
{
    return QColor::fromRgb(ShownRgb(HueFileBuilder::fixtureColor(group, hue, k, salt)));
}

bool ImageShowsGroups(const QImage &image, QPoint origin, int first, const SwatchColors &colors)
{
    const qreal ratio = image.devicePixelRatio();
    for (int slot = 0; slot < GroupsShown; ++slot) {
        for (int hue = 0; hue < HuesPerGroup; ++hue) {
            for (int k : {1, 14, 29}) {
                const QPoint centre(SwatchLeft + SwatchWidth * k + SwatchWidth / 2, RowTop(slot, hue) + RowHeight / 2);
                if (image.pixelColor(origin + (QPointF(centre) * ratio).toPoint()) != colors(first + slot, hue, k))
                    return false;
            }
        }
    }
    return true;
}

bool SheetShows(const TImage &sheet, int first, int salt)
{
    return sheet.HasBitmap()
        && ImageShowsGroups(sheet.Bitmap(), QPoint(), first,
                            [salt](int group, int hue, int k) { return SwatchColor(group, hue, k, salt); });
}
