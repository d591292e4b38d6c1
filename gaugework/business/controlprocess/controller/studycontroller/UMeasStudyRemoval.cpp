// How controllers leave a study, how the study hands out and takes back
// their channels, and how it rebuilds controllers from frame records and
// from automatic measurements.

#include "UMeasStudy.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UCompleteDeletor.h"
#include "UDelControllerByChannel.h"
#include "UException.h"
#include "UFrmControllerData.h"
#include "UFrmRulerData.h"
#include "UMeasControllerGenerator.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasOpResultTools.h"
#include "UMeasParamMng.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasSequenceIdGenerator.h"
#include "UMeasStepController.h"
#include "UMeasStudyState.h"
#include "UMeasUtility.h"
#include "UMessage.h"
#include "URulerController.h"
#include "URulerInfo.h"
#include "UShapePersistObject.h"
#include "UStudyStateSet.h"
#include "UVolFlowControllerFinder.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr int s_nRemovalManagerId = 2471;
constexpr int s_nRemovalMsgChannelsChanged = 26305;
constexpr int s_nRemovalMsgAutoEFExit = 26204;
constexpr int s_nRemovalMsgWalkTree = 26157;
constexpr int s_nRemovalMsgAutoCalcRefresh = 5441;
constexpr int s_nRemovalMsgAutoTraceShape = 5447;
constexpr int s_nRemovalReqWalkTree = 26552;
constexpr int s_nRemovalReqApplyChannel = 26558;
// Ruler type that RecreateController passes on when the op is not a measuring op or the record
// brings no usable first ruler.
constexpr int16_t s_nRemovalNoRuler = 255;
constexpr int32_t s_nRemovalSpectrumMarkRuler = 65;
constexpr int16_t s_nRemovalPWPointRuler = 18;
constexpr int16_t s_nRemovalTraceLineRuler = 34;
constexpr int32_t s_nRemovalLVOutput = 0;
constexpr int32_t s_nRemovalLVLastOutput = 15;
// Both ends are exclusive in OnLVProgress: a value of exactly 1e15 or -1e15 counts as no value.
constexpr double s_dRemovalNoValue = 1e15;
constexpr const char* s_szRemovalAutoEF = "AutoEFController";

// The three volume-flow ops by which the persisted shape is chosen.
constexpr int32_t s_nRemovalVolFlowBase = 114175;
constexpr int32_t s_nRemovalVolFlowFirstTrace = 114366;
constexpr int32_t s_nRemovalVolFlowSecondTrace = 114176;

// The size of the valid left-ventricle output set seen at the previous
// progress request; one value for every study, as the measurement in
// progress is only ever one.
size_t s_nRemovalLVSetSize = 0;

// Goes by the exact class name, so a subclass that reports another name is skipped even where a
// dynamic_cast to UStepController would succeed. A null node, or one without a class name, is
// simply no match.
bool RemovalIsStepController(const UObjectData* p_node)
{
    const char* sz_class = p_node != nullptr ? p_node->GetClassName() : nullptr;
    return sz_class != nullptr && std::strcmp(sz_class, "StepController") == 0;
}

bool RemovalIsAutoEF(UStepController* p_controller)
{
    const char* sz_name = p_controller->GetControllerName();
    return sz_name != nullptr && std::strcmp(sz_name, s_szRemovalAutoEF) == 0;
}

// Packs a pointer into a message parameter. The receiver has to cast it back to the very same
// type. The callers below pass addresses of locals, so the receiver must be done with the object
// before the call returns.
template <class T>
long long RemovalToParam(T* p_value)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p_value));
}

// The loaded-from-frame flag of a controller is its own business; the
// assigned volume flow sets it for the span of a save, which only a member
// pointer taken in a derived class reaches.
struct RemovalFrameFlagAccess : UBaseMeasController
{
    // The member pointer has the type of the base class that declares the setter, so it can be
    // applied to a controller that is not a RemovalFrameFlagAccess.
    static void Set(UBaseMeasController* p_controller, bool b_loaded)
    {
        (p_controller->*(&RemovalFrameFlagAccess::SetLoadFromFrame))(b_loaded);
    }
};

