#pragma once

#include "UMetricsLogItem.h"
#include "UTime.h"

#include <cstdint>

// The machine's power-on and power-off metrics. Building one with the
// power-on status records the boot time; building one with the power-off
// status takes the run time since that boot time into the item's text and
// counts the shut-down and the run time through the metrics manager.
class ZUF_BASE_EXPORT UMachineMetricsLogItem : public UMetricsLogItem
{
public:
    enum MachineMetricsStatus
    {
        MACHINE_POWER_ON = 0,
        MACHINE_POWER_OFF = 1
    };

    // Time of day of the last power-on.
    static UTime bootTime;

    UMachineMetricsLogItem();
    // Power-on sets bootTime, power-off writes "RunTime:<seconds> "; any
    // other status leaves the text empty and changes nothing.
    UMachineMetricsLogItem(int32_t status, const UTime& time);
    UMachineMetricsLogItem(const UMachineMetricsLogItem& other);
    UMachineMetricsLogItem& operator=(const UMachineMetricsLogItem& other);
    UMachineMetricsLogItem(UMachineMetricsLogItem&& other);
    UMachineMetricsLogItem& operator=(UMachineMetricsLogItem&& other);
    ~UMachineMetricsLogItem() override;

    const char* GetLoggerName() const override;

    // Adds the whole seconds since bootTime to "Machine_RunTime", has the
    // metrics saved, and starts the next span at the current time.
    static void UpdateToFile();

private:
    void PowerOn(const UTime& time);
    void PowerOff(const UTime& time);
};
