#pragma once

#include <QRgb>
#include <QStringView>

#include <optional>
#include <vector>

// Walking the text of a palette or a clipboard line by line and word by
// word. White space here is ASCII's (space, tab, line feed, vertical tab,
// form feed, carriage return): the formats are written with it, and a
// no-break space is a character of code page 437 that a name may hold.

bool IsBlank(QChar c);

// line without the white space at its end, or at both ends.
QStringView TrimmedEnd(QStringView line);
QStringView Trimmed(QStringView line);

// The runs of characters other than white space in line, in order.
std::vector<QStringView> Words(QStringView line);

// A decimal whole number of at most 9 digits, nothing else; or nothing.
std::optional<int> DecimalNumber(QStringView word);

// A colour as six hexadecimal digits of either case, red first, with a #
// before them (required when hash is true, else optional); or nothing.
std::optional<QRgb> HexColor(QStringView word, bool hash);

// The lines of a text, each without its line feed and without a carriage
// return before that; a line feed at the very end begins no further line.
class TTextLines {
public:
    explicit TTextLines(QStringView text) : m_rest(text) { }

    // The next line; false after the last.
    bool Next(QStringView &line);
    // The number of the line Next gave last, from 1.
    int LineNumber() const { return m_number; }

private:
    QStringView m_rest;
    int m_number = 0;
    bool m_ended = false;
};
