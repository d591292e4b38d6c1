#include "UPosixThread.h"

#include "UPosixWait.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace UOperationSystem
{
UPosixThread::UPosixThread(Body body) : m_Body(std::move(body)) {}

UPosixThread::~UPosixThread() = default;

UPosixThread* UPosixThread::Create(Body body, size_t stackSize)
{
    UPosixThread* t = new (std::nothrow) UPosixThread(std::move(body));
    if (!t)
    {
        errno = ENOMEM;
        return nullptr;
    }

    pthread_attr_t attr;
    if (const int rc = pthread_attr_init(&attr); rc != 0)
    {
        delete t;
        errno = rc;
        return nullptr;
    }
    if (stackSize != 0)
    {
        const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        size_t size = std::max<size_t>(stackSize, PTHREAD_STACK_MIN);
        size = (size + page - 1) / page * page;
        pthread_attr_setstacksize(&attr, size);
    }
    // The thread holds its own reference until it ends.
    t->m_nRefs.store(2);
    const int rc = pthread_create(&t->m_Thread, &attr, &UPosixThread::Start, t);
    pthread_attr_destroy(&attr);
    if (rc != 0)
    {
        delete t;
        // Its callers say why in the system's words.
        errno = rc;
        return nullptr;
    }

    // The id is known before the creator goes on.
    std::unique_lock<std::mutex> lock(t->m_Mutex);
    t->m_Cond.wait(lock, [t] { return t->m_uThreadId != 0; });
    return t;
}

void* UPosixThread::Start(void* self)
{
    static_cast<UPosixThread*>(self)->Run();
    return nullptr;
}

void UPosixThread::Run()
{
    bool run = false;
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_uThreadId = static_cast<uint32_t>(gettid());
        m_Cond.notify_all();
        m_Cond.wait(lock, [this] { return m_bStarted || m_bCancelled; });
        run = m_bStarted;
    }

    uint32_t code = 0;
    if (run)
        code = m_Body ? m_Body() : 0;

    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (run)
            m_uExitCode = code;
        m_bFinished = true;
        m_Body = nullptr;
    }
    m_Cond.notify_all();

    // Dropping the last reference here means no holder is left to join.
    if (m_nRefs.fetch_sub(1) == 1)
    {
        pthread_detach(pthread_self());
        delete this;
    }
}

void UPosixThread::AddRef()
{
    m_nRefs.fetch_add(1);
}

void UPosixThread::Release()
{
    if (m_nRefs.fetch_sub(1) != 1)
        return;
    // The thread has dropped its own reference: it is on its way out.
    JoinIfEnded();
    delete this;
}

void UPosixThread::JoinIfEnded()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    if (!m_bFinished || m_bJoined || IsCallingThread())
        return;
    m_bJoined = true;
    lock.unlock();
    pthread_join(m_Thread, nullptr);
}

bool UPosixThread::IsCallingThread() const
{
    return pthread_equal(m_Thread, pthread_self()) != 0;
}

long UPosixThread::SuspendStart()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_bStarted || m_bCancelled || m_nGateCount == LONG_MAX)
        return -1;
    return m_nGateCount++;
}

long UPosixThread::ResumeStart()
{
    long previous = 0;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_bCancelled)
            return -1;
        if (m_bStarted)
            return 0;
        previous = m_nGateCount--;
        if (m_nGateCount > 0)
            return previous;
        m_bStarted = true;
    }
    m_Cond.notify_all();
    return previous;
}

bool UPosixThread::CancelStart(uint32_t exitCode)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_bStarted)
            return false;
        if (!m_bCancelled)
        {
            m_bCancelled = true;
            m_uExitCode = exitCode;
        }
    }
    m_Cond.notify_all();
    return true;
}

bool UPosixThread::Started()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_bStarted;
}

int UPosixThread::Wait(int64_t span)
{
    if (IsCallingThread())
        return 1;
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        if (!PosixWait::WaitFor(m_Cond, lock, span, [this] { return m_bFinished; }))
            return 2;
    }
    JoinIfEnded();
    return 0;
}

bool UPosixThread::Finished()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_bFinished;
}

uint32_t UPosixThread::ExitCode()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_uExitCode;
}

bool UPosixThread::SetName(const char* name)
{
    // The kernel refuses names longer than its 15 bytes.
    char kernelName[16] = {};
    if (name)
        strncpy(kernelName, name, sizeof kernelName - 1);
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_bFinished)
        return false;
    return pthread_setname_np(m_Thread, kernelName) == 0;
}

bool UPosixThread::WithLiveThread(const std::function<void(uint32_t)>& fn)
{
    // The thread marks itself finished under this lock before it exits, so
    // while the lock is held and the flag is clear its id cannot be reused.
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_bFinished)
        return false;
    fn(m_uThreadId);
    return true;
}
} // namespace UOperationSystem
