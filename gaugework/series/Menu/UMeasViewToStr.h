#pragma once

#include "GaugeworkExport.h"
#include "UIntToStr.h"

// The measurement view of a study: 2-D, M, Zuvavir or TVI, "Unknow" for any
// other view.
class GAUGEWORK_EXPORT UMeasViewToStr : public UIntToStr
{
public:
    char* Execute(long long value) const override;
};
