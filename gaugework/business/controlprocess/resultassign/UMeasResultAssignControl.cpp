/*
 * Moves a group of measurement results from one op onto another, or renames them to free text.
 * Both paths get a controller through GetController, which may answer with a temporary one that
 * the caller must keep alive while using it. Saving then picks an assign strategy by the kind of
 * source op, while renaming rewrites a local result group, stores it in the measurement database
 * and publishes it. Other parts of the program are reached by messages whose parameters and
 * answers are pointers packed into integers.
 */
#include "UMeasResultAssignControl.h"

#include "NLSTranslate.h"
#include "UBaseMeasController.h"
#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UCalcStepController.h"
#include "UCompositeMeasResultAssignStrategy.h"
#include "UDBMeasManage.h"
#include "UException.h"
#include "UMatchHelperWrapper.h"
#include "UMeasBasicUtils.h"
#include "UMeasControllerFinder.h"
#include "UMeasDataManager.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasParamMng.h"
#include "UMeasQualInfoWrapper.h"
#include "UMeasResultGroup.h"
#include "UMeasStepController.h"
#include "UMeasValue.h"
#include "UObject.h"
#include "UReportTemplate.h"
#include "UStrConvertor.h"
#include "UUnitConverter.h"
#include "USimpleMeasResultAssignStrategy.h"
#include "UVolFlowMeasResultAssignStrategy.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>

namespace
{
constexpr int32_t kDrawMeanLineParam = 14;
constexpr int32_t kTamean = 54;
constexpr int32_t kTameanTrace = 83;
constexpr int32_t kShownAlsoResultType = 69;
constexpr float kValueLimit = 1e15f;
constexpr int kValueTextSize = 64;
constexpr const char* kVolumeFlowStudy = "SOPID.GEN.Volume.Flow";
constexpr const char* kIMTTemplate = "IMTReportTemplate";
constexpr const char* kIVFTemplate = "IVFReportTemplate";
constexpr const char* kSETemplate = "SEReportTemplate";
constexpr int32_t kIMTOpId = 114001;
constexpr const char* kSWEIRatioOps[] = {"B.MOPID.GEN.ElasRatio.A", "B.MOPID.GEN.ElasRatio.B",
                                         "B.MOPID.GEN.DirectionalRatio.D1", "B.MOPID.GEN.DirectionalRatio.D2"};

// Packs an address into the integer parameter of a message. No ownership moves with it, and
// callers here pass addresses of locals, so a receiver must not keep the pointer once the sending
// function has returned.
template <class T>
long long AsParam(T* p_value)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p_value));
}

// The cast is unchecked: T has to be the type the receiver answered with. A zero answer becomes a
// null pointer, which callers can test.
template <class T>
T* FromAnswer(long long n_answer)
{
    return reinterpret_cast<T*>(static_cast<intptr_t>(n_answer));
}

long long SendToObject(int n_object, int n_message, short n_wparam, long long n_lparam)
{
    UObject sender(nullptr, 0);
    return sender.SendSyncMessage(n_object, n_message, n_wparam, n_lparam);
}

void Publish(int n_message, short n_wparam, long long n_lparam)
{
    UObject sender(nullptr, 0);
    sender.PublishMessage(n_message, n_wparam, n_lparam);
}

bool IsStepControllerClass(const UBaseMeasController* p_controller)
{
    // The name is compared exactly, so a class that reports a name of its own is left out even
    // where a dynamic_cast to UStepController would succeed.
    return std::strcmp(p_controller->GetClassName(), "StepController") == 0;
}

// Marks the ruler of a measure step controller as no longer editable.
void LockRuler(UBaseMeasController* p_controller)
{
    // A null controller, one of another class and one without a ruler all end in the assert, and
    // no message is sent for them.
    auto* p_meas = dynamic_cast<UMeasStepController*>(p_controller);
    if (p_meas == nullptr || !p_meas->HasRulerController())
    {
        UException::Assert("m_pRulerController", "", __FILE__, __LINE__);
        return;
    }
    SendToObject(UMeasResultAssignControl::s_nMeasLayerId, UMeasResultAssignControl::s_nMsgRulerReadOnly, 0,
                 p_meas->GetRulerId());
}

