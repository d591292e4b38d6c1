/*
 * Keeps an animation's state, direction and current time in step with its place in the timer's
 * list. Start and Resume enter the list, Stop and Pause leave it, and each stores the new state
 * before telling the subclass through UpdateState. SetCurrentTime hands a time to the subclass and
 * stops the animation once the direction's end is reached. The first OnStart and each
 * UpdateCurrentTime run under a flag on the caller's stack, which the destructor sets through
 * m_pDeleted.
 */
#include "UAbstractAnimation.h"

#include "UAnimationTimer.h"
#include "UException.h"

UAbstractAnimation::UAbstractAnimation() : m_pAnimationTimer(new UAnimationTimer) {}

UAbstractAnimation::~UAbstractAnimation()
{
    if (m_pDeleted != nullptr)
        *m_pDeleted = true;
    LeaveTimerList();
    if (!m_bTimerIsExternal)
        delete m_pAnimationTimer;
}

bool UAbstractAnimation::CheckAnimationObject(void*)
{
    return false;
}

void UAbstractAnimation::RegisterAnimation()
{
    // Removing first keeps a repeated call from listing the animation twice.
    m_pAnimationTimer->Remove(this);
    m_pAnimationTimer->Append(this);
    m_bHasRegisteredTimer = true;
}

void UAbstractAnimation::UnRegisterAnimation()
{
    m_pAnimationTimer->Remove(this);
    m_bHasRegisteredTimer = false;
}

void UAbstractAnimation::UpdateState(State, State) {}

void UAbstractAnimation::UpdateDirection(Direction) {}

void UAbstractAnimation::OnEnd()
{
    m_pAnimationTimer->StopTimer();
}

void UAbstractAnimation::OnStart()
{
    m_bStarted = true;
}

int UAbstractAnimation::StartOfDirection() const
{
    return m_Direction == Forward ? 0 : m_nTotalTime;
}

int UAbstractAnimation::EndOfDirection() const
{
    return m_Direction == Forward ? m_nTotalTime : 0;
}

bool UAbstractAnimation::AtEnd() const
{
    // A direction other than the two never ends.
    if (m_Direction == Forward)
        return m_nCurrentTime == m_nTotalTime;
    return m_Direction == Backward && m_nCurrentTime == 0;
}

void UAbstractAnimation::LeaveTimerList()
{
    // Only a listed animation is marked: a timer that was deleted cleared
    // the mark of every animation it listed, so it is never reached here.
    if (m_bHasRegisteredTimer && m_pAnimationTimer != nullptr)
        m_pAnimationTimer->Remove(this);
    m_bHasRegisteredTimer = false;
}

void UAbstractAnimation::Start(DeletionPolicy policy)
{
    // The base OnStart sets m_bStarted, so an override that does not call it is run again at the
    // next Start.
    if (!m_bStarted)
    {
        bool deleted = false;
        bool* outer = m_pDeleted;
        m_pDeleted = &deleted;
        OnStart();
        if (deleted)
        {
            // The outer flag belongs to a guarded call further up the stack on this same object,
            // which must learn of the deletion too.
            if (outer != nullptr)
                *outer = true;
            return;
        }
        m_pDeleted = outer;
    }
    if (m_State == Running)
        return;
    m_pAnimationTimer->StartTimer();
    m_bDeleteWhenStopped = policy == DeleteWhenStopped;
    // A paused animation keeps its time and goes on from there; only a stopped one returns to the
    // direction's start.
    if (m_State == Stopped)
        m_nCurrentTime = StartOfDirection();
    const State old = m_State;
    m_State = Running;
    RegisterAnimation();
    UpdateState(Running, old);
}

void UAbstractAnimation::Stop()
{
    if (m_State == Stopped)
        return;
    const State old = m_State;
    m_State = Stopped;
    // A paused animation has already left the list.
    if (old == Running)
        UnRegisterAnimation();
    UpdateState(Stopped, old);
}

void UAbstractAnimation::Pause()
{
    if (m_State != Running)
        return;
    m_State = Paused;
    UnRegisterAnimation();
    UpdateState(Paused, Running);
}

void UAbstractAnimation::Resume()
{
    if (m_State != Paused)
        return;
    m_State = Running;
    RegisterAnimation();
    UpdateState(Running, Paused);
}

void UAbstractAnimation::SetPaused(bool paused)
{
    if (paused)
        Pause();
    else
        Resume();
}

void UAbstractAnimation::SetState(State state)
{
    if (state == m_State)
        return;
    // Unlike Start, this path neither runs OnStart nor starts the timer; it only resets the time
    // and updates the list.
    if (m_State == Stopped && (state == Paused || state == Running))
        m_nCurrentTime = StartOfDirection();
    const State old = m_State;
    m_State = state;
    if (old == Running)
        UnRegisterAnimation();
    if (state == Running)
        RegisterAnimation();
    UpdateState(state, old);
}

void UAbstractAnimation::SetCurrentTime(int currentTime)
{
    m_nCurrentTime = currentTime;
    bool deleted = false;
    bool* outer = m_pDeleted;
    m_pDeleted = &deleted;
    UpdateCurrentTime(currentTime);
    if (deleted)
    {
        if (outer != nullptr)
            *outer = true;
        return;
    }
    m_pDeleted = outer;
    // The end is tested for equality, so the exact end value must be handed in: going forward with
    // a total of 500000, a time of 500000 stops the animation, while 500010 does not.
    if (AtEnd())
        Stop();
}

void UAbstractAnimation::SetDirection(Direction direction)
{
    if (direction == m_Direction)
        return;
    m_Direction = direction;
    m_nCurrentTime = StartOfDirection();
    // Stopping a timer drives its animations to their ends, so a timer that belongs to someone
    // else is left alone.
    if (m_bHasRegisteredTimer && !m_bTimerIsExternal)
    {
        m_pAnimationTimer->StopTimer();
        m_pAnimationTimer->StartTimer();
    }
    UpdateDirection(direction);
}

void UAbstractAnimation::SetTotalTime(int totalTime)
{
    m_nTotalTime = totalTime;
    // Progress is given up: with a new total of 300000 the time becomes 300000 going backward and
    // 0 going forward.
    m_nCurrentTime = m_Direction == Backward ? totalTime : 0;
    if (m_bHasRegisteredTimer && !m_bTimerIsExternal)
    {
        m_pAnimationTimer->StopTimer();
        m_pAnimationTimer->StartTimer();
    }
}

void UAbstractAnimation::SetAnimationTimer(UAnimationTimer* timer)
{
    ZUF_ASSERT(NULL != timer);
    // The timer already in use must not get past here: an own timer would be deleted below and its
    // address then kept.
    if (timer == nullptr || timer == m_pAnimationTimer)
        return;
    // The list of the timer given up must not keep this animation.
    LeaveTimerList();
    if (!m_bTimerIsExternal)
        delete m_pAnimationTimer;
    // The new timer does not list the animation yet; that takes a later RegisterAnimation.
    m_pAnimationTimer = timer;
    m_bTimerIsExternal = true;
}

void UAbstractAnimation::UseOwnAnimationTimer()
{
    if (!m_bTimerIsExternal)
        return;
    LeaveTimerList();
    m_pAnimationTimer = new UAnimationTimer;
    m_bTimerIsExternal = false;
}
