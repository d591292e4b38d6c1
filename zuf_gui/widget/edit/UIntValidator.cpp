#include "UIntValidator.h"

#include "UException.h"

#include <cstring>
#include <string>

namespace
{
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The value of the leading part of text as the C library's atoi reads it
// (leading blanks skipped, digits until the first other byte), in 64 bits
// and held just past the 32-bit range so that no overflow occurs.
int64_t LeadingValue(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    int64_t v = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i)
    {
        v = v * 10 + (text[i] - '0');
        if (v > (int64_t{1} << 40))
            break;
    }
    return v;
}

int64_t Power10(int n)
{
    int64_t p = 1;
    for (int i = 0; i < n && p < (int64_t{1} << 40); ++i)
        p *= 10;
    return p;
}
} // namespace

UIntValidator::UIntValidator(int minimum, int maximum) : mMin(minimum), mMax(maximum) {}

bool UIntValidator::IsFormatable(const char* text, const char* mask) const
{
    if (text == nullptr)
        return false;
    const char placeholder = (mask != nullptr && *mask != '\0') ? *mask : '\0';
    for (int i = 0; text[i] != '\0'; ++i)
    {
        const char c = text[i];
        if (c == '-')
        {
            if (i != 0 || mMin >= 0 || placeholder != '-')
                return false;
            continue;
        }
        if (!IsDigit(c) && (placeholder == '\0' || c != placeholder))
            return false;
    }
    return true;
}

ValidState UIntValidator::Validate(const char* text, const char* mask) const
{
    if (text == nullptr)
        return ValidState_Invalid;
    const char* mask_text = mask;
    ZUF_ASSERT(mask_text);
    const std::string maskText = mask_text != nullptr ? mask_text : "";
    std::string digits = text;
    if (digits.empty() || digits == maskText)
        return ValidState_Intermediate;
    // A field without placeholders has no length of its own to keep to.
    if (!maskText.empty() && digits.size() > maskText.size())
        return ValidState_Invalid;

    bool negative = false;
    size_t maskShift = 0;
    if (digits[0] == '-')
    {
        if (mMin > 0)
            return ValidState_Invalid;
        negative = true;
        digits.erase(0, 1);
        maskShift = 1;
    }
    else
    {
        if (mMax < 0)
            return ValidState_Invalid;
        if (digits[0] == '+')
        {
            digits.erase(0, 1);
            maskShift = 1;
        }
    }

    bool placeholderLeft = false;
    const int length = static_cast<int>(digits.size());
    for (int i = 1; i <= length; ++i)
    {
        const char c = digits[static_cast<size_t>(i - 1)];
        const int n = length - i;
        if (IsDigit(c))
        {
            if (maskText.empty())
                continue;
            const int64_t v = LeadingValue(digits.substr(0, static_cast<size_t>(i)));
            const int64_t scale = Power10(n);
            int64_t low = v * scale;
            int64_t high = (v + 1) * scale - 1;
            if (negative)
            {
                const int64_t l = -high;
                high = -low;
                low = l;
            }
            if (high < mMin || low > mMax)
                return ValidState_Invalid;
            continue;
        }
        const size_t at = static_cast<size_t>(i - 1) + maskShift;
        if (maskText.empty() || at >= maskText.size() || c != maskText[at])
            return ValidState_Invalid;
        placeholderLeft = true;
        if (i == length && c != ' ')
            return ValidState_Intermediate;
    }
    if (placeholderLeft)
        return ValidState_Acceptable;
    int64_t value = LeadingValue(digits);
    if (negative)
        value = -value;
    if (value < mMin)
        return ValidState_Intermediate;
    if (value > mMax)
        return ValidState_Invalid;
    return ValidState_Acceptable;
}