// The unique name of a displayed result item of the op holds a TAMEAN of
// the volume flow.
bool IsVolFlowTamean(UBaseMeasItemDefEx* p_item)
{
    const std::string str_name = UMeasDefManagerEx::GetInstance()->GetMeasItemUniquename(p_item);
    // Both spellings count, with a dot and with an underscore, at any position in the name.
    return str_name.find("VolFlow.TAMEAN") != std::string::npos ||
           str_name.find("VolFlow_TAMEAN") != std::string::npos;
}
} // namespace

// --- assignment ---------------------------------------------------------------

UBaseMeasOpDef* UMeasResultAssignControl::FindOp(int32_t n_op_id)
{
    return UMeasDefManagerEx::GetInstance()->GetOpItemById(n_op_id);
}

// Null gives false, so an op can be passed without a test before it.
bool UMeasResultAssignControl::IsGeneralVolumeFlow(UBaseMeasOpDef* p_op)
{
    return p_op != nullptr && UMeasDefManagerEx::GetInstance()->GetMeasItemUniquename(p_op) == kVolumeFlowStudy;
}

// Finds the group's controller and, with b_prepare, swaps it for the one an assignment writes to.
// The answer may point at the object in p_temporary, so the caller must hold that as long as it
// uses the answer. Null means that nothing was found or that the preparation failed.
UBaseMeasController* UMeasResultAssignControl::GetController(int32_t n_group_id, int32_t n_channel,
                                                             const std::vector<UMeasResultItem>& results,
                                                             UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_dst,
                                                             bool b_prepare,
                                                             std::unique_ptr<UStepController>& p_temporary)
{
    UMeasControllerFinder finder(n_group_id, n_channel, results);
    UBaseMeasController* p_found = finder.GetMeasController(p_src);
    // A detached controller has to be taken before the finder goes out of scope, since the finder
    // deletes what it still owns and p_found would dangle.
    p_temporary = finder.TakeCreatedController();
    if (!b_prepare || p_found == nullptr)
        return p_found;
    UBaseMeasController* p_answer = p_found;
    if (p_found->GetMeasId() == s_nAutoCalcOpId)
        p_answer = PrepareAutoCalcControllerCopy(p_found, p_src, p_dst);
    else if (IsGeneralVolumeFlow(p_src))
        p_answer = PrepareAssignStepControllerForVolFlow(n_group_id, p_found, p_src, p_dst);
    // A different answer, null included, means the caller will not use the controller found above,
    // so a detached one is deleted here. When the answer is p_found itself, it has to survive.
    if (p_answer != p_found)
        p_temporary.reset();
    return p_answer;
}

// Gets another step controller from the measurement manager and gives it the results of the
// automatic calculation, whose own window is then cleared. Null comes back for any other
// controller, for a zero answer from the manager and for an empty result.
UStepController* UMeasResultAssignControl::PrepareAutoCalcControllerCopy(UBaseMeasController* p_controller,
                                                                         UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_dst)
{
    if (p_controller == nullptr || p_controller->GetMeasId() != s_nAutoCalcOpId)
        return nullptr;
    auto* p_copy = FromAnswer<UStepController>(SendToObject(
        s_nMeasManagerId, s_nMsgAutoCalcCopy, ShouldDrawMeanLine(p_src, p_dst) ? 1 : 0, s_nAutoCalcOpId));
    if (p_copy == nullptr || p_controller->GetResult().empty())
        return nullptr;
    // The results are copied before anything of the source is cleared, so the copy does not depend
    // on what the clearing leaves behind.
    p_copy->GetResult() = p_controller->GetResult();
    Publish(s_nMsgAutoCalcRulersClear, 1, 0);
    p_controller->ClearResultWindow();
    return p_copy;
}

