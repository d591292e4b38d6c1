#include "UIntToStr.h"

#include "CStringFunctions.h"
#include "UException.h"

#include <stdint.h>
#include <stdio.h>
#include <string.h>

UIntToStr::UIntToStr() = default;
UIntToStr::UIntToStr(const UIntToStr& other) = default;
UIntToStr& UIntToStr::operator=(const UIntToStr& other) = default;
UIntToStr::~UIntToStr() = default;

char* UIntToStr::Execute(long long value) const
{
    if (IsNoValueMark(value))
        return Strdup("");
    char str[16];
    snprintf(str, sizeof(str), "%d", static_cast<int32_t>(value));
    // Controls leave room for ten characters; negative values of ten digits
    // need eleven and are still shown whole, but reported.
    ZUF_ASSERT(strlen(str) < 11);
    return Strdup(str);
}
