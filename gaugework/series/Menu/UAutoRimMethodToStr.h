#pragma once

#include "GaugeworkExport.h"
#include "UIntToStr.h"

// The method of the automatic rim: trace or ellipse; any other value is
// reported and gives null.
class GAUGEWORK_EXPORT UAutoRimMethodToStr : public UIntToStr
{
public:
    char* Execute(long long value) const override;
};
