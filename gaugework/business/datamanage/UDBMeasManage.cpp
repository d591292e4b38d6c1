/*
 * Stores, reads and clears the measurement results of one patient and keeps the results calculated
 * from them in step. Calls check their arguments and then go to the UMeasDBService created in the
 * constructor, either directly or by handing it to static functions of the row classes. Saves that
 * can influence other items afterwards notify m_pCalculator, which may be absent and is therefore
 * tested before use. Results that belong together, such as an array with its mean and deviation,
 * are written inside one savepoint by SaveAsOneSet. CheckData runs the consistency passes over
 * stored rows, and their order matters because the later ones work on what the earlier ones left.
 */
#include "UDBMeasManage.h"

#include "UBaseMeasItemDefEx.h"
#include "UDBManage.h"
#include "UDBSession.h"
#include "UDAGDataAccessor.h"
#include "UDateConvertor.h"
#include "UElasRptResultData.h"
#include "UElasSpcMeasGroupData.h"
#include "UException.h"
#include "UMeasDBAnalysis.h"
#include "UMeasDBAssignData.h"
#include "UMeasBasicUtils.h"
#include "UMeasDAG.h"
#include "UMeasDBCalcHandlerBase.h"
#include "UMeasDBDataPersister.h"
#include "UMeasDBMeasTypeDef.h"
#include "UMeasDBRptTemplateData.h"
#include "UMeasDBService.h"
#include "UMeasDBSpecialData.h"
#include "UMeasDataInfo.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasIdGenerator.h"
#include "UMeasOpResultTools.h"
#include "UMeasQualifier.h"
#include "UStrConvertor.h"
#include "UUnivMeasData.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// Must be set before the first object is constructed, since the constructor calls it just once per
// object. While it is null, objects still store and read data, but nothing is recalculated after a
// save.
UDBMeasManage::CalculatorCreator UDBMeasManage::m_pCalculatorCreator = nullptr;

namespace
{
// Reports name this file as the place of the failed check.
constexpr const char* kSourceFile = "gaugework/business/datamanage/UDBMeasManage";

// Marks a UResultDataItem that carries the measured value itself. SaveData tests for it before it
// forces index 0, and ClearDataItem expects it in m_nDataItemId.
constexpr int32_t kMeasValueKind = 0;
constexpr int32_t kMethodChangeKind = 6;
constexpr int32_t kNoValueType = 16;
// The "any index" that callers put into UMeasDataInfo::m_nIndex. The storage functions are given
// kEveryIndex instead, so HasData and ClearDataItem translate -8 into -100 before they pass it on.
constexpr int32_t kAnyIndex = -8;
constexpr int32_t kEveryIndex = -100;
// Passed in place of a qualifier text when a check or deletion is not tied to one qualifier.
// ClearDataItem substitutes it for an empty text, but only together with kAnyIndex.
constexpr const char* kEveryQualifier = "undefined";
// The index under which the handler is told of a changed combining method.
constexpr int32_t kMethodChangeIndex = -3;
// The item whose measured value always lives at index 0.
constexpr int32_t kSingleValueItem = 113310;
// These two are cast to UMeasAppendInfo and tell apart the two reference conditions that a ratio
// item keeps as special data. Saving and reading must use the same pair.
constexpr int32_t kVasRatioFirstKind = 4;
constexpr int32_t kVasRatioSecondKind = 5;
// "PictureType" of the report template rows this database keeps.
constexpr int32_t kDiagnoseType = 1;
constexpr int32_t kUltraPictureType = 2;
constexpr int32_t kAnatomyPictureType = 3;
constexpr int32_t kTallywayFirstType = 4;
constexpr int32_t kTallywaySecondType = 5;
constexpr int32_t kLocationCategory = 1;

// Callers do not rely on this ending the call: after it they return a failure value themselves or
// deliberately carry on, so a new use has to decide which of the two it needs.
void Report(const char* sz_condition, int n_line)
{
    UException::Assert(sz_condition, "", kSourceFile, n_line);
}

// A qualifier read from its text; a text that is empty or does not parse
// gives the qualifier without any category.
UMeasQualifier QualifierFromText(const std::string& str_text)
{
    // Checked before construction so that an empty text skips parsing altogether. Both early
    // returns give the same result, so callers cannot tell an empty text from a malformed one.
    if (str_text.empty())
        return UMeasQualifier();
    UMeasQualifier qualifier(str_text);
    if (!qualifier.ParseQualifierString())
        return UMeasQualifier();
    return qualifier;
}

// A null qualifier and one without text both end up as an empty string, so callers of the
// pointer-based methods may pass null for "no qualifier".
std::string QualifierText(const UMeasQualifier* p_qualifier)
{
    return p_qualifier != nullptr ? p_qualifier->GetQualifier() : std::string();
}

// The decimal number at the start of a text; false when there is none or it
// does not fit an int.
bool ParseInt(const std::string& str_text, int32_t& n_value)
{
    // strtol sets errno on overflow but never resets it, so a leftover ERANGE from an earlier call
    // would make a good number look out of range.
    errno = 0;
    char* p_end = nullptr;
    const long n = std::strtol(str_text.c_str(), &p_end, 10);
    // p_end still at the start means no digits were read. ERANGE catches overflow of long, and the
    // two comparisons catch values that fit a 64-bit long but not an int. Trailing text is
    // accepted: "12abc" gives 12, while "abc" and "3000000000" give false and leave n_value
    // untouched.
    if (p_end == str_text.c_str() || errno == ERANGE || n < INT32_MIN || n > INT32_MAX)
        return false;
    n_value = static_cast<int32_t>(n);
    return true;
}

bool IsReportedSaveItem(int32_t n_item_id)
{
    return (n_item_id >= 8048 && n_item_id <= 8054) || (n_item_id >= 9000 && n_item_id <= 9013);
}

// Narrower than the first range of IsReportedSaveItem: 8053 and 8054 are reported on save but do
// not count here. SaveAnalysisData uses this to decide whether the handler has to be told.
bool IsFetalProfileItem(int32_t n_item_id) { return n_item_id >= 8048 && n_item_id <= 8052; }

// Guards the static_cast to UBaseMeasItemDefEx in GetRptDisplayMethod. A type added to this range
// must really be an object of that class, or the cast there is undefined.
bool IsItemNodeType(int32_t n_type) { return n_type >= 20 && n_type <= 27; }
} // namespace

// A missing creator or a creator that returns null is reported but does not stop construction, so
// the object is usable for plain storage without a calculation handler.
UDBMeasManage::UDBMeasManage(const UMeasPatientInfoDataDef& info) : m_PatientInfo(info)
{
    // Saves and reads consult the definitions: make sure they exist.
    UMeasDefManagerEx::GetInstance();
    if (m_pCalculatorCreator == nullptr)
    {
        Report("m_pCalculatorCreator", __LINE__);
    }
    else
    {
        m_pCalculator = m_pCalculatorCreator();
        if (m_pCalculator == nullptr)
            Report("m_pCalculator", __LINE__);
        else
            m_pCalculator->SetMeasDB(this);
    }
    m_pDBService = new UMeasDBService(UMeasDBService::s_szMemoryPath);
}

UDBMeasManage::~UDBMeasManage()
{
    // The handler goes first because it was given this object, whose calls all run through the
    // service. In the reverse order its destructor could reach a service that has already been
    // freed.
    delete m_pCalculator;
    m_pCalculator = nullptr;
    delete m_pDBService;
    m_pDBService = nullptr;
}

// The result is false only when the input type is OBEDD_NONE and the stored input date is valid. A
// missing or malformed date therefore counts as using the table, even with no input type chosen.
bool UDBMeasManage::IsUsedGATable() const
{
    if (m_PatientInfo.m_eGAInputType != OBEDD_NONE)
        return true;
    return !UDateConvertor::valid_date(m_PatientInfo.m_nGAInputDate);
}

bool UDBMeasManage::IsTempDB() { return false; }

bool UDBMeasManage::HasDataInDB() { return m_pDBService->HasDataInDB(); }

void UDBMeasManage::StartTransaction() { m_pDBService->m_pSession->StartTransaction(); }

void UDBMeasManage::CommitTransaction()
{
    m_pDBService->m_pSession->CommitTransaction();
    // Set on each commit, whether or not the transaction wrote anything. RollBack leaves the flag
    // alone, so a change marked before the rollback stays marked.
    m_bDataChanged = true;
}

void UDBMeasManage::RollBack() { m_pDBService->m_pSession->RollBack(); }

bool UDBMeasManage::IsDBInTransaction()
{
    UDBManage* p_manage = m_pDBService->m_pSession->GetDBManage();
    // A session without a database manager counts as being outside a transaction.
    return p_manage != nullptr && p_manage->IsDBInTransaction();
}

