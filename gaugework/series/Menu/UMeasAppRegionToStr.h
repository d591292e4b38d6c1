#pragma once

#include "GaugeworkExport.h"
#include "UIntToStr.h"

// An application region: its translated name from the region table; the
// empty text for a region not in it.
class GAUGEWORK_EXPORT UMeasAppRegionToStr : public UIntToStr
{
public:
    char* Execute(long long value) const override;
};
