#include "UConditionTask.h"

#include "UAsyncTaskCtrl.h"
#include "UEvent.h"

using UOperationSystem::UEvent;

UConditionTask::UConditionTask() = default;

UConditionTask::~UConditionTask()
{
    Exit();
}

void UConditionTask::Excute()
{
    if (m_pTrigger == nullptr)
    {
        m_pTrigger = new UEvent(false, true);
        UAsyncTaskCtrl::Instance()->ExcuteTask(this, 0);
    }
    m_bStop = false;
    m_pTrigger->Set();
}

void UConditionTask::Exit()
{
    if (m_pTrigger == nullptr)
        return;
    m_bStop = true;
    m_pTrigger->Set();
    UAsyncTaskCtrl::Instance()->ExitTask(this);
    delete m_pTrigger;
    m_pTrigger = nullptr;
}

void UConditionTask::Schedule()
{
    for (;;)
    {
        m_pTrigger->WaitFor(UOperationSystem::InfiniteWait);
        if (m_bStop)
            return;
        TaskProc();
    }
}
