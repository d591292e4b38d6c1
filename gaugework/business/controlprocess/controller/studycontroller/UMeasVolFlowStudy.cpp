/*
 * Runs a study in which a base op and two trace ops form a related set, tied together by a shared
 * channel and group. SetupVolFlowController decides whether a controller starts a set or joins a
 * partner, OnVolFlowRulerApplied replaces an earlier measurement of the same op, and OnMeasFinish
 * updates relations and progress flags. The seen flags feed the relations of a later base op,
 * while the done flags are what GetVolFlowStudyState reports. Partners are found by searching
 * below this study; state from the wider tree is gathered by functors passed to WalkTree.
 */
#include "UMeasVolFlowStudy.h"

#include "UBaseMeasOpDef.h"
#include "UChildMessage.h"
#include "UDelControllerByChannel.h"
#include "UMeasDefManagerEx.h"
#include "UMeasResultGroup.h"
#include "UMessage.h"
#include "UObjectData.h"
#include "URulerController.h"
#include "UVolFlowFrmControllerFinder.h"
#include "UVolFlowStudyResetStateFunctor.h"
#include "UVolFlowStudyStateAcquireFuntor.h"
#include "UVolFlowSubController.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

namespace
{
bool VolFlowIsStepController(UObjectData* p_node)
{
    const char* sz_class = p_node != nullptr ? p_node->GetClassName() : nullptr;
    // The class name must match exactly; a null node or a null name counts as no match.
    return sz_class != nullptr && std::strcmp(sz_class, "StepController") == 0;
}

int32_t VolFlowEffectiveOp(int32_t n_meas_id)
{
    const UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_meas_id);
    // A measuring pseudo op counts as the op it refers to, so a pseudo op with id 20 and context
    // 10 is paired and replaced as op 10. An unknown id comes back unchanged.
    if (p_op != nullptr && p_op->IsPseudoOp() && p_op->IsMeasOp())
        return p_op->GetContextId();
    return n_meas_id;
}

// Depth first below the node, children in order: the first valid step
// controller the test accepts.
UStepController* VolFlowFindBelow(UObjectData* p_node, const std::function<bool(UStepController*)>& fn_test)
{
    if (p_node == nullptr || !p_node->HasChildren())
        return nullptr;
    for (Level_Iterator it = p_node->LBegin(); it != p_node->LEnd(); ++it)
    {
        UObjectData* p_child = *it;
        if (VolFlowIsStepController(p_child))
        {
            auto* p_controller = dynamic_cast<UStepController*>(p_child);
            if (p_controller != nullptr && p_controller->IsValidMeas() && fn_test(p_controller))
                return p_controller;
        }
        // The search also goes below a controller that was invalid or refused, so a rejected
        // parent does not hide its children.
        if (UStepController* p_found = VolFlowFindBelow(p_child, fn_test))
            return p_found;
    }
    return nullptr;
}

// Every valid step controller below the node, in the same order.
void VolFlowCollectBelow(UObjectData* p_node, std::vector<UStepController*>& vec_found)
{
    VolFlowFindBelow(p_node, [&vec_found](UStepController* p_controller) {
        vec_found.push_back(p_controller);
        // Refusing each controller keeps the search from stopping early, which turns the find into
        // a full walk.
        return false;
    });
}

bool VolFlowIsOneOfOps(int32_t n_op_id)
{
    return std::find(UMeasVolFlowStudy::s_aVolFlowOps.begin(), UMeasVolFlowStudy::s_aVolFlowOps.end(), n_op_id) !=
           UMeasVolFlowStudy::s_aVolFlowOps.end();
}

UVolFlowSubController* VolFlowSub(UStepController* p_controller)
{
    return p_controller != nullptr && p_controller->IsVolFlowController()
               ? dynamic_cast<UVolFlowSubController*>(p_controller)
               : nullptr;
}

