#include "CStringFunctions.h"

#include "UException.h"
#include "UGlobalCharsetCodec.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <strings.h>

namespace
{
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The C locale's white space; the process locale must not change what a
// trim removes.
bool IsWhite(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

unsigned char Upper(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u >= 'a' && u <= 'z' ? static_cast<unsigned char>(u - 'a' + 'A') : u;
}

unsigned char Lower(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

int BitIndex(int posi)
{
    ZUF_ASSERT(posi >= 0 && posi < 32);
    return posi & 31;
}

// The flags of IsUltraSymbol, one per byte value.
constexpr bool kUltraSymbol[256] = {
    false, false, false, false, false, true,  true,  true,  true,  false, false, true,  true,  false, true,  true,
    true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  true,
};

// Replaces into a new text; false with text untouched when the result needs
// more than capacity bytes.
bool ReplaceWithin(char* text, const char* pattern, const char* with, size_t capacity)
{
    const size_t patternLen = std::strlen(pattern);
    if (patternLen == 0)
        return true;
    const size_t withLen = std::strlen(with);
    const size_t textLen = std::strlen(text);

    size_t count = 0;
    for (const char* p = std::strstr(text, pattern); p; p = std::strstr(p + patternLen, pattern))
        ++count;
    if (count == 0)
        return true;

    const size_t newLen = textLen - count * patternLen + count * withLen;
    const bool fits = newLen < capacity;
    ZUF_ASSERT_MSG(fits, "the replaced text does not fit its buffer; left unchanged");
    if (!fits)
        return false;

    char* s = new (std::nothrow) char[newLen + 1];
    ZUF_ASSERT(s);
    if (!s)
        return false;
    char* out = s;
    const char* from = text;
    for (const char* p = std::strstr(from, pattern); p; p = std::strstr(from, pattern))
    {
        std::memcpy(out, from, static_cast<size_t>(p - from));
        out += p - from;
        std::memcpy(out, with, withLen);
        out += withLen;
        from = p + patternLen;
    }
    std::strcpy(out, from);
    std::memcpy(text, s, newLen + 1);
    delete[] s;
    return true;
}
} // namespace

extern "C" {

double Atof(const char* text)
{
    if (!text)
        return 0;
    const char* p = text;
    while (IsDigit(*p))
        ++p;
    if (*p == '.')
        ++p;
    while (IsDigit(*p))
        ++p;
    if (*p != '\0')
        return 0;
    // Only digits and one point remain, which strtod reads exactly.
    return std::strtod(text, nullptr);
}

int IntAtoi(const char* text)
{
    if (!text)
        return -1;
    uint32_t value = 0;
    for (const char* p = text; *p; ++p)
    {
        if (!IsDigit(*p))
            return -1;
        value = value * 10u + static_cast<uint32_t>(*p - '0');
    }
    return static_cast<int>(value);
}

int HexStrToi(const char* text)
{
    if (!text)
        return 0;
    uint32_t value = 0;
    for (const char* p = text; *p; ++p)
    {
        uint32_t digit = 0;
        if (IsDigit(*p))
            digit = static_cast<uint32_t>(*p - '0');
        else if (*p >= 'A' && *p <= 'F')
            digit = static_cast<uint32_t>(*p - 'A' + 10);
        else if (*p >= 'a' && *p <= 'f')
            digit = static_cast<uint32_t>(*p - 'a' + 10);
        value = value * 16u + digit;
    }
    return static_cast<int>(value);
}

char* Itoa(int value, char* out)
{
    if (!out)
        return nullptr;
    // The magnitude in unsigned arithmetic, so the most negative value has
    // one too.
    uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    char digits[10];
    int n = 0;
    do
    {
        digits[n++] = static_cast<char>('0' + magnitude % 10u);
        magnitude /= 10u;
    } while (magnitude != 0);
    char* p = out;
    if (value < 0)
        *p++ = '-';
    while (n > 0)
        *p++ = digits[--n];
    *p = '\0';
    return out;
}

char* itoa_ex(int value, char* out, int radix)
{
    ZUF_ASSERT(radix == 10);
    return Itoa(value, out);
}

char* Strdup(const char* text)
{
    if (!text)
        return nullptr;
    const size_t size = std::strlen(text) + 1;
    char* s = new (std::nothrow) char[size];
    ZUF_ASSERT(s);
    if (!s)
        return nullptr;
    std::memcpy(s, text, size);
    return s;
}

void ReleaseStrArr(const void* block)
{
    delete[] static_cast<const char*>(block);
}

int Strcmpi(const char* a, const char* b)
{
    return strcasecmp(a ? a : "", b ? b : "");
}

int Stricmp(const char* a, const char* b)
{
    a = a ? a : "";
    b = b ? b : "";
    while (*a && Upper(*a) == Upper(*b))
    {
        ++a;
        ++b;
    }
    return static_cast<int>(Upper(*a)) - static_cast<int>(Upper(*b));
}

bool StrcmpPath(const char* a, const char* b)
{
    return Stricmp(a, b) < 0;
}

int StrniCmp(const char* a, const char* b, int count)
{
    ZUF_ASSERT(count >= 0);
    if (count <= 0)
        return 0;
    a = a ? a : "";
    b = b ? b : "";
    for (int i = 1; i < count && *a && Lower(*a) == Lower(*b); ++i)
    {
        ++a;
        ++b;
    }
    return static_cast<int>(Lower(*a)) - static_cast<int>(Lower(*b));
}

void ToLowerCase(char* text)
{
    for (char* p = text; p && *p; ++p)
        *p = static_cast<char>(Lower(*p));
}

void ToUpperCase(char* text)
{
    for (char* p = text; p && *p; ++p)
        *p = static_cast<char>(Upper(*p));
}

void TrimSpace(char* text)
{
    if (!text || !*text)
        return;
    const char* start = text;
    while (IsWhite(*start))
        ++start;
    size_t len = std::strlen(start);
    while (len > 0 && IsWhite(start[len - 1]))
        --len;
    std::memmove(text, start, len);
    text[len] = '\0';
}

void TrimRightSpace(char* text)
{
    if (!text)
        return;
    size_t len = std::strlen(text);
    while (len > 0 && text[len - 1] == ' ')
        --len;
    text[len] = '\0';
}

void CutAllBlank(char* text)
{
    if (!text)
        return;
    const size_t len = std::strlen(text);
    ZUF_ASSERT(len < 256);
    // The compaction only moves bytes toward the start, so a longer text is
    // cleaned as well without touching memory past its terminator.
    char* out = text;
    for (const char* p = text; *p; ++p)
        if (*p != ' ')
            *out++ = *p;
    *out = '\0';
}

bool IsAllSpace(const char* text, int len)
{
    if (!text || len < 1)
        return false;
    // A terminator within len bytes means len is beyond the text.
    for (int i = 0; i < len; ++i)
        if (text[i] != ' ')
            return false;
    return true;
}

bool IsUltraSymbol(int code)
{
    return code >= 0 && code < 256 && kUltraSymbol[code];
}

void Replace(char* text, const char* pattern, const char* with)
{
    ZUF_ASSERT(text && pattern && with);
    if (text && pattern && with)
        ReplaceWithin(text, pattern, with, SIZE_MAX);
}

int WordCopy(char* dst, const char* src, int size)
{
    if (!dst || !src || dst == src)
        return 0;
    int copied = 0;
    if (size >= 1)
    {
        const UGlobalCharsetCodec* codec = UGlobalCharsetCodec::Instance();
        while (src[copied])
        {
            int n = codec->CharSize(src + copied);
            if (n < 1)
                n = 1;
            // A character cut short by the terminator is not copied.
            if (static_cast<int>(strnlen(src + copied, static_cast<size_t>(n))) < n || copied + n >= size)
                break;
            std::memcpy(dst + copied, src + copied, static_cast<size_t>(n));
            copied += n;
        }
    }
    dst[copied] = '\0';
    return copied;
}

char* strtok_T(char* text, const char* delimiters, char** context)
{
    return strtok_r(text, delimiters, context);
}

unsigned SetBit(unsigned value, int posi)
{
    return value | (1u << BitIndex(posi));
}

unsigned ResetBit(unsigned value, int posi)
{
    return value & ~(1u << BitIndex(posi));
}

bool TestBit(unsigned value, int posi)
{
    return (value >> BitIndex(posi)) & 1u;
}

} // extern "C"

bool Replace(char* text, const char* pattern, const char* with, size_t capacity)
{
    ZUF_ASSERT(text && pattern && with);
    if (!text || !pattern || !with)
        return false;
    return ReplaceWithin(text, pattern, with, capacity);
}