void UDBMeasManage::SavePatientInfo(const UMeasPatientInfoDataDef& info)
{
    // The old values are copied before m_PatientInfo is overwritten, because the handler gets both
    // versions to compare. The new ones must already be in place when it runs, since it can ask
    // this object for them through GetPatientInfo.
    const UMeasPatientInfoDataDef before = m_PatientInfo;
    m_PatientInfo = info;
    // The change flag follows the handler's answer: patient data alone does not mark the database
    // as changed, and without a handler it stays as it was.
    if (m_pCalculator != nullptr && m_pCalculator->HandlePatientInfoChanged(&m_PatientInfo, &before))
        m_bDataChanged = true;
}

void UDBMeasManage::GetPatientInfo(UMeasPatientInfoDataDef& info) { info = m_PatientInfo; }

bool UDBMeasManage::GetDataList(std::vector<UMeasDBData>& vec_data, int32_t n_item_id,
                                const UMeasQualifier* p_qualifier)
{
    return m_pDBService->GetDataList(vec_data, n_item_id, p_qualifier);
}

bool UDBMeasManage::GetDataByGuid(std::vector<UMeasDBData>& vec_data, const UGUID& uid)
{
    return m_pDBService->GetDataByGuid(vec_data, uid);
}

bool UDBMeasManage::GetDataByMethod(UMeasDBData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                                    UMeasMeanMethod e_method)
{
    // The RESULT methods name a fixed row, so they become an index lookup: MEAN_USE_RESULT_3 reads
    // index 3. This relies on the six enumerators being consecutive, as does
    // FinalRowAsIndexMethod, which does the reverse.
    if (e_method >= MEAN_USE_RESULT_0 && e_method <= MEAN_USE_RESULT_5)
        return m_pDBService->GetDataByIndex(data, n_item_id, p_qualifier, e_method - MEAN_USE_RESULT_0);
    if (e_method == MEAN_USE_NONE)
        return false;
    return m_pDBService->GetDataByMethod(data, n_item_id, p_qualifier, e_method);
}

bool UDBMeasManage::GetDataByIndex(UMeasDBData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                                   int32_t n_index)
{
    return m_pDBService->GetDataByIndex(data, n_item_id, p_qualifier, n_index);
}

void UDBMeasManage::GetAllDataId(std::vector<int32_t>* p_ids)
{
    if (p_ids == nullptr)
    {
        Report("p_ids", __LINE__);
        return;
    }
    // The list is not emptied here first, unlike in GetAllDataById and GetAllMeasData, so pass an
    // empty vector if only the ids of this call are wanted.
    UMeasDBData::GetDataIdList(m_pDBService, nullptr, *p_ids);
}

// Decides in a fixed order: items that are a velocity result of an operation follow that
// operation's reference item, then a stored method wins, then the definition decides. A changed
// order would let a definition's default override what the user stored through SaveMeasMethod.
UMeasMeanMethod UDBMeasManage::GetRptDisplayMethod(int32_t n_item_id, const UMeasQualifier* p_qualifier)
{
    int32_t n_op_id = -1;
    if (UMeasDefFacade::GetVelResult2InstanceOpId(n_item_id, n_op_id))
        return GetVasResultRptDisplayMethod(n_item_id, p_qualifier);
    UMeasMeanMethod e_method = MEAN_USE_LATEST;
    if (m_pDBService->GetMeasMethod(e_method, n_item_id, p_qualifier))
        return e_method;
    UPersistDAGData* p_node = UMeasDefManagerEx::GetInstance()->SearchNode(n_item_id);
    // The node type has to be checked before the cast below, because the search may return nodes
    // of other classes. An unknown id and a foreign node both get the latest value.
    if (p_node == nullptr || !IsItemNodeType(p_node->GetNodeType()))
        return UMeasDBService::GetMethodByOldIndex(MEAS_DB_INDEX_LATEST);
    const auto* p_item = static_cast<const UBaseMeasItemDefEx*>(p_node);
    // Tested before ITEM_CALC, so an item carrying both bits uses the method from its own
    // definition and not the average.
    if ((p_item->GetType() & UBaseMeasItemDefEx::ITEM_MEAS) != 0)
        return UMeasDBService::GetMethodByOldIndex(p_item->GetMeasMethod());
    if ((p_item->GetType() & UBaseMeasItemDefEx::ITEM_CALC) != 0)
        return UMeasDBService::GetMethodByOldIndex(MEAS_DB_INDEX_AVERAGE);
    return UMeasDBService::GetMethodByOldIndex(MEAS_DB_INDEX_LATEST);
}

bool UDBMeasManage::GetDataById(int32_t n_item_id, std::vector<UMeasDBData>* p_data)
{
    if (p_data == nullptr)
    {
        Report("p_data", __LINE__);
        return false;
    }
    return m_pDBService->GetDataList(*p_data, n_item_id, nullptr);
}

bool UDBMeasManage::GetAllDataById(int32_t n_item_id, std::vector<UMeasDBData>* p_data, int32_t n_index)
{
    if (p_data == nullptr)
    {
        Report("p_data", __LINE__);
        return false;
    }
    // Earlier contents are dropped here, so the result tells whether this item has rows and not
    // whether the vector held some before. GetDataById instead hands the vector on as it is and
    // returns the service's answer.
    p_data->clear();
    UMeasDBData::GetDataListByQualifierAndId(n_item_id, m_pDBService, nullptr, *p_data, n_index);
    return !p_data->empty();
}

bool UDBMeasManage::GetAllMeasData(std::vector<UMeasDBData>* p_data)
{
    if (p_data == nullptr)
    {
        Report("p_data", __LINE__);
        return false;
    }
    p_data->clear();
    UMeasDBData::GetDataListByQualifier(m_pDBService, nullptr, *p_data);
    return !p_data->empty();
}

// Stores the record first and only then lets the handler recalculate, since dependent items are
// worked out from what is stored. The index given by the service is passed to the handler, so it
// knows which row was written. Ids of the items touched go to p_affected, which may be null.
bool UDBMeasManage::SaveData(UUnivMeasData* p_data, bool b_recalculate, std::vector<int32_t>* p_affected)
{
    if (p_data == nullptr)
    {
        Report("p_data", __LINE__);
        return false;
    }
    const int32_t n_item_id = p_data->m_nItemId;
    // These items are not expected here; they are stored all the same.
    if (IsReportedSaveItem(n_item_id))
        Report("false", __LINE__);
    // The caller's record is changed here: a measured value of this item moves to sequence 0
    // whatever the caller asked for. The test for an empty vector must come before front(), which
    // is undefined on an empty one.
    if (n_item_id == kSingleValueItem && !p_data->m_vecData.empty() &&
        p_data->m_vecData.front().m_nKind == kMeasValueKind)
        p_data->m_nMeasSequence = 0;
    const int32_t n_index = m_pDBService->SaveData(p_data);
    // These calculated items are passed to the handler even when b_recalculate is false, so a
    // caller cannot suppress their recalculation by that flag.
    const bool b_composite = UMeasDefFacade::IsHCCCalcItem(n_item_id) || UMeasDefFacade::IsACCCalcItem(n_item_id);
    if ((b_composite || b_recalculate) && m_pCalculator != nullptr)
        m_pCalculator->HandleDBRelativeCalc(p_data, n_index, p_affected);
    m_bDataChanged = true;
    return true;
}

bool UDBMeasManage::HasData(UMeasDataInfo* p_info)
{
    if (p_info == nullptr)
    {
        Report("p_info", __LINE__);
        return false;
    }
    // The text goes through the parser and back, so the search uses the qualifier's own spelling.
    // A text that does not parse is searched as a qualifier without category rather than rejected.
    const UMeasQualifier qualifier = QualifierFromText(p_info->m_strQualifier);
    const int32_t n_index = p_info->m_nIndex == kAnyIndex ? kEveryIndex : p_info->m_nIndex;
    return UMeasDBData::HasData(m_pDBService, p_info->m_nItemId, qualifier.GetQualifier().c_str(), n_index);
}

bool UDBMeasManage::HasMeasDataById(int32_t n_item_id)
{
    return UMeasDBData::HasData(m_pDBService, n_item_id, kEveryQualifier, kEveryIndex);
}

void UDBMeasManage::ClearAllData() { m_pDBService->ClearAllData(); }

// The one route by which results are deleted here, so that no deletion leaves the row's companions
// behind. Relations to controls go first, then special data, then the row itself. The result
// reflects only the last of these deletions.
bool UDBMeasManage::DeleteStoredResult(int32_t n_item_id, const std::string& str_qualifier, int32_t n_index)
{
    // Interim results of a Simpson measurement are taken out without touching their control
    // relations.
    if (!UMeasDefFacade::IsSimpsionInterimRst(n_item_id))
        m_pDBService->TryToDeleteControlRelative(n_item_id, str_qualifier, n_index);
    UMeasDBSpecialData::DeleteData(m_pDBService, n_item_id, str_qualifier.c_str(), n_index);
    return UMeasDBDataPersister::DeleteData(m_pDBService, n_item_id, str_qualifier.c_str(), n_index);
}

