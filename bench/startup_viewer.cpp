// The viewer's own start-up, through its program entry, ending at the first
// paint. With a file name, that file is loaded and drawn before the window
// shows, as if it had been dropped on the window.
#include "first_paint.h"
#include "unit1.h"
#include "viewer.h"

#include <memory>
#include <string>

int main(int argc, char *argv[])
{
    const std::string file = argc > 1 ? argv[1] : std::string();
    int viewerArgc = 1;
    std::unique_ptr<FirstPaintProbe> probe;
    return RunViewer(viewerArgc, argv, [&] {
        if (!file.empty())
            Form1->FormDropFile(Form1, file);
        probe = std::make_unique<FirstPaintProbe>(Form1);
    });
}
