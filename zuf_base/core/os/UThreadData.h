#pragma once

#include "UMutexLock.h"
#include "USemaphore.h"

#include <cstddef>
#include <list>

// A request queue between threads: the semaphore counts the requests, the
// lock guards the list. Each Put wakes one Take.
template <class T>
class UThreadData
{
public:
    UThreadData() : m_Semaphore(0) {}
    UThreadData(const UThreadData&) = delete;
    UThreadData& operator=(const UThreadData&) = delete;

    // Appends a request, or puts it before every waiting one.
    void Put(const T& value, bool first = false)
    {
        m_Lock.Lock();
        if (first)
            m_Items.push_front(value);
        else
            m_Items.push_back(value);
        m_Lock.Unlock();
        m_Semaphore.Release();
    }

    // Waits for a request and takes the first; `none` when the list is
    // empty all the same.
    T Take(const T& none)
    {
        m_Semaphore.Wait();
        m_Lock.Lock();
        T value = none;
        if (!m_Items.empty())
        {
            value = m_Items.front();
            m_Items.pop_front();
        }
        m_Lock.Unlock();
        return value;
    }

    // The number of requests waiting.
    size_t Count()
    {
        m_Lock.Lock();
        const size_t n = m_Items.size();
        m_Lock.Unlock();
        return n;
    }

private:
    USemaphore m_Semaphore;
    UMutexLock m_Lock;
    std::list<T> m_Items;
};
