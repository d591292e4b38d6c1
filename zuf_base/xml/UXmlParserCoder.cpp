#include "UXmlParserCoder.h"

#include "UException.h"
#include "XmlSupport.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <string>

int32_t UXmlParserCoder::Trans(const char* from, const char* to, char* out, std::size_t outSize, const char* in,
                               std::size_t inSize)
{
    if (from == nullptr || to == nullptr || out == nullptr || (in == nullptr && inSize != 0))
        return -1;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return -1;
    std::memset(out, 0, outSize);
    char* src = const_cast<char*>(in);
    std::size_t srcLeft = inSize;
    char* dst = out;
    std::size_t dstLeft = outSize;
    const std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    // Flush any shift state; harmless for the stateless encodings used here.
    const std::size_t flush = rc == static_cast<std::size_t>(-1) ? rc : iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    iconv_close(cd);
    if (rc == static_cast<std::size_t>(-1) || flush == static_cast<std::size_t>(-1))
        return -1;
    return static_cast<int32_t>(outSize - dstLeft);
}

bool UXmlParserCoder::LocalToUtf8(const char* text, int32_t len, char** result)
{
    if (len < 1)
    {
        ZUF_ASSERT(false);
        return false;
    }
    if (text == nullptr || result == nullptr)
        return false;

    // Up to len units: the buffer of the code page text's length bounds it.
    const std::u16string units = zuf_xml::LocalToUtf16(text, zuf_xml::ByteRule::Peripheral, static_cast<std::size_t>(len));
    const std::size_t utf16Bytes = units.size() * sizeof(char16_t);
    if (utf16Bytes == 0)
        return false;

    // Up to three UTF-8 bytes per unit, four per surrogate pair. The units
    // hold no lone surrogate (LocalToUtf16 replaces them), so they are
    // written directly: a converter opened per text would cost more than
    // the conversion (definition lists convert every line).
    const std::size_t size = utf16Bytes * 2 + 2;
    char* buffer = new char[size]();
    char* out = buffer;
    for (std::size_t i = 0; i < units.size(); ++i)
    {
        char32_t c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
        {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        else if (c >= 0xD800 && c <= 0xDFFF)
        {
            delete[] buffer;
            return false;
        }
        if (c < 0x80)
        {
            *out++ = static_cast<char>(c);
        }
        else if (c < 0x800)
        {
            *out++ = static_cast<char>(0xC0 | (c >> 6));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        }
        else if (c < 0x10000)
        {
            *out++ = static_cast<char>(0xE0 | (c >> 12));
            *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        }
        else
        {
            *out++ = static_cast<char>(0xF0 | (c >> 18));
            *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    *result = buffer;
    return true;
}

bool UXmlParserCoder::Utf8ToLocal(const char* text, int32_t len, char** result)
{
    if (len <= 0)
    {
        ZUF_ASSERT(false);
        return false;
    }
    if (text == nullptr || result == nullptr)
        return false;

    // One UTF-16 unit per UTF-8 byte at most.
    const std::size_t size = static_cast<std::size_t>(len) * 2 + 2;
    std::string utf16(size, '\0');
    const int32_t produced = Trans("UTF-8", "UTF-16LE", utf16.data(), size, text, static_cast<std::size_t>(len));
    if (produced <= 0)
        return false;

    std::size_t count = static_cast<std::size_t>(produced) / 2;
    std::u16string units(count, u'\0');
    std::memcpy(units.data(), utf16.data(), count * 2);
    // The text ends at its first zero unit.
    const std::size_t zero = units.find(u'\0');
    if (zero != std::u16string::npos)
        count = zero;
    const std::string local = zuf_xml::Utf16ToLocal(units.data(), count);
    if (local.empty())
        return false;

    char* buffer = new char[local.size() + 1];
    std::memcpy(buffer, local.data(), local.size());
    buffer[local.size()] = 0;
    *result = buffer;
    return true;
}
