#include "UReportDataHandleInterface.h"

// The defaults that the interface itself gives; the others are those of
// the handlers' common base.

UReportDataHandleInterface::~UReportDataHandleInterface() = default;

bool UReportDataHandleInterface::GetMeasValueStr(int, int, const std::string&, std::string&) { return false; }

void UReportDataHandleInterface::SaveMeasValue(int, int, const std::string&, const std::string&) {}

void UReportDataHandleInterface::SwapFLCMeasValue(std::string&, std::string&) {}

void UReportDataHandleInterface::GetEditRelaId(int, std::vector<int>&) {}

void UReportDataHandleInterface::GetEMData(int, int&, int) {}

void UReportDataHandleInterface::SaveEMData(int, int, int) {}

void UReportDataHandleInterface::GetSubRptModuleData(std::vector<std::pair<int, std::string>>&, int&) {}

void UReportDataHandleInterface::UpdateSubReport(int) {}

void UReportDataHandleInterface::HandleAllDataMethodChanged(int) {}

bool UReportDataHandleInterface::GetAnalysisItem(int, int, int, std::vector<int>&) { return true; }

bool UReportDataHandleInterface::GetAnalysisItem(int, int, int, int&) { return true; }

bool UReportDataHandleInterface::SaveAnalysisItem(int, int, int, const std::vector<int>&) { return true; }

bool UReportDataHandleInterface::SaveAnalysisItem(int, int, int, int) { return true; }

bool UReportDataHandleInterface::GetThyroidAnalysisItem(int, int, int, std::vector<int>&) { return true; }

bool UReportDataHandleInterface::GetThyroidAnalysisItem(int, int, int, int&) { return true; }

bool UReportDataHandleInterface::SaveThyroidAnalysisItem(int, int, int, const std::vector<int>&) { return true; }

bool UReportDataHandleInterface::SaveThyroidAnalysisItem(int, int, int, int) { return true; }

bool UReportDataHandleInterface::GetMassPositionInfo(int, int, int&, int&, int&, bool) { return false; }

void UReportDataHandleInterface::HandleRowDatDeleted(int, const std::string&, int) {}

bool UReportDataHandleInterface::PrepareElasExportData(std::string&) { return false; }

void UReportDataHandleInterface::GetReportMethodSwitchPtr(UReportDataMethodSwitchInterface*&) {}
