/*
 * Front of the measurement store: it owns the database session and turns requests for values,
 * methods, item definitions, formulas, relations, special texts and report contents into calls on
 * the row classes. Those classes get the service itself and come back through its session, Update,
 * Delete and Has. A saved value is written under item, qualifier and index, and its source
 * controllers are related to its own controller, so that values calculated from a measurement can
 * be found and deleted with it. Indices from 0 up are measured values, negative ones final values.
 * Operations of several steps open no transaction here; callers bracket them with StartTransaction
 * and CommitTransaction.
 */
#include "UMeasDBService.h"

#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UBaseMeasItemDefEx.h"
#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UEMDefine.h"
#include "UException.h"
#include "UMeasDBAssignData.h"
#include "UMeasDBControllerRelative.h"
#include "UMeasDBDataParser.h"
#include "UMeasDBFormulaData.h"
#include "UMeasDBMeasMethodInfo.h"
#include "UMeasDBMeasTypeDef.h"
#include "UMeasDBSpecialData.h"
#include "UMeasDBTableDefs.h"
#include "UMeasDBTableOps.h"
#include "UMeasDataServiceInit.h"
#include "UMeasDataTransfer.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasQualifier.h"
#include "UMeasStudyDBService.h"
#include "UObject.h"
#include "UQueryExpression.h"
#include "UTableDef.h"
#include "UUnivMeasData.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace
{
// The data item kinds of a save record: the measured value, and the extra
// texts that travel with it (UMeasAppendInfo 0 to 3, in this order).
constexpr std::int32_t kValueKind = 0;
// The position in this array is the UMeasAppendInfo value: kind 15 stands at position 2 and is
// stored as 2. Reordering the entries would file new texts under other kinds than those already
// stored.
constexpr std::int32_t kAppendKinds[] = {5, 13, 15, 16};

// Items that keep up to 200 values instead of 6.
bool KeepsManyValues(std::int32_t n_item_id)
{
    // Both ranges include their ends, nine ids each. The answer sets the upper index that GetData
    // checks against.
    return (n_item_id >= 116329 && n_item_id <= 116337) || (n_item_id >= 119727 && n_item_id <= 119735);
}

// A null qualifier becomes a null text, which lists, checks and deletes read as every qualifier.
// Methods that write a row put MeasDB_Invalid_Qualifier in its place.
const char* QualifierText(const UMeasQualifier* p_qualifier)
{
    return p_qualifier != nullptr ? p_qualifier->GetQualifier().c_str() : nullptr;
}

// The item's definition when the id names an item (node types 20 to 27).
UBaseMeasItemDefEx* ItemDef(std::int32_t n_item_id) { return UMeasDefManagerEx::GetInstance()->GetItemById(n_item_id); }

// An id without a definition is neither calculated nor measured, so a negative answer here does
// not make the item a measured one.
bool IsCalcItemDef(const UBaseMeasItemDefEx* p_def)
{
    return p_def != nullptr && (p_def->GetType() & UBaseMeasItemDefEx::ITEM_CALC) != 0;
}

bool IsMeasItemDef(const UBaseMeasItemDefEx* p_def)
{
    return p_def != nullptr && (p_def->GetType() & UBaseMeasItemDefEx::ITEM_MEAS) != 0;
}

bool IsMainTask() { return OS_Current_Task_Id() == RudevUrudev::GetMainTaskThreadID(); }

// A formula is kept for both sides of a location: the qualifier loses its
// "Loc" value.
std::string FormulaQualifier(const UMeasQualifier* p_qualifier)
{
    const std::string str_text = p_qualifier != nullptr ? p_qualifier->GetQualifier() : std::string();
    UMeasQualifier parsed(str_text);
    parsed.ParseQualifierString();
    // Without a location the text is returned as it came in, not rebuilt from its parsed parts.
    if (parsed.GetLocationQualifier() == -1)
        return str_text;
    // Setting -1 takes the location out before the text is rebuilt. Saving and reading a formula
    // both go through this function, so a formula saved for one side is found when the other side
    // asks.
    parsed.SetValueByCategory(QUAL_LOC, -1);
    return parsed.CreateQualifierString();
}

// Relates the measurement controllers behind meas_uid to calc_uid, in its
// place when meas_uid is itself a calculation. A stored cycle of relations
// (only a damaged store holds one) ends at a controller already on the path
// instead of recursing without end.
bool RelateControllers(UMeasDBService& service, const UGUID& meas_uid, const UGUID& calc_uid, std::set<UGUID>& set_path)
{
    // The set holds the controllers from the starting point down to this one. Meeting one of them
    // again means the relations run in a circle, and this branch ends with nothing saved.
    if (!set_path.insert(meas_uid).second)
        return false;
    std::vector<UGUID> vec_meas;
    bool b_result = false;
    // A controller that has sources of its own is a calculation. If C1 was made from A and B,
    // relating C1 to C2 stores A to C2 and B to C2, but no row from C1 to C2. Stored relations
    // thus lead straight to measurements, and a lookup by measurement needs one step.
    if (service.GetMeasGuidList(meas_uid, vec_meas))
    {
        for (const UGUID& uid : vec_meas)
            b_result = RelateControllers(service, uid, calc_uid, set_path);
    }
    else
    {
        b_result = UMeasDBControllerRelative(meas_uid, calc_uid).Save(&service);
    }
    // Taken off again on the way back, because the set describes a path and not everything seen. A
    // measurement shared by two branches is met twice without being a cycle.
    set_path.erase(meas_uid);
    return b_result;
}
} // namespace

// ---- Construction and housekeeping ------------------------------------------

