#include "text_lines.h"

bool IsBlank(QChar c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

QStringView TrimmedEnd(QStringView line)
{
    while (!line.isEmpty() && IsBlank(line.back()))
        line.chop(1);
    return line;
}

QStringView Trimmed(QStringView line)
{
    line = TrimmedEnd(line);
    while (!line.isEmpty() && IsBlank(line.front()))
        line = line.sliced(1);
    return line;
}

std::vector<QStringView> Words(QStringView line)
{
    std::vector<QStringView> words;
    qsizetype i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        const qsizetype start = i;
        while (i < line.size() && !IsBlank(line[i]))
            ++i;
        if (i > start)
            words.push_back(line.sliced(start, i - start));
    }
    return words;
}

std::optional<int> DecimalNumber(QStringView word)
{
    if (word.isEmpty() || word.size() > 9)
        return std::nullopt;
    int value = 0;
    for (const QChar c : word) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

namespace {

int HexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    return -1;
}

} // namespace

std::optional<QRgb> HexColor(QStringView word, bool hash)
{
    if (word.startsWith(u'#'))
        word = word.sliced(1);
    else if (hash)
        return std::nullopt;
    if (word.size() != 6)
        return std::nullopt;
    QRgb rgb = 0xFF000000u;
    for (int i = 0; i < 6; ++i) {
        const int digit = HexDigit(word[i]);
        if (digit < 0)
            return std::nullopt;
        rgb |= QRgb(digit) << (20 - 4 * i);
    }
    return rgb;
}

bool TTextLines::Next(QStringView &line)
{
    if (m_ended)
        return false;
    const qsizetype feed = m_rest.indexOf(u'\n');
    if (feed < 0) {
        m_ended = true;
        if (m_rest.isEmpty())
            return false;
        line = m_rest;
    } else {
        line = m_rest.first(feed);
        m_rest = m_rest.sliced(feed + 1);
    }
    if (line.endsWith(u'\r'))
        line.chop(1);
    ++m_number;
    return true;
}
