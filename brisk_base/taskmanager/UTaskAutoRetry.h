#pragma once

#include "BriskBaseExport.h"
#include "UDateTime.h"
#include "UObject.h"
#include "UTaskStateObserver.h"
#include "UTaskThreadData.h"
#include "UThread.h"

#include <set>

class ULock;

// Consumes the listener's id queue: asks the task manager whether each
// task retries automatically and retries it. An id of 0 or below ends it.
class BRISK_BASE_EXPORT UTaskAutoRetryThread : public UThread
{
public:
    explicit UTaskAutoRetryThread(UTaskThreadData<int>* p_task_list);
    ~UTaskAutoRetryThread() override;

protected:
    int Run() override;

private:
    UTaskThreadData<int>* m_pTaskList;
};

// Gives failed background tasks another run at a fixed interval. As an
// observer it keeps the ids of failed tasks on their type's show layer; on
// the framework's idle message, once per interval, it hands them to its
// thread. The power-off message stops the thread. The host creates it on
// the main task, registers it with the state hub and sets the interval.
class BRISK_BASE_EXPORT UTaskAutoRetryListener : public UObject, public UTaskStateObserver
{
public:
    static constexpr int MSG_IDLE = 0x1000040;
    static constexpr int MSG_POWER_OFF = 0x100004F;

    UTaskAutoRetryListener();
    ~UTaskAutoRetryListener() override;

    // Seconds; 0 or less turns timed retry off.
    void SetCheckInterval(int seconds);
    void Update(UTaskInfo* info) override;
    void HandleSyncMessage(UMessage* msg) override;

    std::set<int> FailedIds();
    size_t QueuedCount() { return m_TaskQueue.Size(); }
    bool IsRetryThreadRunning() const;

protected:
    void CheckTask();

private:
    void OnIdle();
    void QueueFailedIds();

    UTaskThreadData<int> m_TaskQueue;
    UTaskAutoRetryThread* m_pRetryThread;
    std::set<int> m_setFailedTask;
    UDateTime m_LastCheckTime;
    int m_nCheckInterval = -1;
    bool m_bChecking = false;
    bool m_bStopping = false;
    ULock* m_pSetLock;
};
