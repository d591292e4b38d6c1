#pragma once

#include "UMMTimerService.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

// Multimedia timers over the monotonic clock: one timer thread of the
// process serves every timer, as the system's multimedia timer thread does.
// Each timer keeps a fixed schedule (a late callback does not shift the
// following ones; periods missed entirely are skipped, not fired in a burst).
//
// The timer thread sleeps until the earliest due time with a steady clock
// deadline (CLOCK_MONOTONIC), which is already as fine as any resolution a
// caller can ask for; the raised resolutions are therefore only counted, so
// that unmatched EndPeriod calls are refused as the system refuses them.
class ZUF_BASE_EXPORT UPosixMMTimerService : public UMMTimerService
{
public:
    using Clock = std::chrono::steady_clock;

    static constexpr uint32_t kMinPeriod = 1;
    static constexpr uint32_t kMaxPeriod = 1000000;

    UPosixMMTimerService();
    // Ends every timer (waiting for callbacks in progress) and the thread.
    ~UPosixMMTimerService() override;

    UPosixMMTimerService(const UPosixMMTimerService&) = delete;
    UPosixMMTimerService& operator=(const UPosixMMTimerService&) = delete;

    uint32_t TimeGetTime() override;
    bool GetDevCaps(uint32_t& minPeriod, uint32_t& maxPeriod) override;
    uint32_t BeginPeriod(uint32_t period) override;
    uint32_t EndPeriod(uint32_t period) override;
    uint32_t SetEvent(uint32_t delay, uint32_t resolution, UMMTimerCallback callback, uintptr_t user) override;
    uint32_t KillEvent(uint32_t id) override;

    // The number of timers set and not killed.
    size_t EventCount();
    // How often period is raised at the moment.
    uint32_t RaisedCount(uint32_t period);

    // The monotonic clock's milliseconds cut to 32 bits.
    static uint32_t MillisecondsOf(uint64_t monotonicMilliseconds) { return static_cast<uint32_t>(monotonicMilliseconds); }
    // The due time that follows due for a timer of the given period, when
    // the callback returned at now: one period on, or, when that has passed
    // already, the next point of the schedule after now.
    static Clock::time_point NextDue(Clock::time_point due, Clock::duration period, Clock::time_point now);

private:
    struct Event
    {
        Clock::time_point due;
        Clock::duration period;
        UMMTimerCallback callback;
        uintptr_t user;
    };
    // Shared with the timer thread, so that a service destroyed from one of
    // its own callbacks leaves the thread something valid to finish with.
    struct State
    {
        std::mutex mutex;
        std::condition_variable changed;
        std::map<uint32_t, Event> events;
        std::map<uint32_t, uint32_t> raised; // period -> count
        uint32_t nextId = 1;
        uint32_t runningId = 0; // the timer whose callback runs, 0 when none
        bool stop = false;
        std::thread::id threadId;
    };

    static void Run(const std::shared_ptr<State>& state);
    static uint32_t NewIdLocked(State& state);

    std::shared_ptr<State> m_pState;
    std::thread m_Thread; // started with the first timer
};
