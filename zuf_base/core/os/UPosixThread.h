#pragma once

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>

namespace UOperationSystem
{
// A thread of the platform layer and the record behind a thread handle of
// the OS_ functions (not exported).
//
// The thread is created behind a start gate: it records its id and waits
// until the gate opens (ResumeStart) before it runs its body. A thread
// still waiting at the gate can be told never to run (CancelStart); a thread
// that runs cannot be suspended, resumed into a suspension or killed here.
//
// The record is shared by its holders and by the thread itself; the last
// reference frees it. The thread is joined by whoever drops the last
// reference after it ended, or detaches itself when it drops that reference
// last, so a handle may be closed while its thread still runs.
class UPosixThread
{
public:
    using Body = std::function<uint32_t()>;

    // Starts a gated thread; the caller holds one reference. Null when the
    // thread cannot be created.
    static UPosixThread* Create(Body body, size_t stackSize);

    void AddRef();
    void Release();

    // The kernel thread id (gettid), known from creation on.
    uint32_t ThreadId() const { return m_uThreadId; }
    bool IsCallingThread() const;

    // Start gate. SuspendStart adds one to the gate count of a thread that
    // has not started (result: the previous count) and fails (-1) for a
    // started thread. ResumeStart lowers the count and opens the gate when it
    // reaches 0 (result: the previous count; 0 for a thread already started).
    long SuspendStart();
    long ResumeStart();
    // A thread still behind its gate ends with exitCode without running its
    // body; false for a thread that has started.
    bool CancelStart(uint32_t exitCode);
    bool Started();

    // Waits for the thread to end: 0 ended, 1 failure (waiting for itself),
    // 2 time-out. span in milliseconds (PosixWait).
    int Wait(int64_t span);
    bool Finished();
    uint32_t ExitCode();

    // Names the thread in the kernel, which keeps the first 15 bytes; false
    // when the thread has ended or the name is refused.
    bool SetName(const char* name);

    // Runs fn(tid) while the thread cannot end, so that the kernel id still
    // names this thread; false (fn not called) when it has ended.
    bool WithLiveThread(const std::function<void(uint32_t)>& fn);

private:
    UPosixThread(Body body);
    ~UPosixThread();
    static void* Start(void* self);
    void Run();
    void JoinIfEnded();

    std::mutex m_Mutex;
    std::condition_variable m_Cond;
    Body m_Body;
    pthread_t m_Thread{};
    std::atomic<int> m_nRefs{1};
    uint32_t m_uThreadId = 0;
    long m_nGateCount = 1;
    bool m_bStarted = false;
    bool m_bCancelled = false;
    bool m_bFinished = false;
    bool m_bJoined = false;
    uint32_t m_uExitCode = 0;
};
} // namespace UOperationSystem
