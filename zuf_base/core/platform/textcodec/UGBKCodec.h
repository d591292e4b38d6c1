#pragma once

#include "UCharsetCodec.h"
#include "ZufBaseExport.h"

#include <cstdint>

// The GBK codec (code page 936), the process code page until the application
// platform switches to UTF-8. Double-byte characters are a lead byte 0x81 to
// 0xFE followed by a trail byte 0x40 to 0xFE.
class ZUF_BASE_EXPORT UGBKCodec : public UCharsetCodec
{
public:
    UGBKCodec() = default;
    ~UGBKCodec() override;

    const char* CurrentCode() const override;
    using UCharsetCodec::CharSize;
    int CharSize(const char* p) const override;
    bool IsLeftPunct(const char* p) const override;
    bool IsRightPunct(const char* p) const override;

protected:
    char16_t NormalToUnicode(unsigned int code) const override;
    unsigned int UnicodeToNormal(char16_t ch) const override;

private:
    // UTF-16 unit to GBK code, built on first use and kept for the process.
    static const uint16_t* m_uni2gbk();
};
