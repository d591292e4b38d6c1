#pragma once

#include "AnimationActionType.h"
#include "UAbstractAnimation.h"
#include "ZufGuiExport.h"

class UAbstractAnimationAction;

// The animation that owns one animation action and feeds it its time. The
// action's total time and interval become the animation's when it starts
// for the first time. An animation of total time 0 gets no tick from its
// timer (nothing is left to do), so its action is given its end as soon as
// the animation runs.
class ZUF_GUI_EXPORT UVariantAnimation : public UAbstractAnimation
{
public:
    UVariantAnimation() = default;
    // Stops the action (which finishes a running one) and deletes it.
    ~UVariantAnimation() override;

    bool CheckAnimationObject(void* object) override;
    void UpdateCurrentTime(int currentTime) override;
    void UpdateState(State newState, State oldState) override;
    void OnStart() override;
    virtual void OnRelease();

    // Replaces the action by a new one of that number from the factory;
    // null (reported) when the number has no creator.
    UAbstractAnimationAction* CreatAnimationAction(AnimationActionType type);
    UAbstractAnimationAction* GetAnimationAction() const { return m_AnimationAction; }

protected:
    void LoadAnimationAction();

private:
    UAbstractAnimationAction* m_AnimationAction = nullptr;
    bool m_bLoaded = false;
};
