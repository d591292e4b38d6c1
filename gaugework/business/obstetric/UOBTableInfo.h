#pragma once

#include "USDType.h"
#include "UUnitConverter.h"

#include <cstdint>
#include <string>

// The header every OB table carries.
struct UOBTableInfo
{
    float fLowLimit = 0.0f;  // smallest measured value covered (value unit)
    float fHighLimit = 0.0f; // largest measured value covered
    UnitType eValueUnit = 13000;
    USDType eSDType = SD_TYPE_NONE;
    int32_t nItemNum = 0; // rows
    // Built-in tables: the item's unique name, "_" and the author name.
    std::string strAuthorId;
    int32_t nMeasId = -1;
    UnitType eGAUnit = 21000;
    // Days for GA tables, the value unit for growth tables.
    UnitType eSDUnit = 21000;
};
