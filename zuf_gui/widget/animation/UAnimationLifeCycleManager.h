#pragma once

#include "ZufGuiExport.h"

#include <memory>
#include <vector>

class UAbstractAnimation;

// The owner of animations nobody else keeps: whoever starts one registers
// it here, and it is deleted once it has stopped (at the next registration,
// at an UnRegisterAnimation for it or at process exit).
//
// One per process, made on first use; main task only. Deleting an
// animation may reach back here (a finish message whose receiver registers
// another): the list is never walked while an animation is deleted.
class ZUF_GUI_EXPORT UAnimationLifeCycleManager
{
public:
    static UAnimationLifeCycleManager* Instance();
    // For test programs: deletes every animation held.
    static void ResetForTesting();

    virtual ~UAnimationLifeCycleManager();
    UAnimationLifeCycleManager(const UAnimationLifeCycleManager&) = delete;
    UAnimationLifeCycleManager& operator=(const UAnimationLifeCycleManager&) = delete;

    // Deletes the stopped animations, then takes this one; one listed
    // already, or null, is reported and not taken again.
    virtual void RegisterAnimation(UAbstractAnimation* animation);
    // Deletes a listed animation when object is null or the animation
    // animates that object; else nothing.
    virtual void UnRegisterAnimation(UAbstractAnimation* animation, void* object);

    // Empties the list without deleting.
    void Init();
    // Deletes every listed animation.
    void DeInit();
    const std::vector<UAbstractAnimation*>& GetAnimations() const { return m_Animations; }

private:
    UAnimationLifeCycleManager() = default;

    void ReleaseHasStopAnimation();
    void AddElement(UAbstractAnimation* animation) { m_Animations.push_back(animation); }
    bool InquiryElement(UAbstractAnimation* animation) const;
    void DeleteElement(UAbstractAnimation* animation, void* object);

    static std::unique_ptr<UAnimationLifeCycleManager> mInstance;
    std::vector<UAbstractAnimation*> m_Animations;
};
