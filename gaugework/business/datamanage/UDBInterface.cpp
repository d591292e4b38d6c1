/*
 * Reads and writes one measurement store on behalf of reports and worksheets. Reads fetch a row by
 * display method, by named method or by index and copy it into a holder of flag, unit and value;
 * saves build a UUnivMeasData record and hand it to the store. Obstetric ages and z-scores,
 * elastography tables, QAS and QIMT sets, brain values and IMT views are built on those same basic
 * reads and saves. The store is borrowed, and most entry points test HasStore() before touching
 * it. A failed read often changes just the flag and sometimes nothing at all, so callers start
 * from a fresh holder and look at the flag before the value.
 */
#include "UDBInterface.h"

#include "UBaseMeasItemDefEx.h"
#include "UBSACalculator.h"
#include "UCardiacPedZScoreCalculator.h"
#include "UEFWDefManager.h"
#include "UHCCACCDefManager.h"
#include "GA_CALC_PARAM.h"
#include "UCuaAuaCalculator.h"
#include "UDataBaseDataStrategy.h"
#include "UGACalculator.h"
#include "UGACalculatorMng.h"
#include "UGPCalculator.h"
#include "UOBFWFormulaInfo.h"
#include "UOBTableManager.h"
#include "UObAuthorList.h"
#include "UObTableItem.h"
#include "UObExamSDTypeSource.h"
#include "UZScoreCalculator.h"
#include "UZScoreParamHolder.h"
#include "UDBMeasManage.h"
#include "UDataBase.h"
#include "UIndexIndicator.h"
#include "UMeasDataInfo.h"
#include "UMeasDependentGraph.h"
#include "UObject.h"
#include "UQualifierTypes.h"
#include "NLSTranslate.h"
#include "UException.h"
#include "UMeasConfig.h"
#include "UMeasDataManager.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPatItemValue.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasQualifier.h"
#include "UUnivMeasData.h"
#include "UMeasBasicUtils.h"
#include "UBaseMeasOpDef.h"
#include "UMeasOpResultTools.h"
#include "UMeasOptionManager.h"
#include "UMeasPackDefEx.h"
#include "UReportItemInfo.h"
#include "UReportTemplate.h"
#include "UStrConvertor.h"
#include "UUnitConverter.h"
#include "UQuiverRptData.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>

namespace
{
// GetMeasPackId answers this for an id without a definition, and ClearData passes it to the
// dependency graph, so a new number here changes both the saved records and what gets cleared with
// an item.
constexpr int32_t kNoPackage = 18;
// Goes into the index field where no single sequence index is meant: HasValue without an index,
// ClearValues and the diagnosis text. The loops in this code count indices from 0, so a negative
// number cannot be mistaken for one of theirs.
constexpr int32_t kAnyIndex = -8;
// Doubles as the answer of the scan mode readers when there is no row and as the scan mode of a
// record whose caller names none.
constexpr int32_t kNoScanMode = -1;

// The OB formula preset service answers an item's default GA formula.
constexpr int s_nObFormulaPresetId = 2475;
constexpr int s_nMsgAskGADefaultFormula = 5463;

// Items that carry the elasticity type of the shear-wave results.
constexpr int32_t kRatioTypeCarrier = 115343;
// Holds the type for the directly measured items, as the carrier above does for the ratio items.
// GetSWEIDataElasType looks a type up under one of these two ids, not under the id of the item
// that is shown.
constexpr int32_t kDirectTypeCarrier = 115354;
// This item and the next belong to the direct group by id, on top of those that
// IsSWEIDirectCalcItem recognises. GetSWEIDataElasType and GetEditField both list them, so an
// addition to the group has to be made in both places.
constexpr int32_t kDirectItemA = 115355;
constexpr int32_t kDirectItemB = 115356;

// The item shown for an item under the shear-wave types E, Cs and G.
struct SWEIDisplayRow
{
    // The key column: a row is searched by its E item and answers with the Cs or G item beside it.
    int32_t nE;
    int32_t nCs;
    int32_t nG;
};
// An id that has no row here is shown as itself under any type. As an example, 115361 is shown as
// 115741 under Cs, as 115743 under G and stays 115361 under E.
constexpr SWEIDisplayRow kSWEIDisplay[] = {
    {115355, 115737, 115739}, {115356, 115738, 115740}, {115361, 115741, 115743}, {115362, 115742, 115744},
    {115344, 115745, 115746}, {115347, 115747, 115748}, {115348, 115749, 115750}, {115349, 115751, 115752},
    {115350, 115753, 115754}, {115351, 115755, 115756}, {115352, 115757, 115758}, {115353, 115759, 115760},
};

// A null qualifier becomes the empty text, so a save without a qualifier and a key built from an
// empty text name the same qualifier.
std::string QualifierText(const UMeasQualifier* p_qualifier)
{
    return p_qualifier != nullptr ? p_qualifier->GetQualifier() : std::string();
}

// The store reads a value only under a qualifier; no qualifier is the
// empty one.
const UMeasQualifier* OrEmpty(const UMeasQualifier* p_qualifier)
{
    // A local static lives on after the return, which keeps the returned pointer valid for the
    // caller; the address of an ordinary local would dangle.
    static const UMeasQualifier s_empty;
    return p_qualifier != nullptr ? p_qualifier : &s_empty;
}

// For texts and counts, which carry no unit. The value itself is left to the caller, who sets it
// next.
void SetFound(UDBData& data)
{
    data.SetFlag(MEAS_DATA_HAS_VALUE);
    data.SetUnit(UDBData::NO_UNIT);
}
} // namespace

// The interface borrows the store: nothing here deletes it, so it must outlive this object and its
// copies. A null store is reported, yet the methods still test HasStore() for themselves.
UDBInterface::UDBInterface(UDataBase* p_store) : m_pDataBase(p_store)
{
    ZUF_ASSERT(NULL != m_pDataBase);
}

// A memberwise copy is right because the store is borrowed: both objects then work on the same
// store, and the copy takes along the patient record last loaded into m_PatientInfo.
UDBInterface::UDBInterface(const UDBInterface& other) = default;
UDBInterface& UDBInterface::operator=(const UDBInterface& other) = default;
UDBInterface::~UDBInterface() = default;

// Shortens a UTF-8 text to at most n_max bytes without splitting a character. Take "ab" followed
// by one three-byte character and n_max 4: the byte at 4 is a continuation byte, so is the one at
// 3, the one at 2 starts the character, and the result is "ab".
std::string UDBInterface::CutText(const std::string& str_text, size_t n_max)
{
    if (str_text.size() <= n_max)
        return str_text;
    // Step back over continuation bytes so that the byte after the cut
    // starts a character.
    size_t n_cut = n_max;
    // The index is in range because the text is longer than n_max here. The test against 0 ends
    // the walk for a text made of continuation bytes alone, which is cut to nothing.
    while (n_cut > 0 && (static_cast<unsigned char>(str_text[n_cut]) & 0xC0U) == 0x80U)
        --n_cut;
    return str_text.substr(0, n_cut);
}

// Shortens the text to what the one-argument CutText allows before it enters the holder. Flag and
// unit are the caller's business; some callers set them before this call and some after.
void UDBInterface::SetText(UDBStrData& data, const std::string& str_text)
{
    data.SetValue(CutText(str_text));
}

// Gives the store that patient data is read from and written to. A temporary store is not used for
// this: the call is reported and the current exam's store is answered instead. The result can be
// null, so callers test it before use.
UDataBase* UDBInterface::PatientStore() const
{
    if (!HasStore())
        return nullptr;
    if (m_pDataBase->IsTempDB())
    {
        UException::Assert("Can not run to here!", "", __FILE__, __LINE__);
        return UMeasDataManager::Instance()->GetCurMeasDB();
    }
    return m_pDataBase;
}

// The package id is parameter 1 of the item's definition. MakeSaveRecord puts it into the records
// it builds, so an item without a definition is saved with the fallback id.
int32_t UDBInterface::GetMeasPackId(int32_t n_item_id)
{
    const UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(n_item_id);
    return p_item != nullptr ? p_item->getParameter(1) : kNoPackage;
}

// Builds the part that the saves share; the caller then appends its entries to m_vecData and
// overrides what differs, such as the edit mark, the scan mode or the GUID. n_state is the flag of
// the holder being saved.
UUnivMeasData UDBInterface::MakeSaveRecord(int32_t n_item_id, const UMeasQualifier* p_qualifier, UDataIndex n_index,
                                           int32_t n_state) const
{
    UUnivMeasData record;
    record.m_nItemParam = GetMeasPackId(n_item_id);
    record.m_uid = UGUID(0);
    record.m_nItemId = n_item_id;
    record.m_strQualifier = QualifierText(p_qualifier);
    record.m_nMeasSequence = n_index;
    record.m_nScanMode = kNoScanMode;
    record.m_nEdited = 0;
    // A holder without a value gives a record that is marked invalid, which is how a save of
    // "nothing" differs from a save of a number.
    record.m_bValid = n_state != MEAS_DATA_NO_VALUE;
    return record;
}

// Without a store info keeps what it held before, so the caller passes a freshly made structure,
// as GetVasReportPatientBPData does.
void UDBInterface::GetPatientBasicData(UMeasPatientInfoDataDef& info) const
{
    if (UDataBase* p_store = PatientStore())
        p_store->GetPatientInfo(info);
}

// The result tells whether this interface has a store; it does not report on the write itself.
bool UDBInterface::SavePatientBasicData(const UMeasPatientInfoDataDef& info)
{
    if (UDataBase* p_store = PatientStore())
        p_store->SavePatientInfo(info);
    return HasStore();
}

// Reloads the cached record on each call and returns its address, which is never null. The pointer
// stays good as long as this object, but a later call rewrites what it points at. Without a store
// the caller gets the record as it was last loaded. Unlike the two methods above, this one reads
// m_pDataBase directly and does not turn away from a temporary store.
const UMeasPatientInfoDataDef* UDBInterface::GetPatientInfo() const
{
    if (HasStore())
        m_pDataBase->GetPatientInfo(m_PatientInfo);
    return &m_PatientInfo;
}

// The id plays no part: the answer is the RAP value and its unit. Both outputs keep their old
// contents when there is no store.
void UDBInterface::GetPatientInfoById(int32_t /*n_id*/, int32_t& n_value, int32_t& n_unit)
{
    UDataBase* p_store = PatientStore();
    if (p_store == nullptr)
        return;
    UMeasPatientInfoDataDef info;
    p_store->GetPatientInfo(info);
    n_value = info.m_nRAP;
    n_unit = info.m_eRAPUnit;
}

// Changes the RAP value in the stored patient record and then passes the new value on to the host.
// As in the getter, the id plays no part.
void UDBInterface::SetPatientInfoById(int32_t /*n_id*/, int32_t n_value)
{
    UDataBase* p_store = PatientStore();
    if (p_store == nullptr)
        return;
    // SavePatientInfo takes the whole structure, so the present record is loaded first. Saving a
    // fresh structure with RAP alone would write defaults over the other patient fields.
    UMeasPatientInfoDataDef info;
    p_store->GetPatientInfo(info);
    info.m_nRAP = n_value;
    p_store->SavePatientInfo(info);
    // The host keeps patient items of its own and is told after the store has been written. A
    // missing host is reported, and the stored value stays.
    UMeasPresetInfoAccessor* p_host = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    ZUF_ASSERT(NULL != p_host);
    if (p_host != nullptr)
        p_host->SavePatInfoItem(UMeasPatItemValue("RAP", n_value, 0));
}

// Finding texts are filed under the item id in decimal and the qualifier text, so item 1234 is
// looked up as "1234". A null qualifier counts as no value here, whereas the measurement readers
// below replace it with an empty one.
void UDBInterface::GetFindDataStrValue(UDBStrData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier)
{
    std::string str_value;
    if (!HasStore() || p_qualifier == nullptr ||
        !m_pDataBase->GetAnalysisData(str_value, std::to_string(n_item_id), p_qualifier->GetQualifier()))
    {
        data.SetFlag(MEAS_DATA_NO_VALUE);
        return;
    }
    SetFound(data);
    SetText(data, str_value);
}

// The score is filed as decimal text under the same kind of key that GetEMDataValue and
// LoadDataForEM read. A holder without a value writes an empty text and does not remove the entry.
void UDBInterface::SaveFetusScoreData(const UDBIntData& data, int32_t n_item_id, UMeasQualifier* p_qualifier)
{
    if (!HasStore())
        return;
    const std::string str_value = data.HasValue() ? std::to_string(data.GetValue()) : std::string();
    m_pDataBase->SaveAnalysisData(str_value, std::to_string(n_item_id), QualifierText(p_qualifier));
}

// Uses the key that GetFindDataStrValue reads: the item id in decimal with the qualifier text. No
// value is written as an empty text.
void UDBInterface::SaveBreastFindData(const UDBStrData& data, int32_t n_item_id, UMeasQualifier* p_qualifier)
{
    if (!HasStore())
        return;
    const std::string str_value = data.HasValue() ? std::string(data.GetValue()) : std::string();
    m_pDataBase->SaveAnalysisData(str_value, std::to_string(n_item_id), QualifierText(p_qualifier));
}

// Reads an extra text kept beside the item at index 0. A null qualifier is handed on as a null
// pointer, not as an empty text, so the store can tell the two apart.
void UDBInterface::GetRefDataInfo(UDBStrData& data, int32_t n_item_id, UMeasQualifier* p_qualifier)
{
    std::string str_value;
    // The text needs a name of its own: c_str() of a temporary made earlier would be gone before
    // the store reads it.
    const std::string str_qualifier = QualifierText(p_qualifier);
    if (!HasStore() ||
        !m_pDataBase->GetSpecialData(str_value, n_item_id, p_qualifier != nullptr ? str_qualifier.c_str() : nullptr,
                                     0, MEAS_APPEND_INFO_1))
    {
        data.SetFlag(MEAS_DATA_NO_VALUE);
        return;
    }
    SetFound(data);
    SetText(data, str_value);
}

bool UDBInterface::GetVasRatioRefItemCond(int32_t n_item_id, const std::string& str_qualifier, int32_t& n_condition,
                                          bool b_first)
{
    return HasStore() && m_pDataBase->GetVasRatioRefItemCond(n_item_id, str_qualifier, n_condition, b_first);
}

bool UDBInterface::SaveVasRatioRefItemCond(int32_t n_item_id, const std::string& str_qualifier, int32_t n_first,
                                           int32_t n_second, bool b_recalculate)
{
    return HasStore() &&
           m_pDataBase->SaveVasRatioRefItemCond(n_item_id, str_qualifier, n_first, n_second, b_recalculate);
}

bool UDBInterface::IsItemDisplayInReport(int32_t n_item_id)
{
    return HasStore() && m_pDataBase->IsItemDisplayInReport(n_item_id);
}

// Finds which item carries the elasticity type and reads the type text there. The two carriers
// answer for themselves, ratio items go to the first and direct items to the second; 115355, for
// instance, is looked up under 115354.
void UDBInterface::GetSWEIDataElasType(UDBStrData& data, int32_t n_item_id)
{
    // An item of neither group keeps -1, and the lookup is then made under that id.
    int32_t n_carrier = -1;
    if (n_item_id == kRatioTypeCarrier || n_item_id == kDirectTypeCarrier)
        n_carrier = n_item_id;
    else if (UMeasDefFacade::IsSWElasRatioMeasItem(n_item_id) || UMeasDefFacade::IsSWEIRatioCalcItem(n_item_id))
        n_carrier = kRatioTypeCarrier;
    else if (n_item_id == kDirectItemA || n_item_id == kDirectItemB || UMeasDefFacade::IsSWEIDirectCalcItem(n_item_id))
        n_carrier = kDirectTypeCarrier;

    std::string str_type;
    if (!HasStore() || !m_pDataBase->GetSpecialData(str_type, n_carrier, nullptr, 0, MEAS_APPEND_INFO_2))
    {
        data.SetFlag(MEAS_DATA_NO_VALUE);
        return;
    }
    // Shear-wave speed is shown only where its package is installed; the
    // shear modulus stands for it elsewhere.
    if (str_type == "Cs" && !UMeasConfig::Instance()->IsPackAvailable("SW STE CS"))
        str_type = "G";
    SetFound(data);
    SetText(data, str_type);
}

// Turns the stored text into the enum. The comparison is exact and case sensitive; no stored type,
// as well as a text other than "G" and "Cs", counts as E.
UMeasDefFacade::SWEIMeasItemType UDBInterface::GetSWEIDataRptElasType(int32_t n_item_id)
{
    UDBStrData data;
    GetSWEIDataElasType(data, n_item_id);
    if (!data.HasValue())
        return UMeasDefFacade::SWEI_E;
    const std::string str_type = data.GetValue();
    if (str_type == "G")
        return UMeasDefFacade::SWEI_G;
    if (str_type == "Cs")
        return UMeasDefFacade::SWEI_CS;
    return UMeasDefFacade::SWEI_E;
}

// Chooses the item under which a shear-wave result is shown. Under E, or for an id without a table
// row, that is the item itself; 115355 becomes 115737 under Cs and 115739 under G. The Cs column
// is reached just where the package is available, because GetSWEIDataElasType has turned Cs into G
// otherwise.
int32_t UDBInterface::GetSWEIResultDisplayItem(int32_t n_item_id)
{
    const UMeasDefFacade::SWEIMeasItemType e_type = GetSWEIDataRptElasType(n_item_id);
    if (e_type == UMeasDefFacade::SWEI_E)
        return n_item_id;
    for (const SWEIDisplayRow& row : kSWEIDisplay)
    {
        if (row.nE == n_item_id)
            return e_type == UMeasDefFacade::SWEI_CS ? row.nCs : row.nG;
    }
    return n_item_id;
}

// Stores the type text as the one entry of a record without qualifier. When the holder has no
// value the record is still saved, marked invalid and with no entry in it.
bool UDBInterface::SaveSWEIDataElasType(UDBStrData& data, int32_t n_item_id, UDataIndex n_index)
{
    if (!HasStore())
        return false;
    UUnivMeasData record = MakeSaveRecord(n_item_id, nullptr, n_index, data.GetFlag());
    if (data.HasValue())
    {
        UResultDataItem entry;
        entry.m_nKind = 15;
        entry.m_nUnit = 0;
        entry.m_nValueType = 2;
        entry.m_nDataFlag = 2;
        entry.m_strText = data.GetValue();
        record.m_vecData.push_back(entry);
    }
    return m_pDataBase->SaveData(&record, false, nullptr);
}

namespace
{
// GetAvailableIndex gives this item a single index, the same as an item whose definition has the
// data type below.
constexpr int32_t kSingleValueItem = 113310;
constexpr int32_t kSingleValueDataType = 13;

// The elastography sample items keep up to 200 results each.
bool IsLSMOrTSMItem(int32_t n_item_id)
{
    // These ranges cover the first nine ids of kLSMItems and kTSMItems. The tenth id of each
    // table, 116338 and 119736, lies outside, so it is not given the ring of sample indices.
    return (n_item_id >= 116329 && n_item_id <= 116337) || (n_item_id >= 119727 && n_item_id <= 119735);
}

// Fills a holder from a found row: its valid state, unit and value.
// The measured value entry of a float save.
void AddFloatValue(UUnivMeasData& record, const UDBFloatData& data)
{
    // The holder's flag goes into the entry as well, so a holder without a value still adds an
    // entry and does not leave the record empty.
    UResultDataItem entry = UResultDataItem::Make(0, data.GetUnit(), 0, data.GetFlag());
    entry.m_value.fValue = data.GetValue();
    record.m_vecData.push_back(entry);
}

// The rate entry of a heart-rate save and, when cycles were counted, the
// cycle entry.
void AddHeartRate(UUnivMeasData& record, const UDBHRData& data)
{
    // Value type 1 goes with nValue here, as type 0 goes with fValue in the float entry above; the
    // type and the member that is written have to be changed together.
    UResultDataItem rate = UResultDataItem::Make(0, data.GetUnit(), 1, data.GetFlag());
    rate.m_value.nValue = data.GetHRValue();
    record.m_vecData.push_back(rate);
    if (data.GetHRCycle() > 0)
    {
        // The cycle count borrows the rate's unit and flag. A count of 0 or less adds no entry,
        // and the record then holds the rate alone.
        UResultDataItem cycle = UResultDataItem::Make(5, data.GetUnit(), 1, data.GetFlag());
        cycle.m_value.nValue = data.GetHRCycle();
        record.m_vecData.push_back(cycle);
    }
}

// Heart rates are whole beats: the value rounded half up.
void RoundHeartRate(UDBIntData& data, const UDBFloatData& value)
{
    // Just the flag is written in this case; the number and unit already in the holder stay, so
    // the flag has to be read first.
    if (!value.HasValue())
    {
        data.SetFlag(MEAS_DATA_NO_VALUE);
        return;
    }
    data.SetFlag(value.GetFlag());
    data.SetUnit(value.GetUnit());
    // Adding a half and cutting off the fraction gives 73 for 72.5 and 72 for 72.4. This works for
    // rates of 0 and above, because the cast cuts toward zero.
    data.SetValue(static_cast<int32_t>(value.GetValue() + 0.5f));
}
} // namespace

// Checks the index by assertion and does not change it or stop the caller. Sample items have an
// upper limit of their own because they keep more results than other items.
void UDBInterface::CheckIndex(int32_t n_item_id, int32_t e_item_index)
{
    if (IsLSMOrTSMItem(n_item_id))
        ZUF_ASSERT(e_item_index >= PER_VALUE_INDEX_BEGIN && e_item_index < MAX_LSM_RESULT_SAVE_TIMES);
    else
        ZUF_ASSERT(e_item_index >= PER_VALUE_INDEX_BEGIN && e_item_index < MAX_MEAS_VALUE_SAVED_TIMES);
}

// Reads the "final" value, meaning the one the report shows: the store is first asked for the
// display method of this item and qualifier and then for the row that this method gives.
bool UDBInterface::GetFinalMeasData(UMeasDBData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier)
{
    if (!HasStore())
        return false;
    // Replaced once and ahead of both calls, so that method and row are looked up under the same
    // qualifier.
    p_qualifier = OrEmpty(p_qualifier);
    return m_pDataBase->GetDataByMethod(data, n_item_id, p_qualifier,
                                        m_pDataBase->GetRptDisplayMethod(n_item_id, p_qualifier));
}

// A failed read changes the flag alone, here and in the text form below. Unit and value from an
// earlier use of the holder stay in it.
void UDBInterface::GetFinalMeasValue(UDBFloatData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier)
{
    UMeasDBData row;
    if (!GetFinalMeasData(row, n_item_id, p_qualifier))
    {
        data.SetFlag(MEAS_DATA_NO_VALUE);
        return;
    }
    CopyRowValue(data, row);
}

