/*
 * Turns an animation time into a distance or a point under constant acceleration. The setters
 * store the inputs and mark the coefficients stale; the next query runs LoadData, which refreshes
 * them through the Cal methods, and these ask the two law hooks that a derived law overrides.
 * Whichever distance or point setter ran last decides the dimension, and the query has to match
 * it. In two dimensions the law works on unsigned distances, with the direction kept apart in the
 * reversed flags.
 */
#include "UAbstractAnimationSportStrategy.h"

#include "UException.h"

#include <climits>
#include <cmath>
#include <cstdlib>

int UAbstractAnimationSportStrategy::Travel(double acceleration, double startSpeed, double elapsed, int distance)
{
    // This order of operations gives the exact values for the usual times.
    const double raw = acceleration * (elapsed * elapsed) / 2 + startSpeed * elapsed;
    // NaN compares false with both bounds below, so it would reach the cast, which is undefined
    // for it.
    if (std::isnan(raw))
        return 0;
    if (raw >= distance)
        return distance;
    // Keeps the cast defined for a hugely negative value. There is no floor at 0: a time before
    // the start time can give a negative distance, such as -50 for speed 100, acceleration 0 and
    // -0.5 s.
    if (raw <= INT_MIN)
        return INT_MIN;
    // Acceleration 200, start speed 0 and 0.5 s give 200 * 0.25 / 2 = 25; with a distance of 100,
    // one full second reaches the bound above.
    return static_cast<int>(raw);
}

int UAbstractAnimationSportStrategy::GetHasSportDistance(int time)
{
    LoadData();
    ZUF_ASSERT(Ont_Dimension== m_HasSetDimension);
    if (m_dSportTime == 0)
        return m_nSportDistance;
    return Travel(m_dOntDimensionAccelerate, m_dOntDimensionStartSpeed, Elapsed(time), m_nSportDistance);
}

UPoint UAbstractAnimationSportStrategy::GetCurrentSportPoint(int time)
{
    LoadData();
    ZUF_ASSERT(Two_Dimension== m_HasSetDimension);
    if (m_dSportTime == 0)
        return m_EndPoint;
    const double e = Elapsed(time);
    const int stepX = Travel(m_TwoDimensionAccelerateX, m_dStartSpeedX, e, m_nDistanceX);
    const int stepY = Travel(m_TwoDimensionAccelerateY, m_dStartSpeedY, e, m_nDistanceY);
    // From 100 to 40 the distance is 60 and the flag is 1, so a step of 15 gives 85. The wider
    // type matters because a step of INT_MIN, subtracted as an int, would overflow.
    const long long x = m_bXReversed == 1 ? m_StartPoint.GetX() - static_cast<long long>(stepX)
                                           : m_StartPoint.GetX() + static_cast<long long>(stepX);
    const long long y = m_bYReversed == 1 ? m_StartPoint.GetY() - static_cast<long long>(stepY)
                                           : m_StartPoint.GetY() + static_cast<long long>(stepY);
    return UPoint(static_cast<int16_t>(x), static_cast<int16_t>(y));
}

void UAbstractAnimationSportStrategy::LoadData()
{
    if (m_bNeedsReload == 0)
        return;
    if (m_HasSetDimension == Ont_Dimension)
    {
        m_dOntDimensionAccelerate = CalOntDimensionAccelerate();
        m_dOntDimensionStartSpeed = CalOntDimensionStartSpeed();
    }
    else if (m_HasSetDimension == Two_Dimension)
    {
        // The distances come first, as the Cal methods below read them.
        m_nDistanceX = std::abs(m_EndPoint.GetX() - m_StartPoint.GetX());
        m_nDistanceY = std::abs(m_EndPoint.GetY() - m_StartPoint.GetY());
        // Equal coordinates count as reversed; the distance on that axis is then 0.
        m_bXReversed = m_StartPoint.GetX() >= m_EndPoint.GetX() ? 1 : 0;
        m_bYReversed = m_StartPoint.GetY() >= m_EndPoint.GetY() ? 1 : 0;
        m_TwoDimensionAccelerateX = CalTwoDimensionAccelerateX();
        m_TwoDimensionAccelerateY = CalTwoDimensionAccelerateY();
        m_dStartSpeedX = CalTwoDimensionStartSpeedX();
        m_dStartSpeedY = CalTwoDimensionStartSpeedY();
    }
    else
    {
        ZUF_ASSERT(false);
    }
    m_bNeedsReload = 0;
}

