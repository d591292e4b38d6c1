#pragma once

#include "UTime.h"

#include <cstdint>
#include <string>

// The wall clock as the metrics read it: local date and time of day from the
// machine's clock (USystemClock, which tests replace). The metrics are
// counted from any thread, also where no main task keeps the system timer's
// cache fresh, so they read the clock itself.
class UMetricsClock
{
public:
    // The local time of day in whole seconds (milliseconds 0); midnight when
    // the clock cannot be read.
    static UTime TimeOfDay();
    // Today's local date as "%04d.%02d.%02d" (year, month, day); the empty
    // text when the clock cannot be read.
    static std::string Today();

    // Whole seconds from one time of day to a later one. Only times of day
    // are kept, so a later time that reads earlier than the start lies on
    // the next day: the span then counts across midnight, never negative.
    static int32_t ElapsedSeconds(const UTime& from, const UTime& to);
};
