#pragma once

#include "hue_file.h"

#include <QtGlobal>

class QScreen;

// What several benchmarks share: the application and its screens, and a
// table to work on.

// Makes the application object at first use; it is never destroyed, as
// statics go after main returns, too late for Qt to shut down cleanly.
// Unless another platform is asked for, it runs on Qt's offscreen platform
// set up with two screens of 1920 x 1080 logical pixels: one of device pixel
// ratio 1, and one of ratio 2 as a desktop scaled to 200 % has.
void StartApplication();

// The longest single event the application's loop has handled since the
// last reset (events it handles within another event count as part of that
// one), in seconds, and how many it has handled.
void ResetEventTimes();
double LongestEventSeconds();
long long HandledEvents();

// The first screen of device pixel ratio ratio, or nullptr when none has it.
QScreen *ScreenOfRatio(qreal ratio);

// Groups of pseudo-random bytes: every colour and name byte differs.
THueGroups RandomTable(int groups);
