#pragma once

#include "UCharsetCodec.h"

// The JIS X 0208 codec in its EUC form: a character is either one byte or
// two bytes 0xA1 to 0xFE. It decodes through its table but has no reverse
// table: UnicodeToCharset gives the value itself.
class UJISx0208Codec : public UCharsetCodec
{
public:
    UJISx0208Codec() = default;
    ~UJISx0208Codec() override;

    const char* CurrentCode() const override;
    using UCharsetCodec::CharSize;
    int CharSize(const char* p) const override;
    bool IsLeftPunct(const char* p) const override;
    bool IsRightPunct(const char* p) const override;

protected:
    char16_t NormalToUnicode(unsigned int code) const override;
    unsigned int UnicodeToNormal(char16_t ch) const override;
};
