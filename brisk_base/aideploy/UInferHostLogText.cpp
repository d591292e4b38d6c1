#include "UInferHostLogText.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
constexpr int kMaxValues = 2;
// Wider fields are written as they stand: no message needs them, and they
// would let a message blow a log line up.
constexpr int kMaxFieldWidth = 64;

bool IsIntegerConversion(char c)
{
    return c != '\0' && std::strchr("diuoxX", c) != nullptr;
}

// Reads a decimal number of at most kMaxFieldWidth; false past it.
bool ReadField(const char*& p)
{
    int value = 0;
    while (*p >= '0' && *p <= '9')
    {
        value = value * 10 + (*p - '0');
        if (value > kMaxFieldWidth)
            return false;
        ++p;
    }
    return true;
}

// Formats one conversion that starts at '%' and ends at conversion; answers
// false when it is not one this formatter fills.
bool FormatConversion(const char* start, const char*& end, intptr_t value, std::string& out)
{
    const char* p = start + 1;
    while (*p != '\0' && std::strchr("-+ #0", *p) != nullptr)
        ++p;
    const char* flagsEnd = p;
    if (!ReadField(p))
        return false;
    if (*p == '.')
    {
        ++p;
        if (!ReadField(p))
            return false;
    }
    const char* fieldEnd = p;
    bool wide = false;
    std::string shortLength;
    if (p[0] == 'h' && p[1] == 'h')
        shortLength = "hh", p += 2;
    else if (p[0] == 'h')
        shortLength = "h", ++p;
    else if (p[0] == 'l' && p[1] == 'l')
        wide = true, p += 2;
    else if (*p != '\0' && std::strchr("ljzt", *p) != nullptr)
        wide = true, ++p;
    const char conversion = *p;
    if (!IsIntegerConversion(conversion))
        return false;

    // The conversion rebuilt from checked parts, with a length that matches the
    // argument passed; '#' means nothing for decimals (and is undefined).
    const bool isSigned = conversion == 'd' || conversion == 'i';
    const bool isDecimal = isSigned || conversion == 'u';
    std::string format;
    for (const char* f = start; f < flagsEnd; ++f)
        if (!(isDecimal && *f == '#'))
            format += *f;
    format.append(flagsEnd, fieldEnd);
    format += wide ? std::string("ll") : shortLength;
    format += conversion;
    char buffer[3 * kMaxFieldWidth];
    int written = 0;
    if (wide && isSigned)
        written = std::snprintf(buffer, sizeof(buffer), format.c_str(), static_cast<long long>(value));
    else if (wide)
        written = std::snprintf(buffer, sizeof(buffer), format.c_str(), static_cast<unsigned long long>(value));
    else if (isSigned)
        written = std::snprintf(buffer, sizeof(buffer), format.c_str(), static_cast<int>(value));
    else
        written = std::snprintf(buffer, sizeof(buffer), format.c_str(), static_cast<unsigned>(value));
    if (written < 0)
        return false;
    out.append(buffer, std::min<size_t>(static_cast<size_t>(written), sizeof(buffer) - 1));
    end = p + 1;
    return true;
}
} // namespace

std::string InferHostLogText(const char* message, intptr_t value1, intptr_t value2)
{
    std::string out;
    if (message == nullptr)
        return out;
    const intptr_t values[kMaxValues] = {value1, value2};
    int used = 0;
    const char* p = message;
    while (*p != '\0')
    {
        if (*p != '%')
        {
            out += *p++;
            continue;
        }
        if (p[1] == '%')
        {
            out += '%';
            p += 2;
            continue;
        }
        const char* end = p;
        if (used < kMaxValues && FormatConversion(p, end, values[used], out))
        {
            ++used;
            p = end;
            continue;
        }
        // Not filled: the '%' is written and the rest follows as text.
        out += *p++;
    }
    return out;
}
