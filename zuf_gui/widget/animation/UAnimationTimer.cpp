#include "UAnimationTimer.h"

#include "UAbstractAnimation.h"
#include "UAnimationTimerInterrupt.h"
#include "UException.h"

#include <algorithm>
#include <cstdint>

UAnimationTimer::UAnimationTimer() : m_pInterrupt(new UAnimationTimerInterrupt(this)) {}

UAnimationTimer::~UAnimationTimer()
{
    if (m_pDeleted != nullptr)
        *m_pDeleted = true;
    delete m_pInterrupt;
    for (UAbstractAnimation* animation : m_Animations)
        animation->SetHasRegisteredTimer(false);
    m_Animations.clear();
}

void UAnimationTimer::StartTimer()
{
    ZUF_ASSERT(NULL != m_pInterrupt);
    if (m_pInterrupt == nullptr || m_bInterruptRegistered)
        return;
    m_pInterrupt->Register(static_cast<unsigned>(m_nInterval), !m_bPeriodic);
    m_bInterruptRegistered = true;
}

void UAnimationTimer::StopTimer()
{
    ZUF_ASSERT(NULL != m_pInterrupt);
    if (m_pInterrupt == nullptr || !m_bInterruptRegistered)
        return;
    m_pInterrupt->Unregister();
    m_bInterruptRegistered = false;

    bool deleted = false;
    bool* outer = m_pDeleted;
    m_pDeleted = &deleted;
    for (size_t i = 0; i < m_Animations.size();)
    {
        UAbstractAnimation* animation = m_Animations[i];
        if (animation->m_bHasRegisteredTimer)
        {
            const int end = animation->EndOfDirection();
            bool animationDeleted = false;
            bool* animationOuter = animation->m_pDeleted;
            animation->m_pDeleted = &animationDeleted;
            if (animation->m_nCurrentTime != end)
            {
                animation->m_nCurrentTime = end;
                animation->UpdateCurrentTime(end);
            }
            if (!animationDeleted && !deleted)
            {
                animation->m_pDeleted = animationOuter;
                if (animation->AtEnd())
                    animation->Stop();
            }
            else if (animationDeleted && animationOuter != nullptr)
            {
                *animationOuter = true;
            }
        }
        if (deleted)
        {
            if (outer != nullptr)
                *outer = true;
            return;
        }
        // An animation that left the list moved the next one into its
        // place: that one is driven to its end too.
        if (i < m_Animations.size() && m_Animations[i] == animation)
            ++i;
    }
    m_pDeleted = outer;
}

void UAnimationTimer::SetInterval(int interval)
{
    ZUF_ASSERT(interval > 0);
    if (interval <= 0)
        return;
    m_nInterval = interval;
}

void UAnimationTimer::Append(UAbstractAnimation* animation)
{
    m_Animations.push_back(animation);
}

void UAnimationTimer::Remove(UAbstractAnimation* animation)
{
    auto at = std::find(m_Animations.begin(), m_Animations.end(), animation);
    if (at != m_Animations.end())
        m_Animations.erase(at);
}

void UAnimationTimer::Tick()
{
    if (m_Animations.empty())
        return;
    int64_t remaining = 0;
    for (const UAbstractAnimation* animation : m_Animations)
    {
        if (!animation->m_bHasRegisteredTimer)
            continue;
        const int64_t left = animation->m_Direction == UAbstractAnimation::Forward
                                 ? int64_t{animation->m_nTotalTime} - animation->m_nCurrentTime
                                 : int64_t{animation->m_nCurrentTime};
        remaining = std::max(remaining, left);
    }
    if (remaining <= 0)
        return;

    bool deleted = false;
    bool* outer = m_pDeleted;
    m_pDeleted = &deleted;
    // The length is read again after every step: an animation that leaves
    // the list during its step moves the next one into its place, and that
    // one waits for the next tick.
    for (size_t i = 0; i < m_Animations.size(); ++i)
    {
        UAbstractAnimation* animation = m_Animations[i];
        if (!animation->m_bHasRegisteredTimer)
            continue;
        const int64_t current = animation->m_nCurrentTime;
        const int64_t total = animation->m_nTotalTime;
        int64_t next;
        bool atEnd;
        if (animation->m_Direction == UAbstractAnimation::Forward)
        {
            next = std::min(current + m_nInterval, total);
            atEnd = current == total;
        }
        else
        {
            next = std::max(current - m_nInterval, int64_t{0});
            atEnd = current == 0;
        }
        if (!atEnd)
            animation->SetCurrentTime(static_cast<int>(next));
        if (deleted)
        {
            if (outer != nullptr)
                *outer = true;
            return;
        }
    }
    m_pDeleted = outer;
}
