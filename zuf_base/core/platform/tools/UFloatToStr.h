#pragma once

#include "UParamToStr.h"

// A placeholder for parameters whose owner shows the value itself: it has no
// text for any value (null).
class ZUF_BASE_EXPORT UFloatToStr : public UParamToStr
{
public:
    UFloatToStr();
    UFloatToStr(const UFloatToStr& other);
    UFloatToStr& operator=(const UFloatToStr& other);
    ~UFloatToStr() override;

    char* Execute(long long value) const override;
};
