#include "UCharsetCodec.h"

#include "UException.h"

#include <cctype>
#include <cstddef>

namespace
{
// Small codes the fonts and texts use for measurement symbols.
struct Special
{
    char16_t code;
    char16_t unicode;
};

constexpr Special kSpecials[] = {
    {2, 0x25CF},  {3, 0x25CB},  {4, 0x03B8},  {5, 0x03C3},  {6, 0x00B1},  {7, 0x2264},  {8, 0x2265},
    {11, 0xFF5E}, {12, 0x00B0}, {14, 0x2642}, {15, 0x2640}, {16, 0x2191}, {17, 0x2193}, {18, 0x2190},
    {19, 0x2192}, {20, 0x2199}, {21, 0x2198}, {22, 0x2196}, {23, 0x2197}, {24, 0x00D7}, {25, 0x221A},
    {26, 0x00B2}, {27, 0x00B3}, {28, 0x03B1}, {29, 0x03B2}, {30, 0x03B3}, {31, 0x03C1}, {127, 0x207A},
    {128, 0x00B5},
};
constexpr int kSpecialLimit = 129;

// Code to symbol as a direct table, so that decoding a character stays a
// table lookup.
struct SpecialTable
{
    char16_t toUnicode[kSpecialLimit];
    constexpr SpecialTable() : toUnicode()
    {
        for (int i = 0; i < kSpecialLimit; ++i)
            toUnicode[i] = static_cast<char16_t>(i);
        for (const auto& s : kSpecials)
            toUnicode[s.code] = s.unicode;
    }
};
constexpr SpecialTable kSpecialTable;

constexpr unsigned int kAsciiLeft[] = {'(', '[', '{'};
constexpr unsigned int kAsciiRight[] = {'!', ')', ',', '.', ':', ';', '?', ']', '}'};

constexpr unsigned int kGbkLeft[] = {0xA1AE, 0xA1B0, 0xA1B6, 0xA3A8};
constexpr unsigned int kGbkRight[] = {0xA1A2, 0xA1A3, 0xA1AD, 0xA1AF, 0xA1B1, 0xA1B7,
                                      0xA3A1, 0xA3A9, 0xA3AC, 0xA3BA, 0xA3BB, 0xA3BF};
constexpr unsigned int kJisLeft[] = {0xA1C6, 0xA1C8, 0xA1CA, 0xA1D4};
constexpr unsigned int kJisRight[] = {0xA1A2, 0xA1A3, 0xA1A4, 0xA1A7, 0xA1A8, 0xA1A9,
                                      0xA1AA, 0xA1C4, 0xA1C7, 0xA1C9, 0xA1CB, 0xA1D5};
constexpr unsigned int kUtf8Left[] = {0xE28098, 0xE2809C, 0xE3808A, 0xEFBC88};
constexpr unsigned int kUtf8Right[] = {0xE28099, 0xE2809D, 0xE280A6, 0xE3808B, 0xE38081, 0xE38082,
                                       0xEFBC81, 0xEFBC89, 0xEFBC8C, 0xEFBC9A, 0xEFBC9B, 0xEFBC9F};

template <size_t N>
bool Contains(const unsigned int (&set)[N], unsigned int code)
{
    for (unsigned int c : set)
        if (c == code)
            return true;
    return false;
}
} // namespace

UCharsetCodec::~UCharsetCodec() = default;

int UCharsetCodec::CharSize(char16_t ch) const
{
    if ((ch >= 0x2E80 && ch <= 0xA4CF) || (ch >= 0xF900 && ch <= 0xFAD9) || (ch >= 0xFF00 && ch <= 0xFFEF) ||
        (ch >= 0x0E00 && ch <= 0x0E7F))
        return 2;
    return 1;
}

bool UCharsetCodec::IsWordDelim(const char* p) const
{
    return p != nullptr && CharSize(p) == 1 && std::isspace(static_cast<unsigned char>(*p)) != 0;
}

bool UCharsetCodec::IsAValidCode(const char*) const
{
    return true;
}

int UCharsetCodec::CharsCount(const char* str) const
{
    ZUF_ASSERT(str);
    if (str == nullptr)
        return 0;
    int count = 0;
    for (const char* p = str; *p != '\0'; p += CharSize(p))
        ++count;
    return count;
}

int UCharsetCodec::CharsCount(const char* str, int len) const
{
    ZUF_ASSERT(str);
    if (str == nullptr)
        return 0;
    ZUF_ASSERT(len >= 0);
    if (len < 0)
        return 0;
    int count = 0;
    for (const char* p = str; *p != '\0' && p < str + len; p += CharSize(p))
        ++count;
    return count;
}

const char* UCharsetCodec::NextChar(const char* ch) const
{
    ZUF_ASSERT(ch);
    if (ch == nullptr)
        return nullptr;
    return *ch == '\0' ? ch : ch + CharSize(ch);
}

const char* UCharsetCodec::GetWord(const char* ch) const
{
    ZUF_ASSERT(ch);
    if (ch == nullptr)
        return nullptr;
    if (*ch == '\0')
        return ch;
    const int size = CharSize(ch);
    if (size >= 2)
        return ch + size;
    while (*ch != '\0' && CharSize(ch) == 1 && !IsWordDelim(ch))
        ++ch;
    return ch;
}

const char* UCharsetCodec::NextWord(const char* ch) const
{
    ZUF_ASSERT(ch);
    if (ch == nullptr)
        return nullptr;
    const char* q = GetWord(ch);
    while (*q != '\0' && IsWordDelim(q))
        q = NextChar(q);
    return q;
}

unsigned int UCharsetCodec::Widen(const char* ch) const
{
    ZUF_ASSERT(ch);
    if (ch == nullptr)
        return 0;
    const int size = CharSize(ch);
    if (size < 1 || size > 4)
        return 0;
    unsigned int code = 0;
    for (int i = 0; i < size; ++i)
        code = (code << 8) | static_cast<unsigned char>(ch[i]);
    return code;
}

char16_t UCharsetCodec::ToUnicode(unsigned int code) const
{
    return SpecialToUnicode(NormalToUnicode(code));
}

unsigned int UCharsetCodec::UnicodeToCharset(char16_t ch) const
{
    return UnicodeToNormal(UnicodeToSpecial(ch));
}

char16_t UCharsetCodec::SpecialToUnicode(char16_t ch)
{
    return ch < kSpecialLimit ? kSpecialTable.toUnicode[ch] : ch;
}

char16_t UCharsetCodec::UnicodeToSpecial(char16_t ch)
{
    for (const auto& s : kSpecials)
        if (s.unicode == ch)
            return s.code;
    return ch;
}

bool UCharsetCodec::IsLeftPunctCode(PunctSet set, unsigned int code)
{
    if (Contains(kAsciiLeft, code))
        return true;
    switch (set)
    {
    case PUNCT_GBK:
        return Contains(kGbkLeft, code);
    case PUNCT_JIS:
        return Contains(kJisLeft, code);
    case PUNCT_UTF8:
        return Contains(kUtf8Left, code);
    }
    return false;
}

bool UCharsetCodec::IsRightPunctCode(PunctSet set, unsigned int code)
{
    if (Contains(kAsciiRight, code))
        return true;
    switch (set)
    {
    case PUNCT_GBK:
        return Contains(kGbkRight, code);
    case PUNCT_JIS:
        return Contains(kJisRight, code);
    case PUNCT_UTF8:
        return Contains(kUtf8Right, code);
    }
    return false;
}
