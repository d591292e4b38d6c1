#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

// The clock behind every UCommonTimer. The built-in one reads the system's
// 32-bit millisecond clock (monotonic, counted from system start, wrapping
// after about 49.7 days); another clock may be installed in its place.
class ZUF_BASE_EXPORT UCommonTimerImp
{
public:
    UCommonTimerImp() = default;
    virtual ~UCommonTimerImp();

    // Waits at least the given time (across a wrap of the clock too).
    virtual void DelayAsTiming(uint32_t milliseconds);
    // Reads the clock.
    virtual void Now(uint32_t& seconds, uint32_t& microseconds);
    // The clock is about to be used / is no longer used.
    virtual void StartT();
    virtual void StopT();

protected:
    // The system's 32-bit millisecond clock (UMMTimerService::TimeGetTime:
    // the monotonic clock cut to 32 bits, so it wraps as the millisecond
    // counter it stands for does).
    static uint32_t SystemMilliseconds();
    // Splits a millisecond reading into seconds and microseconds (1 ms steps).
    static void SplitMilliseconds(uint32_t milliseconds, uint32_t& seconds, uint32_t& microseconds);
};
