#pragma once

#include <QFont>

#include <cstdint>
#include <string>

using TFontCharset = std::uint8_t;

constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;
constexpr TFontCharset OEM_CHARSET = 255;

enum TFontPitch { fpDefault, fpVariable, fpFixed };

// A canvas font as it is asked for: a face name, a character set, a pitch and
// a size in points. Which installed face answers is settled by MatchFont.
struct TFont {
    std::string Name = "MS Sans Serif";
    TFontCharset Charset = DEFAULT_CHARSET;
    TFontPitch Pitch = fpDefault;
    int Size = 8;

    // Sizes are points of a 96 dots-per-inch screen whatever the real one's,
    // since everything drawn stays in pixels: 8 points are 11 pixels.
    int PixelSize() const { return (Size * 96 + 36) / 72; }
    // The size on a bitmap of device pixel ratio ratio, where the same
    // logical pixels are ratio times as many device pixels: 11 pixels are
    // 16.5 at 1.5 and 22 at 2.
    qreal PixelSizeAt(qreal ratio) const { return PixelSize() * ratio; }

    bool operator==(const TFont &) const = default;
};

// The Qt font that answers request. Qt's font matching picks the face: the
// requested name where such a face is installed, else the first installed
// of a list of common faces of the requested pitch (DejaVu first, as the
// build scripts install it). The answer must be fixed pitch when that was
// asked for and must hold every character of the requested character set
// (code page 437's symbols for the OEM set); a face that falls short is
// passed over for the next of the list.
//
// Glyphs are drawn unsmoothed with full hinting and without kerning, so small
// text is sharp-edged with whole-pixel advances, as the sheet's 10-pixel name
// cells expect; and plain ink pixels are what lets glyph cells be rendered
// once and reused.
QFont MatchFont(const TFont &request);

// The face that answers request, at its pixel size on a bitmap of device
// pixel ratio ratio; at ratio 1 it is MatchFont's answer itself.
QFont MatchFont(const TFont &request, qreal ratio);
