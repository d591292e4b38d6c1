#include "UMachineMetricsLogItem.h"

#include <cstdio>

namespace
{
constexpr int32_t kMillisecondsPerDay = 86400000;

// Whole seconds from the boot time to the given time of day. A power-off
// earlier in the day than the boot means the machine ran past midnight, so
// one day is added rather than reporting a negative run time.
int32_t RunTimeSeconds(int32_t bootTimeOfDayMs, int32_t timeOfDayMs)
{
    int64_t span = static_cast<int64_t>(timeOfDayMs) - bootTimeOfDayMs;
    if (span < 0)
        span += kMillisecondsPerDay;
    return static_cast<int32_t>(span / 1000);
}
} // namespace

UTime UMachineMetricsLogItem::bootTime;

UMachineMetricsLogItem::UMachineMetricsLogItem() = default;

UMachineMetricsLogItem::UMachineMetricsLogItem(int32_t status, const UTime& time)
{
    if (status == MACHINE_POWER_ON)
        PowerOn(time);
    else if (status == MACHINE_POWER_OFF)
        PowerOff(time);
}

UMachineMetricsLogItem::UMachineMetricsLogItem(const UMachineMetricsLogItem& other) = default;
UMachineMetricsLogItem& UMachineMetricsLogItem::operator=(const UMachineMetricsLogItem& other) = default;

UMachineMetricsLogItem::UMachineMetricsLogItem(UMachineMetricsLogItem&& other)
    : UMachineMetricsLogItem(static_cast<const UMachineMetricsLogItem&>(other))
{
}

UMachineMetricsLogItem& UMachineMetricsLogItem::operator=(UMachineMetricsLogItem&& other)
{
    return *this = static_cast<const UMachineMetricsLogItem&>(other);
}

UMachineMetricsLogItem::~UMachineMetricsLogItem() = default;

const char* UMachineMetricsLogItem::GetLoggerName() const
{
    return "zuvavir.metrics.machine";
}

void UMachineMetricsLogItem::PowerOn(const UTime& time)
{
    bootTime = time;
}

void UMachineMetricsLogItem::PowerOff(const UTime& time)
{
    // The item carries the run time as its text; adding the shut-down and
    // the run time to the machine counters is the metrics manager's part.
    std::snprintf(m_szBuffer, sizeof(m_szBuffer), "RunTime:%d ", RunTimeSeconds(bootTime.GetMSecond(), time.GetMSecond()));
}
