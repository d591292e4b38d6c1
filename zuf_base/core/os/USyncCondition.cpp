#include "USyncCondition.h"

#include "UException.h"
#include "UMutexLock.h"
#include "UScopedLocker.h"
#include "USyncTimeout.h"

#include <algorithm>
#include <condition_variable>
#include <list>
#include <mutex>
#include <new>

namespace
{
constexpr int kTimedOut = 0x7FFFFFFF;

// One waiter's wake-up: an auto-reset event.
class UCondEvent
{
public:
    void Reset()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_bSet = false;
    }

    // Called only under the condition's internal lock, which the waiter needs
    // before it can recycle or free the event; so the notification may come
    // after the mutex is left, and the woken waiter does not block on it.
    void Set()
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_bSet = true;
        }
        m_Signal.notify_one();
    }

    // True when the event was set (the signal is consumed), false when the
    // time ran out first.
    bool Wait(bool unlimited, std::chrono::steady_clock::time_point deadline)
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        if (unlimited)
            m_Signal.wait(lock, [this] { return m_bSet; });
        else if (!m_Signal.wait_until(lock, deadline, [this] { return m_bSet; }))
            return false;
        m_bSet = false;
        return true;
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Signal;
    bool m_bSet = false;
};
} // namespace

struct USyncCondition::Private
{
    // Idle events are kept for reuse in a ring of 9 slots (8 usable): empty
    // when the indices are equal, full when the write index is one behind the
    // read index.
    static constexpr int kRingSlots = 9;

    UCondEvent* cache[kRingSlots] = {};
    int writeIndex = 0;
    int readIndex = 0;
    // The events of the threads waiting now, oldest first. A list, not a
    // deque: every read-write lock holds two conditions, and an empty deque
    // already allocates, which made each lock cost a kilobyte.
    std::list<UCondEvent*> waitQueue;
    UMutexLock lock;                   // guards the two above; held only for list work

    ~Private()
    {
        while (readIndex != writeIndex)
        {
            delete cache[readIndex];
            readIndex = (readIndex + 1) % kRingSlots;
        }
        // Waiters still reference their events; those are left alone.
        ZUF_ASSERT_MSG(waitQueue.empty(), "USyncCondition destroyed while threads wait on it");
    }

    UCondEvent* TakeEvent()
    {
        if (readIndex != writeIndex)
        {
            UCondEvent* ev = cache[readIndex];
            readIndex = (readIndex + 1) % kRingSlots;
            return ev;
        }
        return new (std::nothrow) UCondEvent;
    }

    void GiveBackEvent(UCondEvent* ev)
    {
        if ((writeIndex + 1) % kRingSlots == readIndex)
        {
            delete ev;
            return;
        }
        cache[writeIndex] = ev;
        writeIndex = (writeIndex + 1) % kRingSlots;
    }
};

USyncCondition::USyncCondition() : m_pPrivate(new Private)
{
}

USyncCondition::~USyncCondition()
{
    delete m_pPrivate;
}

int USyncCondition::Wait(UMutexLock* lock)
{
    return DoWait(lock, -1);
}

int USyncCondition::WaitForTime(UMutexLock* lock, long milliseconds)
{
    return DoWait(lock, milliseconds);
}

int USyncCondition::DoWait(UMutexLock* lock, long long milliseconds)
{
    if (lock == nullptr)
    {
        ZUF_ASSERT_MSG(NULL != lock, "USyncCondition wait without a lock");
        return -1;
    }
    const bool unlimited = zuf_sync::IsUnlimited(milliseconds);
    const auto deadline = unlimited ? std::chrono::steady_clock::time_point{} : zuf_sync::DeadlineAfter(milliseconds);

    UCondEvent* ev = nullptr;
    {
        UScopedLocker guard(&m_pPrivate->lock);
        ev = m_pPrivate->TakeEvent();
        if (ev == nullptr)
            return -1; // the caller still holds its lock
        ev->Reset();
        m_pPrivate->waitQueue.push_back(ev);
    }
    // The event is queued before the caller's lock is given up, so a
    // notification made after the caller's state change is never lost.
    lock->Unlock();

    const bool signalled = ev->Wait(unlimited, deadline);

    {
        UScopedLocker guard(&m_pPrivate->lock);
        if (!signalled)
        {
            auto& queue = m_pPrivate->waitQueue;
            auto it = std::find(queue.begin(), queue.end(), ev);
            if (it != queue.end())
            {
                queue.erase(it);
            }
            else if (!queue.empty())
            {
                // A notification took this event just as the time ran out:
                // hand that wake-up to the next waiter instead of losing it.
                queue.front()->Set();
                queue.pop_front();
            }
        }
        m_pPrivate->GiveBackEvent(ev);
    }

    lock->Lock();
    return signalled ? 0 : kTimedOut;
}

void USyncCondition::NotifyOne()
{
    UScopedLocker guard(&m_pPrivate->lock);
    auto& queue = m_pPrivate->waitQueue;
    if (queue.empty())
        return;
    queue.front()->Set();
    queue.pop_front();
}

void USyncCondition::NotifyAll()
{
    UScopedLocker guard(&m_pPrivate->lock);
    for (UCondEvent* ev : m_pPrivate->waitQueue)
        ev->Set();
    m_pPrivate->waitQueue.clear();
}

int USyncCondition::WaitingCount()
{
    UScopedLocker guard(&m_pPrivate->lock);
    return static_cast<int>(m_pPrivate->waitQueue.size());
}
