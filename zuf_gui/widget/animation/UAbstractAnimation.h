#pragma once

#include "ZufGuiExport.h"

class UAnimationTimer;

// The base of every time-driven animation: a state, a direction, a total and
// a current time in microseconds, stepped by an animation timer that ticks
// on the main task. A subclass says what a time means (UpdateCurrentTime).
//
// The animation owns the timer it makes, unless SetAnimationTimer gave it
// one that belongs to someone else (a parallel group's). Whichever timer it
// uses, it leaves that timer's list when it is destroyed, so no tick and no
// timer destructor ever reaches a deleted animation. An animation may be
// deleted from inside its own UpdateCurrentTime (a finish message whose
// receiver drops it): nothing of it is touched afterwards.
//
// Main task only; nothing here is locked.
class ZUF_GUI_EXPORT UAbstractAnimation
{
public:
    enum State
    {
        Stopped = 0,
        Paused = 1,
        Running = 2,
    };
    enum Direction
    {
        Forward = 0,
        Backward = 1,
    };
    // The argument of Start: DeleteWhenStopped sets the deletion flag.
    enum DeletionPolicy
    {
        DeleteWhenStopped = 0,
        KeepWhenStopped = 1,
    };

    UAbstractAnimation();
    virtual ~UAbstractAnimation();
    UAbstractAnimation(const UAbstractAnimation&) = delete;
    UAbstractAnimation& operator=(const UAbstractAnimation&) = delete;

    // True in a subclass when the animation animates that object.
    virtual bool CheckAnimationObject(void* object);
    // Enters the timer's list at its end (leaving an earlier place in it).
    virtual void RegisterAnimation();
    // Leaves the timer's list.
    virtual void UnRegisterAnimation();
    // What the subclass does with a new current time.
    virtual void UpdateCurrentTime(int currentTime) = 0;
    virtual void UpdateState(State newState, State oldState);
    virtual void UpdateDirection(Direction direction);
    // Stops the timer (which drives its animations to their ends).
    virtual void OnEnd();
    // Runs once, at the first Start; subclasses load their data here.
    virtual void OnStart();

    void Start(DeletionPolicy policy);
    void Stop();
    void Pause();
    void Resume();
    void SetPaused(bool paused);

    // Stores the time and hands it to UpdateCurrentTime; reaching the end of
    // the direction stops the animation.
    void SetCurrentTime(int currentTime);
    // Restarts from the start of the new direction; a running animation on a
    // timer of its own is driven to its end by the timer's restart.
    void SetDirection(Direction direction);
    void SetTotalTime(int totalTime);
    // Uses a timer that belongs to someone else; the animation's own timer,
    // if it has one, is deleted.
    void SetAnimationTimer(UAnimationTimer* timer);
    // Back to a timer of its own, for an animation that leaves the owner of
    // the timer it shared.
    void UseOwnAnimationTimer();

    State GetState() const { return m_State; }
    Direction GetDirection() const { return m_Direction; }
    int GetTotalTime() const { return m_nTotalTime; }
    int GetCurrentTime() const { return m_nCurrentTime; }
    UAnimationTimer* GetAnimationTimer() const { return m_pAnimationTimer; }
    bool GetHasRegisteredTimer() const { return m_bHasRegisteredTimer; }
    bool GetDeleteWhenStopped() const { return m_bDeleteWhenStopped; }
    bool IsTimerExternal() const { return m_bTimerIsExternal; }

protected:
    void SetState(State state);
    void SetHasRegisteredTimer(bool registered) { m_bHasRegisteredTimer = registered; }

private:
    friend class UAnimationTimer;

    // The time the direction starts from, and ends at.
    int StartOfDirection() const;
    int EndOfDirection() const;
    bool AtEnd() const;
    // Leaves the timer's list without calling the virtual operation.
    void LeaveTimerList();

    State m_State = Stopped;
    Direction m_Direction = Forward;
    int m_nTotalTime = 0;
    int m_nCurrentTime = 0;
    bool m_bDeleteWhenStopped = false;
    bool m_bHasRegisteredTimer = false;
    bool m_bTimerIsExternal = false;
    UAnimationTimer* m_pAnimationTimer;
    bool m_bStarted = false;
    // Set while a call that may delete the animation runs; the destructor
    // marks it so that the caller returns without touching the object.
    bool* m_pDeleted = nullptr;
};
