#pragma once

#include "GaugeworkExport.h"
#include "UIntToStr.h"

// A thickness held as the address of a 32-bit float, in millimetres with
// two decimals; values within a millionth of 0 and of ±0.5 show as 0.0,
// 0.5 and -0.5. Null for a null address.
class GAUGEWORK_EXPORT UThickToStr : public UIntToStr
{
public:
    char* Execute(long long value) const override;
};
