#pragma once

#include "UParamToStr.h"

// A fraction packed into the value: bits 0 to 15 the numerator, bits 16 to
// 31 the denominator, both unsigned, shown as "numerator/denominator".
class ZUF_BASE_EXPORT UFractionToStrEx : public UParamToStr
{
public:
    UFractionToStrEx();
    UFractionToStrEx(const UFractionToStrEx& other);
    UFractionToStrEx& operator=(const UFractionToStrEx& other);
    ~UFractionToStrEx() override;

    char* Execute(long long value) const override;
};
