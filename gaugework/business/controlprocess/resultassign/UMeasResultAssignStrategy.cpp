/*
 * Moves a controller's records from one op to another and makes the database follow. The check and
 * the save both start from MatchedRecords, which copies the controller's records, adds volume-flow
 * inputs and lets a fetch strategy choose those that fit the target. The save then works in a
 * fixed order: snapshot, transaction, invalidating and deleting the old rows, rebinding, cleaning
 * the new records, saving, and reading the rows back. That read-back decides between commit and
 * rollback with the snapshot put back. No state is held here; it lives in the controller, the
 * current measurement database and the definition manager.
 */
#include "UMeasResultAssignStrategy.h"

#include "UAssignControllerSnapshot.h"
#include "UBaseMeasController.h"
#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UChildMessage.h"
#include "UCompositeItemFetchStrategy.h"
#include "UDBMeasManage.h"
#include "UException.h"
#include "UMeasControllerFinderByUID.h"
#include "UMeasDBData.h"
#include "UMeasDataInfo.h"
#include "UMeasDataManager.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasQualifier.h"
#include "UMeasStepController.h"
#include "UObject.h"
#include "UPromptlyController.h"
#include "URulerLib.h"
#include "URulerProperty.h"
#include "USingleItemFetchStrategy.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>

namespace
{
// Receiver of the synchronous message with which UpdateRestData looks for live controllers.
constexpr int kManagerObject = 2471;
constexpr int kMsgTravel = 26157;
constexpr int kReqResultsChanged = 26562;
// Exclusive bound on both sides: CheckValidItem keeps a float strictly between -1e15 and 1e15, so
// 1e15 itself is dropped.
constexpr float kValueLimit = 1e15f;
// Compared with the raw bits of a value of type 7, not with a number converted from it.
constexpr uint32_t kInvalidHeartRate = 0x80000000u;

std::string NameOf(int32_t n_id)
{
    // The lookup may give null, and building a std::string from null is undefined, hence the test.
    const char* sz_name = UMeasDefManagerEx::GetInstance()->GetUniqueNameById(n_id);
    return sz_name == nullptr ? std::string() : std::string(sz_name);
}

bool IsGeneralVolumeFlow(UBaseMeasOpDef* p_op)
{
    return p_op != nullptr && UMeasDefManagerEx::GetInstance()->GetMeasItemUniquename(p_op) == "SOPID.GEN.Volume.Flow";
}

} // namespace

// Works on a copy of the records, so the inputs added or dropped on the way never show in the
// controller. That lets CanExecuteAssignAction use it as a mere question. A non-empty answer also
// proves that the controller, source and target are non-null, and both callers rely on this when
// they use p_dst without a test of their own.
std::vector<UUnivMeasData> UMeasResultAssignStrategy::MatchedRecords(UBaseMeasController* p_controller,
                                                                      UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_dst,
                                                                      int32_t n_seq_index)
{
    std::vector<UUnivMeasData> vec_matched;
    if (p_controller == nullptr || p_controller->GetResult().empty() || p_dst == nullptr)
        return vec_matched;
    std::vector<UUnivMeasData> vec_records = p_controller->GetResult();
    // Must come before the fetch, which can match only what is in the list by then.
    CheckVolFlowItem(vec_records, p_controller, p_src);
    FetchMatchedResult(p_controller, p_src, p_dst, vec_records, vec_matched, n_seq_index);
    return vec_matched;
}

