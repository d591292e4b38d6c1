#pragma once

#include "GaugeworkExport.h"
#include "UIntToStr.h"

// A position property, read as a 16-bit unsigned number; the empty text for
// a value without caption, so that a button always has a text.
class GAUGEWORK_EXPORT UPositionToStr : public UIntToStr
{
public:
    char* Execute(long long value) const override;
};