UMeasDBService::UMeasDBService(const char* sz_path) : m_pSession(new UDBSession(sz_path))
{
    UMeasDBTableOps::ReserveStatementIds(m_pSession->GetDBManage());
    // A newer or read-only store is left as it is; its outcome shows in the
    // later operations.
    UMeasDataServiceInit init(m_pSession);
    init.InitMeasDB();
}

// The service owns the session. The helpers and row classes use it through the service or a plain
// pointer, so none of them may outlive this object.
UMeasDBService::~UMeasDBService() { delete m_pSession; }

// SaveData and SaveRptImageData issue several statements without opening a transaction here. A
// caller who needs them to take effect together starts one first and commits or rolls back
// afterwards.
bool UMeasDBService::StartTransaction() { return m_pSession->StartTransaction(); }

bool UMeasDBService::CommitTransaction() { return m_pSession->CommitTransaction(); }

bool UMeasDBService::RollBack() { return m_pSession->RollBack(); }

UDBManage* UMeasDBService::GetDBManage() { return m_pSession->GetDBManage(); }

bool UMeasDBService::SaveToFile(const char* sz_path) { return UMeasDataTransfer::SaveData(m_pSession, sz_path); }

bool UMeasDBService::LoadFromFile(const char* sz_path) { return UMeasDataTransfer::LoadData(m_pSession, sz_path); }

void UMeasDBService::ClearAllData()
{
    UMeasDataServiceInit init(m_pSession);
    init.ClearMeasDB();
}

bool UMeasDBService::HasDataInDB()
{
    // The checks stop at the first kind that has data. Methods, formulas, item type rows and
    // controller relations are not asked about, so a store holding just those counts as empty. The
    // anatomy check answers false away from the main task, so the outcome can depend on the
    // calling task.
    return UMeasDBData::HasDataInDB(this) || UMeasDBAssignData::HasDataInDB(this) ||
           UMeasDBRptTemplateData::HasUltraPicOrDiagnoseData(this) || HasAnatomyPicData() ||
           UMeasDBAnalysis::HasDataInDB(this) || UElasSpecialRptData::HasDataInDB(this);
}

bool UMeasDBService::Insert(UPersistObject* p_obj) { return m_pSession->Save(p_obj, true); }

bool UMeasDBService::Update(UPersistObject* p_obj, UQueryExpression* p_exp) { return m_pSession->Update(p_obj, p_exp); }

// A missing table is reported. Only a statement that found nothing or failed
// can have met one, so the schema is asked only then: the report is the same,
// and the common case runs one statement instead of two.
bool UMeasDBService::Delete(const char* p_table_name, UQueryExpression* p_exp)
{
    return Delete(p_table_name, p_exp, nullptr, 0, nullptr);
}

bool UMeasDBService::Delete(const char* p_table_name, UQueryExpression* p_exp, const UDBValuePair* p_values,
                            std::int32_t n_num, std::int32_t* p_stmt_id)
{
    const bool b_done = m_pSession->Delete(p_table_name, p_exp, p_values, n_num, p_stmt_id);
    if (!b_done)
        ZUF_ASSERT(m_pSession->IsTableExists(p_table_name));
    return b_done;
}

bool UMeasDBService::Has(const char* p_table_name, UQueryExpression* p_exp)
{
    const bool b_found = m_pSession->HasData(p_table_name, "rowid", p_exp);
    // A negative answer covers both no matching row and a failed statement; as in Delete, the
    // schema is asked only in that case, to report a missing table.
    if (!b_found)
        ZUF_ASSERT(m_pSession->IsTableExists(p_table_name));
    return b_found;
}

// ---- Measured and calculated values ------------------------------------------

