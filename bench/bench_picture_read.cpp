// Reading a picture through its decoder process beside its floor: the same
// file decoded in this process by Qt's reader and converted to ARGB32, the
// form the decoder sends. The difference is the decoder's start and the
// pixels' way through the pipe. The picture is a PNG of 2048 by 2048 pixels
// of 32 bits, a smooth gradient with noise in its low bits.
#include "bench_common.h"
#include "picture_file.h"
#include "ratios.h"

#include <QImage>
#include <QImageReader>

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr int Side = 2048;

const QString &PicturePath()
{
    static const QString path = [] {
        QImage image(Side, Side, QImage::Format_ARGB32);
        std::uint32_t state = 12345;
        for (int y = 0; y < Side; ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < Side; ++x) {
                state = state * 1664525u + 1013904223u;
                line[x] = qRgba(x / 8, y / 8, (x + y) / 16 ^ (state >> 30), 255 - (state >> 31));
            }
        }
        const QString file = QString::fromStdString(BenchDir()) + QStringLiteral("/read.png");
        image.save(file, "PNG");
        return file;
    }();
    return path;
}

void BM_PictureRead(benchmark::State &state)
{
    TPictureReadSetup setup;
    setup.Program = QStringLiteral(HUE_VIEWER_PROGRAM);
    const QString &path = PicturePath();
    for (auto _ : state) {
        const TPictureRead read = ReadPicture(path, setup);
        if (read.Picture.isNull())
            state.SkipWithError("the picture did not read");
        benchmark::DoNotOptimize(read.Picture.constBits());
    }
}

void BM_PictureReadFloor(benchmark::State &state)
{
    const QString &path = PicturePath();
    for (auto _ : state) {
        QImageReader reader(path, "png");
        QImage picture = reader.read().convertToFormat(QImage::Format_ARGB32);
        benchmark::DoNotOptimize(picture.constBits());
    }
}

BENCHMARK(BM_PictureRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictureReadFloor)->Unit(benchmark::kMillisecond);

const bool registered = [] {
    RegisterRatio("picture_read", "BM_PictureRead", "BM_PictureReadFloor");
    return true;
}();

} // namespace
