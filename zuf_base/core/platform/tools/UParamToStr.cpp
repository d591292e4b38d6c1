#include "UParamToStr.h"

UParamToStr::~UParamToStr() = default;

bool UParamToStr::IsStrParam() const
{
    return false;
}

bool UParamToStr::IsIntParam() const
{
    return true;
}

char* UParamToStr::GetUnitText(long long /*value*/) const
{
    return GetUnitText();
}

char* UParamToStr::GetUnitText() const
{
    // Writable only because the interface hands out char*; nobody writes it.
    static char s_NoUnit[] = "";
    return s_NoUnit;
}

bool UParamToStr::IsNoValueMark(long long value)
{
    return ((static_cast<unsigned long long>(value) >> 16) & 0xFFFF) == 1;
}
