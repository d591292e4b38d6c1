/*
 * Holds the process-wide clock pointer in an atomic, which starts at the real clock and is swapped
 * whole by Install.
 */
#include "USystemClock.h"

#include <atomic>

namespace
{
class URealSystemClock : public USystemClock
{
public:
    bool Now(timespec* now) override { return now && clock_gettime(CLOCK_REALTIME, now) == 0; }
    bool Set(const timespec& when) override { return clock_settime(CLOCK_REALTIME, &when) == 0; }
};

URealSystemClock g_RealClock;
std::atomic<USystemClock*> g_Installed{&g_RealClock};
} // namespace

USystemClock::~USystemClock() = default;

USystemClock* USystemClock::Instance()
{
    return g_Installed.load();
}

USystemClock* USystemClock::Install(USystemClock* clock)
{
    // Handing the returned pointer to a later Install restores the earlier clock.
    return g_Installed.exchange(clock ? clock : &g_RealClock);
}