std::int32_t UMeasDBService::SaveData(UUnivMeasData* p_data)
{
    if (p_data == nullptr)
    {
        ZUF_ASSERT(p_data);
        return MEAS_DB_INDEX_ANY;
    }
    const std::int32_t n_item_id = p_data->m_nItemId;
    const std::string& str_qualifier = p_data->m_strQualifier;
    const std::int32_t n_index = p_data->m_nMeasSequence;

    // A record without a value asks for its values to go.
    if (!p_data->m_bValid)
    {
        // The keep index asks for nothing to be removed, so the call ends before the delete below.
        if (n_index == MEAS_DB_INDEX_KEEP)
            return MEAS_DB_INDEX_ANY;
        // The delete follows the marker rules: an index of -100 removes the values at every index,
        // and the qualifier "undefined" those of every qualifier.
        UMeasDBData::Delete(this, n_item_id, str_qualifier.c_str(), n_index);
        return n_index;
    }
    // Of the negative indices just -1 and -2 get past this check. It has to come after the branch
    // for records without a value, since a delete may carry -100.
    if (n_index <= -3)
    {
        ZUF_ASSERT(false);
        return n_index;
    }
    // The average is never stored; measured items keep no latest-value row.
    if (n_index == MEAS_DB_INDEX_AVERAGE)
        return n_index;
    // Calculated items go on and do get a row at the latest index, which GetFinalData later reads
    // directly. An id without a definition goes on as well.
    if (n_index == MEAS_DB_INDEX_LATEST && IsMeasItemDef(ItemDef(n_item_id)))
        return n_index;

    // The key, the edited flag, the scan mode and the controller are the same for the whole
    // record. Text, type, unit and valid state are filled in from the value entry.
    UMeasDBData row;
    row.SetItemId(n_item_id);
    row.SetQualifier(str_qualifier);
    row.SetIndex(n_index);
    row.SetEdited(p_data->m_nEdited);
    row.SetScanMode(p_data->m_nScanMode);
    row.SetGUID(p_data->m_uid);
    for (const UResultDataItem& entry : p_data->m_vecData)
    {
        if (entry.m_nKind == kValueKind)
        {
            // A record that cannot be stored must not delete what is stored
            // under other qualifiers ("undefined" names every one).
            if (!UMeasDBRawData::IsQualifierValid(str_qualifier.c_str()))
            {
                ZUF_ASSERT(false);
                // Only this entry is skipped. The loop goes on, so extra texts in the same record
                // are still handed to SaveSpecialData.
                continue;
            }
            row.SetValueStr(UMeasDBRawData::FormatUnivMeasValue(entry));
            row.SetValueType(entry.m_nValueType);
            row.SetUnit(entry.m_nUnit);
            row.SetValidFlag(entry.m_nDataFlag);
            // The value stored at this key is removed before the new row is written, so saving
            // index 2 twice leaves the later value there. The relations are saved after that, for
            // the controller of the new row.
            UMeasDBData::Delete(this, n_item_id, str_qualifier.c_str(), n_index);
            row.Save(this);
            // The sub-GUIDs are the controllers this value was made from. The row does not store
            // them, so these relations are what ties the value to its sources. A plain measurement
            // without sub-GUIDs adds none.
            for (const UGUID& sub_uid : p_data->m_vecSubUID)
                SaveControllerRelative(sub_uid, p_data->m_uid);
            continue;
        }
        const auto* p_kind = std::find(std::begin(kAppendKinds), std::end(kAppendKinds), entry.m_nKind);
        if (p_kind != std::end(kAppendKinds))
        {
            // Turns the entry's place in kAppendKinds into the append kind: an entry of kind 13 is
            // found at position 1 and stored as kind 1. Entries of unlisted kinds are passed over.
            const auto e_append = static_cast<UMeasAppendInfo>(p_kind - std::begin(kAppendKinds));
            SaveSpecialData(UMeasDBRawData::FormatUnivMeasValue(entry), n_item_id, str_qualifier, n_index, e_append);
        }
    }
    // The caller gets back the index it asked for. It is not a success flag: the outcome of the
    // writes above is not part of it.
    return n_index;
}

bool UMeasDBService::GetDataList(std::vector<UMeasDBData>& vec_list, std::int32_t n_item_id,
                                 const UMeasQualifier* p_qualifier)
{
    // Starting at index 0 leaves out the final values, which live at negative indices, so they
    // cannot be averaged together with the measurements they come from.
    return UMeasDBData::GetDataListByQualifierAndId(n_item_id, this, QualifierText(p_qualifier), vec_list,
                                                    PER_VALUE_INDEX_BEGIN);
}

bool UMeasDBService::GetDataByGuid(std::vector<UMeasDBData>& vec_list, const UGUID& controller_uid)
{
    // Rows are gathered in a list of their own and then appended. The result thus says whether
    // this controller has rows, even if the caller's list already held others.
    std::vector<UMeasDBData> vec_rows;
    UDBRecordSet* p_set = UMeasDBData::PrepareRecordSet(this, controller_uid);
    while (p_set != nullptr && !p_set->AtEnd())
    {
        UMeasDBData row;
        row.Read(p_set);
        vec_rows.push_back(std::move(row));
        p_set->StepRow();
    }
    // Ends the read after the last row, and also when no record set came back.
    m_pSession->Finalize();
    vec_list.insert(vec_list.end(), vec_rows.begin(), vec_rows.end());
    return !vec_rows.empty();
}

bool UMeasDBService::GetAllDataListById(std::int32_t n_item_id, std::vector<UMeasDBData>& vec_list,
                                        std::int32_t n_first_index)
{
    vec_list.clear();
    // The null qualifier selects the item's rows under every qualifier. A first index of 0 gives
    // measured values only, while a negative one lets final values in too.
    return UMeasDBData::GetDataListByQualifierAndId(n_item_id, this, nullptr, vec_list, n_first_index);
}

bool UMeasDBService::GetAllDataList(std::vector<UMeasDBData>& vec_list)
{
    vec_list.clear();
    return UMeasDBData::GetDataListByQualifier(this, nullptr, vec_list);
}

bool UMeasDBService::GetDataByRegion(std::vector<UMeasDBData>& vec_list, std::int32_t n_region,
                                     const std::string& str_qualifier)
{
    std::vector<UMeasDBMeasTypeDef> vec_types;
    // The type rows tell which items belong to the region, so an item without such a row is not
    // found here, whatever values it has. UpdateItemInfo writes these rows.
    UMeasDBMeasTypeDef::GetDataListByRegion(vec_types, this, n_region);
    std::set<std::int32_t> set_done;
    for (const UMeasDBMeasTypeDef& type : vec_types)
    {
        const std::int32_t n_item_id = type.GetData().m_nItemId;
        // A store copied in from elsewhere may hold an item's type row twice.
        if (!set_done.insert(n_item_id).second)
            continue;
        std::vector<UMeasDBData> vec_rows;
        // Just the first row of the list is taken, so an item adds at most one value. An item
        // without measured values under the qualifier adds nothing.
        if (UMeasDBData::GetDataListByQualifierAndId(n_item_id, this, str_qualifier.c_str(), vec_rows,
                                                     PER_VALUE_INDEX_BEGIN))
            vec_list.push_back(vec_rows.front());
    }
    return !vec_list.empty();
}

