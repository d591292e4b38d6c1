#include "UGB2312Codec.h"

#include "CharsetTables.h"

UGB2312Codec::~UGB2312Codec() = default;

const char* UGB2312Codec::CurrentCode() const
{
    return "GB2312";
}

int UGB2312Codec::CharSize(const char* p) const
{
    if (p == nullptr)
        return 0;
    const auto lead = static_cast<unsigned char>(p[0]);
    if (!((lead >= 0xA1 && lead <= 0xA9) || (lead >= 0xB0 && lead <= 0xF7)))
        return 1;
    const auto trail = static_cast<unsigned char>(p[1]);
    return (trail >= 0xA1 && trail <= 0xFE) ? 2 : 1;
}

bool UGB2312Codec::IsLeftPunct(const char* p) const
{
    return IsLeftPunctCode(PUNCT_GBK, Widen(p));
}

bool UGB2312Codec::IsRightPunct(const char* p) const
{
    return IsRightPunctCode(PUNCT_GBK, Widen(p));
}

char16_t UGB2312Codec::NormalToUnicode(unsigned int code) const
{
    const unsigned int trail = code & 0xFF;
    if (code < 0xA1A1 || code > 0xF7FF || trail < 0xA1)
        return static_cast<char16_t>(code);
    const int index = static_cast<int>(((code >> 8) - 0xA1) * 95 + (trail - 0xA1));
    return index < kGb2312TableSize ? g_Gb2312Table[index] : 0;
}

unsigned int UGB2312Codec::UnicodeToNormal(char16_t ch) const
{
    return ch;
}
