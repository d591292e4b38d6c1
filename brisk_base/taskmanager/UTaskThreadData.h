#pragma once

#include "UMutexLock.h"
#include "USemaphore.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <utility>

// A list shared between the task threads: the semaphore counts the entries
// a taker may take, the recursive mutex guards the entries. The semaphore is
// released after the mutex, and Pop waits on it outside the mutex. Entries
// are not owned.
template <class T>
class UTaskThreadData
{
public:
    UTaskThreadData() : m_Semaphore(0) {}
    virtual ~UTaskThreadData() = default;
    UTaskThreadData(const UTaskThreadData&) = delete;
    UTaskThreadData& operator=(const UTaskThreadData&) = delete;

    void Push(const T& value)
    {
        m_Mutex.Lock();
        m_vecData.push_back(value);
        m_Mutex.Unlock();
        m_Semaphore.Release();
    }

    void PushFront(const T& value)
    {
        m_Mutex.Lock();
        m_vecData.push_front(value);
        m_Mutex.Unlock();
        m_Semaphore.Release();
    }

    size_t Size()
    {
        m_Mutex.Lock();
        const size_t n = m_vecData.size();
        m_Mutex.Unlock();
        return n;
    }

    // Waits for an entry and takes the first; false when the list was empty
    // all the same.
    bool Pop(T& out)
    {
        m_Semaphore.Wait();
        m_Mutex.Lock();
        const bool taken = !m_vecData.empty();
        if (taken)
        {
            out = m_vecData.front();
            m_vecData.pop_front();
        }
        m_Mutex.Unlock();
        return taken;
    }

protected:
    USemaphore m_Semaphore;
    UMutexLock m_Mutex;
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
class UTaskThreadPriorityData
{
public:
    explicit UTaskThreadPriorityData(Compare compare = Compare()) : m_Semaphore(0), m_Compare(std::move(compare)) {}
    virtual ~UTaskThreadPriorityData() = default;
    UTaskThreadPriorityData(const UTaskThreadPriorityData&) = delete;
    UTaskThreadPriorityData& operator=(const UTaskThreadPriorityData&) = delete;

    void PushUnique(const T& value)
    {
        m_Mutex.Lock();
        // Marked before the epoch is read, so that a rank change racing
        // with the insertion either shows in the comparisons or moves the
        // epoch for the next operation.
        if (!m_Compare.Enter(value))
        {
            m_Mutex.Unlock();
            return;
        }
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
        m_Mutex.Unlock();
        m_Semaphore.Release();
    }

    void Remove(const T& value)
    {
        m_Mutex.Lock();
        size_t removed = 0;
        if (m_Compare.Listed(value))
        {
            const size_t before = m_Data.size();
            m_Data.erase(std::remove(m_Data.begin(), m_Data.end(), value), m_Data.end());
            removed = before - m_Data.size();
            if (removed != 0)
                m_Compare.Leave(value);
        }
        KeepSortedLocked();
        m_Mutex.Unlock();
        for (size_t i = 0; i < removed; ++i)
            m_Semaphore.TryWait();
    }

    // Sorts again whatever the epoch says.
    void Sort()
    {
        m_Mutex.Lock();
        SortLocked(m_Compare.Epoch());
        m_Mutex.Unlock();
    }

    size_t Size()
    {
        m_Mutex.Lock();
        const size_t n = m_Data.size();
        m_Mutex.Unlock();
        return n;
    }

    // Applies the comparator to the first entry and value under the mutex;
    // false when the list is empty.
    bool FirstRanksBefore(const T& value)
    {
        m_Mutex.Lock();
        const bool before = !m_Data.empty() && m_Compare(m_Data.front(), value);
        m_Mutex.Unlock();
        return before;
    }

    // Takes the entry first in the order of the last operation.
    bool Pop(T& out)
    {
        m_Semaphore.Wait();
        m_Mutex.Lock();
        const bool taken = !m_Data.empty();
        if (taken)
        {
            out = m_Data.front();
            m_Data.pop_front();
            m_Compare.Leave(out);
            KeepSortedLocked();
        }
        m_Mutex.Unlock();
        return taken;
    }

private:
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

    USemaphore m_Semaphore;
    UMutexLock m_Mutex;
    // A deque: the first entry leaves and new entries mostly rank last.
    std::deque<T> m_Data;
    Compare m_Compare;
    decltype(std::declval<Compare&>().Epoch()) m_nSortedEpoch{};
};
