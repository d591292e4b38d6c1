#pragma once

#include "UThread.h"

#include <atomic>

class UAsyncTask;
namespace UOperationSystem
{
class UEvent;
}

// A worker thread of the task pool. It waits for its start signal, runs the
// task it was handed, forgets it and raises its done signal; a start
// without a task ends the thread.
class ZUF_BASE_EXPORT UAsyncTaskThread : public UThread
{
public:
    UAsyncTaskThread();
    ~UAsyncTaskThread() override;

    // Null when idle.
    UAsyncTask* Task() const { return m_pTask.load(); }
    void SetTask(UAsyncTask* task) { m_pTask = task; }
    UOperationSystem::UEvent& StartSignal() { return *m_pStart; }
    UOperationSystem::UEvent& DoneSignal() { return *m_pDone; }

protected:
    int Run() override;

private:
    // Written by the controller, cleared by the thread itself.
    std::atomic<UAsyncTask*> m_pTask{nullptr};
    UOperationSystem::UEvent* m_pStart;
    UOperationSystem::UEvent* m_pDone;
};
