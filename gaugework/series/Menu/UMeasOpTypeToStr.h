#pragma once

#include "GaugeworkExport.h"
#include "UIntToStr.h"

// An operation-type filter of the preset panels: its translated name; the
// empty text for a mask not in the table.
class GAUGEWORK_EXPORT UMeasOpTypeToStr : public UIntToStr
{
public:
    char* Execute(long long value) const override;
};
