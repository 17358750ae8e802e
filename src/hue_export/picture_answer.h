#pragma once

#include <cstdint>

// What the decoding process sends back on its output, in the machine's own
// byte order: a header, then what the header announces. The reading process
// trusts none of it: it checks every size before it allocates or reads.
enum class TPictureAnswerKind : std::uint32_t {
    // First and Second are the width and the height; Second lines of First
    // pixels follow, 4 bytes a pixel, QImage::Format_ARGB32.
    Picture = 1,
    // The size the file gives, over the limit on a picture: nothing follows.
    TooLarge = 2,
    // First is a TPictureFault; Second bytes of text in UTF-8 follow.
    Failed = 3,
};

enum class TPictureFault : std::uint32_t {
    DecoderText = 0, // the text is the decoder's own reason
    NotAPicture = 1,
    TooLargeToDecode = 2,
};

struct TPictureAnswerHeader {
    TPictureAnswerKind Kind;
    std::uint32_t First;
    std::uint32_t Second;
};
static_assert(sizeof(TPictureAnswerHeader) == 12);

// The most bytes of text a Failed answer carries.
constexpr std::uint32_t MaxPictureAnswerText = 4096;
