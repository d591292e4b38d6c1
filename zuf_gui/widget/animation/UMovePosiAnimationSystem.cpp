/*
 * Builds a fresh animation for each show and keeps it in m_pShowAnimation, after passing the
 * stored points, clip rectangle and times to its action. The queries look for the current action
 * through ShowAction, which gives null when there is none or when it is of another type.
 */
#include "UMovePosiAnimationSystem.h"

#include "UAbstractAnimationSportStrategy.h"
#include "UException.h"
#include "UMovePosiAnimationAction.h"
#include "UVariantAnimation.h"

UMovePosiAnimationSystem::UMovePosiAnimationSystem(UGraphObject* object) : UAbstractAnimationSingleSystem(object)
{
}

UMovePosiAnimationSystem::~UMovePosiAnimationSystem() = default;

void UMovePosiAnimationSystem::SetStartAndEndPoint(const UPoint& start, const UPoint& end)
{
    m_StartPoint = start;
    m_EndPoint = end;
}

void UMovePosiAnimationSystem::SetAnimationSportStrategy(UAbstractAnimationSportStrategy* strategy)
{
    m_pSportStrategy.reset(strategy);
}

UMovePosiAnimationAction* UMovePosiAnimationSystem::ShowAction() const
{
    return m_pShowAnimation != nullptr ? dynamic_cast<UMovePosiAnimationAction*>(m_pShowAnimation->GetAnimationAction())
                                       : nullptr;
}

UPoint UMovePosiAnimationSystem::GetEndPoint() const
{
    UMovePosiAnimationAction* action = ShowAction();
    return action != nullptr ? action->GetEndPoint() : m_EndPoint;
}

bool UMovePosiAnimationSystem::IsRuning() const
{
    UMovePosiAnimationAction* action = ShowAction();
    return action != nullptr && action->IsRunning();
}

void UMovePosiAnimationSystem::ForceFinishAnimation()
{
    UMovePosiAnimationAction* action = ShowAction();
    if (action == nullptr || !action->IsRunning())
        return;
    // Has to come before the deletion, because the flag decides whether stopping the action
    // finishes the move.
    action->SetForceFinish(true);
    DeleteShowAnimation();
}

void UMovePosiAnimationSystem::CreateShowAnimationSystem()
{
    ZUF_ASSERT(NULL != m_pAnimGraphobject);
    if (m_pAnimGraphobject == nullptr)
        return;
    UPoint start = m_StartPoint;
    const UPoint end = m_EndPoint;
    UMovePosiAnimationAction* running = ShowAction();
    // Read before DeleteShowAnimation takes the running action away. With a stored start at x 0
    // and the picture now drawn at x 40, the new move starts at x 40.
    if (running != nullptr && running->IsRunning())
        start = running->GetCurrentPoint();
    DeleteShowAnimation();
    // Equal points need no animation, but a motion law that was given still gets its run.
    if (start == end && !m_pSportStrategy)
        return;
    auto* animation = new UVariantAnimation;
    auto* action = dynamic_cast<UMovePosiAnimationAction*>(animation->CreatAnimationAction(MOVE_POSI));
    if (action != nullptr)
    {
        action->SetStartAndEndPoint(start, end);
        action->SetClipRect(m_ClipRect);
        action->SetTotalTime(m_nRunTime);
        action->SetInterval(m_nInterval);
        // Releasing hands the law over to the action, so it serves one move; the next show uses
        // type 0 unless a new law is set.
        if (m_pSportStrategy)
            action->SetAnimationSportStrategy(m_pSportStrategy.release());
        else
            action->SetSportStrategyType(0);
        action->SetCreatSurfaceHandle(m_nSurfaceHandle);
        action->SetAnimationObject(m_pAnimGraphobject, false, false);
    }
    m_pShowAnimation = animation;
    animation->Start(UAbstractAnimation::DeleteWhenStopped);
}
