#pragma once

#include "UUnitConverter.h"

#include <cstdint>
#include <string>

// A patient-information value a custom formula may use.
struct PatInfoItemDef
{
    int32_t nId = -1;
    std::string strName;
    UnitType eUnit = 13000;
};
