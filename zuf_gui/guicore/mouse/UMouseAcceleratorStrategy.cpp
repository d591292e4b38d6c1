/*
 * Holds the arithmetic that the concrete strategies build on. A curve strategy first calls
 * StartCurveMove, which cleans the remainders and yields the speed, then scales the axes and
 * passes each through TakeWholePixels, which splits it into a delivered move and a new remainder.
 * The remainders belong to the caller and come in by reference.
 */
#include "UMouseAcceleratorStrategy.h"

#include <cmath>
#include <limits>

UMouseAcceleratorStrategy::~UMouseAcceleratorStrategy() = default;

// The base ignores the rate; a strategy with presets overrides this.
void UMouseAcceleratorStrategy::SetMouseAccelerateRate(MouseAccelerateRate)
{
}

void UMouseAcceleratorStrategy::ResetOpposingRemainder(short delta, double& remainder)
{
    if ((delta > 0 && remainder < 0) || (delta < 0 && remainder > 0))
        remainder = 0;
}

double UMouseAcceleratorStrategy::StartCurveMove(short dx, short dy, double& remainderX, double& remainderY,
                                                 short& outDx, short& outDy)
{
    ResetOpposingRemainder(dx, remainderX);
    ResetOpposingRemainder(dy, remainderY);
    const int squares = dx * dx + dy * dy;
    if (squares == 0)
    {
        outDx = 0;
        outDy = 0;
        return 0;
    }
    return std::sqrt(static_cast<double>(squares));
}

short UMouseAcceleratorStrategy::TakeWholePixels(double value, double& remainder)
{
    return TakeWholePixels(value, value, remainder);
}

short UMouseAcceleratorStrategy::TakeWholePixels(double value, double scaled, double& remainder)
{
    constexpr double kMin = std::numeric_limits<short>::min();
    constexpr double kMax = std::numeric_limits<short>::max();
    // NaN must be caught first, because it fails every comparison and would otherwise come out as
    // kMax.
    if (std::isnan(scaled))
    {
        remainder = 0;
        return 0;
    }
    if (!std::isfinite(scaled) || !std::isfinite(value))
    {
        remainder = 0;
        return scaled < 0 ? static_cast<short>(kMin) : static_cast<short>(kMax);
    }
    // Truncation goes toward zero, so an unscaled 2.7 gives 2 and 0.7, and -2.7 gives -2 and -0.7:
    // the remainder keeps the sign of the movement.
    const double whole = std::trunc(scaled);
    remainder = value - whole;
    // The range is tested on the double, since converting an out-of-range double to short is
    // undefined.
    if (whole < kMin || whole > kMax)
    {
        // The cut-off part is not owed to later moves.
        remainder = 0;
        return static_cast<short>(whole < kMin ? kMin : kMax);
    }
    return static_cast<short>(whole);
}
