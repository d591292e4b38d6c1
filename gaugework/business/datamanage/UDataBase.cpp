/*
 * Fallback bodies for the store interface: a concrete store such as UDBMeasManage overrides the
 * operations it supports and inherits these answers for the rest. No body reads its arguments,
 * keeps state or calls another, so nothing here depends on the order of calls. The bool queries,
 * saves and clears answer false, with one exception about report display, so a caller sees nothing
 * found or nothing done. The void operations return without effect and give the caller no sign of
 * it.
 */
#include "UDataBase.h"

// The defaults answer as a store that holds nothing: no rows, no texts, no
// change of the caller's outputs.

UDataBase::~UDataBase() = default;

bool UDataBase::HasDataInDB() { return false; }
void UDataBase::SavePatientInfo(const UMeasPatientInfoDataDef&) {}
// The caller's record keeps what it held and no result reports this, so the record needs
// meaningful contents before the call.
void UDataBase::GetPatientInfo(UMeasPatientInfoDataDef&) {}
bool UDataBase::GetDataList(std::vector<UMeasDBData>&, int32_t, const UMeasQualifier*) { return false; }
bool UDataBase::GetDataByGuid(std::vector<UMeasDBData>&, const UGUID&) { return false; }
// False is the only sign that no result was delivered; the record still holds its earlier contents
// and is to be read only after true.
bool UDataBase::GetDataByMethod(UMeasDBData&, int32_t, const UMeasQualifier*, UMeasMeanMethod) { return false; }
bool UDataBase::GetDataByIndex(UMeasDBData&, int32_t, const UMeasQualifier*, int32_t) { return false; }
// UDBMeasManage declares no version of its own, so it too answers DATA_TYPE_NONE for every item
// id.
DATA_TYPE UDataBase::GetDataType(int32_t) { return DATA_TYPE_NONE; }
void UDataBase::GetAllDataId(std::vector<int32_t>*) {}
// No failure value exists here: a caller cannot tell this fallback from a method that was chosen
// for the item.
UMeasMeanMethod UDataBase::GetRptDisplayMethod(int32_t, const UMeasQualifier*) { return MEAN_USE_LATEST; }
bool UDataBase::GetDataById(int32_t, std::vector<UMeasDBData>*) { return false; }
bool UDataBase::GetAllDataById(int32_t, std::vector<UMeasDBData>*, int32_t) { return false; }
bool UDataBase::GetAllMeasData(std::vector<UMeasDBData>*) { return false; }
bool UDataBase::SaveData(UUnivMeasData*, bool, std::vector<int32_t>*) { return false; }
// UDBMeasManage overrides only the pointer overload; its using-declaration keeps this one visible,
// since the override would otherwise hide it by name.
bool UDataBase::HasData(int32_t) { return false; }
bool UDataBase::HasData(UMeasDataInfo*) { return false; }
bool UDataBase::HasMeasDataById(int32_t) { return false; }
bool UDataBase::ClearDataItem(UMeasDataInfo*) { return false; }
bool UDataBase::ClearFindDataList_Int(UMeasDataInfo*) { return false; }
bool UDataBase::GetSpecialData(std::string&, int32_t, const char*, int32_t, UMeasAppendInfo) { return false; }
bool UDataBase::SaveSpecialData(const std::string&, int32_t, const char*, int32_t, UMeasAppendInfo) { return false; }
bool UDataBase::ClearSpecialData(int32_t, const char*) { return false; }
// The condition stays as passed in for either value of the flag: a caller that starts with -1
// still has -1 after the false.
bool UDataBase::GetVasRatioRefItemCond(int32_t, const std::string&, int32_t&, bool) { return false; }
bool UDataBase::SaveVasRatioRefItemCond(int32_t, const std::string&, int32_t, int32_t, bool) { return false; }
bool UDataBase::SaveMeasMethod(int32_t, const UMeasQualifier*, UMeasMeanMethod) { return false; }
void UDataBase::ReCalcItemValue(int32_t) {}
void UDataBase::HandleDataChanged(const UUnivMeasData*, int32_t) {}
bool UDataBase::GetAllRptDiagnoseData(std::vector<RptTemplateData>&) { return false; }
bool UDataBase::GetDiagnoseData(std::vector<std::string>*, const char*) { return false; }
bool UDataBase::SaveDiagnoseData(UUnivMeasData*) { return false; }
bool UDataBase::ClearDiagnoseDataItem(UMeasDataInfo*) { return false; }
bool UDataBase::SaveAssignedData(const UMeasDBAssignData&) { return false; }
bool UDataBase::GetAssignedData(const std::string&, std::vector<UMeasDBAssignData>&) { return false; }
bool UDataBase::ClearAssignedData(const std::string&) { return false; }
bool UDataBase::GetAllAssignedData(std::vector<UMeasDBAssignData>&) { return false; }
bool UDataBase::SaveAnalysisData(const std::string&, const std::string&, const std::string&) { return false; }
bool UDataBase::GetAnalysisData(std::string&, const std::string&, const std::string&) { return false; }
bool UDataBase::ClearAnalysisData(const std::string&) { return false; }
// A subclass that overrides just one of these two overloads hides the other from calls made
// through its own type, so UDBMeasManage overrides both.
bool UDataBase::ClearAnalysisData(const std::string&, const std::string&) { return false; }
bool UDataBase::GetAllFindData(std::vector<UMeasDBAnalysis>*) { return false; }
bool UDataBase::HasFindData_Int(int32_t, const std::string&) { return false; }
void UDataBase::UpdateDBDisplayState(int32_t) {}
// The one default that answers true: without a display state, an item counts as shown instead of
// dropping out of the report. UpdateItemDisplayState below records nothing, so the answer stays
// true after it.
bool UDataBase::IsItemDisplayInReport(int32_t) { return true; }
void UDataBase::UpdateItemDisplayState(int32_t) {}
bool UDataBase::GetFormula(std::string&, int32_t, const UMeasQualifier*, int32_t) { return false; }
bool UDataBase::SaveFormula(const std::string&, int32_t, const UMeasQualifier*, UMeasFormulaType) { return false; }
bool UDataBase::SaveRptUltraPicList(std::vector<std::string>*, const char*) { return false; }
bool UDataBase::SaveRptAnatomyPicList(std::vector<std::string>*, const char*) { return false; }
bool UDataBase::GetRptUltraPicList(std::vector<std::string>*, const char*) { return false; }
bool UDataBase::GetRptAnatomyPicList(std::vector<std::string>*, const char*) { return false; }
bool UDataBase::HasAnatomyPicData(const char*) { return false; }
bool UDataBase::GetRptTallywayFile(std::vector<std::string>&, std::vector<std::string>&, const char*) { return false; }
bool UDataBase::SaveRptTallywayFile(std::vector<std::string>&, std::vector<std::string>&, const char*) { return false; }
bool UDataBase::GetMeasGuidList(int32_t, const UMeasQualifier*, UDataIndex, std::vector<UGUID>&) { return false; }
bool UDataBase::GetElasSpcRptDataById(ElasReportDataType, int32_t, int32_t, int32_t, int32_t,
                                      std::vector<UElasSpcMeasItemData>&)
{
    // The list is not emptied: three rows collected by an earlier call are still there, so its
    // size does not tell whether this call found any.
    return false;
}
bool UDataBase::GetElasSpcRptDataByIndex(ElasReportDataType, int32_t, int32_t, int32_t, int32_t, int32_t,
                                         std::vector<UElasSpcMeasItemData>&)
{
    return false;
}
bool UDataBase::SaveSTQItemData(UElasSpcMeasItemData&) { return false; }
bool UDataBase::ClearElasSpecRptData(ElasReportDataType, int32_t, int32_t, int32_t, int32_t, int32_t) { return false; }
// Answers false even when the list already holds rows, whereas the UDBMeasManage override answers
// true for any list that is not empty afterwards.
bool UDataBase::GetCPPExportData(std::vector<UCPPExportData>&) { return false; }
