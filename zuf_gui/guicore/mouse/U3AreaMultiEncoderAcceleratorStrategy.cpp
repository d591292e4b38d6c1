/*
 * Turns an encoder step count into an accelerated one over three areas: unchanged below the first
 * limit, a straight line up to the second, and quadratic growth from there. The sign is put back
 * afterwards, so both directions accelerate alike.
 */
#include "U3AreaMultiEncoderAcceleratorStrategy.h"

#include "UException.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

int U3AreaMultiEncoderAcceleratorStrategy::Accelerate(int steps)
{
    if (steps == 0)
        return 0;
    // 128-bit arithmetic: n·k·n of 32-bit values fits, so the result can be
    // saturated instead of wrapping.
    __extension__ typedef __int128 Wide;
    const Wide n = std::llabs(static_cast<int64_t>(steps));
    const Wide a1 = mArea1MaxPoint;
    const Wide a2 = mArea2MaxPoint;
    const Wide k = mArea2Slope;
    Wide result;
    // With limits 4 and 8 and slope 3, 3 steps stay 3, 6 give 6 * 5 - 16 = 14, and 16 give 16 * 3
    // * 16 / 8 = 96. The middle branch needs a1 <= n < a2, so its divisor is above zero even when
    // the limits can be equal.
    if (n < a1)
        result = n;
    else if (n < a2)
        result = n * ((a2 * k - a1) / (a2 - a1)) + ((1 - k) * a1 * a2) / (a2 - a1); // a2 > n >= a1
    else if (a2 > 0)
        result = n * k * n / a2;
    else
        result = n; // no area 3 to divide by: deliver the count unchanged
    if (steps < 0)
        result = -result;
    constexpr Wide kMin = std::numeric_limits<int>::min();
    constexpr Wide kMax = std::numeric_limits<int>::max();
    return static_cast<int>(result < kMin ? kMin : result > kMax ? kMax : result);
}

UMultiEncoderAcceleratorstrategy* U3AreaMultiEncoderAcceleratorStrategy::Clone()
{
    return new U3AreaMultiEncoderAcceleratorStrategy(*this);
}

void U3AreaMultiEncoderAcceleratorStrategy::SetAcceleratorParam(int area1_max_point, int area2_max_point,
                                                                int area2Slope)
{
    if (area1_max_point != -1)
        mArea1MaxPoint = area1_max_point;
    if (area2_max_point != -1)
        mArea2MaxPoint = area2_max_point;
    if (area2Slope != -1)
        mArea2Slope = area2Slope;
    // A parameter of -1 kept the stored value, so the check uses the limits now in force.
    area1_max_point = mArea1MaxPoint;
    area2_max_point = mArea2MaxPoint;
    ZUF_ASSERT(area1_max_point <= area2_max_point);
    ZUF_ASSERT(mArea2Slope > 0);
}
