#pragma once

#include "HaldenExport.h"
#include "UParamToStr.h"

// The value is the address of a zero-terminated text; the result is a new
// copy of it (null for a null address).
class HALDEN_EXPORT UStringToStr : public UParamToStr
{
public:
    UStringToStr();
    UStringToStr(const UStringToStr& other);
    UStringToStr& operator=(const UStringToStr& other);
    ~UStringToStr() override;

    char* Execute(long long value) const override;
};
