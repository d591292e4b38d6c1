/*
 * Keeps a ring buffer of fixed-size items that producer and consumer threads share. A put copies
 * an item to the write index and signals m_NotEmpty; a get copies from the read index and signals
 * m_NotFull, so each side wakes the other. Once constructed, the indexes and the count change only
 * under m_Lock, and Store and Take rely on their caller holding it and having checked for room or
 * for an item. A reset raises a counter that blocked waiters compare with the value they saw on
 * entry.
 */
#include "USyncedFIFOQueue.h"

#include "UException.h"
#include "UScopedLocker.h"

#include <cstddef>
#include <cstring>

namespace
{
constexpr int kTimedOut = 0x7FFFFFFF;
constexpr int kReset = 1;
} // namespace

USyncedFIFOQueue::USyncedFIFOQueue(int itemSize, int capacity, void* buffer)
    : m_nItemSize(itemSize), m_nCapacity(capacity), m_pBuffer(static_cast<unsigned char*>(buffer)),
      m_bOwnBuffer(false), m_nCount(0), m_nWriteIndex(0), m_nReadIndex(0), m_nResetCount(0)
{
    // Cast to size_t, a negative size would become a huge byte count in the allocation.
    if (m_nItemSize < 0)
    {
        ZUF_ASSERT_MSG(itemSize >= 0, "USyncedFIFOQueue: negative item size, items carry no bytes");
        m_nItemSize = 0;
    }
    if (m_nCapacity < 0)
    {
        ZUF_ASSERT_MSG(capacity >= 0, "USyncedFIFOQueue: negative capacity, taken as 1");
        m_nCapacity = 1;
    }
    // Store and Take compute an index modulo the capacity, so it must not be zero.
    if (m_nCapacity == 0)
        m_nCapacity = 1;
    if (m_pBuffer == nullptr)
    {
        std::size_t bytes = static_cast<std::size_t>(m_nCapacity) * static_cast<std::size_t>(m_nItemSize);
        m_pBuffer = new unsigned char[bytes > 0 ? bytes : 1];
        m_bOwnBuffer = true;
    }
}

USyncedFIFOQueue::~USyncedFIFOQueue()
{
    if (m_bOwnBuffer)
        delete[] m_pBuffer;
}