// The first numeric entry of a record, as a double.
bool RemovalFirstValue(const UUnivMeasData& data, double& d_value)
{
    // On an empty record d_value stays untouched, so callers have to check the return value before
    // using it.
    if (data.m_vecData.empty())
        return false;
    const UResultDataItem& entry = data.m_vecData.front();
    // Value type 0 selects the floating-point member, any other type the integer member. Entries
    // after the first are ignored.
    d_value = entry.m_nValueType == 0 ? static_cast<double>(entry.m_value.fValue)
                                      : static_cast<double>(entry.m_value.nValue);
    return true;
}

// What an automatic trace hands back on 5447: the first member points to
// the image id asked about and becomes 1 for a PW velocity point, null for
// a trace line; the second receives a new shape that the receiver owns.
using RemovalTraceShapeRequest = std::pair<void*, UShapePersistObject*>;
} // namespace

// --- removal -----------------------------------------------------------------

bool UMeasStudy::IsSubControllerExist(const UStepController* p_controller) const
{
    if (p_controller == nullptr)
        return false;
    // The child iteration is reached through a non-const pointer, but nothing is changed here,
    // which keeps the method's const promise.
    auto* p_self = const_cast<UMeasStudy*>(this);
    if (!p_self->HasChildren())
        return false;
    for (Level_Iterator it = p_self->LBegin(); it != p_self->LEnd(); ++it)
    {
        // Compares addresses only and never looks into p_controller. RemoveMatchingControllers and
        // DeletePassively rely on this, as they may ask about a controller that has already been
        // deleted.
        if (*it == p_controller)
            return true;
    }
    return false;
}

// Works in two passes: first it collects the matches, then it deletes them. Deleting inside the
// first loop would change the child list under the iterator. The predicate therefore sees every
// candidate while all of them still exist.
void UMeasStudy::RemoveMatchingControllers(const std::function<bool(UStepController*)>& fn_match)
{
    std::vector<UStepController*> vec_doomed;
    if (HasChildren())
    {
        for (Level_Iterator it = LBegin(); it != LEnd(); ++it)
        {
            if (!RemovalIsStepController(*it))
                continue;
            auto* p_controller = dynamic_cast<UStepController*>(*it);
            if (p_controller != nullptr && fn_match(p_controller))
                vec_doomed.push_back(p_controller);
        }
    }
    for (UStepController* p_controller : vec_doomed)
    {
        // A controller going may take others with it; delete only those
        // still here.
        if (!IsSubControllerExist(p_controller))
            continue;
        // The current-controller pointer has to be dropped before the delete, or the study would
        // go on pointing at freed memory.
        ForgetIfCurrent(p_controller);
        delete p_controller;
    }
}

void UMeasStudy::RemoveController(int16_t n_channel, UStepController* p_excluded)
{
    // With a null p_excluded no controller is spared. Like the other removals built on
    // RemoveMatchingControllers, this one does not itself call ReleaseChannelOfController or send
    // the channels-changed message; DeleteAssignController does both.
    RemoveMatchingControllers([n_channel, p_excluded](UStepController* p_controller) {
        return p_controller != p_excluded && p_controller->GetChannel() == n_channel;
    });
}

void UMeasStudy::RemoveControllerByControlName(const char* sz_name)
{
    if (sz_name == nullptr)
        return;
    // A controller without a name never matches.
    RemoveMatchingControllers([sz_name](UStepController* p_controller) {
        const char* sz_own = p_controller->GetControllerName();
        return sz_own != nullptr && std::strcmp(sz_own, sz_name) == 0;
    });
}

void UMeasStudy::RemoveControllerByGroupId(const std::set<int32_t>& set_group_ids)
{
    RemoveMatchingControllers([&set_group_ids](UStepController* p_controller) {
        return set_group_ids.count(p_controller->GetGroupId()) > 0;
    });
}

