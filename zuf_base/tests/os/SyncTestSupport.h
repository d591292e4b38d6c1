#pragma once

// Helpers for the tests of the locks, conditions and the synchronised queue.
//
// Threads are ordered with latches and futures. Where a test must know that
// another thread has started to wait inside a primitive (which no public call
// tells), it asks the primitive's own waiter bookkeeping through
// USyncTestAccess, a friend of those classes, until the waiter shows up.

#include "BoundedWait.h"
#include "UReadWriteLock.h"
#include "USyncCondition.h"
#include "USyncedFIFOQueue.h"

struct USyncTestAccess
{
    static int Waiting(USyncCondition& c) { return c.WaitingCount(); }

    static int WaitingReaders(UReadWriteLock& l) { return l.WaitingReaders(); }
    static int WaitingWriters(UReadWriteLock& l) { return l.WaitingWriters(); }
    static bool TryLockForRead(UReadWriteLock& l) { return l.TryLockForRead(); }
    static bool TryLockForRead(UReadWriteLock& l, int ms) { return l.TryLockForRead(ms); }
    static bool TryLockForWrite(UReadWriteLock& l) { return l.TryLockForWrite(); }
    static bool TryLockForWrite(UReadWriteLock& l, int ms) { return l.TryLockForWrite(ms); }

    static int GetWaiters(USyncedFIFOQueue& q) { return q.m_NotEmpty.WaitingCount(); }
    static int PutWaiters(USyncedFIFOQueue& q) { return q.m_NotFull.WaitingCount(); }
};