// True when the source has a result of type 54 or 83 and the target can take it. A null target
// passes on the source alone. Otherwise the target needs a result of type 54 or one whose unique
// name marks it as a volume flow TAMEAN; a source and a target that both have only type 83 give
// false unless the name matches.
bool UMeasResultAssignControl::ShouldDrawMeanLine(UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_dst)
{
    if (p_src == nullptr)
        return false;
    bool b_tamean = false;
    UMeasOpDef::OpResult it_src(p_src, true);
    while (!b_tamean && it_src.Next())
        b_tamean = it_src.CurrentType() == kTamean || it_src.CurrentType() == kTameanTrace;
    if (!b_tamean)
        return false;
    if (p_dst == nullptr)
        return true;
    UMeasOpDef::OpResult it_dst(p_dst, true);
    while (it_dst.Next())
    {
        if (it_dst.CurrentType() == kTamean)
            return true;
        if (it_dst.CurrTarget() != nullptr && IsVolFlowTamean(it_dst.CurrTarget()))
            return true;
    }
    return false;
}

UStepController* UMeasResultAssignControl::PrepareAssignStepControllerForVolFlow(int32_t n_group_id,
                                                                                 UBaseMeasController* p_controller,
                                                                                 UBaseMeasOpDef* p_src,
                                                                                 UBaseMeasOpDef* p_dst)
{
    // The target's node id is the key of the map sent below, so a null target ends here.
    if (p_controller == nullptr || p_dst == nullptr)
        return nullptr;
    std::vector<UStepController*> vec_subs;
    for (UBaseMeasController* p_sub : UVolFlowMeasResultAssignStrategy::GetVolFlowSubController(n_group_id, p_src))
        vec_subs.push_back(dynamic_cast<UStepController*>(p_sub));
    // The map lives on this stack frame. That works because the send is synchronous: the receiver
    // reads it before this function returns.
    std::map<int32_t, std::vector<UStepController*>> map_controllers{{p_dst->GetNodeId(), vec_subs}};
    return FromAnswer<UStepController>(SendToObject(s_nMeasManagerId, s_nMsgAssignVolFlow, 0, AsParam(&map_controllers)));
}

bool UMeasResultAssignControl::SaveResult(int32_t n_group_id, int32_t n_channel,
                                          const std::vector<UMeasResultItem>& results, UBaseMeasOpDef* p_src,
                                          UBaseMeasOpDef* p_dst, const std::vector<UMeasResultItemProperty>& properties)
{
    UMeasParamMng* p_params = UMeasParamMng::GetInstance();
    // The wall setting is shared, and the loop below may change it for this assignment. It is put
    // back at the end, so a return added in between would leave the wall of the assigned result in
    // force.
    const int n_wall = p_params->GetMeasWallQualifier();
    if (p_src != nullptr && p_src->HasParameter(kDrawMeanLineParam))
    {
        // Wall and angle must be set before the strategy runs. If a category occurs twice, the
        // last property wins.
        for (const UMeasResultItemProperty& property : properties)
        {
            if (property.m_nCategory == s_nCategoryAngle)
                p_params->SetMeasAngle(property.m_nValue);
            else if (property.m_nCategory == s_nCategoryWall)
                p_params->SetMeasWall(property.m_nValue);
        }
    }

    bool b_saved = false;
    const std::vector<UBaseMeasController*> vec_subs =
        UVolFlowMeasResultAssignStrategy::GetVolFlowSubController(n_group_id, p_src);
    // The study makes a new controller for a volume-flow assignment: it is
    // not asked for one when nothing of the study would move onto it.
    const bool b_volume_flow = p_src != nullptr && !p_src->IsMeasOp() && !p_src->IsCalcOp() &&
                               IsGeneralVolumeFlow(p_src);
    if (!b_volume_flow || UVolFlowMeasResultAssignStrategy::HasMatchedResult(vec_subs, p_src, p_dst))
    {
        // Declared in this block so that a detached controller lives through the strategy call and
        // is deleted right after it.
        std::unique_ptr<UStepController> p_temporary;
        UBaseMeasController* p_controller =
            GetController(n_group_id, n_channel, results, p_src, p_dst, true, p_temporary);
        // The source op alone picks the strategy: simple for a measure op, composite for a
        // calculation, volume flow for the study. The flag is false for the first two kinds, so
        // the cases cannot overlap. Another kind of source saves nothing.
        if (p_controller == nullptr || p_src == nullptr)
            b_saved = false;
        else if (p_src->IsMeasOp())
            b_saved = USimpleMeasResultAssignStrategy().SaveResult(p_controller, p_src, p_dst);
        else if (p_src->IsCalcOp())
            b_saved = UCompositeMeasResultAssignStrategy().SaveResult(p_controller, p_src, p_dst);
        else if (b_volume_flow)
            b_saved = UVolFlowMeasResultAssignStrategy().SaveVolFlowResult(p_controller, vec_subs, p_src, p_dst);
    }
    p_params->SetMeasWall(n_wall);
    return b_saved;
}

