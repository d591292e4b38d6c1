#pragma once

#include "UAbstractAnimation.h"
#include "ZufGuiExport.h"

#include <vector>

// An animation made of member animations, which it owns; timer
// registration is passed on to the members (the group itself enters no
// timer list).
class ZUF_GUI_EXPORT UAnimationGroup : public UAbstractAnimation
{
public:
    UAnimationGroup() = default;
    // Stops the group's timer, then deletes every member.
    ~UAnimationGroup() override;

    void RegisterAnimation() override;
    void UnRegisterAnimation() override;
    // Appends the animation (moving it from its old place when it is a
    // member). Null is reported and changes nothing.
    virtual void AddAnimation(UAbstractAnimation* animation);
    // Puts the animation before the member at position index - 1 (positions
    // count from 1 here), moving it when it is a member. An index outside
    // 1 .. the count of the other members changes nothing.
    virtual void InsertAnimation(int index, UAbstractAnimation* animation);
    // The member at the zero-based position leaves the group and belongs to
    // the caller; null outside the members.
    virtual UAbstractAnimation* TakeAnimation(int index);

    // Deletes the member; nothing when it is not one.
    void RemoveAnimation(UAbstractAnimation* animation);
    UAbstractAnimation* AnimationAt(int index) const;
    int AnimationCount() const { return static_cast<int>(m_Animations.size()); }
    // Zero-based; -1 when absent.
    int IndexOfAnimation(UAbstractAnimation* animation) const;
    // Deletes every member.
    void Clear();

protected:
    // Whether InsertAnimation would insert at index.
    bool CanInsertAt(int index, UAbstractAnimation* animation) const;

private:
    std::vector<UAbstractAnimation*> m_Animations;
};
