#pragma once

#include "UTaskLock.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <utility>

// What both lists share: one lock guards the entries, a taker finding none
// sleeps on one condition, and a push wakes a taker only when one sleeps,
// so a hand-off costs one lock and no system call while the taker is busy.
// The lock is the task manager's inline one (every work pass takes it);
// the condition works with any lock, and is touched only when a taker
// sleeps or is woken.
// The entry count is also kept in an atomic, so that asking the size takes
// no lock (the answer is the count at one moment, as it was under the
// mutex the moment it was released).
class UTaskThreadListBase
{
protected:
    // Called under the mutex after an entry was added.
    void WakeTakerLocked()
    {
        if (m_nWaiters != 0)
            m_Available.notify_one();
    }

    // Waits under the held mutex until the list is not empty.
    template <class List>
    void WaitForEntryLocked(std::unique_lock<UTaskLock>& lock, const List& list)
    {
        while (list.empty())
        {
            ++m_nWaiters;
            m_Available.wait(lock);
            --m_nWaiters;
        }
    }

    UTaskLock m_Mutex;
    std::condition_variable_any m_Available;
    int m_nWaiters = 0; // takers asleep on m_Available, under m_Mutex
    std::atomic<size_t> m_nSize{0};
};

// A list shared between the task threads. Pop waits for an entry and takes
// the first. Entries are not owned.
template <class T>
class UTaskThreadData : private UTaskThreadListBase
{
public:
    UTaskThreadData() = default;
    virtual ~UTaskThreadData() = default;
    UTaskThreadData(const UTaskThreadData&) = delete;
    UTaskThreadData& operator=(const UTaskThreadData&) = delete;

    void Push(const T& value)
    {
        std::lock_guard<UTaskLock> hold(m_Mutex);
        m_vecData.push_back(value);
        m_nSize.store(m_vecData.size(), std::memory_order_release);
        WakeTakerLocked();
    }

    void PushFront(const T& value)
    {
        std::lock_guard<UTaskLock> hold(m_Mutex);
        m_vecData.push_front(value);
        m_nSize.store(m_vecData.size(), std::memory_order_release);
        WakeTakerLocked();
    }

    size_t Size() const { return m_nSize.load(std::memory_order_acquire); }

    // Waits for an entry and takes the first; always true (the answer is
    // kept for the callers, which loop on false).
    bool Pop(T& out)
    {
        std::unique_lock<UTaskLock> lock(m_Mutex);
        WaitForEntryLocked(lock, m_vecData);
        out = m_vecData.front();
        m_vecData.pop_front();
        m_nSize.store(m_vecData.size(), std::memory_order_release);
        return true;
    }

private:
    // A deque: entries leave at the front.
    std::deque<T> m_vecData;
};

// The same list kept in the order a stable sort by Compare (true when a
// ranks before b) gives after every insertion, removal and take. Ranks may
// change while entries wait, so Compare also tells which entries are in the
// list and counts the rank changes that touch them (its epoch): the list is
// sorted again only when that count moved, and otherwise an insertion goes
// where the stable sort would put it (after every entry it does not rank
// before). Compare provides Enter(value) (false when value is already in
// the list), Leave(value), Listed(value) and Epoch().
template <class T, class Compare>
class UTaskThreadPriorityData : private UTaskThreadListBase
{
public:
    explicit UTaskThreadPriorityData(Compare compare = Compare()) : m_Compare(std::move(compare)) {}
    virtual ~UTaskThreadPriorityData() = default;
    UTaskThreadPriorityData(const UTaskThreadPriorityData&) = delete;
    UTaskThreadPriorityData& operator=(const UTaskThreadPriorityData&) = delete;

    void PushUnique(const T& value)
    {
        std::lock_guard<UTaskLock> hold(m_Mutex);
        if (PushUniqueLocked(value))
            WakeTakerLocked();
    }

    // PushUnique and then TryPop in one hold of the mutex: what the two
    // give when nothing comes between them. The list is never empty after
    // the push, so an entry is always taken.
    void PushUniqueThenTake(const T& value, T& out)
    {
        std::lock_guard<UTaskLock> hold(m_Mutex);
        PushUniqueLocked(value);
        TakeFirstLocked(out);
        if (!m_Data.empty())
            WakeTakerLocked();
    }

