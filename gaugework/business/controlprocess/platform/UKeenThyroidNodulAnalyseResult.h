#pragma once

#include "UThyroidAnalysisTypes.h"

#include <array>
#include <cstdint>
#include <vector>

// The TI-RADS findings of one thyroid nodule. A fresh record has every
// number at -1 (unset), no foci and the marker cleared.
struct UKeenThyroidNodulAnalyseResult
{
    // 0, 1 or 2 (filed under the position properties 15, 14 and 30).
    int32_t nLocation = -1;
    // 1 to 10, the store's mass number.
    int32_t nNodule = -1;
    THYROID_ANAYLSIS_VALUE eComposition = THYROID_ANAYLSIS_VALUE_UNSET;
    THYROID_ANAYLSIS_VALUE eEchogenicity = THYROID_ANAYLSIS_VALUE_UNSET;
    THYROID_ANAYLSIS_VALUE eShape = THYROID_ANAYLSIS_VALUE_UNSET;
    THYROID_ANAYLSIS_VALUE eMargin = THYROID_ANAYLSIS_VALUE_UNSET;
    std::vector<THYROID_ANAYLSIS_VALUE> vecEchogenicFoci;
    // Values of the thyroid windows, carried along unchanged.
    std::array<int32_t, 5> aFurther = {-1, -1, -1, -1, -1};
    // TI-RADS category 1 to 5 (DIAGNOSIS_CATEGORY); -1 none.
    int32_t nCategory = -1;
    bool bMarker = false;
};
