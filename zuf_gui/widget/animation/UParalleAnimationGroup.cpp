/*
 * Keeps members on the group's timer: a member is given that timer before the base class adds or
 * inserts it, and gets its own back when it is taken out.
 */
#include "UParalleAnimationGroup.h"

#include "UException.h"

// Empty because the members run on the shared timer, not on the group's time.
void UParalleAnimationGroup::UpdateCurrentTime(int) {}

void UParalleAnimationGroup::SetGroupItemAnimationTimer(UAbstractAnimation* animation)
{
    ZUF_ASSERT(NULL != animation);
    UAnimationTimer* m_pAnimationTimer = GetAnimationTimer();
    ZUF_ASSERT(NULL != m_pAnimationTimer);
    if (animation == nullptr || m_pAnimationTimer == nullptr)
        return;
    animation->SetAnimationTimer(m_pAnimationTimer);
}

void UParalleAnimationGroup::AddAnimation(UAbstractAnimation* animation)
{
    // A null animation is reported by this helper, and the base class still gets the call.
    SetGroupItemAnimationTimer(animation);
    UAnimationGroup::AddAnimation(animation);
}

void UParalleAnimationGroup::InsertAnimation(int index, UAbstractAnimation* animation)
{
    // A refused insertion leaves the animation with the timer it had.
    if (!CanInsertAt(index, animation))
    {
        ZUF_ASSERT(NULL != animation);
        return;
    }
    SetGroupItemAnimationTimer(animation);
    UAnimationGroup::InsertAnimation(index, animation);
}

UAbstractAnimation* UParalleAnimationGroup::TakeAnimation(int index)
{
    // Taken out first; a null result has no timer to switch.
    UAbstractAnimation* animation = UAnimationGroup::TakeAnimation(index);
    if (animation != nullptr)
        animation->UseOwnAnimationTimer();
    return animation;
}