bool UMeasDBService::GetData(UMeasDBData& data, std::int32_t n_item_id, const UMeasQualifier* p_qualifier,
                             std::int32_t n_index)
{
    ZUF_ASSERT(p_qualifier);
    // An ordinary item may be asked for indices 0 to 5, one that keeps many values for 0 to 199.
    const std::int32_t n_max_save_times = KeepsManyValues(n_item_id) ? 200 : 6;
    ZUF_ASSERT(PER_VALUE_INDEX_BEGIN <= n_index && n_index < n_max_save_times);
    return data.Load(this, n_item_id, QualifierText(p_qualifier), n_index);
}

bool UMeasDBService::GetDataByIndex(UMeasDBData& data, std::int32_t n_item_id, const UMeasQualifier* p_qualifier,
                                    std::int32_t n_index)
{
    if (!GetData(data, n_item_id, p_qualifier, n_index))
        return false;
    // Sub-GUIDs are not stored with a row, so they have to be set after loading. A single value is
    // its own source, hence its own controller is the one entry.
    data.AddSubGuid(data.GetGUID());
    return true;
}

bool UMeasDBService::GetDataByMethod(UMeasDBData& data, std::int32_t n_item_id, const UMeasQualifier* p_qualifier,
                                     UMeasMeanMethod e_method)
{
    return GetFinalData(data, n_item_id, p_qualifier, e_method);
}

bool UMeasDBService::GetFinalData(UMeasDBData& data, std::int32_t n_item_id, const UMeasQualifier* p_qualifier,
                                  UMeasMeanMethod e_method)
{
    ZUF_ASSERT(p_qualifier);
    // A null text would select the rows of every qualifier, and values of different qualifiers
    // must not be combined into one result.
    if (p_qualifier == nullptr)
        return false;
    const UBaseMeasItemDefEx* p_def = ItemDef(n_item_id);
    if (IsCalcItemDef(p_def))
    {
        // A calculated item keeps its latest value at its own index; a
        // Simpson fake result has none and is combined like the others.
        if (e_method == MEAN_USE_LATEST && !UMeasDefFacade::IsSimpsionFakeCalcRst(n_item_id))
        {
            if (!data.Load(this, n_item_id, QualifierText(p_qualifier), MEAS_DB_INDEX_LATEST))
                return false;
            data.AddSubGuid(data.GetGUID());
            return true;
        }
        // An item with calculation method 0 has its value at index 0, and that one is returned
        // whatever mean method was asked for. Other calculated items go on to be combined from
        // their rows like measured ones.
        if (p_def->GetMeasMethod() == 0)
            return GetDataByIndex(data, n_item_id, p_qualifier, PER_VALUE_INDEX_BEGIN);
    }
    // The shortcut needs one definite qualifier. With "undefined" the rows of several could be
    // meant, so that case takes the full list below.
    if (e_method == MEAN_USE_LATEST && UMeasDBRawData::IsQualifierValid(QualifierText(p_qualifier)))
    {
        // The latest of numbers is the last row: read that row alone.
        UMeasDBData last;
        std::int32_t n_first_type = -1;
        // No last row means there are no measured values at all, so reading the list would find
        // nothing either.
        if (!UMeasDBData::GetLastRawData(this, n_item_id, QualifierText(p_qualifier), last, n_first_type))
            return false;
        // The type of the first row decides whether the last row alone is the answer. If it is
        // not, the row just read is dropped and the parser works on the complete list.
        if (UMeasDBDataParser::IsLatestTheLastRow(n_first_type))
        {
            data = last;
            data.AddSubGuid(last.GetGUID());
            return true;
        }
    }
    std::vector<UMeasDBData> vec_rows;
    if (!GetDataList(vec_rows, n_item_id, p_qualifier))
        return false;
    return UMeasDBDataParser::GetFinalData(data, vec_rows, e_method);
}

bool UMeasDBService::GetDataIdList(std::vector<std::int32_t>& vec_ids, const char* sz_qualifier)
{
    return UMeasDBData::GetDataIdList(this, sz_qualifier, vec_ids);
}

bool UMeasDBService::GetGuidList(std::int32_t n_item_id, const char* sz_qualifier, std::int32_t n_index,
                                 std::vector<UGUID>& vec_guids)
{
    return UMeasDBData::GetGuidList(this, n_item_id, sz_qualifier, n_index, vec_guids);
}

bool UMeasDBService::HasData(std::int32_t n_item_id, const UMeasQualifier* p_qualifier)
{
    // The index -100 accepts a value at any index, and a null qualifier accepts one under any
    // qualifier, so with both the question is whether the item has a value at all.
    return UMeasDBData::HasData(this, n_item_id, QualifierText(p_qualifier), MeasDB_Invalid_Index);
}

bool UMeasDBService::HasData(std::int32_t n_item_id, const UMeasQualifier* p_qualifier, std::int32_t n_index)
{
    ZUF_ASSERT(p_qualifier);
    return UMeasDBData::HasData(this, n_item_id, QualifierText(p_qualifier), n_index);
}

bool UMeasDBService::DeleteData(const UGUID& controller_uid) { return UMeasDBData::Delete(this, controller_uid); }

bool UMeasDBService::DeleteData(std::int32_t n_item_id, const UMeasQualifier* p_qualifier)
{
    // A null qualifier is turned into the "undefined" marker on purpose and removes the item's
    // values under every qualifier. The overload with an index refuses a null qualifier instead.
    const char* sz_qualifier = p_qualifier != nullptr ? QualifierText(p_qualifier) : MeasDB_Invalid_Qualifier;
    return UMeasDBData::Delete(this, n_item_id, sz_qualifier, MeasDB_Invalid_Index);
}

