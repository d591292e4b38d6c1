#pragma once

#include "UPALFactory.h"

#include <cstdint>
#include <memory>
#include <mutex>

namespace UOperationSystem
{
// A periodic timer: while it runs, a timer thread of its own calls the
// owner's OnTimer once per period, on a fixed schedule over the monotonic
// clock (a late callback does not shift the following ones; periods missed
// entirely are skipped rather than fired in a burst).
//
// Suspend and the destructor wait for a callback in progress to return,
// except when they are called from the callback itself.
class ZUF_BASE_EXPORT UPosixTimer : public UTimerBase
{
public:
    UPosixTimer(UTimer* owner, uint32_t periodMs, bool start);
    ~UPosixTimer() override;

    UPosixTimer(const UPosixTimer&) = delete;
    UPosixTimer& operator=(const UPosixTimer&) = delete;

    // 0 when running afterwards; 1 when the timer thread cannot be started.
    int Resume() override;
    // 0 when stopped afterwards; 1 when it was marked running but had no
    // timer (its start had failed).
    int Suspend() override;

    bool Running();
    uint32_t Period() const { return m_uPeriod; }
    uint32_t Resolution() const { return m_uResolution; }

private:
    struct Schedule;

    bool StartLocked();
    std::shared_ptr<Schedule> StopLocked();
    static void Finish(const std::shared_ptr<Schedule>& schedule);

    std::mutex m_Mutex;
    UTimer* const m_pOwner;
    const uint32_t m_uPeriod;
    const uint32_t m_uResolution = 1;
    uint32_t m_uTimerId = 0; // 0 when no timer thread runs
    bool m_bRunning;
    std::shared_ptr<Schedule> m_pSchedule;
};
} // namespace UOperationSystem
