#include "UBase64.h"

#include "UException.h"

namespace
{
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The alphabet index of a byte, or -1 for every byte outside it. Written
// out rather than asked of the C library: a letter or digit test follows
// the process locale, where bytes above 0x7F may count as letters and
// would then be looked up outside the alphabet.
int IndexOf(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}
} // namespace

std::string UBase64::Encode(const unsigned char* data, uint32_t length)
{
    std::string out;
    ZUF_ASSERT_MSG(data != nullptr || length == 0, "Base64 of a null buffer");
    if (data == nullptr || length == 0)
        return out;
    out.reserve((static_cast<size_t>(length) + 2) / 3 * 4);
    uint32_t i = 0;
    for (; i + 3 <= length; i += 3)
    {
        const uint32_t v = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8) | data[i + 2];
        out += kAlphabet[(v >> 18) & 0x3F];
        out += kAlphabet[(v >> 12) & 0x3F];
        out += kAlphabet[(v >> 6) & 0x3F];
        out += kAlphabet[v & 0x3F];
    }
    const uint32_t rest = length - i;
    if (rest > 0)
    {
        uint32_t v = uint32_t{data[i]} << 16;
        if (rest == 2)
            v |= uint32_t{data[i + 1]} << 8;
        out += kAlphabet[(v >> 18) & 0x3F];
        out += kAlphabet[(v >> 12) & 0x3F];
        out += rest == 2 ? kAlphabet[(v >> 6) & 0x3F] : '=';
        out += '=';
    }
    return out;
}

std::string UBase64::Decode(const std::string& text)
{
    std::string out;
    out.reserve(text.size() / 4 * 3 + 2);
    uint32_t group = 0;
    int taken = 0;
    for (const char ch : text)
    {
        const int index = IndexOf(static_cast<unsigned char>(ch));
        if (index < 0)
            break; // "=", a blank, a line break or any other byte ends the data
        group = (group << 6) | static_cast<uint32_t>(index);
        if (++taken == 4)
        {
            out += static_cast<char>((group >> 16) & 0xFF);
            out += static_cast<char>((group >> 8) & 0xFF);
            out += static_cast<char>(group & 0xFF);
            group = 0;
            taken = 0;
        }
    }
    // Two characters carry one whole byte, three carry two; a lone character
    // carries only six bits and gives nothing.
    if (taken == 2)
        out += static_cast<char>((group >> 4) & 0xFF);
    else if (taken == 3)
    {
        out += static_cast<char>((group >> 10) & 0xFF);
        out += static_cast<char>((group >> 2) & 0xFF);
    }
    return out;
}
