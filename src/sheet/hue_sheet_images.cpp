#include "hue_sheet_images.h"

#include "hue_labels.h"
#include "hue_sheet.h"

THueSheetImages::THueSheetImages(QScreen *screen, int sheetWidth, int labelWidth)
    : Scratch(&Host)
    , Sheet(&Host)
    , Labels(&Host)
{
    if (screen)
        Host.setScreen(screen);
    Scratch.resize(ScratchWidth, ScratchHeight);
    Sheet.resize(sheetWidth, SheetHeight);
    Labels.resize(labelWidth, SheetHeight);
    BuildHueLabels();
}

void THueSheetImages::Draw(int firstGroup, std::string_view blanking)
{
    DrawHueSheet(Scratch, Sheet, Labels, firstGroup, blanking);
}
