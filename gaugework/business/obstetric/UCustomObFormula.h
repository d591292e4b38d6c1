#pragma once

#include "UUnitConverter.h"

#include <cstdint>
#include <string>

// One expression of a custom OB formula in the calculator's syntax, with
// the items and units of its variables.
struct UCustomObFormula
{
    static constexpr size_t s_nMaxExpression = 200;
    // The item that stands for the gestational age in two-variable forms.
    static constexpr int32_t s_nGAItemId = 38038;

    int32_t m_nVariableNum = 0; // 0, 1 or 2
    int32_t nItemId1 = -1;
    int32_t nItemId2 = -1;
    UnitType eUnit1 = 0;
    UnitType eUnit2 = 0;
    std::string strExpression;
};
