#include "hue_sheet.h"

#include "canvas.h"
#include "hue_color.h"
#include "hue_file.h"
#include "hue_labels.h"
#include "hue_sheet_geometry.h"
#include "hue_view.h"
#include "image_control.h"

#include <algorithm>
#include <optional>

namespace {

constexpr TRect ScratchSwatch{0, 0, SwatchWidth, RowHeight};

// Each swatch is filled in place on the sheet. That gives the sheet exactly
// the pixels that painting it on the scratch image (41 x 33, room for one
// swatch) and copying it over would give, without 768 copies; the scratch
// image is then left holding the last colour, as that route leaves it.
// A swatch is one colour from top to bottom, so only the top line of a row's
// swatches is filled, and that line is copied down the row, doubling the
// lines done with each copy: a few long copies instead of many short fills.
// Filling each swatch whole instead made BM_DrawHueSheet take 116 to 138 us
// against some 95 us, and BM_DrawHueSheet_2x 449 to 475 us against 428 to
// 442 us.
// A row with no data is painted white over everything a row of data paints,
// so nothing of an earlier file's hues stays in it.
void DrawSwatches(TCanvas &scratch, TCanvas &sheet, int firstGroup)
{
    const TBrush sheetBrush = sheet.Brush;
    std::optional<TColor> lastColor;
    for (int slot = 0; slot < GroupsShown; ++slot) {
        for (int j = 0; j < HuesPerGroup; ++j) {
            const int y = RowTop(slot, j);
            const THueEntry *hue = ShownHue(HueGroups, HueIndex(firstGroup + slot, j));
            if (!hue) {
                sheet.Brush = TBrush{clWhite, bsSolid};
                sheet.FillRect({0, y, RowRight, y + RowHeight});
                continue;
            }
            sheet.Brush.Style = bsSolid;
            for (int k = 0; k < HueColorsPerEntry; ++k) {
                sheet.Brush.Color = HueColorToColor(hue->Colors[k]);
                const int left = SwatchLeft + SwatchWidth * k;
                sheet.FillRect({left, y, left + SwatchWidth, y + 1});
                lastColor = sheet.Brush.Color;
            }
            for (int done = 1; done < RowHeight; done *= 2) {
                const int lines = std::min(done, RowHeight - done);
                sheet.CopyRect({SwatchLeft, y + done, RowRight, y + done + lines}, sheet,
                               {SwatchLeft, y, RowRight, y + lines});
            }
        }
    }
    sheet.Brush = sheetBrush;
    if (lastColor) {
        scratch.Brush = TBrush{*lastColor, bsSolid};
        scratch.FillRect(ScratchSwatch);
    }
}

void DrawTexts(TCanvas &sheet, TCanvas &labels, int firstGroup, std::string_view blanking)
{
    for (int slot = 0; slot < GroupsShown; ++slot) {
        for (int j = 0; j < HuesPerGroup; ++j) {
            const int y = RowTop(slot, j);
            const int index = HueIndex(firstGroup + slot, j);
            const THueEntry *hue = ShownHue(HueGroups, index);
            if (hue) {
                for (int k = 0; k < HueNameLength; ++k)
                    sheet.TextOut(NamePitch * k, y, std::string_view(&hue->Name[k], 1));
            }
            labels.TextOut(0, y, blanking);
            if (hue)
                labels.TextOut(0, y, HueLabelText(index));
        }
    }
}

} // namespace

void DrawHueSheet(TImage &scratch, TImage &sheet, TImage &labels, int firstGroup, std::string_view blanking)
{
    TCanvas &sheetCanvas = sheet.Canvas();
    DrawSwatches(scratch.Canvas(), sheetCanvas, firstGroup);

    sheetCanvas.Font.Name = "Aerial";
    sheetCanvas.Font.Charset = OEM_CHARSET;
    sheetCanvas.Font.Pitch = fpFixed;

    DrawTexts(sheetCanvas, labels.Canvas(), firstGroup, blanking);
}
