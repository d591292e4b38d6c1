#pragma once

#include "GaugeworkExport.h"
#include "UIntToStr.h"

// The fetus letter, A to D for 1 to 4. Any other value is reported and gives
// null: a code outside the letters would show as junk.
class GAUGEWORK_EXPORT UFetusIndexToStr : public UIntToStr
{
public:
    char* Execute(long long value) const override;
};
