/*
 * Runs a subclass's Run on a thread and tracks its life in a block shared by the object and the
 * thread body. Start creates the thread held at a gate, sets its priority and name, and then lets
 * it go; when Run returns, the body marks the block finished. WaitForEnd and JoinBeforeDestruction
 * take their own reference to the thread record and wait without the private lock, since the body
 * needs that lock to finish. The destructor joins a thread that still runs, unless it is called on
 * that very thread.
 */
#include "UThread.h"

#include "OSFunctions.h"
#include "UException.h"
#include "UMutexLock.h"
#include "UPosixPriority.h"
#include "UPosixThread.h"
#include "UPosixWait.h"
#include "UScopedLocker.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <cerrno>
#include <cinttypes>
#include <cstring>

using UOperationSystem::UPosixThread;
namespace PosixPriority = UOperationSystem::PosixPriority;
namespace PosixWait = UOperationSystem::PosixWait;

// Shared by the object and the body of its thread: the body updates the
// flags after Run returns even when Run deleted the object.
struct UThread::Private
{
    // Must allow the owning thread to lock it again: Start holds it while it calls SetPriority,
    // which takes it too.
    mutable UMutexLock lock;
    bool running = false;
    bool finished = false;
    int policy = 0;
    unsigned long stackSize = 0;
    int priority = PosixPriority::LevelNormal;
    uint32_t threadId = 0;
    uint32_t startCount = 0;
    UPosixThread* m_hThread = nullptr;
};

namespace
{
uintptr_t AddressOf(const UThread* thread)
{
    return reinterpret_cast<uintptr_t>(thread);
}

bool IsLevel(int priority)
{
    // The levels have gaps, so a range check would let through values such as 7.
    switch (priority)
    {
    case PosixPriority::LevelIdle:
    case PosixPriority::LevelLowest:
    case PosixPriority::LevelBelowNormal:
    case PosixPriority::LevelNormal:
    case PosixPriority::LevelAboveNormal:
    case PosixPriority::LevelHighest:
    case PosixPriority::LevelTimeCritical: return true;
    default: return false;
    }
}
} // namespace

UThread::UThread() : UThread(0) {}

UThread::UThread(unsigned long stackSize) : m_pPrivate(std::make_shared<Private>())
{
    m_pPrivate->stackSize = stackSize;
    std::memset(m_szName, 0, sizeof m_szName);
    USysLog::Instance()->Info(LoggerName,
                              UStrLogItem("Thread [address:0x%016" PRIxPTR "] construct UThread.", AddressOf(this)));
}

UThread::~UThread()
{
    // By now the subclass part is gone, so a subclass whose body uses its own members has to join
    // earlier, in its own destructor.
    JoinBeforeDestruction();
    Private* tp = m_pPrivate.get();
    UPosixThread* handle = nullptr;
    uint32_t id = 0;
    {
        UScopedLocker guard(&tp->lock);
        handle = tp->m_hThread;
        tp->m_hThread = nullptr;
        id = tp->threadId;
    }
    USysLog::Instance()->Info(LoggerName, UStrLogItem("Thread [name:%s,id:0x%08x,address:0x%016" PRIxPTR
                                                      "] destruct UThread.",
                                                      m_szName, id, AddressOf(this)));
    if (handle)
        handle->Release();
}