// A controller's channel is written directly where the study moves results
// without the controller taking part, and the study fills the result list a
// controller shows; both setters are the controller's own.
struct VolFlowChannelAccess : UBaseMeasController
{
    // Naming the setter through the derived struct gives access to it, and the resulting member
    // pointer can be applied to a controller of another type without a cast. Unlike the calls to
    // ResetChannel elsewhere in this study, this only invokes the plain setter.
    static void Write(UBaseMeasController* p_controller, int16_t n_channel)
    {
        (p_controller->*(&VolFlowChannelAccess::SetChannel))(n_channel);
    }
    static void WriteList(UBaseMeasController* p_controller, const std::vector<int32_t>& vec_ids)
    {
        (p_controller->*(&VolFlowChannelAccess::SetResultListIds))(vec_ids);
    }
};

template <class T>
T* VolFlowFromParam(long long n_param)
{
    // Message parameters carry plain addresses, so the type asked for here must be exactly the one
    // the sender put in.
    return reinterpret_cast<T*>(static_cast<intptr_t>(n_param));
}

long long VolFlowToParam(const void* p_value) { return static_cast<long long>(reinterpret_cast<intptr_t>(p_value)); }

constexpr int s_nVolFlowMsgStudyChosen = 5461;
constexpr int s_nVolFlowMsgItemState = 5376;
constexpr int s_nVolFlowMsgResetSeen = 5503;
constexpr int s_nVolFlowMsgAssigned = 5504;
constexpr int s_nVolFlowMsgResultGroup = 5421;
constexpr int s_nVolFlowMsgRefresh = 5422;
constexpr int s_nVolFlowMsgImageType = 26132;
constexpr int s_nVolFlowMsgWalkTree = 26157;
constexpr int s_nVolFlowReqAnnounce = 26532;
constexpr int s_nVolFlowReqWalkTree = 26552;
constexpr int s_nVolFlowManagerId = 2471;
constexpr int s_nVolFlowLayerId = 2469;
// The first item links the base op with the first trace op, the second item links it with the
// second trace op. ClearPairedVolFlowResults picks between them by op.
constexpr int32_t s_nVolFlowFirstResult = 113793;
constexpr int32_t s_nVolFlowSecondResult = 114180;
} // namespace

UMeasVolFlowStudy::UMeasVolFlowStudy(UObject* p_parent, int32_t n_study_id, MEAS_VIEW_TYPE e_view_type)
    : UMeasStudy(p_parent, n_study_id, e_view_type)
{
    // HandleSyncMessage resets the seen flags on these two messages, so both are subscribed here
    // for the life of the study.
    SubscribeMessage(s_nVolFlowMsgResetSeen);
    SubscribeMessage(s_nVolFlowMsgAssigned);
}

UMeasVolFlowStudy::~UMeasVolFlowStudy() = default;

bool UMeasVolFlowStudy::IsVolFlowStudy() const { return true; }

void UMeasVolFlowStudy::GetVolFlowStudyState(bool& b_base_done, bool& b_first_done, bool& b_second_done,
                                             int32_t& n_channel) const
{
    b_base_done = m_bBaseOpDone;
    b_first_done = m_bFirstTraceDone;
    b_second_done = m_bSecondTraceDone;
    // The flags are filled in every case, but n_channel is written only when a controller is
    // found. The caller must give it a starting value.
    if (!HasVolFlowStepControllers())
        return;
    auto* p_self = const_cast<UMeasVolFlowStudy*>(this);
    // The order of s_aVolFlowOps decides whose channel is reported when several ops are present.
    for (int32_t n_op : s_aVolFlowOps)
    {
        if (UStepController* p_controller = FindValidStepControllerOfOp(p_self, n_op))
        {
            n_channel = p_controller->GetChannel();
            return;
        }
    }
}

void UMeasVolFlowStudy::ResetVolFlowStudyState()
{
    // Only the done flags are cleared; the seen flags are reset by messages in HandleSyncMessage.
    m_bBaseOpDone = false;
    m_bFirstTraceDone = false;
    m_bSecondTraceDone = false;
}

UStepController* UMeasVolFlowStudy::FindValidStepControllerOfOp(UObjectData* p_node, int32_t n_op_id)
{
    return VolFlowFindBelow(p_node, [n_op_id](UStepController* p_controller) {
        return VolFlowEffectiveOp(p_controller->GetMeasId()) == n_op_id;
    });
}

