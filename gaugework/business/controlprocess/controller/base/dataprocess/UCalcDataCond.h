#pragma once

#include "UMeasDBDefines.h"

#include <cstdint>

class UMeasQualifier;

// What one calculation asks for: the calculation item's first parameter
// (carried along), which stored value of each variable is taken (0 and up
// the n-th measurement, -2 the latest, -1 the average, -8 the item's final
// value) and the qualifier whose categories also select the stored values.
struct UCalcDataCond
{
    int32_t nParam = -1;
    UDataIndex nIndex = -2;
    const UMeasQualifier* pQualifier = nullptr; // not owned

    UCalcDataCond() = default;
    UCalcDataCond(int32_t n_param, UDataIndex n_index, const UMeasQualifier* p_qualifier)
        : nParam(n_param), nIndex(n_index), pQualifier(p_qualifier)
    {
    }
};
