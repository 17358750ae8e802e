#include "code_page.h"

#include "code_page_437.h"

namespace {

char16_t Latin1Char(unsigned char byte)
{
    if (byte < 0x20 || (byte >= 0x7F && byte < 0xA0))
        return u' ';
    // Text layout hides a soft hyphen; a byte drawn on its own shows one.
    if (byte == 0xAD)
        return u'-';
    return byte;
}

} // namespace

bool HasVisibleForm(TFontCharset charset, unsigned char byte)
{
    return charset == OEM_CHARSET || (byte >= 0x20 && byte < 0x7F) || byte >= 0xA0;
}

char16_t CharsetChar(TFontCharset charset, unsigned char byte)
{
    return charset == OEM_CHARSET ? Cp437Char(byte) : Latin1Char(byte);
}

QString CharsetText(TFontCharset charset, std::string_view text)
{
    QString out(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    QChar *chars = out.data();
    for (unsigned char byte : text)
        *chars++ = QChar(CharsetChar(charset, byte));
    return out;
}
