#pragma once

#include "UMutexLock.h"
#include "USyncCondition.h"
#include "ZufBaseExport.h"

#include <atomic>

// A bounded first-in first-out queue of fixed-size items for producer and
// consumer threads. Items are copied in and out byte for byte.
// Results: 0 success, -1 when an immediate operation cannot be done, 1 when
// the queue was reset during the wait, 0x7FFFFFFF on time-out. WaitPut and
// WaitGet return false on success and true when a reset ended the wait.
class ZUF_BASE_EXPORT USyncedFIFOQueue
{
public:
    // A null buffer makes the queue allocate capacity x itemSize bytes (and
    // free them); otherwise the caller's buffer of that size is used and stays
    // the caller's. A capacity of 0 is taken as 1.
    USyncedFIFOQueue(int itemSize, int capacity, void* buffer = nullptr);
    ~USyncedFIFOQueue();

    USyncedFIFOQueue(const USyncedFIFOQueue&) = delete;
    USyncedFIFOQueue& operator=(const USyncedFIFOQueue&) = delete;

    int Put(const void* item);
    int Get(void* item);
    bool WaitPut(const void* item);
    bool WaitGet(void* item);
    // Each wait inside gets the full time again.
    int TimedWaitPut(const void* item, long milliseconds);
    int TimedWaitGet(void* item, long milliseconds);
    // Empties the queue and ends every wait with the reset result.
    void ResetQueue();
    int CurrentItemCount();

private:
    friend struct USyncTestAccess;

    void Store(const void* item);
    void Take(void* item);

    int m_nItemSize;
    int m_nCapacity;
    unsigned char* m_pBuffer;
    bool m_bOwnBuffer;
    std::atomic<int> m_nCount; // written under m_Lock; read without it for the quick full/empty check
    int m_nWriteIndex;
    int m_nReadIndex;
    UMutexLock m_Lock;
    USyncCondition m_NotFull;
    USyncCondition m_NotEmpty;
    // Counts resets. A waiter compares it with the value it saw on entry, so
    // every thread waiting at the time of a reset sees it, whoever calls next.
    unsigned int m_nResetCount;
};
