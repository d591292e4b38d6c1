/*
 * Drives one owned action from the animation's callbacks: OnStart loads its times once and starts
 * it, UpdateCurrentTime passes the time on, and OnRelease or the destructor stops it.
 * CreatAnimationAction has to come before the start, or there is no action to drive.
 */
#include "UVariantAnimation.h"

#include "UAbstractAnimationAction.h"
#include "UAnimationActionCreatorFactory.h"
#include "UAnimationTimer.h"
#include "UException.h"

UVariantAnimation::~UVariantAnimation()
{
    ZUF_ASSERT(NULL != m_AnimationAction);
    if (m_AnimationAction == nullptr)
        return;
    // Taken first: a receiver of the finish message that asks this
    // animation for its action finds none.
    UAbstractAnimationAction* action = m_AnimationAction;
    m_AnimationAction = nullptr;
    // Stopped before the deletion, so that a running action can finish while it still exists.
    action->Stop();
    delete action;
}

UAbstractAnimationAction* UVariantAnimation::CreatAnimationAction(AnimationActionType type)
{
    // Pointers that callers took from GetAnimationAction die with the earlier action.
    delete m_AnimationAction;
    m_AnimationAction = UAnimationActionCreatorFactory::Instance()->CreateAnimationAction(type);
    // Makes the next OnStart read the new action's times.
    m_bLoaded = false;
    ZUF_ASSERT(NULL != m_AnimationAction);
    return m_AnimationAction;
}

bool UVariantAnimation::CheckAnimationObject(void* object)
{
    return m_AnimationAction != nullptr && m_AnimationAction->CheckAnimationObject(object);
}

void UVariantAnimation::OnStart()
{
    UAbstractAnimation::OnStart();
    LoadAnimationAction();
    ZUF_ASSERT(NULL != m_AnimationAction);
    if (m_AnimationAction != nullptr)
        m_AnimationAction->Start();
}

void UVariantAnimation::LoadAnimationAction()
{
    if (m_AnimationAction == nullptr || m_bLoaded)
        return;
    const int total = m_AnimationAction->GetTotalTime();
    // An interval of 0 or less leaves the timer as it is, and the action then takes the timer's: 0
    // with a timer at 20 gives the action 20.
    if (m_AnimationAction->GetInterval() > 0)
        GetAnimationTimer()->SetInterval(m_AnimationAction->GetInterval());
    m_AnimationAction->SetInterval(GetAnimationTimer()->GetInterval());
    SetTotalTime(total);
    m_AnimationAction->SetTotalTime(GetTotalTime());
    m_bLoaded = true;
}

void UVariantAnimation::UpdateCurrentTime(int currentTime)
{
    ZUF_ASSERT(NULL != m_AnimationAction);
    if (m_AnimationAction != nullptr)
        m_AnimationAction->SetCurrentTime(currentTime);
}

// A resume from another state or a backward run is left alone.
void UVariantAnimation::UpdateState(State newState, State oldState)
{
    // The timer leaves an animation with nothing left to do alone; an
    // action of total time 0 is at its end as soon as it runs.
    if (newState == Running && oldState == Stopped && GetTotalTime() == 0 && GetDirection() == Forward &&
        m_AnimationAction != nullptr)
        SetCurrentTime(0);
}

void UVariantAnimation::OnRelease()
{
    ZUF_ASSERT(NULL != m_AnimationAction);
    if (m_AnimationAction != nullptr)
        m_AnimationAction->Stop();
}
