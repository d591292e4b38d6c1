#include "UReadWriteLock.h"

#include "OSFunctions.h"
#include "UException.h"
#include "UMutexLock.h"
#include "UScopedLocker.h"
#include "USyncCondition.h"

#include <cstdint>
#include <memory>
#include <unistd.h>

namespace
{
constexpr int kTimedOut = 0x7FFFFFFF;

std::uint32_t CurrentThreadId()
{
    return OS_Current_Task_Id();
}
} // namespace

struct UReadWriteLock::Private
{
    UMutexLock lock;
    // Made when the first thread has to wait (always under `lock`): most
    // locks, one in every node of a loaded graph, are never contended, and
    // two conditions cost four allocations. Notified only while somebody
    // waits, so they exist whenever they are notified.
    std::unique_ptr<USyncCondition> readerWait;
    std::unique_ptr<USyncCondition> writerWait;
    USyncCondition& Readers()
    {
        if (!readerWait)
            readerWait = std::make_unique<USyncCondition>();
        return *readerWait;
    }
    USyncCondition& Writers()
    {
        if (!writerWait)
            writerWait = std::make_unique<USyncCondition>();
        return *writerWait;
    }
    std::int32_t state = 0;      // readers when positive, minus the writer's depth when negative
    std::uint32_t writerId = 0;  // 0 while no writer holds the lock
    int waitingReaders = 0;
    int waitingWriters = 0;

    bool WriterIsCaller(std::uint32_t self) const { return state < 0 && writerId == self; }
    bool ReadBlocked() const { return state < 0 || waitingWriters > 0; }
    bool WriteBlocked(std::uint32_t self) const { return state != 0 && !WriterIsCaller(self); }

    // The writer asking for the read lock would wait for itself for ever.
    // Report it and count the request as one more level of its write lock,
    // so that the matching UnLock stays balanced.
    void NestReadInWrite()
    {
        ZUF_ASSERT_MSG(writerId != OS_Current_Task_Id(),
                       "UReadWriteLock: the writer asked for the read lock; taken as a nested write lock");
        --state;
    }

    // UnLock of the write lock by a thread that does not hold it: reported,
    // and the lock is released all the same.
    void CheckWriterUnlocks() const
    {
        ZUF_ASSERT_MSG(writerId == OS_Current_Task_Id(), "UReadWriteLock::UnLock of the write lock by another thread");
    }

    // UnLock of a lock that nobody holds: reported and ignored.
    void ReportNotHeld() const { ZUF_ASSERT_MSG(0 != state, "UReadWriteLock::UnLock of a lock that nobody holds"); }

    // A timed writer gave up. Readers kept out only by its waiting must not be
    // left asleep, and a wake-up meant for it goes to the next writer.
    void AfterWriterGaveUp()
    {
        if (state == 0 && waitingWriters > 0)
            Writers().NotifyOne();
        else if (waitingWriters == 0 && state >= 0 && waitingReaders > 0)
            Readers().NotifyAll();
    }
};

UReadWriteLock::UReadWriteLock() : m_pPrivate(new Private)
{
}

UReadWriteLock::~UReadWriteLock()
{
    delete m_pPrivate;
}

void UReadWriteLock::LockForRead()
{
    Private& p = *m_pPrivate;
    UScopedLocker guard(&p.lock);
    if (p.WriterIsCaller(CurrentThreadId()))
    {
        p.NestReadInWrite();
        return;
    }
    while (p.ReadBlocked())
    {
        ++p.waitingReaders;
        p.Readers().Wait(&p.lock);
        --p.waitingReaders;
    }
    ++p.state;
}

void UReadWriteLock::LockForWrite()
{
    Private& p = *m_pPrivate;
    const std::uint32_t self = CurrentThreadId();
    UScopedLocker guard(&p.lock);
    while (p.WriteBlocked(self))
    {
        ++p.waitingWriters;
        p.Writers().Wait(&p.lock);
        --p.waitingWriters;
    }
    p.writerId = self;
    --p.state;
}

void UReadWriteLock::UnLock()
{
    Private& p = *m_pPrivate;
    UScopedLocker guard(&p.lock);
    bool nowFree = false;
    if (p.state > 0)
    {
        nowFree = (p.state == 1);
        --p.state;
    }
    else if (p.state < 0)
    {
        p.CheckWriterUnlocks();
        nowFree = (p.state == -1);
        ++p.state;
    }
    else
    {
        p.ReportNotHeld();
        return;
    }
    if (!nowFree)
        return;
    p.writerId = 0;
    if (p.waitingWriters > 0)
        p.Writers().NotifyOne();
    else if (p.waitingReaders > 0)
        p.Readers().NotifyAll();
}

bool UReadWriteLock::TryLockForRead()
{
    Private& p = *m_pPrivate;
    UScopedLocker guard(&p.lock);
    if (p.state < 0)
        return false;
    ++p.state;
    return true;
}

bool UReadWriteLock::TryLockForRead(int milliseconds)
{
    Private& p = *m_pPrivate;
    UScopedLocker guard(&p.lock);
    if (p.WriterIsCaller(CurrentThreadId()))
    {
        p.NestReadInWrite();
        return true;
    }
    while (p.ReadBlocked())
    {
        ++p.waitingReaders;
        int rc = p.Readers().WaitForTime(&p.lock, milliseconds);
        --p.waitingReaders;
        if (rc == kTimedOut)
            return false;
    }
    ++p.state;
    return true;
}

bool UReadWriteLock::TryLockForWrite()
{
    Private& p = *m_pPrivate;
    const std::uint32_t self = CurrentThreadId();
    UScopedLocker guard(&p.lock);
    if (p.WriteBlocked(self))
        return false;
    p.writerId = self;
    --p.state;
    return true;
}

bool UReadWriteLock::TryLockForWrite(int milliseconds)
{
    Private& p = *m_pPrivate;
    const std::uint32_t self = CurrentThreadId();
    UScopedLocker guard(&p.lock);
    while (p.WriteBlocked(self))
    {
        ++p.waitingWriters;
        int rc = p.Writers().WaitForTime(&p.lock, milliseconds);
        --p.waitingWriters;
        if (rc == kTimedOut)
        {
            p.AfterWriterGaveUp();
            return false;
        }
    }
    p.writerId = self;
    --p.state;
    return true;
}

int UReadWriteLock::WaitingReaders()
{
    UScopedLocker guard(&m_pPrivate->lock);
    return m_pPrivate->waitingReaders;
}

int UReadWriteLock::WaitingWriters()
{
    UScopedLocker guard(&m_pPrivate->lock);
    return m_pPrivate->waitingWriters;
}
