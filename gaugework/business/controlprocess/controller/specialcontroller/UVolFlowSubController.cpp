/*
 * Implements one half of a paired volume-flow measurement, whose parent coordinates the two.
 * Requests to the parent report the first use of a ruler, claim the channel and fetch the relation
 * answers, while the pairing fields decide how channel, saving and recalculation behave. A paired
 * channel of -1 means that no half-finished partner exists.
 */
#include "UVolFlowSubController.h"

#include "UBaseMeasOpDef.h"
#include "UMeasDefManagerEx.h"
#include "URulerController.h"
#include "URulerMeanTraceCmd.h"
#include "UVolFlowControllerFinder.h"

namespace
{
constexpr int32_t kVolFlowMeanOutputA = 54;
constexpr int32_t kVolFlowMeanOutputB = 55;

// Packs a pointer into an integer message parameter. Ownership does not move with it, so the
// pointee must live until the receiver has read it.
long long VolFlowParam(const void* p_pointer)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p_pointer));
}

// The op draws a mean trace when it is a measure op with a shown result of
// a mean output.
bool VolFlowHasMeanResult(int32_t n_meas_id)
{
    UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_meas_id);
    if (p_op == nullptr || !p_op->IsMeasOp())
        return false;
    // The iterator stands before the first result, so Next must succeed before CurrentType is
    // read.
    UMeasOpDef::OpResult it(p_op, true);
    while (it.Next())
    {
        if (it.CurrentType() == kVolFlowMeanOutputA || it.CurrentType() == kVolFlowMeanOutputB)
            return true;
    }
    return false;
}
} // namespace

UVolFlowSubController::UVolFlowSubController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id,
                                             const char* sz_name, int16_t n_channel, UDataStrategyBase* p_candidate,
                                             UDataStrategyBase* p_save, bool b_root, CALCITEMMEASMETHOD e_method)
    : UMeasStepController(p_parent, n_group_id, n_meas_id, sz_name, n_channel, p_candidate, p_save, b_root, e_method)
{
}

// This body runs before the base destructor, which therefore already finds the changed flag and
// channel.
UVolFlowSubController::~UVolFlowSubController()
{
    // A half-finished pair keeps its results shown and its channel for the
    // partner.
    if (m_nPairedChannel != -1)
    {
        SetClearFlag(false);
        SetChannel(-1);
    }
}

void UVolFlowSubController::ResetChannel(int16_t n_channel)
{
    // The partner's channel overrides a positive request: with a paired channel of 2, a call with
    // 3 sets 2. A request of 0 or below passes through unchanged, so a channel can still be taken
    // away.
    if (n_channel > 0 && m_nPairedChannel >= 1)
        n_channel = static_cast<int16_t>(m_nPairedChannel);
    UMeasStepController::ResetChannel(n_channel);
}

// The argument is ignored. The primary passes false to the base and its partner passes true.
void UVolFlowSubController::SaveResult(bool)
{
    UMeasStepController::SaveResult(!m_bPrimary);
}

bool UVolFlowSubController::IsCurMeasHalfFinished() { return m_nPairedChannel != -1; }

void UVolFlowSubController::ChangeRulerColor(int n_color)
{
    // The own measurement id is skipped, as this controller would otherwise find itself.
    UVolFlowControllerFinder finder(GetChannel(), GetMeasId());
    // The cast comes before the conversion to a plain address, so that the receiver can read it
    // back as a UTravelFunctor. The finder lives on the stack and is read right after the call,
    // which only works with a synchronous message.
    SendSyncMessage(s_nManagerId, s_nMsgTravelTree, 0, VolFlowParam(static_cast<UTravelFunctor*>(&finder)));
    if (finder.m_bFound)
    {
        // The study colours the whole channel and frees the pair.
        int* p_pair = new int[2]{GetChannel(), n_color};
        RequestToParent(s_nReqColourChannel, 0, VolFlowParam(p_pair));
        return;
    }
    if (URulerController* p_ruler = GetRulerController())
        p_ruler->ChangeRulerColor(static_cast<uint32_t>(n_color));
}

// The mark is one-way: nothing in the class sets it back to false.
void UVolFlowSubController::SetVolFlowFrmContrlFlag() { m_bFrmController = true; }

bool UVolFlowSubController::IsVolFlowFrmController() { return m_bFrmController; }

bool UVolFlowSubController::IsVolFlowController() { return true; }

bool UVolFlowSubController::IsNeedRelativeCalc(int32_t n_source_id, int32_t n_dependent_id)
{
    if (n_dependent_id != s_nFirstRelationItem && n_dependent_id != s_nSecondRelationItem)
        return true;
    // The state is fetched on the first question about one of the two relation items. If the
    // parent answers 0, the flag stays false and the next question asks again.
    if (!m_bStateFetched)
    {
        if (RequestToParent(s_nReqRelationState, 0, VolFlowParam(this)) == 0)
            return true;
        // From here on the block is not entered again, so the partners' ids are added to the list
        // only once.
        m_bStateFetched = true;
        // The study adds its partners' result ids to the list this one shows.
        std::vector<int32_t> vec_ids = GetResultListIds();
        RequestToParent(s_nReqFillRelation, 0, VolFlowParam(&vec_ids));
        SetResultListIds(vec_ids);
    }
    // These two sources depend on the role alone: for source 114182 and item 113793 the primary
    // answers false and its partner true.
    if (n_source_id == s_nPrimaryOnlySourceA || n_source_id == s_nPrimaryOnlySourceB)
        return !m_bPrimary;
    return n_dependent_id == s_nFirstRelationItem ? m_bFirstRelation : m_bSecondRelation;
}

void UVolFlowSubController::OnRulerApplyChannel()
{
    ++m_nApplyCount;
    // An unpaired controller sends both requests on its first call and only the channel request on
    // later ones. A paired one never claims the channel here.
    if (m_nApplyCount == 1)
        RequestToParent(s_nReqFirstApply, 0, 0);
    if (m_nPairedChannel == -1)
        RequestToParent(s_nReqApplyChannel, GetChannel(), 0);
}

URulerCmd* UVolFlowSubController::CreateRulerCmd(RULER_TYPE e_ruler_type, const UGUID&)
{
    // Null means that the ruler gets no command. Otherwise each call allocates a new one.
    if (GetMeasId() == s_nNoTraceCmdOp || static_cast<int32_t>(e_ruler_type) != s_nTraceRulerType)
        return nullptr;
    return new URulerMeanTraceCmd(VolFlowHasMeanResult(GetMeasId()));
}
