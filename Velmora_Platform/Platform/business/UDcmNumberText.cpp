/*
 * Parses with from_chars, which takes no notice of the locale, after NumberStart has skipped what
 * from_chars would refuse. A failed parse leaves the caller's value unchanged, so callers can set
 * a default first.
 */
#include "UDcmNumberText.h"

#include <charconv>
#include <system_error>

namespace
{
// The start of the number: past leading blanks and a plus sign, which
// from_chars does not take.
const char* NumberStart(const std::string& text)
{
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t')
        ++p;
    // "+5" is read as 5, but "+-5" keeps its plus, so that from_chars refuses it instead of
    // reading -5.
    if (*p == '+' && p[1] != '-')
        ++p;
    return p;
}
} // namespace

bool UDcmNumberText::ToInt(const std::string& text, int& value)
{
    const char* first = NumberStart(text);
    int parsed = 0;
    const std::from_chars_result result = std::from_chars(first, text.c_str() + text.size(), parsed);
    if (result.ec != std::errc())
        return false;
    value = parsed;
    return true;
}

bool UDcmNumberText::ToDouble(const std::string& text, double& value)
{
    const char* first = NumberStart(text);
    double parsed = 0.0;
    const std::from_chars_result result =
        std::from_chars(first, text.c_str() + text.size(), parsed, std::chars_format::general);
    if (result.ec != std::errc())
        return false;
    value = parsed;
    return true;
}
