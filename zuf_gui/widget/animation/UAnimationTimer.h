#pragma once

#include "ZufGuiExport.h"

#include <vector>

class UAbstractAnimation;
class UAnimationTimerInterrupt;

// The shared clock of animations: one periodic kernel interrupt that, on
// every tick, steps each animation in its list by the tick interval. The
// list holds the animations in the order they registered; they are not
// owned.
//
// Main task only. An animation deleted during its step leaves the list, and
// the timer itself may be deleted by an animation's step: the tick stops
// there.
class ZUF_GUI_EXPORT UAnimationTimer
{
public:
    static constexpr int DefaultInterval = 50000;

    UAnimationTimer();
    virtual ~UAnimationTimer();
    UAnimationTimer(const UAnimationTimer&) = delete;
    UAnimationTimer& operator=(const UAnimationTimer&) = delete;

    // Registers the interrupt (repeating, every tick interval) unless it is.
    void StartTimer();
    // Unregisters the interrupt and drives every listed animation to the end
    // of its direction, stopping it.
    void StopTimer();
    // The tick interval in microseconds; one of 0 or less is reported and
    // changes nothing.
    void SetInterval(int interval);
    int GetInterval() const { return m_nInterval; }
    bool IsPeriodic() const { return m_bPeriodic; }
    bool IsInterruptRegistered() const { return m_bInterruptRegistered; }
    const std::vector<UAbstractAnimation*>& GetAnimations() const { return m_Animations; }
    UAnimationTimerInterrupt* GetInterrupt() const { return m_pInterrupt; }

private:
    friend class UAbstractAnimation;
    friend class UAnimationTimerInterrupt;

    void Append(UAbstractAnimation* animation);
    // Removes the first entry of the animation; nothing when it has none.
    void Remove(UAbstractAnimation* animation);
    // One tick (the interrupt's response).
    void Tick();

    UAnimationTimerInterrupt* m_pInterrupt;
    int m_nInterval = DefaultInterval;
    bool m_bPeriodic = true;
    bool m_bInterruptRegistered = false;
    std::vector<UAbstractAnimation*> m_Animations;
    // Set while a walk over the list runs; the destructor marks it.
    bool* m_pDeleted = nullptr;
};
