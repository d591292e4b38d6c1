#pragma once

#include "GaugeworkExport.h"
#include "UMeasCodes.h"

// Questions about application regions (package types).
class GAUGEWORK_EXPORT UMeasRegionMng
{
public:
    // Obstetrics and the animal obstetric regions (10 to 14).
    static bool IsOBAppRegion(int region);
};