    // The same, under the mutex and then `outer`, when check() (called
    // there) answers true; false, and nothing pushed or taken, otherwise.
    // For a caller whose check reads what the comparisons read under
    // `outer`: one hold of it serves the check, the insertion and the take
    // (whose comparisons may take `outer` again, as a lock that is taken
    // after the mutex).
    template <class Lock, class Check>
    bool PushUniqueThenTakeIf(const T& value, T& out, Lock& outer, Check check)
    {
        return PushUniqueThenTakeIf(value, out, outer, check, [](const T&) {});
    }

    // The same, and then taken(out) in the same holds, for a caller that
    // starts on the entry it took with what `outer` guards.
    template <class Lock, class Check, class Taken>
    bool PushUniqueThenTakeIf(const T& value, T& out, Lock& outer, Check check, Taken taken)
    {
        std::lock_guard<UTaskLock> hold(m_Mutex);
        {
            std::lock_guard<Lock> inner(outer);
            if (!check())
                return false;
            PushUniqueLocked(value);
            TakeFirstLocked(out);
            taken(out);
        }
        if (!m_Data.empty())
            WakeTakerLocked();
        return true;
    }

    void Remove(const T& value)
    {
        std::lock_guard<UTaskLock> hold(m_Mutex);
        if (m_Compare.Listed(value))
        {
            const size_t before = m_Data.size();
            m_Data.erase(std::remove(m_Data.begin(), m_Data.end(), value), m_Data.end());
            if (before != m_Data.size())
                m_Compare.Leave(value);
        }
        KeepSortedLocked();
        m_nSize.store(m_Data.size(), std::memory_order_release);
    }

    // Sorts again whatever the epoch says.
    void Sort()
    {
        std::lock_guard<UTaskLock> hold(m_Mutex);
        SortLocked(m_Compare.Epoch());
    }

    size_t Size() const { return m_nSize.load(std::memory_order_acquire); }

    // Applies the comparator to the first entry and value under the mutex;
    // false when the list is empty.
    bool FirstRanksBefore(const T& value)
    {
        std::lock_guard<UTaskLock> hold(m_Mutex);
        return !m_Data.empty() && m_Compare(m_Data.front(), value);
    }

    // Waits for an entry and takes the one first in the order of the last
    // operation; always true (the answer is kept for the callers, which
    // loop on false).
    bool Pop(T& out)
    {
        std::unique_lock<UTaskLock> lock(m_Mutex);
        WaitForEntryLocked(lock, m_Data);
        TakeFirstLocked(out);
        return true;
    }

    // Pop without the wait: false, and out unchanged, when the list is empty.
    bool TryPop(T& out)
    {
        std::lock_guard<UTaskLock> hold(m_Mutex);
        if (m_Data.empty())
            return false;
        TakeFirstLocked(out);
        return true;
    }

private:
    // Inserts value where the order puts it; false when it was listed.
    bool PushUniqueLocked(const T& value)
    {
        // Marked before the epoch is read, so that a rank change racing
        // with the insertion either shows in the comparisons or moves the
        // epoch for the next operation.
        if (!m_Compare.Enter(value))
            return false;
        const auto epoch = m_Compare.Epoch();
        if (epoch == m_nSortedEpoch)
        {
            // Most new entries rank after every waiting one: one comparison
            // with the last entry finds the place the search would find.
            if (m_Data.empty() || !m_Compare(value, m_Data.back()))
                m_Data.push_back(value);
            else
                m_Data.insert(std::upper_bound(m_Data.begin(), m_Data.end(), value, m_Compare), value);
        }
        else
        {
            m_Data.push_back(value);
            SortLocked(epoch);
        }
        m_nSize.store(m_Data.size(), std::memory_order_release);
        return true;
    }

    void TakeFirstLocked(T& out)
    {
        out = m_Data.front();
        m_Data.pop_front();
        m_Compare.Leave(out);
        KeepSortedLocked();
        m_nSize.store(m_Data.size(), std::memory_order_release);
    }

    void KeepSortedLocked()
    {
        const auto epoch = m_Compare.Epoch();
        if (epoch != m_nSortedEpoch)
            SortLocked(epoch);
    }

    void SortLocked(decltype(std::declval<Compare&>().Epoch()) epoch)
    {
        std::stable_sort(m_Data.begin(), m_Data.end(), m_Compare);
        m_nSortedEpoch = epoch;
    }

    // A deque: the first entry leaves and new entries mostly rank last.
    std::deque<T> m_Data;
    Compare m_Compare;
    decltype(std::declval<Compare&>().Epoch()) m_nSortedEpoch{};
};
