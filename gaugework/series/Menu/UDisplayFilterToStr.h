#pragma once

#include "GaugeworkExport.h"
#include "UIntToStr.h"

// How many results a touch page lists: 5, 10 or all; the empty text
// otherwise. These texts are shown as they are.
class GAUGEWORK_EXPORT UDisplayFilterToStr : public UIntToStr
{
public:
    char* Execute(long long value) const override;
};
