#pragma once

#include "UPALFactory.h"

namespace UOperationSystem
{
class UPosixThread;

// The platform task: a thread that runs a UTask. The thread is created
// behind a start gate and runs nothing until Resume. Linux offers no safe
// way to suspend, resume or kill a thread that runs, so Suspend and
// Terminate work only on a thread still waiting at its gate and report
// failure (1) otherwise. The destructor never kills: a thread still at its
// gate ends without running the task, a running one is waited for.
//
// Priorities: the framework's values -100 (highest) to -96 (idle) map to
// the thread's nice value (-10, -5, 0, 5, 19); any other value gives below
// normal. Raising a priority above normal needs the right to do so.
class ZUF_BASE_EXPORT UPosixTask : public UTaskBase
{
public:
    UPosixTask(UTask* task, size_t stackSize);
    ~UPosixTask() override;

    UPosixTask(const UPosixTask&) = delete;
    UPosixTask& operator=(const UPosixTask&) = delete;

    // Before the start: one more hold on the gate (0). A started thread: 1.
    int Suspend() override;
    // Releases one hold on the gate; the task runs when none is left. 0, or
    // 1 when there is no thread or it was terminated at the gate.
    int Resume() override;
    // A thread at its gate ends with exit code 0xFFFFFFFF (0); a running
    // thread cannot be ended from outside (1).
    int Terminate() override;
    // The framework value of the thread's priority; the platform value
    // itself (-2 lowest, 15 time critical) for the levels without one; 1 when
    // it cannot be read.
    int GetPriority() override;
    int SetPriority(int priority) override;
    bool IsTerminated() override;
    // Ticks of 10 ms: 0 ended, 1 failure, 2 time-out.
    int WaitForTerminated(uint32_t ticks) override;
    // Sleeps the calling thread for ticks x 10 ms.
    void Sleep(uint32_t ticks) override;

    // The kernel id of the thread (0 when it could not be created).
    uint32_t ThreadId() const;
    // The thread's exit code once it ended.
    uint32_t ExitCode() const;
    // A new handle to the thread for the OS_ thread functions; the caller
    // closes it with OS_Close_Thread_Handle. Null without a thread.
    void* OpenHandle();

private:
    UTask* m_pTask;
    UPosixThread* m_pThread;
};
} // namespace UOperationSystem
