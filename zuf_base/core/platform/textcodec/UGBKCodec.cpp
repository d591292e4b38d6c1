/*
 * Measures, classifies and converts GBK characters by handing shared double-byte helpers the GBK
 * table or, for encoding, a reverse table derived from it.
 */
#include "UGBKCodec.h"

#include "CharsetTables.h"

#include <mutex>

UGBKCodec::~UGBKCodec() = default;

const char* UGBKCodec::CurrentCode() const
{
    return "GBK";
}

int UGBKCodec::CharSize(const char* p) const
{
    return p == nullptr ? 0 : charset_tables::DoubleByteSize(p);
}

bool UGBKCodec::IsLeftPunct(const char* p) const
{
    return IsLeftPunctCode(PUNCT_GBK, Widen(p));
}

bool UGBKCodec::IsRightPunct(const char* p) const
{
    return IsRightPunctCode(PUNCT_GBK, Widen(p));
}

const uint16_t* UGBKCodec::m_uni2gbk()
{
    static uint16_t reverse[0x10000];
    static std::once_flag once;
    // call_once makes concurrent first callers wait until the table is filled, so none encodes
    // from a half-built one; later calls just return the pointer.
    std::call_once(once, [] { charset_tables::BuildReverse(g_GbkTable, kGbkTableSize, reverse); });
    return reverse;
}

char16_t UGBKCodec::NormalToUnicode(unsigned int code) const
{
    return charset_tables::DecodeDoubleByte(code, g_GbkTable, kGbkTableSize);
}

unsigned int UGBKCodec::UnicodeToNormal(char16_t ch) const
{
    return charset_tables::EncodeDoubleByte(ch, m_uni2gbk());
}
