#pragma once

#include "UParamToStr.h"

// Signed decimal of the low 32 bits of the value; an empty text for the
// "no value" mark (see UParamToStr).
class ZUF_BASE_EXPORT UIntToStr : public UParamToStr
{
public:
    UIntToStr();
    UIntToStr(const UIntToStr& other);
    UIntToStr& operator=(const UIntToStr& other);
    ~UIntToStr() override;

    char* Execute(long long value) const override;
};
