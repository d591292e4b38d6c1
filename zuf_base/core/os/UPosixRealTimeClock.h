#pragma once

#include "UPALFactory.h"

namespace UOperationSystem
{
// The machine's local date and time, read and set through USystemClock.
// Setting replaces the date fields or the time fields of the current local
// time; fields out of range (month 13, 31 April, hour 24...) are refused
// with 1 instead of being carried into the next unit.
class ZUF_BASE_EXPORT UPosixRealTimeClock : public URealTimeClockBase
{
public:
    UPosixRealTimeClock();
    ~UPosixRealTimeClock() override;

    // Out-parameters may be null. 0, or 1 when the clock cannot be read.
    int Date(int* year, int* month, int* day) override;
    int SetDate(int year, int month, int day) override;
    int Time(int* hour, int* minute, int* second, int* millisecond) override;
    int SetTime(int hour, int minute, int second, int millisecond) override;
};
} // namespace UOperationSystem
