#pragma once

#include "ZufBaseExport.h"

class UMutexLock;

// A condition variable that works with a UMutexLock. Waiters are woken in the
// order in which they began to wait; a notification with no waiter is lost.
// The waits return 0 when notified, 0x7FFFFFFF on time-out and -1 on failure.
class ZUF_BASE_EXPORT USyncCondition
{
public:
    USyncCondition();
    ~USyncCondition();

    USyncCondition(const USyncCondition&) = delete;
    USyncCondition& operator=(const USyncCondition&) = delete;

    // Both waits must be called with lock held once by the caller; they give
    // it up while waiting and hold it again when they return.
    int Wait(UMutexLock* lock);
    // Negative values and 0xFFFFFFFF wait without limit.
    int WaitForTime(UMutexLock* lock, long milliseconds);

    // May be called with or without the waiters' lock held.
    void NotifyOne();
    void NotifyAll();

private:
    friend struct USyncTestAccess;

    int DoWait(UMutexLock* lock, long long milliseconds);
    // The number of threads queued to wait now (for tests that must know a
    // waiter has queued before they act).
    int WaitingCount();

    struct Private;
    Private* m_pPrivate;
};