void UMeasStudy::RemoveControllerById(const std::vector<int32_t>& vec_item_ids, bool b_relative_img_only)
{
    // The set drops duplicate ids and makes the lookup for each controller cheap. An empty list
    // removes nothing.
    const std::set<int32_t> set_ids(vec_item_ids.begin(), vec_item_ids.end());
    RemoveMatchingControllers([&set_ids, b_relative_img_only](UStepController* p_controller) {
        if (set_ids.count(p_controller->GetMeasId()) == 0)
            return false;
        // With b_relative_img_only set, a controller with a matching id is kept unless its related
        // image is active.
        return !b_relative_img_only || p_controller->IsRelativeImgActive();
    });
}

void UMeasStudy::RemoveControllerWithQualifier(int32_t n_item_id, const char* sz_qualifier)
{
    if (sz_qualifier == nullptr)
        return;
    RemoveMatchingControllers([n_item_id, sz_qualifier](UStepController* p_controller) {
        if (p_controller->GetMeasId() != n_item_id)
            return false;
        const std::vector<UUnivMeasData>& vec_results = p_controller->GetResult();
        // Only the first result decides. A controller that has no results yet is kept, even if its
        // item id matches.
        return !vec_results.empty() && vec_results.front().m_strQualifier == sz_qualifier;
    });
}

void UMeasStudy::ClearAllControllers(bool b_all)
{
    UCompleteDeletor deletor(b_all);
    deletor.Delete(this, nullptr);
}

void UMeasStudy::DeleteController(int16_t n_channel)
{
    UStepController* p_current = m_pCurController;
    // Same test as RemoveController, but the one spared is the study's current controller rather
    // than one named by the caller.
    RemoveMatchingControllers([n_channel, p_current](UStepController* p_controller) {
        return p_controller != p_current && p_controller->GetChannel() == n_channel;
    });
}

void UMeasStudy::ClearNoRulerResult()
{
    UStepController* p_current = m_pCurController;
    RemoveMatchingControllers([p_current](UStepController* p_controller) {
        // Two kinds survive although they have no related ruler: the controller now in use and the
        // automatic EF controller.
        return p_controller != p_current && p_controller->IsNoRelativeRuler() && !RemovalIsAutoEF(p_controller);
    });
}

// Has to run before the controller is deleted, because it asks the controller for its parent.
void UMeasStudy::ForgetHereAndInOwner(const UStepController* p_controller)
{
    ForgetIfCurrent(p_controller);
    // The controller may belong to another study (of another view, say),
    // which must not keep pointing at it once it is gone.
    auto* p_owner = dynamic_cast<UMeasStudy*>(p_controller->Parent());
    if (p_owner != nullptr && p_owner != this)
        p_owner->ForgetIfCurrent(p_controller);
}

void UMeasStudy::DeleteAssignController(UStepController* p_controller)
{
    if (p_controller == nullptr)
    {
        UException::Assert("p_controller", "", __FILE__, __LINE__);
        return;
    }
    // The channel is read from the controller, so it must be released while the controller still
    // exists.
    ReleaseChannelOfController(p_controller);
    ForgetHereAndInOwner(p_controller);
    if (p_controller->IsVolFlowFrmController())
    {
        // The visitor gets the controller itself along with its channel. The controller must
        // survive this walk, as it is still read and then deleted below.
        UDelControllerByChannel by_channel(p_controller->GetChannel(), p_controller);
        RequestToParent(s_nRemovalReqWalkTree, 0, RemovalToParam(&by_channel));
    }
    if (RemovalIsAutoEF(p_controller))
    {
        // A finished automatic EF is cleared directly on the image interface, if that is still in
        // the mode. An unfinished one is ended by posting a message to the manager instead.
        if (p_controller->IsCompleted())
        {
            UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
            if (p_img != nullptr && p_img->IsEnterAutoEF())
                p_img->ClearAutoEF();
        }
        else
        {
            PostMessage(s_nRemovalManagerId, s_nRemovalMsgAutoEFExit, 0, 0);
        }
    }
    // Item id and channel are copied out now because the follow-up after the delete needs both.
    const int32_t n_item = p_controller->GetMeasId();
    const int16_t n_channel = p_controller->GetChannel();
    delete p_controller;
    HandleRelativeControllerDeleted(n_item, n_channel);
    // Sent last, so that receivers look at a study which no longer holds the controller.
    SendSyncMessage(s_nRemovalManagerId, s_nRemovalMsgChannelsChanged, 0, 0);
}

