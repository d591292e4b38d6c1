#pragma once

// Time-out handling shared by the POSIX implementations of the platform
// layer (not exported). Waits use steady_clock, which is CLOCK_MONOTONIC
// here, so a change of the wall clock never shortens or stretches them.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace UOperationSystem::PosixWait
{
// A wait span in milliseconds; Forever waits without limit.
constexpr int64_t Forever = -1;

// Milliseconds as the callers give them: 0xFFFFFFFF waits without limit.
inline int64_t FromMilliseconds(uint32_t ms)
{
    return ms == 0xFFFFFFFFu ? Forever : static_cast<int64_t>(ms);
}

// Ticks of 10 ms: 0 and 0xFFFFFFFF pass unchanged, everything else is
// multiplied by 10 (in 64 bits, so long waits never wrap).
inline int64_t FromTicks(uint32_t ticks)
{
    return ticks == 0xFFFFFFFFu ? Forever : static_cast<int64_t>(ticks) * 10;
}

// Waits until pred holds or the span ends; true when pred holds. A span of
// 0 only tests pred.
template <class Pred>
bool WaitFor(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, int64_t span, Pred pred)
{
    if (span == Forever)
    {
        cv.wait(lock, pred);
        return true;
    }
    if (span <= 0)
        return pred();
    return cv.wait_until(lock, std::chrono::steady_clock::now() + std::chrono::milliseconds(span), pred);
}

// Sleeps the calling thread; Forever never returns, 0 yields the processor.
void Sleep(int64_t span);
} // namespace UOperationSystem::PosixWait