bool UDBMeasManage::ClearDataItem(UMeasDataInfo* p_info)
{
    if (p_info == nullptr)
    {
        Report("p_info", __LINE__);
        return false;
    }
    // A different kind is only reported; the deletion below still takes place and removes the
    // whole result.
    if (p_info->m_nDataItemId != kMeasValueKind)
        Report("p_data_info->m_nDataItemId == MEAS_VALUE", __LINE__);
    // With kAnyIndex the request is widened: index -8 and an empty qualifier become "undefined"
    // and -100. With a definite index the qualifier is taken literally, so an empty one is not
    // widened.
    if (p_info->m_nIndex == kAnyIndex)
    {
        const std::string str_qualifier = p_info->m_strQualifier.empty() ? kEveryQualifier : p_info->m_strQualifier;
        return DeleteStoredResult(p_info->m_nItemId, str_qualifier, kEveryIndex);
    }
    return DeleteStoredResult(p_info->m_nItemId, p_info->m_strQualifier, p_info->m_nIndex);
}

bool UDBMeasManage::ClearFindDataList_Int(UMeasDataInfo* p_info)
{
    if (p_info == nullptr)
    {
        Report("p_info", __LINE__);
        return false;
    }
    return UMeasDBAnalysis::ClearAllData(m_pDBService, p_info->m_strQualifier);
}

bool UDBMeasManage::GetSpecialData(std::string& str_value, int32_t n_item_id, const char* sz_qualifier,
                                   int32_t n_index, UMeasAppendInfo e_kind)
{
    // The null check is needed because a null pointer must not be turned into a std::string. Null
    // therefore behaves like an empty qualifier, here and in SaveSpecialData.
    return m_pDBService->GetSpecialData(str_value, n_item_id, sz_qualifier != nullptr ? sz_qualifier : "", n_index,
                                        e_kind);
}

bool UDBMeasManage::SaveSpecialData(const std::string& str_value, int32_t n_item_id, const char* sz_qualifier,
                                    int32_t n_index, UMeasAppendInfo e_kind)
{
    return m_pDBService->SaveSpecialData(str_value, n_item_id, sz_qualifier != nullptr ? sz_qualifier : "", n_index,
                                         e_kind);
}

bool UDBMeasManage::ClearSpecialData(int32_t n_item_id, const char* sz_qualifier)
{
    return UMeasDBSpecialData::DeleteData(m_pDBService, n_item_id, sz_qualifier, kEveryIndex);
}

// Reads one of the two conditions written by SaveVasRatioRefItemCond, chosen by b_first. A
// condition stored for the item in general serves as the fallback for a qualifier that has none of
// its own. When neither exists the result is false and n_condition keeps the caller's value.
bool UDBMeasManage::GetVasRatioRefItemCond(int32_t n_item_id, const std::string& str_qualifier, int32_t& n_condition,
                                           bool b_first)
{
    const auto e_kind = static_cast<UMeasAppendInfo>(b_first ? kVasRatioFirstKind : kVasRatioSecondKind);
    std::string str_text;
    bool b_found = m_pDBService->GetSpecialData(str_text, n_item_id, str_qualifier, 0, e_kind);
    // Retried only for a non-empty qualifier, because otherwise the same lookup would simply run
    // twice.
    if (!b_found && !str_qualifier.empty())
        b_found = m_pDBService->GetSpecialData(str_text, n_item_id, "", 0, e_kind);
    if (!b_found)
        return false;
    int32_t n_value = 0;
    // A stored text that holds no number reads as 0, as the decimal reading
    // of any other stored number does.
    n_condition = ParseInt(str_text, n_value) ? n_value : 0;
    return true;
}

// A negative condition means "leave this one as it is", so a caller can store just one of the two,
// for example 3 and -1. With both negative nothing is written, nothing is recalculated and the
// result is false.
bool UDBMeasManage::SaveVasRatioRefItemCond(int32_t n_item_id, const std::string& str_qualifier, int32_t n_first,
                                            int32_t n_second, bool b_recalculate)
{
    bool b_result = false;
    if (n_first >= 0)
        b_result = m_pDBService->SaveSpecialData(std::to_string(n_first), n_item_id, str_qualifier, 0,
                                                 static_cast<UMeasAppendInfo>(kVasRatioFirstKind));
    if (n_second >= 0)
        b_result = m_pDBService->SaveSpecialData(std::to_string(n_second), n_item_id, str_qualifier, 0,
                                                 static_cast<UMeasAppendInfo>(kVasRatioSecondKind));
    // Recalculation waits until both conditions are written, so the item is never worked out from
    // one new and one old condition.
    if (b_result && b_recalculate)
        ReCalcItemValue(n_item_id);
    return b_result;
}

bool UDBMeasManage::SaveMeasMethod(int32_t n_item_id, const UMeasQualifier* p_qualifier, UMeasMeanMethod e_method)
{
    bool b_ok = false;
    int32_t n_op_id = -1;
    // For a velocity result the operation must also remember which item its method refers to,
    // because GetVasResultRptDisplayMethod starts from that reference. The method is written only
    // if storing the reference succeeded.
    if (UMeasDefFacade::GetVelResult2InstanceOpId(n_item_id, n_op_id))
        b_ok = m_pDBService->SaveMeasOpMethodRefItem(n_op_id, p_qualifier, n_item_id) &&
               m_pDBService->SaveMeasMethod(n_item_id, p_qualifier, e_method);
    else
        b_ok = m_pDBService->SaveMeasMethod(n_item_id, p_qualifier, e_method);
    // The handler is told only after the method is stored, so that a recalculation reads the new
    // method and not the old one.
    if (b_ok && m_pCalculator != nullptr)
    {
        // Tell the handler that the item's combining method changed: a
        // record without a value to store, carrying the change kind.
        UUnivMeasData record;
        const UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(n_item_id);
        // An item without a definition still produces a notification, with UNDEF_MEAS_PACK as its
        // parameter.
        record.m_nItemParam = p_item != nullptr ? p_item->getParameter(1) : UNDEF_MEAS_PACK;
        record.m_uid = UGUID(0);
        record.m_nItemId = n_item_id;
        record.m_strQualifier = QualifierText(p_qualifier);
        // The method applies to the item as a whole, so no single row is named. Together with
        // m_bValid false and kNoValueType this keeps the record from looking like a measured value
        // of 0.
        record.m_nMeasSequence = kAnyIndex;
        record.m_nScanMode = -1;
        record.m_nEdited = 0;
        record.m_bValid = false;
        UResultDataItem value;
        value.m_nKind = kMethodChangeKind;
        value.m_nUnit = 0;
        value.m_nValueType = kNoValueType;
        value.m_nDataFlag = 0;
        value.m_value.fValue = 0.0F;
        record.m_vecData.push_back(value);
        // Goes straight to the handler and not through SaveData, because this record must not be
        // stored. No list of affected items is collected, so callers of SaveMeasMethod do not
        // learn which items were recalculated.
        m_pCalculator->HandleDBRelativeCalc(&record, kMethodChangeIndex, nullptr);
    }
    return b_ok;
}

void UDBMeasManage::ReCalcItemValue(int32_t n_item_id)
{
    if (m_pCalculator != nullptr)
        m_pCalculator->ReCalcItemValue(n_item_id);
}

void UDBMeasManage::HandleDataChanged(const UUnivMeasData* p_data, int32_t n_change_flags)
{
    if (m_pCalculator != nullptr)
        m_pCalculator->HandleDataChanged(p_data, n_change_flags);
}

bool UDBMeasManage::GetAllRptDiagnoseData(std::vector<RptTemplateData>& vec_rows)
{
    return UMeasDBRptTemplateData::GetAllRptImageData(m_pDBService, vec_rows, kDiagnoseType);
}

bool UDBMeasManage::GetDiagnoseData(std::vector<std::string>* p_texts, const char* sz_name)
{
    if (p_texts == nullptr)
    {
        Report("p_texts", __LINE__);
        return false;
    }
    p_texts->clear();
    return UMeasDBRptTemplateData::GetRptDiagnoseData(m_pDBService, *p_texts, sz_name, kDiagnoseType);
}

bool UDBMeasManage::SaveDiagnoseData(UUnivMeasData* p_data)
{
    // Must come before front() below. Only the text of the first value is stored, under the name
    // held in m_strQualifier; further values in the record are ignored.
    if (p_data == nullptr || p_data->m_vecData.empty())
        return false;
    return m_pDBService->SaveRptDiagnoseData(p_data->m_vecData.front().m_strText, p_data->m_strQualifier.c_str(),
                                             static_cast<URptTemplateDataType>(kDiagnoseType));
}

bool UDBMeasManage::ClearDiagnoseDataItem(UMeasDataInfo* p_info)
{
    if (p_info == nullptr)
    {
        Report("p_info", __LINE__);
        return false;
    }
    return UMeasDBRptTemplateData::ClearRptTemplateData(m_pDBService, p_info->m_strMeasGUID.c_str(),
                                                        kDiagnoseType);
}