void UMeasStudy::DeletePassively(bool b_full, UStepController* p_controller)
{
    // The current controller is never deleted this way. The child check comes before any access to
    // the controller, so a pointer to one that is already gone ends here, without a message.
    if (p_controller == nullptr || p_controller == m_pCurController || !IsSubControllerExist(p_controller))
        return;
    DoPassiveDelete(b_full, p_controller);
    SendSyncMessage(s_nRemovalManagerId, s_nRemovalMsgChannelsChanged, 0, 0);
}

void UMeasStudy::DoPassiveDelete(bool, UStepController* p_controller)
{
    UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    // The controller goes entirely if the preset ties content to ruler, or if it cannot stay
    // without its ruler. Otherwise it stays in the study and only its started ruler is deleted.
    // With no preset accessor, the controller's own answer decides alone.
    if ((p_preset != nullptr && p_preset->IsContentAndRulerCoherent()) || p_controller->IsUnSupportRetainWithoutRuler())
        DeleteAssignController(p_controller);
    else
        p_controller->DeleteStartedRuler();
}

// --- channels ----------------------------------------------------------------

void UMeasStudy::ResetChannelMng() { UStudyStateSet::Instance().Reset(); }

void UMeasStudy::ReleaseChannelOfController(UStepController* p_controller)
{
    // With no active state there is no channel bookkeeping, so the call does nothing;
    // UseChannelOfController behaves the same way.
    if (p_controller != nullptr && s_pState != nullptr)
        s_pState->ReleaseChannel(p_controller->GetChannel());
}

void UMeasStudy::UseChannelOfController(UStepController* p_controller)
{
    if (p_controller != nullptr && s_pState != nullptr)
        s_pState->UseChannel(p_controller, *this);
}

// Returns true only if the controller really changed its channel. The request to the parent that
// b_apply triggers does not show in the return value.
bool UMeasStudy::ResetChannelOfCurController(bool b_apply)
{
    if (m_pCurController == nullptr)
        return false;
    // Channel 0 is the fallback while no state is active.
    const int16_t n_channel = s_pState != nullptr ? s_pState->RequestChannel() : 0;
    if (b_apply)
    {
        m_pCurController->RequestToParent(s_nRemovalReqApplyChannel, 0, n_channel);
        // The study may have given up its controller while applying.
        if (m_pCurController == nullptr)
            return false;
    }
    // Only a controller without a related ruler, or a temporary one, may move. Example: it sits on
    // channel 1 and the state offers 2. Without a related ruler it is reset to 2, its result is
    // announced and true comes back. With a ruler, and not temporary, it stays on 1 and the result
    // is false.
    if (n_channel != m_pCurController->GetChannel() &&
        (m_pCurController->IsNoRelativeRuler() || m_pCurController->IsTempMeas()))
    {
        m_pCurController->ResetChannel(n_channel);
        m_pCurController->NotifyResult();
        return true;
    }
    return false;
}

void UMeasStudy::ResetCurrControllerChannelAndGroupId()
{
    const int16_t n_channel = s_pState != nullptr ? s_pState->RequestChannel() : 0;
    const int32_t n_group = UMeasSequenceIdGenerator::Generate();
    if (m_pCurController == nullptr)
        return;
    // Unlike ResetChannelOfCurController, this moves the controller whatever its ruler or kind,
    // gives it a fresh group id and announces no result.
    m_pCurController->ClearResultWindow();
    m_pCurController->ResetChannel(n_channel);
    m_pCurController->SetGroupId(n_group);
}

// --- left-ventricle progress ----------------------------------------------------