bool UMeasDBService::DeleteData(std::int32_t n_item_id, const UMeasQualifier* p_qualifier, std::int32_t n_index)
{
    ZUF_ASSERT(p_qualifier);
    // Without a qualifier the call names no value: deleting every
    // qualifier's value at the index would lose what was never asked for.
    if (p_qualifier == nullptr)
        return false;
    return UMeasDBData::Delete(this, n_item_id, QualifierText(p_qualifier), n_index);
}

bool UMeasDBService::DeleteAndUpdateAssignedData(std::int32_t n_item_id, const std::string& str_qualifier,
                                                 const UGUID& controller_uid,
                                                 std::map<UGUID, std::int32_t>& map_renumbered)
{
    UMeasDBData::DeleteAndUpdateAssignedData(this, n_item_id, str_qualifier, controller_uid, map_renumbered);
    return true;
}

bool UMeasDBService::TryToDeleteControlRelative(std::int32_t n_item_id, const std::string& str_qualifier,
                                                std::int32_t n_index, bool* p_none_at_key)
{
    std::vector<UGUID> vec_uids;
    bool b_read = false;
    UMeasDBData::GetGuidList(this, n_item_id, str_qualifier.c_str(), n_index, vec_uids, &b_read);
    // Reports an empty key only when the read itself succeeded. A failed read also leaves the list
    // empty, and a caller must not conclude from it that nothing is stored.
    if (p_none_at_key != nullptr)
        *p_none_at_key = b_read && vec_uids.empty();
    const bool b_calc = IsCalcItemDef(ItemDef(n_item_id));
    bool b_result = false;
    for (const UGUID& uid : vec_uids)
    {
        if (b_calc)
        {
            // For a calculated item just the relations to its sources are dropped. The
            // measurements it was made from remain.
            b_result = UMeasDBControllerRelative::DeleteByCalc(this, uid);
            continue;
        }
        // The relations go before the calculated values are deleted, so a
        // damaged store with a cycle of relations cannot recurse for ever.
        std::vector<UGUID> vec_calc;
        // The calculated controllers must be collected before DeleteByMeas runs, because the
        // relations it removes are the ones this list is read from.
        UMeasDBControllerRelative::GetCalcGuidList(this, uid, vec_calc);
        b_result = UMeasDBControllerRelative::DeleteByMeas(this, uid);
        // What was calculated from this measurement goes with it, found by controller and so
        // regardless of item, qualifier or index. If M fed C1 and C2, the values of both are
        // deleted.
        for (const UGUID& calc_uid : vec_calc)
            DeleteData(calc_uid);
    }
    return b_result;
}

bool UMeasDBService::UpdateItemInfo(std::int32_t n_item_id)
{
    UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
    UBaseMeasItemDefEx* p_def = p_manager->GetItemById(n_item_id);
    if (p_def == nullptr)
        return false;
    const std::int32_t n_type = p_def->GetType();
    const bool b_calc = (n_type & UBaseMeasItemDefEx::ITEM_CALC) != 0;
    UMeasDBMeasTypeDef::Data data;
    data.m_nItemId = n_item_id;
    data.m_nRegion = p_def->getParameter(1);
    data.m_nIsCustom = (n_type & UBaseMeasItemDefEx::ITEM_CUSTOM) != 0 ? 1 : 0;
    data.m_nIsCalcItem = b_calc ? 1 : 0;
    // A measured item gets -1 because the method has no meaning for it. The type is a set of bits,
    // so an item can be custom and calculated at once and then has 1 in both fields.
    data.m_nCalcMethod = b_calc ? p_def->GetMeasMethod() : -1;
    data.m_strUniqueName = p_manager->GetMeasItemUniquename(p_def);
    // The display state (IsItemDisplayInReport) is read with the row.
    UMeasDBMeasTypeDef row(data);
    return row.Refresh(this);
}

bool UMeasDBService::TryToDeleteItemInfo(std::int32_t n_item_id)
{
    // A value under any qualifier and at any index keeps the type row, since stored values still
    // need their definition. False therefore also means that the item is in use.
    if (UMeasDBData::HasData(this, n_item_id, nullptr, MeasDB_Invalid_Index))
        return false;
    return UMeasDBMeasTypeDef::Delete(this, n_item_id);
}

bool UMeasDBService::TryToDeleteDataInfo(std::int32_t n_item_id, const char* str_qualifier)
{
    ZUF_ASSERT(str_qualifier);
    if (str_qualifier == nullptr)
        return false;
    // Parsing and rebuilding gives the text one fixed form, so the check for remaining values does
    // not depend on how the caller wrote the qualifier.
    UMeasQualifier qualifier(str_qualifier);
    qualifier.ParseQualifierString();
    const std::string str_normalized = qualifier.CreateQualifierString();
    if (UMeasDBData::HasData(this, n_item_id, str_normalized.c_str(), MeasDB_Invalid_Index))
        return false;
    return UMeasDBMeasMethodInfo::Delete(this, n_item_id, str_qualifier);
}

// ---- Methods, item type rows and formulas -------------------------------------

bool UMeasDBService::SaveMeasMethod(std::int32_t n_item_id, const UMeasQualifier* p_qualifier, UMeasMeanMethod method)
{
    ZUF_ASSERT(MEAN_USE_LATEST <= method && method < MEAN_METHOD_COUNT);
    // A method can be saved without a qualifier and is then filed under the "undefined" marker.
    // GetMeasMethod, by contrast, expects a qualifier.
    const char* sz_qualifier = p_qualifier != nullptr ? QualifierText(p_qualifier) : MeasDB_Invalid_Qualifier;
    UMeasDBMeasMethodInfo row(n_item_id, sz_qualifier, method);
    return row.SaveMeasMethod(this);
}

