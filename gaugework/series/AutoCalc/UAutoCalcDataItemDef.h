#pragma once

// One result item of the automatic Zuvavir calculation: the item id, its
// value, its status (0 valid, 1 heart rate out of range, 3 not
// calculated), whether the preset shows it, its unit and its caption.

#include "GaugeworkExport.h"

#include <cstdint>

struct GAUGEWORK_EXPORT UAutoCalcDataItemDef
{
    static constexpr int32_t s_nValid = 0;
    static constexpr int32_t s_nHROutOfRange = 1;
    static constexpr int32_t s_nNotCalculated = 3;
    static constexpr int s_nCaptionSize = 256;

    UAutoCalcDataItemDef() = default;
    UAutoCalcDataItemDef(int32_t n_id, float f_value, int32_t n_status, bool b_shown, int32_t n_unit,
                         const char* sz_caption);

    int32_t nItemId = 0;
    float fValue = 1e16F;
    int32_t nStatus = s_nNotCalculated;
    bool bShown = false;
    int32_t nUnit = 0;
    char szCaption[s_nCaptionSize] = {};
};
