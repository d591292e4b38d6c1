/*
 * Carries hand-entered obstetric values between UOBHistData entries and an exam's measurement
 * file. Saving and reading each build a temporary UDBMeasManage from the host's patient
 * information and pass it to UMeasDBTransfer, so no measurement stays in memory between calls.
 * Saving turns an entry into a record whose flag comes from the item's definition; reading turns
 * stored rows back into entries. The name, unit and flag lookups go through ItemDefinition and so
 * share one rule for unknown ids. A fixed id list decides what is offered for entry and what is
 * read back.
 */
#include "UOBHistDataInputUtility.h"

#include "UBaseMeasItemDefEx.h"
#include "UDBMeasManage.h"
#include "UMeasDAGNode.h"
#include "UMeasDBChecker.h"
#include "UMeasDBData.h"
#include "UMeasDBTransfer.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasQualifier.h"
#include "UMeasZuvavirAccessor.h"
#include "UUnivMeasData.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace
{
constexpr int32_t kRecordKind = 7;
// Equals the default of UOBHistData::m_eUnit, so a failed lookup and an entry whose unit was never
// set look alike.
constexpr UnitType kNoUnit = 13000;

// The definition of a measurement item (node kinds 20 to 27), or null.
UBaseMeasItemDefEx* ItemDefinition(int n_item)
{
    UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
    // A negative id, such as the default m_nMeasId of -1, is answered without a search.
    UPersistDAGData* p_node = p_manager != nullptr && n_item >= 0 ? p_manager->SearchNode(n_item) : nullptr;
    if (p_node == nullptr || p_node->GetNodeType() < MEAS_NODE_MEAS_ITEM_STD ||
        p_node->GetNodeType() > MEAS_NODE_ELAS_CALC_ITEM_STD)
        return nullptr;
    return dynamic_cast<UBaseMeasItemDefEx*>(p_node);
}

// A store over the exam's patient information as the host gives it.
std::unique_ptr<UDBMeasManage> MakeStore(int n_patient, int n_study, int n_series)
{
    UMeasPatientInfoDataDef info;
    // Without a host accessor, info keeps its defaults and the store is made all the same.
    if (UMeasZuvavirAccessor* p_host = UMeasZuvavirAccessorMng::Instance()->GetAccessor())
        p_host->GetPatientInfo(n_patient, n_study, n_series, &info);
    return std::make_unique<UDBMeasManage>(info);
}

UUnivMeasData EntryRecord(const UOBHistDataInputUtility::UOBHistData& entry)
{
    UUnivMeasData record;
    record.m_nItemParam = kRecordKind;
    record.m_nOpId = 0;
    record.m_nItemId = entry.m_nMeasId;
    UMeasQualifier qualifier;
    // The fetus number travels inside the qualifier text and FetusOf parses it out again on
    // reading, so both must use QUAL_FETUS.
    qualifier.SetValueByCategory(QUAL_FETUS, entry.m_nFetus);
    record.m_strQualifier = qualifier.GetQualifier();
    record.m_nMeasSequence = 0;
    record.m_nScanMode = 0;
    record.m_nEdited = 1;
    record.m_bValid = true;
    // The flag is judged in the item's own unit while the record keeps m_eUnit, so m_fValue has to
    // be given in the item's unit.
    UResultDataItem value =
        UResultDataItem::Make(0, entry.m_eUnit, 0,
                              UOBHistDataInputUtility::GetMeasDataValidFlag(entry.m_nMeasId, entry.m_fValue));
    value.m_value.fValue = entry.m_fValue;
    record.m_vecData.push_back(value);
    return record;
}

int32_t FetusOf(const std::string& str_qualifier)
{
    // An empty text, or one that does not parse, counts as no fetus: -1, the default of m_nFetus.
    UMeasQualifier qualifier(str_qualifier);
    if (str_qualifier.empty() || !qualifier.ParseQualifierString())
        return -1;
    const int n_fetus = qualifier.GetValueByCategory(QUAL_FETUS);
    return n_fetus != -1 ? n_fetus : -1;
}
} // namespace

// Saving does not consult this list: an entry with another id is written, but GetOBHistData passes
// over it when the file is read.
const std::vector<int> UOBHistDataInputUtility::m_sMeasItemsSupportInput = {
    110514, 110515, 110516, 110517, 110526, 110518, 110519, 110520, 110532, 110538, 110513, 110509,
    110524, 110535, 110529, 110527, 110528, 110530, 110531, 110537, 110533, 110545, 110544, 110536,
};

