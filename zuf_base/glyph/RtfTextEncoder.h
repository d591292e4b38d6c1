#pragma once

#include "ZufBaseExport.h"

#include <cstdint>
#include <string>
#include <string_view>

// Turns the framework's byte text into RTF text: the RTF special characters
// escaped, the in-text symbol codes (bytes 2 to 31) as Unicode characters,
// tab and line feed as control words, and every byte from 0x80 up as a
// "\'hh" escape of the byte in the Windows code page of the language. A
// double-byte character is thus two escapes, which readers put together
// through the document's code page.
class ZUF_BASE_EXPORT RtfTextEncoder
{
public:
    // The language is a ULocale::LANGUAGE value: 7 Cyrillic, 8, 9 and 17
    // Central European, 10 Turkish and 13 Chinese keep their own bytes or
    // code pages; every other language is Western.
    explicit RtfTextEncoder(int32_t language = 1);

    int32_t Language() const { return m_nLanguage; }
    void SetLanguage(int32_t language) { m_nLanguage = language; }

    // Encodes the text up to its first zero byte (or its end); the result
    // stays valid until the next call.
    const std::string& Encode(std::string_view text);
    const std::string& Encode(const char* text) { return Encode(std::string_view(text != nullptr ? text : "")); }

    // The byte as the Windows code page of the language places it.
    static unsigned char ToWindowsCodePage(unsigned char byte, int32_t language);

    // The decimal digits of value, with a leading "-" when negative.
    static std::string DecimalText(int32_t value);

private:
    std::string m_strOutput;
    int32_t m_nLanguage;
};