bool UDBMeasManage::SaveAssignedData(const UMeasDBAssignData& data) { return data.Save(m_pDBService); }

bool UDBMeasManage::GetAssignedData(const std::string& str_key, std::vector<UMeasDBAssignData>& vec_data)
{
    return UMeasDBAssignData::GetDataList(m_pDBService, str_key.c_str(), vec_data);
}

bool UDBMeasManage::ClearAssignedData(const std::string& str_key)
{
    return UMeasDBAssignData::Delete(m_pDBService, str_key.c_str());
}

bool UDBMeasManage::GetAllAssignedData(std::vector<UMeasDBAssignData>& vec_data)
{
    return UMeasDBAssignData::GetDataList(m_pDBService, vec_data);
}

bool UDBMeasManage::SaveAnalysisData(const std::string& str_value, const std::string& str_item_id,
                                     const std::string& str_qualifier)
{
    const bool b_result = m_pDBService->SaveAnalysisData(str_value, str_item_id, str_qualifier);
    int32_t n_item_id = -1;
    // The conditions build on each other: the text must be a number before its range can be
    // tested, and nothing is announced unless the save succeeded. "8050" notifies the handler,
    // "8053" and "abc" are stored without notice.
    if (b_result && m_pCalculator != nullptr && ParseInt(str_item_id, n_item_id) && IsFetalProfileItem(n_item_id))
    {
        UMeasQualifier qualifier = QualifierFromText(str_qualifier);
        m_pCalculator->HandleFBPItemChanged(&qualifier);
    }
    return b_result;
}

bool UDBMeasManage::GetAnalysisData(std::string& str_value, const std::string& str_item_id,
                                    const std::string& str_qualifier)
{
    return m_pDBService->GetAnalysisData(str_value, str_item_id, str_qualifier);
}

bool UDBMeasManage::ClearAnalysisData(const std::string& str_item_id)
{
    return UMeasDBAnalysis::ClearData(m_pDBService, str_item_id);
}

bool UDBMeasManage::ClearAnalysisData(const std::string& str_item_id, const std::string& str_qualifier)
{
    return UMeasDBAnalysis::ClearData(m_pDBService, str_item_id, str_qualifier);
}

bool UDBMeasManage::GetAllFindData(std::vector<UMeasDBAnalysis>* p_rows)
{
    if (p_rows == nullptr)
    {
        Report("p_rows", __LINE__);
        return false;
    }
    p_rows->clear();
    return m_pDBService->GetAllFindData_Guid(*p_rows);
}

bool UDBMeasManage::HasFindData_Int(int32_t n_item_id, const std::string& str_qualifier)
{
    // Analysis rows are keyed by the item id as text, so the number has to be converted in the
    // same plain decimal form in which SaveAnalysisData receives it.
    return UMeasDBAnalysis::HasData(m_pDBService, std::to_string(n_item_id), str_qualifier);
}

// Operations that support elastography export keep their results in lists of their own, so they
// need a different query. Both branches fill vec_items, and each item found there is then given
// display state 1.
void UDBMeasManage::UpdateDBDisplayState(int32_t n_op_id)
{
    std::vector<int32_t> vec_items;
    if (UMeasDefFacade::IsElasSupportExportOp(n_op_id))
    {
        std::vector<int32_t> vec_second;
        UMeasOpResultTools::GetElasAllResultList(n_op_id, vec_items, vec_second);
    }
    else
    {
        UMeasOpResultTools::GetAllResultList(n_op_id, vec_items);
    }
    for (const int32_t n_item_id : vec_items)
        UMeasDBMeasTypeDef::UpdateItemDisplayState(m_pDBService, n_item_id, 1);
}

bool UDBMeasManage::IsItemDisplayInReport(int32_t n_item_id) { return m_pDBService->IsItemDisplayInReport(n_item_id); }

void UDBMeasManage::UpdateItemDisplayState(int32_t n_item_id)
{
    UMeasDBMeasTypeDef::UpdateItemDisplayState(m_pDBService, n_item_id, 1);
}

bool UDBMeasManage::GetFormula(std::string& str_formula, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                               int32_t n_formula_type)
{
    return m_pDBService->GetFormula(str_formula, n_item_id, p_qualifier, n_formula_type);
}

bool UDBMeasManage::SaveFormula(const std::string& str_formula, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                                UMeasFormulaType e_type)
{
    return m_pDBService->SaveFormula(n_item_id, p_qualifier, e_type, str_formula);
}

namespace
{
// Shared by the ultrasound and anatomy lists, which differ only in n_type. That number is what
// keeps the two lists apart under the same sz_name, so saving and reading must pass the same
// constant.
bool SavePictures(UMeasDBService* p_service, std::vector<std::string>* p_names, const char* sz_name, int32_t n_type)
{
    if (p_names == nullptr)
    {
        Report("p_names", __LINE__);
        return false;
    }
    return UMeasDBRptTemplateData::SaveRptImageData(p_service, *p_names, sz_name, n_type);
}

bool GetPictures(UMeasDBService* p_service, std::vector<std::string>* p_names, const char* sz_name, int32_t n_type)
{
    if (p_names == nullptr)
    {
        Report("p_names", __LINE__);
        return false;
    }
    return UMeasDBRptTemplateData::GetRptImageData(p_service, *p_names, sz_name, n_type);
}
} // namespace

bool UDBMeasManage::SaveRptUltraPicList(std::vector<std::string>* p_names, const char* sz_name)
{
    return SavePictures(m_pDBService, p_names, sz_name, kUltraPictureType);
}

bool UDBMeasManage::SaveRptAnatomyPicList(std::vector<std::string>* p_names, const char* sz_name)
{
    return SavePictures(m_pDBService, p_names, sz_name, kAnatomyPictureType);
}

bool UDBMeasManage::GetRptUltraPicList(std::vector<std::string>* p_names, const char* sz_name)
{
    return GetPictures(m_pDBService, p_names, sz_name, kUltraPictureType);
}

bool UDBMeasManage::GetRptAnatomyPicList(std::vector<std::string>* p_names, const char* sz_name)
{
    return GetPictures(m_pDBService, p_names, sz_name, kAnatomyPictureType);
}

bool UDBMeasManage::HasAnatomyPicData(const char* sz_name)
{
    return UMeasDBRptTemplateData::HasAnatomyPicData(m_pDBService, sz_name);
}

bool UDBMeasManage::GetRptTallywayFile(std::vector<std::string>& vec_first, std::vector<std::string>& vec_second,
                                       const char* sz_name)
{
    // The second list is read only if the first could be read, so on false vec_second may still
    // hold the caller's earlier contents.
    return UMeasDBRptTemplateData::GetRptImageData(m_pDBService, vec_first, sz_name, kTallywayFirstType) &&
           UMeasDBRptTemplateData::GetRptImageData(m_pDBService, vec_second, sz_name, kTallywaySecondType);
}

bool UDBMeasManage::SaveRptTallywayFile(std::vector<std::string>& vec_first, std::vector<std::string>& vec_second,
                                        const char* sz_name)
{
    // The first list is written before the second, and the second is not attempted when the first
    // fails. True means that both were accepted.
    return UMeasDBRptTemplateData::SaveRptImageData(m_pDBService, vec_first, sz_name, kTallywayFirstType) &&
           UMeasDBRptTemplateData::SaveRptImageData(m_pDBService, vec_second, sz_name, kTallywaySecondType);
}

// Works in two steps: e_index first picks one row of the item, then the GUID of that row leads to
// the list. Without such a row the list is left as it was.
bool UDBMeasManage::GetMeasGuidList(int32_t n_item_id, const UMeasQualifier* p_qualifier, UDataIndex e_index,
                                    std::vector<UGUID>& vec_guids)
{
    UMeasDBData row;
    if (!m_pDBService->GetData(row, n_item_id, p_qualifier, e_index))
        return false;
    return m_pDBService->GetMeasGuidList(row.GetGUID(), vec_guids);
}

// Same query as GetElasSpcRptDataByIndex, with -1 in the place of the data number.
bool UDBMeasManage::GetElasSpcRptDataById(ElasReportDataType e_type, int32_t n_id, int32_t n_mode_type,
                                          int32_t n_lesion, int32_t n_metric,
                                          std::vector<UElasSpcMeasItemData>& vec_rows)
{
    return UElasSpecialRptData::GetDatalistById(m_pDBService, e_type, n_id, -1, n_mode_type, n_lesion, n_metric,
                                                vec_rows);
}

bool UDBMeasManage::GetElasSpcRptDataByIndex(ElasReportDataType e_type, int32_t n_id, int32_t n_data_no,
                                             int32_t n_mode_type, int32_t n_lesion, int32_t n_metric,
                                             std::vector<UElasSpcMeasItemData>& vec_rows)
{
    return UElasSpecialRptData::GetDatalistById(m_pDBService, e_type, n_id, n_data_no, n_mode_type, n_lesion,
                                                n_metric, vec_rows);
}