bool UMeasResultAssignControl::CanExecuteAssignAction(int32_t n_group_id, int32_t n_channel,
                                                      const std::vector<UMeasResultItem>& results,
                                                      UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_dst)
{
    if (p_src == nullptr)
        return false;
    // Calculations and the volume flow study are accepted without looking for a controller; only a
    // measure op is checked against its results.
    if (p_src->IsCalcOp() || IsGeneralVolumeFlow(p_src))
        return true;
    if (!p_src->IsMeasOp())
        return false;
    std::unique_ptr<UStepController> p_temporary;
    // Passing false for b_prepare keeps this a query: no copy is requested and the result window
    // of the automatic calculation is not cleared.
    UBaseMeasController* p_controller = GetController(n_group_id, n_channel, results, p_src, p_dst, false, p_temporary);
    return USimpleMeasResultAssignStrategy().CanExecuteAssignAction(p_controller, p_src, p_dst);
}

// Three conditions are tested in turn: a nonzero answer from the result window, both ops known to
// the definition manager, and a match between them.
bool UMeasResultAssignControl::CanAssignToAutoCalc(int32_t n_dst_op_id)
{
    if (SendToObject(s_nResultWindowId, s_nMsgAssignableGroup, 0, 0) == 0)
        return false;
    UBaseMeasOpDef* p_dst = FindOp(n_dst_op_id);
    UBaseMeasOpDef* p_auto_calc = FindOp(s_nAutoCalcOpId);
    if (p_dst == nullptr || p_auto_calc == nullptr)
        return false;
    return UMatchHelperWrapper::IsMatch(p_auto_calc, p_dst, {});
}

bool UMeasResultAssignControl::SaveAutoCalcResult(int32_t n_dst_op_id)
{
    // The check is repeated here, so a caller need not have asked CanAssignToAutoCalc first.
    if (!CanAssignToAutoCalc(n_dst_op_id))
        return false;
    // There is no group id on this path, so the controller comes from the measurement manager and
    // not from UMeasControllerFinder.
    auto* p_auto_calc =
        FromAnswer<UBaseMeasController>(SendToObject(s_nMeasManagerId, s_nMsgAutoCalcController, 0, 0));
    if (p_auto_calc == nullptr)
        return false;
    // CanAssignToAutoCalc has just found both ops, so these lookups are not tested again.
    UBaseMeasOpDef* p_dst = FindOp(n_dst_op_id);
    UBaseMeasOpDef* p_auto_calc_op = FindOp(s_nAutoCalcOpId);
    UStepController* p_copy = PrepareAutoCalcControllerCopy(p_auto_calc, p_auto_calc_op, p_dst);
    if (p_copy == nullptr)
        return false;
    return USimpleMeasResultAssignStrategy().SaveResult(p_copy, p_auto_calc_op, p_dst);
}

void UMeasResultAssignControl::ChangeColor(int32_t n_group_id, int n_color)
{
    // Only a live controller is recoloured. No detached one is built for this, and the automatic
    // calculation is left out.
    auto* p_controller = dynamic_cast<UStepController*>(UMeasControllerFinder::GetControllerByGroupId(n_group_id));
    if (p_controller == nullptr || p_controller->GetMeasId() == s_nAutoCalcOpId)
        return;
    p_controller->ChangeRulerColor(n_color);
}

void UMeasResultAssignControl::UpdateRestData(UBaseMeasController* p_controller)
{
    UMeasResultAssignStrategy::UpdateRestData(p_controller);
}

// --- renaming -------------------------------------------------------------------