std::map<int32_t, int32_t> UMeasStudy::GetLVId2Op()
{
    // Maps an output item id to the sub-op that produces it. The map is sorted by output id, and
    // OnLVProgress depends on that order. It stays empty if the current item is not a composite
    // op.
    std::map<int32_t, int32_t> map_output_to_op;
    auto* p_op = dynamic_cast<UMeasCompositeOpDef*>(m_pMeasDefMng->GetOpItemById(GetMeasId()));
    if (p_op == nullptr)
        return map_output_to_op;
    UMeasCompositeOpDef::SubOpIterator it(p_op);
    while (it.Next())
    {
        UBaseMeasOpDef* p_sub = it.Current();
        if (p_sub == nullptr)
        {
            UException::Assert("pMeasOp", "", __FILE__, __LINE__);
            continue;
        }
        const int32_t n_sub_id = p_sub->GetRecord().nId;
        // Outputs with an id of zero or less are left out. If two sub-ops name the same output,
        // the later one wins.
        auto add = [&](int32_t n_output_type) {
            const int32_t n_output = UMeasOpResultTools::GetResultByOutputType(p_sub, n_output_type);
            if (n_output > 0)
                map_output_to_op[n_output] = n_sub_id;
        };
        // The two tests are independent: a sub-op that passes both adds an entry for each of its
        // two outputs.
        if (UMeasDefFacade::IsLVOp(n_sub_id))
            add(s_nRemovalLVOutput);
        if (UMeasDefFacade::IsLVLastOp(n_sub_id))
            add(s_nRemovalLVLastOutput);
    }
    return map_output_to_op;
}

void UMeasStudy::OnLVProgress()
{
    UStepController* p_controller = m_pCurController;
    if (p_controller == nullptr || p_controller->IsTempMeas() || !UMeasDefFacade::IsLVOp(p_controller->GetMeasId()) ||
        !p_controller->IsLVController())
        return;
    // A set, not a counter: several valid results of one item count once.
    std::set<int32_t> set_valid;
    const std::vector<UUnivMeasData> vec_results = p_controller->GetResult();
    for (const UUnivMeasData& data : vec_results)
    {
        if (!data.m_bValid)
            continue;
        const UBaseMeasItemDefEx* p_item = m_pMeasDefMng->GetItemById(data.m_nItemId);
        double d_value = 0.0;
        // An item must be known to the definitions, be a measurement and carry at least one number
        // to count as progress.
        if (p_item == nullptr || (p_item->GetType() & UBaseMeasItemDefEx::ITEM_MEAS) == 0 ||
            !RemovalFirstValue(data, d_value))
            continue;
        if (d_value > -s_dRemovalNoValue && d_value < s_dRemovalNoValue)
            set_valid.insert(data.m_nItemId);
    }
    // The same number of valid outputs as at the last call means nothing to announce, which spares
    // building the op map.
    if (set_valid.size() == s_nRemovalLVSetSize)
        return;
    const std::map<int32_t, int32_t> map_output_to_op = GetLVId2Op();
    // The first valid output marks the whole op as the selected item, if none is selected yet. The
    // step below needs a selected item to move on from.
    if (set_valid.size() == 1 && m_nSelectedItemId <= 0)
        m_nSelectedItemId = p_controller->GetMeasId();
    int32_t n_reached = 0;
    // Walks the outputs in ascending id and stops at the first gap. Example: outputs 10, 11 and 12
    // belong to ops 1, 2 and 3, and 10 and 12 are valid. The walk takes op 1, stops at 11, and
    // n_reached stays 1.
    for (const auto& [n_output, n_op] : map_output_to_op)
    {
        if (set_valid.count(n_output) == 0)
            break;
        n_reached = n_op;
    }
    if (n_reached > 0 && m_nSelectedItemId > 0 && n_reached != m_nSelectedItemId)
    {
        // The end of the old step is reported before the start of the new one, so two steps are
        // never reported as running together.
        NotifyMeasBeginEnd(m_nSelectedItemId, false);
        NotifyMeasBeginEnd(n_reached, true);
        m_nSelectedItemId = n_reached;
    }
    s_nRemovalLVSetSize = set_valid.size();
}

// --- rebuilding ------------------------------------------------------------------

