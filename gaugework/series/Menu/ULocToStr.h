#pragma once

#include "GaugeworkExport.h"
#include "UIntToStr.h"

// The location qualifier (far, mid, proximal, none); null for any other value.
class GAUGEWORK_EXPORT ULocToStr : public UIntToStr
{
public:
    char* Execute(long long value) const override;
};