bool UMeasResultAssignControl::Rename(int32_t n_group_id, int32_t n_channel,
                                      const std::vector<UMeasResultItem>& results, UBaseMeasOpDef* p_src,
                                      const std::string& str_text)
{
    if (p_src == nullptr)
        return false;
    if (p_src->IsStudyOp() && IsGeneralVolumeFlow(p_src))
    {
        // For the study, each sub controller is renamed with its old names kept, so results
        // sharing the new text stay distinguishable. If no item was renamed, nothing is published
        // and the answer is false.
        int32_t n_renamed = 0;
        for (UBaseMeasController* p_sub :
             UVolFlowMeasResultAssignStrategy::GetVolFlowSubController(n_group_id, p_src))
            n_renamed += ModifyController(p_sub, true, str_text);
        if (n_renamed > 0)
        {
            Publish(s_nMsgVolFlowReset, 0, 0);
            Publish(s_nMsgResultRefresh, 0, 0);
        }
        return n_renamed > 0;
    }

    std::unique_ptr<UStepController> p_temporary;
    // There is no target op in a rename. For the automatic calculation this means that
    // ShouldDrawMeanLine decides by the source alone.
    UBaseMeasController* p_controller = GetController(n_group_id, n_channel, results, p_src, nullptr, true, p_temporary);
    int32_t n_renamed = 0;
    if (p_controller != nullptr)
    {
        if (p_src->IsMeasOp())
        {
            LockRuler(p_controller);
        }
        else if (p_src->IsCalcOp())
        {
            if (auto* p_calc = dynamic_cast<UCalcStepController*>(p_controller))
            {
                // For a calculation the rulers to lock are those of its sub controllers, not one
                // of its own.
                for (UStepController* p_sub : p_calc->SubControllers())
                    LockRuler(p_sub);
            }
        }
        n_renamed = ModifyController(p_controller, NeedAddOldName(p_src), str_text);
    }
    // Unlike the study branch above, this refresh goes out even when nothing was renamed.
    Publish(s_nMsgResultRefresh, 0, 0);
    const int32_t n_src_id = p_src->GetNodeId();
    // These three source ops reset the volume flow as well, just as renaming the study does.
    if (n_src_id == 114175 || n_src_id == 114176 || n_src_id == 114366)
        Publish(s_nMsgVolFlowReset, 0, 0);
    return n_renamed > 0;
}

int32_t UMeasResultAssignControl::ModifyController(UBaseMeasController* p_controller, bool b_keep,
                                                   const std::string& str_text)
{
    // Null counts as nothing renamed, so results of a failed lookup can be passed in.
    if (p_controller == nullptr)
        return 0;
    int32_t n_renamed = 0;
    auto* p_calc = dynamic_cast<UCalcStepController*>(p_controller);
    if (p_calc != nullptr && IsStepControllerClass(p_controller) && p_calc->IsCalcController())
    {
        // Sub controllers are renamed before their parent and the counts are added up: two subs
        // with one item each under a parent with one item give 3.
        for (UStepController* p_sub : p_calc->SubControllers())
            n_renamed += ModifyController(p_sub, b_keep, str_text);
    }
    return n_renamed + ModifyMeasController(p_controller, b_keep, str_text);
}

int32_t UMeasResultAssignControl::ModifyMeasController(UBaseMeasController* p_controller, bool b_keep,
                                                       const std::string& str_text)
{
    UMeasResultGroup group;
    std::set<int32_t> set_excluded;
    // Fills the group and the ids of the items that are to stay out of the published group. Those
    // items are still renamed and stored with the rest.
    p_controller->PrepareGroupDataForAssign(group, set_excluded);
    group.m_uid = p_controller->GetUID();
    // This snapshot has to precede the renaming, because ModifyGroupData may erase items that are
    // needed again further down.
    const UMeasResultGroup unchanged(group);

    UpdateRestData(p_controller);
    const int32_t n_renamed = ModifyGroupData(group, b_keep, str_text);
    SaveGroupData(group);

    // The filter works on a second copy after saving, so excluded items reach the database but are
    // not published as valid results.
    UMeasResultGroup published(group);
    std::erase_if(published.m_vecItem,
                  [&](const UMeasResultItem& item) { return set_excluded.count(item.GetItemId()) > 0; });
    if (published.m_nMeasId == s_nRenamedSWEIRatioOpId)
    {
        // The items of the other elasticity type stay in the window, not
        // shown as results.
        for (const UMeasResultItem& item : unchanged.m_vecItem)
        {
            // Items are matched by id. Those erased during renaming and those excluded above both
            // return here, under their old names. With items 1, 2 and 3, where 2 was erased and 3
            // excluded, the published group holds 1 as renamed, then 2 and 3 marked invalid.
            const bool b_present = std::any_of(published.m_vecItem.begin(), published.m_vecItem.end(),
                                               [&](const UMeasResultItem& kept) {
                                                   return kept.GetItemId() == item.GetItemId();
                                               });
            if (b_present)
                continue;
            UMeasResultItem& added = published.m_vecItem.emplace_back(item);
            added.m_bValid = false;
        }
    }
    auto* p_step = dynamic_cast<UStepController*>(p_controller);
    // The backup is written only while there is none, so a later rename does not replace the first
    // one.
    if (p_step != nullptr && IsStepControllerClass(p_controller) && p_step->GetBackupResultGroup() == nullptr)
        p_step->BackUpAssignResult(published);
    Publish(s_nMsgResultGroup, 0, AsParam(&published));
    UpdateRestData(p_controller);
    // The op id changes last, so that every step above still sees the controller under its former
    // op.
    p_controller->SetMeasId(s_nRenamedOpId);
    return n_renamed;
}

