#include "gradient_map.h"

#include "gradient_map_lines.h"
#include "hue_texts.h"

namespace {

constexpr QRgb AlphaMask = 0xFF000000u;

} // namespace

TGreyColors GreyColors(const THueEntry &entry)
{
    TGreyColors colors;
    for (int grey = 0; grey < int(colors.size()); ++grey)
        colors[grey] = ShownRgb(entry.Colors[ColorIndexOfGrey(grey)]);
    return colors;
}

void MapLinePlain(const QRgb *from, QRgb *to, int width, const TGreyColors &colors, bool everyPixel)
{
    for (int x = 0; x < width; ++x) {
        const QRgb pixel = from[x];
        const int red = qRed(pixel);
        if (everyPixel)
            to[x] = (pixel & AlphaMask) | colors[GreyOf(red, qGreen(pixel), qBlue(pixel))];
        else if (red == qGreen(pixel) && red == qBlue(pixel))
            to[x] = (pixel & AlphaMask) | colors[red];
        else
            to[x] = pixel;
    }
}

const std::vector<TVectorMapLine> &VectorMapLines()
{
    static const std::vector<TVectorMapLine> ways = [] {
        std::vector<TVectorMapLine> found;
        if (const TMapLine avx512 = Avx512MapLine())
            found.push_back({"AVX-512", avx512});
        if (const TMapLine avx2 = Avx2MapLine())
            found.push_back({"AVX2", avx2});
        return found;
    }();
    return ways;
}

// The picture is read once and written once, line by line, into a new image.
QImage GradientMap(const QImage &picture, const THueEntry &entry, bool everyPixel)
{
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    QImage mapped(source.size(), QImage::Format_ARGB32);
    if (source.isNull() || mapped.isNull())
        return {};
    mapped.setDevicePixelRatio(source.devicePixelRatio());
    TGreyColors colors = GreyColors(entry);
    for (QRgb &color : colors)
        color &= RGB_MASK;
    const std::vector<TVectorMapLine> &vector = VectorMapLines();
    const TMapLine mapLine = vector.empty() ? MapLinePlain : vector.front().MapLine;
    for (int y = 0; y < source.height(); ++y) {
        mapLine(reinterpret_cast<const QRgb *>(source.constScanLine(y)), reinterpret_cast<QRgb *>(mapped.scanLine(y)),
                source.width(), colors, everyPixel);
    }
    return mapped;
}
