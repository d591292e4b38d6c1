#pragma once

#include "UPALFactory.h"

#include <cstdint>

namespace UOperationSystem
{
// Ticks of 10 ms from the monotonic clock. The count is taken from the
// clock's milliseconds cut to 32 bits, so it wraps exactly when a 32-bit
// millisecond counter wraps (after about 49.7 days).
class ZUF_BASE_EXPORT UPosixTickClock : public UTickClockBase
{
public:
    UPosixTickClock();
    ~UPosixTickClock() override;

    uint32_t TickCount() override;

    // The tick count for a monotonic clock reading in milliseconds.
    static uint32_t TicksOfMilliseconds(uint64_t milliseconds);
    // Milliseconds of the monotonic clock (CLOCK_MONOTONIC).
    static uint64_t MonotonicMilliseconds();
};
} // namespace UOperationSystem
