#pragma once

#include "GaugeworkExport.h"
#include "UIntToStr.h"

// A clock position of a section, 1 to 12 ("3:00 "); the empty text otherwise.
class GAUGEWORK_EXPORT USectionToStr : public UIntToStr
{
public:
    char* Execute(long long value) const override;
};
