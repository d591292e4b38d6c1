#pragma once

#include "GaugeworkExport.h"
#include "UIntToStr.h"

// The side qualifier: "Left" or "Right"; null for any other value.
class GAUGEWORK_EXPORT USideToStr : public UIntToStr
{
public:
    char* Execute(long long value) const override;
};
