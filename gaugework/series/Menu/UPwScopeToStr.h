#pragma once

#include "GaugeworkExport.h"
#include "UIntToStr.h"

// The spectrum part a PW trace follows: above, below or all; null otherwise.
class GAUGEWORK_EXPORT UPwScopeToStr : public UIntToStr
{
public:
    char* Execute(long long value) const override;
};
