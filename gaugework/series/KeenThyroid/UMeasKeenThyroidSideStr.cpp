/*
 * Turns a side number into a translated lobe name in a new buffer that passes to the caller.
 */
#include "UMeasKeenThyroidSideStr.h"

#include "NLSTranslate.h"

#include <cstdio>

namespace
{
constexpr size_t kTextBytes = 64;
} // namespace

UMeasKeenThyroidSideStr* UMeasKeenThyroidSideStr::Instance()
{
    static UMeasKeenThyroidSideStr s_instance;
    return &s_instance;
}

char* UMeasKeenThyroidSideStr::Execute(long long value) const
{
    static const char* const kSides[] = {"Left_Thyroid", "Right_Thyroid", "Isthmus_Thyroid"};
    char* p_text = new char[kTextBytes];
    // Terminated at once, so a side outside 0 to 2 returns an empty string and not uninitialised
    // memory.
    p_text[0] = '\0';
    if (value >= 0 && value <= 2)
    {
        const char* sz_name = NLSTranslate(const_cast<char*>(kSides[value]));
        std::snprintf(p_text, kTextBytes, "%s", sz_name != nullptr ? sz_name : "");
    }
    return p_text;
}
