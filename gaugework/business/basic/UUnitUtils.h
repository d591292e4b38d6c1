#pragma once

#include "GaugeworkExport.h"
#include "UUnitConverter.h"

// One conversion to be made: the value in the source unit, the result in
// the target unit.
struct UUnitConvert
{
    UnitType eFrom = 13000;
    UnitType eTo = 13000;
    float fValue = 0.0f;
    float fResult = 0.0f;
};

class GAUGEWORK_EXPORT UUnitUtils
{
public:
    // c.fResult := c.fValue converted from c.eFrom to c.eTo by the unit
    // table (the value unchanged for equal units; 0 after a report for units
    // that do not convert into each other).
    static void ConvertAuto(UUnitConvert& c);
};
