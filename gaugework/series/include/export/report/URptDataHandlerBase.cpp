/*
 * Gives report handlers a do-nothing answer for operations they do not override, plus working
 * transaction control. Start, commit and roll back take the same path: GetReportDataManager picks
 * a manager by the mini flag, StoreOf follows it to its database interface and store, and the
 * store's own transaction state decides whether the call goes through. The remaining operations
 * ignore their arguments, keep no state and leave reference and pointer outputs untouched. A
 * setter therefore has no effect on the matching getter, and a caller must initialise its outputs
 * first.
 */
#include "URptDataHandlerBase.h"

#include "UDBInterface.h"
#include "UDataBase.h"
#include "UReportDataManagerV2.h"

// Both start null, and while the chosen one is null the transaction calls do nothing.
UReportDataManagerV2* URptDataHandlerBase::s_pCurrentReportDataManager = nullptr;
UReportDataManagerV2* URptDataHandlerBase::s_pMiniRptDataManager = nullptr;

namespace
{
// The measurement store of the manager's database interface, or null.
UDataBase* StoreOf(UReportDataManagerV2* p_manager)
{
    // The interface is checked along with the manager because it is dereferenced next; the store
    // it returns may still be null, which the callers test.
    if (p_manager == nullptr || p_manager->GetDBInterface() == nullptr)
        return nullptr;
    return p_manager->GetDBInterface()->GetDataSource();
}
} // namespace

URptDataHandlerBase::~URptDataHandlerBase() = default;

UReportDataManagerV2* URptDataHandlerBase::GetReportDataManager()
{
    // There is no fallback: a mini-report handler gets null while no mini manager is set, even if
    // a current one exists.
    return m_bMiniRpt ? s_pMiniRptDataManager : s_pCurrentReportDataManager;
}

void URptDataHandlerBase::CommitTransaction()
{
    // GetReportDataManager is virtual, so a derived class that overrides it also redirects the
    // three transaction calls to its own manager's store.
    UDataBase* p_store = StoreOf(GetReportDataManager());
    // Without an open transaction the call is a no-op, so a second commit in a row does not reach
    // the store.
    if (p_store != nullptr && p_store->IsDBInTransaction())
        p_store->CommitTransaction();
}

void URptDataHandlerBase::RollBack()
{
    UDataBase* p_store = StoreOf(GetReportDataManager());
    // Undoes the whole open transaction, whoever started it: the handler keeps no record of its
    // own starts.
    if (p_store != nullptr && p_store->IsDBInTransaction())
        p_store->RollBack();
}

void URptDataHandlerBase::StartTransaction()
{
    UDataBase* p_store = StoreOf(GetReportDataManager());
    // Transactions do not nest here. Start, Start, Commit, Commit opens one and ends it at the
    // first Commit; writes made after that are outside it.
    if (p_store != nullptr && !p_store->IsDBInTransaction())
        p_store->StartTransaction();
}

// SaveDiagnoseValue drops its text, so what was saved is not read back here.
std::string URptDataHandlerBase::GetDiagnoseValue() { return {}; }

void URptDataHandlerBase::SaveDiagnoseValue(const std::string&) {}

void URptDataHandlerBase::StopImageAutoPlay() {}

// n_day keeps the caller's value, so a preset marker value shows whether a handler filled it in.
void URptDataHandlerBase::GetPatientInfoDate(int&) {}

// str_value is not cleared: a string reused from an earlier lookup still holds the value of the
// previous key.
void URptDataHandlerBase::GetFindDataValue(const std::string&, int, const std::string&, std::string&) {}

void URptDataHandlerBase::SaveFindDataValue(const std::string&, int, const std::string&, const std::string&) {}

void* URptDataHandlerBase::SpareA() { return nullptr; }

void URptDataHandlerBase::SpareB() {}

void URptDataHandlerBase::SpareC() {}

void URptDataHandlerBase::EndMeasDataThread() {}

void URptDataHandlerBase::SpareD() {}

void URptDataHandlerBase::SpareE(const std::string&, int, const std::string&, void*) {}

void URptDataHandlerBase::SpareF(const std::string&, int, const std::string&, void*) {}

void URptDataHandlerBase::SaveFindDataValueByType(const std::string&, int, const std::string&, const std::string&) {}

void URptDataHandlerBase::GetFindDataValueByType(const std::string&, int, const std::string&, std::string&) {}

void URptDataHandlerBase::StartParseReportTemplate() {}

