#pragma once

#include "ZufBaseExport.h"

// A reader/writer lock that prefers writers: while a writer waits, new
// readers wait too. The writer may lock again (each LockForWrite needs its
// UnLock); a reader must not ask for the write lock while it reads.
class ZUF_BASE_EXPORT UReadWriteLock
{
public:
    UReadWriteLock();
    ~UReadWriteLock();

    UReadWriteLock(const UReadWriteLock&) = delete;
    UReadWriteLock& operator=(const UReadWriteLock&) = delete;

    void LockForRead();
    void LockForWrite();
    // Gives back the hold the calling thread has: one read or one level of write.
    void UnLock();

private:
    friend struct USyncTestAccess;

    // Takes the read lock when no writer holds it (waiting writers are not
    // looked at).
    bool TryLockForRead();
    // As LockForRead, each wait limited to the given time; false on time-out.
    bool TryLockForRead(int milliseconds);
    // Takes the write lock when it is free or already this thread's.
    bool TryLockForWrite();
    // As LockForWrite, each wait limited to the given time; false on time-out.
    bool TryLockForWrite(int milliseconds);

    // Threads counted as waiting now (for tests that must know a thread waits).
    int WaitingReaders();
    int WaitingWriters();

    struct Private;
    Private* m_pPrivate;
};