// Takes the row's value as text, which suits items whose value is not a plain number. A long text
// is shortened on its way into the holder.
void UDBInterface::GetFinalMeasValue(UDBStrData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier)
{
    UMeasDBData row;
    if (!GetFinalMeasData(row, n_item_id, p_qualifier))
    {
        data.SetFlag(MEAS_DATA_NO_VALUE);
        return;
    }
    data.SetFlag(row.GetValidFlag());
    data.SetUnit(row.GetUnit());
    SetText(data, row.GetValueStr());
}

// The caller names the method, for example the mean or the latest value, and the item's display
// setting is not consulted.
void UDBInterface::GetMeasValueByMethod(UDBFloatData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                                        UMeasMeanMethod e_method)
{
    UMeasDBData row;
    if (!HasStore() || !m_pDataBase->GetDataByMethod(row, n_item_id, OrEmpty(p_qualifier), e_method))
    {
        data.SetFlag(MEAS_DATA_NO_VALUE);
        return;
    }
    CopyRowValue(data, row);
}

// Reads one stored repetition instead of a combined value. Single rows such as the mean of a QAS
// set are read through here at index 0.
void UDBInterface::GetMeasValueByIndex(UDBFloatData& data, int32_t n_item_id, int32_t n_index,
                                       const UMeasQualifier* p_qualifier)
{
    UMeasDBData row;
    if (!HasStore() || !m_pDataBase->GetDataByIndex(row, n_item_id, OrEmpty(p_qualifier), n_index))
    {
        data.SetFlag(MEAS_DATA_NO_VALUE);
        return;
    }
    CopyRowValue(data, row);
}

// Searches rows that the caller has loaded already, which spares a store access for each value
// when a report asks for many. Item, index and the complete qualifier text must match. On a miss
// the holder is not touched, not even its flag, so the result decides whether it may be read.
bool UDBInterface::GetMeasValueFromTempCache(UDBFloatData& data, int32_t n_item_id, int32_t n_index,
                                             const UMeasQualifier* p_qualifier, std::vector<UMeasDBData>& vec_rows)
{
    ZUF_ASSERT(NULL != p_qualifier);
    if (p_qualifier == nullptr)
        return false;
    for (const UMeasDBData& row : vec_rows)
    {
        if (row.GetItemId() == n_item_id && row.GetIndex() == n_index &&
            row.GetQualifier() == p_qualifier->GetQualifier())
        {
            CopyRowValue(data, row);
            return true;
        }
    }
    return false;
}

// Without a store the list is left as it was passed in.
void UDBInterface::GetDataListById(int32_t n_item_id, std::vector<UMeasDBData>* p_rows)
{
    if (HasStore())
        m_pDataBase->GetDataById(n_item_id, p_rows);
}

bool UDBInterface::GetMeasGuidList(int32_t n_item_id, const UMeasQualifier* p_qualifier, UDataIndex n_index,
                                   std::vector<UGUID>& vec_guids)
{
    return HasStore() && m_pDataBase->GetMeasGuidList(n_item_id, p_qualifier, n_index, vec_guids);
}

// Heart rates are read as floats like other measurements and rounded to whole beats on the way
// out.
void UDBInterface::GetHRValueByIndex(UDBIntData& data, int32_t n_item_id, UDataIndex n_index,
                                     const UMeasQualifier* p_qualifier)
{
    UDBFloatData value;
    GetMeasValueByIndex(value, n_item_id, n_index, p_qualifier);
    RoundHeartRate(data, value);
}

// The index is unused because the method alone picks or combines the rows.
void UDBInterface::GetHRValueByMethod(UDBIntData& data, int32_t n_item_id, UDataIndex /*n_index*/,
                                      const UMeasQualifier* p_qualifier, UMeasMeanMethod e_method)
{
    UDBFloatData value;
    GetMeasValueByMethod(value, n_item_id, p_qualifier, e_method);
    RoundHeartRate(data, value);
}

// The same reading by the report's display method; here too the index is unused.
void UDBInterface::GetHRValueByFinalData(UDBIntData& data, int32_t n_item_id, UDataIndex /*n_index*/,
                                         const UMeasQualifier* p_qualifier)
{
    UDBFloatData value;
    GetFinalMeasValue(value, n_item_id, p_qualifier);
    RoundHeartRate(data, value);
}

// The stored float is cut to a whole number, not rounded as a heart rate is: 3.9 gives 3. The unit
// is dropped as well.
void UDBInterface::GetMassPosValue(UDBIntData& data, int32_t n_item_id, int32_t n_index,
                                   const UMeasQualifier* p_qualifier)
{
    UDBFloatData value;
    GetMeasValueByIndex(value, n_item_id, n_index, p_qualifier);
    if (!value.HasValue())
    {
        data.SetFlag(MEAS_DATA_NO_VALUE);
        return;
    }
    data.SetFlag(value.GetFlag());
    data.SetUnit(UDBData::NO_UNIT);
    data.SetValue(static_cast<int32_t>(value.GetValue()));
}

// The scan mode is part of the stored row, so a missing row and a missing store both give
// kNoScanMode.
void UDBInterface::GetScanModeValue(int32_t& n_scan_mode, int32_t n_item_id, UDataIndex n_index,
                                    UMeasQualifier* p_qualifier)
{
    CheckIndex(n_item_id, n_index);
    UMeasDBData row;
    n_scan_mode = HasStore() && m_pDataBase->GetDataByIndex(row, n_item_id, OrEmpty(p_qualifier), n_index)
                      ? row.GetScanMode()
                      : kNoScanMode;
}

// Goes by the row that the display method gives, so the scan mode belongs to the value that the
// report shows.
void UDBInterface::GetFinalScanMode(int32_t& n_scan_mode, int32_t n_item_id, UMeasQualifier* p_qualifier)
{
    UMeasDBData row;
    n_scan_mode = GetFinalMeasData(row, n_item_id, p_qualifier) ? row.GetScanMode() : kNoScanMode;
}

// When there is no such row uid keeps what the caller put there, and nothing reports the miss.
void UDBInterface::GetControllerGuid(UGUID& uid, int32_t n_item_id, UDataIndex n_index, UMeasQualifier* p_qualifier)
{
    CheckIndex(n_item_id, n_index);
    UMeasDBData row;
    if (HasStore() && m_pDataBase->GetDataByIndex(row, n_item_id, OrEmpty(p_qualifier), n_index))
        uid = row.GetGUID();
}

// False covers three cases alike: no store, no row, and a row that was not edited. The edit field
// is tested against 0 because some rows keep a bit mask there, as the QAS arrays do.
bool UDBInterface::GetEditField(int32_t n_item_id, UDataIndex n_index, UMeasQualifier* p_qualifier)
{
    if (!HasStore())
        return false;
    // A shear-wave result is edited under the item its elasticity type
    // shows.
    if (UMeasDefFacade::IsSWElasRatioMeasItem(n_item_id) || UMeasDefFacade::IsSWEIRatioCalcItem(n_item_id) ||
        UMeasDefFacade::IsSWEIDirectCalcItem(n_item_id) || n_item_id == kDirectItemA || n_item_id == kDirectItemB)
    {
        n_item_id = GetSWEIResultDisplayItem(n_item_id);
    }
    // Comes after the id may have been exchanged, since the limit depends on the item that is
    // really read.
    CheckIndex(n_item_id, n_index);
    UMeasDBData row;
    return m_pDataBase->GetDataByIndex(row, n_item_id, OrEmpty(p_qualifier), n_index) && row.GetEdited() != 0;
}

// The cycle count is read as an extra text of the heart-rate row at the given index, not as a
// measured value of its own.
void UDBInterface::GetHRCycle(UDBIntData& data, int32_t n_item_id, UDataIndex n_index, UMeasQualifier* p_qualifier)
{
    std::string str_value;
    const std::string str_qualifier = QualifierText(p_qualifier);
    int32_t n_cycle = 0;
    if (!HasStore() ||
        !m_pDataBase->GetSpecialData(str_value, n_item_id, str_qualifier.c_str(), n_index, MEAS_APPEND_INFO_0))
    {
        data.SetFlag(MEAS_DATA_NO_VALUE);
        return;
    }
    // The leading decimal integer of the text; none reads as 0.
    const long n_read = std::strtol(str_value.c_str(), nullptr, 10);
    // A long can be wider than 32 bits, so the number is brought into range before the cast; a
    // huge count becomes the largest int32_t and does not wrap to a negative one.
    n_cycle = static_cast<int32_t>(std::clamp<long>(n_read, INT32_MIN, INT32_MAX));
    SetFound(data);
    data.SetValue(n_cycle);
}

// This is the unit from the item's definition. A stored row carries its own unit, which may
// differ, so a value that was read should be taken with the unit of its row.
UnitType UDBInterface::GetDataUnit(int32_t n_item_id)
{
    const UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(n_item_id);
    return p_item != nullptr ? p_item->GetUnit() : UDBData::NO_UNIT;
}

// Without a store this answers MEAN_USE_NONE, whereas DisplayMethod, used by the obstetric
// readers, answers MEAN_USE_LATEST.
UMeasMeanMethod UDBInterface::GetRptDisplayMethod(int32_t n_item_id, UMeasQualifier* p_qualifier)
{
    return HasStore() ? m_pDataBase->GetRptDisplayMethod(n_item_id, OrEmpty(p_qualifier)) : MEAN_USE_NONE;
}

// Finds the index under which the next value of an item is to be saved. The item's rows are
// listed, the size of its ring of indices is worked out, the indices in use are entered, and the
// ring then gives the answer. Without a store, or when the rows cannot be listed, the answer is 0.
int16_t UDBInterface::GetAvailableIndex(int32_t n_item_id, const UMeasQualifier* p_qualifier)
{
    if (!HasStore())
        return 0;
    const bool b_lsm = IsLSMOrTSMItem(n_item_id);
    // The three metrics of a sample item share one ring of indices.
    const UMeasQualifier* p_list_qualifier = p_qualifier;
    if (b_lsm && p_qualifier != nullptr && p_qualifier->GetValueByCategory(QUAL_METRIC) != -1)
        p_list_qualifier = nullptr;
    std::vector<UMeasDBData> vec_rows;
    if (!m_pDataBase->GetDataList(vec_rows, n_item_id, p_list_qualifier))
        return 0;

    // The ring starts with the size its class gives it, and the rules below may change it. A later
    // rule wins over an earlier one: a single-value item with a side is first set to 3 and ends
    // with 1.
    UIndexIndicator indicator;
    if (p_qualifier != nullptr && p_qualifier->GetLocationQualifier() != -1)
        indicator.ChangeSize(3);
    // The service's answer is a number that carries the address of a text. A non-empty text means
    // that the item has a default GA formula, which puts it among the obstetric items with three
    // indices.
    UObject sender;
    const long long n_answer =
        sender.SendSyncMessage(s_nObFormulaPresetId, s_nMsgAskGADefaultFormula, 0, n_item_id);
    const auto* sz_formula = reinterpret_cast<const char*>(static_cast<intptr_t>(n_answer));
    if ((sz_formula != nullptr && sz_formula[0] != '\0') || UMeasDefFacade::IsZScoreMeasItem(n_item_id) ||
        UMeasDefFacade::IsQualifiedOBMeasItem(n_item_id))
    {
        indicator.ChangeSize(3);
    }
    bool b_ring_of_lsm = false;
    const UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(n_item_id);
    // Tested ahead of the sample items, so the single index takes precedence if both conditions
    // should hold.
    if (n_item_id == kSingleValueItem || (p_item != nullptr && p_item->GetDataType() == kSingleValueDataType))
    {
        indicator.ChangeSize(1);
    }
    else if (b_lsm)
    {
        indicator.ChangeSize(MAX_LSM_RESULT_SAVE_TIMES);
        b_ring_of_lsm = true;
    }
    for (const UMeasDBData& row : vec_rows)
    {
        // Rows beyond the ring are left out, as they hold no place in it. With a ring of 3 and
        // stored indices 0, 1 and 5, just 0 and 1 are entered.
        if (row.GetIndex() < indicator.m_nSize)
            indicator.AddElement(row.GetIndex());
    }
    // Sample items go on from the highest index in use, the other items ask for an available one,
    // so gaps are treated differently in the two cases.
    return b_ring_of_lsm ? indicator.GetNextIndexFromCurMax() : indicator.GetAvailableIndex();
}

bool UDBInterface::HasMeasDataById(int32_t n_item_id)
{
    return HasStore() && m_pDataBase->HasMeasDataById(n_item_id);
}

// Asks for a value at no particular index; kAnyIndex takes the place of the index in the key.
bool UDBInterface::HasValue(int32_t n_item_id, UMeasQualifier* p_qualifier)
{
    return HasValue(n_item_id, kAnyIndex, p_qualifier);
}

// Here a null qualifier turns into the empty text in the key, so it does not stand for "whatever
// qualifier".
bool UDBInterface::HasValue(int32_t n_item_id, UDataIndex n_index, UMeasQualifier* p_qualifier)
{
    if (!HasStore())
        return false;
    UMeasDataInfo key;
    key.m_nItemId = n_item_id;
    key.m_strQualifier = QualifierText(p_qualifier);
    key.m_nIndex = n_index;
    return m_pDataBase->HasData(&key);
}

bool UDBInterface::HasFindData(int32_t n_item_id, const UMeasQualifier* p_qualifier)
{
    return HasStore() && m_pDataBase->HasFindData_Int(n_item_id, QualifierText(p_qualifier));
}

// The general save of one number, used for the display types, calculation flags, vector-flow and
// brain values and the emptied IMT results. A holder without a value is saved too, as an invalid
// record.
bool UDBInterface::SaveFloatMeasValue(const UDBFloatData& data, int32_t n_item_id, UDataIndex n_index,
                                      UMeasQualifier* p_qualifier, bool b_recalculate, int32_t n_scan_mode)
{
    if (!HasStore())
        return false;
    UUnivMeasData record = MakeSaveRecord(n_item_id, p_qualifier, n_index, data.GetFlag());
    // Replaces the UGUID(0) that MakeSaveRecord put in. The other saves built on MakeSaveRecord
    // keep that one.
    record.m_uid = UGUID();
    // Each negative scan mode is brought to the one constant, so records do not differ in how they
    // say "none".
    record.m_nScanMode = n_scan_mode >= 0 ? n_scan_mode : kNoScanMode;
    AddFloatValue(record, data);
    return m_pDataBase->SaveData(&record, b_recalculate, nullptr);
}

// Meant for a value that may have been changed by hand: the edit mark is stored along with the
// number, and dependent values are recalculated, since SaveData gets true where the plain save
// passes b_recalculate.
bool UDBInterface::SaveFloatMeasValueWithAdditions(const UDBFloatData& data, int32_t n_item_id, UDataIndex n_index,
                                                   UMeasQualifier* p_qualifier, bool b_edited,
                                                   int32_t /*n_scan_mode*/)
{
    if (!HasStore())
        return false;
    UUnivMeasData record = MakeSaveRecord(n_item_id, p_qualifier, n_index, data.GetFlag());
    record.m_nEdited = b_edited ? 1 : 0;
    // The scan mode argument is not used. The mode is taken from the row stored under this index,
    // so an edit keeps the mode of the original measurement; this has to happen before the save
    // below writes that row.
    GetScanModeValue(record.m_nScanMode, n_item_id, n_index, p_qualifier);
    AddFloatValue(record, data);
    return m_pDataBase->SaveData(&record, true, nullptr);
}

// Saves with recalculation. The scan mode stays "none" and the record counts as not edited.
bool UDBInterface::SaveHRData(UDBHRData& data, int32_t n_item_id, UDataIndex n_index, UMeasQualifier* p_qualifier)
{
    if (!HasStore())
        return false;
    UUnivMeasData record = MakeSaveRecord(n_item_id, p_qualifier, n_index, data.GetFlag());
    AddHeartRate(record, data);
    return m_pDataBase->SaveData(&record, true, nullptr);
}

// Takes the scan mode as the caller gives it, where SaveFloatMeasValueWithAdditions reads it back
// from the stored row.
bool UDBInterface::SaveHRDataWithAdditions(UDBHRData& data, int32_t n_item_id, UDataIndex n_index,
                                           UMeasQualifier* p_qualifier, bool b_edited, int32_t n_scan_mode)
{
    if (!HasStore())
        return false;
    UUnivMeasData record = MakeSaveRecord(n_item_id, p_qualifier, n_index, data.GetFlag());
    record.m_nEdited = b_edited ? 1 : 0;
    record.m_nScanMode = n_scan_mode;
    AddHeartRate(record, data);
    return m_pDataBase->SaveData(&record, true, nullptr);
}

// Stores a report's diagnosis text. It goes through SaveDiagnoseData, apart from the measured
// values, and so the record names no index and is not marked as a valid measurement.
bool UDBInterface::SaveDiagnoseValue(const UDBStrData& data, int32_t n_item_id, const char* sz_template_id)
{
    if (!HasStore())
        return false;
    UUnivMeasData record = MakeSaveRecord(n_item_id, nullptr, kAnyIndex, MEAS_DATA_NO_VALUE);
    // The qualifier field carries the report template's id, which tells the texts of different
    // templates apart. A null id is stored as the empty text.
    record.m_strQualifier = sz_template_id != nullptr ? sz_template_id : "";
    UResultDataItem entry = UResultDataItem::Make(UResultDataItem::s_nKindNone, 0, UResultDataItem::s_nNoValueType, 0);
    entry.m_strText = data.GetValue();
    record.m_vecData.push_back(entry);
    return m_pDataBase->SaveDiagnoseData(&record);
}

bool UDBInterface::SaveFormula(const std::string& str_formula, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                               UMeasFormulaType e_type)
{
    return HasStore() && m_pDataBase->SaveFormula(str_formula, n_item_id, p_qualifier, e_type);
}

bool UDBInterface::SaveMeasMethod(int32_t n_item_id, const UMeasQualifier* p_qualifier, UMeasMeanMethod e_method)
{
    return HasStore() && m_pDataBase->SaveMeasMethod(n_item_id, p_qualifier, e_method);
}

// Clears the item's values under one qualifier text without naming an index. It uses the store
// without a test, so the caller must have checked HasStore() already.
void UDBInterface::ClearValues(int32_t n_item_id, const std::string& str_qualifier)
{
    UMeasDataInfo key;
    key.m_nItemId = n_item_id;
    key.m_strQualifier = str_qualifier;
    key.m_nDataItemId = 0;
    key.m_nIndex = kAnyIndex;
    m_pDataBase->ClearDataItem(&key);
}

// Removes one item together with what is kept for it elsewhere: its extra texts and, for some
// items, the values of a companion item. Items calculated from this one are the concern of
// ClearData.
void UDBInterface::ClearDataItem(int32_t n_item_id, UMeasQualifier* p_qualifier)
{
    if (!HasStore())
        return;
    const std::string str_qualifier = QualifierText(p_qualifier);
    ClearValues(n_item_id, str_qualifier);
    m_pDataBase->ClearSpecialData(n_item_id, str_qualifier.c_str());
    // The LV length of a biplane volume is stored beside its area, one id
    // higher.
    const std::string str_name = UMeasDefFacade::GetUniqueName(n_item_id);
    // A name holding one of these parts marks such an area. If its id were 1000, the values of
    // 1001 would be cleared as well. One match is enough, hence the break; going on could clear
    // the same neighbour twice.
    for (const char* sz_part : {".LVLd2i", ".LVLs2i", ".LVLd4i", ".LVLs4i"})
    {
        if (str_name.find(sz_part) != std::string::npos)
        {
            ClearValues(n_item_id + 1, str_qualifier);
            break;
        }
    }
    if (UMeasDefFacade::IsKeenPFUTAResult(n_item_id))
    {
        // For these results the values of the item they are taken from go as well. A result
        // without a known source is reported, and its own values are already cleared by then.
        int32_t n_source = -1;
        if (UMeasDefFacade::GetKeenPFUTASourceItem(n_item_id, n_source))
        {
            ClearValues(n_source, str_qualifier);
        }
        else
        {
            UException::Assert("false", "", __FILE__, __LINE__);
        }
    }
}

// Clears an item and the items that the dependency graph lists for it, so that no calculated
// result outlives the value it came from.
void UDBInterface::ClearData(int32_t n_item_id, UMeasQualifier* p_qualifier)
{
    if (!HasStore())
        return;
    std::vector<int32_t> vec_ids;
    UMeasDependentGraphManager::GetInstance()->GetRelativeId(vec_ids, n_item_id, kNoPackage);
    // The graph's list is completed with the item itself at the front. Each id then goes through
    // ClearDataItem, which also takes care of companion items.
    vec_ids.insert(vec_ids.begin(), n_item_id);
    for (int32_t n_id : vec_ids)
        ClearDataItem(n_id, p_qualifier);
}

void UDBInterface::ClearFindDataItem(UMeasDataInfo* p_info)
{
    if (HasStore())
        m_pDataBase->ClearFindDataList_Int(p_info);
}

void UDBInterface::ClearDiagnoseDataItem(UMeasDataInfo* p_info)
{
    if (HasStore())
        m_pDataBase->ClearDiagnoseDataItem(p_info);
}

void UDBInterface::ClearAll()
{
    if (HasStore())
        m_pDataBase->ClearAllData();
}

bool UDBInterface::IsDBInTransaction()
{
    return HasStore() && m_pDataBase->IsDBInTransaction();
}

void UDBInterface::DBStartTransaction()
{
    if (HasStore())
        m_pDataBase->StartTransaction();
}

// Obstetrics and z-scores