void UOBHistDataInputUtility::GetMeasIdList(std::vector<int>& vec_ids)
{
    vec_ids.insert(vec_ids.end(), m_sMeasItemsSupportInput.begin(), m_sMeasItemsSupportInput.end());
}

std::string UOBHistDataInputUtility::GetMeasItemName(int n_item)
{
    const UBaseMeasItemDefEx* p_item = ItemDefinition(n_item);
    return p_item != nullptr ? std::string(p_item->GetCaptionWithoutPrefix()) : std::string();
}

std::string UOBHistDataInputUtility::GetMeasItemUnitName(int n_item)
{
    const UBaseMeasItemDefEx* p_item = ItemDefinition(n_item);
    return p_item != nullptr ? std::string(UUnitConverter::GetUnitName(p_item->GetUnit())) : std::string();
}

UnitType UOBHistDataInputUtility::GetMeasItemUnitType(int n_item)
{
    const UBaseMeasItemDefEx* p_item = ItemDefinition(n_item);
    return p_item != nullptr ? p_item->GetUnit() : kNoUnit;
}

int UOBHistDataInputUtility::GetMeasDataValidFlag(int n_item, float f_value)
{
    const UBaseMeasItemDefEx* p_item = ItemDefinition(n_item);
    return p_item != nullptr ? p_item->GetDataValidFlag(f_value, p_item->GetUnit()) : 0;
}

bool UOBHistDataInputUtility::IsMeasDataValid(int n_item, float f_value)
{
    // A value outside the limits (1) and an item without a definition (0) both count as not valid.
    return GetMeasDataValidFlag(n_item, f_value) == 2;
}

bool UOBHistDataInputUtility::SaveOBHistData(int n_patient, int n_study, int n_series, const std::string& str_file,
                                             const std::vector<UOBHistData>& vec_entries)
{
    std::unique_ptr<UDBMeasManage> p_store = MakeStore(n_patient, n_study, n_series);
    UMeasDBChecker checker(p_store.get());
    // Both settings are made before the loop, so they are in place when the first record is saved.
    checker.SetOBGAFormula(false);
    checker.SetEFWGPFormula(false);
    for (const UOBHistData& entry : vec_entries)
    {
        UUnivMeasData record = EntryRecord(entry);
        p_store->SaveData(&record, true, nullptr);
    }
    // The entries exist only in this store: a failed write loses them, so
    // the caller must hear of it.
    return UMeasDBTransfer::SaveMeasData(p_store.get(), str_file.c_str());
}

void UOBHistDataInputUtility::GetOBHistData(int n_patient, int n_study, int n_series, const std::string& str_file,
                                            std::vector<UOBHistData>& vec_entries)
{
    // Reading never makes a file: the loader would create a missing one.
    std::error_code error;
    // With the error_code overload a path that cannot be queried gives false instead of an
    // exception.
    if (str_file.empty() || !std::filesystem::is_regular_file(str_file, error))
        return;
    std::unique_ptr<UDBMeasManage> p_store = MakeStore(n_patient, n_study, n_series);
    if (!UMeasDBTransfer::LoadMeasData(p_store.get(), str_file.c_str(), false))
        return;
    std::vector<UMeasDBData> vec_rows;
    p_store->GetAllMeasData(&vec_rows);
    for (const UMeasDBData& row : vec_rows)
    {
        // Values the store derived under ids outside the list do not come back as entries.
        if (!IsMeasIdSupportInput(row.GetItemId()))
            continue;
        UOBHistData entry;
        entry.m_nMeasId = row.GetItemId();
        // strtod reads the leading number of the text and gives 0 when there is none, so such a
        // row becomes an entry with value 0.
        entry.m_fValue = static_cast<float>(std::strtod(row.GetValueStr().c_str(), nullptr));
        entry.m_eUnit = row.GetUnit();
        entry.m_nFetus = FetusOf(row.GetQualifier());
        // The search covers what the caller passed in and what this loop has added, and ignores
        // the value. Rows (110514, fetus 1, 3200), (110514, fetus 1, 3300) and (110514, fetus 2,
        // 2900) read into an empty vector leave the first and the third.
        const bool b_known = std::any_of(vec_entries.begin(), vec_entries.end(), [&](const UOBHistData& other) {
            return other.m_nMeasId == entry.m_nMeasId && other.m_nFetus == entry.m_nFetus;
        });
        if (!b_known)
            vec_entries.push_back(entry);
    }
}

bool UOBHistDataInputUtility::IsMeasIdSupportInput(int n_item)
{
    return std::find(m_sMeasItemsSupportInput.begin(), m_sMeasItemsSupportInput.end(), n_item) !=
           m_sMeasItemsSupportInput.end();
}
