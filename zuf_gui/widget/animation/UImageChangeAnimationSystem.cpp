/*
 * Builds and starts the icon sequence for the system's widget. The names, target and surface reach
 * the action through a bridge, while the run time and interval are set on the action itself.
 */
#include "UImageChangeAnimationSystem.h"

#include "UAbstractAnimationAction.h"
#include "UException.h"
#include "UGlobalSurface.h"
#include "UImageChangeAnimationAction.h"
#include "UImageChangeAnimationActionBridge.h"
#include "UVariantAnimation.h"

void UImageChangeAnimationSystem::StopAnimation()
{
    DeleteShowAnimation();
}

int UImageChangeAnimationSystem::GetScreenIndex() const
{
    return UAbstractAnimationAction::ScreenIndexOf(m_pAnimGraphobject);
}

int UImageChangeAnimationSystem::CalSurfaceHandle() const
{
    const int screen = GetScreenIndex();
    if (screen == 0)
        return UGlobalSurface::GUI;
    if (screen == 1)
        return LastActiveSurface(1);
    ZUF_ASSERT(false);
    return -1;
}

void UImageChangeAnimationSystem::CreateShowAnimationSystem()
{
    ZUF_ASSERT(NULL != m_pAnimGraphobject);
    if (m_pAnimGraphobject == nullptr)
        return;
    // The earlier animation goes first, because m_pShowAnimation is overwritten below.
    DeleteShowAnimation();
    auto* animation = new UVariantAnimation;
    auto* action = dynamic_cast<UImageChangeAnimationAction*>(animation->CreatAnimationAction(IMAGE_CHANGE));
    if (action != nullptr)
    {
        auto* bridge = new UImageChangeAnimationActionBridge(m_pAnimGraphobject);
        bridge->SetAnimationImage(m_AnimationImage);
        // A handle of -1 is passed on as it is; the action asserts on it in its first frame.
        bridge->SetSurfaceHandle(CalSurfaceHandle());
        action->SetAnimationActionBridge(bridge);
        action->SetTotalTime(m_nRunTime);
        action->SetInterval(m_nInterval);
    }
    m_pShowAnimation = animation;
    // Started last, when the bridge and times are already in place.
    animation->Start(UAbstractAnimation::DeleteWhenStopped);
}