namespace
{
constexpr int32_t kHCCACCFormulaType = 4;
constexpr int32_t kEFWFormulaType = 2;
constexpr int32_t kEFWGPFormulaType = 3;
// Under this type and the next the store does not keep one formula but a list of pairs, each an
// author table with its SD type, in the form "tableA:1;tableB:3". Standard and custom tables have
// a list each.
constexpr int32_t kStdSDTypeFormula = 5;
constexpr int32_t kCustomSDTypeFormula = 6;
// The BPD and FL items are the reference measurements of the z-scores; GetZScoreValue reads one of
// them when the score refers to that size and not to the age.
constexpr int32_t kBPDItemId = 110514;
constexpr int32_t kFLItemId = 110517;
constexpr UnitType kCentimetre = 3001;
constexpr UnitType kSquareCentimetre = 2002;
constexpr UnitType kDays = 21000;
constexpr UnitType kWeeks = 21001;
// Categories are for BelongToUnitCat, which tells whether a unit is a length or an area at all;
// the codes above name single units.
constexpr UnitCategoryType kLengthCategory = 3000;
constexpr UnitCategoryType kAreaCategory = 2000;

// Both limits count as zero. It guards references and measured values that would make a score
// meaningless.
bool NearZero(double d) { return d >= -1e-6 && d <= 1e-6; }

// A result within 1e-6 of -1 is flagged as out of range, another result as in range. The number is
// stored either way, so a reader must go by the flag.
void SetZScore(UDBFloatData& out, float f_z)
{
    out.SetValue(f_z);
    out.SetUnit(0);
    out.SetFlag(std::fabs(static_cast<double>(f_z) + 1.0) <= 1e-6 ? MEAS_DATA_OUT_RANGE : MEAS_DATA_IN_RANGE);
}

// Empty pieces are kept: "a;;b" gives "a", "" and "b", and an empty text gives one empty piece, so
// the result has at least one element. Callers have to skip the empty ones themselves.
std::vector<std::string> Split(const std::string& str_text, char c_sep)
{
    std::vector<std::string> vec;
    size_t n_from = 0;
    while (true)
    {
        const size_t n_at = str_text.find(c_sep, n_from);
        vec.push_back(str_text.substr(n_from, n_at == std::string::npos ? std::string::npos : n_at - n_from));
        if (n_at == std::string::npos)
            break;
        n_from = n_at + 1;
    }
    return vec;
}

// Whether a text is a whole decimal integer that fits an int.
bool ParseInt(const std::string& str_text, int32_t& n_value)
{
    // "12" is accepted, while "" and "12x" are refused. On a refusal n_value keeps its old
    // contents.
    if (str_text.empty())
        return false;
    char* p_end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an error left over from
    // an earlier call would make a good number look bad.
    errno = 0;
    const long l_value = std::strtol(str_text.c_str(), &p_end, 10);
    if (errno != 0 || p_end == nullptr || *p_end != '\0' || l_value < INT32_MIN || l_value > INT32_MAX)
        return false;
    n_value = static_cast<int32_t>(l_value);
    return true;
}

// The GA calculator's OB table library, made on demand; null (the
// library reported) when there is no calculator or it cannot be made.
UOBTableManager* ObTableLib()
{
    UGACalculator* p_calc = UGACalculatorMng::GetInstance()->GetCalculator();
    if (p_calc == nullptr)
        return nullptr;
    UOBTableManager* p_lib = p_calc->GetObTableLib();
    if (p_lib == nullptr)
        UException::Assert("m_pObTableLib", "", __FILE__, __LINE__);
    return p_lib;
}

// Sets the OB table library's SD source to a store for the length of one
// call and back to none on every way out.
class ScopedSDDataSource
{
public:
    // A null library makes the guard do nothing, which lets GetGrowPercent create it in each case
    // and decide by the argument whether it acts.
    ScopedSDDataSource(UOBTableManager* p_lib, UDataBase* p_db) : m_pLib(p_lib)
    {
        if (m_pLib != nullptr)
            m_pLib->SetSDDataSourceDB(p_db);
    }
    // Puts back none, not the source that was set before. Two guards must therefore not be nested
    // on one library: the end of the inner one would take the source from the outer one.
    ~ScopedSDDataSource()
    {
        if (m_pLib != nullptr)
            m_pLib->SetSDDataSourceDB(nullptr);
    }
    // A copy would reset the source when the first of the two is destroyed, while the other still
    // counts on it.
    ScopedSDDataSource(const ScopedSDDataSource&) = delete;
    ScopedSDDataSource& operator=(const ScopedSDDataSource&) = delete;

private:
    UOBTableManager* m_pLib;
};

// The exam SD types the OB table library asks for, read through a query
// interface on the store it names (the current exam's when none).
class DBObExamSDTypeSource : public UObExamSDTypeSource
{
public:
    // Answers the library through a short-lived UDBInterface, so the stored pair list is read in
    // one place only. False means that there was no store, no author id or no stored list.
    bool GetObTableSDType(UDataBase* p_db, int32_t& n_sd_type, int32_t n_item_id, const char* sz_author_id) override
    {
        // -1 stands for "no choice stored" and is set first, so that each early return leaves a
        // defined answer.
        n_sd_type = -1;
        if (p_db == nullptr)
            p_db = UMeasDataManager::Instance()->GetCurMeasDB();
        if (p_db == nullptr || sz_author_id == nullptr)
            return false;
        // Custom author tables are filed in a list of their own, so the kind must be known before
        // the lookup. Without a calculator the author counts as a standard one.
        bool b_custom = false;
        if (UGACalculator* p_calc = UGACalculatorMng::GetInstance()->GetCalculator())
            b_custom = p_calc->GetObTableLib()->IsCustomAuthorId(sz_author_id);
        UDBInterface db(p_db);
        return db.GetObTableSDType(n_sd_type, n_item_id, sz_author_id, b_custom, nullptr);
    }
};
} // namespace

// On false the holder carries MEAS_DATA_NO_VALUE. Since that is also the outcome without a store,
// a true result proves to the caller that there is one.
bool UDBInterface::ReadObValue(UDBFloatData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                               UMeasMeanMethod e_method)
{
    GetMeasValueByMethod(data, n_item_id, p_qualifier, e_method);
    return data.HasValue();
}

// The qualifier goes to the store as it is, without the replacement by an empty one that
// GetFinalMeasData makes.
UMeasMeanMethod UDBInterface::DisplayMethod(int32_t n_item_id, const UMeasQualifier* p_qualifier)
{
    return HasStore() ? m_pDataBase->GetRptDisplayMethod(n_item_id, p_qualifier) : MEAN_USE_LATEST;
}

// Gives the gestational age that a single biometry value stands for. It needs the measured value
// and the formula chosen for the item; with both, UCuaAuaCalculator turns them into an age for the
// present cycle length.
void UDBInterface::GetGAValueByMethod(UDBIntData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                                      UMeasMeanMethod e_method)
{
    // Set before anything else, so each early return below means "no age" without further steps.
    data.SetFlag(MEAS_DATA_NO_VALUE);
    if (!HasStore())
        return;
    std::string str_formula;
    const bool b_formula =
        m_pDataBase->GetFormula(str_formula, n_item_id, p_qualifier, UCuaAuaCalculator::s_nGAFormulaType);
    // A calculated item's GA is that of its mean, whatever method is asked.
    const UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(n_item_id);
    if (p_item != nullptr && p_item->IsCalcItem())
        e_method = MEAN_USE_AVERAGE;
    UDBFloatData value;
    // Either part missing ends the call: an age from a value alone would have no table to be read
    // from.
    if (!ReadObValue(value, n_item_id, p_qualifier, e_method) || !b_formula)
        return;
    UCuaAuaCalculator::CalcGAValue(data, n_item_id, value, str_formula, UMeasPatientInfoDataDef::CurrentGACycle());
}

void UDBInterface::GetGAValueByFinalData(UDBIntData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier)
{
    GetGAValueByMethod(data, n_item_id, p_qualifier, DisplayMethod(n_item_id, p_qualifier));
}

// Gives the standard deviation that belongs to the item's GA. It is a by-product of the GA
// calculation, so the same formula and final value are looked up and the full parameter set is
// calculated, of which fSD is taken.
void UDBInterface::GetSdData(UDBFloatData& data, int32_t n_item_id, UMeasQualifier* p_qualifier)
{
    data.SetFlag(MEAS_DATA_NO_VALUE);
    if (!HasStore())
        return;
    std::string str_formula;
    UDBFloatData value;
    if (!m_pDataBase->GetFormula(str_formula, n_item_id, p_qualifier, UCuaAuaCalculator::s_nGAFormulaType) ||
        !ReadObValue(value, n_item_id, p_qualifier, DisplayMethod(n_item_id, p_qualifier)))
        return;
    GA_CALC_PARAM param;
    if (!UCuaAuaCalculator::GetGACalcParam(param, n_item_id, value, str_formula))
        return;
    data.SetValue(param.fSD);
    data.SetUnit(s_nGAUnit);
    data.SetFlag(MEAS_DATA_HAS_VALUE);
}

// Takes the GA of the final value and the exam date and lets the obstetric calculator work out the
// due date. Without a GA, a valid exam date or a GA inside the accepted range the holder stays at
// no value.
void UDBInterface::GetEDDValue(UDBDateData& data, int32_t n_item_id, UMeasQualifier* p_qualifier)
{
    data.SetFlag(MEAS_DATA_NO_VALUE);
    UDBIntData ga;
    GetGAValueByFinalData(ga, n_item_id, p_qualifier);
    if (!ga.HasValue())
        return;
    const UMeasPatientInfoDataDef* p_info = GetPatientInfo();
    if (p_info == nullptr || !p_info->m_ExamDateTime.IsValid())
        return;
    const UDate& exam = p_info->m_ExamDateTime.Date();
    // The calculator takes a date packed into one number: the year above bit 16, then one byte
    // each for month and day. 15 March 2024 becomes 2024 * 65536 + 3 * 256 + 15 = 132645647.
    const int32_t n_exam = exam.Year() * 65536 + exam.Month() * 256 + exam.Day();
    if (!UOBCalculator::IsValidGA(ga.GetValue()))
        return;
    const int32_t n_edd = UOBCalculator(UMeasPatientInfoDataDef::CurrentGACycle()).CalcEDCfromGA(ga.GetValue(), n_exam);
    if (n_edd == UOBCalculator::INVALID_OB_VALUE)
        return;
    // Undoes the same packing: for 132645647 the shifts and masks give 2024, 3 and 15.
    data.SetValue(UDate(n_edd >> 16, (n_edd >> 8) & 0xFF, n_edd & 0xFF));
    data.SetUnit(UDBData::NO_UNIT);
    data.SetFlag(MEAS_DATA_IN_RANGE);
}

// Places the measured value among the percentiles for the patient's GA, which comes from the
// patient record and not from this measurement. Each early return leaves data and n_sd_type as
// they were, so the caller sets them to "nothing" beforehand.
void UDBInterface::GetGrowPercent(UDBFloatData& data, int32_t& n_sd_type, int32_t n_item_id,
                                  UMeasQualifier* p_qualifier)
{
    UDBFloatData value;
    if (!ReadObValue(value, n_item_id, p_qualifier, DisplayMethod(n_item_id, p_qualifier)))
        return;
    UMeasPatientInfoDataDef info;
    // The store is known to exist at this point, because a value has just been read from it.
    m_pDataBase->GetPatientInfo(info);
    UDBIntData ga;
    ga.SetValue(info.GetGA());
    ga.SetUnit(kDays);
    // -1 means that the patient has no GA. A GA outside the valid range is marked as such, and the
    // test further down lets just an in-range GA through to the calculation.
    ga.SetFlag(ga.GetValue() == -1                          ? MEAS_DATA_NO_VALUE
               : UOBCalculator::IsValidGA(ga.GetValue()) ? MEAS_DATA_IN_RANGE
                                                          : MEAS_DATA_OUT_RANGE);
    std::string str_table;
    // Finds the growth table by the item id; with several entries for one item the first one
    // counts.
    for (const UOBTableManager::GPMapEntry& entry : UOBTableManager::m_obGpMap)
    {
        if (entry.nMeasId == n_item_id)
        {
            str_table = entry.strAuthorId;
            break;
        }
    }
    if (UGACalculatorMng::GetInstance()->GetCalculator() == nullptr)
        return;
    UOBTableManager* p_lib = ObTableLib();
    // The library reads the exam's SD choices from the current exam unless
    // told otherwise; the guard puts it back however this call ends, so it
    // never keeps a store that its owner may delete.
    const bool b_other_store = p_lib != nullptr && m_pDataBase != UMeasDataManager::Instance()->GetCurMeasDB();
    ScopedSDDataSource source(b_other_store ? p_lib : nullptr, m_pDataBase);
    if (ga.GetFlag() != MEAS_DATA_IN_RANGE || !UGPCalculator::IsValidGP(str_table.c_str()))
        return;
    // A value in centimetres goes in as millimetres, 4.5 cm as 45; a value in another unit is
    // handed over unchanged.
    const float f_value = value.GetUnit() == kCentimetre ? value.GetValue() * 10.0f : value.GetValue();
    float f_percent = 0.0f;
    int32_t n_type = -1;
    if (!UGPCalculator::CalcPercent(ga, str_table.c_str(), f_value, f_percent, n_type))
        return;
    data.SetValue(f_percent);
    data.SetFlag(MEAS_DATA_HAS_VALUE);
    // Set on success alone, together with the percentage it describes.
    n_sd_type = n_type;
}

// Puts the store behind the data strategy that UCuaAuaCalculator reads through, so the same age
// calculation can serve other data sources.
void UDBInterface::GetUA(UDBIntData& data, const UMeasQualifier* p_qualifier)
{
    if (!HasStore())
    {
        data.SetFlag(MEAS_DATA_NO_VALUE);
        return;
    }
    UDataBaseDataStrategy strategy;
    // Has to come before GetUA is called, since the calculator reads its values through this
    // strategy. It keeps a pointer to the local object and is used up within the next statement.
    strategy.SetDataSource(m_pDataBase);
    UCuaAuaCalculator(&strategy).GetUA(data, p_qualifier);
}

// As above, with the caller naming the items from which the age is worked out.
void UDBInterface::GetUA(UDBIntData& data, const UMeasQualifier* p_qualifier, const std::vector<int32_t>& vec_items)
{
    if (!HasStore())
    {
        data.SetFlag(MEAS_DATA_NO_VALUE);
        return;
    }
    UDataBaseDataStrategy strategy;
    strategy.SetDataSource(m_pDataBase);
    UCuaAuaCalculator(&strategy).GetUA(data, p_qualifier, vec_items);
}

// Reads one formula choice as text. The type number says which of an item's choices is meant, so
// the GA, EFW and HC/AC getters below differ in that number and in how they treat the qualifier.
void UDBInterface::GetFormulaText(UDBStrData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                                  int32_t n_type)
{
    std::string str_formula;
    if (!HasStore() || !m_pDataBase->GetFormula(str_formula, n_item_id, p_qualifier, n_type))
    {
        data.SetFlag(MEAS_DATA_NO_VALUE);
        return;
    }
    SetText(data, str_formula);
    data.SetUnit(s_nFormulaUnit);
    data.SetFlag(MEAS_DATA_IN_RANGE);
}

// Looks the formula up under a new qualifier that holds the fetus and nothing else; a side or
// another category in p_qualifier has no effect. Without a fetus category, or with a null
// qualifier, which is also reported, the lookup is made under an empty one.
void UDBInterface::GetGAFormula(UDBStrData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier)
{
    ZUF_ASSERT(NULL != p_qualifier);
    // GA formulas are chosen per fetus only.
    UMeasQualifier fetus;
    if (p_qualifier != nullptr && p_qualifier->HasCategory(QUAL_FETUS))
        fetus.SetValueByCategory(QUAL_FETUS, p_qualifier->GetFetusQualifier());
    GetFormulaText(data, n_item_id, &fetus, UCuaAuaCalculator::s_nGAFormulaType);
}

void UDBInterface::GetEFWFormula(UDBStrData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier)
{
    GetFormulaText(data, n_item_id, p_qualifier, kEFWFormulaType);
}

void UDBInterface::GetHCCACCFormula(UDBStrData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier)
{
    GetFormulaText(data, n_item_id, p_qualifier, kHCCACCFormulaType);
}

// The choice is stored as a decimal number in text form, under one fixed item. A text that does
// not start with a number reads as 0.
void UDBInterface::GetEFWGPFormula(UDBIntData& data, const UMeasQualifier* p_qualifier)
{
    std::string str_formula;
    if (!HasStore() || !m_pDataBase->GetFormula(str_formula, s_nEFWGPItemId, p_qualifier, kEFWGPFormulaType))
    {
        data.SetFlag(MEAS_DATA_NO_VALUE);
        return;
    }
    data.SetValue(static_cast<int32_t>(std::strtol(str_formula.c_str(), nullptr, 10)));
    data.SetUnit(s_nFormulaUnit);
    data.SetFlag(MEAS_DATA_IN_RANGE);
}

// Looks one table up in the stored pair list. With "tableA:1;tableB:3" a request for tableB gives
// 3. True means that the list could be read; if the table is not in it, n_sd_type is still -1.
bool UDBInterface::GetObTableSDType(int32_t& n_sd_type, int32_t n_item_id, std::string str_table, bool b_custom,
                                    const UMeasQualifier* p_qualifier)
{
    n_sd_type = -1;
    std::string str_text;
    if (!HasStore() ||
        !m_pDataBase->GetFormula(str_text, n_item_id, p_qualifier, b_custom ? kCustomSDTypeFormula : kStdSDTypeFormula))
        return false;
    for (const std::string& str_piece : Split(str_text, ';'))
    {
        const std::vector<std::string> vec_parts = Split(str_piece, ':');
        int32_t n_value = -1;
        // A piece must have two parts, the exact table name and a whole number; others are passed
        // over. The loop does not stop at a match, so of two pairs for one table the later one
        // counts.
        if (vec_parts.size() == 2 && vec_parts[0] == str_table && ParseInt(vec_parts[1], n_value))
            n_sd_type = n_value;
    }
    return true;
}

// Enters the table's SD type in the pair list and writes the complete list back. Starting from
// "A:1", saving 3 for B gives "A:1;B:3", and saving 4 for B after that gives "A:1;B:4".
bool UDBInterface::SaveObTableSDType(int32_t n_item_id, const std::string& str_table, bool b_custom,
                                     const UMeasQualifier* p_qualifier, int32_t n_sd_type)
{
    if (!HasStore())
        return false;
    const std::string str_pair = str_table + ":" + std::to_string(n_sd_type);
    // A name whose pair does not fit is refused: cut, it would name
    // another table.
    if (str_table.empty() || str_pair.size() > s_nSDPairMax)
    {
        UException::Assert("str_pair.size() <= s_nSDPairMax", "", __FILE__, __LINE__);
        return false;
    }
    const int32_t n_type = b_custom ? kCustomSDTypeFormula : kStdSDTypeFormula;
    std::string str_text;
    std::string str_new;
    // With no list stored so far the pair is the whole list, which avoids a leading separator.
    if (!m_pDataBase->GetFormula(str_text, n_item_id, p_qualifier, n_type) || str_text.empty())
        str_new = str_pair;
    else if (str_text.find(str_table) == std::string::npos)
        str_new = str_text + ";" + str_pair;
    else
    {
        for (const std::string& str_piece : Split(str_text, ';'))
        {
            // Empty pieces are dropped here, so a list with doubled separators comes out tidy once
            // a pair in it is replaced.
            if (str_piece.empty())
                continue;
            if (!str_new.empty())
                str_new += ";";
            str_new += str_piece.find(str_table) != std::string::npos ? str_pair : str_piece;
        }
    }
    return m_pDataBase->SaveFormula(str_new, n_item_id, p_qualifier, n_type);
}

// Hands the library's registry an object through which it can ask for an exam's SD types. The
// object keeps no state and looks the store up at each request, so it can be registered before an
// exam is open.
void UDBInterface::RegisterObExamSDTypeSource()
{
    UObExamSDTypeSourceMng::Instance()->RegisterAccessor(new DBObExamSDTypeSource());
}

bool UDBInterface::HasZScore(int32_t n_item_id) { return UZScoreParamHolder::Instance()->HasParam(n_item_id); }

// Reads the measured value, chooses the reference the score relates to (BPD, FL or GA) and passes
// both to CalcZScoreValue. When the measured value is missing the call returns with data
// untouched; the later refusals set the flag.
void UDBInterface::GetZScoreValue(UDBFloatData& data, int32_t n_item_id, UMeasMeanMethod e_method,
                                  UZScoreDataItemType e_type, UMeasQualifier* p_qualifier)
{
    UDBFloatData value;
    if (!ReadObValue(value, n_item_id, p_qualifier, e_method))
        return;
    const UMeasPatientInfoDataDef* p_info = GetPatientInfo();
    UDBIntData patient_ga;
    if (p_info != nullptr)
        p_info->GetBBTGAValue(patient_ga);
    float f_weeks = 0.0f;
    if (patient_ga.HasValue())
    {
        f_weeks = UUnitConverter::Convert(kDays, static_cast<float>(patient_ga.GetValue()), kWeeks);
        const int32_t n_weeks = static_cast<int32_t>(f_weeks);
        // A known GA must lie in weeks 15 to 39, counted in whole weeks: 279 days is week 39 and
        // passes, 283 days is week 40 and does not. This holds for BPD and FL references too. A
        // patient without a GA is not stopped here.
        if (n_weeks < 15 || n_weeks > 39)
        {
            data.SetFlag(MEAS_DATA_NO_VALUE);
            return;
        }
    }
    UDBFloatData reference;
    switch (e_type)
    {
    case ZSCORE_REF_BPD:
    case ZSCORE_REF_FL:
    {
        const int32_t n_ref = e_type == ZSCORE_REF_BPD ? kBPDItemId : kFLItemId;
        // The reference is brought to centimetres if it was read. The unit is set in both cases,
        // and the flag that ReadObValue left decides below whether the reference can be used.
        if (ReadObValue(reference, n_ref, p_qualifier, DisplayMethod(n_ref, p_qualifier)))
            reference.SetValue(UUnitConverter::Convert(reference.GetUnit(), reference.GetValue(), kCentimetre));
        reference.SetUnit(kCentimetre);
        break;
    }
    case ZSCORE_REF_GA:
        // The age counts as a reference in weeks with its fraction; the whole weeks above serve
        // the range test alone.
        if (patient_ga.HasValue())
        {
            reference.SetValue(f_weeks);
            reference.SetUnit(kWeeks);
            reference.SetFlag(MEAS_DATA_HAS_VALUE);
        }
        break;
    default:
        UException::Assert("false", "", __FILE__, __LINE__);
        data.SetFlag(MEAS_DATA_NO_VALUE);
        return;
    }
    // A reference of practically zero is refused like a missing one.
    if (!reference.HasValue() || NearZero(reference.GetValue()))
    {
        data.SetFlag(MEAS_DATA_NO_VALUE);
        return;
    }
    CalcZScoreValue(data, n_item_id, value, e_type, reference);
}

void UDBInterface::GetZScoreValueByFinalData(UDBFloatData& data, int32_t n_item_id, UZScoreDataItemType e_type,
                                             UMeasQualifier* p_qualifier)
{
    GetZScoreValue(data, n_item_id, DisplayMethod(n_item_id, p_qualifier), e_type, p_qualifier);
}

// Works out the score from values already read. Lengths are brought to centimetres and areas to
// square centimetres, so the value matches the reference whatever unit it was stored in; a value
// of another kind goes in as it is.
void UDBInterface::CalcZScoreValue(UDBFloatData& out, int32_t n_item_id, UDBFloatData& value,
                                   UZScoreDataItemType e_type, UDBFloatData& reference)
{
    float f_value = value.GetValue();
    if (UUnitConverter::BelongToUnitCat(value.GetUnit(), kLengthCategory))
        f_value = UUnitConverter::Convert(value.GetUnit(), f_value, kCentimetre);
    else if (UUnitConverter::BelongToUnitCat(value.GetUnit(), kAreaCategory))
        f_value = UUnitConverter::Convert(value.GetUnit(), f_value, kSquareCentimetre);
    // A measured size of practically zero is no measurement, so no score is made from it.
    if (NearZero(f_value))
    {
        out.SetFlag(MEAS_DATA_NO_VALUE);
        return;
    }
    UZScoreParamHolder* p_holder = UZScoreParamHolder::Instance();
    // The coefficient set must fit the kind of reference; a type other than BPD and FL takes the
    // GA set.
    const UZScoreCoeff* p_coeff = e_type == ZSCORE_REF_BPD  ? p_holder->GetBPDCoeff(n_item_id)
                                  : e_type == ZSCORE_REF_FL ? p_holder->GetFLCoeff(n_item_id)
                                                            : p_holder->GetGACoeff(n_item_id);
    SetZScore(out, UZScoreCalculator::CalcZScore(f_value, p_coeff, reference.GetValue()));
}

