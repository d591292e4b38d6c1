#include "UStrToStr.h"

#include "CStringFunctions.h"

#include <stdint.h>

UStrToStr::UStrToStr() = default;
UStrToStr::UStrToStr(const UStrToStr& other) = default;
UStrToStr& UStrToStr::operator=(const UStrToStr& other) = default;
UStrToStr::~UStrToStr() = default;

bool UStrToStr::IsStrParam() const
{
    return true;
}

char* UStrToStr::Execute(long long value) const
{
    return Strdup(reinterpret_cast<const char*>(static_cast<intptr_t>(value)));
}
