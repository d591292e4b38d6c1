#pragma once

#include <cstdint>

// Double-byte tables of the codecs: UTF-16 unit by table index, 0 where the
// code has no character. GBK and GB18030 index by
// (lead - 0x81) * 190 + (trail - 0x40), one less for trails from 0x80 on;
// GB2312 and JIS X 0208 (EUC form) by (lead - 0xA1) * 95 + (trail - 0xA1).
inline constexpr int kGbkTableSize = 23846;     // 0x8140 .. 0xFEA0
inline constexpr int kGb18030TableSize = 23940; // 0x8140 .. 0xFEFE
inline constexpr int kGb2312TableSize = 8265;   // 0xA1A1 .. 0xF7FF
inline constexpr int kJis0208TableSize = 7891;  // 0xA1A1 .. 0xF4A6

extern const uint16_t g_GbkTable[kGbkTableSize];
extern const uint16_t g_Gb18030Table[kGb18030TableSize];
extern const uint16_t g_Gb2312Table[kGb2312TableSize];
extern const uint16_t g_Jis0208Table[kJis0208TableSize];

namespace charset_tables
{
// GBK-style decoding (GBK and GB18030): codes outside 0x8140..0xFEFE or with
// a trail below 0x40 map to themselves; otherwise the table entry, 0 past the
// table. The trail 0x7F, which the encodings do not use, is skipped by the
// index and so reads the entry of 0x80.
inline char16_t DecodeDoubleByte(unsigned int code, const uint16_t* table, int tableSize)
{
    const unsigned int trail = code & 0xFF;
    if (code < 0x8140 || code > 0xFEFE || trail < 0x40)
        return static_cast<char16_t>(code);
    int index = static_cast<int>(((code >> 8) - 0x81) * 190 + (trail - 0x40));
    if (trail >= 0x80)
        --index;
    return index < tableSize ? table[index] : 0;
}

// Fills a reverse map (UTF-16 unit to code, 0 when absent) from a GBK-style
// table; the first index of a value wins.
inline void BuildReverse(const uint16_t* table, int tableSize, uint16_t* reverse)
{
    for (int i = 0; i < tableSize; ++i)
    {
        const uint16_t u = table[i];
        if (u == 0 || reverse[u] != 0)
            continue;
        const int column = i % 190;
        const unsigned int lead = 0x81 + i / 190;
        const unsigned int trail = 0x40 + column + (column >= 63 ? 1 : 0);
        reverse[u] = static_cast<uint16_t>((lead << 8) | trail);
    }
}

// GBK-style reverse lookup: values up to 0x80 are themselves.
inline unsigned int EncodeDoubleByte(char16_t ch, const uint16_t* reverse)
{
    return ch <= 0x80 ? ch : reverse[ch];
}

// GBK's byte-length rule (also the two-byte rule of GB18030).
inline int DoubleByteSize(const char* p)
{
    const auto lead = static_cast<unsigned char>(p[0]);
    if (lead <= 0x80 || lead == 0xFF)
        return 1;
    const auto trail = static_cast<unsigned char>(p[1]);
    return (trail > 0x3F && trail != 0xFF) ? 2 : 1;
}
} // namespace charset_tables
