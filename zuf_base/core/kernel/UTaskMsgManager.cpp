#include "UTaskMsgManager.h"

#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UException.h"
#include "UMutexLock.h"
#include "UOperableQueue.h"
#include "UScopedLocker.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UTaskMessage.h"
#include "UTaskNullMsg.h"

#include <vector>

namespace
{
const char* const kLogger = "zuvavir.application.taskmsgmng";
}

// The ring, its lock and the null task are never destroyed: tasks deleted
// late in the process's exit still take themselves out of the ring.
UOperableQueue<UTaskMessage*>& UTaskMsgManager::TheTaskMailBox()
{
    static auto* const ring = new UOperableQueue<UTaskMessage*>(0);
    return *ring;
}

UMutexLock& UTaskMsgManager::mLock()
{
    static auto* const lock = new UMutexLock;
    return *lock;
}

UTaskNullMsg& UTaskMsgManager::mTaskNullMsg()
{
    static auto* const task = new UTaskNullMsg;
    return *task;
}

UTaskMsgManager::UTaskMsgManager(UObject* parent, int capacity) : UObject(parent, 0)
{
    Init(capacity);
}

UTaskMsgManager::UTaskMsgManager(UObject* parent, int id, int capacity) : UObject(parent, id)
{
    Init(capacity);
}

void UTaskMsgManager::Init(int capacity)
{
    SubscribeMessage(MSG_TIME_TICK);
    mTaskNullMsg(); // made before any task can be cleared

    std::vector<UTaskMessage*> dropped;
    {
        UScopedLocker guard(&mLock());
        UOperableQueue<UTaskMessage*>& ring = TheTaskMailBox();
        std::vector<UTaskMessage*> queued;
        UTaskMessage* task = nullptr;
        while (ring.Get(task))
            queued.push_back(task);
        ring.Recreate(capacity);
        // Tasks put before this manager keep their order; those the new
        // ring cannot hold are dropped, and a putter waiting for one is told.
        for (UTaskMessage* t : queued)
        {
            if (ring.Put(t))
                continue;
            if (t->m_pWaiter)
            {
                t->m_pWaiter->done = true;
                t->m_pWaiter = nullptr;
                t->Set();
            }
            else if (!t->IsSyncMode())
            {
                dropped.push_back(t);
            }
        }
    }
    for (UTaskMessage* t : dropped)
        delete t;
}

UTaskMsgManager::~UTaskMsgManager()
{
    UnSubscribeMessage(MSG_TIME_TICK);
}

const char* UTaskMsgManager::GetClassName() const
{
    return "UTaskMsgManager";
}

bool UTaskMsgManager::PutTask(UTaskMessage* custom_task, bool wait)
{
    if (custom_task == nullptr)
    {
        ZUF_ASSERT(NULL != custom_task);
        return false;
    }
    if (OS_Current_Task_Id() == RudevUrudev::MainTaskThreadID)
    {
        (*custom_task)();
        return true;
    }

    UScopedLocker guard(&mLock());
    USysLog::Instance()->Trace(kLogger, UStrLogItem("UTaskMsgManager::Put in, wait:%s", wait ? "true" : "false"));
    const bool queued = TheTaskMailBox().Put(custom_task);

    bool deleteTask = false;
    if (queued && wait)
    {
        // The lock is held from the put until the wait has begun, and the
        // main task needs it to take the task: the wake-up cannot be lost.
        // The flag guards against a wake-up without execution.
        UTaskMessage::Waiter waiter;
        custom_task->m_pWaiter = &waiter;
        while (!waiter.done)
            custom_task->Wait(&mLock(), 0xFFFFFFFFu);
        deleteTask = waiter.deleteTask;
        if (!waiter.executed)
        {
            USysLog::Instance()->Trace(kLogger, UStrLogItem("UTaskMsgManager::Put out"));
            return false;
        }
    }
    USysLog::Instance()->Trace(kLogger, UStrLogItem("UTaskMsgManager::Put out"));
    guard.Unlock();
    if (deleteTask)
        delete custom_task;
    return queued;
}

bool UTaskMsgManager::GetTask(UTaskMessage*& task)
{
    UScopedLocker guard(&mLock());
    return TheTaskMailBox().Get(task);
}

void UTaskMsgManager::ClearTask(UTaskMessage* task)
{
    UScopedLocker guard(&mLock());
    TheTaskMailBox().Replace(task, &mTaskNullMsg());
}

void UTaskMsgManager::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr || msg->Message != MSG_TIME_TICK)
        return;

    UTaskMessage* task_msg = nullptr;
    if (!GetTask(task_msg))
        return;
    USysLog* log = USysLog::Instance();
    log->Info(kLogger, UStrLogItem("UTaskMsgManager::TaskMsg Get"));
    if (task_msg == nullptr)
    {
        ZUF_ASSERT(NULL != task_msg);
        return;
    }

    (*task_msg)();
    log->Info(kLogger, UStrLogItem("UTaskMsgManager::TaskMsg execute"));

    bool deleteHere = false;
    {
        UScopedLocker guard(&mLock());
        const bool sync = task_msg->IsSyncMode();
        if (UTaskMessage::Waiter* waiter = task_msg->m_pWaiter)
        {
            // The putter wakes only once this lock is left, and it deletes an
            // asynchronous task itself: it may still be inside the wait on
            // the task's condition.
            waiter->done = true;
            waiter->executed = true;
            waiter->deleteTask = !sync;
            task_msg->m_pWaiter = nullptr;
        }
        else
        {
            deleteHere = !sync;
        }
        task_msg->Set();
    }
    log->Info(kLogger, UStrLogItem("UTaskMsgManager::TaskMsg Set"));

    if (deleteHere)
    {
        delete task_msg;
        log->Info(kLogger, UStrLogItem("UTaskMsgManager::TaskMsg delete"));
    }
    log->Info(kLogger, UStrLogItem("UTaskMsgManager::TaskMsg Finish"));
}
