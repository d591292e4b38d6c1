/*
 * Checks typed text as a decimal number in two stages: the shape first, then the value against a
 * range. The conversion is done by hand because the radix character comes from a set that can be
 * changed. A value out of range leaves a message in mWarnTip, which GetWarnTip hands out.
 */
#include "UFloatVerifier.h"

#include "NLSTranslate.h"

#include <cstring>
#include <limits>
#include <sstream>

UFloatVerifier::UFloatVerifier()
    : mMaxValue(std::numeric_limits<float>::max()), mMinValue(std::numeric_limits<float>::min()),
      mEmptyAsZero(true), mRadixPoint(".")
{
}

UFloatVerifier::UFloatVerifier(float minimum, float maximum)
    : mMaxValue(maximum), mMinValue(minimum), mEmptyAsZero(true), mRadixPoint(".")
{
}

UFloatVerifier::UFloatVerifier(const UFloatVerifier& other)
    : UEditCtrlVerifier(other), mMaxValue(other.mMaxValue), mMinValue(other.mMinValue),
      mEmptyAsZero(other.mEmptyAsZero), mRadixPoint(other.mRadixPoint)
{
}

bool UFloatVerifier::IsRadixPoint(char c) const
{
    // strchr also finds the terminating zero, so a zero character has to be ruled out first.
    return c != '\0' && mRadixPoint != nullptr && std::strchr(mRadixPoint, c) != nullptr;
}

bool UFloatVerifier::IsValid(char c) const
{
    return (c >= '0' && c <= '9') || IsRadixPoint(c) || (c == '-' && mMinValue < 0);
}

bool UFloatVerifier::IsFormatValid(const char* text) const
{
    if (text == nullptr)
        return false;
    bool seen = false;
    for (int i = 0; text[i] != '\0'; ++i)
    {
        const char c = text[i];
        if (!IsValid(c))
            return false;
        if (IsRadixPoint(c))
        {
            if (seen)
                return false;
            seen = true;
        }
        else if (c == '-' && i != 0)
        {
            return false;
        }
    }
    return true;
}

bool UFloatVerifier::IsValid(const char* text) const
{
    if (text == nullptr)
        return false;
    // Empty text never reaches the range check; the flag alone decides.
    if (*text == '\0')
        return mEmptyAsZero;
    // The shape first: accepted characters, '-' only first (and only for a
    // negative minimum), one radix character at most.
    if (!IsFormatValid(text))
        return false;
    float value = 0.0f;
    float scale = 1.0f;
    float sign = 1.0f;
    bool seen = false;
    for (int i = 0; text[i] != '\0'; ++i)
    {
        const char c = text[i];
        if (IsRadixPoint(c))
        {
            seen = true;
        }
        else if (c == '-')
        {
            sign = -1.0f;
        }
        else
        {
            // The sign goes into each digit, so no final negation is needed: "-1.5" gives -1, then
            // adds -5 * 0.1 for -1.5.
            const float d = static_cast<float>(c - '0') * sign;
            if (!seen)
            {
                value = value * 10.0f + d;
            }
            else
            {
                // Each decimal place is worth a tenth of the one before: 0.1, then 0.01.
                scale = scale / 10.0f;
                value = value + d * scale;
            }
        }
    }
    // The minimum itself passes, the maximum does not: with 0 and 10, "0" is accepted and "10"
    // refused.
    if (mMinValue <= value && value < mMaxValue)
        return true;
    static char kMessage[] = "Value out of Range\n";
    std::ostringstream tip;
    tip << NLSTranslate(kMessage) << mMinValue << "-" << mMaxValue;
    mWarnTip = tip.str();
    return false;
}

UEditCtrlVerifier* UFloatVerifier::Clone() const
{
    return new UFloatVerifier(*this);
}

const char* UFloatVerifier::GetWarnTip() const
{
    return mWarnTip.c_str();
}
