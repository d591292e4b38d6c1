#pragma once

#include "UUnitConverter.h"

#include <cstdint>

// A built-in veterinary GA formula: GA in days from the measured value M.
struct UGAFormulaItem
{
    const char* szUniqueName; // of the measured item
    uint16_t nMinDay;
    uint16_t nMaxDay;
    UnitType eUnit; // of M
    const char* szExpression;
};