bool UThread::Start(const char* name, int policy)
{
    Private* tp = m_pPrivate.get();
    // Held until Start returns: a second Start cannot slip in, and even a body that ends at once
    // has to wait for the lock before it can clear running, so the writes below come first.
    UScopedLocker guard(&tp->lock);
    if (tp->running)
        return false;

    // A finished thread is joined before its record goes, so that no
    // thread of this object is ever left unjoined.
    if (tp->m_hThread)
    {
        // Waiting with the lock held is possible because a body that has cleared running and let
        // go of the lock does not take it again.
        tp->m_hThread->Wait(PosixWait::Forever);
        tp->m_hThread->Release();
        tp->m_hThread = nullptr;
    }

    tp->running = true;
    tp->finished = false;
    // At most 32 bytes are copied and the rest is zeroed; strncpy adds no terminator to a name of
    // 32 bytes or more, so the next line sets it.
    std::strncpy(m_szName, name ? name : "", sizeof m_szName - 1);
    m_szName[sizeof m_szName - 1] = '\0';

    // Copied into the lambda, this reference keeps the block and its lock alive after the object
    // is deleted.
    std::shared_ptr<Private> shared = m_pPrivate;
    UThread* self = this;
    tp->m_hThread = UPosixThread::Create(
        [shared, self]() -> uint32_t {
            const int code = self->Run();
            // self may be gone now: only the shared block is touched.
            UScopedLocker done(&shared->lock);
            shared->running = false;
            shared->finished = true;
            return static_cast<uint32_t>(code);
        },
        tp->stackSize);

    if (!tp->m_hThread)
    {
        // Saved before the logging, which may change errno.
        const int error = errno;
        tp->running = false;
        tp->finished = true;
        tp->threadId = 0;
        USysLog::Instance()->Error(
            LoggerName, UStrLogItem("Thread {(%s=0x%08x)} [name:%s,id:0x%08x,address:0x%016" PRIxPTR
                                    "] create failed: %s. sched policy:%d.",
                                    m_szName, 0u, m_szName, 0u, AddressOf(this), std::strerror(error), policy));
        // The caller says why in the system's words.
        errno = error;
        return false;
    }
    tp->threadId = tp->m_hThread->ThreadId();
    ++tp->startCount;

    // Priority and name are in place before the body runs.
    SetPriority(tp->priority);
    tp->m_hThread->SetName(m_szName);
    if (tp->m_hThread->ResumeStart() < 0)
    {
        tp->running = false;
        tp->finished = true;
        USysLog::Instance()->Error(
            LoggerName, UStrLogItem("Thread {(%s=0x%08x)} [name:%s,id:0x%08x,address:0x%016" PRIxPTR
                                    "] resume failed. sched policy:%d.",
                                    m_szName, tp->threadId, m_szName, tp->threadId, AddressOf(this), policy));
        return false;
    }
    tp->policy = policy;
    return true;
}

void* UThread::AcquireHandle() const
{
    Private* tp = m_pPrivate.get();
    UScopedLocker guard(&tp->lock);
    ZUF_ASSERT(NULL != tp->m_hThread);
    // The reference is added under the lock, so neither the destructor nor a new Start can drop
    // the object's own one in between.
    if (tp->m_hThread)
        tp->m_hThread->AddRef();
    return tp->m_hThread;
}

int UThread::WaitForEnd(int64_t span, bool logged)
{
    auto* handle = static_cast<UPosixThread*>(AcquireHandle());
    const uint64_t begin = OS_Get_Tick_Count();
    int ret = 1;
    if (handle)
    {
        // The private lock must not be held here: the body takes it after Run, so an unlimited
        // wait would never end.
        ret = handle->Wait(span);
        handle->Release();
    }
    if (!logged)
        return ret;

    const int waited = static_cast<int>(OS_Get_Tick_Count() - begin);
    const uint32_t id = GetThreadId();
    if (ret != 0)
        USysLog::Instance()->Error(LoggerName, UStrLogItem("Thread [name:%s,id:0x%08x,address:0x%016" PRIxPTR
                                                           "] WaitForTerminated failed {ret:%d}. wait time: %d ms",
                                                           m_szName, id, AddressOf(this), ret, waited));
    USysLog::Instance()->Info(LoggerName, UStrLogItem("Thread [name:%s,id:0x%08x,address:0x%016" PRIxPTR
                                                      "] Terminate {ret:%d}.  wait time: %d ms",
                                                      m_szName, id, AddressOf(this), ret, waited));
    return ret;
}

int UThread::End()
{
    return WaitForEnd(PosixWait::Forever, true);
}

