#pragma once

#include "UPALFactory.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

namespace UOperationSystem
{
// An event with the semantics of the framework's events:
// - manual reset: Set releases every waiter and keeps the event set until
//   Clear; Pluse releases exactly the threads waiting at that moment and
//   leaves the event clear. Both advance a generation counter; a waiter is
//   released when the generation it saw on entry has passed, so a Set that
//   is cleared again at once still releases the threads that waited.
// - automatic reset: Set releases the longest-waiting thread, or, when none
//   waits, stays set until one wait consumes it; Pluse releases the
//   longest-waiting thread when there is one and otherwise does nothing.
class ZUF_BASE_EXPORT UPosixEvent : public UEventBase
{
public:
    UPosixEvent(bool initiallySet, bool autoReset);
    ~UPosixEvent() override;

    UPosixEvent(const UPosixEvent&) = delete;
    UPosixEvent& operator=(const UPosixEvent&) = delete;

    int Set() override;
    int Clear() override;
    int Pluse() override;
    // Milliseconds; 0 tests without waiting, 0xFFFFFFFF waits without limit.
    // 0 signalled, 2 timed out.
    int WaitFor(uint32_t milliseconds) override;

    // Same as WaitFor with a span in milliseconds (PosixWait::Forever).
    int WaitSpan(int64_t span);

    bool IsSet();
    // The number of threads waiting now.
    int WaitingCount();

private:
    struct Waiter
    {
        bool released = false;
    };

    void ReleaseFirstWaiter();

    std::mutex m_Mutex;
    std::condition_variable m_Cond;
    bool m_bSignalled;
    const bool m_bAutoReset;
    uint64_t m_uGeneration = 0;   // manual reset
    std::deque<Waiter*> m_Waiters; // automatic reset, oldest first
    int m_nWaiting = 0;            // manual reset
};
} // namespace UOperationSystem
