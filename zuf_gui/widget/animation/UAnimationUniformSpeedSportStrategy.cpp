/*
 * Supplies the base motion law with zero acceleration and a constant start speed.
 */
#include "UAnimationUniformSpeedSportStrategy.h"

#include "UException.h"

UPoint UAnimationUniformSpeedSportStrategy::GetCurrentSportPoint(int time)
{
    const UPoint point = UAbstractAnimationSportStrategy::GetCurrentSportPoint(time);
    ZUF_ASSERT(m_TwoDimensionAccelerateX>=0);
    ZUF_ASSERT(m_TwoDimensionAccelerateY>=0);
    return point;
}

double UAnimationUniformSpeedSportStrategy::LawAcceleration(int) const
{
    return 0;
}

double UAnimationUniformSpeedSportStrategy::LawStartSpeed(int distance) const
{
    // A sport time of 0 gives speed 0 instead of a division by zero; 300 over 100 gives 3.
    return m_dSportTime == 0 ? 0 : distance / m_dSportTime;
}