bool UDBInterface::HasCardiPedZScore(int32_t n_item_id) { return UCardiacPedZScoreCalculator().HasZScore(n_item_id); }

// Scores a child's heart measurement against body surface area. Age, height and weight are checked
// first, and the measurement is read last; if that is the one thing missing, data is returned as
// it came in.
void UDBInterface::GetCardiPedZScoreValueByFinalData(UDBFloatData& data, int32_t n_item_id,
                                                     UMeasQualifier* p_qualifier)
{
    const UMeasPatientInfoDataDef* p_info = GetPatientInfo();
    if (p_info == nullptr)
    {
        data.SetFlag(MEAS_DATA_NO_VALUE);
        return;
    }
    const int32_t n_years = p_info->GetAge(21003, AGE_CALC_FROM_BIRTHDAY);
    // The limit is 18 years, and 4 years for the items that Is3Item names: at age 4 such an item
    // is refused, at age 3 it passes.
    if (n_years >= 18 || (n_years >= 4 && UCardiacPedZScoreCalculator().Is3Item(n_item_id)))
    {
        data.SetFlag(MEAS_DATA_NO_VALUE);
        return;
    }
    // Written as "not greater than zero" so that a value that is not a number is refused as well,
    // which a test for "less than or equal" would let pass.
    if (!(p_info->m_fHeight > 0.0f) || !(p_info->m_fWeight > 0.0f))
    {
        data.SetFlag(MEAS_DATA_NO_VALUE);
        return;
    }
    UDBFloatData bsa;
    bsa.SetValue(UBSACalculator::CalculateCardiPedBSA(p_info->m_fHeight, p_info->m_eHeightUnit, p_info->m_fWeight,
                                                      p_info->m_eWeightUnit));
    bsa.SetUnit(2000);
    bsa.SetFlag(MEAS_DATA_IN_RANGE);
    UDBFloatData value;
    if (!ReadObValue(value, n_item_id, p_qualifier, DisplayMethod(n_item_id, p_qualifier)))
        return;
    CalcCardiPedZScoreValue(data, n_item_id, value, bsa);
}

// Lengths go in as millimetres here, unlike in CalcZScoreValue, which uses centimetres; areas are
// in square centimetres in both. Mixing the two would put the length scores off by a factor of ten
// in the input.
void UDBInterface::CalcCardiPedZScoreValue(UDBFloatData& out, int32_t n_item_id, UDBFloatData& value,
                                           UDBFloatData& bsa)
{
    constexpr UnitType kMillimetre = 3002;
    float f_value = value.GetValue();
    if (UUnitConverter::BelongToUnitCat(value.GetUnit(), kLengthCategory))
        f_value = UUnitConverter::Convert(value.GetUnit(), f_value, kMillimetre);
    else if (UUnitConverter::BelongToUnitCat(value.GetUnit(), kAreaCategory))
        f_value = UUnitConverter::Convert(value.GetUnit(), f_value, kSquareCentimetre);
    if (NearZero(f_value))
    {
        out.SetFlag(MEAS_DATA_NO_VALUE);
        return;
    }
    SetZScore(out, UCardiacPedZScoreCalculator().CalcCardiPedZScore(n_item_id, f_value, bsa.GetValue()));
}

// Collects the names of the items whose GA can enter the average: weight results are skipped, and
// the GA must be in range and above 0. Names are added to the end of vec_names, which is not
// emptied first.
void UDBInterface::GetListForAvgGA(UMeasQualifier* p_qualifier, const std::vector<int32_t>& vec_items,
                                   std::vector<std::string>& vec_names)
{
    for (int32_t n_id : vec_items)
    {
        if (UEFWDefManager::IsEFWResult(n_id))
            continue;
        UDBIntData ga;
        GetGAValueByFinalData(ga, n_id, p_qualifier);
        if (ga.GetFlag() != MEAS_DATA_IN_RANGE || ga.GetValue() <= 0)
            continue;
        if (UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(n_id))
            vec_names.emplace_back(p_item->GetUniqueName());
    }
}

// The question is answered by the due date: a patient record that yields one in range has a
// clinical age to go with it.
bool UDBInterface::HasClinicGa()
{
    const UMeasPatientInfoDataDef* p_info = GetPatientInfo();
    if (p_info == nullptr)
        return false;
    UDBDateData edd;
    p_info->GetBBTEDDDate(edd);
    return edd.GetFlag() == MEAS_DATA_IN_RANGE;
}

// Translates the formula chosen for a corrected HC or AC into its display name, which comes back
// through str_name. A wrong item is reported, and the lookup then goes on.
int32_t UDBInterface::GetHCCACCFormulaName(int32_t n_item_id, UMeasQualifier* p_qualifier, std::string& str_name)
{
    if (!UHCCACCDefManager::IsHCCACCResult(n_item_id))
        UException::Assert("UHCCACCDefManager::GetInstance()->IsHCCACCResult(nItemId)", "", __FILE__, __LINE__);
    UDBStrData formula;
    GetHCCACCFormula(formula, n_item_id, p_qualifier);
    if (!formula.HasValue())
        return -1;
    struct NameRow
    {
        int32_t nItem;
        const char* szFormula;
        const char* szName;
    };
    static const NameRow rows[] = {
        {110559, "OB.HCc_Chitty", "HCc_Chitty"},       {110559, "OB.HCc_Hadlock", "HCc_Hadlock"},
        {110559, "OB.HCc_Nicolaides", "HCc_Nicolaides"}, {110559, "OB.HCc_Jeanty", "HCc_Jeanty"},
        {110559, "OB.HCc_Hansmann", "HCc_Hansmann"},   {110559, "OB.HCc_CFEF_2006", "HCc_CFEF_2006"},
        {114884, "OB.ACc_Chitty", "ACc_Chitty"},       {114884, "OB.ACc_Hadlock", "ACc_Hadlock"},
        {114884, "OB.ACc_Nicolaides", "ACc_Nicolaides"}, {114884, "OB.ACc_CFEF_2006", "ACc_CFEF_2006"},
    };
    for (const NameRow& row : rows)
    {
        // Item and formula must both match, since each item has its own set of authors. Without a
        // match str_name keeps its contents.
        if (row.nItem == n_item_id && std::string(formula.GetValue()) == row.szFormula)
        {
            str_name = row.szName;
            break;
        }
    }
    return -1;
}

// Chooses the name lookup by the kind of item. b_not_efw takes the weight results out of the first
// case, so that they fall through to the later ones and end up with the GA formula name unless
// they are HC/AC results.
void UDBInterface::GetFormulaName(int32_t n_item_id, UMeasQualifier* p_qualifier, std::string& str_name,
                                  bool b_not_efw)
{
    if (UEFWDefManager::IsEFWResult(n_item_id) && !b_not_efw)
        GetEFWFormulaName(n_item_id, p_qualifier, str_name);
    else if (UHCCACCDefManager::IsHCCACCResult(n_item_id))
        GetHCCACCFormulaName(n_item_id, p_qualifier, str_name);
    else
        GetMeasFormulaName(n_item_id, p_qualifier, str_name);
}

// The single place where a store row becomes a float holder. The flag comes from the row, so a row
// can be found and still say that its value is out of range.
void UDBInterface::CopyRowValue(UDBFloatData& data, const UMeasDBData& row)
{
    data.SetFlag(row.GetValidFlag());
    data.SetUnit(row.GetUnit());
    data.SetValue(row.GetFloatValue());
}

// One count and one array are passed through the three calls in turn, for the built-in authors,
// the custom tables and the custom formulas. The position in this list is what GetMeasFormulaName
// returns, so the order of the calls matters.
bool UDBInterface::GetGAAuthorList(int32_t n_item_id, UObAuthorList& authors)
{
    authors.nMeasId = n_item_id;
    UOBTableManager* p_lib = ObTableLib();
    if (p_lib == nullptr)
        return false;
    p_lib->GetVetAuthor(n_item_id, authors.nCount, authors.arrAuthors);
    p_lib->GetAuthorListFromGACustomTable(n_item_id, authors.nCount, authors.arrAuthors);
    p_lib->GetObCustomFormulaList(UObTableItem::GA_TABLE, n_item_id, authors.nCount, authors.arrAuthors, true);
    return true;
}

// Finds the chosen GA formula among the item's authors and gives its translated name and its
// position in the list; -1 means that there is no author, no choice or no match. str_name is
// emptied once a choice is known, and the exits before that leave it alone.
int32_t UDBInterface::GetMeasFormulaName(int32_t n_item_id, UMeasQualifier* p_qualifier, std::string& str_name)
{
    UObAuthorList authors;
    GetGAAuthorList(n_item_id, authors);
    if (authors.nCount <= 0)
        return -1;
    UDBStrData formula;
    GetGAFormula(formula, n_item_id, p_qualifier);
    if (!formula.HasValue())
        return -1;
    str_name.clear();
    for (int32_t i = 0; i < authors.nCount; ++i)
    {
        if (std::strcmp(authors.arrAuthors[i].szAuthorId, formula.GetValue()) == 0)
        {
            // The translation only reads its key.
            str_name = NLSTranslate(authors.arrAuthors[i].szAuthorName);
            return i;
        }
    }
    return -1;
}

// The stored choice is a formula id that UOBFWFormulaInfo turns into a name. An id it does not
// know leaves str_name unchanged.
int32_t UDBInterface::GetEFWFormulaName(int32_t n_item_id, UMeasQualifier* p_qualifier, std::string& str_name)
{
    if (!UEFWDefManager::IsEFWResult(n_item_id))
        UException::Assert("UEFWDefManager::IsEFWResult(nItemId)", "", __FILE__, __LINE__);
    UDBStrData formula;
    GetEFWFormula(formula, n_item_id, p_qualifier);
    if (!formula.HasValue())
        return -1;
    if (const char* sz_name = UOBFWFormulaInfo::GetNameById(formula.GetValue()))
        str_name = sz_name;
    return -1;
}

// Elastography, vector-flow and export sets

namespace
{
constexpr int32_t kElasUnitCm = 3001;
constexpr int32_t kElasUnitMm = 3002;
constexpr int32_t kElasNoUnit = 13000;
constexpr int32_t kElasSampleCount = 200;
constexpr int32_t kElasMaxLesion = 10;

// LST entries of the elastography table.
constexpr int32_t kLSTDepth = 11;
// Size and values are entries of their own, one for each sample, tied to the depth entry by the
// data number. GetLSTData puts them back together.
constexpr int32_t kLSTSize = 12;
constexpr int32_t kLSTE = 13;
constexpr int32_t kLSTCs = 14;
constexpr int32_t kLSTAttenuation = 15;
constexpr int32_t kLSTCalc = 16;
constexpr int32_t kLSTValid = 17;
// Unlike the ids above, this one is not looked up by sample: GetLSTData takes the first entry for
// the whole table.
constexpr int32_t kLSTAttenuationMode = 22;
// STQ/STEQ entries.
constexpr int32_t kSTQDepth = 1;
constexpr int32_t kSTQSize = 2;
// First of three ids in a row: E, Cs and G are read as kSTQE plus the metric number, that is 3, 4
// and 5. The metrics must keep the numbers 0, 1 and 2 for this to hold.
constexpr int32_t kSTQE = 3;
constexpr int32_t kSTQHQE = 6;
constexpr int32_t kSTQCalc = 7;
constexpr int32_t kSTQDisplayType = 8;

// Item ids of the LSM and TSM sample kinds, by kind (see TSMReportItemEnum).
constexpr int32_t kLSMItems[10] = {116331, 116329, 116330, 116332, 116335, 116334, 116333, 116337, 116336, 116338};
constexpr int32_t kTSMItems[10] = {119729, 119727, 119728, 119730, 119733, 119732, 119731, 119735, 119734, 119736};

// The vector-flow items in the order both directions walk them, each with
// its number of sequence indices.
struct QuiverListEntry
{
    // A QUIVER_ITEM_ID in the record and the item id in the store at once, so loading and saving
    // need no translation.
    int32_t nItem;
    int32_t nIndices;
};
// An entry {3008, 6} covers indices 0 to 5 of item 3008. Loading and saving both walk this list,
// so an item or an index that it does not cover is neither read nor written.
constexpr QuiverListEntry kQuiverList[] = {{3006, 1}, {3007, 1}, {3000, 1}, {3001, 1}, {3002, 1}, {3003, 1},
                                           {3004, 1}, {3005, 1}, {3008, 6}, {3009, 6}, {3010, 6}, {3011, 3},
                                           {3012, 3}, {3013, 1}, {3014, 1}, {3015, 3}, {3016, 3}, {3017, 3}};

void ElasReport(const char* sz_condition, int n_line)
{
    UException::Assert(sz_condition, "", "gaugework/business/datamanage/UDBInterface", n_line);
}

// Reads the number at the start of a text; a text without one gives 0, which as a flag means "no".
float ElasNumber(const std::string& str_text) { return std::strtof(str_text.c_str(), nullptr); }

// LST and STQ flags are "1" or "0".
bool ElasTextFlag(const std::string& str_text) { return ElasNumber(str_text) > 0.5f; }

// LSM flags are numbers near 1: compared as stored, in single precision.
bool ElasItemFlag(float f_value) { return static_cast<double>(f_value) > static_cast<double>(0.989999f); }

float ElasToCm(const UElasSpcMeasItemData& row)
{
    return UUnitConverter::Convert(row.Unit, ElasNumber(row.Value), kElasUnitCm);
}

// The array of an entry, reported when it does not hold the expected count.
std::vector<float> ElasArray(const UElasSpcMeasItemData& row, size_t n_expected, const char* sz_condition)
{
    std::vector<float> vec_values;
    UMeasBasicUtils::GetFloatArrFromStr(row.Value, vec_values);
    // The mismatch is reported and the values that were found are still returned, so callers
    // compare the size again before they use a position.
    if (vec_values.size() != n_expected)
        ElasReport(sz_condition, __LINE__);
    return vec_values;
}

// A report-side entry (flags, display types): no unit, not a measured row;
// the store replaces an entry with the same keys.
void ElasSaveEntry(UDataBase* p_store, int32_t n_id, int32_t n_category, int32_t n_mode, int32_t n_lesion,
                   int32_t n_data_no, std::string str_value)
{
    UElasSpcMeasItemData entry;
    entry.Id = n_id;
    entry.Category = n_category;
    entry.ModeType = n_mode;
    entry.Lesion = n_lesion;
    // Flags and display types belong to a sample or to the report, not to E, Cs or G.
    entry.Metric = -1;
    entry.DataNo = n_data_no;
    entry.Value = std::move(str_value);
    entry.Unit = 0;
    entry.IsValid = false;
    p_store->SaveSTQItemData(entry);
}

// The two sizes of a sample in cm, as far as the stored array holds them.
void ElasSetSizes(UElasRptResultData& row, const UElasSpcMeasItemData& entry)
{
    // An array with a single number sets the first size and leaves the second at its default.
    const std::vector<float> v = ElasArray(entry, 2, "2 == v_value_array.size()");
    if (!v.empty())
        row.m_fSize1 = UUnitConverter::Convert(entry.Unit, v[0], kElasUnitCm);
    if (v.size() >= 2)
        row.m_fSize2 = UUnitConverter::Convert(entry.Unit, v[1], kElasUnitCm);
}

// Rows keyed by data number, in the order they were made.
class ElasRowIndex
{
public:
    // Refers to the caller's vector, which must outlive this object and must not be changed by
    // others meanwhile, because the map holds positions in it.
    explicit ElasRowIndex(std::vector<UElasRptResultData>& vec_rows) : m_vRows(vec_rows) {}
    UElasRptResultData& Add(int32_t n_data_no)
    {
        // Positions are kept instead of pointers, since a growing vector moves its rows. For the
        // same reason the reference returned here is good only until the next Add. A data number
        // added twice gets two rows, and Find leads to the later one.
        m_mapIndex[n_data_no] = m_vRows.size();
        m_vRows.emplace_back();
        m_vRows.back().m_nDataNo = n_data_no;
        return m_vRows.back();
    }
    // Null, reported, when the data number has no row.
    UElasRptResultData* Find(int32_t n_data_no)
    {
        auto it = m_mapIndex.find(n_data_no);
        if (it == m_mapIndex.end())
        {
            ElasReport("false", __LINE__);
            return nullptr;
        }
        return &m_vRows[it->second];
    }

private:
    std::vector<UElasRptResultData>& m_vRows;
    std::map<int32_t, size_t> m_mapIndex;
};

// The word becomes part of a row title such as "E Mean(kPa)"; an unknown type leaves a gap and no
// wrong word.
const char* ElasDisplayWord(int32_t n_display)
{
    switch (n_display)
    {
    case 1:
        return "Mean";
    case 2:
        return "Max";
    case 3:
        return "Min";
    case 4:
        return "SD";
    default:
        return "";
    }
}

// With no values the calculation changes nothing, so the row is still added and shows the defaults
// of UElasStatisRowData.
void ElasAddStatisRow(UElasStatisRptData& statis, int32_t n_type, const std::string& str_name,
                      std::vector<float>& vec_values)
{
    UElasStatisRowData row;
    row.m_eDataType = n_type;
    row.m_strName = str_name;
    UDBInterface::CalcElasStatisData(vec_values, row);
    statis.m_vRows.push_back(row);
}

// The E, Cs and G rows of the table's calc samples; G values that the
// filter refuses are left out (a sample without G holds -1).
void ElasAddTableStatis(UElasStatisRptData& statis, const UElasRptTableData& table, bool (*keep_g)(float))
{
    // Valid means that the table had samples. It is set even if none of them is marked for
    // calculation, in which case the rows hold defaults.
    statis.m_bValid = true;
    std::vector<float> vec_e, vec_cs, vec_g;
    for (const UElasRptResultData& row : table.m_vResults)
    {
        if (!row.m_bCalc)
            continue;
        vec_e.push_back(row.m_fEValue);
        vec_cs.push_back(row.m_fCsValue);
        if (keep_g(row.m_fGValue))
            vec_g.push_back(row.m_fGValue);
    }
    const std::string str_word = ElasDisplayWord(table.m_nDisplayType);
    ElasAddStatisRow(statis, ELAS_STATIS_E, "E " + str_word + "(kPa)", vec_e);
    if (table.m_bCsAvailable)
        ElasAddStatisRow(statis, ELAS_STATIS_CS, "Cs " + str_word + "(m/s)", vec_cs);
    if (table.m_bHasG)
        ElasAddStatisRow(statis, ELAS_STATIS_G, "G " + str_word + "(kPa)", vec_g);
}

// One export statistics block from the values of the calc samples.
UELesionStatisSingleData ElasExportBlock(std::vector<float>& vec_values)
{
    UElasStatisRowData row;
    UDBInterface::CalcElasStatisData(vec_values, row);
    UELesionStatisSingleData block;
    block.m_fMedian = row.m_fMedian;
    block.m_fIQR = row.m_fIQR;
    // The ratio becomes a percentage here: an IQR of 2 with a median of 8 gives 0.25 and then 25.
    // The coefficient of variation below needs no factor, because the calculation already delivers
    // it in percent.
    block.m_fIQRMedian = row.m_fIQRMedian * 100.0f;
    block.m_fAvg = row.m_fMean;
    block.m_fStd = row.m_fSD;
    block.m_fStdAvg = row.m_fCV;
    return block;
}

// The Mean, Max, Min and SD values of one metric over the calc samples.
struct ElasExportLists
{
    // The four lists grow together, one value each for a sample, so the blocks made from them rest
    // on the same samples.
    std::vector<float> vMean, vMax, vMin, vSD;
    void Add(const UEBaseData& value)
    {
        vMean.push_back(value.m_fMean);
        vMax.push_back(value.m_fMax);
        vMin.push_back(value.m_fMin);
        vSD.push_back(value.m_fSD);
    }
    UELesionStatisData Statis()
    {
        UELesionStatisData statis;
        statis.m_aMean = ElasExportBlock(vMean);
        statis.m_aMax = ElasExportBlock(vMax);
        statis.m_aMin = ElasExportBlock(vMin);
        statis.m_aSD = ElasExportBlock(vSD);
        return statis;
    }
};

// The stored rows of one LSM/TSM sample besides its values.
struct ElasSampleRows
{
    UMeasDBData depth;
    bool bHasDiameter = false;
    UMeasDBData diameter;
    // -1 shows that no reliability index is stored, as 0 could be a real one.
    float fRLBIndex = -1.0f;
    bool bHQE = false;
    bool bCalc = false;
};

// False when the sample has no depth row, which is what makes a sample.
bool ElasReadSample(UDataBase* p_store, ElasReportDataType e_type, int32_t n_index, ElasSampleRows& rows)
{
    // Depth, diameter and flags are stored without a metric and are therefore read under an empty
    // qualifier. The values themselves are kept under a metric qualifier and are read by
    // GetLSMElasMeasData.
    const UMeasQualifier empty;
    auto read = [&](UDBInterface::TSMReportItemEnum e_kind, UMeasDBData& row) {
        return p_store->GetDataByIndex(row, UDBInterface::ConvertTSMItem2MeasId(e_type, e_kind), &empty, n_index);
    };
    if (!read(UDBInterface::TSM_RPT_DEPTH, rows.depth))
        return false;
    rows.bHasDiameter = read(UDBInterface::TSM_RPT_DIAMETER, rows.diameter);
    // Reused for the three reads that follow; each one looks at it only when its own read
    // succeeded, so a row left from the read before is not taken for its result.
    UMeasDBData other;
    if (read(UDBInterface::TSM_RPT_RLB_INDEX, other))
        rows.fRLBIndex = ElasNumber(other.GetValueStr());
    if (read(UDBInterface::TSM_RPT_HQE, other))
        rows.bHQE = ElasItemFlag(ElasNumber(other.GetValueStr()));
    if (read(UDBInterface::TSM_RPT_CALC_FLAG, other))
        rows.bCalc = ElasItemFlag(ElasNumber(other.GetValueStr()));
    return true;
}

// The metrics are 0 for E, 1 for Cs and 2 for G, the order that the callers use for their outputs.
UMeasQualifier ElasMetricQualifier(int32_t n_metric)
{
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_METRIC, n_metric);
    return qualifier;
}
} // namespace

