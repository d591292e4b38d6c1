/*
 * Unpacks key values into characters and spells captions as hexadecimal bytes, both up to the
 * first zero byte.
 */
#include "ScreenKeyboardText.h"

#include <cstdio>

namespace screenkeyboard
{
std::string ValueText(uint32_t value)
{
    std::string text;
    for (int i = 0; i < 4; ++i)
    {
        // 0x4241 gives "AB": 0x41 comes out first.
        const char byte = static_cast<char>((value >> (8 * i)) & 0xFFu);
        if (byte == '\0')
            break;
        text += byte;
    }
    return text;
}

UString HexLogCaption(const char* text)
{
    std::string hex = "0x";
    for (const char* p = text != nullptr ? text : ""; *p != '\0'; ++p)
    {
        char digits[3];
        // Without the unsigned char cast, a byte such as 0xC3 could be sign-extended.
        std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned>(static_cast<unsigned char>(*p)));
        hex += digits;
    }
    hex += '\n';
    return UString(hex.c_str());
}
} // namespace screenkeyboard