UStepController* UMeasVolFlowStudy::FindVolFlowControllerOnChannel(UObjectData* p_node, int32_t n_op_id,
                                                                   int32_t n_channel)
{
    // A negative channel, such as the -1 that marks an unpaired controller, matches nothing.
    // Channel 0 is still searched for.
    if (n_channel < 0)
        return nullptr;
    return VolFlowFindBelow(p_node, [n_op_id, n_channel](UStepController* p_controller) {
        return p_controller->IsVolFlowController() && p_controller->GetChannel() == n_channel &&
               VolFlowEffectiveOp(p_controller->GetMeasId()) == n_op_id;
    });
}

bool UMeasVolFlowStudy::HasVolFlowStepControllers() const
{
    auto* p_self = const_cast<UMeasVolFlowStudy*>(this);
    if (!p_self->HasChildren())
        return false;
    // Looks at direct children only and leaves out the current controller, so the answer means
    // that another vol flow measurement already exists in this study. Validity is not tested here,
    // unlike in the searches built on VolFlowFindBelow.
    for (Level_Iterator it = p_self->LBegin(); it != p_self->LEnd(); ++it)
    {
        if (!VolFlowIsStepController(*it))
            continue;
        auto* p_controller = dynamic_cast<UStepController*>(*it);
        if (p_controller != nullptr && p_controller != GetCurController() && p_controller->IsVolFlowController())
            return true;
    }
    return false;
}

// --- messages ------------------------------------------------------------------

void UMeasVolFlowStudy::HandleSyncMessage(UMessage* p_msg)
{
    switch (p_msg->Message)
    {
    case s_nVolFlowMsgStudyChosen:
        // The remembered state survives only when the message names this study's own non-zero id.
        // The item state is published in either case.
        if (p_msg->LParam == 0 || p_msg->LParam != GetMeasId())
            OnClearRemember();
        PublishMessage(s_nVolFlowMsgItemState, 0, 0);
        break;
    case s_nVolFlowMsgResetSeen:
        m_bFirstTraceSeen = false;
        m_bSecondTraceSeen = false;
        // In view B the base op stays marked as done; the other views start over. The assigned
        // message below clears it in every view.
        if (GetViewType() != MEAS_VIEW_B)
            m_bBaseOpDone = false;
        break;
    case s_nVolFlowMsgAssigned:
        m_bBaseOpDone = false;
        m_bFirstTraceSeen = false;
        m_bSecondTraceSeen = false;
        break;
    default:
        UMeasStudy::HandleSyncMessage(p_msg);
        break;
    }
}