// Without a store the list is empty, so the loops over it need no test of their own.
std::vector<UElasSpcMeasItemData> UDBInterface::ElasRows(ElasReportDataType e_type, int32_t n_id, int32_t n_mode,
                                                         int32_t n_lesion, int32_t n_metric)
{
    std::vector<UElasSpcMeasItemData> vec_rows;
    if (HasStore())
        m_pDataBase->GetElasSpcRptDataById(e_type, n_id, n_mode, n_lesion, n_metric, vec_rows);
    return vec_rows;
}

void UDBInterface::CalcElasStatisData(std::vector<float>& vec_values, UElasStatisRowData& row)
{
    CalcElasStatisValues(vec_values, row.m_fMedian, row.m_fIQR, row.m_fIQRMedian, row.m_fMean, row.m_fSD, row.m_fCV);
}

// ---- LST ----

bool UDBInterface::HasLSTData() { return !ElasRows(ELAS_REPORT_LST, kLSTDepth, -1, -1, -1).empty(); }

// Builds the table in two steps. The depth entries make the rows, one for each data number, and
// the other entries are then attached by that number. An entry whose sample has no depth is
// reported and left out.
void UDBInterface::GetLSTData(UElasRptTableData& table)
{
    table.m_eRptType = ELAS_REPORT_LST;
    table.m_nDisplayType = ELAS_RPT_DISPLAY_MEAN;
    table.m_bCsAvailable = true;
    const auto vec_mode = ElasRows(ELAS_REPORT_LST, kLSTAttenuationMode, -1, -1, -1);
    // The mode is stored as a number in text form; adding a half before the cut guards against a 1
    // that reads as 0.9999.
    if (!vec_mode.empty())
        table.m_nAttenuationMode = static_cast<int32_t>(ElasNumber(vec_mode.front().Value) + 0.5f);
    std::vector<UElasRptResultData> vec_rows;
    ElasRowIndex index(vec_rows);
    for (const UElasSpcMeasItemData& entry : ElasRows(ELAS_REPORT_LST, kLSTDepth, -1, -1, -1))
    {
        UElasRptResultData& row = index.Add(entry.DataNo);
        row.m_nCategory = ELAS_REPORT_LST;
        row.m_fDepth = ElasToCm(entry);
    }
    // Must follow the depth loop, as Find knows just the rows made there. The order within the
    // list is free, because each id fills fields of its own.
    for (int32_t n_id : {kLSTValid, kLSTCalc, kLSTSize, kLSTE, kLSTCs, kLSTAttenuation})
    {
        for (const UElasSpcMeasItemData& entry : ElasRows(ELAS_REPORT_LST, n_id, -1, -1, -1))
        {
            UElasRptResultData* p_row = index.Find(entry.DataNo);
            if (p_row == nullptr)
                continue;
            switch (n_id)
            {
            case kLSTValid:
                p_row->m_bRowValid = ElasTextFlag(entry.Value);
                break;
            case kLSTCalc:
                p_row->m_bCalc = ElasTextFlag(entry.Value);
                break;
            case kLSTSize:
                ElasSetSizes(*p_row, entry);
                break;
            case kLSTE:
                p_row->m_fEValue = ElasNumber(entry.Value);
                break;
            case kLSTCs:
                p_row->m_fCsValue = ElasNumber(entry.Value);
                break;
            // The one id of the list that has no case above, the attenuation.
            default:
                p_row->m_fAttenuation = ElasNumber(entry.Value);
                break;
            }
        }
    }
    table.m_vResults.insert(table.m_vResults.end(), vec_rows.begin(), vec_rows.end());
}

// Gives one statistics row each for E, Cs and attenuation, and counts the valid samples. An
// invalid sample marked for calculation goes in as 0 and is not left out: a valid E of 6 and one
// invalid sample give a mean of 3.
void UDBInterface::GetLSTStatisData(UElasStatisRptData& statis)
{
    statis.m_eRptType = ELAS_REPORT_LST;
    UElasRptTableData table;
    GetLSTData(table);
    // Leaves statis without its valid mark and also keeps the ratio at the end from being divided
    // by zero.
    if (table.m_vResults.empty())
        return;
    statis.m_bValid = true;
    int32_t n_valid = 0;
    std::vector<float> vec_e, vec_cs, vec_attenuation;
    for (const UElasRptResultData& row : table.m_vResults)
    {
        if (row.m_bRowValid)
            ++n_valid;
        if (!row.m_bCalc)
            continue;
        vec_e.push_back(row.m_bRowValid ? row.m_fEValue : 0.0f);
        vec_cs.push_back(row.m_bRowValid ? row.m_fCsValue : 0.0f);
        vec_attenuation.push_back(row.m_bRowValid ? row.m_fAttenuation : 0.0f);
    }
    ElasAddStatisRow(statis, ELAS_STATIS_E, "E Mean(kPa)", vec_e);
    ElasAddStatisRow(statis, ELAS_STATIS_CS, "Cs Mean(m/s)", vec_cs);
    ElasAddStatisRow(statis, ELAS_STATIS_ATTENUATION,
                     table.m_nAttenuationMode == 1 ? "Tovra(dB/m)" : "Tovra(dB/(m*MHz))", vec_attenuation);
    // Count and ratio cover all rows, also those not marked for calculation: 8 valid rows of 10
    // give 0.8.
    statis.m_nValidRowCount = n_valid;
    statis.m_fValidRowRatio = static_cast<float>(n_valid) / static_cast<float>(table.m_vResults.size());
}

void UDBInterface::ClearAllLSTData()
{
    if (HasStore())
        m_pDataBase->ClearElasSpecRptData(ELAS_REPORT_LST, -1, -1, -1, -1, -1);
}

void UDBInterface::SaveLSTCalcFlagData(int32_t n_data_no, bool b_calc)
{
    if (HasStore())
        ElasSaveEntry(m_pDataBase, kLSTCalc, ELAS_REPORT_LST, -1, -1, n_data_no, b_calc ? "1" : "0");
}

// ---- LSM / TSM ----

bool UDBInterface::HasLSMData(ElasReportDataType e_type)
{
    // Metric 0 is E. A report counts as filled when a mean E is stored, as the other values come
    // with it.
    UMeasQualifier qualifier = ElasMetricQualifier(0);
    return HasValue(ConvertTSMItem2MeasId(e_type, TSM_RPT_MEAN), &qualifier);
}

// Reads E, Cs and G of one sample for one display type. A type below 1 means the one chosen for
// the report. An output whose row is missing keeps what the caller put in, which is how callers
// recognise a missing G: they start it at -1. The result is true when E was read.
bool UDBInterface::GetLSMElasMeasData(float& f_e, float& f_cs, float& f_g, int32_t n_index,
                                      ElasReportDataType e_type, int32_t n_display_type)
{
    if (n_display_type < 1)
        n_display_type = GetLSMRptDislayType(e_type);
    int32_t n_item = 0;
    // Types 1 to 4 lead to the kinds 0 to 3, so type 2 of an LSM report reads item 116329. A type
    // outside that range is reported and nothing is read.
    if (n_display_type >= 1 && n_display_type <= 4)
        n_item = ConvertTSMItem2MeasId(e_type, static_cast<TSMReportItemEnum>(n_display_type - 1));
    else
        ElasReport("false", __LINE__);
    if (!HasStore())
        return false;
    bool b_e = false;
    // The position in this array is the metric number, so its order must stay E, Cs, G.
    float* p_out[] = {&f_e, &f_cs, &f_g};
    for (int32_t n_metric = 0; n_metric < 3; ++n_metric)
    {
        const UMeasQualifier qualifier = ElasMetricQualifier(n_metric);
        UMeasDBData row;
        if (n_item != 0 && m_pDataBase->GetDataByIndex(row, n_item, &qualifier, n_index))
        {
            *p_out[n_metric] = ElasNumber(row.GetValueStr());
            if (n_metric == 0)
                b_e = true;
        }
    }
    return b_e;
}

// Goes through the 200 possible sample indices and makes a row for each one that has a depth.
// Depths are given in centimetres and diameters in millimetres, whatever unit they were stored in.
void UDBInterface::GetLSMData(UElasRptTableData& table, ElasReportDataType e_type)
{
    table.m_eRptType = e_type;
    table.m_nDisplayType = GetLSMRptDislayType(e_type);
    table.m_bCsAvailable = UMeasConfig::Instance()->IsPackAvailable("SW STE CS");
    if (!HasStore())
        return;
    for (int32_t i = 0; i < kElasSampleCount; ++i)
    {
        ElasSampleRows rows;
        if (!ElasReadSample(m_pDataBase, e_type, i, rows))
            continue;
        UElasRptResultData row;
        row.m_nCategory = e_type;
        row.m_nDataNo = i;
        row.m_fDepth =
            UUnitConverter::Convert(rows.depth.GetUnit(), ElasNumber(rows.depth.GetValueStr()), kElasUnitCm);
        if (rows.bHasDiameter)
            row.m_fDiameter = UUnitConverter::Convert(rows.diameter.GetUnit(),
                                                      ElasNumber(rows.diameter.GetValueStr()), kElasUnitMm);
        row.m_fRLBIndex = rows.fRLBIndex;
        row.m_bHQE = rows.bHQE;
        row.m_bCalc = rows.bCalc;
        // G starts at -1 and the test against -0.5 below tells whether a row replaced it. One
        // sample with G is enough to give the table its G column.
        float f_e = 0.0f, f_cs = 0.0f, f_g = -1.0f;
        if (GetLSMElasMeasData(f_e, f_cs, f_g, i, e_type, table.m_nDisplayType))
        {
            row.m_fEValue = f_e;
            row.m_fCsValue = f_cs;
            if (f_g > -0.5f)
            {
                row.m_fGValue = f_g;
                table.m_bHasG = true;
            }
        }
        table.m_vResults.push_back(row);
    }
}

// A table without samples leaves statis without its valid mark. The filter passes G values from
// just below 0 upwards, so the -1 of a sample without G does not enter the statistics.
void UDBInterface::GetLSMStatisData(UElasStatisRptData& statis, ElasReportDataType e_type)
{
    statis.m_eRptType = e_type;
    UElasRptTableData table;
    GetLSMData(table, e_type);
    if (table.m_vResults.empty())
        return;
    ElasAddTableStatis(statis, table, [](float f_g) { return f_g > -0.1f; });
}

// The type is kept as a float measurement at index 0. Nothing stored means Mean.
int32_t UDBInterface::GetLSMRptDislayType(ElasReportDataType e_type)
{
    UMeasDBData row;
    if (!GetTSMRptDataByIndex(row, e_type, TSM_RPT_DISPLAY_TYPE, nullptr, 0))
        return ELAS_RPT_DISPLAY_MEAN;
    // Makes up for a float that lies a little under its whole number: 1.95 becomes 2.05 and is cut
    // to 2.
    const float f_value = ElasNumber(row.GetValueStr()) + 0.1f;
    // The negated form also catches a value that is not a number. What falls outside 1 to 4 is
    // reported and answered with Mean, so callers can rely on that range.
    if (!(f_value >= 1.0f && f_value < 5.0f))
    {
        ElasReport("false", __LINE__);
        return ELAS_RPT_DISPLAY_MEAN;
    }
    return static_cast<int32_t>(f_value);
}

// Saved at index 0 without a qualifier, which is where GetLSMRptDislayType looks for it.
void UDBInterface::SaveLSMRptDisplayType(ElasRptDisplayType e_display, ElasReportDataType e_type)
{
    UDBFloatData value;
    value.SetFlag(MEAS_DATA_HAS_VALUE);
    value.SetUnit(kElasNoUnit);
    value.SetValue(static_cast<float>(e_display));
    SaveFloatMeasValue(value, ConvertTSMItem2MeasId(e_type, TSM_RPT_DISPLAY_TYPE), 0, nullptr, true, kNoScanMode);
}

// Tells whether the store holds a result for one of the given ids, which may name report studies
// or operations. The stored ids are fetched once and put into a set, and the search ends at the
// first hit.
bool UDBInterface::HasGivenElasData(std::vector<int32_t>& vec_ids)
{
    if (vec_ids.empty() || !HasStore())
        return false;
    std::vector<int32_t> vec_stored;
    m_pDataBase->GetAllDataId(&vec_stored);
    if (vec_stored.empty())
        return false;
    const std::set<int32_t> set_stored(vec_stored.begin(), vec_stored.end());
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    for (int32_t n_id : vec_ids)
    {
        if (UBaseMeasRptStudyDef* p_study = p_defs->GetReportStudyDef(n_id))
        {
            for (int32_t k = 0; k < p_study->GetSubItemCount(); ++k)
            {
                auto* p_child = dynamic_cast<UMeasDAGNode*>(p_study->GetChildData(k));
                if (p_child == nullptr)
                    continue;
                const int32_t n_child = p_child->GetNodeId();
                // Looks at the children that the report would show: those whose item type has one
                // of the low three bits set and which the options do not filter out.
                if ((UReportItemInfo::GetItemType(n_child) & 7) == 0 ||
                    UMeasOptionManager::GetInstance()->IsReportItemBeFilter(p_child))
                    continue;
                if (set_stored.count(n_child) != 0)
                    return true;
            }
        }
        else if (n_id == UMeasDefManagerEx::s_nAutoCalcOpId || p_defs->GetOpItemById(n_id) != nullptr)
        {
            // An operation is judged by its results, as values are stored under the result ids and
            // not under that of the operation.
            std::vector<int32_t> vec_results;
            UMeasOpResultTools::GetAllResultList(n_id, vec_results);
            for (int32_t n_result : vec_results)
            {
                if (set_stored.count(n_result) != 0)
                    return true;
            }
        }
    }
    return false;
}

// Collects the shells that stored rows refer to. Another category leaves the set untouched, and
// values found are added to what it already holds.
void UDBInterface::GetValidQualifierTypeSet(UQualifierCategory e_category, std::set<int32_t>& set_values)
{
    if (!HasStore() || e_category != QUAL_SHELL)
        return;
    std::vector<UMeasDBData> vec_rows;
    m_pDataBase->GetAllMeasData(&vec_rows);
    std::set<std::string> set_done;
    for (const UMeasDBData& row : vec_rows)
    {
        // Many rows share a qualifier text; parsing each different text once is enough.
        if (!set_done.insert(row.GetQualifier()).second)
            continue;
        UMeasQualifier qualifier(row.GetQualifier());
        if (!qualifier.ParseQualifierString())
            continue;
        const int32_t n_shell = qualifier.GetValueByCategory(QUAL_SHELL);
        if (n_shell != -1)
            set_values.insert(n_shell);
    }
}

// ---- STQ / STEQ ----

void UDBInterface::GetSTQData_STEQ(ElasReportDataType e_type, UElasRptTableData& table, int32_t n_lesion,
                                   int32_t n_mode)
{
    // -1 means that no lesion is chosen. The table stays untouched, as it also does further down
    // when the lesion has no samples.
    if (n_lesion == -1)
        return;
    std::vector<UElasRptResultData> vec_rows;
    // Works like GetLSTData: the depth entries make the rows, and everything else finds its row by
    // the data number.
    ElasRowIndex index(vec_rows);
    for (const UElasSpcMeasItemData& entry : ElasRows(e_type, kSTQDepth, n_mode, n_lesion, -1))
    {
        UElasRptResultData& row = index.Add(entry.DataNo);
        row.m_nCategory = e_type;
        row.m_fDepth = ElasToCm(entry);
    }
    for (int32_t n_id : {kSTQHQE, kSTQCalc, kSTQSize})
    {
        for (const UElasSpcMeasItemData& entry : ElasRows(e_type, n_id, n_mode, n_lesion, -1))
        {
            UElasRptResultData* p_row = index.Find(entry.DataNo);
            if (p_row == nullptr)
                continue;
            if (n_id == kSTQHQE)
                p_row->m_bHQE = ElasTextFlag(entry.Value);
            else if (n_id == kSTQCalc)
                p_row->m_bCalc = ElasTextFlag(entry.Value);
            else
                ElasSetSizes(*p_row, entry);
        }
    }
    const int32_t n_display = GetSTQRptDislayType_STEQ(e_type, n_lesion, n_mode);
    bool b_has_g = false;
    // Each entry holds the four figures of one sample, in the order Mean, Max, Min, SD, and the
    // display type picks one. With "10,14,7,2" and type 3 the value is 7.
    for (int32_t n_metric = 0; n_metric < 3; ++n_metric)
    {
        const auto vec_entries = ElasRows(e_type, kSTQE + n_metric, n_mode, n_lesion, n_metric);
        if (n_metric == 2 && !vec_entries.empty())
            b_has_g = true;
        for (const UElasSpcMeasItemData& entry : vec_entries)
        {
            UElasRptResultData* p_row = index.Find(entry.DataNo);
            if (p_row == nullptr)
                continue;
            const std::vector<float> v = ElasArray(entry, 4, "4 == v_value_array.size()");
            // A shortened array that does not reach the wanted figure leaves the row's default in
            // place. The type is at least 1, so the position below is not negative.
            if (v.size() < static_cast<size_t>(n_display))
                continue;
            const float f_value = v[static_cast<size_t>(n_display - 1)];
            (n_metric == 0 ? p_row->m_fEValue : n_metric == 1 ? p_row->m_fCsValue : p_row->m_fGValue) = f_value;
        }
    }
    if (vec_rows.empty())
        return;
    // The heading is filled in after the samples are known to exist, and the rows are added to
    // those the table may already hold.
    table.m_eRptType = e_type;
    table.m_nLesion = n_lesion;
    table.m_nDisplayType = n_display;
    table.m_bHasG = b_has_g;
    table.m_bCsAvailable = UMeasConfig::Instance()->IsPackAvailable("STQ CS");
    table.m_vResults.insert(table.m_vResults.end(), vec_rows.begin(), vec_rows.end());
}

void UDBInterface::GetSTQStatisData_STEQ(ElasReportDataType e_type, UElasStatisRptData& statis, int32_t n_lesion,
                                         int32_t n_mode)
{
    if (n_lesion == -1)
        return;
    statis.m_eRptType = e_type;
    statis.m_nLesion = n_lesion;
    UElasRptTableData table;
    GetSTQData_STEQ(e_type, table, n_lesion, n_mode);
    if (table.m_vResults.empty())
        return;
    // Drops G values below -0.0001, which keeps out the -1 of a sample without G.
    ElasAddTableStatis(statis, table, [](float f_g) { return !(f_g < -0.0001f); });
}

// The choice holds for a report type and mode and not for one lesion, so the lesion is unused.
// Without a stored choice mode 3 shows the maximum and the other modes the mean.
int32_t UDBInterface::GetSTQRptDislayType_STEQ(ElasReportDataType e_type, int32_t /*n_lesion*/, int32_t n_mode)
{
    const auto vec_entries = ElasRows(e_type, kSTQDisplayType, n_mode, -1, -1);
    if (vec_entries.empty())
        return n_mode == 3 ? ELAS_RPT_DISPLAY_MAX : ELAS_RPT_DISPLAY_MEAN;
    const float f_value = ElasNumber(vec_entries.front().Value) + 0.5f;
    // After rounding to the nearest whole number the type must be 1 to 4. This is what lets
    // GetSTQData_STEQ use the type less one as a position.
    if (!(f_value >= 1.0f && f_value < 5.0f))
    {
        ElasReport("false", __LINE__);
        return ELAS_RPT_DISPLAY_MEAN;
    }
    return static_cast<int32_t>(f_value);
}

// Lesion -1 and data number 0 make it a setting of the whole report; GetSTQRptDislayType_STEQ asks
// with the same lesion.
void UDBInterface::SaveSTQRptDisplayType_STEQ(ElasReportDataType e_type, ElasRptDisplayType e_display, int32_t n_mode)
{
    if (HasStore())
        ElasSaveEntry(m_pDataBase, kSTQDisplayType, e_type, n_mode, -1, 0,
                      std::to_string(static_cast<int32_t>(e_display)));
}

void UDBInterface::SaveSTQCalcFlagData_STEQ(ElasReportDataType e_type, int32_t n_data_no, bool b_calc,
                                            int32_t n_lesion, int32_t n_mode)
{
    if (HasStore())
        ElasSaveEntry(m_pDataBase, kSTQCalc, e_type, n_mode, n_lesion, n_data_no, b_calc ? "1" : "0");
}

// A sample exists when it has a depth entry. Both the store's answer and a non-empty list are
// asked for.
bool UDBInterface::HasSTQDataByIndex_STEQ(ElasReportDataType e_type, int32_t n_data_no, int32_t n_lesion,
                                          int32_t n_mode)
{
    std::vector<UElasSpcMeasItemData> vec_rows;
    return HasStore() &&
           m_pDataBase->GetElasSpcRptDataByIndex(e_type, kSTQDepth, n_data_no, n_mode, n_lesion, -1, vec_rows) &&
           !vec_rows.empty();
}

bool UDBInterface::HasSTQData_STEQ(ElasReportDataType e_type, int32_t n_mode)
{
    // Lesions 0 to 10 are tried, eleven in all, with data number -1 because no particular sample
    // is meant.
    for (int32_t n_lesion = 0; n_lesion <= kElasMaxLesion; ++n_lesion)
    {
        if (HasSTQDataByIndex_STEQ(e_type, -1, n_lesion, n_mode))
            return true;
    }
    return false;
}

// Lists the lesions with at least one depth entry in ascending order, behind whatever the vector
// already holds.
void UDBInterface::GetSTQValidLesionSet_STEQ(ElasReportDataType e_type, int32_t n_mode,
                                             std::vector<int32_t>& vec_lesions)
{
    for (int32_t n_lesion = 0; n_lesion <= kElasMaxLesion; ++n_lesion)
    {
        if (!ElasRows(e_type, kSTQDepth, n_mode, n_lesion, -1).empty())
            vec_lesions.push_back(n_lesion);
    }
}

void UDBInterface::ClearSTQDataByIndex_STEQ(ElasReportDataType e_type, int32_t n_data_no, int32_t n_lesion,
                                            int32_t n_mode)
{
    if (HasStore())
        m_pDataBase->ClearElasSpecRptData(e_type, -1, n_data_no, n_mode, n_lesion, -1);
}

void UDBInterface::ClearAllSTQData_STEQ(ElasReportDataType e_type, int32_t n_mode)
{
    if (HasStore())
        m_pDataBase->ClearElasSpecRptData(e_type, -1, -1, n_mode, -1, -1);
}

// ---- Vector flow ----

void UDBInterface::GetQuiverData(UQuiverRptData& record)
{
    // A missing value leaves the record's item as it was, so a record should be new when it is
    // handed in.
    for (const QuiverListEntry& entry : kQuiverList)
    {
        for (int32_t n_index = 0; n_index < entry.nIndices; ++n_index)
        {
            UDBFloatData value;
            GetMeasValueByIndex(value, entry.nItem, n_index, nullptr);
            if (value.HasValue())
                record.SetItemValue(static_cast<QUIVER_ITEM_ID>(entry.nItem), value.GetValue(), value.GetUnit(),
                                    n_index);
        }
    }
}