bool UMeasDBService::GetMeasMethod(UMeasMeanMethod& e_method, std::int32_t n_item_id, const UMeasQualifier* p_qualifier)
{
    ZUF_ASSERT(p_qualifier);
    UMeasDBMeasMethodInfo row;
    // Without a stored row the caller's method is left as it was, so a default set before the call
    // survives.
    if (!row.Load(this, n_item_id, QualifierText(p_qualifier)))
        return false;
    e_method = static_cast<UMeasMeanMethod>(row.GetMeasMethod());
    return true;
}

bool UMeasDBService::SaveMeasOpMethodRefItem(std::int32_t n_op_item_id, const UMeasQualifier* p_qualifier,
                                             std::int32_t n_ref_item_id)
{
    const UBaseMeasItemDefEx* p_meas_item = ItemDef(n_ref_item_id);
    ZUF_ASSERT(p_meas_item);
    const char* sz_qualifier = p_qualifier != nullptr ? QualifierText(p_qualifier) : MeasDB_Invalid_Qualifier;
    // The reference item id takes the place of the method in the same kind of row, and
    // GetMeasOpMethodRefItem reads it back through GetMeasMethod. Such a row must be read by its
    // own getter: read by the other one, an item id would be taken for a mean method.
    UMeasDBMeasMethodInfo row(n_op_item_id, sz_qualifier, n_ref_item_id);
    return row.SaveMeasMethod(this);
}

bool UMeasDBService::GetMeasOpMethodRefItem(std::int32_t& n_ref_item_id, std::int32_t n_op_item_id,
                                            const UMeasQualifier* p_qualifier)
{
    ZUF_ASSERT(p_qualifier);
    UMeasDBMeasMethodInfo row;
    if (!row.Load(this, n_op_item_id, QualifierText(p_qualifier)))
        return false;
    n_ref_item_id = row.GetMeasMethod();
    return true;
}

UMeasMeanMethod UMeasDBService::GetMethodByOldIndex(UDataIndex n_old_index)
{
    switch (n_old_index)
    {
    case MEAS_DB_INDEX_LATEST: return MEAN_USE_LATEST;
    case MEAS_DB_INDEX_AVERAGE: return MEAN_USE_AVERAGE;
    case MEAS_DB_INDEX_MAX: return MEAN_USE_MAX;
    case MEAS_DB_INDEX_MIN: return MEAN_USE_MIN;
    default:
        // An index that stands for no method quietly gives the latest value. Any other unlisted
        // index is reported first and then gives the same result.
        if (n_old_index != MEAS_DB_INDEX_NO_METHOD)
            ZUF_ASSERT(false);
        return MEAN_USE_LATEST;
    }
}

UDataIndex UMeasDBService::GetIndexByMethod(UMeasMeanMethod e_method)
{
    switch (e_method)
    {
    case MEAN_USE_LATEST: return MEAS_DB_INDEX_LATEST;
    case MEAN_USE_AVERAGE: return MEAS_DB_INDEX_AVERAGE;
    case MEAN_USE_MAX: return MEAS_DB_INDEX_MAX;
    case MEAN_USE_MIN: return MEAS_DB_INDEX_MIN;
    // The four listed methods map back to the index GetMethodByOldIndex accepts for them. A method
    // without an index of its own gives the any-index marker.
    default: return MEAS_DB_INDEX_ANY;
    }
}

bool UMeasDBService::GetCalcMethod(std::int32_t& n_method, std::int32_t n_item_id)
{
    UMeasDBMeasTypeDef row;
    if (!row.Load(this, n_item_id))
        return false;
    // For a measured item the result is true but n_method keeps the caller's value. True means
    // that the type row exists, not that a method was written.
    if (row.GetData().m_nIsCalcItem != 0)
        n_method = row.GetData().m_nCalcMethod;
    return true;
}

bool UMeasDBService::GetDataCalcMethod(std::int32_t n_item_id, std::int32_t& n_method)
{
    UMeasDBMeasTypeDef row;
    if (!row.Load(this, n_item_id))
        return false;
    // Unlike GetCalcMethod this copies the column for measured items too, which UpdateItemInfo
    // fills with -1.
    n_method = row.GetData().m_nCalcMethod;
    return true;
}

bool UMeasDBService::GetCustomItemId(std::map<std::int32_t, std::string>& map_custom)
{
    return UMeasDBMeasTypeDef::GetCustomItemId(this, map_custom);
}

bool UMeasDBService::IsItemDisplayInReport(std::int32_t n_item_id)
{
    UMeasDBMeasTypeDef row;
    // An item without a type row counts as not displayed.
    return row.Load(this, n_item_id) && row.IsDisplayInReport();
}

bool UMeasDBService::UpdateItemDisplayState(std::int32_t n_item_id, std::int32_t n_state)
{
    return UMeasDBMeasTypeDef::UpdateItemDisplayState(this, n_item_id, n_state);
}

bool UMeasDBService::SaveFormula(std::int32_t n_item_id, const UMeasQualifier* p_qualifier, UMeasFormulaType e_type,
                                 const std::string& str_formula_id)
{
    UMeasDBFormulaData row(UMeasDBFormulaData::Data{n_item_id, FormulaQualifier(p_qualifier), e_type, str_formula_id});
    return row.Save(this);
}

