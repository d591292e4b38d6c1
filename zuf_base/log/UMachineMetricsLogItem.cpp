#include "UMachineMetricsLogItem.h"

#include "UMetricsClock.h"
#include "UMetricsManager.h"

#include <cstdio>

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
    const int32_t runTime = UMetricsClock::ElapsedSeconds(bootTime, time);
    std::snprintf(m_szBuffer, sizeof(m_szBuffer), "RunTime:%d ", runTime);
    UMetricsManager* metrics = UMetricsManager::Instance();
    metrics->IncreaseMachineInfo("Machine_ShutdownCnt", 1);
    metrics->IncreaseMachineInfo("Machine_RunTime", static_cast<uint32_t>(runTime));
    if (ULogDBSaveHelperBace* helper = metrics->GetSaveHelper())
        helper->SaveMachineInfoToDB();
}

void UMachineMetricsLogItem::UpdateToFile()
{
    const UTime now = UMetricsClock::TimeOfDay();
    UMetricsManager* metrics = UMetricsManager::Instance();
    metrics->IncreaseMachineInfo("Machine_RunTime", static_cast<uint32_t>(UMetricsClock::ElapsedSeconds(bootTime, now)));
    if (ULogDBSaveHelperBace* helper = metrics->GetSaveHelper())
        helper->SaveMachineInfoToDB();
    bootTime = now;
}
