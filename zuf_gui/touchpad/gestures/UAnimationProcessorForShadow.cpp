/*
 * Decides what a lifted finger does to the shadow's slide and hands positions, start and end to
 * the owning animation. The gesture's end leads either straight to the end hook or, through the
 * base class, to an animation that falls back or completes.
 */
#include "UAnimationProcessorForShadow.h"

#include "UException.h"
#include "UShadowAnimation.h"

#include <cstdlib>

UAnimationProcessorForShadow::UAnimationProcessorForShadow(UShadowAnimation* owner, int origin, int backward,
                                                           int forward, int critical, UOrientation orientation)
    : UAnimationProcessor(origin, backward, forward, critical, orientation), m_pObj(owner)
{
}

UAnimationProcessorForShadow::~UAnimationProcessorForShadow() = default;

void UAnimationProcessorForShadow::AfterGestureEnd()
{
    // A lift reported twice must not start a second animation.
    if (m_bGestureEnded)
        return;
    m_bGestureEnded = true;
    // At the origin there is no distance to animate, so the end hook runs at once instead of after
    // a last tick.
    if (m_nOffset == 0)
    {
        AfterAnimationEnd();
        return;
    }
    const int speed = m_nStep;
    bool fallBack = (m_nOffset < 0 && -m_nBackwardOffset < m_nCriticalOffset) ||
                    (m_nOffset > 0 && m_nOffset < m_nCriticalOffset);
    if (!fallBack)
        fallBack = !(speed >= m_nSweepThreshold || std::abs(m_nOffset) > m_nCriticalOffset);
    FinishGesture(fallBack);
}

void UAnimationProcessorForShadow::DoMove(int position)
{
    ZUF_ASSERT(m_pObj);
    if (m_pObj != nullptr)
        m_pObj->MoveWidget(position);
}

void UAnimationProcessorForShadow::BeforeGestureBegin()
{
    ZUF_ASSERT(m_pObj);
    if (m_pObj != nullptr)
        m_pObj->BeforeGestureBegin();
}

void UAnimationProcessorForShadow::AfterAnimationEnd()
{
    ZUF_ASSERT(m_pObj);
    if (m_pObj != nullptr)
        m_pObj->AfterAnimationEnd();
}
