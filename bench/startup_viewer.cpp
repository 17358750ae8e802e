// The viewer's own start-up, through its program entry, ending at the first
// paint. With a file name, the viewer is started with that file on its
// command line, and the paint that ends the run is the first one that shows
// the loaded sheet.
#include "first_paint.h"
#include "image_control.h"
#include "unit1.h"
#include "viewer.h"

#include <memory>

int main(int argc, char *argv[])
{
    const bool loaded = argc > 1;
    std::unique_ptr<FirstPaintProbe> probe;
    return RunViewer(argc, argv, [&] {
        if (loaded)
            probe = std::make_unique<FirstPaintProbe>(Form1->Image3, [] { return Form1->Image3->HasBitmap(); });
        else
            probe = std::make_unique<FirstPaintProbe>(Form1);
    });
}
