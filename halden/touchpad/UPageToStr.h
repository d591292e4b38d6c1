#pragma once

#include "HaldenExport.h"
#include "UParamToStr.h"

// Packed page information (count in bits 16 to 31, page in bits 0 to 15,
// each a signed 16-bit number) shown as "(count/page)".
class HALDEN_EXPORT UPageToStr : public UParamToStr
{
public:
    UPageToStr();
    UPageToStr(const UPageToStr& other);
    UPageToStr& operator=(const UPageToStr& other);
    ~UPageToStr() override;

    char* Execute(long long value) const override;
};
