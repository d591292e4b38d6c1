#pragma once

#include "GaugeworkExport.h"
#include "UIntToStr.h"

// The shear-wave elastography metric of the image side (the value is not
// read): its first 7 characters, the empty text when it has none. Asked
// only for shear-wave elastography; any other kind is reported.
class GAUGEWORK_EXPORT USWElMetricTypeToStr : public UIntToStr
{
public:
    char* Execute(long long value) const override;
};