bool UMeasResultAssignStrategy::SaveResult(UBaseMeasController* p_controller, UBaseMeasOpDef* p_src,
                                           UBaseMeasOpDef* p_dst, int32_t, int32_t n_seq_index)
{
    // Chosen before anything changes, because the steps below invalidate and clear the very
    // records the choice is made from.
    const std::vector<UUnivMeasData> vec_matched = MatchedRecords(p_controller, p_src, p_dst, n_seq_index);
    // Nothing to hand over (or no controller with records): the
    // measurement keeps its rows and its op.
    if (vec_matched.empty())
        return false;

    // Taken while the controller still has its old op id and valid records; after RemoveResultRows
    // the snapshot would hold records already marked invalid.
    const UAssignControllerSnapshot old_state(p_controller);
    const bool b_own_transaction = BeginAssignTransaction();

    // Passes the controller's own list by reference, so the flags are changed in place and the
    // notification goes out with the old records invalid. UpdateRestData has to follow before
    // ClearResult and SetMeasId, since it reads the old records and the old op id.
    RemoveResultRows(p_controller, p_controller->GetResult());
    UpdateRestData(p_controller);
    p_controller->ClearResult();
    p_controller->SetMeasId(p_dst->GetNodeId());
    p_controller->RefreshResultList(p_dst->GetNodeId());
    // Filled in after the clearing and the refresh for the new op, so that neither can touch the
    // new records. The two checks below then edit the controller's list itself, and what they
    // leave is what gets saved.
    p_controller->GetResult() = vec_matched;
    CheckCardiacPWItem(p_controller->GetResult());
    CheckValidItem(p_controller->GetResult());

    auto* p_step = dynamic_cast<UStepController*>(p_controller);
    if (p_step != nullptr)
    {
        // Relative controllers of the old binding are dropped before recalculating, which has to
        // wait until the op id and the cleaned records are in place.
        p_step->ClearRelativeControllers();
        p_step->AddRelativeCalcController(nullptr);
        p_step->CalcRelativeResult();
    }
    p_controller->NotifyResult();
    p_controller->SaveResult(true);

    // Success is judged by reading the rows back, not by an answer from the save. This happens
    // before the transaction ends, while a rollback is still possible.
    const bool b_stored = AreRecordsStored(p_controller);
    FinishAssignTransaction(b_own_transaction, b_stored);
    if (!b_stored)
    {
        // The old rows come back with the old binding (a transaction of a
        // caller is rolled back by that caller).
        old_state.PutBack();
        return false;
    }
    if (auto* p_meas = dynamic_cast<UMeasStepController*>(p_controller))
    {
        p_meas->InitMeasItemInfo();
        p_meas->UpdateDBDisplayState();
    }
    return true;
}

// Stricter than the save for a measuring target: a match alone is not enough, the target must also
// have a result that the matches can supply. For other targets a non-empty match settles it.
bool UMeasResultAssignStrategy::CanExecuteAssignAction(UBaseMeasController* p_controller, UBaseMeasOpDef* p_src,
                                                       UBaseMeasOpDef* p_dst, int32_t n_seq_index)
{
    const std::vector<UUnivMeasData> vec_matched = MatchedRecords(p_controller, p_src, p_dst, n_seq_index);
    if (vec_matched.empty())
        return false;
    if (!p_dst->IsMeasOp())
        return true;
    for (const UUnivMeasData& matched : vec_matched)
    {
        UMeasOpDef::OpResult it(p_dst, true);
        while (it.Next())
        {
            UBaseMeasItemDefEx* p_item = it.CurrTarget();
            if (p_item == nullptr)
                continue;
            if (p_item->GetNodeId() == matched.m_nItemId)
                return true;
            auto* p_calc = dynamic_cast<UCalcItemDefEx*>(p_item);
            if (p_calc == nullptr || !p_item->IsCalcItem() || p_calc->GetVariableCount() == 0)
                continue;
            // A calculated result counts when its inputs are all among the matches. With variables
            // 10 and 11, matches for 10 and 11 give true, while a match for 10 alone leaves b_all
            // false at the second variable. Items without variables were skipped above, as b_all
            // would stay true for them without any input.
            bool b_all = true;
            for (int32_t i = 0; i < p_calc->GetVariableCount() && b_all; ++i)
            {
                const int32_t n_var = p_calc->GetVariableByIndex(i).GetId();
                b_all = std::any_of(vec_matched.begin(), vec_matched.end(),
                                    [n_var](const UUnivMeasData& m) { return m.m_nItemId == n_var; });
            }
            if (b_all)
                return true;
        }
    }
    return false;
}

