#pragma once

#include "GaugeworkExport.h"
#include "UIntToStr.h"

// The automatic EF layout: single or dual; the empty text otherwise.
class GAUGEWORK_EXPORT UAutoEFLayoutToStr : public UIntToStr
{
public:
    char* Execute(long long value) const override;
};