bool UDBMeasManage::SaveSTQItemData(UElasSpcMeasItemData& item) { return m_pDBService->SaveElasSpcRptData(item); }

bool UDBMeasManage::ClearElasSpecRptData(ElasReportDataType e_type, int32_t n_id, int32_t n_data_no,
                                         int32_t n_mode_type, int32_t n_lesion, int32_t n_metric)
{
    return UElasSpecialRptData::ClearData(m_pDBService, e_type, n_id, n_data_no, n_mode_type, n_lesion, n_metric);
}

// Translates "the row this method picks for the reference item" into a fixed index, so that the
// other results of the same operation can show values from the same measurement. If the maximum of
// the reference item sits at index 2, the answer is MEAN_USE_RESULT_2, and a sibling item shows
// its own index 2 and not its own maximum.
bool UDBMeasManage::FinalRowAsIndexMethod(int32_t n_ref_item, const UMeasQualifier* p_qualifier,
                                          UMeasMeanMethod e_method, UMeasMeanMethod& e_index_method)
{
    UMeasDBData row;
    if (!m_pDBService->GetDataByMethod(row, n_ref_item, p_qualifier, e_method))
        return false;
    const int32_t n_data_index = row.GetIndex();
    // MEAN_USE_RESULT_0 to MEAN_USE_RESULT_5 cover the indices 0 to 5. An index outside that range
    // is reported, but the conversion below is still carried out.
    if (!(0 <= n_data_index && n_data_index < 6))
        Report("0 <= n_data_index && n_data_index < 6", __LINE__);
    e_index_method = static_cast<UMeasMeanMethod>(n_data_index + MEAN_USE_RESULT_0);
    return true;
}

// Tries the reference item stored for the operation first and the one from the definitions second.
// In both rounds an average, or an item that is its own reference, keeps its method; any other
// item is tied to the row its reference item shows. MEAN_USE_NONE means there is no row to follow,
// and GetDataByMethod answers that with false.
UMeasMeanMethod UDBMeasManage::GetVasResultRptDisplayMethod(int32_t n_item_id, const UMeasQualifier* p_qualifier)
{
    int32_t n_op_id = -1;
    // GetRptDisplayMethod sends an item here only when this same lookup succeeds, and this branch
    // goes back only when it fails. The two methods therefore do not call each other in a circle
    // as long as both keep using the same test.
    if (!UMeasDefFacade::GetVelResult2InstanceOpId(n_item_id, n_op_id))
    {
        Report("false", __LINE__);
        return GetRptDisplayMethod(n_item_id, p_qualifier);
    }
    int32_t n_ref_item = -1;
    UMeasMeanMethod e_method = MEAN_USE_AVERAGE;
    // The order matters: the first call fills n_ref_item, which the other two need. A reference
    // item that is not shown in the report cannot lead the others, so it falls through to the
    // definitions.
    if (m_pDBService->GetMeasOpMethodRefItem(n_ref_item, n_op_id, p_qualifier) &&
        m_pDBService->GetMeasMethod(e_method, n_ref_item, p_qualifier) && IsItemDisplayInReport(n_ref_item))
    {
        // An average is not taken from one row, so there is no index to follow, and the reference
        // item itself simply uses its own method.
        if (e_method == MEAN_USE_AVERAGE || n_ref_item == n_item_id)
            return e_method;
        UMeasMeanMethod e_index_method = MEAN_USE_NONE;
        if (FinalRowAsIndexMethod(n_ref_item, p_qualifier, e_method, e_index_method))
            return e_index_method;
    }
    int32_t n_old_method = 0;
    // Overwrites n_ref_item from the stored settings with the one from the definitions; everything
    // below refers to the latter.
    if (!UMeasDefFacade::GetVasInstanceOp2RefMethod(n_op_id, n_ref_item, n_old_method))
    {
        Report("false", __LINE__);
        return MEAN_USE_NONE;
    }
    e_method = UMeasDBService::GetMethodByOldIndex(n_old_method);
    if (e_method == MEAN_USE_AVERAGE || n_ref_item == n_item_id)
        return e_method;
    UMeasMeanMethod e_index_method = MEAN_USE_NONE;
    // The reference item must be displayed and have a row for the method; otherwise its siblings
    // show nothing rather than values from an unrelated measurement.
    if (IsItemDisplayInReport(n_ref_item) && FinalRowAsIndexMethod(n_ref_item, p_qualifier, e_method, e_index_method))
        return e_index_method;
    return MEAN_USE_NONE;
}

bool UDBMeasManage::GetDataCalcMethod(int32_t n_item_id, int32_t& n_method)
{
    return m_pDBService->GetDataCalcMethod(n_item_id, n_method);
}

bool UDBMeasManage::GetDataByMeasValue(std::vector<UMeasDBData>* p_data, const std::string& str_value,
                                       int32_t n_region)
{
    if (p_data == nullptr)
    {
        Report("p_data", __LINE__);
        return false;
    }
    return m_pDBService->GetDataByRegion(*p_data, n_region, str_value);
}

// Adds the qualifiers of the item's rows in the order they are first met, each once. The list is
// not emptied, and texts already in it count as duplicates, so calls for several items can gather
// into one list.
void UDBMeasManage::GetAllQualifier(int32_t n_item_id, std::vector<std::string>& vec_qualifiers)
{
    std::vector<UMeasDBData> vec_rows;
    m_pDBService->GetDataList(vec_rows, n_item_id, nullptr);
    for (const UMeasDBData& row : vec_rows)
    {
        if (std::find(vec_qualifiers.begin(), vec_qualifiers.end(), row.GetQualifier()) == vec_qualifiers.end())
            vec_qualifiers.push_back(row.GetQualifier());
    }
}

// Returns a list of its own, so the clearing methods below can delete rows while they walk through
// it.
std::vector<std::string> UDBMeasManage::QualifiersOf(int32_t n_item_id)
{
    std::vector<std::string> vec_qualifiers;
    GetAllQualifier(n_item_id, vec_qualifiers);
    return vec_qualifiers;
}

// Covers the indices 0, 1 and 2 only. Rows at higher indices, or at special ones, survive and need
// clearSpecialIndexDataById.
void UDBMeasManage::DeleteIndicesZeroToTwo(int32_t n_item_id, const std::string& str_qualifier)
{
    for (int32_t n_index = 0; n_index <= 2; ++n_index)
        DeleteStoredResult(n_item_id, str_qualifier, n_index);
}

// Each qualifier is handled separately because deletion here works on an exact qualifier and
// index. The result is true even if the item had no rows.
bool UDBMeasManage::clearIndexDataById(int32_t n_item_id)
{
    for (const std::string& str_qualifier : QualifiersOf(n_item_id))
        DeleteIndicesZeroToTwo(n_item_id, str_qualifier);
    return true;
}

bool UDBMeasManage::clearIndexDataByIdAndQualifier(int32_t n_item_id, std::string str_qualifier)
{
    DeleteIndicesZeroToTwo(n_item_id, str_qualifier);
    return true;
}

bool UDBMeasManage::clearDataByIdAndLoc(int32_t n_item_id, int32_t n_location)
{
    for (const std::string& str_qualifier : QualifiersOf(n_item_id))
    {
        const UMeasQualifier qualifier = QualifierFromText(str_qualifier);
        // The parsed qualifier serves only for the comparison. The deletion gets the original
        // text, since that is what the rows are stored under.
        if (qualifier.GetValueByCategory(static_cast<UQualifierCategory>(kLocationCategory)) == n_location)
            DeleteIndicesZeroToTwo(n_item_id, str_qualifier);
    }
    return true;
}

bool UDBMeasManage::clearSpecialIndexDataById(int32_t n_item_id, int32_t n_index)
{
    // Removes one index under each qualifier the item has. It complements clearIndexDataById,
    // which is fixed to 0 to 2.
    for (const std::string& str_qualifier : QualifiersOf(n_item_id))
        DeleteStoredResult(n_item_id, str_qualifier, n_index);
    return true;
}

bool UDBMeasManage::GetAllAnalysisData(std::vector<UMeasDBAnalysis>& vec_rows)
{
    return m_pDBService->GetAllAnalysisData(vec_rows);
}

bool UDBMeasManage::DeleteAndUpdateAssignedData(UMeasDataInfo* p_info, std::map<UGUID, int32_t>& map_renumbered)
{
    if (p_info == nullptr)
    {
        Report("p_info", __LINE__);
        return true;
    }
    UMeasDBData::DeleteAndUpdateAssignedData(m_pDBService, p_info->m_nItemId, p_info->m_strQualifier,
                                             p_info->m_uControllerUID, map_renumbered);
    return true;
}

void UDBMeasManage::UpdatePatientSeriesInfo() {}

// ---- Elastography, vector-flow and export sets -----------------------------

