#pragma once

// One fuzz input for the text codecs: the bytes as a text in each of the
// framework's encodings (GBK, GB18030, GB2312, JIS X 0208, UTF-8), walked
// character by character and word by word, and converted to and from UTF-8
// and UTF-16. Shared by the fuzz program and the regression test that
// replays the inputs it found.

#include "UCharsetCodec.h"
#include "UGlobalCharsetCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace textcodec_fuzz
{
inline const std::vector<std::string>& Encodings()
{
    static const std::vector<std::string> names = {"GBK", "GB18030", "GB2312", "JIS0208", "UTF-8"};
    return names;
}

// Steps through the text as `codec` splits it; false when a step does not
// move forward, leaves the text, or the counts disagree.
inline bool WalkText(const UCharsetCodec& codec, const char* text)
{
    const char* end = text + std::strlen(text);
    int chars = 0;
    for (const char* p = text; *p != '\0';)
    {
        const char* next = codec.NextChar(p);
        if (next <= p || next > end)
            return false;
        const int size = codec.CharSize(p);
        if (size != next - p)
            return false;
        const unsigned int code = codec.Widen(p);
        const char16_t unit = codec.ToUnicode(code);
        codec.UnicodeToCharset(unit);
        codec.CharSize(unit);
        codec.IsLeftPunct(p);
        codec.IsRightPunct(p);
        codec.IsWordDelim(p);
        codec.IsAValidCode(p);
        ++chars;
        p = next;
    }
    if (codec.CharsCount(text) != chars)
        return false;
    const int half = static_cast<int>((end - text) / 2);
    if (codec.CharsCount(text, half) > chars)
        return false;
    for (const char* p = text; *p != '\0';)
    {
        const char* wordEnd = codec.GetWord(p);
        const char* next = codec.NextWord(p);
        if (wordEnd < p || wordEnd > end || next <= p || next > end)
            return false;
        p = next;
    }
    return true;
}

// The two forms of a conversion give the same text whenever both succeed.
inline bool ConvertBothForms(const char* from, const char* to, const char* in, size_t length)
{
    std::string whole;
    const bool wholeOk = UGlobalCharsetCodec::Convert(from, to, whole, in);
    // Room for the largest growth a conversion can have.
    const int room = static_cast<int>(length * 12 + 16);
    std::vector<char> buffer(static_cast<size_t>(room));
    const bool bufferOk = UGlobalCharsetCodec::Convert(from, to, buffer.data(), room, in, static_cast<int>(length));
    // A small buffer: a partial conversion, never a write past it.
    char small[8];
    UGlobalCharsetCodec::Convert(from, to, small, sizeof(small), in, static_cast<int>(length));
    if (wholeOk && bufferOk && std::string(buffer.data(), strnlen(buffer.data(), buffer.size())) != whole)
        return false;
    return true;
}

// False when a codec or a conversion contradicts itself.
inline bool RunOne(const uint8_t* data, size_t size)
{
    static const std::vector<std::unique_ptr<UCharsetCodec>> codecs = [] {
        std::vector<std::unique_ptr<UCharsetCodec>> made;
        for (const std::string& name : Encodings())
            made.emplace_back(UGlobalCharsetCodec::CreatCharsetCodec(name));
        return made;
    }();
    // The walks take zero-terminated texts: a zero byte ends the text.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t length = std::strlen(text.c_str());
    for (size_t i = 0; i < codecs.size(); ++i)
    {
        if (!codecs[i] || !WalkText(*codecs[i], text.c_str()))
            return false;
        const char* name = Encodings()[i].c_str();
        if (!ConvertBothForms(name, "UTF-8", text.c_str(), length) ||
            !ConvertBothForms("UTF-8", name, text.c_str(), length))
            return false;
    }

    // The same bytes as UTF-16 (little-endian units up to a zero unit).
    std::vector<char16_t> units(size / 2 + 1, u'\0');
    std::memcpy(units.data(), data, (size / 2) * 2);
    size_t unitCount = 0;
    while (units[unitCount] != u'\0')
        ++unitCount;
    const char* wide = reinterpret_cast<const char*>(units.data());
    for (const std::string& name : Encodings())
    {
        std::string out;
        UGlobalCharsetCodec::Convert("UTF-16LE", name.c_str(), out, wide);
        std::vector<char> buffer(unitCount * 4 + 16);
        UGlobalCharsetCodec::Convert("UTF-16LE", name.c_str(), buffer.data(), static_cast<int>(buffer.size()), wide,
                                     static_cast<int>(unitCount * 2));
        std::vector<char> back(length * 4 + 16);
        UGlobalCharsetCodec::Convert(name.c_str(), "UTF-16LE", back.data(), static_cast<int>(back.size()), text.c_str(),
                                     static_cast<int>(length));
    }
    return true;
}
} // namespace textcodec_fuzz
