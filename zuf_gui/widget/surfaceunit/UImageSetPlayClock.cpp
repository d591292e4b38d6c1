/*
 * Hands out the clock that paces frame play: the installed one if there is any, else a system
 * clock built on first use. The installed pointer is atomic, so it can be swapped while other
 * threads ask for it, but a caller that kept an earlier result goes on with that clock.
 */
#include "UImageSetPlayClock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
class SystemPlayClock : public UImageSetPlayClock
{
public:
    // Counts microseconds, which must agree with the 1000000 that Frequency gives.
    int64_t Counter() override
    {
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    int64_t Frequency() override { return 1000000; }
    void Sleep(int milliseconds) override
    {
        if (milliseconds > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

SystemPlayClock& SystemClock()
{
    static SystemPlayClock clock;
    return clock;
}

std::atomic<UImageSetPlayClock*>& Installed()
{
    static std::atomic<UImageSetPlayClock*> clock{nullptr};
    return clock;
}
} // namespace

UImageSetPlayClock* UImageSetPlayClock::Current()
{
    UImageSetPlayClock* clock = Installed().load();
    return clock != nullptr ? clock : &SystemClock();
}

void UImageSetPlayClock::Install(UImageSetPlayClock* clock)
{
    Installed().store(clock);
}