void UMeasVolFlowStudy::HandleChildRequest(UChildMessage* p_request)
{
    switch (p_request->Message)
    {
    case s_nVolFlowReqAnnounce:
    {
        // The base class handles the announcement first; the steps after it extend the result list
        // that the current controller holds by then.
        UMeasStudy::HandleChildRequest(p_request);
        UStepController* p_current = GetCurController();
        if (p_current == nullptr)
            break;
        p_current->ClearRelativeControllers();
        ClearPairedVolFlowResults();
        std::vector<int32_t> vec_ids = p_current->GetResultListIds();
        CollectPairedResultIds(vec_ids);
        VolFlowChannelAccess::WriteList(p_current, vec_ids);
        if (p_current->IsModifyState())
        {
            // The channel is read before the loop because nothing in the loop leaves out the
            // current controller, whose own channel may be reset to 0 as well.
            const int16_t n_channel = p_current->GetChannel();
            std::vector<UStepController*> vec_all;
            VolFlowCollectBelow(this, vec_all);
            for (UStepController* p_controller : vec_all)
            {
                if (p_controller->IsVolFlowController() && p_controller->GetChannel() == n_channel &&
                    VolFlowIsOneOfOps(VolFlowEffectiveOp(p_controller->GetMeasId())))
                    p_controller->ResetChannel(0);
            }
        }
        break;
    }
    case UVolFlowSubController::s_nReqRelationState:
        // VolFlowSub gives null for a controller of another kind and the setup then does nothing,
        // yet the request is still answered with 1.
        SetupVolFlowController(VolFlowSub(VolFlowFromParam<UStepController>(p_request->LParam)));
        p_request->Result = 1;
        break;
    case UVolFlowSubController::s_nReqFirstApply:
        OnVolFlowRulerApplied();
        break;
    case UVolFlowSubController::s_nReqFillRelation:
        // The sender's own vector is filled in place, so it has to stay alive during the request.
        if (auto* p_ids = VolFlowFromParam<std::vector<int32_t>>(p_request->LParam))
            CollectPairedResultIds(*p_ids);
        break;
    case UVolFlowSubController::s_nReqColourChannel:
    {
        // The array holds the channel at index 0 and the colour at index 1. Ownership passes to
        // this handler, which frees it with delete[], so the sender must allocate it with new[]
        // and not touch it afterwards.
        int* p_pair = VolFlowFromParam<int>(p_request->LParam);
        if (p_pair == nullptr)
            break;
        for (int32_t n_op : s_aVolFlowOps)
        {
            auto* p_controller =
                dynamic_cast<UMeasStepController*>(FindVolFlowControllerOnChannel(this, n_op, p_pair[0]));
            if (p_controller != nullptr && p_controller->GetRulerController() != nullptr)
                p_controller->GetRulerController()->ChangeRulerColor(static_cast<uint32_t>(p_pair[1]));
        }
        delete[] p_pair;
        break;
    }
    default:
        UMeasStudy::HandleChildRequest(p_request);
        break;
    }
}

// --- pairing -------------------------------------------------------------------

UVolFlowSubController* UMeasVolFlowStudy::CurrentVolFlowController() const { return VolFlowSub(GetCurController()); }

void UMeasVolFlowStudy::WalkTree(UTravelFunctor& functor)
{
    // The functor travels by address and usually lives on the caller's stack. The send is
    // synchronous, so callers can read the collected members as soon as this returns.
    SendSyncMessage(s_nVolFlowManagerId, s_nVolFlowMsgWalkTree, 0, VolFlowToParam(&functor));
}

void UMeasVolFlowStudy::DeleteControllersOfChannel(int32_t n_channel)
{
    UDelControllerByChannel by_channel(static_cast<int16_t>(n_channel), GetCurController());
    // The cast to UTravelFunctor comes before the conversion to a number, so the address sent is
    // that of the base part, as it is in WalkTree.
    RequestToParent(s_nVolFlowReqWalkTree, 0, VolFlowToParam(static_cast<UTravelFunctor*>(&by_channel)));
}

void UMeasVolFlowStudy::JoinPartner(UVolFlowSubController* p_controller, UStepController* p_partner)
{
    // A controller joined to a partner on channel 3 ends with channel 3 and paired channel 3, in
    // the partner's group. A paired channel other than -1 is what OnMeasFinish later recognises as
    // joined.
    p_controller->SetGroupId(p_partner->GetGroupId());
    p_controller->ResetChannel(p_partner->GetChannel());
    p_controller->SetPairedChannel(p_partner->GetChannel());
}

