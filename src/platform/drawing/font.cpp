#include "font.h"

#include "code_page.h"

#include <QFontInfo>
#include <QImage>
#include <QRawFont>
#include <QStringList>

#include <cmath>

namespace {

const QStringList &FallbackFaces(TFontPitch pitch)
{
    static const QStringList fixed = {
        QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
        QStringLiteral("Noto Sans Mono"), QStringLiteral("FreeMono"),
    };
    static const QStringList proportional = {
        QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
        QStringLiteral("Noto Sans"), QStringLiteral("FreeSans"),
    };
    return pitch == fpFixed ? fixed : proportional;
}

QFont MakeFont(const QStringList &families, const TFont &request, bool merging)
{
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(request.PixelSize());
    font.setFixedPitch(request.Pitch == fpFixed);
    font.setStyleHint(request.Pitch == fpFixed ? QFont::TypeWriter : QFont::AnyStyle);
    font.setStyleStrategy(merging ? QFont::NoAntialias
                                  : QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setKerning(false);
    return font;
}

bool Suitable(const QFont &font, const TFont &request)
{
    if (request.Pitch == fpFixed && !QFontInfo(font).fixedPitch())
        return false;
    // The raw font is the answering face alone, without fallback faces.
    const QRawFont face = QRawFont::fromFont(font);
    if (!face.isValid())
        return false;
    for (int byte = 0; byte < 256; ++byte) {
        if (HasVisibleForm(request.Charset, static_cast<unsigned char>(byte))
            && !face.supportsCharacter(static_cast<uint>(CharsetChar(request.Charset, static_cast<unsigned char>(byte)))))
            return false;
    }
    return true;
}

} // namespace

QFont MatchFont(const TFont &request)
{
    const QStringList &fallbacks = FallbackFaces(request.Pitch);
    const QStringList families = QStringList(QString::fromStdString(request.Name)) + fallbacks;

    const QFont font = MakeFont(families, request, false);
    if (Suitable(font, request))
        return font;
    for (const QString &face : fallbacks) {
        const QFont candidate = MakeFont(QStringList(face), request, false);
        if (Suitable(candidate, request))
            return candidate;
    }
    // No installed face has all the characters: let Qt borrow the missing
    // glyphs from other faces rather than show nothing for them.
    return MakeFont(families, request, true);
}

QFont MatchFont(const TFont &request, qreal ratio)
{
    QFont font = MatchFont(request);
    const qreal pixels = request.PixelSizeAt(ratio);
    if (pixels == std::floor(pixels)) {
        font.setPixelSize(static_cast<int>(pixels));
        return font;
    }
    // Qt takes a fractional size only in points, which become pixels at the
    // dots per inch of the device drawn on. Bitmaps are plain images, all of
    // the same dots per inch, so the size is given for that and the font is
    // bound to it, which its metrics then use too.
    const QImage bitmap(1, 1, QImage::Format_RGB32);
    font.setPointSizeF(pixels * 72 / bitmap.logicalDpiY());
    return QFont(font, &bitmap);
}
