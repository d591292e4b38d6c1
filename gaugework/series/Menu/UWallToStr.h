#pragma once

#include "GaugeworkExport.h"
#include "UIntToStr.h"

// The wall qualifier (near, far); null for a value without caption.
class GAUGEWORK_EXPORT UWallToStr : public UIntToStr
{
public:
    char* Execute(long long value) const override;
};
