#pragma once

#include "UCharsetCodec.h"

// The GB18030 codec over its two-byte table. Four-byte characters have no
// single UTF-16 unit: they are reported and decode to 0.
class UGB18030Codec : public UCharsetCodec
{
public:
    UGB18030Codec() = default;
    ~UGB18030Codec() override;

    const char* CurrentCode() const override;
    using UCharsetCodec::CharSize;
    int CharSize(const char* p) const override;
    bool IsLeftPunct(const char* p) const override;
    bool IsRightPunct(const char* p) const override;

protected:
    char16_t NormalToUnicode(unsigned int code) const override;
    unsigned int UnicodeToNormal(char16_t ch) const override;
};