int32_t UMeasResultAssignControl::ModifyGroupData(UMeasResultGroup& group, bool b_keep, const std::string& str_text)
{
    // Kept apart because the group's own id is overwritten below, while the tests need the former
    // op.
    const int32_t n_op_id = group.m_nMeasId;
    if (UMeasDefFacade::IsUniqueNameMatched(n_op_id, kSWEIRatioOps, static_cast<int32_t>(std::size(kSWEIRatioOps))))
        return ModifySWEIRatioGroupData(group, b_keep, str_text);
    const bool b_imt = UMeasDefFacade::IsIMTOp(n_op_id);
    group.m_nMeasId = UMeasDefFacade::IsElasAppSTERatioOp(n_op_id) ? s_nRenamedSWEIRatioOpId : s_nRenamedOpId;
    int32_t n_renamed = 0;
    for (UMeasResultItem& item : group.m_vecItem)
    {
        // A null name is taken as empty, since a std::string must not be built from null.
        std::string str_name = b_keep && item.m_szName != nullptr ? item.m_szName : "";
        UMeasBasicUtils::ConvertToUTF8Str(str_name);
        if (b_imt)
        {
            item.m_bMarked = true;
            char sz_side[s_nCaptionSize] = "";
            char sz_wall[s_nCaptionSize] = "";
            char sz_angle[s_nCaptionSize] = "";
            ComposeQualifierName(item, sz_side, sz_wall, sz_angle);
            const std::string str_qualifier = std::string(sz_wall) + sz_angle;
            // The qualifiers go in after the first word, and each caption already ends in a blank.
            // With "Near " and "90 ", the name "Avg IMT" becomes "Avg Near 90 IMT", while "IMT",
            // having no blank, becomes "Near 90 IMT".
            const size_t n_blank = str_name.find(' ');
            if (!str_name.empty() && n_blank != std::string::npos)
                str_name.insert(n_blank + 1, str_qualifier);
            else
                str_name.insert(0, str_qualifier);
        }
        // The separating blank is added only if there is something to separate: the text "Left"
        // gives "Left IMT*" with the name "IMT", and "Left*" without one.
        if (!str_name.empty())
            str_name.insert(0, " ");
        item.SetName((str_text + str_name + "*").c_str());
        // The former result id is replaced before SaveGroupData uses this field as the item id of
        // the database row.
        item.m_resultUID = UGUID();
        ++n_renamed;
    }
    return n_renamed;
}

