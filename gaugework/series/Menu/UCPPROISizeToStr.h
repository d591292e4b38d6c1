#pragma once

#include "GaugeworkExport.h"
#include "UIntToStr.h"

// The size of the CPP region of interest, or manual; the empty text
// otherwise.
class GAUGEWORK_EXPORT UCPPROISizeToStr : public UIntToStr
{
public:
    char* Execute(long long value) const override;
};
