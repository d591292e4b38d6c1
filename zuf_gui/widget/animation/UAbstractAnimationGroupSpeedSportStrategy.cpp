/*
 * Answers both queries by choosing the member for the time and passing that same time on
 * unshifted; without a member the distance is 0 and the point is the start point.
 */
#include "UAbstractAnimationGroupSpeedSportStrategy.h"

#include "UException.h"

int UAbstractAnimationGroupSpeedSportStrategy::GetHasSportDistance(int time)
{
    UAbstractAnimationSportStrategy* p_SportStrategy = GetCurrentSportStrategy(time);
    ZUF_ASSERT(NULL != p_SportStrategy);
    return p_SportStrategy != nullptr ? p_SportStrategy->GetHasSportDistance(time) : 0;
}

UPoint UAbstractAnimationGroupSpeedSportStrategy::GetCurrentSportPoint(int time)
{
    UAbstractAnimationSportStrategy* p_SportStrategy = GetCurrentSportStrategy(time);
    ZUF_ASSERT(NULL != p_SportStrategy);
    return p_SportStrategy != nullptr ? p_SportStrategy->GetCurrentSportPoint(time) : m_StartPoint;
}
