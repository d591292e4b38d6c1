#include "UAnimationCircuitSpeedSportStrategy.h"

#include "UAnimationAccelerateSportStrategy.h"
#include "UAnimationDecelerateSportStrategy.h"

UAnimationCircuitSpeedSportStrategy::UAnimationCircuitSpeedSportStrategy() = default;

UAnimationCircuitSpeedSportStrategy::~UAnimationCircuitSpeedSportStrategy() = default;

int UAnimationCircuitSpeedSportStrategy::HalfTime() const
{
    return static_cast<int>(m_dSportTime * 1000000 * 0.5);
}

UAbstractAnimationSportStrategy* UAnimationCircuitSpeedSportStrategy::GetCurrentSportStrategy(int time)
{
    // A setter of the motion itself marks a reload: the halves made from the
    // old start, end or time would be stale.
    if (m_bRebuild != 0 || m_bNeedsReload != 0 || !m_pAccelerate || !m_pDecelerate)
        Rebuild();
    if (time < HalfTime())
        return m_pAccelerate.get();
    return m_pDecelerate.get();
}

void UAnimationCircuitSpeedSportStrategy::SetSportCircuitPoint(int x, int y)
{
    const UPoint point(static_cast<int16_t>(x), static_cast<int16_t>(y));
    if (point == m_CircuitPoint)
        return;
    m_CircuitPoint = point;
    m_bRebuild = 1;
}

void UAnimationCircuitSpeedSportStrategy::Rebuild()
{
    const int half = HalfTime();
    m_pAccelerate = std::make_unique<UAnimationAccelerateSportStrategy>();
    m_pAccelerate->SetSportStartPoint(m_StartPoint.GetX(), m_StartPoint.GetY());
    m_pAccelerate->SetSportEndPoint(m_CircuitPoint.GetX(), m_CircuitPoint.GetY());
    m_pAccelerate->SetSportTime(half);
    m_pDecelerate = std::make_unique<UAnimationDecelerateSportStrategy>();
    m_pDecelerate->SetSportStartPoint(m_CircuitPoint.GetX(), m_CircuitPoint.GetY());
    m_pDecelerate->SetSportEndPoint(m_EndPoint.GetX(), m_EndPoint.GetY());
    m_pDecelerate->SetSportTime(half);
    m_pDecelerate->SetStartSportTime(half);
    m_bRebuild = 0;
    m_bNeedsReload = 0;
}