void UMeasStudy::RecreateController(const UMessage* p_msg)
{
    // The message carries the address of the frame record. This method does not delete the record,
    // but it does write a group id into it.
    auto* p_data = p_msg != nullptr ? reinterpret_cast<UFrmControllerData*>(static_cast<intptr_t>(p_msg->LParam))
                                    : nullptr;
    if (p_data == nullptr)
    {
        UException::Assert("p_controller_data", "", __FILE__, __LINE__);
        return;
    }
    const int32_t n_item = p_data->m_nMeasId;
    UStepController* p_controller = nullptr;
    const UBaseMeasOpDef* p_op = m_pMeasDefMng->GetOpItemById(n_item);
    bool b_own_op = p_op != nullptr;
    if (b_own_op && p_op->IsCustomOp())
    {
        // A custom op is rebuilt only while it is still the op the user made.
        const char* sz_guid = m_pMeasDefMng->FindGuidFromId(n_item);
        b_own_op = p_data->m_strGuid == (sz_guid != nullptr ? sz_guid : "");
    }
    if (b_own_op)
    {
        // Only a measuring op takes its ruler type from the record, and then from the first ruler
        // alone.
        int16_t n_ruler = s_nRemovalNoRuler;
        if (p_op->IsMeasOp() && !p_data->m_vecRuler.empty() && p_data->m_vecRuler.front() != nullptr)
            n_ruler = static_cast<int16_t>(p_data->m_vecRuler.front()->m_nRulerType);
        const auto n_channel = static_cast<int16_t>(p_data->m_nChannel);
        p_controller = CreateMeasController(n_item, n_ruler, n_channel);
        // These ops get a second attempt with a flag raised in the parameter manager. The flag is
        // lowered right after the attempt, whether it succeeded or not, so that later creations do
        // not run under it.
        if (p_controller == nullptr && UMeasDefFacade::IsSWEIRACOp(n_item))
        {
            UMeasParamMng* p_param = UMeasParamMng::GetInstance();
            p_param->SetCreateRACControllerState(true);
            p_controller = CreateMeasController(n_item, n_ruler, n_channel);
            p_param->SetCreateRACControllerState(false);
        }
    }
    // Reached if the op is unknown, if a custom op no longer has the recorded guid, or if creation
    // above failed. The controller is then built from the frame record itself.
    if (p_controller == nullptr)
    {
        UMeasControllerGenerator generator;
        p_controller = generator.CreateFrmController(this, p_data);
    }
    if (p_controller != nullptr)
    {
        bool b_partnered = false;
        if (p_controller->IsVolFlowController())
        {
            p_controller->SetVolFlowFrmContrlFlag();
            // Looks for a partner already in the tree, by channel and item id. If one is found,
            // say with group 7, both the new controller and the record take group 7 before
            // loading. UseChannelOfController is then left out; only a controller without a
            // partner goes through it.
            UVolFlowControllerFinder finder(p_controller->GetChannel(), p_controller->GetMeasId());
            SendSyncMessage(s_nRemovalManagerId, s_nRemovalMsgWalkTree, 0, RemovalToParam(&finder));
            if (finder.m_bFound)
            {
                b_partnered = true;
                p_controller->SetGroupId(finder.m_nGroupId);
                p_data->m_resultGroup.m_nGroupId = finder.m_nGroupId;
                p_controller->Load(*p_data);
            }
        }
        if (!b_partnered)
        {
            // Here the controller's own group id goes into the record. In both branches this
            // happens before Load, so the record never brings in the group id it was stored with.
            p_data->m_resultGroup.m_nGroupId = p_controller->GetGroupId();
            p_controller->Load(*p_data);
            UseChannelOfController(p_controller);
        }
    }
    // The vessel-diameter flag asks the automatic calculation to look again.
    if (p_data->m_bVFDiamOp)
        PublishMessage(s_nRemovalMsgAutoCalcRefresh, 0, 0);
}

void UMeasStudy::SwitchToFirstState()
{
    UMeasStudyState* p_first = UStudyStateSet::Instance().GetState(0);
    // Switches only on a real change, so a study already in the first state does not go through
    // the switch again.
    if (s_pState != p_first)
        Switch2State(p_first);
}

