#pragma once

#include "AnimationSystemFinishType.h"
#include "ZufGuiExport.h"

class UGraphObject;
class UVariantAnimation;

// The handle a widget keeps to animate itself: AnimShow and AnimHide each
// build a fresh animation with one action and start it, replacing the one
// before. Owners subscribe to the finish message 0x10000AF and ask
// CheckFinishMsg which of their animations ended.
//
// The run time and tick interval come from the layout keys
// "ANIMATION_SYSTEM_RUN_TIME" and "ANIMATION_SYSTEM_RUN_TIME_INTERVAL"
// (microseconds; 0 when absent). Main task only.
class ZUF_GUI_EXPORT UAbstractAnimationSystem
{
public:
    explicit UAbstractAnimationSystem(UGraphObject* object);
    // Deletes both animations (which finishes a running action).
    virtual ~UAbstractAnimationSystem();
    UAbstractAnimationSystem(const UAbstractAnimationSystem&) = delete;
    UAbstractAnimationSystem& operator=(const UAbstractAnimationSystem&) = delete;

    virtual void AnimShow();
    virtual void AnimHide();
    virtual void OnAnimationEnd();
    // The parameter of a finish message: the show's action, the hide's,
    // or neither. An animation being replaced still answers for its action
    // while its deletion announces its end.
    virtual AnimationSystemFinishType CheckFinishMsg(long long value);
    virtual void CreateShowAnimationSystem() = 0;
    virtual void CreateHideAnimationSystem() = 0;

    void SetTotalTime(int runTime) { m_nRunTime = runTime; }
    int GetTotalTime() const { return m_nRunTime; }
    void SetTimingInterval(int interval) { m_nInterval = interval; }
    int GetTimingInterval() const { return m_nInterval; }
    void SetSurfaceHandle(int handle) { m_nSurfaceHandle = handle; }
    int GetSurfaceHandle() const { return m_nSurfaceHandle; }
    UVariantAnimation* GetShowAnimation() const { return m_pShowAnimation; }
    UVariantAnimation* GetHideAnimation() const { return m_pHideAnimation; }
    UGraphObject* GetAnimGraphObject() const { return m_pAnimGraphobject; }

protected:
    // Deletes the show or the hide animation; the slot is empty before the
    // deletion runs (a receiver of its finish message may build anew).
    void DeleteShowAnimation();
    void DeleteHideAnimation();
    // The last of the display device's active surfaces (all of them are
    // read); -1 without a device or an active surface.
    static int LastActiveSurface(int deviceIndex);

    UVariantAnimation* m_pShowAnimation = nullptr;
    UVariantAnimation* m_pHideAnimation = nullptr;
    UGraphObject* m_pAnimGraphobject;
    int m_nRunTime;
    int m_nInterval;
    int m_nSurfaceHandle = -1;

private:
    void DeleteAnimation(UVariantAnimation*& slot, long long& dyingAction);

    long long m_nDyingShowAction = 0;
    long long m_nDyingHideAction = 0;
};
