#pragma once

#include "ZufBaseExport.h"

#include <atomic>
#include <vector>

class UAsyncTask;
class UAsyncTaskThread;
class UMutexLock;

// The pool of worker threads of the asynchronous tasks, one per process.
// A task is handed to the first idle thread in creation order; a new
// thread is made when none is idle. Idle threads wait for the next task and
// never end on their own, so the pool grows to the largest number of tasks
// that ran at once and stays so until Release.
//
// ExitTask holds the pool's lock while it waits, so a TaskProc must never
// start or stop a task itself.
class ZUF_BASE_EXPORT UAsyncTaskCtrl
{
public:
    // Created on first use, also when several threads make the first call.
    static UAsyncTaskCtrl* Instance();
    // Ends every worker thread and destroys the pool; the next Instance
    // makes a new one. Tasks must have been stopped first: a running timer
    // or condition task keeps its thread and this call waits for it. Test
    // programs call it to leave the process as they found it.
    static void Release();

    // Nothing when a thread already runs the task.
    void ExcuteTask(UAsyncTask* task, int priority);
    // Waits without limit until no thread runs the task.
    void ExitTask(UAsyncTask* task);

    UAsyncTaskCtrl(const UAsyncTaskCtrl&) = delete;
    UAsyncTaskCtrl& operator=(const UAsyncTaskCtrl&) = delete;

private:
    UAsyncTaskCtrl();
    ~UAsyncTaskCtrl();

    std::vector<UAsyncTaskThread*> m_Threads;
    UMutexLock* m_pLock;

    static std::atomic<UAsyncTaskCtrl*> s_pInstance;
};