bool UMeasDBService::GetFormula(std::string& str_formula_id, std::int32_t n_item_id, const UMeasQualifier* p_qualifier,
                                UMeasFormulaType e_type)
{
    // The lookup has to use the reduced qualifier, because SaveFormula files the formula without
    // its location.
    const std::string str_qualifier = FormulaQualifier(p_qualifier);
    UMeasDBFormulaData row;
    if (!row.Load(this, n_item_id, str_qualifier.c_str(), e_type))
        return false;
    str_formula_id = row.GetData().m_strFormulaId;
    return true;
}

// ---- Controller relations and special texts ------------------------------------

bool UMeasDBService::GetCalcGuidList(const UGUID& meas_uid, std::vector<UGUID>& vec_calc)
{
    return UMeasDBControllerRelative::GetCalcGuidList(this, meas_uid, vec_calc);
}

bool UMeasDBService::GetMeasGuidList(const UGUID& calc_uid, std::vector<UGUID>& vec_meas)
{
    return UMeasDBControllerRelative::GetMeasGuidList(this, calc_uid, vec_meas);
}

bool UMeasDBService::SaveControllerRelative(const UGUID& meas_uid, const UGUID& calc_uid)
{
    // The path starts empty for each call, so cycle detection covers one relation request and
    // carries nothing over to the next.
    std::set<UGUID> set_path;
    return RelateControllers(*this, meas_uid, calc_uid, set_path);
}

bool UMeasDBService::GetSpecialData(std::string& str_value, std::int32_t n_item_id, const std::string& str_qualifier,
                                    std::int32_t n_index, UMeasAppendInfo e_kind)
{
    UMeasDBSpecialData row;
    // Index and append kind are part of the key, so the extra texts of one value are separate
    // rows. If none is found, str_value is not touched.
    if (!row.Load(this, n_item_id, str_qualifier.c_str(), n_index, e_kind))
        return false;
    str_value = row.GetData().m_strValue;
    return true;
}

bool UMeasDBService::SaveSpecialData(const std::string& str_value, std::int32_t n_item_id,
                                     const std::string& str_qualifier, std::int32_t n_index, UMeasAppendInfo e_kind)
{
    UMeasDBSpecialData row(UMeasDBSpecialData::Data{n_item_id, str_qualifier, n_index, e_kind, str_value});
    return row.Save(this);
}

bool UMeasDBService::ClearSpecialData(std::int32_t n_item_id, const std::string& str_qualifier, std::int32_t n_index)
{
    // No append kind is passed on, so the call is not limited to one of the extra texts at this
    // key.
    return UMeasDBSpecialData::DeleteData(this, n_item_id, str_qualifier.c_str(), n_index);
}

// ---- Report pictures and diagnosis texts ---------------------------------------

bool UMeasDBService::GetRptImageData(std::vector<std::string>& vec_names, const char* rpt_template_name,
                                     URptTemplateDataType e_type)
{
    return UMeasDBRptTemplateData::GetRptImageData(this, vec_names, rpt_template_name, e_type);
}

bool UMeasDBService::SaveRptImageData(const std::vector<std::string>& vec_names, const char* rpt_template_name,
                                      URptTemplateDataType e_type)
{
    return UMeasDBRptTemplateData::SaveRptImageData(this, vec_names, rpt_template_name, e_type);
}

bool UMeasDBService::GetRptDiagnoseData(std::vector<std::string>& vec_texts, const char* rpt_template_name,
                                        URptTemplateDataType e_type)
{
    return UMeasDBRptTemplateData::GetRptDiagnoseData(this, vec_texts, rpt_template_name, e_type);
}

bool UMeasDBService::SaveRptDiagnoseData(const std::string& str_text, const char* rpt_template_name,
                                         URptTemplateDataType e_type)
{
    ZUF_ASSERT(rpt_template_name);
    if (rpt_template_name == nullptr)
        return false;
    // The text goes into the PictureName column with the fixed position -1. As the position is
    // part of the key, a second save for the same template and type addresses the same row, so a
    // template keeps one diagnosis text per type. An empty text is saved like any other.
    UMeasDBRptTemplateData row(RptTemplateData{rpt_template_name, e_type, str_text, -1});
    return row.Save(this);
}

bool UMeasDBService::ClearRptTemplateData(const char* rpt_template_name, URptTemplateDataType e_type)
{
    return UMeasDBRptTemplateData::ClearRptTemplateData(this, rpt_template_name, e_type);
}

bool UMeasDBService::GetAllRptImageData(std::vector<RptTemplateData>& vec_rows, URptTemplateDataType e_type)
{
    return UMeasDBRptTemplateData::GetAllRptImageData(this, vec_rows, e_type);
}

bool UMeasDBService::HasAnatomyPicData(const char* rpt_template_name)
{
    return UMeasDBRptTemplateData::HasAnatomyPicData(this, rpt_template_name);
}