// Final step for both automatic rebuilds. The tree walk comes first, with the controller's
// channel, so that channel must be final by now. Then the controller is marked done, and last the
// active state shows the result window and takes note of the channel.
void UMeasStudy::SettleRebuiltController(UStepController* p_controller)
{
    UDelControllerByChannel by_channel(p_controller->GetChannel(), p_controller);
    RequestToParent(s_nRemovalReqWalkTree, 0, RemovalToParam(&by_channel));
    p_controller->SetState(UStepController::DONE_STATE);
    if (s_pState != nullptr)
    {
        s_pState->SetResultWindowVisible(true);
        s_pState->UseChannel(p_controller, *this);
    }
}

UStepController* UMeasStudy::CreateStepControllerForAutoCalc(int32_t n_item_id, int16_t n_value)
{
    // n_value is the draw-mean-line flag of a trace line; the trace-line
    // record of the drawing library that keeps it is not part of this
    // system, so there is nowhere to store it yet.
    (void)n_value;
    UGUID image_id{0};
    if (UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface())
        p_img->GetCurrentMeasDImgId(image_id);
    RemovalTraceShapeRequest request{&image_id, nullptr};
    // The answer is read from the local request right after this call, so receivers have to fill
    // it in before the call returns.
    PublishMessage(s_nRemovalMsgAutoTraceShape, 0, RemovalToParam(&request));
    // Takes over the shape at once, so that each early return below frees it.
    std::unique_ptr<UShapePersistObject> p_shape(request.second);
    // If nobody answers, request.first still points to the image id and the point ruler is picked,
    // but the missing shape ends the method before that type is used.
    const int16_t n_ruler = request.first != nullptr ? s_nRemovalPWPointRuler : s_nRemovalTraceLineRuler;
    if (p_shape == nullptr)
        return nullptr;
    const UBaseMeasOpDef* p_op = m_pMeasDefMng->GetOpItemById(n_item_id);
    if (p_op == nullptr || !p_op->IsMeasOp())
    {
        UException::Assert("p_op_def && p_op_def->IsMeasOp()", "", __FILE__, __LINE__);
    }
    else if (p_op->GetRulerType() != s_nRemovalSpectrumMarkRuler)
    {
        UException::Assert("RULER_ABSTRACT_SPECTRUM_MARK == p_meas_op->GetRulerType()", "", __FILE__, __LINE__);
        return nullptr;
    }
    // The switch comes before the creation, so the new controller is made with the study in its
    // first state.
    SwitchToFirstState();
    UStepController* p_controller = CreateMeasController(n_item_id, n_ruler, 0);
    if (p_controller == nullptr)
        return nullptr;
    auto* p_meas = dynamic_cast<UMeasStepController*>(p_controller);
    if (p_meas != nullptr && p_meas->HasRulerController())
    {
        URulerInfo info;
        p_meas->GetRulerController()->GetRulerInfo(info);
        auto* p_ruler = new UFrmRulerData();
        p_ruler->m_nLabel = info.m_nRulerId;
        p_ruler->m_nRulerType = static_cast<int32_t>(info.m_eRulerType);
        p_ruler->m_nChannel = info.m_nChannel;
        p_ruler->m_imageId = image_id;
        p_ruler->m_bVisible = true;
        p_ruler->m_nShapeCount = 1;
        // From here the ruler record holds the shape. Without the release, the smart pointer would
        // delete it at the end of the method while the record still points to it.
        p_ruler->m_apShape[0] = p_shape.release();
        UFrmControllerData record;
        record.m_nMeasId = n_item_id;
        record.m_nChannel = p_controller->GetChannel();
        record.m_vecRuler.push_back(p_ruler);
        // The traced shape reaches the ruler as if it came from a stored frame: a record with one
        // ruler and one shape is built and loaded.
        p_meas->GetRulerController()->Load(record);
        SettleRebuiltController(p_controller);
    }
    return p_controller;
}

