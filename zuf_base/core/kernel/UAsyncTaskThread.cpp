#include "UAsyncTaskThread.h"

#include "UAsyncTask.h"
#include "UEvent.h"

using UOperationSystem::UEvent;

UAsyncTaskThread::UAsyncTaskThread() : m_pStart(new UEvent(false, true)), m_pDone(new UEvent(false, true)) {}

UAsyncTaskThread::~UAsyncTaskThread()
{
    // The thread uses the signals until it ends.
    JoinBeforeDestruction();
    delete m_pDone;
    delete m_pStart;
}

int UAsyncTaskThread::Run()
{
    for (;;)
    {
        m_pStart->WaitFor(UOperationSystem::InfiniteWait);
        UAsyncTask* task = m_pTask.load();
        if (task == nullptr)
            return 0;
        task->Schedule();
        m_pTask = nullptr;
        m_pDone->Set();
    }
}
