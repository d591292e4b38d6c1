#pragma once

#include "ZufBaseExport.h"

#include <cstdint>
#include <functional>
#include <memory>

// The thread class of the system: a subclass supplies the body Run, whose
// result becomes the thread's exit code. The object is made without a
// thread; Start makes one (behind a start gate, so that its priority and
// name are in place before Run begins), and End waits for it.
//
// The thread is never stopped from outside (Terminate reports failure):
// subclasses end their body by their own means and then call End. An
// object destroyed while its thread still runs waits for the thread to end
// and logs a warning, so the body never runs on a freed object.
//
// Priorities are the platform levels -15 (idle), -2, -1, 0 (normal), 1, 2
// and 15 (time critical), applied as the thread's nice value. Raising a
// priority above normal needs the right to do so.
//
// The life cycle is logged under "zuvavir.state.thread".
class ZUF_BASE_EXPORT UThread
{
public:
    UThread();
    explicit UThread(unsigned long stackSize);
    virtual ~UThread();

    UThread(const UThread&) = delete;
    UThread& operator=(const UThread&) = delete;

    // Starts a thread running Run, named after the first 32 bytes of name
    // (the kernel shows the first 15). False when a thread of this object
    // still runs or none could be made (errno then says why: EAGAIN when
    // the system had none to give). A finished thread is joined first.
    bool Start(const char* name, int policy);
    // Waits without limit for the thread to end: 0 ended, 1 failure (no
    // thread, or called from the thread itself), 2 time-out.
    int End();

    // A level above (see the class comment); any other value is reported
    // and replaced by below normal. Applied at once to a thread that runs
    // (0, or 1 when it cannot be), otherwise stored for the next Start (0).
    int SetPriority(int priority);
    // The stored values; GetPriority is the priority Start applies, not one
    // set on the running thread later.
    int GetPriority() const;
    unsigned long GetStackSize() const;
    // Ignored while the thread runs.
    void SetStackSize(unsigned long stackSize);
    // The kernel id of the last thread started (0 before the first Start).
    uint32_t GetThreadId() const;
    bool IsRunning() const;
    // True once a thread that was started has ended.
    bool IsFinish() const;
    const char* GetName() const { return m_szName; }

    static uint32_t GetCurrentThreadId();
    static void Sleep(unsigned milliseconds);

    // The logger of the life cycle.
    static constexpr const char* LoggerName = "zuvavir.state.thread";

protected:
    virtual int Run() = 0;

    // Waits up to milliseconds (0xFFFFFFFF without limit) for the thread to
    // end: 0 ended, 1 failure, 2 time-out.
    int WaitForTerminated(unsigned milliseconds);
    // A running thread cannot be ended from outside on this platform: 1.
    int Terminate();
    int GetSchedPolicy() const;
    // How many times Start made a thread; lets a subclass tell one run of
    // its body from the next.
    uint32_t StartCount() const;
    // For destructors of subclasses whose body must be ended before their
    // own members go: for a thread that still runs, logs a warning, calls
    // stop (when given) to tell the body to end, and waits for the thread;
    // nothing when there is none or it has ended.
    void JoinBeforeDestruction(const std::function<void()>& stop = {});

private:
    struct Private;

    // The thread record under the private lock, with a reference the
    // caller releases (null without a thread).
    void* AcquireHandle() const;
    int WaitForEnd(int64_t span, bool logged);

    std::shared_ptr<Private> m_pPrivate;
    char m_szName[33];
};
