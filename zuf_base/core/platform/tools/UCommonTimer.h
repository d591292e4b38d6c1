#pragma once

#include "UTimeRep.h"
#include "ZufBaseExport.h"

class UCommonTimerImp;

// A stopwatch over the process-wide clock (UCommonTimerImp). StartT marks a
// start, Now reports the time since the last mark. A timer belongs to one
// thread at a time; it takes no lock.
class ZUF_BASE_EXPORT UCommonTimer
{
public:
    UCommonTimer();

    // Starts the clock for this timer when it is not timing yet; in every
    // case the start mark moves to now (a running timer restarts).
    void StartT();
    // Stops the clock for this timer when it is timing.
    void StopT();
    // Time since the last StartT (since 0:0 of the clock when never started).
    // It does not look at whether the timer is timing. A clock reading below
    // the start mark is the clock's 32-bit millisecond count wrapping, and
    // is counted across the wrap.
    UTimeRep Now();
    bool Timing() const { return mTiming; }

private:
    // Installs the clock of every timer; null puts the built-in clock back.
    static void Initialize(UCommonTimerImp* implementation);
    static UCommonTimerImp* Clock();
    void DelayAsTiming(uint32_t milliseconds);
    void DelayNotTiming(uint32_t milliseconds);

    // Lets the tests install a fake clock and reach the delays.
    friend class UCommonTimerTestAccess;

    static UCommonTimerImp* sImplementation;

    UTimeRep mStart;
    bool mTiming;
};