int32_t UMeasResultAssignControl::ModifySWEIRatioGroupData(UMeasResultGroup& group, bool b_keep,
                                                           const std::string& str_text)
{
    group.m_nMeasId = s_nRenamedSWEIRatioOpId;
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    // Without an image interface, type 0 is assumed.
    const int n_image_type = p_img != nullptr ? p_img->GetSWEIElasType() : 0;
    int32_t n_renamed = 0;
    for (auto it = group.m_vecItem.begin(); it != group.m_vecItem.end();)
    {
        int32_t n_type = 0;
        // An item is dropped only if its elasticity type is known and differs from that of the
        // image. Items for which the lookup fails stay and are renamed.
        if (UMeasDefFacade::GetSWEIMeasItemType(it->GetItemId(), n_type) && n_type != n_image_type)
        {
            // The iterator returned by erase already points at the next item, so it must not be
            // advanced again. Dropped items are not counted.
            it = group.m_vecItem.erase(it);
            continue;
        }
        std::string str_name = str_text;
        if (b_keep && it->m_szName != nullptr && it->m_szName[0] != '\0')
            str_name += std::string(" ") + it->m_szName;
        it->SetName((str_name + "*").c_str());
        it->m_resultUID = UGUID();
        ++n_renamed;
        ++it;
    }
    return n_renamed;
}

// Tells whether the new text alone would leave several results with the same name. A null op and
// ops other than measure ops keep their old names; a measure op does so only with two or more
// counted results.
bool UMeasResultAssignControl::NeedAddOldName(UBaseMeasOpDef* p_op)
{
    if (p_op == nullptr || !p_op->IsMeasOp())
        return true;
    int32_t n_counted = 0;
    UMeasOpDef::OpResult it(p_op, false);
    while (it.Next())
    {
        // A result of type 69 counts even when it is not displayed.
        if (it.CurrentIsDispaly() || it.CurrentType() == kShownAlsoResultType)
            ++n_counted;
    }
    return n_counted > 1;
}

void UMeasResultAssignControl::ComposeQualifierName(const UMeasResultItem& item, char* sz_side, char* sz_wall,
                                                    char* sz_angle)
{
    // Text too long for the buffer is cut, and a null caption gives a single blank. The buffers
    // must hold s_nCaptionSize bytes and start out as empty strings, because a category without a
    // property leaves its buffer untouched.
    const auto write = [](char* sz_buffer, const char* sz_text) {
        std::snprintf(sz_buffer, s_nCaptionSize, "%s ", sz_text != nullptr ? sz_text : "");
    };
    for (const UMeasResultItemProperty& property : item.m_vecProperty)
    {
        if (property.m_nCategory == s_nCategorySide)
        {
            if (property.m_nValue == 1)
                write(sz_side, NLSTranslate(const_cast<char*>("Lt")));
            else if (property.m_nValue == 2)
                write(sz_side, NLSTranslate(const_cast<char*>("Rt")));
            else
                UException::Assert("false", "", __FILE__, __LINE__);
        }
        else if (property.m_nCategory == s_nCategoryWall)
        {
            write(sz_wall, UMeasQualInfoWrapper::GetQualValueCaption(property.m_nCategory, property.m_nValue));
        }
        else if (property.m_nCategory == s_nCategoryAngle)
        {
            write(sz_angle, UMeasQualInfoWrapper::GetQualValueCaption(property.m_nCategory, property.m_nValue));
        }
        else
        {
            UException::Assert("false", "", __FILE__, __LINE__);
        }
    }
}

void UMeasResultAssignControl::SaveGroupData(const UMeasResultGroup& group)
{
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    UGUID exam_mode = p_img != nullptr ? p_img->GetCurExamMode() : UGUID(0);
    // The service keeps the current template; it is not ours.
    const auto* p_template =
        FromAnswer<UReportTemplate>(SendToObject(s_nStudyDBServiceId, s_nMsgTemplateOfExam, 1, AsParam(&exam_mode)));
    UDBMeasManage* p_db = UMeasDataManager::Instance()->GetCurMeasDB();
    // Without a template there is no report name to store the rows under, and without a database
    // nowhere to put them.
    if (p_template == nullptr || p_db == nullptr)
        return;
    std::string str_report = p_template->GetName();
    // Groups are not stored from here while one of these two templates is current.
    if (str_report == kIVFTemplate || str_report == kSETemplate)
        return;
    // The first item decides for the whole group: if the op id in its key is 114001, all rows are
    // stored under the IMT template.
    if (!group.m_vecItem.empty() && UMeasResultItem::GetMeasOpId(group.m_vecItem.front().m_szKey) == kIMTOpId)
        str_report = kIMTTemplate;
    for (const UMeasResultItem& item : group.m_vecItem)
    {
        UMeasDBAssignData::Data row;
        row.mItemId = item.m_resultUID;
        row.m_strRptName = str_report;
        row.m_bEdit = false;
        row.m_uControllerUID = group.m_uid;
        // An item with a name and a value is stored only if its value could be turned into text.
        // An item lacking either is stored as a row with just its ids and the report name.
        if (item.m_szName != nullptr && item.m_pValue != nullptr)
        {
            row.m_strName = item.m_szName;
            if (ExtractResultData(item, row))
                p_db->SaveAssignedData(UMeasDBAssignData(row));
        }
        else
        {
            p_db->SaveAssignedData(UMeasDBAssignData(row));
        }
    }
}

