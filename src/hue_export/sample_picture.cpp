#include "sample_picture.h"

#include <algorithm>
#include <cmath>

namespace {

// The sphere fills its square but for a margin, lit from the upper left and
// a little from the front; the light that reaches no part of it directly
// still leaves it a dim grey, so its dark side stands out from the black
// around it.
constexpr double SphereRadius = SampleSphereHeight / 2.0 - 8;
constexpr double Ambient = 0.12;
constexpr double Shininess = 24;
// Each pixel is the mean of this many samples a side, which smooths the rim.
constexpr int Samples = 4;

double Brightness(double x, double y)
{
    const double nx = x / SphereRadius;
    const double ny = y / SphereRadius;
    const double rr = nx * nx + ny * ny;
    if (rr > 1)
        return 0;
    const double nz = std::sqrt(1 - rr);
    const double lx = -0.5, ly = -0.6, lz = 0.62; // about unit length
    const double diffuse = std::max(0.0, nx * lx + ny * ly + nz * lz);
    // Blinn-Phong with the viewer straight in front: the half vector.
    const double hx = lx, hy = ly, hz = lz + 1;
    const double hLength = std::sqrt(hx * hx + hy * hy + hz * hz);
    const double specular = std::pow(std::max(0.0, (nx * hx + ny * hy + nz * hz) / hLength), Shininess);
    return std::min(1.0, Ambient + (1 - Ambient) * diffuse * 0.85 + specular * 0.5);
}

int SphereGrey(int px, int py)
{
    const double centre = SampleSphereHeight / 2.0;
    double sum = 0;
    for (int sy = 0; sy < Samples; ++sy) {
        for (int sx = 0; sx < Samples; ++sx) {
            const double x = px + (sx + 0.5) / Samples - centre;
            const double y = py + (sy + 0.5) / Samples - centre;
            sum += Brightness(x, y);
        }
    }
    return std::clamp(int(std::lround(255 * sum / (Samples * Samples))), 0, 255);
}

} // namespace

QImage SamplePicture()
{
    QImage picture(SampleWidth, SampleHeight, QImage::Format_RGB32);
    for (int y = 0; y < SampleSphereHeight; ++y) {
        for (int x = 0; x < SampleWidth; ++x) {
            const int grey = SphereGrey(x, y);
            picture.setPixel(x, y, qRgb(grey, grey, grey));
        }
    }
    for (int k = 0; k < HueColorsPerEntry; ++k) {
        const QRect step = SampleStepRect(k);
        const QRgb grey = qRgb(StepGrey(k), StepGrey(k), StepGrey(k));
        for (int y = step.top(); y <= step.bottom(); ++y) {
            for (int x = step.left(); x <= step.right(); ++x)
                picture.setPixel(x, y, grey);
        }
    }
    return picture;
}
