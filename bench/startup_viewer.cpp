// The viewer's own start-up, step for step as its program entry, ending at
// the first paint. With a file name, that file is loaded and drawn before the
// window shows, as the "Load" handler would do it.
#include "app/unit1.h"
#include "first_paint.h"
#include "hue_data/hue_file.h"
#include "platform/application.h"
#include "platform/image_control.h"
#include "platform/scroll_bar.h"
#include "sheet/hue_sheet.h"

#include <string>

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    Application->Initialize();
    Application->CreateForm(Form1);
    if (argc > 1) {
        LoadHueFile(argv[1]);
        DrawHueSheet(*Form1->Image2, *Form1->Image3, *Form1->Image1, Form1->ScrollBar1->value(),
                     std::string(24, ' '));
    }
    FirstPaintProbe probe(Form1);
    return Application->Run();
}