// The archive pointer and the patient data are dropped too; a handler that needs them later has to
// override this and keep them.
void URptDataHandlerBase::InitReportData(UPatientArchives*, int, int, int, const UGUID&, int, int, const std::string&, const UMeasPatientInfoDataDef&) {}

void URptDataHandlerBase::InitReportDataByExamGuid(UPatientArchives*, int, int, int, const UGUID&, int, const std::string&, int, const std::string&, const UMeasPatientInfoDataDef&) {}

void URptDataHandlerBase::EndReportEdit(bool) {}

void URptDataHandlerBase::EndMeasDataEdit(bool) {}

void URptDataHandlerBase::NotifyMeasManager() {}

// SetCurFetus does not change this answer: after SetCurFetus(2) the result is still 1.
int URptDataHandlerBase::GetCurFetus() { return 1; }

int URptDataHandlerBase::GetCurElasMetric() { return 1; }

// Neither the list nor n_current is written, so check the list's size before using n_current as an
// index.
void URptDataHandlerBase::GetReportTemplateList(std::vector<std::pair<std::string, std::string>>&, int&) {}

void URptDataHandlerBase::ChangeReportTemplate(const std::string&) {}

void URptDataHandlerBase::SetCurReportTemplate(const std::string&) {}

void URptDataHandlerBase::SetCurFetus(int) {}

void URptDataHandlerBase::SetCurElasMetric(int) {}

void URptDataHandlerBase::GetCurReportTemplateInfo(int&, std::string&) {}

void URptDataHandlerBase::SetExamIndex(int, int, const std::string&) {}

void URptDataHandlerBase::GetCurReportTemplateName(std::string&) {}

void URptDataHandlerBase::GetAppRegionList(std::vector<std::string>&, std::vector<std::string>&, std::string&) {}

void URptDataHandlerBase::ClearMeasDataByTemplate() {}

void URptDataHandlerBase::ClearGeneralTemplateData() {}

// Null stands for no find page; a caller has to test it before use.
UFindPageData* URptDataHandlerBase::GetFindPageData() { return nullptr; }

// False tells that no analysis was set up, which fits the empty save and cancel below.
bool URptDataHandlerBase::InitAnalyzeData(const std::string&) { return false; }

void URptDataHandlerBase::SaveAnalyzeData() {}

void URptDataHandlerBase::CancelAnalyzeData() {}

void URptDataHandlerBase::GetPatInfo(SPatInfoPageData&) {}

void URptDataHandlerBase::SavePatInfoItemValue(const std::string&, int, const std::string&, const std::string&) {}

void URptDataHandlerBase::GetPatInfoItemValue(const std::string&, int, const std::string&, std::string&) {}

void URptDataHandlerBase::SetGrowthCurveLayoutFunction(const TrendLayoutFunction&) {}

void URptDataHandlerBase::SetFetusList(const std::vector<int>&) {}

void URptDataHandlerBase::MeasValueChange(std::vector<int>&) {}

int URptDataHandlerBase::GetGrowthCurveItemsNum() { return 0; }

void URptDataHandlerBase::SetFGItemPrintFlag(int, bool) {}

// True for every item, even after SetFGItemPrintFlag(n, false). A handler that stores the flag
// must override both for it to take effect.
bool URptDataHandlerBase::IsFGItemPrint(int) { return true; }

void URptDataHandlerBase::ClearGrowthCurveList() {}

// Adds no elements and releases none that vec_out already holds.
void URptDataHandlerBase::GetGrowthCurveInfo(std::vector<GROWTH_CURVE_ITEM_INFO*>&, int, int) {}

void URptDataHandlerBase::GetGrowthCurveXHTMLSnippet(GROWTH_CURVE_ITEM_INFO*, std::tuple<int, int, int>, const std::string&, const std::string&, const std::string&) {}

std::pair<std::string, std::string> URptDataHandlerBase::GetClinicAndUSGAStr() { return {}; }

void URptDataHandlerBase::SetGAType(int) {}

int URptDataHandlerBase::GetGAType() { return 0; }

void URptDataHandlerBase::SetGrowthCompareLayoutFunction(const GrowthCompareLayoutFunction&) {}

void URptDataHandlerBase::GetGrowthCompareSnippet(GROWTH_COMPARE_LAYOUT_DATA*, int) {}

// With one page of one item, a paging loop runs once, and the snippet call for that page leaves
// the data as it was passed in.
int URptDataHandlerBase::GetPageNum() { return 1; }

int URptDataHandlerBase::GetCurPageItemsNum() { return 1; }

void URptDataHandlerBase::SetFetusCompareLayoutFunction(const FetusCompareLayoutFunction&) {}

