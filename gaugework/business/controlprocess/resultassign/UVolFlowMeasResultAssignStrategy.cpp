/*
 * Moves the valid records of several sub controllers onto one controller and deletes the sub
 * controllers after the save is confirmed. UniqueMatchedRecords does the matching without touching
 * a controller's results, so HasMatchedResult can use it as a trial run and SaveVolFlowResult as
 * its first step. The save then takes snapshots, removes the old rows, writes the new records and
 * checks the store. A failed check puts the snapshots back; a passed one hands over the channel
 * and tells the rest of the program by messages.
 */
#include "UVolFlowMeasResultAssignStrategy.h"

#include "UAssignControllerSnapshot.h"
#include "UBaseMeasOpDef.h"
#include "UObject.h"
#include "UCalcStepController.h"
#include "UMeasStepController.h"
#include "UVolFlowStudyResultWindInfoFinder.h"

#include <algorithm>
#include <cstdint>

namespace
{
constexpr int kManagerObject = 2471;
constexpr int kMsgTravel = 26157;
constexpr int kMsgReleaseChannel = 26612;
constexpr int kMsgUseChannel = 26614;
constexpr int kMsgVolFlowReset = 5504;

// Messages carry plain integers, so a pointer travels as a number. The receiver has to cast it
// back to the same type while the object still lives.
template <class T>
long long AsParam(T* p_value)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p_value));
}

bool SameRecord(const UUnivMeasData& a, const UUnivMeasData& b)
{
    // Both parts count: two records with one GUID but different items stay separate.
    return a.m_uid == b.m_uid && a.m_nItemId == b.m_nItemId;
}
} // namespace

UVolFlowMeasResultAssignStrategy::~UVolFlowMeasResultAssignStrategy() = default;

std::vector<UBaseMeasController*> UVolFlowMeasResultAssignStrategy::GetVolFlowSubController(int32_t n_group_id,
                                                                                            UBaseMeasOpDef* p_op)
{
    std::vector<UBaseMeasController*> vec_subs;
    if (p_op == nullptr)
        return vec_subs;
    UVolFlowStudyResultWindInfoFinder finder(n_group_id);
    UObject sender(nullptr, 0);
    // The finder lives on this stack frame and is read on the next line, so the message has to be
    // a synchronous one.
    sender.SendSyncMessage(kManagerObject, kMsgTravel, 0, AsParam(&finder));
    if (finder.m_nStudyId == p_op->GetNodeId())
        vec_subs.assign(finder.m_vecSubControllers.begin(), finder.m_vecSubControllers.end());
    return vec_subs;
}