// Has two passes: first the rows of the controller's records are deleted and the new numbers
// collected, then the live controllers are brought into line. Call it while the controller still
// holds the records and op id whose rows are to go.
void UMeasResultAssignStrategy::UpdateRestData(UBaseMeasController* p_controller)
{
    if (p_controller == nullptr)
        return;
    const int32_t n_op_id = p_controller->GetMeasId();
    // For these two kinds of op nothing is deleted or renumbered.
    if (UMeasDefFacade::IsVFDiamOp(n_op_id) || UMeasDefFacade::IsCODiamOp(n_op_id))
        return;
    UDBMeasManage* p_db = UMeasDataManager::Instance()->GetCurMeasDB();
    if (p_db == nullptr)
        return;
    // Shared by the deletes below, keyed by controller UID, so a controller touched by several of
    // them is looked up and updated once, after the last delete.
    std::map<UGUID, int32_t> map_renumbered;
    for (const UUnivMeasData& record : p_controller->GetResult())
    {
        UMeasDataInfo info;
        info.m_nItemId = record.m_nItemId;
        info.m_strQualifier = record.m_strQualifier;
        info.m_uControllerUID = p_controller->GetUID();
        p_db->DeleteAndUpdateAssignedData(&info, map_renumbered);
    }
    UObject sender(nullptr, 0);
    for (const auto& [uid, n_index] : map_renumbered)
    {
        // The finder travels by address as the message argument and is filled in during the
        // synchronous send. It stays null when no live controller has this UID, and then there is
        // nothing in memory to renumber.
        UMeasControllerFinderByUID finder(uid);
        sender.SendSyncMessage(kManagerObject, kMsgTravel, 0,
                               static_cast<long long>(reinterpret_cast<intptr_t>(&finder)));
        if (finder.m_pFoundController == nullptr || n_index < 0 || n_index > 2)
            continue;
        for (UUnivMeasData& record : finder.m_pFoundController->GetResult())
        {
            // A negative sequence is left as it is; the others take the new number. With n_index
            // 1, sequences 2 and -1 become 1 and -1.
            if (record.m_nMeasSequence >= 0)
                record.m_nMeasSequence = n_index;
        }
    }
}

// The kinds of source and target choose the strategy. Mixed kinds are accepted for a general
// volume-flow source alone; any other mix leaves vec_matched empty, which the callers treat as
// nothing to assign.
void UMeasResultAssignStrategy::FetchMatchedResult(UBaseMeasController* p_controller, UBaseMeasOpDef* p_src,
                                                   UBaseMeasOpDef* p_dst, std::vector<UUnivMeasData>& vec_records,
                                                   std::vector<UUnivMeasData>& vec_matched, int32_t n_seq_index)
{
    if (p_src == nullptr || p_dst == nullptr)
        return;
    if (p_src->IsMeasOp() && p_dst->IsMeasOp())
        USingleItemFetchStrategy(p_controller, p_src, p_dst, n_seq_index).Fetch(vec_records, vec_matched);
    else if (p_src->IsCalcOp() && p_dst->IsCalcOp())
        UCompositeItemFetchStrategy(p_controller, p_src, p_dst, n_seq_index).Fetch(vec_records, vec_matched);
    else if (IsGeneralVolumeFlow(p_src))
        USingleItemFetchStrategy(p_controller, p_src, p_dst, n_seq_index).Fetch(vec_records, vec_matched);
}

