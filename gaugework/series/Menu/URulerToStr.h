#pragma once

#include "GaugeworkExport.h"
#include "UIntToStr.h"

// A ruler type: the translation of its name, or of the empty text for a type
// without a property.
class GAUGEWORK_EXPORT URulerToStr : public UIntToStr
{
public:
    char* Execute(long long value) const override;
};
