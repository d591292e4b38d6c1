#pragma once

#include <cstdint>

// The regression of one paediatric cardiac item against the body surface
// area: z = (T(value) - (T(bsa) * b + a)) / s.
struct UPedZScoreCoeff
{
    double a;
    double b;
    double s;
};

// How the value and the BSA are transformed before the regression.
enum UPedZScoreTransform : int32_t
{
    PED_ZSCORE_LN = 0,
    PED_ZSCORE_SQRT = 1,
    PED_ZSCORE_NONE = 2,
};

// Which ages an item has a reference for: set 0 only below four years, set
// 1 up to 18 years.
enum UPedZScoreSet : int32_t
{
    PED_ZSCORE_SET_3 = 0,
    PED_ZSCORE_SET_18 = 1,
};

// One row of the paediatric cardiac table: the item's unique name, its
// coefficients (value in millimetres or square centimetres, BSA in square
// metres), its transform and its age set.
struct UPedZScoreParam
{
    const char* szUniqueName;
    UPedZScoreCoeff coeff;
    int32_t nTransform;
    int32_t nSet;
};
