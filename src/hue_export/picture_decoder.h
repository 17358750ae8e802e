#pragma once

#include <QString>

#include <cstdint>

// The decoding of a picture in a process of its own: the viewer's own
// program, started with PictureDecoderArgument as its first argument, reads
// the picture from its standard input and answers on its standard output
// (picture_answer.h). A decoder that fails, however badly, takes only that
// process down, and the limits below bound what it can take.

// The first argument that starts the viewer's program as the decoder; the
// arguments that follow are those of PictureDecoderArguments. It is not an
// option of the viewer and its help does not list it.
constexpr char PictureDecoderArgument[] = "--decode-picture";

// What the decoding process may take.
struct TPictureLimits {
    // Its address space; 0 for no limit, as in a sanitizer's build, whose
    // shadow memory takes far more.
    std::int64_t AddressSpaceBytes = std::int64_t(2) << 30;
    int CpuSeconds = 20;
    // Qt's limit on a picture as the reader decodes it, in whatever form the
    // format decodes to: a float TIFF takes 16 bytes a pixel.
    int DecodeLimitMiB = 1024;
    // Wall time, kept by the reading process, which stops the decoder then.
    int WallMilliseconds = 30000;
};

// Where the decoder is started from and what it may take.
struct TPictureReadSetup {
    // The viewer's own program; tests name the one the build made.
    QString Program = QStringLiteral("/proc/self/exe");
    TPictureLimits Limits;
};

// The decoder's main: argv holds the program, PictureDecoderArgument, the
// format to read (QImageReader's name), the address-space limit in bytes,
// the CPU seconds and the decode limit in MiB. Makes a QCoreApplication
// only. Returns the exit status.
int RunPictureDecoder(int argc, char *argv[]);