void URptDataHandlerBase::GetFetusCompareSnippet(int, FETUS_COMPARE_LAYOUT_DATA*) {}

bool URptDataHandlerBase::SaveRptUltraPicList(std::vector<std::string>&) { return false; }

void URptDataHandlerBase::GetRptUltraPicList(std::vector<std::string>&) {}

// Entries already in the map stay, so a reused map can show modules of an earlier report.
void URptDataHandlerBase::GetSubRptModuleMap(std::map<int, bool>&) {}

bool URptDataHandlerBase::IsGrowthCurveAvailable() { return false; }

bool URptDataHandlerBase::IsFetusReport() { return false; }

void URptDataHandlerBase::GetIMTXHTMLSnippet(std::vector<IMT_CURVE_ITEM_INFO*>&, std::tuple<int, int, int>, std::tuple<int, int, int>, int, const std::string&, const std::string&, const std::string&) {}

void URptDataHandlerBase::GetIMTCurveInfo(std::vector<IMT_CURVE_ITEM_INFO*>&, int) {}

void URptDataHandlerBase::GetIMTPrintCurveInfo(int, int, int, int, int, std::vector<IMT_CURVE_ITEM_INFO*>&, int) {}

void URptDataHandlerBase::SetIMTLayoutFunction(const TrendLayoutFunction&) {}

std::vector<int> URptDataHandlerBase::GetIMTOpIdVector() { return {}; }

void URptDataHandlerBase::SetIMTDisOpID(int) {}

// False for any id, though GetIMTOpIdVector lists none, so this answer alone does not show that an
// operation exists.
bool URptDataHandlerBase::IsOpDataEmpty(int) { return false; }

void URptDataHandlerBase::SetIMTTrendFormat(int) {}

bool URptDataHandlerBase::IsRIMTReport() { return false; }

void URptDataHandlerBase::GetRIMTCurveInfo(std::vector<IMT_CURVE_ITEM_INFO*>&) {}

void URptDataHandlerBase::SetRIMTLayoutFunction(const TrendLayoutFunction&) {}

void URptDataHandlerBase::SetRealIMTDisOpID(int) {}

void URptDataHandlerBase::GetPatientLMPValue(int&) {}

void URptDataHandlerBase::SetIVFLayoutFunction(const TrendLayoutFunction&) {}

void URptDataHandlerBase::GetIVFCurveInfo(std::vector<IVF_CURVE_ITEM_INFO*>&) {}

void URptDataHandlerBase::GetFLCTableInfo(FLC_CURVE_ITEM_INFO*, int) {}

void URptDataHandlerBase::GetFLCCurveInfo(FLC_CURVE_ITEM_INFO*, int, int) {}

void URptDataHandlerBase::GetFLCItemList(std::vector<UMeasReportData*>&, int) {}

void URptDataHandlerBase::SetFLCLayoutFunction(const TrendLayoutFunction&) {}

void URptDataHandlerBase::InitFLCData() {}

// False lets a caller pass over the table, curve and item calls, whose outputs are not filled
// here.
bool URptDataHandlerBase::HasFLCData() { return false; }

void URptDataHandlerBase::GetQASCurveInfo(std::vector<CURVE_ITEM_INFO*>&) {}

void URptDataHandlerBase::SetQASLayoutFunction(const TrendLayoutFunction&) {}

void URptDataHandlerBase::SpareG() {}

void URptDataHandlerBase::SpareH() {}

void URptDataHandlerBase::GetRptTallywayFile(std::vector<std::string>&, std::vector<std::string>&, const char*) {}

void URptDataHandlerBase::SaveRptTallywayFile(std::vector<std::string>&, std::vector<std::string>&, const char*) {}

// Stays false after SetIVFHistRptFlag(true), since the flag is not stored.
bool URptDataHandlerBase::IsIVFHistReport() { return false; }

void URptDataHandlerBase::SetIVFHistRptFlag(bool) {}

void URptDataHandlerBase::SetSubRptType(const std::string&) {}

void URptDataHandlerBase::SpareI() {}

void URptDataHandlerBase::SpareJ() {}

bool URptDataHandlerBase::CheckHistoryExamDate() { return false; }

// -1 is outside the modules 1, 5 and 6 for which UReportDataMethodSwitchImpl changes values; that
// class asks the manager, though, not the handler.
int URptDataHandlerBase::GetCurDisplayReportModule() { return -1; }

void URptDataHandlerBase::SetCurDisplayReport(int) {}

void URptDataHandlerBase::SetIsPrintView(bool) {}
