/*
 * Turns UTF-16 into UTF-8 by joining surrogate pairs into one code point and writing each code
 * point as one to four bytes.
 */
#include "UUtf16.h"

namespace
{
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80)
    {
        out += static_cast<char>(c);
    }
    else if (c < 0x800)
    {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
} // namespace

std::string Utf16ToUtf8(const char16_t* text)
{
    std::string out;
    if (text == nullptr)
        return out;
    for (const char16_t* p = text; *p != u'\0'; ++p)
    {
        const char16_t u = *p;
        // Since u is not the terminator, p[1] is at worst the closing zero, which is no low
        // surrogate.
        if (IsHighSurrogate(u) && IsLowSurrogate(p[1]))
        {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written as F0 9F 98 80.
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (p[1] - 0xDC00));
            // Skips the low half, which would otherwise come out again as U+FFFD.
            ++p;
        }
        else if (IsHighSurrogate(u) || IsLowSurrogate(u))
        {
            AppendUtf8(out, U'\uFFFD');
        }
        else
        {
            AppendUtf8(out, u);
        }
    }
    return out;
}
