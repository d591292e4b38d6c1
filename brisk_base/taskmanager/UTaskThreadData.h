#pragma once

#include "UMutexLock.h"
#include "USemaphore.h"

#include <algorithm>
#include <cstddef>
#include <vector>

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
        m_vecData.insert(m_vecData.begin(), value);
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
            m_vecData.erase(m_vecData.begin());
        }
        m_Mutex.Unlock();
        return taken;
    }

protected:
    USemaphore m_Semaphore;
    UMutexLock m_Mutex;
    std::vector<T> m_vecData;
};

// The same list kept sorted by Compare (true when a ranks before b) after
// every insertion, removal and pop.
template <class T, class Compare>
class UTaskThreadPriorityData
{
public:
    UTaskThreadPriorityData() : m_Semaphore(0) {}
    virtual ~UTaskThreadPriorityData() = default;
    UTaskThreadPriorityData(const UTaskThreadPriorityData&) = delete;
    UTaskThreadPriorityData& operator=(const UTaskThreadPriorityData&) = delete;

    void PushUnique(const T& value)
    {
        m_Mutex.Lock();
        if (std::find(m_vecData.begin(), m_vecData.end(), value) != m_vecData.end())
        {
            m_Mutex.Unlock();
            return;
        }
        m_vecData.push_back(value);
        SortLocked();
        m_Mutex.Unlock();
        m_Semaphore.Release();
    }

    void Remove(const T& value)
    {
        m_Mutex.Lock();
        const size_t before = m_vecData.size();
        m_vecData.erase(std::remove(m_vecData.begin(), m_vecData.end(), value), m_vecData.end());
        const size_t removed = before - m_vecData.size();
        SortLocked();
        m_Mutex.Unlock();
        for (size_t i = 0; i < removed; ++i)
            m_Semaphore.TryWait();
    }

    void Sort()
    {
        m_Mutex.Lock();
        SortLocked();
        m_Mutex.Unlock();
    }

    size_t Size()
    {
        m_Mutex.Lock();
        const size_t n = m_vecData.size();
        m_Mutex.Unlock();
        return n;
    }

    // Applies the comparator to the first entry and value under the mutex;
    // false when the list is empty.
    bool FirstRanksBefore(const T& value)
    {
        m_Mutex.Lock();
        const bool before = !m_vecData.empty() && m_Compare(m_vecData.front(), value);
        m_Mutex.Unlock();
        return before;
    }

    bool Pop(T& out)
    {
        m_Semaphore.Wait();
        m_Mutex.Lock();
        const bool taken = !m_vecData.empty();
        if (taken)
        {
            out = m_vecData.front();
            m_vecData.erase(m_vecData.begin());
            SortLocked();
        }
        m_Mutex.Unlock();
        return taken;
    }

private:
    void SortLocked() { std::stable_sort(m_vecData.begin(), m_vecData.end(), m_Compare); }

    USemaphore m_Semaphore;
    UMutexLock m_Mutex;
    std::vector<T> m_vecData;
    Compare m_Compare;
};
