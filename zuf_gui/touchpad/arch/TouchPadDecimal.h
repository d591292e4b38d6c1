#pragma once

#include <charconv>
#include <cstring>
#include <system_error>

namespace touchpad
{
// The value of a text that is a whole decimal integer (an optional "-",
// then digits only) within 32 bits; false, the value untouched, for
// anything else. Settings and descriptions go through it, so that a
// damaged text is refused instead of read as 0 or cut.
inline bool ParseDecimal(const char* text, int& value)
{
    if (text == nullptr || *text == '\0')
        return false;
    const char* end = text + std::strlen(text);
    int parsed = 0;
    const std::from_chars_result r = std::from_chars(text, end, parsed, 10);
    if (r.ec != std::errc() || r.ptr != end)
        return false;
    value = parsed;
    return true;
}
} // namespace touchpad