void UMeasVolFlowStudy::SetupVolFlowController(UVolFlowSubController* p_controller)
{
    if (p_controller == nullptr)
        return;
    const MEAS_VIEW_TYPE e_view = GetViewType();
    const auto n_image_type = SendSyncMessage(s_nVolFlowLayerId, s_nVolFlowMsgImageType, 0, 0);
    // In this view and image type only the relations are set, with no joining of channels. They
    // come from the wider tree if this study has no other vol flow controller, otherwise from its
    // base controller. A controller is primary only if neither trace is related.
    if (e_view == MEAS_VIEW_B && n_image_type == 1)
    {
        if (!HasVolFlowStepControllers())
        {
            UVolFlowStudyStateAcquireFuntor state(MEAS_VIEW_B, false);
            WalkTree(state);
            p_controller->SetFirstRelation(state.m_bFirstTraceDone);
            p_controller->SetSecondRelation(state.m_bSecondTraceDone);
            p_controller->SetPrimary(!state.m_bFirstTraceDone && !state.m_bSecondTraceDone);
        }
        else if (UVolFlowSubController* p_base = VolFlowSub(FindValidStepControllerOfOp(this, s_nBaseOp)))
        {
            p_controller->SetFirstRelation(p_base->GetFirstRelation());
            p_controller->SetSecondRelation(p_base->GetSecondRelation());
            p_controller->SetPrimary(!p_base->GetFirstRelation() && !p_base->GetSecondRelation());
        }
        return;
    }
    const int32_t n_op = VolFlowEffectiveOp(p_controller->GetMeasId());
    const bool b_trace = n_op == s_nFirstTraceOp || n_op == s_nSecondTraceOp;
    // With nothing else measured here, view D takes the base op's progress from the wider tree. A
    // trace op is then settled at once: it is primary only if the base op is not done. A base op
    // carries on to the pairing below.
    if (!HasVolFlowStepControllers() && !m_bBaseOpDone && e_view == MEAS_VIEW_D)
    {
        UVolFlowStudyStateAcquireFuntor state(MEAS_VIEW_D, false);
        WalkTree(state);
        m_bBaseOpDone = state.m_bBaseOpDone;
        if (b_trace)
        {
            p_controller->SetPrimary(!m_bBaseOpDone);
            return;
        }
    }
    if (n_op == s_nBaseOp)
    {
        // The relations of a base op mirror the traces finished so far. If only the first trace
        // was seen, the first relation is true, the second false, and the controller is not
        // primary.
        p_controller->SetFirstRelation(m_bFirstTraceSeen);
        p_controller->SetSecondRelation(m_bSecondTraceSeen);
        p_controller->SetPrimary(!m_bFirstTraceSeen && !m_bSecondTraceSeen);
        UStepController* p_partner = FindValidStepControllerOfOp(this, s_nFirstTraceOp);
        if (p_partner == nullptr)
            p_partner = FindValidStepControllerOfOp(this, s_nSecondTraceOp);
        // A channel takes at most one controller of each op through joining. With a first trace on
        // channel 3 and no base there, the new base joins channel 3; if a base is already there,
        // it keeps its own channel.
        if (p_partner != nullptr && FindVolFlowControllerOnChannel(this, s_nBaseOp, p_partner->GetChannel()) == nullptr)
            JoinPartner(p_controller, p_partner);
    }
    else if (b_trace)
    {
        if (UStepController* p_base = FindValidStepControllerOfOp(this, s_nBaseOp))
        {
            p_controller->SetPrimary(false);
            // An existing base makes the trace non-primary even when the base's channel already
            // has this op and no joining takes place.
            if (FindVolFlowControllerOnChannel(this, n_op, p_base->GetChannel()) == nullptr)
                JoinPartner(p_controller, p_base);
        }
        else
        {
            // Without a base, a trace can still share the channel of the other trace. It stays
            // primary unless the base op was marked as done earlier.
            const int32_t n_other = n_op == s_nFirstTraceOp ? s_nSecondTraceOp : s_nFirstTraceOp;
            UStepController* p_other = FindValidStepControllerOfOp(this, n_other);
            if (p_other != nullptr && FindVolFlowControllerOnChannel(this, n_op, p_other->GetChannel()) == nullptr)
                JoinPartner(p_controller, p_other);
            if (m_bBaseOpDone)
                p_controller->SetPrimary(false);
        }
    }
    // Joining alters what the partner's linked results refer to, so they are withdrawn. The
    // clearing works from the study's current controller, not from the parameter.
    if (!p_controller->IsPrimary() && p_controller->GetPairedChannel() != -1)
        ClearPairedVolFlowResults();
}

