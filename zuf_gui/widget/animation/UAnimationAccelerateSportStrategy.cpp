#include "UAnimationAccelerateSportStrategy.h"

#include "UException.h"

UPoint UAnimationAccelerateSportStrategy::GetCurrentSportPoint(int time)
{
    const UPoint point = UAbstractAnimationSportStrategy::GetCurrentSportPoint(time);
    ZUF_ASSERT(m_TwoDimensionAccelerateX>=0);
    ZUF_ASSERT(m_TwoDimensionAccelerateY>=0);
    return point;
}

double UAnimationAccelerateSportStrategy::LawAcceleration(int distance) const
{
    return m_dSportTime == 0 ? 0 : 2.0 * distance / (m_dSportTime * m_dSportTime);
}

double UAnimationAccelerateSportStrategy::LawStartSpeed(int) const
{
    return 0;
}
