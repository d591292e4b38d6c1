#pragma once

#include <cstdint>

// What UCommonAlgm::CalcGeometryParam finds in one Zuvavir trace. The
// operation adds to the area and the sum of squares and starts its peak
// search at the stored peak index, so callers hand it a zeroed record. The
// two reserved fields are other callers' and are left as they are.
struct GeometryParam_Struct
{
    float fPeakValue = 0.0F;
    float fSecondValue = 0.0F;
    float fEndValue = 0.0F;
    float fMeanValue = 0.0F;
    float fReserved = 0.0F;
    int32_t nPeakIndex = 0;
    int32_t nSecondIndex = 0;
    float fArea = 0.0F;
    float fSquareSum = 0.0F;
    uint8_t reserved[4] = {};
    float fTimeToPeak = 0.0F;
    float fTimePeakToEnd = 0.0F;
};
static_assert(sizeof(GeometryParam_Struct) == 48, "twelve four-byte fields");