void UMeasVolFlowStudy::OnMeasFinish(const UChildMessage* p_request)
{
    UVolFlowSubController* p_current = CurrentVolFlowController();
    if (p_current == nullptr)
    {
        UMeasStudy::OnMeasFinish(p_request);
        return;
    }
    if (p_current->IsModifyState())
    {
        // Both values are copied before the base class finishes the measurement, so the loop below
        // does not need p_current any more.
        const int32_t n_meas = p_current->GetMeasId();
        const int16_t n_channel = p_current->GetChannel();
        UMeasStudy::OnMeasFinish(p_request);
        std::vector<UStepController*> vec_all;
        VolFlowCollectBelow(this, vec_all);
        for (UStepController* p_controller : vec_all)
        {
            // After a change, the controllers of the other ops take over the finished controller's
            // channel, which the announcement may have reset to 0.
            if (p_controller->GetMeasId() != n_meas && VolFlowIsOneOfOps(VolFlowEffectiveOp(p_controller->GetMeasId())))
                VolFlowChannelAccess::Write(p_controller, n_channel);
        }
        return;
    }
    const int32_t n_op = VolFlowEffectiveOp(p_current->GetMeasId());
    // Each trace is marked as seen once. A repeated first trace falls through the chain without
    // effect, while a base op is marked as done every time.
    if (!m_bFirstTraceSeen && n_op == s_nFirstTraceOp)
        m_bFirstTraceSeen = true;
    else if (!m_bSecondTraceSeen && n_op == s_nSecondTraceOp)
        m_bSecondTraceSeen = true;
    else if (n_op == s_nBaseOp)
        m_bBaseOpDone = true;
    if (!p_current->IsPrimary())
    {
        if (HasVolFlowStepControllers())
        {
            // A non-primary finish completes a set, so the trace progress is cleared. If a first
            // trace finishes beside a base on its channel, that base becomes non-primary and gains
            // the first relation.
            m_bFirstTraceDone = false;
            m_bSecondTraceDone = false;
            for (int32_t n_each : s_aVolFlowOps)
            {
                UVolFlowSubController* p_partner =
                    VolFlowSub(FindVolFlowControllerOnChannel(this, n_each, p_current->GetChannel()));
                if (p_partner == nullptr || p_partner == p_current)
                    continue;
                p_partner->SetPrimary(false);
                if (n_each == s_nBaseOp && n_op == s_nFirstTraceOp)
                    p_partner->SetFirstRelation(true);
                if (n_each == s_nBaseOp && n_op == s_nSecondTraceOp)
                    p_partner->SetSecondRelation(true);
            }
        }
        else
        {
            // No other vol flow controller lies directly under this study, so the reset goes out
            // over the wider tree.
            UVolFlowStudyResetStateFunctor reset(GetViewType());
            WalkTree(reset);
        }
    }
    else if (n_op == s_nBaseOp)
    {
        m_bBaseOpDone = true;
        if (GetViewType() == MEAS_VIEW_D && !HasVolFlowStepControllers())
        {
            UVolFlowStudyResetStateFunctor reset(GetViewType());
            WalkTree(reset);
        }
    }
    else if (n_op == s_nFirstTraceOp)
    {
        // A primary trace opens a set, and this flag reports it as waiting for its partner until a
        // non-primary finish clears it.
        m_bFirstTraceDone = true;
    }
    else if (n_op == s_nSecondTraceOp)
    {
        m_bSecondTraceDone = true;
    }
    if (p_current->GetPairedChannel() != -1)
    {
        const int16_t n_channel = p_current->GetChannel();
        // The channel of a joined controller is already in use by its partner, so the base class
        // sees 0, the value for no channel. Channel 3 becomes 0 for the call and 3 again
        // afterwards; without restoring it, the searches by channel would lose the pair. The
        // controller must outlive the call.
        VolFlowChannelAccess::Write(p_current, 0);
        UMeasStudy::OnMeasFinish(p_request);
        VolFlowChannelAccess::Write(p_current, n_channel);
    }
    else
    {
        UMeasStudy::OnMeasFinish(p_request);
    }
}

