#pragma once

#include <functional>

// The viewer's program entry: reads the command line (`hueviewer [FILE]`),
// makes the application object and the main window Form1, shows it, opens the
// file the command line names, and runs the message loop until the window is
// closed. Help, version and usage errors are printed and end the program
// before any window exists. started, when given, runs once the window exists,
// just before the loop.
int RunViewer(int argc, char *argv[], const std::function<void()> &started = {});