void UDBInterface::SaveQuiverData(const UQuiverRptData& record)
{
    for (const QuiverListEntry& entry : kQuiverList)
    {
        for (int32_t n_index = 0; n_index < entry.nIndices; ++n_index)
        {
            // Looks for the record's item with this id and index; without one nothing is saved,
            // and a value stored earlier stays.
            const auto& items = record.GetItems();
            auto it = std::find_if(items.begin(), items.end(), [&](const UQuiverRptItem& item) {
                return item.nItemId == entry.nItem && item.nIndex == n_index;
            });
            if (it == items.end())
                continue;
            UDBFloatData value;
            value.SetFlag(MEAS_DATA_HAS_VALUE);
            value.SetUnit(it->eUnit);
            value.SetValue(static_cast<float>(it->dValue));
            // Saved without recalculation and without a qualifier, which is how GetQuiverData
            // reads the values.
            SaveFloatMeasValue(value, entry.nItem, n_index, nullptr, false, kNoScanMode);
        }
    }
}

// ---- Export records ----

void UDBInterface::GetAllLSMData(UELesionData& record, ElasReportDataType e_type)
{
    // Fills a record for export. Unlike GetLSMData, it keeps depth and diameter in their stored
    // units, takes all four figures of each metric and not just the displayed one, and adds the
    // statistics at the end.
    if (!HasStore())
        return;
    const bool b_cs = UMeasConfig::Instance()->IsPackAvailable("SW STE CS");
    bool b_g_seen = false;
    for (int32_t i = 0; i < kElasSampleCount; ++i)
    {
        ElasSampleRows rows;
        if (!ElasReadSample(m_pDataBase, e_type, i, rows))
            continue;
        UELesionSingleData sample;
        sample.m_fDepth = ElasNumber(rows.depth.GetValueStr());
        sample.m_eDepthUnit = rows.depth.GetUnit();
        if (rows.bHasDiameter)
        {
            sample.m_fDiam = ElasNumber(rows.diameter.GetValueStr());
            sample.m_eDiamUnit = rows.diameter.GetUnit();
        }
        sample.m_fRLBIndex = rows.fRLBIndex;
        sample.m_bHQE = rows.bHQE;
        sample.m_bCalc = rows.bCalc;
        UEBaseData e_values, cs_values, g_values;
        bool b_g = false;
        // One pass for each display type; a pass reads E, Cs and G and puts them into the same
        // field of the three structures.
        for (int32_t n_display = 1; n_display <= 4; ++n_display)
        {
            float f_e = 0.0f, f_cs = 0.0f, f_g = -1.0f;
            const bool b_read = GetLSMElasMeasData(f_e, f_cs, f_g, i, e_type, n_display);
            // A pointer to a member names that field once, so the assignments below need no branch
            // for each metric.
            float UEBaseData::*p_field = n_display == 1   ? &UEBaseData::m_fMean
                                         : n_display == 2 ? &UEBaseData::m_fMax
                                         : n_display == 3 ? &UEBaseData::m_fMin
                                                          : &UEBaseData::m_fSD;
            e_values.*p_field = f_e;
            cs_values.*p_field = f_cs;
            g_values.*p_field = f_g;
            // Whether a sample has G is settled in the Mean pass. The G values of the other passes
            // are gathered anyway and used only if this says yes.
            if (n_display == 1 && b_read && f_g > -0.1f)
                b_g = true;
        }
        // E is entered for each sample without a condition, and the statistics below rely on that
        // when they use at(0). Cs and G may be missing and are looked for first.
        sample.m_mapMetric[0] = e_values;
        if (b_cs)
            sample.m_mapMetric[1] = cs_values;
        if (b_g)
        {
            sample.m_mapMetric[2] = g_values;
            b_g_seen = true;
        }
        record.m_mapPoint[i] = sample;
    }
    ElasExportLists e_lists, cs_lists, g_lists;
    for (const auto& [n_data_no, sample] : record.m_mapPoint)
    {
        // Samples not marked for calculation are exported as points but do not count in the
        // statistics.
        if (!sample.m_bCalc)
            continue;
        e_lists.Add(sample.m_mapMetric.at(0));
        if (b_cs && sample.m_mapMetric.count(1) != 0)
            cs_lists.Add(sample.m_mapMetric.at(1));
        if (sample.m_mapMetric.count(2) != 0)
            g_lists.Add(sample.m_mapMetric.at(2));
    }
    record.m_mapStatis[0] = e_lists.Statis();
    if (b_cs)
        record.m_mapStatis[1] = cs_lists.Statis();
    // The G block exists only if at least one sample had G, whether or not that sample takes part
    // in the calculation.
    if (b_g_seen)
        record.m_mapStatis[2] = g_lists.Statis();
}

// Makes one export record for each lesion that has depth entries, with its samples by data number
// and the statistics of up to three metrics.
void UDBInterface::GetAllSTQData_STEQ(ElasReportDataType e_type, int32_t n_mode, std::vector<UELesionData>& vec_records)
{
    const bool b_cs = UMeasConfig::Instance()->IsPackAvailable("STQ CS");
    for (int32_t n_lesion = 0; n_lesion <= kElasMaxLesion; ++n_lesion)
    {
        const auto vec_depths = ElasRows(e_type, kSTQDepth, n_mode, n_lesion, -1);
        if (vec_depths.empty())
            continue;
        UELesionData record;
        char sz_key[16];
        std::snprintf(sz_key, sizeof sz_key, "%s", e_type == ELAS_REPORT_STQ ? "STQ_Rpt" : "STEQ");
        record.m_strName = NLSTranslate(sz_key);
        // Lesion 0 goes by the plain report name, and lesion 2 gets the ending " Lesion2".
        if (n_lesion > 0)
            record.m_strName += " Lesion" + std::to_string(n_lesion);
        for (const UElasSpcMeasItemData& entry : vec_depths)
        {
            UELesionSingleData& sample = record.m_mapPoint[entry.DataNo];
            sample.m_fDepth = ElasNumber(entry.Value);
            sample.m_eDepthUnit = entry.Unit;
        }
        // Access by [] makes the sample if its number is new, so a flag without a depth still
        // yields a point here, while GetSTQData_STEQ reports such an entry.
        for (const UElasSpcMeasItemData& entry : ElasRows(e_type, kSTQHQE, n_mode, n_lesion, -1))
            record.m_mapPoint[entry.DataNo].m_bHQE = ElasTextFlag(entry.Value);
        // Has to be done before the values are read: the value loop puts a sample into the
        // statistics according to this mark.
        for (const UElasSpcMeasItemData& entry : ElasRows(e_type, kSTQCalc, n_mode, n_lesion, -1))
            record.m_mapPoint[entry.DataNo].m_bCalc = ElasTextFlag(entry.Value);
        for (const UElasSpcMeasItemData& entry : ElasRows(e_type, kSTQSize, n_mode, n_lesion, -1))
        {
            const std::vector<float> v = ElasArray(entry, 2, "2 == v_value_array.size()");
            UELesionSingleData& sample = record.m_mapPoint[entry.DataNo];
            if (v.size() < 2)
                continue;
            char sz_size[96];
            // Both sizes are written in centimetres with one decimal; 12 mm and 8 mm become
            // "1.2x0.8".
            std::snprintf(sz_size, sizeof sz_size, "%.1fx%.1f",
                          static_cast<double>(UUnitConverter::Convert(entry.Unit, v[0], kElasUnitCm)),
                          static_cast<double>(UUnitConverter::Convert(entry.Unit, v[1], kElasUnitCm)));
            sample.m_strDiam = sz_size;
            sample.m_eDiamTextUnit = kElasUnitCm;
        }
        ElasExportLists lists[3];
        for (int32_t n_metric = 0; n_metric < 3; ++n_metric)
        {
            if (n_metric == 1 && !b_cs)
                continue;
            for (const UElasSpcMeasItemData& entry : ElasRows(e_type, kSTQE + n_metric, n_mode, n_lesion, n_metric))
            {
                const std::vector<float> v = ElasArray(entry, 4, "4 == v_value_array.size()");
                UELesionSingleData& sample = record.m_mapPoint[entry.DataNo];
                // The export needs all four figures. A shorter array leaves the sample without
                // this metric.
                if (v.size() < 4)
                    continue;
                UEBaseData& value = sample.m_mapMetric[n_metric];
                value.m_fMean = v[0];
                value.m_fMax = v[1];
                value.m_fMin = v[2];
                value.m_fSD = v[3];
                if (sample.m_bCalc)
                    lists[n_metric].Add(value);
            }
        }
        // E and G blocks are written even without values and then hold defaults; the Cs block
        // depends on the package.
        record.m_mapStatis[0] = lists[0].Statis();
        if (b_cs)
            record.m_mapStatis[1] = lists[1].Statis();
        record.m_mapStatis[2] = lists[2].Statis();
        vec_records.push_back(record);
    }
}

// Intima-media, QIMT/QAS and brain sets

namespace
{
constexpr int32_t kNoUnitCode = 13000;
constexpr int32_t kMetrePerSecond = 5000;
// Stored with the brain values as their scan mode.
constexpr int32_t kBrainScanMode = 3;

// The order is fixed: array, mean, SD, ROI length. QASSetIds::Find assigns the ids by position,
// and the two lists below follow the same order.
constexpr const char* kQIMTNames[4] = {"B.GEN.QIMT.Max.Array", "B.GEN.QIMT.Mean", "B.GEN.QIMT.Std",
                                       "B.GEN.QIMT.ROI.Length"};
constexpr const char* kQASDiamNames[4] = {"B.GEN.QAS.Diam.Array", "B.GEN.QAS.Diam.Mean", "B.GEN.QAS.Diam.Std",
                                          "B.GEN.QAS.Diam.ROI.Length"};
constexpr const char* kQASDispNames[4] = {"B.GEN.QAS.Disp.Array", "B.GEN.QAS.Disp.Mean", "B.GEN.QAS.Disp.Std",
                                          "B.GEN.QAS.Disp.ROI.Length"};

// The first row serves type 1 and the second type 7. The first id of a row has a second use:
// SaveKeenBrainData asks for a free index with it and applies that index to the whole set.
constexpr int32_t kBrainItems[2][21] = {
    {129613, 129616, 129615, 129614, 129617, 129620, 129619, 129618, 129621, 129624, 129623,
     129622, 129942, 129625, 129626, 129627, 129628, 129629, 129630, 129631, 129632},
    {129634, 129637, 129636, 129635, 129638, 129641, 129640, 129639, 129642, 129645, 129644,
     129643, 129943, 129646, 129647, 129648, 129649, 129650, 129651, 129652, 129653},
};

// The brain item list of a type; null for a type without one (reported).
const int32_t* BrainItemsOf(int32_t n_type)
{
    if (n_type == 1)
        return kBrainItems[0];
    if (n_type == 7)
        return kBrainItems[1];
    UException::Assert("false", "", __FILE__, __LINE__);
    return nullptr;
}

constexpr int32_t kMetrics[3] = {0, 1, 2};

UMeasQualifier SideQualifier(int32_t n_side)
{
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_LOC, n_side);
    return qualifier;
}

constexpr const char* kSideCheck = "p_qualifier && p_qualifier->GetLocationQualifier() != QUAL_LOC_UNDEF";
constexpr const char* kShortSideCheck = "qualifier && qualifier->GetLocationQualifier() != QUAL_LOC_UNDEF";

// QAS values are kept per side: a qualifier without one is reported (the
// caller goes on or stops as it must).
bool CheckSide(const UMeasQualifier* p_qualifier, const char* sz_condition)
{
    if (p_qualifier != nullptr && p_qualifier->GetLocationQualifier() != QUAL_LOC_UNDEF)
        return true;
    UException::Assert(sz_condition, "", __FILE__, __LINE__);
    return false;
}

// A deleted position holds -1, so whatever lies above this limit counts as measured, a plain 0
// included.
bool IsValidQASValue(float f_value) { return static_cast<double>(f_value) > -0.000001; }

// Mean and population SD of the valid values of a QAS array, 0 and 0 with
// none; false when there is none.
bool QASMeanAndSD(const std::vector<float>& vec_values, float& f_mean, float& f_sd)
{
    float f_sum = 0.0f;
    float f_squares = 0.0f;
    int32_t n_count = 0;
    for (float f_value : vec_values)
    {
        // Deleted positions count neither in the sums nor in the number of values. From 4, -1 and
        // 6 the result is a mean of 5 and an SD of 1, as 52 / 2 - 25 is 1.
        if (!IsValidQASValue(f_value))
            continue;
        f_sum += f_value;
        f_squares += f_value * f_value;
        ++n_count;
    }
    f_mean = 0.0f;
    f_sd = 0.0f;
    if (n_count == 0)
        return false;
    f_mean = f_sum / static_cast<float>(n_count);
    // Equal values can give a tiny negative difference through rounding, and the root of that
    // would not be a number; hence the absolute value below.
    const float f_diff = f_squares / static_cast<float>(n_count) - f_mean * f_mean;
    f_sd = static_cast<float>(std::sqrt(std::fabs(static_cast<double>(f_diff))));
    return true;
}

// Stores a whole QAS set of one side through the store's set saves (all
// four rows or none).
bool StoreQASSet(UDBMeasManage& store, bool b_displacement, const UMeasQualifier* p_qualifier,
                 const UQASReportMeasItem& set)
{
    return b_displacement ? store.SaveQASDispData(p_qualifier, set.m_vQASArray, set.m_fMean, set.m_fSD,
                                                  set.m_fROILength, set.m_nEditMask)
                          : store.SaveQASDiameterData(p_qualifier, set.m_vQASArray, set.m_fMean, set.m_fSD,
                                                      set.m_fROILength, set.m_nEditMask);
}

int32_t ParseDecimal(const std::string& str_text)
{
    // A text that does not begin with a number gives 0, and a number beyond 32 bits gives the
    // nearest limit.
    const long n_read = std::strtol(str_text.c_str(), nullptr, 10);
    return static_cast<int32_t>(std::clamp<long>(n_read, INT32_MIN, INT32_MAX));
}
} // namespace

// The ids of the four rows that make up one set. They are looked up by name when a set is used, so
// no id is kept across calls.
struct UDBInterface::QASSetIds
{
    int32_t nArray;
    int32_t nMean;
    int32_t nSD;
    int32_t nROILength;
    // Displacement values are kept in micrometres, the rest in millimetres.
    bool bDisplacement;

    static QASSetIds Find(const char* const (&names)[4], bool b_displacement)
    {
        UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
        return {p_defs->GetIdByUniqueName(names[0]), p_defs->GetIdByUniqueName(names[1]),
                p_defs->GetIdByUniqueName(names[2]), p_defs->GetIdByUniqueName(names[3]), b_displacement};
    }
    static QASSetIds Diameter() { return Find(kQASDiamNames, false); }
    static QASSetIds Displacement() { return Find(kQASDispNames, true); }
    static QASSetIds QIMT() { return Find(kQIMTNames, false); }
};

// Reads a set as a whole: a non-empty array and all three figures beside it must be there. If one
// is missing, m_bComplete is false, the array is empty and the other fields keep their old
// contents.
void UDBInterface::ReadQASSet(UQASReportMeasItem& item, const QASSetIds& ids, const UMeasQualifier* p_qualifier)
{
    // Cleared first, so an item that is used again cannot show the set of an earlier call.
    item.m_bComplete = false;
    item.m_vQASArray.clear();
    UMeasDBData row;
    if (!HasStore() || !m_pDataBase->GetDataByIndex(row, ids.nArray, OrEmpty(p_qualifier), 0) ||
        row.GetValueStr().empty())
        return;
    UDBFloatData mean;
    UDBFloatData sd;
    UDBFloatData roi;
    GetMeasValueByIndex(mean, ids.nMean, 0, p_qualifier);
    GetMeasValueByIndex(sd, ids.nSD, 0, p_qualifier);
    GetMeasValueByIndex(roi, ids.nROILength, 0, p_qualifier);
    if (!mean.HasValue() || !sd.HasValue() || !roi.HasValue())
        return;
    item.m_fMean = mean.GetValue();
    item.m_fSD = sd.GetValue();
    item.m_fROILength = roi.GetValue();
    UMeasBasicUtils::GetFloatArrFromStr(row.GetValueStr(), item.m_vQASArray);
    // The edit field of the array row is a bit mask here, with bits for edited positions;
    // SaveQASData adds to it and writes it back.
    item.m_nEditMask = row.GetEdited();
    item.m_bComplete = true;
}

// Gives a complete set for the right side and then for the left. An incomplete side is left out,
// so the list has no more than two entries.
void UDBInterface::GetQIMTValue(std::vector<UQIMTReportMeasItem>& vec_items)
{
    vec_items.clear();
    const QASSetIds ids = QASSetIds::QIMT();
    for (int32_t n_side : {QUAL_LOC_RIGHT, QUAL_LOC_LEFT})
    {
        const UMeasQualifier side = SideQualifier(n_side);
        UQASReportMeasItem set;
        ReadQASSet(set, ids, &side);
        if (!set.m_bComplete)
            continue;
        UQIMTReportMeasItem item;
        item.m_nSide = n_side;
        item.m_vArray = set.m_vQASArray;
        item.m_fMean = set.m_fMean;
        item.m_fSD = set.m_fSD;
        item.m_fROILength = set.m_fROILength;
        vec_items.push_back(item);
    }
}

bool UDBInterface::HasRIMTReportData()
{
    std::vector<UQIMTReportMeasItem> vec_items;
    GetQIMTValue(vec_items);
    return !vec_items.empty();
}

// A side of 0 or less clears both sides and a positive one that side alone; a number above
// QUAL_LOC_RIGHT clears nothing.
void UDBInterface::ClearAllQIMTData(int32_t n_side)
{
    if (!HasStore() || n_side > QUAL_LOC_RIGHT)
        return;
    const QASSetIds ids = QASSetIds::QIMT();
    for (int32_t n_each : {QUAL_LOC_LEFT, QUAL_LOC_RIGHT})
    {
        if (n_side > 0 && n_side != n_each)
            continue;
        UMeasQualifier side = SideQualifier(n_each);
        for (int32_t n_item_id : {ids.nArray, ids.nMean, ids.nSD, ids.nROILength})
            ClearDataItem(n_item_id, &side);
    }
}

void UDBInterface::ClearAllQASData()
{
    for (const QASSetIds& ids : {QASSetIds::Diameter(), QASSetIds::Displacement()})
    {
        for (int32_t n_item_id : {ids.nArray, ids.nMean, ids.nSD, ids.nROILength})
            ClearDataItem(n_item_id, nullptr);
    }
}

void UDBInterface::GetQASDiameterValue(UQASReportMeasItem& item, const UMeasQualifier* p_qualifier)
{
    // A missing side is reported, and the read goes on under the qualifier as given.
    CheckSide(p_qualifier, kSideCheck);
    ReadQASSet(item, QASSetIds::Diameter(), p_qualifier);
}

void UDBInterface::GetQASDispValue(UQASReportMeasItem& item, const UMeasQualifier* p_qualifier)
{
    CheckSide(p_qualifier, kSideCheck);
    ReadQASSet(item, QASSetIds::Displacement(), p_qualifier);
}

// Takes the pressures measured on the side that the qualifier names. For a location other than
// left or right the arguments are not set, so the closing test judges what the caller passed in.
// True means that both pressures are above 0.
bool UDBInterface::GetVasReportPatientBPData(float& f_low, float& f_high, const UMeasQualifier& qualifier)
{
    if (!qualifier.HasCategory(QUAL_LOC))
        return false;
    UMeasPatientInfoDataDef info;
    GetPatientBasicData(info);
    const int32_t n_side = qualifier.GetLocationQualifier();
    if (n_side == QUAL_LOC_LEFT)
    {
        f_low = static_cast<float>(info.m_nBPLLow);
        f_high = static_cast<float>(info.m_nBPLHigh);
    }
    else if (n_side == QUAL_LOC_RIGHT)
    {
        f_low = static_cast<float>(info.m_nBPRLow);
        f_high = static_cast<float>(info.m_nBPRHigh);
    }
    return f_low > 0.0f && f_high > 0.0f;
}

// For use without a side. Low and high are averaged separately over the arms with an entry: 80 and
// 90 give 85, while 80 and nothing give 80. The result is true when both could be formed.
bool UDBInterface::GetVasReportPatientBPData(float& f_low, float& f_high)
{
    UMeasPatientInfoDataDef info;
    GetPatientBasicData(info);
    // The mean of the sides' pressures that were entered.
    const auto mean_of_entered = [](int32_t n_left, int32_t n_right, float& f_out) {
        float f_sum = 0.0f;
        int32_t n_count = 0;
        for (int32_t n_value : {n_left, n_right})
        {
            if (n_value > 0)
            {
                f_sum += static_cast<float>(n_value);
                ++n_count;
            }
        }
        // An output without an entry on either arm is left alone, which also avoids a division by
        // zero.
        if (n_count > 0)
            f_out = f_sum / static_cast<float>(n_count);
        return n_count > 0;
    };
    const bool b_low = mean_of_entered(info.m_nBPLLow, info.m_nBPRLow, f_low);
    const bool b_high = mean_of_entered(info.m_nBPLHigh, info.m_nBPRHigh, f_high);
    return b_low && b_high;
}

// Works out the stiffness coefficient from the blood pressure of one side and the mean diameter
// and displacement there. If one of them is missing, data is not touched.
void UDBInterface::GetQASHardnessCoeffData(UDBStrData& data, const UMeasQualifier* p_qualifier)
{
    float f_diastolic = 0.0f;
    float f_systolic = 0.0f;
    if (!CheckSide(p_qualifier, kSideCheck) || !GetVasReportPatientBPData(f_diastolic, f_systolic, *p_qualifier))
        return;
    UDBFloatData diameter;
    UDBFloatData displacement;
    GetMeasValueByIndex(diameter, s_nQASDiamMeanId, 0, p_qualifier);
    GetMeasValueByIndex(displacement, s_nQASDispMeanId, 0, p_qualifier);
    if (!diameter.HasValue() || !displacement.HasValue())
        return;
    const float f_d_big = diameter.GetValue();
    // The two means are kept in different units, so the displacement is converted to the unit of
    // the diameter before they are subtracted.
    const float f_d_small = UUnitConverter::Convert(displacement.GetUnit(), displacement.GetValue(), diameter.GetUnit());
    // The square of the narrower diameter, and below it the difference between the two squares.
    // With a diameter of 7 mm and a displacement of 0.5 mm these are 42.25 and 6.75; pressures of
    // 120 and 80 then give ln(1.5) * 42.25 / 6.75, about 2.54.
    const float f_r = (f_d_big - f_d_small) * (f_d_big - f_d_small);
    const float f_q = f_d_big * f_d_big - f_r;
    // Without a noticeable displacement both squares are equal, and the division below would have
    // no meaning.
    if (std::fabs(static_cast<double>(f_q)) <= 0.000001)
        return;
    const float f_beta = std::fabs(std::log(f_systolic / f_diastolic) * f_r / f_q);
    data.SetValue(UStrConvertor::fToChar2(f_beta, 2));
    data.SetFlag(MEAS_DATA_HAS_VALUE);
}

