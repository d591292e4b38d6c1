#pragma once

#include "GaugeworkExport.h"
#include "UIntToStr.h"

// A definition node id: the caption of a measurement package, the empty
// text for any other node.
class GAUGEWORK_EXPORT UMeasLibToStr : public UIntToStr
{
public:
    char* Execute(long long value) const override;
};
