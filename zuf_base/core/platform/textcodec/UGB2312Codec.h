#pragma once

#include "UCharsetCodec.h"

// The GB2312 codec (EUC form). It decodes through its table but has no
// reverse table: UnicodeToCharset gives the value itself.
class UGB2312Codec : public UCharsetCodec
{
public:
    UGB2312Codec() = default;
    ~UGB2312Codec() override;

    const char* CurrentCode() const override;
    using UCharsetCodec::CharSize;
    int CharSize(const char* p) const override;
    bool IsLeftPunct(const char* p) const override;
    bool IsRightPunct(const char* p) const override;

protected:
    char16_t NormalToUnicode(unsigned int code) const override;
    unsigned int UnicodeToNormal(char16_t ch) const override;
};