bool UMeasResultAssignControl::ExtractResult(const UMeasResultItem& item, UMeasDBAssignData::Data& row)
{
    // An item without a name or a value counts as success and leaves the row as it was.
    if (item.m_szName == nullptr || item.m_pValue == nullptr)
        return true;
    row.m_strName = item.m_szName;
    return ExtractResultData(item, row);
}

bool UMeasResultAssignControl::ExtractResultData(const UMeasResultItem& item, UMeasDBAssignData::Data& row)
{
    const int32_t n_item_id = item.GetItemId();
    const UBaseMeasItemDefEx* p_def = UMeasDefManagerEx::GetInstance()->GetItemById(n_item_id);
    // The user's unit applies if the item is defined; otherwise the value keeps its own unit, and
    // the conversions below go from that unit to itself.
    const int32_t n_unit = p_def != nullptr ? p_def->GetUserUnit() : item.m_nUnit;
    std::string str_value;
    const UMeasValue* p_value = item.m_pValue;
    // The -1 keeps a null value from being dereferenced and sends it to the default case.
    switch (p_value != nullptr ? p_value->GetType() : -1)
    {
    case MEAS_VALUE_FLOAT:
    {
        float f_value = 0.0f;
        p_value->GetFloatValue(f_value);
        // Written as a negated range test so that NaN, which fails both comparisons, is rejected
        // too. The text then stays empty and the function returns false.
        if (!(f_value > -kValueLimit && f_value < kValueLimit))
            break;
        const float f_converted = UUnitConverter::Convert(item.m_nUnit, f_value, n_unit);
        if (!UUnitConverter::InUnitRange(f_converted, n_unit))
        {
            // A value outside the unit's range still counts as a result: the text is not empty, so
            // the row is stored with a question mark.
            str_value = "?";
            break;
        }
        // Item ids 114003 to 114006 are shown with two digits whatever their unit prescribes.
        const int n_digits = n_item_id >= 114003 && n_item_id <= 114006 ? 2 : UUnitConverter::GetUnitDigits(n_unit);
        char sz_text[kValueTextSize] = "";
        UStrConvertor::fToChar2(f_converted, n_digits, kValueTextSize, sz_text);
        str_value = sz_text;
        break;
    }
    case MEAS_VALUE_INT:
    {
        int n_value = 0;
        p_value->GetIntValue(n_value);
        // The converted number is cut toward zero, not rounded: 7.9 becomes 7.
        const float f_converted =
            static_cast<float>(static_cast<int>(UUnitConverter::Convert(item.m_nUnit, static_cast<float>(n_value), n_unit)));
        if (!UUnitConverter::InUnitRange(f_converted, n_unit))
        {
            str_value = "?";
            break;
        }
        char sz_text[kValueTextSize] = "";
        UStrConvertor::fToChar(f_converted, sz_text);
        str_value = sz_text;
        break;
    }
    case MEAS_VALUE_HR:
    {
        int n_rate = 0;
        int16_t n_cycle = 0;
        p_value->GetHRValue(n_rate, n_cycle);
        // The two numbers are joined without unit conversion: 72 and 3 give "72(3)".
        str_value = std::to_string(n_rate) + "(" + std::to_string(n_cycle) + ")";
        break;
    }
    default:
        UException::Assert("false", "", __FILE__, __LINE__);
        break;
    }
    // The row gets its value and unit even on failure, so callers must go by the return value.
    row.m_strValue = str_value;
    row.m_nUnit = n_unit;
    return !str_value.empty();
}