// Derives the pulse wave velocity from the stiffness coefficient and the diastolic pressure. A
// coefficient of 2.54 at 80 gives the root of 203.2 / 6.55, about 5.57, and the text carries the
// unit behind the number.
void UDBInterface::GetQASPWVData(UDBStrData& data, const UMeasQualifier* p_qualifier)
{
    float f_diastolic = 0.0f;
    float f_systolic = 0.0f;
    if (!CheckSide(p_qualifier, kSideCheck) || !GetVasReportPatientBPData(f_diastolic, f_systolic, *p_qualifier))
        return;
    UDBStrData coefficient;
    GetQASHardnessCoeffData(coefficient, p_qualifier);
    if (!coefficient.HasValue())
        return;
    // The coefficient is read back from its displayed text, so the velocity fits the rounded
    // figure that the report shows beside it.
    const float f_beta = static_cast<float>(std::strtod(coefficient.GetValue(), nullptr));
    const double d_velocity = std::sqrt(static_cast<double>(f_beta) * static_cast<double>(f_diastolic) / 6.55);
    data.SetValue(UStrConvertor::fToChar2(d_velocity, 2) + UUnitConverter::GetUnitName(kMetrePerSecond));
    data.SetFlag(MEAS_DATA_HAS_VALUE);
}

// For the two array items the index is a position within the array, which is itself stored as one
// row at index 0. Other items are read in the usual way, with the index as repetition.
bool UDBInterface::GetQASValueByIndex(UDBFloatData& data, int32_t n_item_id, UDataIndex n_index,
                                      UMeasQualifier* p_qualifier)
{
    CheckSide(p_qualifier, kShortSideCheck);
    if (n_item_id != s_nQASDiamArrayId && n_item_id != s_nQASDispArrayId)
    {
        GetMeasValueByIndex(data, n_item_id, n_index, p_qualifier);
        return data.HasValue();
    }
    UQASReportMeasItem set;
    ReadQASSet(set, n_item_id == s_nQASDiamArrayId ? QASSetIds::Diameter() : QASSetIds::Displacement(),
               p_qualifier);
    // A position beyond the array and a deleted one, which holds -1, both give no value. An
    // incomplete set has an empty array and ends there too.
    if (n_index >= 0 && static_cast<size_t>(n_index) < set.m_vQASArray.size() &&
        set.m_vQASArray[static_cast<size_t>(n_index)] >= 0.0f)
    {
        data.SetValue(set.m_vQASArray[static_cast<size_t>(n_index)]);
        data.SetFlag(MEAS_DATA_HAS_VALUE);
        return true;
    }
    data.SetFlag(MEAS_DATA_NO_VALUE);
    return false;
}

// Changes one position of a stored array and saves the whole set again, because mean, SD and edit
// mask depend on it. Just a UDBMeasManage store offers these set saves, so another store gives
// false. An item other than the two arrays is answered with true, and nothing is written.
bool UDBInterface::SaveQASData(int32_t n_item_id, UDataIndex n_index, UMeasQualifier* p_qualifier,
                               UDBFloatData& data, bool b_edited)
{
    auto* p_store = dynamic_cast<UDBMeasManage*>(m_pDataBase);
    if (p_store == nullptr)
        return false;
    CheckSide(p_qualifier, kShortSideCheck);
    if (n_item_id != s_nQASDiamArrayId && n_item_id != s_nQASDispArrayId)
        return true;
    const QASSetIds ids = n_item_id == s_nQASDiamArrayId ? QASSetIds::Diameter() : QASSetIds::Displacement();
    UQASReportMeasItem set;
    ReadQASSet(set, ids, p_qualifier);
    // Only a position the stored array holds can be edited.
    if (!set.m_bComplete || n_index < 0 || static_cast<size_t>(n_index) >= set.m_vQASArray.size())
        return false;
    set.m_vQASArray[static_cast<size_t>(n_index)] = data.GetValue();
    // Recalculated from the changed array, so that the figures stored beside it do not describe
    // the old one.
    QASMeanAndSD(set.m_vQASArray, set.m_fMean, set.m_fSD);
    // Position 5 sets bit 5; there are 32 bits, so position 33 shares bit 1. The shift is done
    // unsigned because bit 31 does not fit a positive int32_t.
    if (b_edited)
        set.m_nEditMask = static_cast<int32_t>(static_cast<uint32_t>(set.m_nEditMask) | (1U << (n_index % 32)));
    return StoreQASSet(*p_store, ids.bDisplacement, p_qualifier, set);
}

// Removes one position from diameter and displacement alike, since both arrays describe the same
// points. The named array decides whether the position exists.
bool UDBInterface::DeleteQASData(int32_t n_item_id, UDataIndex n_index, UMeasQualifier* p_qualifier)
{
    auto* p_store = dynamic_cast<UDBMeasManage*>(m_pDataBase);
    if (p_store == nullptr)
        return false;
    if (n_item_id != s_nQASDiamArrayId && n_item_id != s_nQASDispArrayId)
        return true;
    const QASSetIds diameter_ids = QASSetIds::Diameter();
    const QASSetIds displacement_ids = QASSetIds::Displacement();
    UQASReportMeasItem diameter;
    UQASReportMeasItem displacement;
    ReadQASSet(diameter, diameter_ids, p_qualifier);
    ReadQASSet(displacement, displacement_ids, p_qualifier);
    const UQASReportMeasItem& named = n_item_id == s_nQASDiamArrayId ? diameter : displacement;
    // Only a position the named array holds can be deleted.
    if (!named.m_bComplete || n_index < 0 || static_cast<size_t>(n_index) >= named.m_vQASArray.size())
        return false;
    // Different lengths are reported, and the deletion goes on; the loop below tests the position
    // against each array separately.
    if (diameter.m_vQASArray.size() != displacement.m_vQASArray.size())
        UException::Assert("data_size == QAS_disp_data.m_vQASArray.size()", "", __FILE__, __LINE__);

    const std::pair<UQASReportMeasItem*, const QASSetIds*> sets[] = {{&diameter, &diameter_ids},
                                                                     {&displacement, &displacement_ids}};
    // Both arrays change together or not at all: a refused second write
    // must not leave the first array edited alone.
    return p_store->SaveAsOneSet([&] {
        for (const auto& [p_set, p_ids] : sets)
        {
            // Each array is marked only where it holds the position.
            if (!p_set->m_bComplete || static_cast<size_t>(n_index) >= p_set->m_vQASArray.size())
                continue;
            // The position is marked with -1 and not taken out, so the later positions keep their
            // place, their bits in the edit mask and their partners in the other array.
            p_set->m_vQASArray[static_cast<size_t>(n_index)] = -1.0f;
            bool b_stored = false;
            // Mean and SD are formed anew from what is left. When no valid value remains, the
            // whole set is deleted, as a set without values would still read as complete.
            if (QASMeanAndSD(p_set->m_vQASArray, p_set->m_fMean, p_set->m_fSD))
                b_stored = StoreQASSet(*p_store, p_ids->bDisplacement, p_qualifier, *p_set);
            else if (p_ids->bDisplacement)
                b_stored = p_store->DeleteQASDispData(p_qualifier);
            else
                b_stored = p_store->DeleteQASDiamData(p_qualifier);
            // Returning false tells SaveAsOneSet that the joint change failed.
            if (!b_stored)
                return false;
        }
        return true;
    });
}

// Judged by the diameter alone: one side with a complete set is enough.
bool UDBInterface::HasQASRptData()
{
    for (int32_t n_side : {QUAL_LOC_LEFT, QUAL_LOC_RIGHT})
    {
        const UMeasQualifier side = SideQualifier(n_side);
        UQASReportMeasItem set;
        GetQASDiameterValue(set, &side);
        if (set.m_bComplete)
            return true;
    }
    return false;
}

// Collects the values of one brain set at one index, with their units. Missing items do not appear
// in the map. The result is true in each case, so an empty map is the sign that nothing was found.
bool UDBInterface::GetKeenBrainData(UKeenBrainData& data, int32_t n_index, int32_t n_type)
{
    data.m_nType = n_type;
    data.m_mapData.clear();
    const int32_t* p_items = BrainItemsOf(n_type);
    if (p_items == nullptr)
        return true;
    const UMeasQualifier empty;
    for (int32_t i = 0; i < 21; ++i)
    {
        UDBFloatData value;
        GetMeasValueByIndex(value, p_items[i], n_index, &empty);
        if (value.HasValue())
            data.m_mapData[p_items[i]] = {value.GetUnit(), value.GetValue()};
    }
    return true;
}

// Writes one brain set. A negative index asks for a new place, a given one replaces the set stored
// there. An unknown type and a missing store write nothing and still give true.
bool UDBInterface::SaveKeenBrainData(const UKeenBrainData& data, int32_t n_index)
{
    const int32_t* p_items = BrainItemsOf(data.m_nType);
    if (p_items == nullptr || !HasStore())
        return true;
    UMeasQualifier empty;
    if (n_index < 0)
        n_index = GetAvailableIndex(p_items[0], &empty);
    // Done before the values are written: an item that the new set lacks would otherwise keep its
    // number from the earlier set, and the two would be mixed.
    if (auto* p_working = dynamic_cast<UDBMeasManage*>(m_pDataBase))
    {
        for (int32_t i = 0; i < 21; ++i)
            p_working->clearSpecialIndexDataById(p_items[i], n_index);
    }
    for (int32_t i = 0; i < 21; ++i)
    {
        const auto it = data.m_mapData.find(p_items[i]);
        // Items missing from the data and negative values are skipped, as are values that are not
        // numbers; a tiny negative rounding error around 0 still passes.
        if (it == data.m_mapData.end() || !(it->second.second > -1e-6f))
            continue;
        UDBFloatData value;
        value.SetFlag(MEAS_DATA_IN_RANGE);
        value.SetUnit(it->second.first);
        value.SetValue(it->second.second);
        SaveFloatMeasValue(value, p_items[i], n_index, &empty, false, kBrainScanMode);
        // Follows the save of the same item, so the display state can take the new value into
        // account.
        m_pDataBase->UpdateItemDisplayState(p_items[i]);
    }
    return true;
}

// Translates a kind of sample row into the item id for LSM or TSM. Another report type is reported
// and then treated as LSM. A kind outside the enum gives 0, which protects the table access below.
int32_t UDBInterface::ConvertTSMItem2MeasId(ElasReportDataType e_type, TSMReportItemEnum e_kind)
{
    if (e_type != ELAS_REPORT_LSM && e_type != ELAS_REPORT_TSM)
    {
        UException::Assert("LSM_REPORT_DATA == rpt_type || TSM_REPORT_DATA == rpt_type", "", __FILE__, __LINE__);
        e_type = ELAS_REPORT_LSM;
    }
    if (e_kind < TSM_RPT_MEAN || e_kind > TSM_RPT_DISPLAY_TYPE)
        return 0;
    return e_type == ELAS_REPORT_TSM ? kTSMItems[e_kind] : kLSMItems[e_kind];
}

bool UDBInterface::GetTSMRptDataByIndex(UMeasDBData& data, ElasReportDataType e_type, TSMReportItemEnum e_kind,
                                        const UMeasQualifier* p_qualifier, int32_t n_index)
{
    return HasStore() &&
           m_pDataBase->GetDataByIndex(data, ConvertTSMItem2MeasId(e_type, e_kind), OrEmpty(p_qualifier), n_index);
}

// Stored as 1 or 0. ElasItemFlag, which reads it back, asks for more than about 0.99, so another
// number for "included" would read as "not included".
void UDBInterface::SaveLSMCalcFlagData(int32_t n_index, bool b_included, ElasReportDataType e_type)
{
    UDBFloatData flag;
    flag.SetFlag(MEAS_DATA_HAS_VALUE);
    flag.SetUnit(kNoUnitCode);
    flag.SetValue(b_included ? 1.0f : 0.0f);
    SaveFloatMeasValue(flag, ConvertTSMItem2MeasId(e_type, TSM_RPT_CALC_FLAG), n_index, nullptr, true, kNoScanMode);
}

void UDBInterface::ClearAllLSMData(ElasReportDataType e_type)
{
    if (!HasStore())
        return;
    // Runs up to the display type, so the report's setting goes together with the samples.
    for (int32_t n_kind = TSM_RPT_MEAN; n_kind <= TSM_RPT_DISPLAY_TYPE; ++n_kind)
        ClearValues(ConvertTSMItem2MeasId(e_type, static_cast<TSMReportItemEnum>(n_kind)), std::string());
}

// Clears one sample. The item kinds are walked like above but only up to the calculation flag, so
// the display type, a setting of the whole report, remains.
void UDBInterface::ClearLSMDataByIndex(int32_t n_index, ElasReportDataType e_type)
{
    if (!HasStore())
        return;
    for (int32_t n_kind = TSM_RPT_MEAN; n_kind <= TSM_RPT_CALC_FLAG; ++n_kind)
    {
        const int32_t n_item_id = ConvertTSMItem2MeasId(e_type, static_cast<TSMReportItemEnum>(n_kind));
        const UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(n_item_id);
        std::vector<std::string> vec_qualifiers;
        // Items with this parameter keep a row for each metric and need three keys, one for each
        // qualifier text. The others have one row under the empty text.
        if (p_item != nullptr && p_item->HasParameter(20))
        {
            for (int32_t n_metric : kMetrics)
                vec_qualifiers.push_back(ElasMetricQualifier(n_metric).GetQualifier());
        }
        else
            vec_qualifiers.emplace_back();
        for (const std::string& str_qualifier : vec_qualifiers)
        {
            UMeasDataInfo key;
            key.m_nItemId = n_item_id;
            key.m_strQualifier = str_qualifier;
            key.m_nDataItemId = 0;
            key.m_nIndex = n_index;
            m_pDataBase->ClearDataItem(&key);
        }
    }
}

// Gives median, IQR, their ratio, mean, population SD and coefficient of variation in percent. For
// 1, 2, 3 and 4 the median and mean are 2.5, the quartiles 1.75 and 3.25, the IQR 1.5, the ratio
// 0.6 and the SD about 1.118. An empty list leaves the outputs as they were.
void UDBInterface::CalcElasStatisValues(const std::vector<float>& vec_values, float& f_median, float& f_iqr,
                                        float& f_iqr_ratio, float& f_mean, float& f_sd, float& f_cv)
{
    if (vec_values.empty())
        return;
    // Ascending; a value goes before the first one greater than itself
    // less a tolerance.
    std::vector<float> x;
    x.reserve(vec_values.size());
    for (float f_value : vec_values)
    {
        // Sorting by insertion takes quadratic time, which is fine for the couple of hundred
        // samples that a report holds.
        const auto it = std::find_if(x.begin(), x.end(), [f_value](float f_other) { return f_other > f_value - 1e-6f; });
        x.insert(it, f_value);
    }
    const size_t n = x.size();
    float f_sum = 0.0f;
    float f_squares = 0.0f;
    for (float f_value : x)
    {
        f_sum += f_value;
        f_squares += f_value * f_value;
    }
    const float f_n = static_cast<float>(n);
    f_mean = f_sum / f_n;
    // The absolute value covers equal inputs, for which rounding can push the difference slightly
    // below 0.
    f_sd = static_cast<float>(std::sqrt(std::fabs(static_cast<double>(f_squares / f_n - f_mean * f_mean))));
    // With a mean of practically 0 there is no meaningful quotient, and f_cv keeps the caller's
    // value.
    if (f_mean < -1e-6f || f_mean > 1e-6f)
        f_cv = f_sd / f_mean * 100.0f;
    f_median = n % 2 == 1 ? x[n / 2] : (x[n / 2] + x[n / 2 - 1]) / 2.0f;
    // A single value has no spread between quartiles, so both figures get -1 as a mark. This also
    // secures the interpolation below, which needs two neighbours.
    if (n < 2)
    {
        f_iqr = -1.0f;
        f_iqr_ratio = -1.0f;
        return;
    }
    // Linear interpolation between 1-based positions (n + 3) / 4 and
    // (3n + 1) / 4, which always lie within 1..n for n of 2 or more.
    const auto at = [&x](size_t n_position) { return x[n_position - 1]; };
    const double d_p1 = (static_cast<double>(n) + 3.0) * 0.25;
    // The small addition keeps a position that comes out just under a whole number from slipping
    // to the one before. With 4 values the position is 1.75, so k is 1 and the quartile lies three
    // quarters of the way from the first to the second value.
    const size_t k = static_cast<size_t>(std::floor(d_p1 + 1e-5));
    const float f_q1 = at(k) + (at(std::min(k + 1, n)) - at(k)) * static_cast<float>(d_p1 - static_cast<double>(k));
    const double d_p3 = (3.0 * static_cast<double>(n) + 1.0) * 0.25;
    // The third quartile is counted back from the position above it: with 4 values 3.25 leads to m
    // = 4, and three quarters of the last step are taken off. For 2 or more values m is at least
    // 2, so m - 1 is a valid position.
    const size_t m = static_cast<size_t>(std::ceil(d_p3 - 1e-5));
    const float f_q3 = at(m) - (at(m) - at(m - 1)) * static_cast<float>(static_cast<double>(m) - d_p3);
    f_iqr = f_q3 - f_q1;
    // -1 is the mark for a median of practically 0, where the quotient has no meaning.
    f_iqr_ratio = (f_median >= -1e-6f && f_median <= 1e-6f) ? -1.0f : f_iqr / f_median;
}

bool UDBInterface::SaveAssignedData(UMeasDBAssignData& data)
{
    return HasStore() && m_pDataBase->SaveAssignedData(data);
}

bool UDBInterface::GetAssignedData(const std::string& str_key, std::vector<UMeasDBAssignData>& vec_data)
{
    return HasStore() && m_pDataBase->GetAssignedData(str_key, vec_data);
}

bool UDBInterface::ClearAssignedData(const std::string& str_key)
{
    return HasStore() && m_pDataBase->ClearAssignedData(str_key);
}

// Gives the first diagnosis text of a template. A successful read with an empty list still counts
// as found and leaves the holder's text as it was.
void UDBInterface::GetDiagnoseData(int32_t /*n_unused*/, UDBStrData& data, const char* sz_template_id)
{
    std::vector<std::string> vec_texts;
    if (!HasStore() || !m_pDataBase->GetDiagnoseData(&vec_texts, sz_template_id))
    {
        data.SetFlag(MEAS_DATA_NO_VALUE);
        return;
    }
    if (!vec_texts.empty())
        SetText(data, vec_texts.front());
    data.SetFlag(MEAS_DATA_HAS_VALUE);
}

// Joins the diagnosis texts with line breaks, so "a" and "b" come out as two lines without a break
// at the end. The result is a data flag, and str_text is changed on success alone.
int32_t UDBInterface::GetAllDiagnoseData(int32_t /*n_unused*/, std::string& str_text)
{
    std::vector<std::string> vec_texts;
    if (!HasStore() || !m_pDataBase->GetDiagnoseData(&vec_texts, ""))
        return MEAS_DATA_NO_VALUE;
    std::string str_joined;
    for (size_t i = 0; i < vec_texts.size(); ++i)
    {
        if (i > 0)
            str_joined += "\n";
        str_joined += vec_texts[i];
    }
    str_text = str_joined;
    return MEAS_DATA_HAS_VALUE;
}

// Reads the number that is stored as text for an item. A null qualifier is reported and gives no
// value; a stored text without a number at its start gives 0 with a value flag.
void UDBInterface::GetEMDataValue(UDBIntData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier)
{
    ZUF_ASSERT(NULL != p_qualifier);
    std::string str_value;
    if (!HasStore() || p_qualifier == nullptr ||
        !m_pDataBase->GetAnalysisData(str_value, std::to_string(n_item_id), p_qualifier->GetQualifier()))
    {
        data.SetFlag(MEAS_DATA_NO_VALUE);
        return;
    }
    data.SetFlag(MEAS_DATA_HAS_VALUE);
    data.SetUnit(kNoUnitCode);
    data.SetValue(ParseDecimal(str_value));
}

// Fetus 0 means that no fetus is named, and the lookup then runs under an empty qualifier. On
// failure n_value is 0, so the result is needed to tell a missing number from a stored 0.
bool UDBInterface::LoadDataForEM(int32_t n_item_id, int32_t n_fetus, int32_t& n_value)
{
    UMeasQualifier fetus;
    if (n_fetus != 0)
        fetus.SetValueByCategory(QUAL_FETUS, n_fetus);
    std::string str_value;
    if (!HasStore() || !m_pDataBase->GetAnalysisData(str_value, std::to_string(n_item_id), fetus.GetQualifier()))
    {
        n_value = 0;
        return false;
    }
    n_value = ParseDecimal(str_value);
    return true;
}

// The finding texts with a GUID are filed under its text form. The buffer is a little larger than
// the text and filled with zeros, so that it ends properly as a C string.
std::string UDBInterface::GuidKey(const UGUID& uid) const
{
    char sz_key[UGUID::mStrBufSize + 2] = {};
    uid.GetString(sz_key);
    return sz_key;
}

void UDBInterface::GetStrFindData(UDBStrData& data, const UGUID& uid, const UMeasQualifier* p_qualifier)
{
    std::string str_key = GuidKey(uid);
    GetStrFindData(data, str_key, p_qualifier);
}

// An empty text counts as no value here, whether it was stored that way or nothing was found at
// all. The text is put into the holder in both cases and clears what was there.
void UDBInterface::GetStrFindData(UDBStrData& data, std::string& str_key, const UMeasQualifier* p_qualifier)
{
    std::string str_value;
    if (HasStore())
        m_pDataBase->GetAnalysisData(str_value, str_key, QualifierText(p_qualifier));
    SetText(data, str_value);
    data.SetFlag(str_value.empty() ? MEAS_DATA_NO_VALUE : MEAS_DATA_HAS_VALUE);
}

bool UDBInterface::SaveStrFindValue(const UDBStrData& data, const UGUID& uid, UMeasQualifier* p_qualifier)
{
    std::string str_key = GuidKey(uid);
    return SaveStrFindValue(data, str_key, p_qualifier);
}

// Writes the holder's text without looking at its flag, under the key that GetStrFindData reads.
bool UDBInterface::SaveStrFindValue(const UDBStrData& data, std::string& str_key, UMeasQualifier* p_qualifier)
{
    return HasStore() && m_pDataBase->SaveAnalysisData(data.GetValue(), str_key, QualifierText(p_qualifier));
}

