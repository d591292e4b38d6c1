/*
 * Implements both kinds of event on one mutex and one condition variable. An automatic-reset event
 * hands its signal to one chosen waiter by marking that waiter's queue entry, while a manual-reset
 * event moves a number that waiters compare with the one they saw on entry. Set and Pluse change
 * this state under the mutex and then wake the sleepers, which check whether the change was meant
 * for them.
 */
#include "UPosixEvent.h"

#include "UPosixWait.h"

#include <algorithm>

namespace UOperationSystem
{
UPosixEvent::UPosixEvent(bool initiallySet, bool autoReset) : m_bSignalled(initiallySet), m_bAutoReset(autoReset) {}

UPosixEvent::~UPosixEvent() = default;

void UPosixEvent::ReleaseFirstWaiter()
{
    // The caller holds the mutex and has checked that the queue is not empty.
    Waiter* w = m_Waiters.front();
    m_Waiters.pop_front();
    w->released = true;
}

int UPosixEvent::Set()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_bAutoReset)
        {
            if (m_Waiters.empty())
            {
                m_bSignalled = true;
                return 0;
            }
            ReleaseFirstWaiter();
        }
        else
        {
            m_bSignalled = true;
            ++m_uGeneration;
        }
    }
    // All waiters share m_Cond, so notify_one could wake a thread whose entry is not marked and
    // leave the released one asleep.
    m_Cond.notify_all();
    return 0;
}

int UPosixEvent::Clear()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bSignalled = false;
    return 0;
}

int UPosixEvent::Pluse()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_bSignalled = false;
        if (m_bAutoReset)
        {
            if (m_Waiters.empty())
                return 0;
            ReleaseFirstWaiter();
        }
        else
        {
            if (m_nWaiting == 0)
                return 0;
            ++m_uGeneration;
        }
    }
    m_Cond.notify_all();
    return 0;
}

int UPosixEvent::WaitFor(uint32_t milliseconds)
{
    return WaitSpan(PosixWait::FromMilliseconds(milliseconds));
}

int UPosixEvent::WaitSpan(int64_t span)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    if (m_bSignalled)
    {
        if (m_bAutoReset)
            m_bSignalled = false;
        return 0;
    }
    if (span == 0)
        return 2;

    if (m_bAutoReset)
    {
        Waiter self;
        m_Waiters.push_back(&self);
        if (PosixWait::WaitFor(m_Cond, lock, span, [&self] { return self.released; }))
            return 0;
        // An unreleased entry is still queued. It must go before self leaves scope, or a later Set
        // would write to a dead stack object.
        m_Waiters.erase(std::find(m_Waiters.begin(), m_Waiters.end(), &self));
        return 2;
    }

    // If this is 4 on entry, a Set and an immediate Clear leave 5, and the wait still succeeds.
    const uint64_t generation = m_uGeneration;
    ++m_nWaiting;
    const bool released =
        PosixWait::WaitFor(m_Cond, lock, span, [&] { return m_bSignalled || m_uGeneration != generation; });
    --m_nWaiting;
    return released ? 0 : 2;
}

bool UPosixEvent::IsSet()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_bSignalled;
}

int UPosixEvent::WaitingCount()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_bAutoReset ? static_cast<int>(m_Waiters.size()) : m_nWaiting;
}
} // namespace UOperationSystem