int UThread::WaitForTerminated(unsigned milliseconds)
{
    return WaitForEnd(PosixWait::FromMilliseconds(milliseconds), false);
}

int UThread::Terminate()
{
    Private* tp = m_pPrivate.get();
    UScopedLocker guard(&tp->lock);
    ZUF_ASSERT(NULL != tp->m_hThread);
    return 1;
}

void UThread::JoinBeforeDestruction(const std::function<void()>& stop)
{
    Private* tp = m_pPrivate.get();
    UPosixThread* handle = nullptr;
    {
        UScopedLocker guard(&tp->lock);
        if (!tp->running || !tp->m_hThread)
            return;
        handle = tp->m_hThread;
        handle->AddRef();
    }
    // A thread cannot wait for its own end, so in that case the destruction goes on without a
    // join.
    const bool own = handle->IsCallingThread();
    USysLog::Instance()->Warn(LoggerName, UStrLogItem("Thread [name:%s,id:0x%08x,address:0x%016" PRIxPTR
                                                      "] destroyed while running; %s.",
                                                      m_szName, GetThreadId(), AddressOf(this),
                                                      own ? "destroyed by its own thread" : "waiting for it to end"));
    // Comes before the wait, which has no limit and relies on the body ending; the private lock is
    // free by now, so the body can take it.
    if (stop)
        stop();
    if (!own)
        handle->Wait(PosixWait::Forever);
    handle->Release();
}

int UThread::SetPriority(int priority)
{
    if (!IsLevel(priority))
    {
        ZUF_ASSERT(false);
        priority = PosixPriority::LevelBelowNormal;
    }
    Private* tp = m_pPrivate.get();
    UScopedLocker guard(&tp->lock);
    if (!tp->m_hThread)
    {
        // Start passes this value back to SetPriority once the record exists, and the code below
        // then applies it.
        tp->priority = priority;
        return 0;
    }
    // Stays false if the callback is not run, so that case returns 1 just as a refused change
    // does.
    bool applied = false;
    tp->m_hThread->WithLiveThread([&applied, priority](uint32_t tid) {
        applied = PosixPriority::ApplyLevel(tid, priority);
    });
    return applied ? 0 : 1;
}

int UThread::GetPriority() const
{
    UScopedLocker guard(&m_pPrivate->lock);
    return m_pPrivate->priority;
}

unsigned long UThread::GetStackSize() const
{
    UScopedLocker guard(&m_pPrivate->lock);
    return m_pPrivate->stackSize;
}

void UThread::SetStackSize(unsigned long stackSize)
{
    UScopedLocker guard(&m_pPrivate->lock);
    // Start reads the size under the same lock, so a change between two runs counts from the next
    // one.
    if (!m_pPrivate->running)
        m_pPrivate->stackSize = stackSize;
}

uint32_t UThread::GetThreadId() const
{
    UScopedLocker guard(&m_pPrivate->lock);
    // Kept after the thread has ended, and set to 0 when a later Start cannot create one.
    return m_pPrivate->threadId;
}

bool UThread::IsRunning() const
{
    UScopedLocker guard(&m_pPrivate->lock);
    return m_pPrivate->running;
}

bool UThread::IsFinish() const
{
    UScopedLocker guard(&m_pPrivate->lock);
    // A failed creation also sets finished but leaves no record, so the handle test keeps it from
    // passing for an ended thread.
    return m_pPrivate->m_hThread != nullptr && m_pPrivate->finished;
}

int UThread::GetSchedPolicy() const
{
    UScopedLocker guard(&m_pPrivate->lock);
    // The policy given to the last Start that succeeded, or 0 before that.
    return m_pPrivate->policy;
}

uint32_t UThread::StartCount() const
{
    UScopedLocker guard(&m_pPrivate->lock);
    return m_pPrivate->startCount;
}

uint32_t UThread::GetCurrentThreadId()
{
    return OS_Current_Task_Id();
}

void UThread::Sleep(unsigned milliseconds)
{
    OS_Sleep(milliseconds);
}
