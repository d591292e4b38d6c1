#include "UGB18030Codec.h"

#include "CharsetTables.h"
#include "UException.h"

#include <mutex>

namespace
{
inline bool IsDigitByte(unsigned char c)
{
    return c >= 0x30 && c <= 0x39;
}

const uint16_t* Uni2Gb18030()
{
    static uint16_t reverse[0x10000];
    static std::once_flag once;
    std::call_once(once, [] { charset_tables::BuildReverse(g_Gb18030Table, kGb18030TableSize, reverse); });
    return reverse;
}
} // namespace

UGB18030Codec::~UGB18030Codec() = default;

const char* UGB18030Codec::CurrentCode() const
{
    return "GB18030";
}

int UGB18030Codec::CharSize(const char* p) const
{
    if (p == nullptr)
        return 0;
    const auto lead = static_cast<unsigned char>(p[0]);
    if (lead <= 0x80 || lead == 0xFF)
        return 1;
    const auto second = static_cast<unsigned char>(p[1]);
    if (second > 0x3F && second != 0xFF)
        return 2;
    if (IsDigitByte(second))
    {
        const auto third = static_cast<unsigned char>(p[2]);
        if (third >= 0x81 && third <= 0xFE && IsDigitByte(static_cast<unsigned char>(p[3])))
        {
            // Four-byte characters are stepped over but not supported.
            ZUF_ASSERT(false);
            return 4;
        }
    }
    return 1;
}

bool UGB18030Codec::IsLeftPunct(const char* p) const
{
    return IsLeftPunctCode(PUNCT_GBK, Widen(p));
}

bool UGB18030Codec::IsRightPunct(const char* p) const
{
    return IsRightPunctCode(PUNCT_GBK, Widen(p));
}

char16_t UGB18030Codec::NormalToUnicode(unsigned int code) const
{
    if (code > 0xFFFF)
    {
        ZUF_ASSERT(false);
        return 0;
    }
    return charset_tables::DecodeDoubleByte(code, g_Gb18030Table, kGb18030TableSize);
}

unsigned int UGB18030Codec::UnicodeToNormal(char16_t ch) const
{
    return charset_tables::EncodeDoubleByte(ch, Uni2Gb18030());
}