void UDBInterface::ClearFindDataItem(const UGUID& uid, std::string str_qualifier)
{
    if (HasStore())
        m_pDataBase->ClearAnalysisData(GuidKey(uid), str_qualifier);
}

bool UDBInterface::SaveRptUltraPicList(std::vector<std::string>* p_names, const char* sz_key)
{
    return HasStore() && m_pDataBase->SaveRptUltraPicList(p_names, sz_key);
}

bool UDBInterface::SaveRptAnatomyPicList(std::vector<std::string>* p_names, const char* sz_key)
{
    return HasStore() && m_pDataBase->SaveRptAnatomyPicList(p_names, sz_key);
}

bool UDBInterface::GetRptUltraPicList(std::vector<std::string>* p_names, const char* sz_key)
{
    return HasStore() && m_pDataBase->GetRptUltraPicList(p_names, sz_key);
}

bool UDBInterface::GetRptAnatomyPicList(std::vector<std::string>* p_names, const char* sz_key)
{
    return HasStore() && m_pDataBase->GetRptAnatomyPicList(p_names, sz_key);
}

bool UDBInterface::GetRptTallywayFile(std::vector<std::string>& vec_first, std::vector<std::string>& vec_second,
                                      const char* sz_key)
{
    return HasStore() && m_pDataBase->GetRptTallywayFile(vec_first, vec_second, sz_key);
}

bool UDBInterface::SaveRptTallywayFile(std::vector<std::string>& vec_first, std::vector<std::string>& vec_second,
                                       const char* sz_key)
{
    return HasStore() && m_pDataBase->SaveRptTallywayFile(vec_first, vec_second, sz_key);
}

namespace
{
constexpr int s_nStudyDBServiceId = 2478;
constexpr int s_nMsgGetTemplateById = 26398;
constexpr const char* kIMTTemplateId = "IMTReportTemplate";
// An operation counts as an IMT operation when its definition has this parameter.
constexpr int32_t kIMTParam = 14;
// Tells the worksheet whether an operation is measured on each side; a value of 1 means that it
// is. The report goes by the id range below.
constexpr int32_t kSidedParam = 2;
// The worksheet and the clearing walk the angles up to this number, but IsValidIMTQualifier
// refuses it, so 1 to 12 remain. The report stops at 12 from the start.
constexpr int32_t kAngleEmpty = 13;
constexpr int32_t kLastReportAngle = 12;
constexpr int32_t kWallCount = 3;
constexpr int32_t kIMTIndexCount = 6;
constexpr int32_t kFirstSidedReportItem = 113268;
constexpr int32_t kLastSidedReportItem = 113271;
// Lies just under 0, so a thickness of 0 counts as a value and the -1 that marks a missing one
// does not.
constexpr float kIMTFloor = -1e-6f;

// The passes of the views: Right, Left, then rows without a side.
constexpr int32_t kIMTPasses[3] = {QUAL_LOC_RIGHT, QUAL_LOC_LEFT, QUAL_LOC_UNDEF};

// An undefined side is left out of the qualifier altogether, so its text matches the rows that
// were stored without a side.
UMeasQualifier IMTQualifier(int32_t n_loc, int32_t n_angle, int32_t n_wall)
{
    UMeasQualifier qualifier;
    if (n_loc != QUAL_LOC_UNDEF)
        qualifier.SetValueByCategory(QUAL_LOC, n_loc);
    qualifier.SetValueByCategory(QUAL_ANGLE, n_angle);
    qualifier.SetValueByCategory(QUAL_WALL, n_wall);
    return qualifier;
}

// An unknown id gives an empty name, which then matches none of the name parts searched for.
const char* UniqueNameOf(int32_t n_id)
{
    UMeasDAGNode* p_node = dynamic_cast<UMeasDAGNode*>(UMeasDefManagerEx::GetInstance()->SearchNode(n_id));
    return p_node != nullptr ? p_node->GetUniqueName() : "";
}

bool Contains(const std::string& str_text, const char* sz_part) { return str_text.find(sz_part) != std::string::npos; }
} // namespace

// One result of an IMT operation. The type decides on its use: the views ask for certain types,
// and the report adds a standard deviation to those of type 2.
struct UDBInterface::IMTResult
{
    int32_t nId;
    int32_t nType;
    std::string strName;
};

// The qualifier must have an angle that is a real one, neither the "empty" number nor -1.
bool UDBInterface::IsValidIMTQualifier(const UMeasQualifier& qualifier)
{
    const int32_t n_angle = qualifier.GetAngleQualifier();
    return qualifier.HasCategory(QUAL_ANGLE) && n_angle != kAngleEmpty && n_angle != -1;
}

// Lists the operations of the IMT report template. The service returns the address of a template
// object, from which the report study's id is taken; the study's children, less those hidden by
// the options, are the items. A missing template or a study that is not custom gives an empty
// list.
std::vector<int32_t> UDBInterface::GetIMTTemplateItems()
{
    std::vector<int32_t> vec_items;
    UObject sender;
    const long long n_answer = sender.SendSyncMessage(s_nStudyDBServiceId, s_nMsgGetTemplateById, 0,
                                                      reinterpret_cast<intptr_t>(kIMTTemplateId));
    auto* p_template = reinterpret_cast<UReportTemplate*>(static_cast<intptr_t>(n_answer));
    if (p_template == nullptr)
        return vec_items;
    // The id is copied out before the template is deleted. The object belongs to this method once
    // the answer has arrived, so each path past the null test has to free it.
    const int32_t n_study = p_template->GetRptStudyId();
    delete p_template;
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    UBaseMeasRptStudyDef* p_study = p_defs->GetReportStudyDef(n_study);
    if (p_study == nullptr || !p_study->IsCustom())
        return vec_items;
    for (int32_t i = 0; i < p_study->GetChildsNum(); ++i)
    {
        auto* p_child = dynamic_cast<UMeasDAGNode*>(p_study->GetChildData(i));
        if (p_child == nullptr)
            continue;
        const int32_t n_id = p_child->GetNodeId();
        if ((UReportItemInfo::GetItemType(n_id) & 7) == 0 ||
            UMeasOptionManager::GetInstance()->IsReportItemBeFilter(p_child))
            continue;
        vec_items.push_back(n_id);
    }
    return vec_items;
}

// Lists the results of an operation that have one of the given types; an empty type list lets all
// types pass. The return value says something else: false means that this is no IMT measurement
// operation. True can come with an empty list.
bool UDBInterface::GetIMTResults(int32_t n_operation, const std::vector<int32_t>& vec_types,
                                 std::vector<IMTResult>& vec_results)
{
    UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_operation);
    if (p_op == nullptr || (p_op->GetOpType() & UBaseMeasOpDef::OP_MEAS) == 0 || !p_op->HasParameter(kIMTParam))
        return false;
    auto* p_meas_op = dynamic_cast<UMeasOpDef*>(p_op);
    if (p_meas_op == nullptr)
    {
        UException::Assert("false", "", __FILE__, __LINE__);
        return true;
    }
    UMeasOpDef::OpResult results(p_meas_op);
    while (results.Next())
    {
        UBaseMeasItemDefEx* p_item = results.CurrTarget();
        const int32_t n_type = results.CurrentType();
        if (p_item == nullptr ||
            (!vec_types.empty() && std::find(vec_types.begin(), vec_types.end(), n_type) == vec_types.end()))
            continue;
        vec_results.push_back({p_item->GetNodeId(), n_type, p_item->GetUniqueName()});
    }
    return true;
}

// Builds the worksheet: one row for each side, operation, angle and wall, with up to six values
// for each result. The stored rows are loaded once and indexed, and the loops then pick from the
// index, which saves a store access for each cell.
void UDBInterface::GetIMTWorksheetMeasValue(std::vector<UStudyItem<UIMTWorksheetMeasItem>>& vec_rows)
{
    const std::vector<int32_t> vec_items = GetIMTTemplateItems();
    if (vec_items.empty() || !HasStore())
        return;
    std::vector<UMeasDBData> vec_all;
    m_pDataBase->GetAllMeasData(&vec_all);
    // Rows by (item, qualifier text, index), and the angles each item has
    // rows with (-1 for rows without an angle).
    std::map<std::tuple<int32_t, std::string, int32_t>, const UMeasDBData*> map_rows;
    // The angles are noted by item alone, without the side. An angle measured on the left only
    // therefore gets its rows on the right as well, with empty values.
    std::map<int32_t, std::set<int32_t>> map_angles;
    for (const UMeasDBData& row : vec_all)
    {
        UMeasQualifier qualifier(row.GetQualifier());
        if (!qualifier.ParseQualifierString() || !qualifier.HasCategory(QUAL_WALL))
            continue;
        // The map points into vec_all, which must not change from here on. If a key occurs twice,
        // the row that came first is kept.
        map_rows.emplace(std::make_tuple(row.GetItemId(), row.GetQualifier(), row.GetIndex()), &row);
        map_angles[row.GetItemId()].insert(qualifier.HasCategory(QUAL_ANGLE) ? qualifier.GetAngleQualifier() : -1);
    }
    static const std::vector<int32_t> s_types = {0, 1, 2, 15, 75};
    for (int32_t n_loc : kIMTPasses)
    {
        for (int32_t n_op : vec_items)
        {
            UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_op);
            std::vector<IMTResult> vec_results;
            // This also sorts out a null p_op, for which GetIMTResults returns false, so the
            // pointer can be used below.
            if (!GetIMTResults(n_op, s_types, vec_results) || vec_results.empty())
                continue;
            const bool b_sided = p_op->HasParameter(kSidedParam) && p_op->getParameter(kSidedParam) == 1;
            // Sided operations appear in the right and the left pass, the others in the last pass
            // alone. Without this test an operation would be listed three times.
            if (b_sided != (n_loc != QUAL_LOC_UNDEF))
                continue;
            for (int32_t n_angle = 1; n_angle <= kAngleEmpty; ++n_angle)
            {
                const bool b_has_angle = std::any_of(vec_results.begin(), vec_results.end(), [&](const IMTResult& r) {
                    const auto it = map_angles.find(r.nId);
                    return it != map_angles.end() && it->second.count(n_angle) != 0;
                });
                if (!b_has_angle)
                    continue;
                // Once an angle has data, each of its three walls gets a row, even one without a
                // value. GetIMTCompositeMean relies on these rows standing next to each other.
                for (int32_t n_wall = 1; n_wall <= kWallCount; ++n_wall)
                {
                    const UMeasQualifier qualifier = IMTQualifier(n_loc, n_angle, n_wall);
                    if (!IsValidIMTQualifier(qualifier))
                        continue;
                    UStudyItem<UIMTWorksheetMeasItem> study_row;
                    study_row.m_nReportItemId = n_op;
                    study_row.m_strUniqueName = p_op->GetUniqueName();
                    study_row.m_nLoc = n_loc;
                    study_row.m_nAngle = n_angle;
                    study_row.m_nWall = n_wall;
                    for (const IMTResult& result : vec_results)
                    {
                        UIMTWorksheetMeasItem item;
                        item.m_nItemId = result.nId;
                        item.m_strUniqueName = result.strName;
                        item.m_nLoc = n_loc;
                        item.m_nAngle = n_angle;
                        item.m_nWall = n_wall;
                        for (int32_t n_index = 0; n_index < kIMTIndexCount; ++n_index)
                        {
                            const auto it = map_rows.find(std::make_tuple(result.nId, qualifier.GetQualifier(), n_index));
                            if (it == map_rows.end())
                                continue;
                            const UMeasDBData& row = *it->second;
                            const float f_value = row.GetFloatValue();
                            item.m_Flags[n_index] = row.GetValidFlag();
                            // A number that does not fit its unit is shown as missing by -1, while
                            // its flag is kept as stored.
                            item.m_Values[n_index] = UUnitConverter::InUnitRange(f_value, row.GetUnit()) ? f_value : -1.0f;
                        }
                        study_row.m_vItems.push_back(item);
                    }
                    vec_rows.push_back(study_row);
                }
            }
        }
    }
}

// Averages in two steps: first within each position, that is operation, side and angle, and then
// over the positions. With 0.6 and 0.8 at one position and 0.9 at another the result is 0.8, not
// the 0.77 of a plain mean, so a position measured more often does not weigh more. -1 means that
// there is no value.
float UDBInterface::GetIMTCompositeMean()
{
    std::vector<UStudyItem<UIMTWorksheetMeasItem>> vec_rows;
    GetIMTWorksheetMeasValue(vec_rows);
    std::vector<float> vec_group_means;
    for (size_t n_first = 0; n_first < vec_rows.size();)
    {
        // The walls of one position follow each other.
        size_t n_end = n_first;
        const UStudyItem<UIMTWorksheetMeasItem>& head = vec_rows[n_first];
        while (n_end < vec_rows.size() && vec_rows[n_end].m_nReportItemId == head.m_nReportItemId &&
               vec_rows[n_end].m_nLoc == head.m_nLoc && vec_rows[n_end].m_nAngle == head.m_nAngle)
            ++n_end;
        float f_sum = 0.0f;
        int32_t n_count = 0;
        for (size_t i = n_first; i < n_end; ++i)
        {
            for (const UIMTWorksheetMeasItem& item : vec_rows[i].m_vItems)
            {
                // The result names decide which items count; maxima, minima and the like are
                // passed over.
                if (!Contains(item.m_strUniqueName, "Mean"))
                    continue;
                ZUF_ASSERT_MSG(item.m_Flags.size() == item.m_Values.size(), "SizeOfValue == meas_item.m_Values.size()");
                const size_t n_size = std::min(item.m_Flags.size(), item.m_Values.size());
                for (size_t n_value = 0; n_value < n_size; ++n_value)
                {
                    if (item.m_Flags[n_value] == MEAS_DATA_OUT_RANGE || !(item.m_Values[n_value] > kIMTFloor))
                        continue;
                    f_sum += item.m_Values[n_value];
                    ++n_count;
                }
            }
        }
        // A position without a usable value is left out and does not pull the mean down as a 0.
        if (n_count > 0)
            vec_group_means.push_back(f_sum / static_cast<float>(n_count));
        n_first = n_end;
    }
    if (vec_group_means.empty())
        return -1.0f;
    float f_sum = 0.0f;
    for (float f_mean : vec_group_means)
        f_sum += f_mean;
    return f_sum / static_cast<float>(vec_group_means.size());
}

// Builds the report rows: for each side, item and angle the values of all walls and repetitions
// are pooled into one mean per result. Positions without a value get no row, unlike in the
// worksheet.
void UDBInterface::GetIMTReportMeasValue(std::vector<UStudyItem<UIMTReportMeasItem>>& vec_rows)
{
    const std::vector<int32_t> vec_items = GetIMTTemplateItems();
    if (vec_items.empty() || !HasStore())
        return;
    std::vector<UMeasDBData> vec_all;
    m_pDataBase->GetAllMeasData(&vec_all);
    static const std::vector<int32_t> s_types = {0, 2};
    for (int32_t n_loc : kIMTPasses)
    {
        for (int32_t n_item : vec_items)
        {
            // Whether an item is measured by side is told by its id here, and the comparison below
            // assigns it to the passes as in the worksheet.
            const bool b_sided = n_item >= kFirstSidedReportItem && n_item <= kLastSidedReportItem;
            if (b_sided != (n_loc != QUAL_LOC_UNDEF))
                continue;
            std::vector<IMTResult> vec_results;
            if (!GetIMTResults(n_item, s_types, vec_results))
                continue;
            for (int32_t n_angle = 1; n_angle <= kLastReportAngle; ++n_angle)
            {
                std::vector<UIMTReportMeasItem> vec_entries;
                for (const IMTResult& result : vec_results)
                {
                    std::vector<float> vec_pool;
                    bool b_edited = false;
                    for (int32_t n_wall = 1; n_wall <= kWallCount; ++n_wall)
                    {
                        UMeasQualifier qualifier = IMTQualifier(n_loc, n_angle, n_wall);
                        for (int32_t n_index = 0; n_index < kIMTIndexCount; ++n_index)
                        {
                            UDBFloatData value;
                            // Only values flagged as in range enter the report, while the
                            // composite mean merely shuts out those flagged as out of range. The
                            // holder is new for each index, because a miss leaves it untouched.
                            if (!GetMeasValueFromTempCache(value, result.nId, n_index, &qualifier, vec_all) ||
                                value.GetFlag() != MEAS_DATA_IN_RANGE || !(value.GetValue() > kIMTFloor))
                                continue;
                            vec_pool.push_back(value.GetValue());
                            // One edited value marks the pooled figure as edited. The values come
                            // from the loaded rows, but this mark is read from the store each
                            // time.
                            b_edited = GetEditField(result.nId, n_index, &qualifier) || b_edited;
                        }
                    }
                    if (vec_pool.empty())
                        continue;
                    double d_sum = 0.0;
                    for (float f_value : vec_pool)
                        d_sum += f_value;
                    const double d_mean = d_sum / static_cast<double>(vec_pool.size());
                    vec_entries.push_back({result.strName, {{b_edited, static_cast<float>(d_mean)}}});
                    // A result of type 2 gets a second entry with the spread of the pooled values.
                    if (result.nType != 2)
                        continue;
                    double d_squares = 0.0;
                    for (float f_value : vec_pool)
                        d_squares += (f_value - d_mean) * (f_value - d_mean);
                    // This is the sample SD with n - 1, unlike the population SD of the QAS and
                    // elastography figures: 0.6 and 0.8 give about 0.141. A single value gives 0
                    // and avoids a division by zero.
                    const double d_sd =
                        vec_pool.size() > 1 ? std::sqrt(d_squares / static_cast<double>(vec_pool.size() - 1)) : 0.0;
                    vec_entries.push_back({".IMT.Std", {{b_edited, static_cast<float>(d_sd)}}});
                }
                if (vec_entries.empty())
                    continue;
                UStudyItem<UIMTReportMeasItem> study_row;
                study_row.m_nReportItemId = n_item;
                study_row.m_strUniqueName = UniqueNameOf(n_item);
                study_row.m_nLoc = n_loc;
                study_row.m_nAngle = n_angle;
                // The walls are pooled, so the row belongs to none of them.
                study_row.m_nWall = -1;
                study_row.m_vItems = std::move(vec_entries);
                vec_rows.push_back(std::move(study_row));
            }
        }
    }
}

// Looks for a stored result of one of the template's operations, whatever its side, angle or wall.
// On request the assigned data filed under the template's id count as well.
bool UDBInterface::HasIMTReportData(bool b_also_assigned)
{
    if (!HasStore())
        return false;
    for (int32_t n_item : GetIMTTemplateItems())
    {
        std::vector<IMTResult> vec_results;
        // The list is not used; the call serves to pass over items that are no IMT operations.
        if (!GetIMTResults(n_item, {}, vec_results))
            continue;
        std::vector<int32_t> vec_report;
        UMeasOpResultTools::GetMeasOpRptResult(n_item, vec_report);
        for (int32_t n_result : vec_report)
        {
            if (m_pDataBase->HasMeasDataById(n_result))
                return true;
        }
    }
    if (!b_also_assigned)
        return false;
    std::vector<UMeasDBAssignData> vec_assigned;
    return m_pDataBase->GetAssignedData(kIMTTemplateId, vec_assigned) && !vec_assigned.empty();
}

// Each result goes through ClearData, so the values calculated from it disappear too.
bool UDBInterface::ClearIMTData(int32_t n_operation, UMeasQualifier* p_qualifier)
{
    std::vector<int32_t> vec_results;
    UMeasOpResultTools::GetAllResultList(n_operation, vec_results);
    for (int32_t n_result : vec_results)
        ClearData(n_result, p_qualifier);
    return true;
}

// Clears the results under each qualifier that an IMT value can have: three passes, twelve angles
// and three walls, which makes 108 qualifiers for each result.
void UDBInterface::ClearAllIMTData()
{
    for (int32_t n_item : GetIMTTemplateItems())
    {
        std::vector<int32_t> vec_results;
        UMeasOpResultTools::GetAllResultList(n_item, vec_results);
        for (int32_t n_loc : kIMTPasses)
        {
            for (int32_t n_angle = 1; n_angle <= kAngleEmpty; ++n_angle)
            {
                for (int32_t n_wall = 1; n_wall <= kWallCount; ++n_wall)
                {
                    UMeasQualifier qualifier = IMTQualifier(n_loc, n_angle, n_wall);
                    if (!IsValidIMTQualifier(qualifier))
                        continue;
                    for (int32_t n_result : vec_results)
                        ClearData(n_result, &qualifier);
                }
            }
        }
    }
}

// Runs after a worksheet value was deleted. When none of the thickness results of the same
// operation has a value left at this index, the remaining results there, which mean nothing
// without them, are overwritten with an empty value.
void UDBInterface::HandleIMTWorksheetDataDeleted(int32_t n_item_id, UDataIndex n_index, UMeasQualifier* p_qualifier)
{
    if (!Contains(UniqueNameOf(n_item_id), ".IMT."))
        return;
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    std::vector<int32_t> vec_ops;
    p_defs->GetOpListByRefItem(n_item_id, vec_ops);
    int32_t n_operation = -1;
    for (int32_t n_op : vec_ops)
    {
        UBaseMeasOpDef* p_op = p_defs->GetOpItemById(n_op);
        // The first measuring operation that refers to the item and is not custom is taken; a
        // custom one may group results of several operations.
        if (p_op != nullptr && (p_op->GetOpType() & UBaseMeasOpDef::OP_MEAS) != 0 &&
            (p_op->GetOpType() & UBaseMeasOpDef::OP_CUSTOM) == 0)
        {
            n_operation = n_op;
            break;
        }
    }
    if (n_operation < 0)
        return;
    std::vector<int32_t> vec_results;
    UMeasOpResultTools::GetAllResultList(n_operation, vec_results);
    for (int32_t n_result : vec_results)
    {
        const std::string str_name = UniqueNameOf(n_result);
        // These names are the figures that make up a thickness measurement. One of them with a
        // usable value ends the call, and nothing is changed.
        const bool b_thickness = Contains(str_name, ".IMT.Max") || Contains(str_name, ".IMT.Min") ||
                                 Contains(str_name, ".IMT.Mean") || Contains(str_name, ".IMT.ROI.Length") ||
                                 Contains(str_name, ".IMT.Std");
        if (!b_thickness)
            continue;
        UDBFloatData value;
        GetMeasValueByIndex(value, n_result, n_index, p_qualifier);
        if (value.HasValue() && value.GetValue() > kIMTFloor)
            return;
    }
    // An empty holder saved with recalculation blanks each result at this index and brings the
    // values that depend on it up to date; other indices are not touched.
    const UDBFloatData empty;
    for (int32_t n_result : vec_results)
        SaveFloatMeasValue(empty, n_result, n_index, p_qualifier, true, kNoScanMode);
}
