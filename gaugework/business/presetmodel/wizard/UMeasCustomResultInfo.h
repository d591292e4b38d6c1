#pragma once

#include "UUnitConverter.h"

#include <string>

// One result of a custom measurement as the wizard's measurement page
// gives it: shown or not, its caption and unit.
struct UMeasCustomResultInfo
{
    bool bDisplay = true;
    std::string strCaption;
    UnitType eUnit = 13000;
};
