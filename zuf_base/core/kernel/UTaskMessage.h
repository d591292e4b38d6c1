#pragma once

#include "ZufBaseExport.h"

class UMutexLock;
class USyncCondition;

// A piece of work that a worker thread hands to the main task through
// UTaskMsgManager::PutTask; operator() runs on the main task.
//
// A task in synchronous mode (the default) stays owned by the code that put
// it, which deletes it once it was executed (after a waiting PutTask
// returns). A task in asynchronous mode belongs to the manager once it is
// queued and is deleted after execution. A task deleted while still queued
// is taken out of the queue, so it is never executed.
class ZUF_BASE_EXPORT UTaskMessage
{
public:
    UTaskMessage();
    virtual ~UTaskMessage();

    // A task owns its condition; a copy would free it twice.
    UTaskMessage(const UTaskMessage&) = delete;
    UTaskMessage& operator=(const UTaskMessage&) = delete;

    // Every real task overrides it. The default tells the user through a
    // message box that a task without work of its own was executed.
    virtual void operator()();

    bool IsSyncMode() const { return m_bSyncMode; }
    void SetSyncModeEnable(bool sync) { m_bSyncMode = sync; }

    // Wakes one thread waiting on this task's condition.
    void Set();
    // Waits on the condition with lock held (given up while waiting);
    // 0xFFFFFFFF waits without limit. 0 when woken, 0x7FFFFFFF on time-out.
    int Wait(UMutexLock* lock, unsigned int milliseconds);

private:
    friend class UTaskMsgManager;

    // What a putter that waits for this task learns from the main task; it
    // lives on the putter's stack and is read and written under the
    // manager's lock.
    struct Waiter
    {
        bool done = false;       // executed, or dropped from the ring
        bool executed = false;
        bool deleteTask = false; // an asynchronous task: the putter deletes it
    };

    USyncCondition* m_pCondition;
    bool m_bSyncMode;
    Waiter* m_pWaiter; // the putter waiting for this task, under the manager's lock
};
