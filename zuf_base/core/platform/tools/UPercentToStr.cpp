#include "UPercentToStr.h"

#include "CStringFunctions.h"
#include "UException.h"

#include <stdint.h>
#include <stdio.h>
#include <string.h>

UPercentToStr::UPercentToStr() = default;
UPercentToStr::UPercentToStr(const UPercentToStr& other) = default;
UPercentToStr& UPercentToStr::operator=(const UPercentToStr& other) = default;
UPercentToStr::~UPercentToStr() = default;

char* UPercentToStr::Execute(long long value) const
{
    if (IsNoValueMark(value))
        return Strdup("");
    char str[16];
    snprintf(str, sizeof(str), "%d%%", static_cast<int32_t>(value));
    ZUF_ASSERT(strlen(str) < 14);
    return Strdup(str);
}
