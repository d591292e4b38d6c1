#pragma once

#include "GaugeworkExport.h"
#include "UIntToStr.h"

// The pole qualifier (upper, middle, lower pole); null for any other value.
class GAUGEWORK_EXPORT UPoleToStr : public UIntToStr
{
public:
    char* Execute(long long value) const override;
};