// Answers whether the stored anatomy pictures differ from the templates' defaults, not merely
// whether rows exist. With defaults a and b, stored b and a give false, while a alone, a and c, or
// no rows give true. Stored rows of a template that is not in the received list are not looked at.
bool UMeasDBService::HasAnatomyPicData()
{
    // The templates' defaults live on the main task.
    if (!IsMainTask())
        return false;
    std::vector<UMeasRptAnatomyInfo> vec_templates;
    UObject sender;
    // The address of the local list travels as an integer, and the receiver fills the list through
    // it. This relies on the message being handled before the call returns; the address must not
    // be kept afterwards.
    sender.SendSyncMessage(UMeasStudyDBService::s_nObjectId, UMeasStudyDBService::MSG_GET_ANATOMY_INFO, 0,
                           reinterpret_cast<long long>(&vec_templates));

    std::vector<RptTemplateData> vec_rows;
    GetAllRptImageData(vec_rows, RPT_TEMPLATE_ANATOMY_PICTURE);
    // Groups the stored pictures by template so that each template's set can be compared with its
    // defaults as a whole.
    std::map<std::string, std::vector<std::string>> map_stored;
    for (const RptTemplateData& row : vec_rows)
        map_stored[row.Name].push_back(row.PictureName);

    for (const UMeasRptAnatomyInfo& info : vec_templates)
    {
        // Some templates have their rows filed under the id and the others under the display name.
        // The lookup must pick the same key as the save did, or the template would seem to have no
        // stored pictures.
        const bool b_by_id = UEMDefine::IsEMRptTemplateId(info.strId.c_str()) || info.strId == "IMTReportTemplate" ||
                             info.strId == "IVFReportTemplate";
        const auto it = map_stored.find(b_by_id ? info.strId : info.strName);
        // A template without default pictures differs as soon as one row is stored for it.
        if (info.vecImages.empty())
        {
            if (it != map_stored.end())
                return true;
            continue;
        }
        // Having no rows where defaults exist counts as a difference, and so does a different
        // number of pictures.
        if (it == map_stored.end() || it->second.size() != info.vecImages.size())
            return true;
        // With equal counts it is enough to find each stored name among the defaults. The order is
        // not compared, so rearranged pictures alone do not count as data.
        for (const std::string& str_name : it->second)
        {
            if (std::find(info.vecImages.begin(), info.vecImages.end(), str_name) == info.vecImages.end())
                return true;
        }
    }
    return false;
}

// ---- Analysis and find texts ---------------------------------------------------

bool UMeasDBService::SaveAnalysisData(const std::string& str_value, const std::string& str_item_id,
                                      const std::string& str_qualifier)
{
    // An empty text is a request to remove the entry, so no row with an empty value is written
    // from here.
    if (str_value.empty())
        return UMeasDBAnalysis::ClearData(this, str_item_id, str_qualifier);
    UMeasDBAnalysis row(str_item_id, str_qualifier, str_value);
    return row.Save(this);
}

bool UMeasDBService::GetAnalysisData(std::string& str_value, const std::string& str_item_id,
                                     const std::string& str_qualifier)
{
    UMeasDBAnalysis row;
    if (!row.Load(this, str_item_id, str_qualifier))
        return false;
    str_value = row.GetValueStr();
    return true;
}

bool UMeasDBService::GetAllAnalysisData(std::vector<UMeasDBAnalysis>& vec_list)
{
    return UMeasDBAnalysis::GetDataList(this, std::string(), vec_list);
}

bool UMeasDBService::ClearAnalysisData(const std::string& str_item_id, const std::string& str_qualifier)
{
    return UMeasDBAnalysis::ClearData(this, str_item_id, str_qualifier);
}

bool UMeasDBService::ClearAnalysisData(const std::string& str_item_id)
{
    return UMeasDBAnalysis::ClearData(this, str_item_id);
}

bool UMeasDBService::GetAllFindData_Guid(std::vector<UMeasDBAnalysis>& vec_list)
{
    // The text form of a GUID is 36 characters long.
    constexpr std::size_t kGuidTextLength = 36;
    std::vector<UMeasDBAnalysis> vec_rows;
    UMeasDBAnalysis::GetDataList(this, std::string(), vec_rows);
    for (const UMeasDBAnalysis& row : vec_rows)
    {
        // Length alone tells the two kinds of id apart. A GUID text has 32 hex digits and 4
        // hyphens, while a 32-bit number such as HasFindData_Int uses takes 11 characters at most,
        // as in "-2147483648".
        if (row.GetItemIdStr().size() == kGuidTextLength)
            vec_list.push_back(row);
    }
    return !vec_list.empty();
}

bool UMeasDBService::ClearAllFindData_Int(const std::string& str_pattern)
{
    return UMeasDBAnalysis::ClearAllData(this, str_pattern);
}

bool UMeasDBService::HasFindData_Int(std::int32_t n_id, const std::string& str_qualifier)
{
    // Item ids are texts in this table, so the number is looked up in decimal form: 42 becomes
    // "42".
    return UMeasDBAnalysis::HasData(this, std::to_string(n_id), str_qualifier);
}

// ---- Elastography report samples -------------------------------------------------

bool UMeasDBService::SaveElasSpcRptData(UElasSpcMeasItemData& item)
{
    // The sample is the caller's; the controller starts as the zero GUID and the text empty.
    UElasSpecialRptData row(UElasSpecialRptData::Data{item, UGUID(0), std::string()});
    return row.Save(this);
}

bool UMeasDBService::GetElasSpcRptDataById(ElasReportDataType e_type, std::int32_t n_id, std::int32_t n_data_no,
                                           std::int32_t n_mode_type, std::int32_t n_lesion, std::int32_t n_metric,
                                           std::vector<UElasSpcMeasItemData>& vec_list)
{
    return UElasSpecialRptData::GetDatalistById(this, e_type, n_id, n_data_no, n_mode_type, n_lesion, n_metric,
                                                vec_list);
}

bool UMeasDBService::ClearElasSpecRptData(ElasReportDataType e_type, std::int32_t n_id, std::int32_t n_data_no,
                                          std::int32_t n_mode_type, std::int32_t n_lesion, std::int32_t n_metric)
{
    // Takes the same six selectors in the same order as GetElasSpcRptDataById. Five of them are
    // plain integers, so the compiler would not notice two that were swapped.
    return UElasSpecialRptData::ClearData(this, e_type, n_id, n_data_no, n_mode_type, n_lesion, n_metric);
}
