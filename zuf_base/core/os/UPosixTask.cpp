#include "UPosixTask.h"

#include "UPosixPriority.h"
#include "UPosixThread.h"
#include "UPosixWait.h"

#include <sys/resource.h>

#include <cerrno>

namespace UOperationSystem
{
namespace
{
using namespace PosixPriority;

int LevelOfFramework(int priority)
{
    switch (priority)
    {
    case TASK_PRIORITY_HIGHEST: return LevelHighest;
    case TASK_PRIORITY_ABOVE_NORMAL: return LevelAboveNormal;
    case TASK_PRIORITY_NORMAL: return LevelNormal;
    case TASK_PRIORITY_BELOW_NORMAL: return LevelBelowNormal;
    case TASK_PRIORITY_IDLE: return LevelIdle;
    default: return LevelBelowNormal;
    }
}

int FrameworkOfLevel(int level)
{
    switch (level)
    {
    case LevelHighest: return TASK_PRIORITY_HIGHEST;
    case LevelAboveNormal: return TASK_PRIORITY_ABOVE_NORMAL;
    case LevelNormal: return TASK_PRIORITY_NORMAL;
    case LevelBelowNormal: return TASK_PRIORITY_BELOW_NORMAL;
    case LevelIdle: return TASK_PRIORITY_IDLE;
    default: return level;
    }
}
} // namespace

UPosixTask::UPosixTask(UTask* task, size_t stackSize) : m_pTask(task)
{
    m_pThread = UPosixThread::Create([task]() -> uint32_t { return task ? task->Run() : 0; }, stackSize);
}

UPosixTask::~UPosixTask()
{
    if (!m_pThread)
        return;
    m_pThread->CancelStart(0xFFFFFFFFu);
    // A task that destroys itself from its own body cannot wait for itself;
    // its thread frees the record when it ends.
    if (!m_pThread->IsCallingThread())
        m_pThread->Wait(PosixWait::Forever);
    m_pThread->Release();
}

int UPosixTask::Suspend()
{
    return m_pThread && m_pThread->SuspendStart() >= 0 ? 0 : 1;
}

int UPosixTask::Resume()
{
    return m_pThread && m_pThread->ResumeStart() >= 0 ? 0 : 1;
}

int UPosixTask::Terminate()
{
    return m_pThread && m_pThread->CancelStart(0xFFFFFFFFu) ? 0 : 1;
}

int UPosixTask::GetPriority()
{
    if (!m_pThread)
        return 1;
    int result = 1;
    m_pThread->WithLiveThread([&result](uint32_t tid) {
        errno = 0;
        const int nice = getpriority(PRIO_PROCESS, tid);
        if (nice == -1 && errno != 0)
            return;
        result = FrameworkOfLevel(LevelOfNice(nice));
    });
    return result;
}

int UPosixTask::SetPriority(int priority)
{
    if (!m_pThread)
        return 1;
    int result = 1;
    const int level = LevelOfFramework(priority);
    m_pThread->WithLiveThread([&result, level](uint32_t tid) {
        if (ApplyLevel(tid, level))
            result = 0;
    });
    return result;
}

bool UPosixTask::IsTerminated()
{
    return m_pThread && m_pThread->Finished();
}

int UPosixTask::WaitForTerminated(uint32_t ticks)
{
    if (!m_pThread)
        return 1;
    return m_pThread->Wait(PosixWait::FromTicks(ticks));
}

void UPosixTask::Sleep(uint32_t ticks)
{
    PosixWait::Sleep(PosixWait::FromTicks(ticks));
}

uint32_t UPosixTask::ThreadId() const
{
    return m_pThread ? m_pThread->ThreadId() : 0;
}

uint32_t UPosixTask::ExitCode() const
{
    return m_pThread ? m_pThread->ExitCode() : 0;
}

void* UPosixTask::OpenHandle()
{
    if (!m_pThread)
        return nullptr;
    m_pThread->AddRef();
    return m_pThread;
}
} // namespace UOperationSystem