void UMeasVolFlowStudy::OnVolFlowRulerApplied()
{
    UVolFlowSubController* p_current = CurrentVolFlowController();
    if (p_current == nullptr)
        return;
    const int32_t n_op = VolFlowEffectiveOp(p_current->GetMeasId());
    // The earlier measurement of the same op; never the new one itself.
    UStepController* p_old = VolFlowFindBelow(this, [n_op, p_current](UStepController* p_controller) {
        // Ops are compared after resolving pseudo ops, so a pseudo op also replaces a measurement
        // of its context op.
        return p_controller != p_current && VolFlowEffectiveOp(p_controller->GetMeasId()) == n_op;
    });
    if (p_old != nullptr)
    {
        p_current->ClearResultWindow();
        const int16_t n_channel = p_old->GetChannel();
        // The partner is looked up before the current controller moves to n_channel; afterwards
        // the current controller could match the test itself.
        UStepController* p_other = VolFlowFindBelow(this, [p_old, n_channel](UStepController* p_controller) {
            return p_controller != p_old && p_controller->IsVolFlowController() &&
                   p_controller->GetChannel() == n_channel && p_controller->GetMeasId() > 0;
        });
        p_current->SetGroupId(p_old->GetGroupId());
        p_current->ResetChannel(n_channel);
        UVolFlowSubController* p_old_sub = VolFlowSub(p_old);
        // One controller of the pair carries the paired channel, and the new measurement always
        // takes that role. If the old one had -1 and its partner had 3, the partner is set to -1
        // and the new one to 3.
        if (p_old_sub != nullptr && p_old_sub->GetPairedChannel() != -1)
        {
            p_current->SetPairedChannel(n_channel);
        }
        else if (UVolFlowSubController* p_other_sub = VolFlowSub(p_other))
        {
            p_other_sub->SetPairedChannel(-1);
            p_current->SetPairedChannel(n_channel);
        }
        // The new measurement replaces the old one of the same op; its
        // partner stays.
        delete p_old;
        // The old controller is gone from here on, so its results cannot enter the list built
        // below.
        if (!p_current->IsPrimary())
            ClearPairedVolFlowResults();
        std::vector<int32_t> vec_ids = p_current->GetResultListIds();
        CollectPairedResultIds(vec_ids);
        VolFlowChannelAccess::WriteList(p_current, vec_ids);
        p_current->NotifyResult();
        PublishMessage(s_nVolFlowMsgRefresh, 0, 0);
    }
    UVolFlowFrmControllerFinder frame_finder;
    WalkTree(frame_finder);
    if (frame_finder.m_nChannel > 0)
        DeleteControllersOfChannel(frame_finder.m_nChannel);
    // This second walk comes after the deletion above and so sees the remaining tree. A channel it
    // reports is deleted too, unless it is the one the current controller is using.
    UVolFlowStudyStateAcquireFuntor state(GetViewType(), true);
    WalkTree(state);
    if (state.m_nChannel >= 1 && state.m_nChannel != p_current->GetChannel())
        DeleteControllersOfChannel(state.m_nChannel);
}

void UMeasVolFlowStudy::ClearPairedVolFlowResults()
{
    UVolFlowSubController* p_current = CurrentVolFlowController();
    if (p_current == nullptr)
        return;
    const int32_t n_op = VolFlowEffectiveOp(p_current->GetMeasId());
    const int16_t n_channel = p_current->GetChannel();
    // (partner controller, result item)
    std::vector<std::pair<UStepController*, int32_t>> vec_pairs;
    auto add_pair = [this, n_channel, &vec_pairs](int32_t n_partner_op, int32_t n_item) {
        // A partner that is absent from the channel is skipped. The group is still published if no
        // pair is found.
        if (UStepController* p_partner = FindVolFlowControllerOnChannel(this, n_partner_op, n_channel))
            vec_pairs.emplace_back(p_partner, n_item);
    };
    if (n_op == s_nBaseOp)
    {
        if (p_current->GetFirstRelation())
            add_pair(s_nFirstTraceOp, s_nVolFlowFirstResult);
        if (p_current->GetSecondRelation())
            add_pair(s_nSecondTraceOp, s_nVolFlowSecondResult);
    }
    else if (n_op == s_nFirstTraceOp || n_op == s_nSecondTraceOp)
    {
        // For a finished or changed trace, only the base op's item linked to that trace is
        // affected; the item of the other trace stays valid.
        add_pair(s_nBaseOp, n_op == s_nFirstTraceOp ? s_nVolFlowFirstResult : s_nVolFlowSecondResult);
    }
    UMeasResultGroup group;
    group.m_nGroupId = p_current->GetGroupId();
    group.m_bState = true;
    group.m_nMeasId = -1;
    group.m_nChannel = 1;
    group.m_nMarkType = 2;
    for (const auto& [p_partner, n_item] : vec_pairs)
    {
        UMeasResultItem item;
        item.SetKey(p_partner->GetMeasId(), n_item);
        group.m_vecItem.push_back(item);
    }
    // The group is a local object passed by address, so a receiver may use it only until this
    // method returns.
    PublishMessage(s_nVolFlowMsgResultGroup, 0, VolFlowToParam(&group));
    for (const auto& [p_partner, n_item] : vec_pairs)
    {
        for (UUnivMeasData& record : p_partner->GetResult())
        {
            // The record keeps its place and loses only its valid flag, which is enough for
            // CollectPairedResultIds to leave it out.
            if (record.m_nItemId == n_item)
                record.m_bValid = false;
        }
    }
}