namespace
{
// Written as the item parameter of the records built below and as the category when the same
// results are cleared.
constexpr int32_t kAppCategory = 18;
constexpr int32_t kAppValueValid = 2;
constexpr int32_t kFloatValueType = 0;
constexpr int32_t kArrayValueType = 3;
constexpr int32_t kUnitMm = 3002;
constexpr int32_t kUnitDispMm = 3005;
constexpr int32_t kUnitKPa = 4004;
constexpr int32_t kUnitMs = 5000;
constexpr int32_t kNoUnit = 13000;
constexpr const char* kSetSavepoint = "meas_app_set";

// The order is fixed: array, mean, deviation, ROI length. SaveQIMTData addresses the names by
// position, and SaveQASSet does the same with the two tables below, so an entry moved here would
// store a value under the wrong item.
constexpr const char* kQIMTItems[] = {"B.GEN.QIMT.Max.Array", "B.GEN.QIMT.Mean", "B.GEN.QIMT.Std",
                                      "B.GEN.QIMT.ROI.Length"};
constexpr const char* kQASDispItems[] = {"B.GEN.QAS.Disp.Array", "B.GEN.QAS.Disp.Mean", "B.GEN.QAS.Disp.Std",
                                         "B.GEN.QAS.Disp.ROI.Length"};
constexpr const char* kQASDiamItems[] = {"B.GEN.QAS.Diam.Array", "B.GEN.QAS.Diam.Mean", "B.GEN.QAS.Diam.Std",
                                         "B.GEN.QAS.Diam.ROI.Length"};

// Entries of the elastography table by what they hold.
enum ElasRowId : int32_t
{
    STQ_ROW_DEPTH = 1,
    STQ_ROW_SIZE = 2,
    STQ_ROW_E = 3,
    STQ_ROW_CS = 4,
    STQ_ROW_G = 5,
    STQ_ROW_HQE = 6,
    STQ_ROW_CALC = 7,
    LST_ROW_DEPTH = 11,
    LST_ROW_SIZE = 12,
    LST_ROW_E = 13,
    LST_ROW_CS = 14,
    LST_ROW_ATTENUATION = 15,
    LST_ROW_CALC = 16,
    LST_ROW_VALID = 17,
    LST_ROW_TOVRA_PARAM = 21,
    LST_ROW_TOVRA_MODE = 22
};

// The colour-perfusion items of each export type: value 1 to 3 (with their
// units), integer 1 and 2, value 4; 0 where the type has none.
constexpr int32_t kCPPItems[3][6] = {{120231, 120232, 120233, 120239, 120240, 120234},
                                     {120236, 120237, 120238, 120241, 120242, 118657},
                                     {0, 0, 120235, 0, 0, 118656}};
// The eight values cover the combinations of three flags, which GetCPPExportData recovers from the
// bits of the value minus one. kCPPTypes below must equal the number of rows in kCPPItems, as it
// is the bound for indexing that table.
constexpr int32_t kCPPQualifierValues = 8;
constexpr int32_t kCPPTypes = 3;
constexpr int32_t kCPPIndices = 6;

// The shear-wave E items with their Cs and G items.
constexpr int32_t kSWEITargets[12][3] = {
    {115355, 115737, 115739}, {115356, 115738, 115740}, {115361, 115741, 115743}, {115362, 115742, 115744},
    {115344, 115745, 115746}, {115347, 115747, 115748}, {115348, 115749, 115750}, {115349, 115751, 115752},
    {115350, 115753, 115754}, {115351, 115755, 115756}, {115352, 115757, 115758}, {115353, 115759, 115760}};
// An item type with this bit holds the value itself, not one derived from E.
constexpr int32_t kDirectItemTypeBit = 4;

// The id the definitions' accessor gives the unique name (its answer for
// unknown names included).
int32_t IdOfUniqueName(const char* sz_name)
{
    UMeasDAG* p_dag = UMeasDefManagerEx::GetInstance()->GetDAG();
    UDAGDataAccessor* p_accessor = p_dag != nullptr ? p_dag->GetAcessor() : nullptr;
    // Without definitions or accessor the answer is -1. The id is not checked by the callers here,
    // so the names in the tables above have to exist in the definitions.
    if (p_accessor == nullptr)
        return -1;
    return p_accessor->GetIdByUniqueName(sz_name);
}

// Collects the key columns in one place, so that rows of one measurement differ only in what their
// caller varies. Columns that do not apply are passed as -1, and the row is always marked valid.
UElasSpcMeasItemData ElasRow(int32_t n_id, int32_t n_category, int32_t n_mode, int32_t n_lesion, int32_t n_metric,
                             int32_t n_data_no, std::string str_value, int32_t n_unit)
{
    UElasSpcMeasItemData row;
    row.Id = n_id;
    row.Category = n_category;
    row.ModeType = n_mode;
    row.Lesion = n_lesion;
    row.Metric = n_metric;
    row.DataNo = n_data_no;
    row.Value = std::move(str_value);
    row.Unit = n_unit;
    row.IsValid = true;
    return row;
}

std::string ArrayText(std::initializer_list<float> values)
{
    std::string str_text;
    UMeasBasicUtils::ConvertFloatArrToString(std::vector<float>(values), str_text);
    return str_text;
}

const char* FlagText(bool b_flag) { return b_flag ? "1" : "0"; }

// The returned pointer refers into vec_rows and is good only while that vector lives unchanged. If
// several rows match, the first one wins.
const UMeasDBData* FindCPPRow(const std::vector<UMeasDBData>& vec_rows, int32_t n_item_id, int32_t n_index,
                              const std::string& str_qualifier)
{
    // The zeros in kCPPItems stand for "this type has no such item" and must not match any row.
    if (n_item_id <= 0)
        return nullptr;
    for (const UMeasDBData& row : vec_rows)
    {
        if (row.GetItemId() == n_item_id && row.GetIndex() == n_index && row.GetQualifier() == str_qualifier)
            return &row;
    }
    return nullptr;
}

// Reads the number at the start of the text; a text without one gives 0, which cannot be told
// apart from a stored 0.
float NumberOf(const UMeasDBData& row) { return std::strtof(row.GetValueStr().c_str(), nullptr); }
} // namespace

// Runs the steps as a unit: if they return false, the rows they wrote are undone and false is
// returned. If the savepoint cannot be set, the steps are not run at all. Only the database is
// restored, so m_bDataChanged keeps what SaveData set on the way.
bool UDBMeasManage::SaveAsOneSet(const std::function<bool()>& steps)
{
    UDBSession* p_session = m_pDBService->m_pSession;
    // A savepoint opens a transaction of its own, or nests in the caller's.
    const std::string str_name(kSetSavepoint);
    if (!p_session->ExecDML(("SAVEPOINT " + str_name).c_str()))
        return false;
    const bool b_stored = steps();
    if (!b_stored)
        p_session->ExecDML(("ROLLBACK TO " + str_name).c_str());
    // Needed after a rollback too, because ROLLBACK TO undoes the changes but leaves the savepoint
    // open. Without the release, a transaction opened by the savepoint would stay open.
    p_session->ExecDML(("RELEASE " + str_name).c_str());
    return b_stored;
}

// Builds a record with exactly one value, always at sequence 0. Text and number are both filled
// in, and n_value_type tells which of them counts: arrays use the text and pass 0 as the number.
bool UDBMeasManage::SaveAppValue(const char* sz_unique_name, const std::string& str_qualifier, int32_t n_value_type,
                                 float f_value, const std::string& str_text, int32_t n_unit, int32_t n_edit)
{
    UUnivMeasData record;
    record.m_nItemParam = kAppCategory;
    record.m_nOpId = -1;
    record.m_uid = UGUID(0);
    record.m_nItemId = IdOfUniqueName(sz_unique_name);
    record.m_strQualifier = str_qualifier;
    record.m_nMeasSequence = 0;
    record.m_nScanMode = -1;
    record.m_nEdited = n_edit;
    record.m_bValid = true;
    UResultDataItem value;
    value.m_nKind = kMeasValueKind;
    value.m_nUnit = n_unit;
    value.m_nValueType = n_value_type;
    value.m_nDataFlag = kAppValueValid;
    value.m_value.fValue = f_value;
    value.m_strText = str_text;
    record.m_vecData.push_back(value);
    // No recalculation is asked for, so only the item types that SaveData always passes on reach
    // the handler.
    return SaveData(&record, false, nullptr);
}

bool UDBMeasManage::SaveQIMTData(const std::string& str_qualifier, const std::vector<float>& vec_values,
                                 float f_mean, float f_sd, float f_roi_length)
{
    return SaveAsOneSet([&] {
        std::string str_array;
        UMeasBasicUtils::ConvertFloatArrToString(vec_values, str_array);
        // The array is stored as text in one item and the other three as plain numbers. The chain
        // writes them in table order and stops at the first one that is refused.
        return SaveAppValue(kQIMTItems[0], str_qualifier, kArrayValueType, 0.0f, str_array, kUnitMm, 0) &&
               SaveAppValue(kQIMTItems[1], str_qualifier, kFloatValueType, f_mean, "", kUnitMm, 0) &&
               SaveAppValue(kQIMTItems[2], str_qualifier, kFloatValueType, f_sd, "", kUnitMm, 0) &&
               SaveAppValue(kQIMTItems[3], str_qualifier, kFloatValueType, f_roi_length, "", kUnitMm, 0);
    });
}

