/*
 * Recognises EUC byte pairs by range and turns each into a row-and-column position in one flat
 * decoding table.
 */
#include "UJISx0208Codec.h"

#include "CharsetTables.h"

UJISx0208Codec::~UJISx0208Codec() = default;

const char* UJISx0208Codec::CurrentCode() const
{
    return "JIS0208";
}

int UJISx0208Codec::CharSize(const char* p) const
{
    if (p == nullptr)
        return 0;
    const auto lead = static_cast<unsigned char>(p[0]);
    if (lead < 0xA1 || lead > 0xFE)
        return 1;
    // A lead in range is not the terminating zero, so p[1] still belongs to the text; a zero there
    // gives size 1.
    const auto trail = static_cast<unsigned char>(p[1]);
    return (trail >= 0xA1 && trail <= 0xFE) ? 2 : 1;
}

bool UJISx0208Codec::IsLeftPunct(const char* p) const
{
    return IsLeftPunctCode(PUNCT_JIS, Widen(p));
}

bool UJISx0208Codec::IsRightPunct(const char* p) const
{
    return IsRightPunctCode(PUNCT_JIS, Widen(p));
}

char16_t UJISx0208Codec::NormalToUnicode(unsigned int code) const
{
    const unsigned int trail = code & 0xFF;
    if (code < 0xA1A1 || code > 0xF4A6 || trail < 0xA1)
        return static_cast<char16_t>(code);
    // Rows are 95 slots apart: 0xA4A2 gives 3 * 95 + 1 = 286.
    const int index = static_cast<int>(((code >> 8) - 0xA1) * 95 + (trail - 0xA1));
    return index < kJis0208TableSize ? g_Jis0208Table[index] : 0;
}

unsigned int UJISx0208Codec::UnicodeToNormal(char16_t ch) const
{
    return ch;
}
