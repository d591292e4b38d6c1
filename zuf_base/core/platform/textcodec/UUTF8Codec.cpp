#include "UUTF8Codec.h"

UUTF8Codec::~UUTF8Codec() = default;

const char* UUTF8Codec::CurrentCode() const
{
    return "UTF-8";
}

int UUTF8Codec::CharSize(const char* p) const
{
    if (p == nullptr)
        return 0;
    const auto lead = static_cast<unsigned char>(p[0]);
    int size = 1;
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        size = 2;
    else if ((lead & 0xF0) == 0xE0)
        size = 3;
    else if ((lead & 0xF8) == 0xF0)
        size = 4;
    else if ((lead & 0xFC) == 0xF8)
        size = 5;
    else if ((lead & 0xFE) == 0xFC)
        size = 6;
    else
        return 1;
    // Every following byte must be a continuation byte; the check stops at
    // the first one that is not, so it never reads past a terminating zero.
    for (int i = 1; i < size; ++i)
    {
        const auto c = static_cast<unsigned char>(p[i]);
        if (c < 0x80 || c > 0xBF)
            return 1;
    }
    return size;
}

bool UUTF8Codec::IsLeftPunct(const char* p) const
{
    return IsLeftPunctCode(PUNCT_UTF8, Widen(p));
}

bool UUTF8Codec::IsRightPunct(const char* p) const
{
    return IsRightPunctCode(PUNCT_UTF8, Widen(p));
}

char16_t UUTF8Codec::NormalToUnicode(unsigned int code) const
{
    if (code < 0x80)
        return static_cast<char16_t>(code);
    if (code > 0xFFFFFF)
    {
        // Four-byte sequences lie outside the Basic Multilingual Plane and
        // have no single UTF-16 unit.
        return 0xFFFD;
    }
    if (code > 0xE07F7F)
        return static_cast<char16_t>(((code >> 4) & 0xF000) | ((code >> 2) & 0x0FC0) | (code & 0x3F));
    return static_cast<char16_t>(((code >> 2) & 0x07C0) | (code & 0x3F));
}

unsigned int UUTF8Codec::UnicodeToNormal(char16_t ch) const
{
    const unsigned int u = ch;
    if (u < 0x80)
        return u;
    if (u <= 0x7FF)
        return ((0xC0 | (u >> 6)) << 8) | (0x80 | (u & 0x3F));
    return ((0xE0 | (u >> 12)) << 16) | ((0x80 | ((u >> 6) & 0x3F)) << 8) | (0x80 | (u & 0x3F));
}
