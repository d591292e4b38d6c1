#pragma once

#include "UCharsetCodec.h"

// The UTF-8 codec, the process code page once the application platform has
// set its language. Characters of up to three bytes map to one UTF-16 unit.
class UUTF8Codec : public UCharsetCodec
{
public:
    UUTF8Codec() = default;
    ~UUTF8Codec() override;

    const char* CurrentCode() const override;
    using UCharsetCodec::CharSize;
    int CharSize(const char* p) const override;
    bool IsLeftPunct(const char* p) const override;
    bool IsRightPunct(const char* p) const override;

protected:
    char16_t NormalToUnicode(unsigned int code) const override;
    unsigned int UnicodeToNormal(char16_t ch) const override;
};
