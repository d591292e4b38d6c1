/*
 * Wraps the platform's C++ thread, semaphore and clock classes in C functions that pass objects as
 * void pointers. The casts check nothing, so a handle must go back to the same family of functions
 * it belongs to. Memory pools work differently: one process-wide registry under a mutex records
 * pools and blocks, and pointers are looked up there before use. The suspend monitor pairs an
 * atomic flag with a semaphore, so that a wake-up posts only for a announced sleep.
 */
#include "OSFunctions.h"

#include "UPerThread.h"
#include "UPosixCountingSemaphore.h"
#include "UPosixThread.h"
#include "UPosixTickClock.h"
#include "UPosixWait.h"
#include "USystemClock.h"
#include "USystemFiles.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <string>
#include <new>
#include <unordered_map>
#include <unordered_set>

using UOperationSystem::UPosixCountingSemaphore;
using UOperationSystem::UPosixThread;
namespace PosixWait = UOperationSystem::PosixWait;

namespace
{
// The calling thread's id, asked of the kernel once per thread: every lock
// records its owner, and a system call per lock operation was the larger
// part of taking an uncontended lock. A forked child is a new thread with
// a new id, so the child forgets the copy it inherited. (In the thread's
// static block, as every line of the system log reads it: UPerThread.h.)
ZUF_STATIC_TLS thread_local uint32_t t_nTaskId = 0;

void ForgetTaskIdInChild()
{
    t_nTaskId = 0;
}

// Registered during static initialisation, so the reset is in place for later forks; the variable
// exists to make the call run.
[[maybe_unused]] const int s_nAtForkResult = pthread_atfork(nullptr, nullptr, ForgetTaskIdInChild);
} // namespace

uint32_t OS_Current_Task_Id(void)
{
    // Zero marks an id not yet fetched, which works because no Linux thread has id 0.
    if (t_nTaskId == 0)
        t_nTaskId = static_cast<uint32_t>(gettid());
    return t_nTaskId;
}

void OS_Sleep(uint32_t milliseconds)
{
    PosixWait::Sleep(PosixWait::FromMilliseconds(milliseconds));
}

uint64_t OS_Get_Tick_Count(void)
{
    return UOperationSystem::UPosixTickClock::MonotonicMilliseconds();
}

// A tracer (a debugger) shows as a non-zero TracerPid of this process.
bool OS_Debugger_Attached(void)
{
    std::string status;
    if (!USystemFiles::ReadText("/proc/self/status", status))
        return false;
    const size_t at = status.find("TracerPid:");
    if (at == std::string::npos)
        return false;
    // sizeof counts the terminating null, hence the - 1; strtol then skips the white space before
    // the number.
    return std::strtol(status.c_str() + at + sizeof("TracerPid:") - 1, nullptr, 10) != 0;
}

int OS_Today(int* year, int* month, int* day)
{
    timespec now{};
    if (!USystemClock::Instance()->Now(&now))
        return 0;
    const time_t seconds = now.tv_sec;
    tm utc{};
    if (!gmtime_r(&seconds, &utc))
        return 0;
    // tm counts years from 1900 and months from 0: tm_year 125 with tm_mon 0 is stored as 2025 and
    // 1. Each out-pointer may be null.
    if (year)
        *year = utc.tm_year + 1900;
    if (month)
        *month = utc.tm_mon + 1;
    if (day)
        *day = utc.tm_mday;
    return utc.tm_mday;
}

// ---- thread handles -------------------------------------------------------

uint32_t OS_Suspend_Task(void* thread)
{
    if (!thread)
        return 0xFFFFFFFFu;
    const long previous = static_cast<UPosixThread*>(thread)->SuspendStart();
    return previous < 0 ? 0xFFFFFFFFu : static_cast<uint32_t>(previous);
}

uint32_t OS_Resume_Task(void* thread)
{
    if (!thread)
        return 0xFFFFFFFFu;
    const long previous = static_cast<UPosixThread*>(thread)->ResumeStart();
    return previous < 0 ? 0xFFFFFFFFu : static_cast<uint32_t>(previous);
}

int OS_Terminate_Task(void* thread)
{
    return thread && static_cast<UPosixThread*>(thread)->CancelStart(0) ? 0 : -1;
}

uint32_t OS_Wait_Thread_Exit(void* thread)
{
    if (!thread)
        return 0xFFFFFFFFu;
    return static_cast<UPosixThread*>(thread)->Wait(PosixWait::Forever) == 0 ? 0u : 0xFFFFFFFFu;
}

int OS_Close_Thread_Handle(void* handle)
{
    if (!handle)
        return 0;
    static_cast<UPosixThread*>(handle)->Release();
    return 1;
}

int OS_Reset_Task(void*)
{
    return -1;
}

// ---- semaphores -----------------------------------------------------------

void* OS_Create_Semaphore(void)
{
    return new (std::nothrow) UPosixCountingSemaphore(1, 1);
}

int OS_Obtain_Semaphore(void* semaphore, uint32_t ticks)
{
    if (!semaphore)
        return -1;
    return static_cast<UPosixCountingSemaphore*>(semaphore)->Wait(PosixWait::FromTicks(ticks)) == 0 ? 0 : -1;
}