// p_names must point to four names in the order array, mean, deviation, ROI length. The
// displacement and diameter sets share this code and differ in names and unit.
bool UDBMeasManage::SaveQASSet(const char* const* p_names, const UMeasQualifier* p_qualifier,
                               const std::vector<float>& vec_values, float f_mean, float f_sd, float f_roi_length,
                               int32_t n_edit, int32_t n_unit)
{
    const std::string str_qualifier = QualifierText(p_qualifier);
    return SaveAsOneSet([&] {
        std::string str_array;
        UMeasBasicUtils::ConvertFloatArrToString(vec_values, str_array);
        // The edit mark goes to the array only; the three numbers are stored as unedited.
        return SaveAppValue(p_names[0], str_qualifier, kArrayValueType, 0.0f, str_array, n_unit, n_edit) &&
               SaveAppValue(p_names[1], str_qualifier, kFloatValueType, f_mean, "", n_unit, 0) &&
               SaveAppValue(p_names[2], str_qualifier, kFloatValueType, f_sd, "", n_unit, 0) &&
               SaveAppValue(p_names[3], str_qualifier, kFloatValueType, f_roi_length, "", kUnitMm, 0);
    });
}

bool UDBMeasManage::SaveQASDispData(const UMeasQualifier* p_qualifier, const std::vector<float>& vec_values,
                                    float f_mean, float f_sd, float f_roi_length, int32_t n_edit)
{
    return SaveQASSet(kQASDispItems, p_qualifier, vec_values, f_mean, f_sd, f_roi_length, n_edit, kUnitDispMm);
}

bool UDBMeasManage::SaveQASDiameterData(const UMeasQualifier* p_qualifier, const std::vector<float>& vec_values,
                                        float f_mean, float f_sd, float f_roi_length, int32_t n_edit)
{
    return SaveQASSet(kQASDiamItems, p_qualifier, vec_values, f_mean, f_sd, f_roi_length, n_edit, kUnitMm);
}

// Clears the same four items that SaveQASSet writes, at every index. With a null p_qualifier the
// text is empty, and ClearDataItem then widens the deletion to kEveryQualifier.
bool UDBMeasManage::DeleteQASSet(const char* const* p_names, const UMeasQualifier* p_qualifier)
{
    return SaveAsOneSet([&] {
        for (int32_t k = 0; k < 4; ++k)
        {
            UMeasDataInfo info;
            info.m_nCategory = kAppCategory;
            info.m_strQualifier = QualifierText(p_qualifier);
            info.m_nItemId = IdOfUniqueName(p_names[k]);
            info.m_nDataItemId = kMeasValueKind;
            info.m_nIndex = kAnyIndex;
            // The answer is not used: an item that has nothing to delete must not undo the
            // deletion of the others, so the steps end with true.
            ClearDataItem(&info);
        }
        return true;
    });
}

bool UDBMeasManage::DeleteQASDispData(const UMeasQualifier* p_qualifier)
{
    return DeleteQASSet(kQASDispItems, p_qualifier);
}

bool UDBMeasManage::DeleteQASDiamData(const UMeasQualifier* p_qualifier)
{
    return DeleteQASSet(kQASDiamItems, p_qualifier);
}

// All rows are stored or none: the first row that is refused ends the loop, and SaveAsOneSet takes
// back the ones before it. An empty list succeeds.
bool UDBMeasManage::SaveElasRows(std::vector<UElasSpcMeasItemData>& vec_rows)
{
    return SaveAsOneSet([&] {
        for (UElasSpcMeasItemData& row : vec_rows)
        {
            if (!SaveSTQItemData(row))
                return false;
        }
        return true;
    });
}

// Turns one measurement into several table rows that share category, mode, lesion and data number.
// The metric column separates the value blocks, 0 for E, 1 for Cs and 2 for G, while rows about
// the measurement as a whole carry -1.
bool UDBMeasManage::SaveSTQGroupData(UElasSpcMeasGroupData& group)
{
    const int32_t n_category = group.m_nCategory;
    const int32_t n_mode = group.m_nModeType;
    const int32_t n_lesion = group.m_nLesion;
    const int32_t n_data_no = group.m_nDataNo;
    // Captures by reference, which is fine because the lambda is used only within this call while
    // the four key values are alive.
    auto row = [&](int32_t n_id, int32_t n_metric, std::string str_value, int32_t n_unit) {
        return ElasRow(n_id, n_category, n_mode, n_lesion, n_metric, n_data_no, std::move(str_value), n_unit);
    };
    const float* e = group.m_aE;
    const float* cs = group.m_aCs;
    const float* g = group.m_aG;
    std::vector<UElasSpcMeasItemData> vec_rows = {
        row(STQ_ROW_DEPTH, -1, UStrConvertor::fToChar2(group.m_fValue, 7), kUnitMm),
        row(STQ_ROW_HQE, -1, FlagText(group.m_bHQE), kNoUnit),
        row(STQ_ROW_CALC, -1, FlagText(group.m_bCalc), kNoUnit),
        row(STQ_ROW_SIZE, -1, ArrayText({group.m_aSize[0], group.m_aSize[1]}), kUnitMm),
        row(STQ_ROW_E, 0, ArrayText({e[0], e[1], e[2], e[3]}), kUnitKPa)};
    // Cs and G are written only if the group says it has them, so that missing blocks do not
    // appear as arrays of numbers nobody measured.
    if (group.m_bHasCsBlock)
        vec_rows.push_back(row(STQ_ROW_CS, 1, ArrayText({cs[0], cs[1], cs[2], cs[3]}), kUnitMs));
    if (group.m_bHasGBlock)
        vec_rows.push_back(row(STQ_ROW_G, 2, ArrayText({g[0], g[1], g[2], g[3]}), kUnitKPa));
    return SaveElasRows(vec_rows);
}

bool UDBMeasManage::SaveLSTResultData(const UElasRptResultData* p_result)
{
    if (p_result == nullptr)
        return false;
    const UElasRptResultData& r = *p_result;
    // This table part uses only category and data number as its key; mode, lesion and metric stay
    // at -1, so the row Id alone separates the values of one result.
    auto row = [&](int32_t n_id, std::string str_value, int32_t n_unit) {
        return ElasRow(n_id, r.m_nCategory, -1, -1, -1, r.m_nDataNo, std::move(str_value), n_unit);
    };
    std::vector<UElasSpcMeasItemData> vec_rows = {
        row(LST_ROW_DEPTH, UStrConvertor::fToChar2(r.m_fDepth, 5), kUnitMm),
        row(LST_ROW_SIZE, ArrayText({r.m_fSize1, r.m_fSize2}), kUnitMm),
        row(LST_ROW_E, UStrConvertor::fToChar2(r.m_fEValue, 5), kUnitKPa),
        row(LST_ROW_CS, UStrConvertor::fToChar2(r.m_fCsValue, 5), kUnitKPa),
        row(LST_ROW_ATTENUATION, UStrConvertor::fToChar2(r.m_fAttenuation, 5), kNoUnit),
        row(LST_ROW_CALC, FlagText(r.m_bCalc), kNoUnit),
        row(LST_ROW_VALID, FlagText(r.m_bRowValid), kNoUnit)};
    return SaveElasRows(vec_rows);
}

bool UDBMeasManage::SaveLSTTovraParam(int32_t n_mode, float f_value)
{
    std::vector<UElasSpcMeasItemData> vec_rows = {
        ElasRow(LST_ROW_TOVRA_MODE, ELAS_REPORT_LST, -1, -1, -1, 0, std::to_string(n_mode), kNoUnit)};
    // The mode row is always written, the parameter only when it is positive. The comparison is
    // also false for NaN, so that never reaches the table. For example, mode 1 with 0.0 stores one
    // row, and with 2.5 it stores two.
    if (f_value > 0.0f)
        vec_rows.push_back(
            ElasRow(LST_ROW_TOVRA_PARAM, ELAS_REPORT_LST, -1, -1, -1, 0, UStrConvertor::fToChar2(f_value, 4), kNoUnit));
    return SaveElasRows(vec_rows);
}

// Narrowed by the report type alone; each other key is passed as -1.
bool UDBMeasManage::ClearAllLSTData() { return ClearElasSpecRptData(ELAS_REPORT_LST, -1, -1, -1, -1, -1); }

