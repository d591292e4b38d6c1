#pragma once

#include "GaugeworkExport.h"
#include "UIntToStr.h"

// The IMT angle qualifier (degrees or a named direction); null for a value
// without caption.
class GAUGEWORK_EXPORT UIMTAngleToStr : public UIntToStr
{
public:
    char* Execute(long long value) const override;
};
