#pragma once

#include <functional>

// The viewer's program entry: makes the application object and the main
// window Form1, shows it and runs the message loop until it is closed.
// started, when given, runs once the window exists, just before the loop.
int RunViewer(int argc, char *argv[], const std::function<void()> &started = {});