double UAbstractAnimationSportStrategy::CalOntDimensionAccelerate()
{
    return LawAcceleration(m_nSportDistance);
}

double UAbstractAnimationSportStrategy::CalOntDimensionStartSpeed()
{
    return LawStartSpeed(m_nSportDistance);
}

double UAbstractAnimationSportStrategy::CalTwoDimensionAccelerateX()
{
    return LawAcceleration(m_nDistanceX);
}

double UAbstractAnimationSportStrategy::CalTwoDimensionAccelerateY()
{
    return LawAcceleration(m_nDistanceY);
}

double UAbstractAnimationSportStrategy::CalTwoDimensionStartSpeedX()
{
    return LawStartSpeed(m_nDistanceX);
}

double UAbstractAnimationSportStrategy::CalTwoDimensionStartSpeedY()
{
    return LawStartSpeed(m_nDistanceY);
}

double UAbstractAnimationSportStrategy::LawAcceleration(int) const
{
    // With both coefficients 0 the formula gives 0, so under a nonzero sport time the motion stays
    // at its start.
    return 0;
}

double UAbstractAnimationSportStrategy::LawStartSpeed(int) const
{
    return 0;
}

void UAbstractAnimationSportStrategy::SetSportDistance(int dis)
{
    ZUF_ASSERT(dis >= 0);
    m_HasSetDimension = Ont_Dimension;
    m_nSportDistance = dis;
    m_bNeedsReload = 1;
}

void UAbstractAnimationSportStrategy::SetSportStartPoint(int x, int y)
{
    m_HasSetDimension = Two_Dimension;
    m_StartPoint = UPoint(static_cast<int16_t>(x), static_cast<int16_t>(y));
    m_bNeedsReload = 1;
}

void UAbstractAnimationSportStrategy::SetSportEndPoint(int x, int y)
{
    m_HasSetDimension = Two_Dimension;
    m_EndPoint = UPoint(static_cast<int16_t>(x), static_cast<int16_t>(y));
    m_bNeedsReload = 1;
}

void UAbstractAnimationSportStrategy::SetSportTime(int time)
{
    ZUF_ASSERT(time >= 0);
    // 500000 becomes 0.5. A law may depend on the sport time, so the coefficients go stale too.
    m_dSportTime = time / 1e6;
    m_bNeedsReload = 1;
}

void UAbstractAnimationSportStrategy::SetStartSportTime(int time)
{
    ZUF_ASSERT(time >= 0);
    m_dStartSportTime = time / 1e6;
    m_bNeedsReload = 1;
}

void UAbstractAnimationSportStrategy::Init()
{
    m_bNeedsReload = 1;
    m_HasSetDimension = No_Dimension;
    m_dSportTime = 0;
    m_dStartSportTime = 0;
    m_nSportDistance = 0;
    m_StartPoint = UPoint(0, 0);
    m_EndPoint = UPoint(0, 0);
    m_nDistanceX = 0;
    m_nDistanceY = 0;
    // Settles the flag to 0 or 1; the 2 it holds before means no direction has been worked out
    // yet.
    m_bXReversed = 2;
    m_bYReversed = 2;
    m_dOntDimensionAccelerate = 0;
    m_dOntDimensionStartSpeed = 0;
    m_TwoDimensionAccelerateX = 0;
    m_TwoDimensionAccelerateY = 0;
    m_dStartSpeedX = 0;
    m_dStartSpeedY = 0;
}
