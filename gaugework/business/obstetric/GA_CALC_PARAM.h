#pragma once

#include "UUnitConverter.h"

#include <cstdint>

// The request and answer of a gestational-age calculation.
struct GA_CALC_PARAM
{
    int32_t nItemId = 0;
    const char* szAuthorId = nullptr;
    float fValue = 0.0f;
    UnitType eUnit = 0;
    int16_t nGA = -1;    // days; -1 when no source answered
    float fSD = 0.0f;    // packed spread
    int32_t nTableKind = 1; // 1 GA table asked, 0 growth table
    bool bHasSD = false;
};
