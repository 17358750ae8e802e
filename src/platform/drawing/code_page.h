#pragma once

#include "font.h"

#include <QString>

#include <string_view>

// The character a byte stands for in a font's character set. The OEM set is
// code page 437 in its display form (Cp437Char). Every other set is read as
// Latin-1. Bytes with no visible form (0x00, and the control codes of
// Latin-1) stand for a space, so each still takes a blank cell of the font's
// width; Latin-1's soft hyphen shows as a hyphen.
char16_t CharsetChar(TFontCharset charset, unsigned char byte);

// Whether byte has a glyph of its own in charset: every byte of the OEM set,
// but none of Latin-1's control codes, which show as spaces. A face that
// answers a font request must hold the glyphs of all these.
bool HasVisibleForm(TFontCharset charset, unsigned char byte);

// The bytes of text as characters of charset, one character per byte.
QString CharsetText(TFontCharset charset, std::string_view text);