void USyncedFIFOQueue::Store(const void* item)
{
    if (m_nItemSize > 0)
        std::memcpy(m_pBuffer + static_cast<std::size_t>(m_nWriteIndex) * m_nItemSize, item, m_nItemSize);
    // Wraps round the ring: with capacity 3 the index runs 0, 1, 2 and then (2 + 1) % 3 = 0.
    m_nWriteIndex = (m_nWriteIndex + 1) % m_nCapacity;
    // A separate load and store lose no update because every writer holds m_Lock, which also
    // orders the item bytes between threads; relaxed access is therefore enough.
    m_nCount.store(m_nCount.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

void USyncedFIFOQueue::Take(void* item)
{
    if (m_nItemSize > 0)
        std::memcpy(item, m_pBuffer + static_cast<std::size_t>(m_nReadIndex) * m_nItemSize, m_nItemSize);
    m_nReadIndex = (m_nReadIndex + 1) % m_nCapacity;
    m_nCount.store(m_nCount.load(std::memory_order_relaxed) - 1, std::memory_order_relaxed);
}

int USyncedFIFOQueue::Put(const void* item)
{
    if (item == nullptr)
    {
        ZUF_ASSERT_MSG(NULL != item, "USyncedFIFOQueue::Put");
        return -1;
    }
    // A quick refusal that spares the lock; the count may change straight afterwards, so only the
    // second check under m_Lock permits the store.
    if (m_nCount.load(std::memory_order_relaxed) >= m_nCapacity)
        return -1;
    {
        UScopedLocker guard(&m_Lock);
        if (m_nCount.load(std::memory_order_relaxed) >= m_nCapacity)
            return -1;
        Store(item);
    }
    // Signalled after the guard has released m_Lock, so the woken thread need not wait for this
    // one to give it up.
    m_NotEmpty.NotifyOne();
    return 0;
}

int USyncedFIFOQueue::Get(void* item)
{
    if (item == nullptr)
    {
        ZUF_ASSERT_MSG(NULL != item, "USyncedFIFOQueue::Get");
        return -1;
    }
    if (m_nCount.load(std::memory_order_relaxed) <= 0)
        return -1;
    {
        UScopedLocker guard(&m_Lock);
        if (m_nCount.load(std::memory_order_relaxed) <= 0)
            return -1;
        Take(item);
    }
    m_NotFull.NotifyOne();
    return 0;
}

bool USyncedFIFOQueue::WaitPut(const void* item)
{
    if (item == nullptr)
    {
        ZUF_ASSERT_MSG(NULL != item, "USyncedFIFOQueue::WaitPut");
        return true;
    }
    {
        UScopedLocker guard(&m_Lock);
        const unsigned int resets = m_nResetCount;
        // The condition is tested again after each wake-up, because another producer may fill the
        // free slot before this thread has m_Lock back.
        while (m_nCount.load(std::memory_order_relaxed) >= m_nCapacity && resets == m_nResetCount)
        {
            if (m_NotFull.Wait(&m_Lock) == -1)
                return true; // the wait could not be set up: nothing stored
        }
        if (resets != m_nResetCount)
            return true;
        Store(item);
    }
    m_NotEmpty.NotifyOne();
    return false;
}

bool USyncedFIFOQueue::WaitGet(void* item)
{
    if (item == nullptr)
    {
        ZUF_ASSERT_MSG(NULL != item, "USyncedFIFOQueue::WaitGet");
        return true;
    }
    {
        UScopedLocker guard(&m_Lock);
        const unsigned int resets = m_nResetCount;
        while (m_nCount.load(std::memory_order_relaxed) <= 0 && resets == m_nResetCount)
        {
            if (m_NotEmpty.Wait(&m_Lock) == -1)
                return true; // the wait could not be set up: nothing taken
        }
        // A reset wins even if an item has arrived since; that item stays queued for a later get.
        if (resets != m_nResetCount)
            return true;
        Take(item);
    }
    m_NotFull.NotifyOne();
    return false;
}

int USyncedFIFOQueue::TimedWaitPut(const void* item, long milliseconds)
{
    if (item == nullptr)
    {
        ZUF_ASSERT_MSG(NULL != item, "USyncedFIFOQueue::TimedWaitPut");
        return -1;
    }
    {
        UScopedLocker guard(&m_Lock);
        const unsigned int resets = m_nResetCount;
        int rc = 0;
        while (m_nCount.load(std::memory_order_relaxed) >= m_nCapacity && rc != kTimedOut &&
               resets == m_nResetCount)
        {
            rc = m_NotFull.WaitForTime(&m_Lock, milliseconds);
            if (rc == -1)
                return -1;
        }
        if (resets != m_nResetCount)
            return kReset;
        // Decided by the count and not by rc: if a slot became free just as the time ran out, the
        // item is still stored.
        if (m_nCount.load(std::memory_order_relaxed) >= m_nCapacity)
            return kTimedOut;
        Store(item);
    }
    m_NotEmpty.NotifyOne();
    return 0;
}

int USyncedFIFOQueue::TimedWaitGet(void* item, long milliseconds)
{
    if (item == nullptr)
    {
        ZUF_ASSERT_MSG(NULL != item, "USyncedFIFOQueue::TimedWaitGet");
        return -1;
    }
    {
        UScopedLocker guard(&m_Lock);
        const unsigned int resets = m_nResetCount;
        int rc = 0;
        while (m_nCount.load(std::memory_order_relaxed) <= 0 && rc != kTimedOut && resets == m_nResetCount)
        {
            rc = m_NotEmpty.WaitForTime(&m_Lock, milliseconds);
            if (rc == -1)
                return -1;
        }
        if (resets != m_nResetCount)
            return kReset;
        if (m_nCount.load(std::memory_order_relaxed) <= 0)
            return kTimedOut;
        Take(item);
    }
    m_NotFull.NotifyOne();
    return 0;
}

void USyncedFIFOQueue::ResetQueue()
{
    {
        UScopedLocker guard(&m_Lock);
        // Changed under m_Lock before the wake-ups, so a waiter that runs again sees a different
        // value and leaves its loop.
        ++m_nResetCount;
        m_nCount.store(0, std::memory_order_relaxed);
        m_nWriteIndex = 0;
        m_nReadIndex = 0;
    }
    m_NotFull.NotifyAll();
    m_NotEmpty.NotifyAll();
}

int USyncedFIFOQueue::CurrentItemCount()
{
    UScopedLocker guard(&m_Lock);
    return m_nCount.load(std::memory_order_relaxed);
}
