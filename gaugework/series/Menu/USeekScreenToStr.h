#pragma once

#include "GaugeworkExport.h"
#include "UIntToStr.h"

// The frame-seek key shows no value text.
class GAUGEWORK_EXPORT USeekScreenToStr : public UIntToStr
{
public:
    char* Execute(long long value) const override;
};