// Prepares the copied list in two ways: an area source loses its two volume-flow trace records,
// and volume-flow calculations gain the inputs they need but the list lacks.
void UMeasResultAssignStrategy::CheckVolFlowItem(std::vector<UUnivMeasData>& vec_records,
                                                 UBaseMeasController* p_controller, UBaseMeasOpDef* p_src)
{
    UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
    if (p_src != nullptr && p_manager->GetMeasItemUniquename(p_src) == "B.MOPID.GEN.Vas.Area")
    {
        std::erase_if(vec_records, [](const UUnivMeasData& record) {
            const std::string str_name = NameOf(record.m_nItemId);
            return str_name == "D.GEN.D.Trace.VolFlow" || str_name == "D.GEN.D.Trace.VolFlow.TAMEAN";
        });
    }
    // Collected after the removal above, so a record dropped there counts as absent.
    std::set<int32_t> set_present;
    for (const UUnivMeasData& record : vec_records)
        set_present.insert(record.m_nItemId);

    // A set, so an input shared by several calculations is added once.
    std::set<int32_t> set_missing;
    for (const UUnivMeasData& record : vec_records)
    {
        if (!record.m_bValid || NameOf(record.m_nItemId).find(".VolFlow") == std::string::npos)
            continue;
        auto* p_calc = dynamic_cast<UCalcItemDefEx*>(p_manager->GetItemById(record.m_nItemId));
        if (p_calc == nullptr || p_calc->IsMeasItem())
            continue;
        for (int32_t i = 0; i < p_calc->GetVariableCount(); ++i)
        {
            const int32_t n_var = p_calc->GetVariableByIndex(i).GetId();
            if (set_present.count(n_var) == 0)
                set_missing.insert(n_var);
        }
    }
    if (set_missing.empty() || p_controller == nullptr || vec_records.empty())
        return;
    // A copy, not a reference: push_back below may reallocate the list and would leave a reference
    // dangling.
    const UUnivMeasData first = vec_records.front();
    for (int32_t n_missing : set_missing)
    {
        const std::string str_name = NameOf(n_missing);
        // Maps the missing input to the general item whose stored value stands for it. A name with
        // ".TAMEAN" reads "D.GEN.TAMEAN"; a name with neither marker falls through to the vessel
        // area.
        const char* sz_stored = str_name.find(".TAMAX") != std::string::npos    ? "D.GEN.TAMAX"
                                : str_name.find(".TAMEAN") != std::string::npos ? "D.GEN.TAMEAN"
                                                                                : "B.GEN.Vas.Area";
        const int32_t n_stored = p_manager->GetIdByUniqueName(sz_stored);
        UMeasDBData row;
        UMeasQualifier empty;
        // An input that has no general item or no stored row is passed over, and the remaining
        // ones are still tried.
        if (n_stored < 0 || !p_controller->GetDBDataByMethod(row, n_stored, &empty, 0))
            continue;
        UUnivMeasData added;
        added.m_nItemParam = first.m_nItemParam;
        added.m_nOpId = first.m_nOpId;
        added.m_strQualifier = first.m_strQualifier;
        added.m_nMeasSequence = first.m_nMeasSequence;
        // The record carries the id of the missing variable, not the general item the value was
        // read from, because the calculation looks for its own variable. Op, qualifier and
        // sequence come from the first record so that it belongs to the same measurement.
        added.m_nItemId = n_missing;
        added.m_uid = UGUID(0);
        added.m_nScanMode = -1;
        added.m_nEdited = 0;
        added.m_bValid = true;
        UResultDataItem value;
        value.m_nValueType = row.GetValueType();
        value.m_nUnit = row.GetUnit();
        value.m_nDataFlag = row.GetValidFlag();
        value.m_value.fValue = static_cast<float>(std::strtod(row.GetValueStr().c_str(), nullptr));
        added.m_vecData.push_back(value);
        vec_records.push_back(added);
    }
}

void UMeasResultAssignStrategy::CheckCardiacPWItem(std::vector<UUnivMeasData>& vec_records)
{
    for (UUnivMeasData& record : vec_records)
    {
        // Type 0 is the one read as a float, so other types must not reach the fabs below. A
        // cardiac value of -0.8 becomes 0.8; further data entries of the record stay as they are.
        if (record.m_vecData.empty() || record.m_vecData.front().m_nValueType != 0 ||
            !IsCardiacPWItem(record.m_nItemId))
            continue;
        float& f_value = record.m_vecData.front().m_value.fValue;
        f_value = std::fabs(f_value);
    }
}

// Two conditions: the item's own parameter 1 must be 2, and at least one measuring op that refers
// to the item must use a ruler with flag 0x100. Ops or rulers that cannot be found are skipped
// rather than ending the search.
bool UMeasResultAssignStrategy::IsCardiacPWItem(int32_t n_item_id)
{
    UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
    UBaseMeasItemDefEx* p_item = p_manager->GetItemById(n_item_id);
    if (p_item == nullptr || p_item->getParameter(1) != 2)
        return false;
    std::vector<int32_t> vec_ops;
    p_manager->GetOpListByRefItem(n_item_id, vec_ops);
    for (int32_t n_op : vec_ops)
    {
        UBaseMeasOpDef* p_op = p_manager->GetOpItemById(n_op);
        if (p_op == nullptr || !p_op->IsMeasOp())
            continue;
        const URulerProperty* p_property = URulerLib::GetRulerProperty(p_op->GetRulerType());
        if (p_property != nullptr && (p_property->GetFlags() & 0x100u) != 0)
            return true;
    }
    return false;
}