int OS_Release_Semaphore(void* semaphore)
{
    if (!semaphore)
        return -1;
    return static_cast<UPosixCountingSemaphore*>(semaphore)->Release(1) ? 0 : -1;
}

int OS_Delete_Semaphore(void* semaphore)
{
    delete static_cast<UPosixCountingSemaphore*>(semaphore);
    return 0;
}

// ---- suspend monitor ------------------------------------------------------

namespace
{
struct SuspendMonitor
{
    std::atomic<int32_t> waiting{0};
    UPosixCountingSemaphore* semaphore = nullptr;
};
} // namespace

void* OS_Create_Suspend_Monitor(void)
{
    SuspendMonitor* monitor = new (std::nothrow) SuspendMonitor;
    if (!monitor)
        return nullptr;
    // Starts at 0, so a wait blocks until a post. If this allocation fails the monitor is still
    // returned, and sleeping and waking on it do nothing.
    monitor->semaphore = new (std::nothrow) UPosixCountingSemaphore(0, 1);
    return monitor;
}

void OS_Suspend_Thread(void* monitor, int milliseconds)
{
    auto* m = static_cast<SuspendMonitor*>(monitor);
    if (!m || !m->semaphore)
        return;
    // Set before the wait, so a wake-up that arrives between the two steps leaves a post that the
    // wait takes at once.
    m->waiting.exchange(1);
    m->semaphore->Wait(milliseconds <= 0 ? PosixWait::Forever : static_cast<int64_t>(milliseconds));
    m->waiting.exchange(0);
}

void OS_Wakeup_Thread(void* monitor)
{
    auto* m = static_cast<SuspendMonitor*>(monitor);
    if (!m || !m->semaphore)
        return;
    // The swap from 1 to 0 lets one waker through per sleep: of two callers at once, the second
    // finds 0 and posts nothing.
    int32_t expected = 1;
    if (m->waiting.compare_exchange_strong(expected, 0))
        m->semaphore->Release(1);
}

void OS_Destroy_Suspend_Monitor(void* monitor)
{
    auto* m = static_cast<SuspendMonitor*>(monitor);
    if (!m)
        return;
    // No thread may still be sleeping on the monitor or waking it, as nothing here waits for them.
    delete m->semaphore;
    delete m;
}

// ---- memory pools ---------------------------------------------------------

namespace
{
struct MemoryPool
{
    size_t limit; // 0: without limit
    size_t used = 0;
};

struct Allocation
{
    MemoryPool* pool;
    size_t size;
};

// The process-wide allocation list. Guarded, although the pool functions
// are meant for one thread at a time: a stray second thread must not
// corrupt it.
struct PoolRegistry
{
    std::mutex mutex;
    std::unordered_set<MemoryPool*> pools;
    std::unordered_map<void*, Allocation> blocks;
};

PoolRegistry& Registry()
{
    // Never deleted, so pool calls made from static destructors at program exit still find it.
    static PoolRegistry* registry = new PoolRegistry;
    return *registry;
}
} // namespace

void* OS_Create_Memory_Pool(const char*, size_t size)
{
    MemoryPool* pool = new (std::nothrow) MemoryPool{size};
    if (!pool)
        return nullptr;
    PoolRegistry& r = Registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.pools.insert(pool);
    return pool;
}

int OS_Allocate_Memory(void* pool, void** block, size_t bytes)
{
    if (!block)
        return -1;
    *block = nullptr;
    PoolRegistry& r = Registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto* p = static_cast<MemoryPool*>(pool);
    // The address is looked up before anything behind it is read, so an unregistered pointer is
    // refused without being dereferenced.
    if (!p || r.pools.count(p) == 0)
        return -1;
    // Subtracting avoids an overflow in used + bytes, and testing bytes > limit first keeps the
    // subtraction from wrapping. With limit 100 and used 60, 40 bytes fit (60 > 60 is false) and
    // 41 are refused (60 > 59).
    if (p->limit != 0 && (bytes > p->limit || p->used > p->limit - bytes))
        return -1;
    // malloc(0) may return null, which would look like a failure, so an empty request takes one
    // byte but counts as 0 against the limit.
    void* memory = std::malloc(bytes == 0 ? 1 : bytes);
    if (!memory)
        return -1;
    r.blocks.emplace(memory, Allocation{p, bytes});
    p->used += bytes;
    *block = memory;
    return 0;
}

int OS_Free_Memory(void* pool, void* block)
{
    if (!block)
        return 0;
    PoolRegistry& r = Registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.blocks.find(block);
    if (it == r.blocks.end() || it->second.pool != pool)
        return 0;
    it->second.pool->used -= it->second.size;
    std::free(block);
    r.blocks.erase(it);
    return 1;
}

int OS_Delete_Memory_Pool(void* pool)
{
    PoolRegistry& r = Registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto* p = static_cast<MemoryPool*>(pool);
    if (!p || r.pools.erase(p) == 0)
        return 0;
    for (auto it = r.blocks.begin(); it != r.blocks.end();)
    {
        if (it->second.pool == p)
        {
            std::free(it->first);
            // erase invalidates the current iterator and returns the next one, which is why the
            // loop header has no step.
            it = r.blocks.erase(it);
        }
        else
            ++it;
    }
    delete p;
    return 1;
}
