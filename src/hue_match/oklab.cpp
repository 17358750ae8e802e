#include "oklab.h"

#include <cmath>

double SrgbToLinear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The matrices are those of Björn Ottosson's reference code in "A
// perceptual color space for image processing" (2020,
// https://bottosson.github.io/posts/oklab/): the first takes linear sRGB to
// the cone-like responses l, m and s (his M1 with the sRGB to XYZ step folded
// in), the second takes their cube roots to L, a and b (his M2).
TOklab RgbToOklab(QRgb rgb)
{
    const double r = SrgbToLinear(qRed(rgb));
    const double g = SrgbToLinear(qGreen(rgb));
    const double b = SrgbToLinear(qBlue(rgb));

    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);

    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

double OklabDistance(const TOklab &x, const TOklab &y)
{
    return std::hypot(x.L - y.L, x.A - y.A, x.B - y.B);
}