void UMeasResultAssignStrategy::CheckValidItem(std::vector<UUnivMeasData>& vec_records)
{
    std::erase_if(vec_records, [](const UUnivMeasData& record) {
        if (record.m_vecData.empty())
            return true;
        const UResultDataItem& value = record.m_vecData.front();
        // Written as a negated range test so that NaN, for which both comparisons are false, is
        // removed along with infinities and values out of range.
        if (value.m_nValueType == 0)
            return !(value.m_value.fValue > -kValueLimit && value.m_value.fValue < kValueLimit);
        if (value.m_nValueType == 7)
        {
            uint32_t n_bits = 0;
            // Copies the bits instead of converting the value, since the marker is a bit pattern.
            std::memcpy(&n_bits, &value.m_value, sizeof(n_bits));
            return n_bits == kInvalidHeartRate;
        }
        return false;
    });
}

void UMeasResultAssignStrategy::RemoveResultRows(UBaseMeasController* p_controller,
                                                 std::vector<UUnivMeasData>& vec_records)
{
    // The records are flagged, not erased, because UpdateRestData still needs their item ids and
    // qualifiers to find the rows.
    for (UUnivMeasData& record : vec_records)
        record.m_bValid = false;
    if (p_controller != nullptr)
        p_controller->NotifyResult();
}

// The answer must be handed to FinishAssignTransaction as b_owned; otherwise a transaction opened
// by a caller could be ended here, or one opened here left open.
bool UMeasResultAssignStrategy::BeginAssignTransaction()
{
    UDBMeasManage* p_db = UMeasDataManager::Instance()->GetCurMeasDB();
    if (p_db == nullptr || p_db->IsDBInTransaction())
        return false;
    p_db->StartTransaction();
    return true;
}

void UMeasResultAssignStrategy::FinishAssignTransaction(bool b_owned, bool b_keep)
{
    UDBMeasManage* p_db = UMeasDataManager::Instance()->GetCurMeasDB();
    if (!b_owned || p_db == nullptr)
        return;
    if (b_keep)
        p_db->CommitTransaction();
    else
        p_db->RollBack();
}

bool UMeasResultAssignStrategy::AreRecordsStored(UBaseMeasController* p_controller)
{
    UDBMeasManage* p_db = UMeasDataManager::Instance()->GetCurMeasDB();
    if (p_db == nullptr || p_controller == nullptr)
        return true;
    // Caches the rows by GUID, so records sharing one cost a single query.
    std::map<UGUID, std::vector<UMeasDBData>> map_rows;
    for (const UUnivMeasData& record : p_controller->GetResult())
    {
        if (!record.m_bValid || record.m_vecData.empty())
            continue;
        // Records are stored under the GUID they carry.
        auto it = map_rows.find(record.m_uid);
        if (it == map_rows.end())
        {
            it = map_rows.emplace(record.m_uid, std::vector<UMeasDBData>()).first;
            p_db->GetDataByGuid(it->second, record.m_uid);
        }
        // A row counts by item id and index; its value is not compared. A record of item 10 with
        // sequence 1 needs a row with item 10 and index 1.
        const bool b_found = std::any_of(it->second.begin(), it->second.end(), [&](const UMeasDBData& row) {
            return row.GetItemId() == record.m_nItemId && row.GetIndex() == record.m_nMeasSequence;
        });
        if (!b_found)
            return false;
    }
    return true;
}

void UMeasResultAssignStrategy::AlignRelativeControllers(UBaseMeasController* p_controller)
{
    auto* p_step = dynamic_cast<UStepController*>(p_controller);
    // The cast also accepts classes derived from UStepController; the class name check then leaves
    // out those that report another name.
    if (p_step == nullptr || !IsStepControllerClass(p_controller))
        return;
    for (UPromptlyController* p_relative : p_step->GetRelativeControllers())
    {
        if (p_relative != nullptr && p_relative->GetMeasId() != p_controller->GetMeasId())
            p_relative->SetMeasId(p_controller->GetMeasId());
    }
}

void UMeasResultAssignStrategy::RequestRelativeRecalculation(UBaseMeasController* p_controller)
{
    // The request lives on the stack, so its address is valid only until this method returns. The
    // controller must not be null.
    UChildMessage request{0, kReqResultsChanged, 0, 0, 0};
    p_controller->HandleChildRequest(&request);
}

bool UMeasResultAssignStrategy::IsStepControllerClass(UBaseMeasController* p_controller)
{
    // Compares the text, as equal names need not share one address.
    return p_controller != nullptr && std::strcmp(p_controller->GetClassName(), "StepController") == 0;
}
