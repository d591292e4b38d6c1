#pragma once

#include "UParamToStr.h"

// For parameters whose value is the address of a zero-terminated text (0
// for none): the text itself, copied.
class ZUF_BASE_EXPORT UStrToStr : public UParamToStr
{
public:
    UStrToStr();
    UStrToStr(const UStrToStr& other);
    UStrToStr& operator=(const UStrToStr& other);
    ~UStrToStr() override;

    bool IsStrParam() const override;
    char* Execute(long long value) const override;
};
