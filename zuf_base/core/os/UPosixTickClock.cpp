#include "UPosixTickClock.h"

#include <ctime>

namespace UOperationSystem
{
UPosixTickClock::UPosixTickClock() = default;
UPosixTickClock::~UPosixTickClock() = default;

uint32_t UPosixTickClock::TickCount()
{
    return TicksOfMilliseconds(MonotonicMilliseconds());
}

uint32_t UPosixTickClock::TicksOfMilliseconds(uint64_t milliseconds)
{
    return static_cast<uint32_t>(milliseconds) / 10u;
}

uint64_t UPosixTickClock::MonotonicMilliseconds()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}
} // namespace UOperationSystem
