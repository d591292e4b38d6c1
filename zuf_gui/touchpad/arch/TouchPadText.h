#pragma once

#include "UString.h"

#include <charconv>
#include <cstring>
#include <system_error>

// Reading the texts of settings and widget descriptions for the touch-panel
// controls.
namespace touchpad
{
// The description key is exactly name.
inline bool KeyIs(const UString& key, const char* name)
{
    return std::strcmp(key.CStr(), name) == 0;
}

// A description's switch: on for exactly "yes".
inline bool IsYes(const UString& value)
{
    return std::strcmp(value.CStr(), "yes") == 0;
}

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
