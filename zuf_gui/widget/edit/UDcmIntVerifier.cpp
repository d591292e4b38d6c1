/*
 * Checks unsigned decimal text at two strengths: IsFormatValid tests the digits and the maximum,
 * and IsValid adds the minimum.
 */
#include "UDcmIntVerifier.h"

#include "UIntVerifier.h"

UDcmIntVerifier::UDcmIntVerifier(int minimum, int maximum) : mMinValue(minimum), mMaxValue(maximum) {}

bool UDcmIntVerifier::IsValid(char c) const
{
    return c >= '0' && c <= '9';
}

int64_t UDcmIntVerifier::Value(const char* text)
{
    return UIntVerifier::AccumulateDigits(text, false);
}

bool UDcmIntVerifier::IsFormatValid(const char* text) const
{
    // With a range of 10 to 200, "5" passes here and fails IsValid, while "201" fails both.
    return EveryCharacter(text) && Value(text) <= mMaxValue;
}

bool UDcmIntVerifier::IsValid(const char* text) const
{
    if (!EveryCharacter(text))
        return false;
    const int64_t value = Value(text);
    return value >= mMinValue && value <= mMaxValue;
}

UEditCtrlVerifier* UDcmIntVerifier::Clone() const
{
    return new UDcmIntVerifier(*this);
}
