/*
 * Neutral defaults for a selector: a derived class that overrides only GetMethodList reports no
 * switch, no new default and no change.
 */
#include "UReportDataMethodSwitchInterface.h"

bool UReportDataMethodSwitchInterface::HandleMethodSwitch(int, int) { return false; }

bool UReportDataMethodSwitchInterface::HandleMethodAsDefault(int, int) { return false; }

bool UReportDataMethodSwitchInterface::IsMethodChange(int) { return false; }

void UReportDataMethodSwitchInterface::SavePresetMethod() {}

UReportDataMethodSwitchInterface::~UReportDataMethodSwitchInterface() = default;
