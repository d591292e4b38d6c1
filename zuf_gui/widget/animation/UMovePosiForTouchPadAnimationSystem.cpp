/*
 * Sets up a new animation for each show from the stored points, clip rectangle and times,
 * registers it with the life-cycle manager and starts it. A move that is still running is not
 * looked at, so the start is the stored point.
 */
#include "UMovePosiForTouchPadAnimationSystem.h"

#include "UAnimationLifeCycleManager.h"
#include "UException.h"
#include "UMovePosiAnimationActionForTouchPad.h"
#include "UVariantAnimation.h"

void UMovePosiForTouchPadAnimationSystem::SetStartAndEndPoint(const UPoint& start, const UPoint& end)
{
    m_StartPoint = start;
    m_EndPoint = end;
}

void UMovePosiForTouchPadAnimationSystem::CreateShowAnimationSystem()
{
    ZUF_ASSERT(NULL != m_pAnimGraphobject);
    if (m_pAnimGraphobject == nullptr)
        return;
    // Taken anew for each show and needed before the action is given its surface handle below.
    m_nSurfaceHandle = LastActiveSurface(1);
    auto* animation = new UVariantAnimation;
    m_pVariantAnimation = animation;
    auto* action =
        dynamic_cast<UMovePosiAnimationActionForTouchPad*>(animation->CreatAnimationAction(MOVE_POSI_FOR_TOUCHPAD));
    if (action != nullptr)
    {
        action->SetStartAndEndPoint(m_StartPoint, m_EndPoint);
        action->SetClipRect(m_ClipRect);
        action->SetTotalTime(m_nRunTime);
        action->SetInterval(m_nInterval);
        action->SetSportStrategyType(0);
        action->SetCreatSurfaceHandle(m_nSurfaceHandle);
        action->SetAnimationObject(m_pAnimGraphobject, true, false);
    }
    // Registered before it starts; since the manager deletes it, this class must not.
    UAnimationLifeCycleManager::Instance()->RegisterAnimation(animation);
    animation->Start(UAbstractAnimation::DeleteWhenStopped);
}
