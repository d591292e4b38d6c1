/*
 * Builds the show and hide animations of one widget so that either can take over from the other
 * midway. Each build first reads how far the opposite animation has moved the widget, then deletes
 * both old animations, and last makes and starts a new one with the time and offset worked out
 * from that reading.
 */
#include "UAbstractAnimationBothSystem.h"

#include "UAbstractClipUnableMoveAnimationAction.h"
#include "UException.h"
#include "UGraphObject.h"
#include "UVariantAnimation.h"

UAbstractAnimationBothSystem::UAbstractAnimationBothSystem(UGraphObject* object, AnimationActionType showType,
                                                           AnimationActionType hideType, bool horizontal)
    : UAbstractAnimationSystem(object), m_ShowType(showType), m_HideType(hideType), m_bHorizontal(horizontal)
{
}

void UAbstractAnimationBothSystem::AnimShow()
{
    CreateShowAnimationSystem();
}

void UAbstractAnimationBothSystem::AnimHide()
{
    CreateHideAnimationSystem();
}

void UAbstractAnimationBothSystem::ContinueFrom(const UVariantAnimation* other, int& total, int& offset) const
{
    total = m_nRunTime;
    offset = 0;
    // Without an animation, or with an action of another class, the cast leaves null and the
    // defaults set above stand.
    auto* action = other != nullptr
                       ? dynamic_cast<UAbstractClipUnableMoveAnimationAction*>(other->GetAnimationAction())
                       : nullptr;
    if (action == nullptr)
        return;
    const int full = action->GetFullSize();
    const int extent = action->GetMovedExtent();
    // A widget of no size along the move has no part to go on from.
    if (full <= 0)
        return;
    // With a full size of 200, an extent of 50 and a run time of 400000, the total is 100000 and
    // the offset 150. The product is formed in double because 800 times 3000000 would already
    // overflow an int.
    total = static_cast<int>(static_cast<double>(extent) * m_nRunTime / full);
    offset = full - extent;
}

UVariantAnimation* UAbstractAnimationBothSystem::Build(AnimationActionType type, int total, int offset,
                                                        int strategyType)
{
    auto* animation = new UVariantAnimation;
    auto* action = dynamic_cast<UAbstractClipUnableMoveAnimationAction*>(animation->CreatAnimationAction(type));
    // If the action is missing or of another class, the animation is returned without these
    // settings.
    if (action != nullptr)
    {
        action->SetCreatSurfaceHandle(m_nSurfaceHandle);
        action->SetAnimationObject(m_pAnimGraphobject, false, false);
        if (m_bHorizontal)
            action->SetHorizontalStartOffset(offset);
        else
            action->SetVerticalStartOffset(offset);
        action->SetTotalTime(total);
        action->SetInterval(m_nInterval);
        action->SetSportStrategyType(strategyType);
    }
    return animation;
}

void UAbstractAnimationBothSystem::CreateShowAnimationSystem()
{
    ZUF_ASSERT(NULL != m_pAnimGraphobject);
    if (m_pAnimGraphobject == nullptr)
        return;
    int total = 0;
    int offset = 0;
    // This must come before the deletions, because the extent is read from the other animation's
    // action.
    ContinueFrom(m_pHideAnimation, total, offset);
    DeleteHideAnimation();
    DeleteShowAnimation();
    UVariantAnimation* animation = Build(m_ShowType, total, offset, 0);
    // The member is set before Start, so code that Start calls finds the new animation in place.
    m_pShowAnimation = animation;
    animation->Start(UAbstractAnimation::DeleteWhenStopped);
}

void UAbstractAnimationBothSystem::CreateHideAnimationSystem()
{
    ZUF_ASSERT(NULL != m_pAnimGraphobject);
    if (m_pAnimGraphobject == nullptr)
        return;
    int total = 0;
    int offset = 0;
    ContinueFrom(m_pShowAnimation, total, offset);
    // Noted before the show is deleted: a show still running is worth hiding even if the widget
    // does not count as visible.
    const bool showRunning = m_pShowAnimation != nullptr && m_pShowAnimation->GetAnimationAction() != nullptr &&
                             m_pShowAnimation->GetAnimationAction()->IsRunning();
    DeleteShowAnimation();
    DeleteHideAnimation();
    // Both old animations are gone by now, even when no new one is built.
    if (!showRunning && !m_pAnimGraphobject->IsVisible())
        return;
    UVariantAnimation* animation = Build(m_HideType, total, offset, 1);
    m_pHideAnimation = animation;
    animation->Start(UAbstractAnimation::DeleteWhenStopped);
}
