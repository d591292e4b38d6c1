#pragma once

#include "GaugeworkExport.h"
#include "UUnitConverter.h"

#include <cstdint>

// A GA lookup reports its spread as one number: a signed 16-bit integer held
// in a float whose high byte is the spread below and whose low byte is the
// spread above, each a signed byte.
class GAUGEWORK_EXPORT UObCombinedSd
{
public:
    // Each part's whole-number part (toward zero), held at -128..127 so that
    // a wide spread saturates instead of wrapping into the other byte; NaN
    // counts as 0.
    static float Pack(double d_below, double d_above);
    static int32_t Below(float f_packed);
    static int32_t Above(float f_packed);
    // Both parts converted from one unit into another, each rounded to the
    // nearest whole number and packed again (a factor applied to the packed
    // number itself would carry one byte into the other).
    static float Convert(float f_packed, UnitType e_from, UnitType e_to);
};
