#pragma once

#include "UUnitConverter.h"

#include <cstdint>
#include <map>
#include <string>

// A custom calculation as the wizard's calculation page fills it: the
// item's name (without the custom mark), region, result unit, the formula
// with every referenced value as its name in square brackets, and custom
// (DICOM) data.
struct UMeasCustomCalc
{
    std::string strName;
    int32_t nAppRegion = 1;
    UnitType eUnit = 13000;
    std::string strFormula;
    std::map<int32_t, int32_t> mapCustomData;
};