bool UVolFlowMeasResultAssignStrategy::SaveVolFlowResult(UBaseMeasController* p_controller,
                                                         std::vector<UBaseMeasController*> vec_subs,
                                                         UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_dst)
{
    if (p_controller == nullptr || p_dst == nullptr)
        return false;
    // Matching comes before any removal, so an empty match can return with nothing to undo.
    std::vector<UUnivMeasData> vec_unique = UniqueMatchedRecords(vec_subs, p_src, p_dst);
    if (vec_unique.empty())
        return false;

    // Snapshots must be taken before the results are removed and reset below, since PutBack relies
    // on them when the store check fails.
    std::vector<UAssignControllerSnapshot> vec_before{UAssignControllerSnapshot(p_controller)};
    for (UBaseMeasController* p_sub : vec_subs)
    {
        if (p_sub != nullptr)
            vec_before.emplace_back(p_sub);
    }
    const bool b_own_transaction = BeginAssignTransaction();
    for (UBaseMeasController* p_sub : vec_subs)
    {
        if (p_sub != nullptr)
            RemoveControllerMeasResult(p_sub);
    }
    UpdateRestData(p_controller);
    p_controller->ResetResult();
    for (UUnivMeasData& record : vec_unique)
    {
        // The uid carried over from the sub controller is replaced only now, because
        // UniqueMatchedRecords needed it to tell records apart.
        record.m_uid = UGUID();
        p_controller->SetResult(record);
    }
    p_controller->SetMeasId(p_dst->GetNodeId());
    p_controller->RefreshResultList(p_dst->GetNodeId());
    AlignRelativeControllers(p_controller);
    RequestRelativeRecalculation(p_controller);
    if (auto* p_step = dynamic_cast<UStepController*>(p_controller))
    {
        p_step->ClearRelativeControllers();
        p_step->AddRelativeCalcController(nullptr);
        p_step->CalcRelativeResult();
    }
    p_controller->SaveResult(true);

    // The sub controllers go only once the records stand in the store.
    const bool b_stored = AreRecordsStored(p_controller);
    FinishAssignTransaction(b_own_transaction, b_stored);
    if (!b_stored)
    {
        for (const UAssignControllerSnapshot& snapshot : vec_before)
            snapshot.PutBack();
        return false;
    }

    // The last non-null sub controller decides the channel: subs on channels 2 and 5 leave 5. It
    // is read before the delete.
    int16_t n_channel = p_controller->GetChannel();
    for (UBaseMeasController*& p_sub : vec_subs)
    {
        if (p_sub == nullptr)
            continue;
        n_channel = p_sub->GetChannel();
        p_sub->ClearResultWindow();
        // vec_subs is a by-value copy, so nulling its entries does not reach the caller, who must
        // drop its own pointers after a true return. p_controller must not be among them, as it is
        // used further down.
        delete p_sub;
        p_sub = nullptr;
    }
    UObject sender(nullptr, 0);
    // The release must come before ResetChannel, while GetChannel still answers the old channel;
    // the use message follows once the new one is set.
    sender.SendSyncMessage(kManagerObject, kMsgReleaseChannel, 0, p_controller->GetChannel());
    p_controller->ResetChannel(n_channel);
    sender.SendSyncMessage(kManagerObject, kMsgUseChannel, 0, AsParam(p_controller));
    p_controller->NotifyResult();
    sender.PublishMessage(kMsgVolFlowReset, 0, 0);
    if (auto* p_meas = dynamic_cast<UMeasStepController*>(p_controller))
        p_meas->UpdateDBDisplayState();
    else if (auto* p_calc = dynamic_cast<UCalcStepController*>(p_controller))
        p_calc->UpdateDBDisplayState();
    return true;
}

bool UVolFlowMeasResultAssignStrategy::HasMatchedResult(const std::vector<UBaseMeasController*>& vec_subs,
                                                        UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_dst)
{
    return p_dst != nullptr && !UVolFlowMeasResultAssignStrategy().UniqueMatchedRecords(vec_subs, p_src, p_dst).empty();
}

std::vector<UUnivMeasData> UVolFlowMeasResultAssignStrategy::UniqueMatchedRecords(
    const std::vector<UBaseMeasController*>& vec_subs, UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_dst)
{
    std::vector<UUnivMeasData> vec_present;
    for (UBaseMeasController* p_sub : vec_subs)
    {
        if (p_sub == nullptr)
            continue;
        for (const UUnivMeasData& record : p_sub->GetResult())
        {
            if (record.m_bValid)
                vec_present.push_back(record);
        }
    }

    // Matching works on copies, so a match of nothing changes nothing.
    std::vector<UUnivMeasData> vec_matched;
    for (UBaseMeasController* p_sub : vec_subs)
    {
        if (p_sub == nullptr)
            continue;
        // Each round starts from the full pool of all sub controllers' records. One record can
        // therefore match once per sub controller, and the loop below keeps just the first: three
        // equal matches become one.
        std::vector<UUnivMeasData> vec_records = vec_present;
        FetchMatchedResult(p_sub, p_src, p_dst, vec_records, vec_matched, -1);
    }
    std::vector<UUnivMeasData> vec_unique;
    for (const UUnivMeasData& record : vec_matched)
    {
        if (std::none_of(vec_unique.begin(), vec_unique.end(),
                         [&](const UUnivMeasData& kept) { return SameRecord(kept, record); }))
            vec_unique.push_back(record);
    }
    return vec_unique;
}

void UVolFlowMeasResultAssignStrategy::RemoveControllerMeasResult(UBaseMeasController* p_controller)
{
    // The rows to remove are listed by GetResult, so they must go before ClearResult empties it.
    RemoveResultRows(p_controller, p_controller->GetResult());
    p_controller->ClearResult();
}
