#include "UCommonTimerImp.h"

#include "UMMTimerService.h"

#include <chrono>
#include <thread>

UCommonTimerImp::~UCommonTimerImp() = default;

uint32_t UCommonTimerImp::SystemMilliseconds()
{
    return UMMTimerService::Instance()->TimeGetTime();
}

void UCommonTimerImp::SplitMilliseconds(uint32_t milliseconds, uint32_t& seconds, uint32_t& microseconds)
{
    seconds = milliseconds / 1000u;
    microseconds = (milliseconds % 1000u) * 1000u;
}

void UCommonTimerImp::Now(uint32_t& seconds, uint32_t& microseconds)
{
    SplitMilliseconds(SystemMilliseconds(), seconds, microseconds);
}

void UCommonTimerImp::DelayAsTiming(uint32_t milliseconds)
{
    const uint32_t start = SystemMilliseconds();
    // Unsigned 32-bit subtraction counts the time across the clock's wrap.
    while (static_cast<uint32_t>(SystemMilliseconds() - start) < milliseconds)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void UCommonTimerImp::StartT() {}

void UCommonTimerImp::StopT() {}
