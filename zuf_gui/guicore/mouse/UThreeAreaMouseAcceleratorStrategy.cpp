/*
 * Bends the speed of a move along a curve in three areas, then multiplies the result by the scale
 * of the current rate. CalcMouseMove takes the speed v from StartCurveMove, lets
 * CalcMouseMoveSpeed pick the area formula, and stretches both axes by s / v so the direction is
 * kept. The formulas meet at the bounds: at A1 the curve gives A1, and at A2 it gives k·A2, so a
 * slowly rising speed causes no jump. Changing one formula means adjusting its neighbours.
 */
#include "UThreeAreaMouseAcceleratorStrategy.h"

#include "UException.h"

#include <cmath>

namespace
{
constexpr double kEpsilon = 1e-10;
// Bounds closer than this cannot be divided by; the curve then delivers the
// speed unchanged instead of dividing by (almost) zero.
constexpr double kTinyDivisor = 1e-10;
} // namespace

// The tolerance lets bounds pass that are equal except for rounding.
#define DOUBLE_LESS_EQUAL(a, b) ((a) < (b) + kEpsilon)
#define DOUBLE_GREATER(a, b) ((a) > (b) - kEpsilon)

UThreeAreaMouseAcceleratorStrategy::UThreeAreaMouseAcceleratorStrategy()
    : UThreeAreaMouseAcceleratorStrategy(1, 1, 1)
{
}

// The medium scale is in force until SetMouseAccelerateRate selects another.
UThreeAreaMouseAcceleratorStrategy::UThreeAreaMouseAcceleratorStrategy(double slowScale, double mediumScale,
                                                                       double fastScale)
    : m_Scale(mediumScale), m_SlowScale(slowScale), m_MediumScale(mediumScale), m_FastScale(fastScale)
{
}

void UThreeAreaMouseAcceleratorStrategy::CalcMouseMove(short dx, short dy, short& outDx, short& outDy)
{
    const double v = StartCurveMove(dx, dy, m_RemainderX, m_RemainderY, outDx, outDy);
    if (v == 0)
        return;
    const double s = CalcMouseMoveSpeed(v);
    const double x = m_RemainderX + dx * s / v;
    const double y = m_RemainderY + dy * s / v;
    outDx = TakeWholePixels(x, x * m_Scale, m_RemainderX);
    outDy = TakeWholePixels(y, y * m_Scale, m_RemainderY);
}

double UThreeAreaMouseAcceleratorStrategy::CalcMouseMoveSpeed(double v) const
{
    // The area formulas expect a speed of 0 or more; the sign is taken off here and put back at
    // the end.
    const double speed = std::fabs(v);
    double s;
    // Each bound belongs to the area above it. When A1 equals A2 the middle area is empty and is
    // never chosen.
    if (speed < mArea1MaxPoint)
        s = CalcMouseMoveSpeedInArea1(speed);
    else if (speed < mArea2MaxPoint)
        s = CalcMouseMoveSpeedInArea2(speed);
    else
        s = CalcMouseMoveSpeedInArea3(speed);
    return v < 0 ? -s : s;
}

double UThreeAreaMouseAcceleratorStrategy::CalcMouseMoveSpeedInArea1(double original_speed) const
{
    ZUF_ASSERT((original_speed >= 0) && (original_speed < mArea1MaxPoint));
    if (mArea1MaxPoint < kTinyDivisor)
        return original_speed;
    // Below A1 the quotient speed / A1 is less than 1, so slow moves get slower for fine
    // positioning: with A1 = 2 a speed of 1 becomes 0.5.
    return original_speed * original_speed / mArea1MaxPoint;
}

double UThreeAreaMouseAcceleratorStrategy::CalcMouseMoveSpeedInArea2(double original_speed) const
{
    ZUF_ASSERT((original_speed >= mArea1MaxPoint) && (original_speed < mArea2MaxPoint));
    ZUF_ASSERT(mArea1MaxPoint < mArea2MaxPoint);
    const double width = mArea2MaxPoint - mArea1MaxPoint;
    if (width < kTinyDivisor)
        return original_speed;
    const double k = mArea2Slope;
    // The straight line through (A1, A1) and (A2, k·A2). With A1 = 2, A2 = 6 and k = 2 it is -3 +
    // 2.5·v, so speed 2 stays 2, 4 becomes 7, and just below 6 it nears 12.
    return mArea1MaxPoint * mArea2MaxPoint * (1 - k) / width + (k * mArea2MaxPoint - mArea1MaxPoint) / width * original_speed;
}

double UThreeAreaMouseAcceleratorStrategy::CalcMouseMoveSpeedInArea3(double original_speed) const
{
    ZUF_ASSERT(original_speed >= mArea2MaxPoint);
    // With both bounds at 0 every speed ends up in this area, and the division below would be by
    // zero.
    if (mArea2MaxPoint < kTinyDivisor)
        return original_speed;
    // Continues the example above: speed 6 gives 2·36/6 = 12, and speed 12 gives 48.
    return mArea2Slope * original_speed * original_speed / mArea2MaxPoint;
}

// Replaces the slope, also one set through SetMouseAccelerateParam, but leaves both bounds alone.
void UThreeAreaMouseAcceleratorStrategy::SetMouseAccelerateRate(MouseAccelerateRate rate)
{
    if (rate <= SLOW)
    {
        // With slope 1 the middle area returns the speed unchanged.
        mArea2Slope = 1.0;
        m_Scale = m_SlowScale;
    }
    else if (rate == MEDIUM)
    {
        mArea2Slope = 2.0;
        m_Scale = m_MediumScale;
    }
    else
    {
        mArea2Slope = 4.0;
        m_Scale = m_FastScale;
    }
}

UMouseAcceleratorStrategy* UThreeAreaMouseAcceleratorStrategy::Clone()
{
    auto* clone = new UThreeAreaMouseAcceleratorStrategy(m_SlowScale, m_MediumScale, m_FastScale);
    clone->SetMouseAccelerateParam(mArea1MaxPoint, mArea2MaxPoint, mArea2Slope);
    return clone;
}

void UThreeAreaMouseAcceleratorStrategy::SetMouseAccelerateParam(double area1MaxPoint, double area2MaxPoint,
                                                                 double area2Slope)
{
    // An argument of -1 means "leave as it is", compared with a tolerance because it is a double;
    // (-1, 8, -1) changes only A2.
    const auto keeps = [](double value) { return std::fabs(value + 1) < kEpsilon; };
    if (!keeps(area1MaxPoint))
        mArea1MaxPoint = area1MaxPoint;
    if (!keeps(area2MaxPoint))
        mArea2MaxPoint = area2MaxPoint;
    if (!keeps(area2Slope))
        mArea2Slope = area2Slope;
    // Checked after storing, because a new bound has to fit the one that was kept: with A2 = 6
    // kept, a new A1 of 8 fails.
    ZUF_ASSERT(DOUBLE_LESS_EQUAL(0 ,mArea1MaxPoint) && DOUBLE_LESS_EQUAL(mArea1MaxPoint ,mArea2MaxPoint));
    ZUF_ASSERT(DOUBLE_GREATER(mArea2Slope ,0));
}
