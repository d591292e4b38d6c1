#pragma once

// Reaches UCommonTimer's private clock installation and delays, so tests can
// run timers on a fake clock. Install a clock for a test and put the
// built-in one back with Initialize(nullptr) at its end.

#include "UCommonTimer.h"
#include "UCommonTimerImp.h"

class UCommonTimerTestAccess
{
public:
    static void Initialize(UCommonTimerImp* clock) { UCommonTimer::Initialize(clock); }
    static void DelayAsTiming(UCommonTimer& timer, uint32_t ms) { timer.DelayAsTiming(ms); }
    static void DelayNotTiming(UCommonTimer& timer, uint32_t ms) { timer.DelayNotTiming(ms); }
};
