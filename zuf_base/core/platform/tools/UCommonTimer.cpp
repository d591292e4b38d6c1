#include "UCommonTimer.h"

#include "UCommonTimerImp.h"
#include "UException.h"

namespace
{
// The built-in clock is made once and never destroyed, so timers used by
// other objects' destructors at process exit still have a clock.
UCommonTimerImp* BuiltInClock()
{
    static UCommonTimerImp* const clock = new UCommonTimerImp;
    return clock;
}
} // namespace

// Set while the library loads.
UCommonTimerImp* UCommonTimer::sImplementation = BuiltInClock();

UCommonTimerImp* UCommonTimer::Clock()
{
    // A timer used by another library's start-up before this library's own
    // static initialisation ran still reads the built-in clock.
    return sImplementation ? sImplementation : BuiltInClock();
}

UCommonTimer::UCommonTimer() : mStart(), mTiming(false) {}

void UCommonTimer::Initialize(UCommonTimerImp* implementation)
{
    sImplementation = implementation ? implementation : BuiltInClock();
}

void UCommonTimer::StartT()
{
    if (!mTiming)
    {
        Clock()->StartT();
        mTiming = true;
    }
    uint32_t seconds = 0;
    uint32_t microseconds = 0;
    Clock()->Now(seconds, microseconds);
    mStart.Reset(seconds, microseconds);
}

void UCommonTimer::StopT()
{
    if (mTiming)
    {
        Clock()->StopT();
        mTiming = false;
    }
}

UTimeRep UCommonTimer::Now()
{
    uint32_t seconds = 0;
    uint32_t microseconds = 0;
    Clock()->Now(seconds, microseconds);
    const UTimeRep now(seconds, microseconds);
    if (mStart <= now)
        return UTimeRep::Elapsed(now, mStart);
    // The clock is a 32-bit millisecond count, which never runs backwards
    // but wraps to 0 after about 49.7 days: a reading below the start mark
    // means it wrapped meanwhile, and the unsigned 32-bit difference of the
    // two counts is the time that passed.
    const uint32_t milliseconds = now.ToMillisecond() - mStart.ToMillisecond();
    return UTimeRep(milliseconds / 1000u, (milliseconds % 1000u) * 1000u);
}

void UCommonTimer::DelayAsTiming(uint32_t milliseconds)
{
    ZUF_ASSERT(mTiming);
    Clock()->DelayAsTiming(milliseconds);
}

void UCommonTimer::DelayNotTiming(uint32_t milliseconds)
{
    StartT();
    DelayAsTiming(milliseconds);
    StopT();
}