UStepController* UMeasStudy::GetVolFlowPersistShap(std::vector<UStepController*>& vec_controllers)
{
    // If two controllers share an item id, the later one in the list is the one found.
    std::map<int32_t, UStepController*> map_by_item;
    for (UStepController* p_controller : vec_controllers)
    {
        if (p_controller != nullptr)
            map_by_item[p_controller->GetMeasId()] = p_controller;
    }
    auto find = [&map_by_item](int32_t n_op) -> UStepController* {
        auto it = map_by_item.find(n_op);
        return it != map_by_item.end() ? it->second : nullptr;
    };
    // Order of choice: 114366, then 114176, then 114175, else null. If both 114366 and 114176 are
    // present, 114366 is returned and the 114176 controller is deleted, so the call can change the
    // study as well as search it.
    if (UStepController* p_first_trace = find(s_nRemovalVolFlowFirstTrace))
    {
        if (UStepController* p_second = find(s_nRemovalVolFlowSecondTrace))
        {
            // The caller's list must not keep the pointer of a deleted controller.
            std::erase(vec_controllers, p_second);
            ForgetHereAndInOwner(p_second);
            delete p_second;
        }
        return p_first_trace;
    }
    if (UStepController* p_second = find(s_nRemovalVolFlowSecondTrace))
        return p_second;
    return find(s_nRemovalVolFlowBase);
}

UStepController* UMeasStudy::CreateStepControllerForAssignVolFlow(
    const std::map<int32_t, std::vector<UStepController*>>& map_controllers)
{
    if (map_controllers.empty())
        return nullptr;
    // Only the first entry, the one with the lowest item id, is used. Its key is also the op for
    // which the new controller is made.
    const int32_t n_item = map_controllers.begin()->first;
    std::vector<UStepController*> vec_list = map_controllers.begin()->second;
    auto* p_source = dynamic_cast<UMeasStepController*>(GetVolFlowPersistShap(vec_list));
    if (p_source == nullptr || !p_source->HasRulerController())
        return nullptr;
    URulerInfo source_info;
    p_source->GetRulerController()->GetRulerInfo(source_info);
    // Kept for later: it goes into the copied ruler and is compared with the channel of the new
    // controller.
    const int16_t n_source_channel = source_info.m_nChannel;
    SwitchToFirstState();
    UStepController* p_controller =
        CreateMeasController(n_item, static_cast<int16_t>(UMeasUtility::GetRulerTypeFromOp(n_item)), 0);
    if (p_controller == nullptr)
        return nullptr;
    auto* p_meas = dynamic_cast<UMeasStepController*>(p_controller);
    // Without a ruler there is nothing to copy the shape into, so the controller goes back as
    // created, without passing through SettleRebuiltController.
    if (p_meas == nullptr || !p_meas->HasRulerController())
        return p_controller;
    UFrmControllerData record;
    RemovalFrameFlagAccess::Set(p_controller, true);
    p_source->Save(record);
    RemovalFrameFlagAccess::Set(p_controller, false);
    if (!record.m_vecRuler.empty() && record.m_vecRuler.front() != nullptr)
    {
        // The saved ruler still describes the source. Its type and item id are rewritten to those
        // of the new controller and it is cut to one visible shape, while the channel stays that
        // of the source.
        UFrmRulerData* p_ruler = record.m_vecRuler.front();
        p_ruler->m_nRulerType = static_cast<int32_t>(p_meas->GetRulerController()->GetRulerType());
        p_ruler->m_nChannel = n_source_channel;
        p_ruler->m_nMeasId = n_item;
        p_ruler->m_bVisible = true;
        p_ruler->m_nShapeCount = 1;
    }
    record.m_nMeasId = n_item;
    p_meas->GetRulerController()->Load(record);
    // Source and copy must not share a channel. Example: with the source on 2, a new controller
    // also on 2 moves to 3, while one on 1 stays there. This has to come before
    // SettleRebuiltController, which hands the channel to the tree walk and to the state.
    if (p_controller->GetChannel() == n_source_channel)
        p_controller->ResetChannel(static_cast<int16_t>(n_source_channel + 1));
    SettleRebuiltController(p_controller);
    return p_controller;
}
