#pragma once

#include "UParamToStr.h"

// Signed decimal of the low 32 bits of the value followed by '%'; an empty
// text for the "no value" mark (see UParamToStr).
class ZUF_BASE_EXPORT UPercentToStr : public UParamToStr
{
public:
    UPercentToStr();
    UPercentToStr(const UPercentToStr& other);
    UPercentToStr& operator=(const UPercentToStr& other);
    ~UPercentToStr() override;

    char* Execute(long long value) const override;
};
