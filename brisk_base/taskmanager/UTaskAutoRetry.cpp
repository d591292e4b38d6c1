#include "UTaskAutoRetry.h"

#include "UException.h"
#include "ULock.h"
#include "UMessage.h"
#include "USysTimer.h"
#include "UTaskInfo.h"
#include "UTaskMng.h"
#include "UTaskXMLParser.h"
#include "UThreadFunctionInfo.h"

namespace
{
constexpr int StopMark = 0;
constexpr int RetryThreadPriority = -2;
} // namespace

UTaskAutoRetryThread::UTaskAutoRetryThread(UTaskThreadData<int>* p_task_list) : m_pTaskList(p_task_list)
{
    ZUF_ASSERT(p_task_list);
}

UTaskAutoRetryThread::~UTaskAutoRetryThread() = default;

int UTaskAutoRetryThread::Run()
{
    UThreadFunctionInfo::Instance()->PutInfo(UThread::GetCurrentThreadId(), "UTaskAutoRetryThread");
    if (!m_pTaskList)
        return 1;
    for (;;)
    {
        int id = -1;
        m_pTaskList->Pop(id);
        if (id <= 0)
            return 1;
        UTaskMng* mng = UTaskMng::GetInstance();
        if (mng->IsTaskAutoRetry(id))
            mng->RetryTask(id);
    }
}

UTaskAutoRetryListener::UTaskAutoRetryListener() : UObject(nullptr, -1), m_pSetLock(new ULock())
{
    m_pRetryThread = new UTaskAutoRetryThread(&m_TaskQueue);
    m_pRetryThread->SetPriority(RetryThreadPriority);
    m_pRetryThread->Start("UTaskAutoRetryListener", 0);
    SubscribeMessage(MSG_IDLE);
    SubscribeMessage(MSG_POWER_OFF);
}

UTaskAutoRetryListener::~UTaskAutoRetryListener()
{
    UnSubscribeMessage(MSG_IDLE);
    UnSubscribeMessage(MSG_POWER_OFF);
    m_TaskQueue.PushFront(StopMark);
    m_pRetryThread->End();
    delete m_pRetryThread;
    m_pRetryThread = nullptr;
    delete m_pSetLock;
    m_pSetLock = nullptr;
}

void UTaskAutoRetryListener::SetCheckInterval(int seconds)
{
    if (seconds == m_nCheckInterval)
        return;
    m_LastCheckTime = USysTimer::CurrentDateTime();
    m_nCheckInterval = seconds;
}

void UTaskAutoRetryListener::Update(UTaskInfo* info)
{
    if (!info)
        return;
    if (info->GetTaskState() == UTASK_FAILED)
    {
        if (UTaskXMLParser::GetInstance()->GetShowLayerByTaskType(info->GetInfoType()) != info->GetLayerInfo())
            return;
        m_pSetLock->Lock();
        m_setFailedTask.insert(info->GetTaskID());
        m_pSetLock->Unlock();
        return;
    }
    m_pSetLock->Lock();
    m_setFailedTask.erase(info->GetTaskID());
    m_pSetLock->Unlock();
}

void UTaskAutoRetryListener::HandleSyncMessage(UMessage* msg)
{
    if (msg->Message == MSG_IDLE)
    {
        OnIdle();
        return;
    }
    if (msg->Message == MSG_POWER_OFF)
    {
        m_bStopping = true;
        UnSubscribeMessage(MSG_IDLE);
        m_TaskQueue.PushFront(StopMark);
        return;
    }
    UObject::HandleSyncMessage(msg);
}

void UTaskAutoRetryListener::OnIdle()
{
    if (m_nCheckInterval <= 0 || m_bChecking)
        return;
    m_bChecking = true;
    const UDateTime now = USysTimer::CurrentDateTime();
    if (m_LastCheckTime > now)
    {
        // The clock was set back: a full interval starts now.
        m_LastCheckTime = now;
        m_bChecking = false;
        return;
    }
    if (m_LastCheckTime.AddSeconds(m_nCheckInterval) > now)
    {
        m_bChecking = false;
        return;
    }
    QueueFailedIds();
    m_LastCheckTime = now;
    m_bChecking = false;
}

void UTaskAutoRetryListener::QueueFailedIds()
{
    if (m_bStopping)
    {
        m_TaskQueue.PushFront(StopMark);
        return;
    }
    m_pSetLock->Lock();
    for (int id : m_setFailedTask)
        m_TaskQueue.Push(id);
    m_pSetLock->Unlock();
}

void UTaskAutoRetryListener::CheckTask() { QueueFailedIds(); }

std::set<int> UTaskAutoRetryListener::FailedIds()
{
    m_pSetLock->Lock();
    std::set<int> copy = m_setFailedTask;
    m_pSetLock->Unlock();
    return copy;
}

bool UTaskAutoRetryListener::IsRetryThreadRunning() const { return m_pRetryThread && m_pRetryThread->IsRunning(); }
