#include "UAnimationDecelerateSportStrategy.h"

#include "UException.h"

UPoint UAnimationDecelerateSportStrategy::GetCurrentSportPoint(int time)
{
    const UPoint point = UAbstractAnimationSportStrategy::GetCurrentSportPoint(time);
    ZUF_ASSERT(m_TwoDimensionAccelerateX<=0);
    ZUF_ASSERT(m_TwoDimensionAccelerateY<=0);
    return point;
}

double UAnimationDecelerateSportStrategy::LawAcceleration(int distance) const
{
    return m_dSportTime == 0 ? 0 : -2.0 * distance / (m_dSportTime * m_dSportTime);
}

double UAnimationDecelerateSportStrategy::LawStartSpeed(int distance) const
{
    return m_dSportTime == 0 ? 0 : 2.0 * distance / m_dSportTime;
}
