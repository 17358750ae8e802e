#include "oklab.h"

#include <algorithm>
#include <cmath>

double SrgbToLinear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int LinearToSrgb(double linear)
{
    const double c = std::clamp(linear, 0.0, 1.0);
    const double value = c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
    return static_cast<int>(std::lround(value * 255));
}

// The matrices are those of Björn Ottosson's reference code in "A
// perceptual color space for image processing" (2020,
// https://bottosson.github.io/posts/oklab/): the first takes linear sRGB to
// the cone-like responses l, m and s (his M1 with the sRGB to XYZ step folded
// in), the second takes their cube roots to L, a and b (his M2). OklabToRgb
// uses the inverses of both from the same code.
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

QRgb OklabToRgb(const TOklab &lab)
{
    const double l = lab.L + 0.3963377774 * lab.A + 0.2158037573 * lab.B;
    const double m = lab.L - 0.1055613458 * lab.A - 0.0638541728 * lab.B;
    const double s = lab.L - 0.0894841775 * lab.A - 1.2914855480 * lab.B;
    const double l3 = l * l * l;
    const double m3 = m * m * m;
    const double s3 = s * s * s;

    return qRgb(LinearToSrgb(4.0767416621 * l3 - 3.3077115913 * m3 + 0.2309699292 * s3),
                LinearToSrgb(-1.2684380046 * l3 + 2.6097574011 * m3 - 0.3413193965 * s3),
                LinearToSrgb(-0.0041960863 * l3 - 0.7034186147 * m3 + 1.7076147010 * s3));
}

TOklab OklabMix(const TOklab &from, const TOklab &to, double t)
{
    return {from.L + (to.L - from.L) * t, from.A + (to.A - from.A) * t, from.B + (to.B - from.B) * t};
}

double OklabDistance(const TOklab &x, const TOklab &y)
{
    return std::hypot(x.L - y.L, x.A - y.A, x.B - y.B);
}
