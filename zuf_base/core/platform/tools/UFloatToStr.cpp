/*
 * Execute ignores its argument and allocates nothing, so the null result leaves nothing to free.
 */
#include "UFloatToStr.h"

UFloatToStr::UFloatToStr() = default;
UFloatToStr::UFloatToStr(const UFloatToStr& other) = default;
UFloatToStr& UFloatToStr::operator=(const UFloatToStr& other) = default;
UFloatToStr::~UFloatToStr() = default;

char* UFloatToStr::Execute(long long /*value*/) const
{
    return nullptr;
}
