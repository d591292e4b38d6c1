#include "UIntVerifier.h"

#include "NLSTranslate.h"

#include <limits>

namespace
{
constexpr int64_t kBeyondMax = int64_t{std::numeric_limits<int32_t>::max()} + 1;
constexpr int64_t kBeyondMin = int64_t{std::numeric_limits<int32_t>::min()} - 1;
} // namespace

UIntVerifier::UIntVerifier()
    : mMaxValue(std::numeric_limits<int32_t>::max()), mMinValue(std::numeric_limits<int32_t>::min()),
      mEmptyAsZero(true)
{
}

UIntVerifier::UIntVerifier(int minimum, int maximum, bool emptyAsZero)
    : mMaxValue(maximum), mMinValue(minimum), mEmptyAsZero(emptyAsZero)
{
}

UIntVerifier::UIntVerifier(const UIntVerifier& other)
    : UEditCtrlVerifier(other), mMaxValue(other.mMaxValue), mMinValue(other.mMinValue),
      mEmptyAsZero(other.mEmptyAsZero)
{
}

int64_t UIntVerifier::AccumulateDigits(const char* text, bool signedText)
{
    if (text == nullptr)
        return 0;
    int64_t value = 0;
    int sign = 1;
    for (int i = 0; text[i] != '\0'; ++i)
    {
        const char c = text[i];
        if (signedText && i == 0 && c == '-')
        {
            sign = -1;
            continue;
        }
        if (c < '0' || c > '9')
            continue;
        value = value * 10 + (c - '0') * sign;
        // Past the 32-bit range every further digit only moves further out.
        if (value > std::numeric_limits<int32_t>::max())
            return kBeyondMax;
        if (value < std::numeric_limits<int32_t>::min())
            return kBeyondMin;
    }
    return value;
}

bool UIntVerifier::IsValid(char c) const
{
    return (c >= '0' && c <= '9') || (c == '-' && mMinValue < 0);
}

bool UIntVerifier::IsFormatValid(const char* text) const
{
    if (text == nullptr)
        return false;
    for (int i = 0; text[i] != '\0'; ++i)
    {
        if (!IsValid(text[i]) || (text[i] == '-' && i != 0))
            return false;
    }
    return true;
}

bool UIntVerifier::IsValid(const char* text) const
{
    if (text == nullptr)
        return false;
    if (*text == '\0')
        return mEmptyAsZero;
    if (!IsFormatValid(text))
        return false;
    const int64_t value = AccumulateDigits(text, true);
    if (value >= mMinValue && value <= mMaxValue)
        return true;
    static char kMessage[] = "Value out of Range\n";
    mWarnTip = NLSTranslate(kMessage);
    mWarnTip += std::to_string(mMinValue) + "-" + std::to_string(mMaxValue);
    return false;
}

UEditCtrlVerifier* UIntVerifier::Clone() const
{
    return new UIntVerifier(*this);
}

const char* UIntVerifier::GetWarnTip() const
{
    return mWarnTip.c_str();
}
