#pragma once

// One fuzz input for the text codec: the first byte picks a Specific
// Character Set and a kind of text, the rest is the stored value. Whatever
// the bytes, reading never fails loudly, gives the same result twice, and a
// text read through code extensions is UTF-8 without escape sequences; what
// the codec writes back reads back as itself. Shared by the fuzz program
// and the regression test that replays its corpus.

#include "UDcmTextCodec.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace dicom_fuzz
{
inline void RequireText(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "text codec: %s\n", what);
        std::abort();
    }
}

// True when the bytes are well-formed UTF-8 (no overlong forms, no
// surrogates, nothing past U+10FFFF).
inline bool IsUTF8(const std::string& text)
{
    size_t i = 0;
    while (i < text.size())
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        size_t more = 0;
        uint32_t code = 0;
        if (c < 0x80)
        {
            ++i;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF)
            more = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            more = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            more = 3;
        else
            return false;
        code = c & (0x3F >> more);
        if (i + more >= text.size())
            return false;
        for (size_t k = 1; k <= more; ++k)
        {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        if ((more == 2 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
            (more == 3 && (code < 0x10000 || code > 0x10FFFF)))
            return false;
        i += more + 1;
    }
    return true;
}

inline const char* const kFuzzCharsets[] = {
    "\\ISO 2022 IR 149", "ISO 2022 IR 13\\ISO 2022 IR 87", "\\ISO 2022 IR 87\\ISO 2022 IR 159",
    "ISO 2022 IR 100\\ISO 2022 IR 126\\ISO 2022 IR 144", "\\ISO 2022 IR 58", "ISO 2022 IR 166",
    "ISO_IR 100", "GB18030", "ISO_IR 192", "ISO_IR 13", "",
};

inline void RunDicomTextCodecInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return;
    constexpr size_t kSets = sizeof(kFuzzCharsets) / sizeof(kFuzzCharsets[0]);
    const UDcmTextCodec codec(kFuzzCharsets[data[0] % kSets]);
    const auto kind = static_cast<UDcmTextCodec::Kind>((data[0] / kSets) % 3);
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    std::string first = "unset";
    const bool read = codec.ToUTF8(text, kind, first);
    std::string second = "unset";
    RequireText(codec.ToUTF8(text, kind, second) == read && second == first, "reading is not repeatable");
    if (!read)
    {
        RequireText(first == "unset", "a failed read changed its output");
        return;
    }
    if (codec.UsesCodeExtensions())
    {
        RequireText(first.find('\x1b') == std::string::npos, "an escape sequence reached the text");
        RequireText(IsUTF8(first), "the text read is not UTF-8");
    }
    std::string stored;
    if (IsUTF8(first) && codec.FromUTF8(first, stored))
    {
        std::string back;
        RequireText(codec.ToUTF8(stored, kind, back) && back == first, "a written text does not read back");
    }
}
} // namespace dicom_fuzz