// Fills one record from rows already read and returns whether at least one matching row existed.
// Fields without a row keep what the caller put there. For type 2 only two items are looked up:
// 120235 goes to m_fValue3 with its unit and 118656 to m_fValue4.
bool UDBMeasManage::UpdateCPPExportData(const std::vector<UMeasDBData>& vec_rows, UCPPExportData& record,
                                        int32_t n_index, int32_t n_type, const std::string& str_qualifier)
{
    record.m_nType = n_type;
    // Has to come before kCPPItems is indexed. The type is written to the record even when it is
    // then refused.
    if (n_type < 0 || n_type >= kCPPTypes)
        return false;
    const int32_t* p_items = kCPPItems[n_type];
    bool b_found = false;
    float* p_values[] = {&record.m_fValue1, &record.m_fValue2, &record.m_fValue3};
    int32_t* p_units[] = {&record.m_nUnit1, &record.m_nUnit2, &record.m_nUnit3};
    for (int32_t k = 0; k < 3; ++k)
    {
        // The zero entries of the table are refused inside FindCPPRow, so no separate test is
        // needed here. Columns 0 to 2 bring their unit along, unlike the ones read below.
        if (const UMeasDBData* p_row = FindCPPRow(vec_rows, p_items[k], n_index, str_qualifier))
        {
            *p_values[k] = NumberOf(*p_row);
            *p_units[k] = p_row->GetUnit();
            b_found = true;
        }
    }
    int32_t* p_ints[] = {&record.m_nInt1, &record.m_nInt2};
    for (int32_t k = 0; k < 2; ++k)
    {
        if (const UMeasDBData* p_row = FindCPPRow(vec_rows, p_items[3 + k], n_index, str_qualifier))
        {
            // The cast cuts off the fraction, so "7.9" gives 7. The limit of 2.0e9 lies below the
            // largest int, since converting a float beyond the int range is undefined; 3.0e9 or an
            // infinite value therefore gives 0.
            const float f_value = NumberOf(*p_row);
            // Values outside int are not integers of this view.
            *p_ints[k] = std::isfinite(f_value) && std::fabs(f_value) < 2.0e9f ? static_cast<int32_t>(f_value) : 0;
            b_found = true;
        }
    }
    if (const UMeasDBData* p_row = FindCPPRow(vec_rows, p_items[5], n_index, str_qualifier))
    {
        record.m_fValue4 = NumberOf(*p_row);
        b_found = true;
    }
    return b_found;
}

// Tries 8 qualifier values, 3 types and 6 indices, 144 combinations, and adds a record for each
// one that has data. The stored rows are read once at the start and searched in memory, so the
// database is not queried per combination.
bool UDBMeasManage::GetCPPExportData(std::vector<UCPPExportData>& vec_rows)
{
    std::vector<UMeasDBData> vec_stored;
    GetAllMeasData(&vec_stored);
    for (int32_t n_value = 1; n_value <= kCPPQualifierValues; ++n_value)
    {
        UMeasQualifier qualifier;
        qualifier.SetValueByCategory(QUAL_CPP, n_value);
        // FindCPPRow compares texts exactly, so the text must come from UMeasQualifier itself in
        // order to match the stored spelling.
        const std::string str_qualifier = qualifier.GetQualifier();
        // The values start at 1 but the flags are bits counted from 0. Value 6 gives bits 5,
        // binary 101: m_nFlag1, bit 2, is 1, m_nFlag2, bit 0, is 1, and m_nFlag3, bit 1, is 0.
        const int32_t n_bits = n_value - 1;
        for (int32_t n_type = 0; n_type < kCPPTypes; ++n_type)
        {
            for (int32_t n_index = 0; n_index < kCPPIndices; ++n_index)
            {
                UCPPExportData record;
                record.m_nIndex = n_index;
                record.m_nType = 3;
                record.m_nFlag1 = (n_bits >> 2) & 1;
                record.m_nFlag2 = static_cast<uint8_t>(n_bits & 1);
                record.m_nFlag3 = static_cast<uint8_t>((n_bits >> 1) & 1);
                if (UpdateCPPExportData(vec_stored, record, n_index, n_type, str_qualifier))
                    vec_rows.push_back(record);
            }
        }
    }
    // The list is not emptied first: a caller's earlier rows count too.
    return !vec_rows.empty();
}

// Rows of custom items that no longer exist are removed first, so that neither the handler nor the
// shear-wave pass works on them. The shear-wave pass comes last because it reads all rows afresh
// and sees what the first two steps changed.
void UDBMeasManage::CheckData(bool b_with_relatives)
{
    CheckRptCustomDataValidity();
    if (m_pCalculator != nullptr)
        m_pCalculator->CheckCalcMethodChange(b_with_relatives);
    CheckSWEIMeasDataValidity();
}

// Compares the id each custom item was stored under with the id its name has in the current
// definitions. Equal ids are kept. An id below the custom range, which includes "not found", has
// its stored results deleted. A different id within the custom range is only reported. The result
// is false only when the stored list cannot be read.
bool UDBMeasManage::CheckRptCustomDataValidity()
{
    std::map<int32_t, std::string> map_custom;
    if (!m_pDBService->GetCustomItemId(map_custom))
        return false;
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    UMeasIdGenerator* p_ids = p_defs->GetIdGenerator();
    for (const auto& [n_stored_id, str_guid] : map_custom)
    {
        // The GUID is tried first and the unique name second. Without the second lookup, an item
        // stored by name would look deleted and lose its results.
        int32_t n_found_id = p_defs->FindIdFromGuid(str_guid.c_str());
        // The store keeps the item's unique name, which is not always its
        // GUID text: an item that still exists under that name is not gone.
        if (n_found_id < 0)
            n_found_id = p_defs->GetIdByUniqueName(str_guid);
        if (n_found_id == n_stored_id)
            continue;
        // Without an id generator the limit of the custom range is unknown, so the rows are
        // reported and kept rather than deleted.
        if (p_ids != nullptr && n_found_id < p_ids->GetMinimalCustomId())
            DeleteStoredResult(n_stored_id, kEveryQualifier, kEveryIndex);
        else
            Report("false", __LINE__);
    }
    return true;
}

// Adds the Cs and G results to stored E results that lack them. With E as 12 and an item that is
// not direct, the base is 12 / 3 = 4, so Cs becomes 2 and G becomes 4.
void UDBMeasManage::CheckSWEIMeasDataValidity()
{
    std::vector<UMeasDBData> vec_rows;
    GetAllMeasData(&vec_rows);
    for (const UMeasDBData& row : vec_rows)
    {
        int32_t n_type = -1;
        // One stored shear-wave item other than E ends the pass for all rows: the data then
        // already holds such results, and these must not be overwritten. It also means that a run
        // after a successful one normally changes nothing.
        if (UMeasDefFacade::GetSWEIMeasItemType(row.GetItemId(), n_type) && n_type != UMeasDefFacade::SWEI_E)
            return;
    }
    for (const UMeasDBData& row : vec_rows)
    {
        // Rows not marked valid give no derived results, so an invalid E does not turn into a Cs
        // or G that looks measured.
        if (row.GetValidFlag() == 0)
            continue;
        const auto* p_entry = std::find_if(std::begin(kSWEITargets), std::end(kSWEITargets),
                                           [&](const int32_t(&r)[3]) { return r[0] == row.GetItemId(); });
        if (p_entry == std::end(kSWEITargets))
            continue;
        const float f_e = NumberOf(row);
        for (int32_t n_target = 1; n_target <= 2; ++n_target)
        {
            const int32_t n_item = (*p_entry)[n_target];
            const UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(n_item);
            const bool b_direct = p_item != nullptr && (p_item->GetType() & kDirectItemTypeBit) != 0;
            // Direct items take the value unchanged; the others use a third of E, the usual
            // relation E = 3G for soft tissue.
            const float f_base = b_direct ? f_e : f_e / 3.0f;
            const bool b_cs = n_target == 1;
            // No root of a negative E: nothing is stored rather than NaN.
            if (b_cs && !(f_base >= 0.0f))
                continue;
            UUnivMeasData record;
            record.m_nItemParam = kAppCategory;
            // GUID, qualifier, index, edit mark and scan mode are taken over from the E row, so
            // the new values belong to the same measurement and sit beside it.
            record.m_uid = row.GetGUID();
            record.m_nItemId = n_item;
            record.m_strQualifier = row.GetQualifier();
            record.m_nMeasSequence = row.GetIndex();
            record.m_nEdited = row.GetEdited();
            record.m_nScanMode = row.GetScanMode();
            record.m_bValid = true;
            UResultDataItem value;
            value.m_nKind = kMeasValueKind;
            value.m_nValueType = kFloatValueType;
            value.m_nDataFlag = row.GetValidFlag();
            value.m_value.fValue = b_cs ? std::sqrt(f_base) : f_base;
            // A Cs worked out from a third of E is a speed and gets its own unit; in the other
            // cases the unit of the E row is kept.
            value.m_nUnit = b_cs && !b_direct ? kUnitMs : row.GetUnit();
            record.m_vecData.push_back(value);
            // Goes to the service directly, so the handler is not called for each added value. The
            // loop runs over a copy of the rows and is not disturbed by these writes.
            m_pDBService->SaveData(&record);
        }
    }
}
