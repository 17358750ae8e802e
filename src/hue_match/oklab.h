#pragma once

#include <QRgb>

// A colour in the OKLab space: L is the lightness (0 for black, 1 for
// white), A runs from green to red and B from blue to yellow. Equal
// distances in it look about equally far apart, which plain RGB distances
// do not.
struct TOklab {
    double L = 0;
    double A = 0;
    double B = 0;
};

// An 8-bit sRGB channel (0-255) as linear light (0-1), through the standard
// sRGB curve: a straight line near black, a 2.4 power above it.
double SrgbToLinear(int channel);

// A linear-light value as an 8-bit sRGB channel: clamped to 0-1, through
// the inverse of the sRGB curve, rounded to the nearest.
int LinearToSrgb(double linear);

// The red, green and blue of rgb (its alpha ignored) in OKLab.
TOklab RgbToOklab(QRgb rgb);

// The opaque sRGB colour of lab, each channel clamped to what sRGB holds and
// rounded to 8 bits. The inverse of RgbToOklab: every 8-bit colour comes
// back as it was.
QRgb OklabToRgb(const TOklab &lab);

// The point t (0 at from, 1 at to) on the straight line between two colours.
TOklab OklabMix(const TOklab &from, const TOklab &to, double t);

// The Euclidean distance between two colours in OKLab.
double OklabDistance(const TOklab &x, const TOklab &y);
