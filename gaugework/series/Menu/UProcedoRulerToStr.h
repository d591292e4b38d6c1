#pragma once

#include "GaugeworkExport.h"
#include "UIntToStr.h"

// An index into the ruler list of the unfinished step controller: the
// name of that ruler; the empty text without a controller or outside the list.
class GAUGEWORK_EXPORT UProcedoRulerToStr : public UIntToStr
{
public:
    char* Execute(long long value) const override;
};
