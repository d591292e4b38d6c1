#pragma once

#include "UValueWithUnit.h"

#include <cstdint>
#include <string>

// Plain records passed when results and formula variables are added.
struct UMeasDefStructApp
{
    // A result of an operation: the item, its output type and the two
    // shown flags.
    struct MeasResult
    {
        int32_t nItemId = -1;
        int32_t nOutputType = 255;
        bool bDisplay = true;
        bool bRptDisplay = true;
    };

    // A variable of a formula: the item it refers to, its unit, limits and
    // name (at most 31 characters).
    struct FormulaRefItem
    {
        static constexpr size_t s_nMaxVarName = 31;
        int32_t nItemId = -1;
        UnitType eUnit = 13000;
        UValueWithUnit lowLimit{-1e15f, 13000};
        UValueWithUnit highLimit{1e15f, 13000};
        std::string strVarName;
    };
};
