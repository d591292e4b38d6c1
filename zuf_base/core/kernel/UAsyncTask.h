#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

class UAsyncTaskThread;

// A piece of work that runs on a worker thread of the shared pool
// (UAsyncTaskCtrl) and reports back to the main task through the pipe into
// the main task. The kinds of task decide how often the work runs: once per
// start, periodically, or once per trigger.
//
// TaskProc runs on the worker thread: it must not touch framework objects,
// nor start or stop a task. Destroying a task waits until no worker runs it.
class ZUF_BASE_EXPORT UAsyncTask
{
public:
    virtual ~UAsyncTask();

    // Hands the task to the pool.
    virtual void Excute() = 0;
    // Stops the task and waits until it has left its worker thread.
    virtual void Exit() = 0;

protected:
    // The work itself.
    virtual void TaskProc() = 0;
    // Sends {no sender, receiver 0, message, wParam, lParam} into the pipe
    // into the main task, whose loop publishes it to the subscribers of the
    // message id. A full or missing pipe loses the notice.
    virtual void NoticeResult(int message, int64_t lParam, int16_t wParam);

private:
    friend class UAsyncTaskThread;

    // Runs on the worker thread and calls TaskProc as often as the kind of
    // task says.
    virtual void Schedule() = 0;
};
