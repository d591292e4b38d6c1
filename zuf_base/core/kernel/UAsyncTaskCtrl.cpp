#include "UAsyncTaskCtrl.h"

#include "UAsyncTaskThread.h"
#include "UEvent.h"
#include "UMutexLock.h"
#include "UScopedLocker.h"

#include <mutex>

std::atomic<UAsyncTaskCtrl*> UAsyncTaskCtrl::s_pInstance{nullptr};

namespace
{
std::mutex& InstanceMutex()
{
    static std::mutex mutex;
    return mutex;
}
} // namespace

UAsyncTaskCtrl* UAsyncTaskCtrl::Instance()
{
    UAsyncTaskCtrl* ctrl = s_pInstance.load();
    if (ctrl)
        return ctrl;
    std::lock_guard<std::mutex> guard(InstanceMutex());
    ctrl = s_pInstance.load();
    if (!ctrl)
    {
        ctrl = new UAsyncTaskCtrl;
        s_pInstance = ctrl;
    }
    return ctrl;
}

void UAsyncTaskCtrl::Release()
{
    std::lock_guard<std::mutex> guard(InstanceMutex());
    delete s_pInstance.exchange(nullptr);
}

UAsyncTaskCtrl::UAsyncTaskCtrl() : m_pLock(new UMutexLock) {}

UAsyncTaskCtrl::~UAsyncTaskCtrl()
{
    {
        UScopedLocker guard(m_pLock);
        for (UAsyncTaskThread* thread : m_Threads)
        {
            if (thread->Task())
                thread->DoneSignal().WaitFor(UOperationSystem::InfiniteWait);
            // A start without a task ends the thread.
            thread->SetTask(nullptr);
            thread->StartSignal().Set();
            thread->End();
            delete thread;
        }
        m_Threads.clear();
    }
    delete m_pLock;
}

void UAsyncTaskCtrl::ExcuteTask(UAsyncTask* task, int priority)
{
    UScopedLocker guard(m_pLock);
    UAsyncTaskThread* chosen = nullptr;
    for (UAsyncTaskThread* thread : m_Threads)
    {
        UAsyncTask* held = thread->Task();
        if (held == task)
            return;
        if (held == nullptr && chosen == nullptr)
            chosen = thread;
    }
    if (chosen == nullptr)
    {
        chosen = new UAsyncTaskThread;
        if (!chosen->Start("UAsyncTaskCtrl", 0))
        {
            delete chosen;
            return;
        }
        m_Threads.push_back(chosen);
    }
    if (priority != chosen->GetPriority())
        chosen->SetPriority(priority);
    chosen->SetTask(task);
    chosen->DoneSignal().Clear();
    chosen->StartSignal().Set();
}

void UAsyncTaskCtrl::ExitTask(UAsyncTask* task)
{
    UScopedLocker guard(m_pLock);
    for (UAsyncTaskThread* thread : m_Threads)
    {
        if (thread->Task() == task)
            thread->DoneSignal().WaitFor(UOperationSystem::InfiniteWait);
    }
}
