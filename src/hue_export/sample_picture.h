#pragma once

#include "gradient_map.h"

#include <QImage>
#include <QRect>

// The picture the preview shows until one is opened: a shaded sphere over a
// strip of the 32 grey steps, all in greys, so that a hue shows at once both
// how it runs over light and shade and each of its colours on its own.

constexpr int SampleStepWidth = 8;
constexpr int SampleStripHeight = 32;
constexpr int SampleWidth = HueColorsPerEntry * SampleStepWidth;
constexpr int SampleSphereHeight = SampleWidth;
constexpr int SampleHeight = SampleSphereHeight + SampleStripHeight;

// The grey of step k: the middle one of the greys that take colour k.
constexpr int StepGrey(int k)
{
    return k * GreysPerColor + GreysPerColor / 2;
}

// Where step k lies in the picture: side by side along the bottom.
constexpr QRect SampleStepRect(int k)
{
    return QRect(k * SampleStepWidth, SampleSphereHeight, SampleStepWidth, SampleStripHeight);
}

// The picture, SampleWidth by SampleHeight, opaque.
QImage SamplePicture();