void UMeasVolFlowStudy::CollectPairedResultIds(std::vector<int32_t>& vec_ids)
{
    UVolFlowSubController* p_current = CurrentVolFlowController();
    if (p_current == nullptr)
        return;
    std::vector<UStepController*> vec_all;
    VolFlowCollectBelow(this, vec_all);
    // Walking backwards and inserting at the front keeps the original order. With lists {1, 2} and
    // {3} and existing ids {9}, the steps give {3, 9}, {2, 3, 9} and {1, 2, 3, 9}. An id already
    // present is not added again.
    for (auto it = vec_all.rbegin(); it != vec_all.rend(); ++it)
    {
        UStepController* p_other = *it;
        if (!p_other->IsVolFlowController() || p_other->GetMeasId() <= 0 ||
            p_other->GetMeasId() == p_current->GetMeasId())
            continue;
        const std::vector<int32_t>& vec_list = p_other->GetResultListIds();
        for (auto jt = vec_list.rbegin(); jt != vec_list.rend(); ++jt)
        {
            UUnivMeasData data;
            if (p_other->GetResult(*jt, data) && data.m_bValid &&
                std::find(vec_ids.begin(), vec_ids.end(), *jt) == vec_ids.end())
                vec_ids.insert(vec_ids.begin(), *jt);
        }
    }
}

void UMeasVolFlowStudy::HandleRelativeControllerDeleted(int32_t, int16_t n_channel)
{
    DeleteControllersOfChannel(n_channel);
    // The current controller is fetched after the deletion request. If it used the channel it
    // becomes unpaired, so OnMeasFinish no longer hides its channel from the base class.
    UVolFlowSubController* p_current = CurrentVolFlowController();
    if (p_current != nullptr && p_current->GetChannel() == n_channel)
    {
        p_current->SetPairedChannel(-1);
        p_current->NotifyResult();
    }
}

void UMeasVolFlowStudy::ClearNoRulerResult()
{
    UStepController* p_current = GetCurController();
    std::vector<UStepController*> vec_vol_flow;
    std::vector<UStepController*> vec_others;
    if (HasChildren())
    {
        // Controllers are collected first and deleted after the loop, because deleting them here
        // would change the children being walked. The current controller is never collected.
        for (Level_Iterator it = LBegin(); it != LEnd(); ++it)
        {
            if (!VolFlowIsStepController(*it))
                continue;
            auto* p_controller = dynamic_cast<UStepController*>(*it);
            if (p_controller == nullptr || p_controller == p_current || !p_controller->IsNoRelativeRuler())
                continue;
            (p_controller->IsVolFlowController() ? vec_vol_flow : vec_others).push_back(p_controller);
        }
    }
    for (UStepController* p_controller : vec_others)
        DeleteAssignController(p_controller);
    // Vol flow controllers are removed by channel, using that of the first one found; the -1 fills
    // a parameter the handler ignores.
    if (!vec_vol_flow.empty())
        HandleRelativeControllerDeleted(-1, vec_vol_flow.front()->GetChannel());
}
