/*
 * Runs the top of the measurement tree: it answers messages and child requests, switches between
 * packages and applies commands to the whole tree by sending functors through Travel. The packages
 * are its children, and the current child determines the package id and the application flag. The
 * list of active groups, oldest activation first, sets the order of recalculation, and the
 * remembered application package can replace the default one. Several commands delete controllers,
 * so pointers gathered before such a step must be gathered again after it.
 */
#include "UMeasControlRootElement.h"

#include "UAutoCalcFindFunctor_V2.h"
#include "UChildMessage.h"
#include "UClearControllersOfStudy.h"
#include "UClearMenuFunctor.h"
#include "UControllerCreateInfo.h"
#include "UControllerDataStrategy.h"
#include "UCurProgressParam.h"
#include "UDBMeasManage.h"
#include "UDataBaseDataStrategy.h"
#include "UException.h"
#include "UFindAllControllerFunctor.h"
#include "UFindNonCurrentControllerFunctor.h"
#include "UFinishMeasFunctor.h"
#include "UGUID.h"
#include "UKeenFHRFindFunctor.h"
#include "UMail.h"
#include "UMeasDataManager.h"
#include "UMeasDefManagerEx.h"
#include "UMeasEmptyPackage.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasPackDefEx.h"
#include "UMeasPackage.h"
#include "UMeasPackageQuery.h"
#include "UMeasParamMng.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasStudy.h"
#include "UMeasStudyState.h"
#include "UMessage.h"
#include "URulerShadowFunctor.h"
#include "UStartedMeasFinder.h"
#include "UStepController.h"
#include "UStrainShadowFunctor.h"
#include "UStrainShellFunctor.h"
#include "UStrainUpdateFunctor.h"
#include "UStudyStateSet.h"
#include "UTreeNodeTest.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int s_nRootLayerId = 2469;
constexpr int s_nRootManagerId = 2471;
constexpr int s_nRootResultWindowId = 2477;

// The package that a reset puts in place, and the empty package of the
// definitions.
constexpr int32_t s_nRootResetPackId = -1;
constexpr int32_t s_nRootEmptyPackId = 1000004;
// Default packages keep their place even when an application package is
// remembered.
constexpr int32_t s_nRootDefaultPackFirst = 1000001;
constexpr int32_t s_nRootDefaultPackLast = 1000003;
// The general region: a package of it is no application package.
constexpr int32_t s_nRootGeneralRegion = 1;

// The automatic-calculation controller's create information.
constexpr int32_t s_nRootAutoCalcItemId = 101;
constexpr int16_t s_nRootAutoCalcChannel = -1;
constexpr int32_t s_nRootAutoCalcGroupId = 1;
constexpr int32_t s_nRootAutoCalcExtra = 1;
constexpr int64_t s_nRootAutoCalcExtraData = 1;
// The published messages it listens to, in the order it subscribes.
constexpr int s_aRootAutoCalcSubscriptions[] = {5423, 5424, 5439, 5440, 5441, 5442, 5425};

// ROOT_MSG codes travel as messages, received here or sent to others. ROOT_REQ codes go from child
// to parent; ROOT_REQ_RETAINED is the one that this code itself issues, through a controller.
enum : int
{
    ROOT_MSG_RECALCULATE = 5435,
    ROOT_MSG_PACKAGE_CMD = 5402,
    ROOT_MSG_PACKAGE_SWITCHED = 5403,
    ROOT_MSG_CREATE_AUTO_CALC = 5443,
    ROOT_MSG_TREE_RESET = 5458,
    ROOT_MSG_ITEM_STATE = 5376,
    ROOT_MSG_SWITCH_PACKAGE = 26129,
    ROOT_MSG_FORGET_APP_PACKAGE = 26131,
    ROOT_MSG_TRAVEL = 26157,
    ROOT_MSG_CONTINUE = 26159,
    ROOT_MSG_FINISH_ALL = 26161,
    ROOT_MSG_CLEAR_ALL_KEEP = 26262,
    ROOT_MSG_CLEAR_ALL = 26263,
    ROOT_MSG_CLEAR_SCREEN = 26264,
    ROOT_MSG_STRAIN_SHELL = 26279,
    ROOT_MSG_STRAIN_SHADOW = 26280,
    ROOT_MSG_STRAIN_UPDATE = 26281,
    ROOT_MSG_RULER_SHADOW = 26282,
    ROOT_MSG_RECOVER_BEGIN = 26300,
    ROOT_MSG_RESET_CHANNEL = 26305,
    ROOT_MSG_AUTO_CALC = 26306,
    ROOT_MSG_PACKAGE_ID = 26307,
    ROOT_MSG_GROUP_ORDER = 26315,
    ROOT_MSG_RECOVER_END = 26335,
    ROOT_MSG_MEAS_TYPE = 26336,
    ROOT_MSG_RECOVER = 26337,
    ROOT_MSG_LAYER_RESET = 26346,
    ROOT_MSG_LAYER_CLEARED = 26662,

    ROOT_REQ_TRAVEL = 26552,
    ROOT_REQ_TRAVEL_CURRENT = 26553,
    ROOT_REQ_DELETE_ALL = 26554,
    ROOT_REQ_RETAINED = 26556,
    ROOT_REQ_GROUP_ACTIVE = 26568,
    ROOT_REQ_GROUP_ORDER = 26571,
    ROOT_REQ_DEFAULT_ALLOWED = 26585,
};

// Package commands of 5402, by wParam.
enum : int
{
    ROOT_PACK_NEXT = 2,
    ROOT_PACK_PREV = 3,
    ROOT_PACK_SWITCH = 4,
    ROOT_PACK_CURRENT = 9,
    ROOT_PACK_LIST = 18,
    ROOT_PACK_PROGRESS = 34,
    ROOT_PACK_PERCENT = 35,
};
// wParam of 5403 after a package command switched the package.
constexpr short s_nRootSwitchedByCommand = 25;
// wParam of 26662: the layer's measurements were cleared.
constexpr short s_nRootLayerClearedAll = 3;

// Shared by all roots. While it is null, CreateAutoCalcController does nothing.
UMeasControlRootElement::AutoCalcCreator s_fnRootAutoCalcCreator = nullptr;

// Message parameters carry pointers as integers, and the step through intptr_t matches the pointer
// width of the platform. Nothing checks the type, so T must be the one the sender used.
template <class T>
T* RootFromParam(long long n_param)
{
    return reinterpret_cast<T*>(static_cast<intptr_t>(n_param));
}

template <class T>
long long RootToParam(T* p_value)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p_value));
}

// Goes by the controller's name, not its class; a controller without a name does not match.
bool RootIsAutoEF(UStepController* p_controller)
{
    const char* sz_name = p_controller->GetControllerName();
    return sz_name != nullptr && std::strcmp(sz_name, "AutoEFController") == 0;
}
} // namespace

// The study states live in a singleton that outlasts a root, so a new root resets them. The
// subscription made here is undone in the destructor.
UMeasControlRootElement::UMeasControlRootElement(UObject* p_parent, int32_t n_meas_id)
    : UMeasControlBaseElement(p_parent, n_meas_id)
{
    UStudyStateSet::Instance().Reset();
    SubscribeMessage(ROOT_MSG_RECALCULATE);
}

UMeasControlRootElement::~UMeasControlRootElement() { UnSubscribeMessage(ROOT_MSG_RECALCULATE); }

// Hands back the creator registered before, so a caller can put it back later. Passing null turns
// the creation off.
UMeasControlRootElement::AutoCalcCreator UMeasControlRootElement::RegisterAutoCalcCreator(AutoCalcCreator fn_creator)
{
    AutoCalcCreator fn_old = s_fnRootAutoCalcCreator;
    s_fnRootAutoCalcCreator = fn_creator;
    return fn_old;
}

// --- messages ------------------------------------------------------------------------

void UMeasControlRootElement::HandleSyncMessage(UMessage* p_msg)
{
    if (p_msg == nullptr || p_msg->Message != ROOT_MSG_RECALCULATE)
        return;
    // The sort puts groups activated later towards the end, so their controllers are refreshed
    // after those of earlier groups.
    std::vector<UStepController*> vec_controllers = FindRootControllers();
    SortControllers(vec_controllers);
    for (UStepController* p_controller : vec_controllers)
    {
        if (p_controller->IsCalcController())
            p_controller->NotifyResult();
        else
            p_controller->UpdateCalcResult();
    }
    // Marked as handled after the last controller is done; messages rejected at the top return
    // unmarked.
    UMail::MessageBeHandled(p_msg);
}

// Requests not known here go to UObject's version by a qualified call, so an override in a class
// between the two would not run.
void UMeasControlRootElement::HandleChildRequest(UChildMessage* p_request)
{
    switch (p_request->Message)
    {
    case ROOT_REQ_TRAVEL:
        TravelWithVisitor(p_request->LParam, false);
        break;
    case ROOT_REQ_TRAVEL_CURRENT:
        TravelWithVisitor(p_request->LParam, true);
        break;
    case ROOT_REQ_DELETE_ALL:
        ClearAllControllers(true);
        break;
    case ROOT_REQ_GROUP_ACTIVE:
        SetMeasControllerGroupId(p_request->WParam, p_request->LParam != 0);
        break;
    case ROOT_REQ_GROUP_ORDER:
        // The list sent is the root's own; the request's lParam (the
        // sender's group) is not read.
        if (m_lstGroupOrder.size() > 1)
            SendSyncMessage(s_nRootResultWindowId, ROOT_MSG_GROUP_ORDER, 0, RootToParam(&m_lstGroupOrder));
        break;
    case ROOT_REQ_DEFAULT_ALLOWED:
        // ResetMenuDesc lowers this flag while it selects a package, so a child that asks during
        // that time gets 0.
        p_request->Result = m_bEnableStartDefaultItem ? 1 : 0;
        break;
    default:
        UObject::HandleChildRequest(p_request);
        break;
    }
}

// The sender keeps ownership of the visitor: it is used for this one walk and neither stored nor
// deleted. Any results are left in the visitor for the sender to read.
void UMeasControlRootElement::TravelWithVisitor(long long n_param, bool b_current_only)
{
    auto* p_visitor = RootFromParam<UTravelFunctor>(n_param);
    ZUF_ASSERT(p_visitor);
    if (p_visitor == nullptr)
        return;
    if (b_current_only)
        TravelCurrentChild(this, *p_visitor);
    else
        Travel(this, *p_visitor);
}

void UMeasControlRootElement::OnMessage(UMessage* p_msg)
{
    if (p_msg == nullptr)
        return;
    switch (p_msg->Message)
    {
    case ROOT_MSG_PACKAGE_CMD:
        OnSwitchPackageMsg(p_msg);
        break;
    case ROOT_MSG_CREATE_AUTO_CALC:
        CreateAutoCalcController();
        break;
    case ROOT_MSG_SWITCH_PACKAGE:
        // A wParam of 0 asks for the qualifier reset, and any other value switches without it.
        SwitchPackage(static_cast<int32_t>(p_msg->LParam), p_msg->WParam == 0);
        break;
    case ROOT_MSG_FORGET_APP_PACKAGE:
        m_nLastAppPackId = 0;
        break;
    case ROOT_MSG_TRAVEL:
        TravelWithVisitor(p_msg->LParam, false);
        break;
    case ROOT_MSG_FINISH_ALL:
    {
        UFinishMeasFunctor finisher;
        Travel(this, finisher);
        break;
    }
    case ROOT_MSG_CLEAR_ALL_KEEP:
        p_msg->Result = OnClearAll(true) ? 1 : 0;
        break;
    case ROOT_MSG_CLEAR_ALL:
        p_msg->Result = OnClearAll(false) ? 1 : 0;
        break;
    case ROOT_MSG_CLEAR_SCREEN:
        OnClearScreen();
        break;
    case ROOT_MSG_STRAIN_SHELL:
    {
        // The thickness travels behind lParam; without it there is nothing
        // to apply.
        const auto* p_thickness = RootFromParam<const float>(p_msg->LParam);
        ZUF_ASSERT(p_thickness);
        if (p_thickness != nullptr)
            OnStrainShell(p_msg->WParam != 0, *p_thickness);
        break;
    }
    case ROOT_MSG_STRAIN_SHADOW:
        OnStrainShadow(p_msg->WParam != 0);
        break;
    case ROOT_MSG_STRAIN_UPDATE:
    {
        // The metric goes into the parameter manager before the walk, so a visitor reading it
        // there finds the new value. Shell and shadow settings come from the stored state, not
        // from the message.
        UMeasParamMng* p_params = UMeasParamMng::GetInstance();
        UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
        if (p_img != nullptr && p_img->GetElastoType() == 1)
            p_params->SetElasMetricParam(static_cast<QUAL_ELAS_METRIC_NUM>(p_img->GetSWEIElasType()));
        OnStrainUpdate(p_params->GetStrainShellState(), p_params->GetStrainShellThick(),
                       p_params->GetStrainShadowState(), true);
        break;
    }
    case ROOT_MSG_RULER_SHADOW:
        OnRulerShadow(p_msg->WParam != 0);
        break;
    case ROOT_MSG_AUTO_CALC:
        // The answer is a pointer that the receiver does not own, or 0 when the tree holds no such
        // controller.
        p_msg->Result = RootToParam(GetAutoCalcController());
        break;
    case ROOT_MSG_PACKAGE_ID:
        p_msg->Result = GetCurrPackId();
        break;
    case ROOT_MSG_MEAS_TYPE:
        p_msg->Result = GetMeasType();
        break;
    case ROOT_MSG_RECOVER:
        RecoverMeasure(p_msg);
        break;
    default:
        UMeasControlBaseElement::OnMessage(p_msg);
        break;
    }
}

void UMeasControlRootElement::OnSwitchPackageMsg(UMessage* p_msg)
{
    // Flag and id are read before any switch, so next and previous are counted from the package
    // that was current when the command arrived.
    const UMeasPackageQuery query(CurExamMode());
    const bool b_app = IsAppMeas();
    const int32_t n_current = GetCurrPackId();
    switch (p_msg->WParam)
    {
    case ROOT_PACK_SWITCH:
    case ROOT_PACK_NEXT:
    case ROOT_PACK_PREV:
    {
        int32_t n_target = static_cast<int32_t>(p_msg->LParam);
        if (p_msg->WParam == ROOT_PACK_NEXT)
            n_target = query.GetNextPackage(b_app, n_current);
        else if (p_msg->WParam == ROOT_PACK_PREV)
            n_target = query.GetPrevPackage(b_app, n_current);
        SwitchPackage(n_target, true);
        // Reports the id in force after the attempt, not n_target, because SwitchPackage keeps the
        // old package when the target has no definition. The message also goes out when nothing
        // changed.
        PublishMessage(ROOT_MSG_PACKAGE_SWITCHED, s_nRootSwitchedByCommand, GetCurrPackId());
        break;
    }
    case ROOT_PACK_CURRENT:
        p_msg->Result = n_current;
        break;
    case ROOT_PACK_PERCENT:
    {
        int n_count = 0;
        const int n_index = query.GetPackageIndex(b_app, n_current, n_count);
        // The index counts from 0, hence the + 1: index 1 of 4 gives 2 * 100 / 4 = 50, and index 3
        // gives 100. With no packages the result is 0 and the division is skipped.
        const int percent = n_count > 0 ? (n_index + 1) * 100 / n_count : 0;
        ZUF_ASSERT(0 <= percent && percent <= 100);
        p_msg->Result = percent;
        break;
    }
    case ROOT_PACK_PROGRESS:
    {
        auto* p_progress_param = RootFromParam<UCurProgressParam>(p_msg->LParam);
        ZUF_ASSERT(p_progress_param);
        if (p_progress_param == nullptr)
            break;
        UMeasPackDefEx* p_pack_def = UMeasDefManagerEx::GetInstance()->GetPackDef(n_current);
        const char* sz_caption = p_pack_def != nullptr ? p_pack_def->GetCaption() : nullptr;
        // A missing definition, a null caption and an empty one all become a single space.
        p_progress_param->SetParamText(sz_caption != nullptr && *sz_caption != '\0' ? sz_caption : " ");
        int n_count = 0;
        const int n_index = query.GetPackageIndex(b_app, n_current, n_count);
        p_progress_param->SetTotal(n_count);
        p_progress_param->SetCurrentValue(n_index);
        break;
    }
    case ROOT_PACK_LIST:
    {
        GetCurExamModePackage(query);
        // The current package id travels back behind lParam; without a
        // place to write it only the list is answered.
        auto* p_pack_id = RootFromParam<int32_t>(p_msg->LParam);
        ZUF_ASSERT(p_pack_id);
        // After a reset the current id is -1, which stands for the placeholder package, so the
        // default package is reported instead.
        if (p_pack_id != nullptr)
            *p_pack_id = n_current == s_nRootResetPackId ? query.GetDefaultMeasPack(b_app) : n_current;
        // The array remains the root's and is replaced by the next list command, so a receiver
        // must copy what it wants to keep.
        p_msg->Result = RootToParam(m_pExamModePackages.get());
        break;
    }
    default:
        break;
    }
}

// --- packages ------------------------------------------------------------------------

UGUID UMeasControlRootElement::CurExamMode()
{
    // Without an image interface a default-constructed mode is returned, so callers can still
    // build their query.
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    ZUF_ASSERT(p_img);
    return p_img != nullptr ? p_img->GetCurExamMode() : UGUID();
}

UMeasPackage* UMeasControlRootElement::GetCurPackage() const
{
    // Null both when there is no current child and when it is of another kind; GetCurrPackId then
    // answers -1 and IsAppMeas false.
    return dynamic_cast<UMeasPackage*>(GetCurrrentChild());
}

int32_t UMeasControlRootElement::GetCurrPackId() const
{
    const UMeasPackage* p_package = GetCurPackage();
    return p_package != nullptr ? p_package->GetMeasId() : s_nRootResetPackId;
}

bool UMeasControlRootElement::IsAppMeas() const
{
    const UMeasPackage* p_package = GetCurPackage();
    return p_package != nullptr && p_package->IsAppMeas();
}

// Reuses a child with this id, so returning to a package finds the same node again. A null result
// means that the definition is missing, which has then been reported with sz_missing_text; callers
// must stop there.
UMeasPackage* UMeasControlRootElement::FindOrCreatePackage(int32_t n_pack_id, const char* sz_missing_text)
{
    if (auto* p_package = dynamic_cast<UMeasPackage*>(FindChild(n_pack_id)))
        return p_package;
    // Handled before the definition lookup, because the empty package is built without a
    // definition.
    if (n_pack_id == s_nRootEmptyPackId)
        return new UMeasEmptyPackage(this, n_pack_id);
    // Only nodes of the package kinds come back from the lookup.
    UMeasPackDefEx* p_pack_def = UMeasDefManagerEx::GetInstance()->GetPackDef(n_pack_id);
    if (p_pack_def == nullptr)
    {
        UException::Assert(sz_missing_text, "", __FILE__, __LINE__);
        return nullptr;
    }
    return new UMeasPackage(this, n_pack_id, p_pack_def->GetAppRegion() != s_nRootGeneralRegion);
}

void UMeasControlRootElement::SetCurMeasPackage(bool b_app)
{
    const UMeasPackageQuery query(CurExamMode());
    int32_t n_pack_id = query.GetDefaultMeasPack(b_app);
    const bool b_default_pack = n_pack_id >= s_nRootDefaultPackFirst && n_pack_id <= s_nRootDefaultPackLast;
    // An application package chosen earlier replaces the default unless that default lies in
    // 1000001 to 1000003. With 35 remembered, a default of 20 becomes 35, while 1000002 stays. A
    // remembered id of 0 means none.
    if (b_app && !b_default_pack && m_nLastAppPackId > 0)
        n_pack_id = m_nLastAppPackId;
    UMeasPackage* p_package = FindOrCreatePackage(n_pack_id, "pack_def");
    if (p_package == nullptr)
        return;
    // Overrides the flag derived from the region when the package was created, and must be set
    // before PrepareMeas runs so that the preparation sees the caller's choice.
    p_package->SetAppMeas(b_app);
    SetCurrentChild(p_package);
    p_package->PrepareMeas();
}

void UMeasControlRootElement::SwitchPackage(int32_t n_pack_id, bool b_reset_fetus)
{
    // The null test is needed because GetCurrPackId also answers -1 without a package, and a
    // request for -1 would then look already fulfilled.
    if (GetCurPackage() != nullptr && GetCurrPackId() == n_pack_id)
        return;
    // The target is secured before anything is stopped, so a missing definition leaves the running
    // measurements and the menu as they were.
    UMeasPackage* p_package = FindOrCreatePackage(n_pack_id, "p_pack_def");
    if (p_package == nullptr)
        return;
    // Sent synchronously and before the current child changes, so measurements are finished while
    // their own package is still the current one.
    SendSyncMessage(s_nRootManagerId, ROOT_MSG_FINISH_ALL, 0, 0);
    UClearMenuFunctor clear_menu;
    Travel(this, clear_menu);
    if (b_reset_fetus)
    {
        UMeasParamMng* p_params = UMeasParamMng::GetInstance();
        // The fetus index is read before the qualifier reset and written back after it, so 2 is
        // still 2 afterwards. An index of 1 is not written back.
        const short n_fetus = p_params->GetOBFetusIndex();
        p_params->ResetMeasQualifier();
        if (n_fetus != 1)
            p_params->SetOBFetusIndex(n_fetus);
    }
    SetCurrentChild(p_package);
    p_package->PrepareMeas();
    // Remembered for SetCurMeasPackage, but only when the switch also reset the qualifiers. A
    // general package leaves the remembered id unchanged.
    if (b_reset_fetus && p_package->IsAppMeas())
        m_nLastAppPackId = n_pack_id;
}

// Builds an array that carries its own length: element 0 is the count and the ids follow. Packages
// 7 and 9 give 2, 7, 9, and an empty result gives a single 0. A special package, any answer but
// -1, replaces the whole list.
void UMeasControlRootElement::GetCurExamModePackage(const UMeasPackageQuery& query)
{
    const bool b_app = IsAppMeas();
    std::vector<int> vec_ids;
    const int n_special = query.GetSpecialMeasPack(b_app);
    if (n_special == -1)
        query.GetPackages(b_app, vec_ids);
    else
        vec_ids.push_back(n_special);
    auto p_list = std::make_unique<int32_t[]>(vec_ids.size() + 1);
    p_list[0] = static_cast<int32_t>(vec_ids.size());
    std::copy(vec_ids.begin(), vec_ids.end(), p_list.get() + 1);
    m_pExamModePackages = std::move(p_list);
}

// --- tree-wide commands ---------------------------------------------------------------

void UMeasControlRootElement::Reset(bool b_notify)
{
    // The order matters: controllers are cleared while the package nodes still exist to be walked,
    // and the current child is dropped before FreeChildren, so that it cannot point to a freed
    // node.
    ClearAllControllers(true);
    SetCurrentChild(nullptr);
    FreeChildren();
    m_nLastAppPackId = 0;
    UStudyStateSet::Instance().Reset();
    // Announced between freeing the old nodes and building the new ones.
    if (b_notify)
    {
        PublishMessage(ROOT_MSG_TREE_RESET, 0, 0);
        SendSyncMessage(s_nRootLayerId, ROOT_MSG_LAYER_RESET, 0, 0);
    }
    CreateMeasControlFamily();
    CreateAutoCalcController();
}

// Puts a placeholder in place so that the root has a current child before a real package is
// chosen. Its id of -1 is also what GetCurrPackId reports without a package.
bool UMeasControlRootElement::CreateMeasControlFamily()
{
    SetCurrentChild(new UMeasEmptyPackage(this, s_nRootResetPackId));
    return true;
}

void UMeasControlRootElement::ResetMenuDesc(bool b_app)
{
    Reset(true);
    // Lowered after the reset and put back to its former value, not simply to true, so an outer
    // caller's setting survives. While it is down, children are told not to start a default item.
    const bool b_saved = m_bEnableStartDefaultItem;
    m_bEnableStartDefaultItem = false;
    SetCurMeasPackage(b_app);
    m_bEnableStartDefaultItem = b_saved;
}

// Follows the chain of current children downwards. The first study that has a current controller
// decides; studies without one are passed, and a chain with none counts as inactive.
bool UMeasControlRootElement::IsCurControllerActive()
{
    for (UMeasControlBaseElement* p_node = GetCurrrentChild(); p_node != nullptr; p_node = p_node->GetCurrrentChild())
    {
        if (!tree_node_test::HasClassName(p_node, "MeasStudy", true))
            continue;
        auto* p_study = dynamic_cast<UMeasStudy*>(p_node);
        if (p_study != nullptr && p_study->GetCurController() != nullptr)
            return !p_study->GetCurController()->IsCompleted();
    }
    return false;
}

// Puts controllers of unlisted groups first and then the listed groups in list order, keeping the
// given order within each group. With the list 5, 3 and controllers of groups 3, 8, 5, 3 the
// result is 8, 5, 3, 3. A group listed twice would add its controllers twice.
void UMeasControlRootElement::SortControllers(std::vector<UStepController*>& vec_controllers) const
{
    std::vector<UStepController*> vec_sorted;
    vec_sorted.reserve(vec_controllers.size());
    const auto in_order = [this](const UStepController* p_controller) {
        return std::find(m_lstGroupOrder.begin(), m_lstGroupOrder.end(), p_controller->GetGroupId()) !=
               m_lstGroupOrder.end();
    };
    for (UStepController* p_controller : vec_controllers)
    {
        if (!in_order(p_controller))
            vec_sorted.push_back(p_controller);
    }
    for (int32_t n_group : m_lstGroupOrder)
    {
        for (UStepController* p_controller : vec_controllers)
        {
            if (p_controller->GetGroupId() == n_group)
                vec_sorted.push_back(p_controller);
        }
    }
    vec_controllers.swap(vec_sorted);
}

// Activating a listed group moves it to the end: from 4, 6, 9, activating 4 gives 6, 9, 4, and
// deactivating it gives 6, 9. Erasing first keeps the ids unique, as SortControllers needs.
void UMeasControlRootElement::SetMeasControllerGroupId(int32_t n_group_id, bool b_active)
{
    auto it = std::find(m_lstGroupOrder.begin(), m_lstGroupOrder.end(), n_group_id);
    if (it != m_lstGroupOrder.end())
        m_lstGroupOrder.erase(it);
    if (b_active)
        m_lstGroupOrder.push_back(n_group_id);
}

// Reset and the delete-all request pass true; recovery and screen clearing pass false.
void UMeasControlRootElement::ClearAllControllers(bool b_all)
{
    UClearControllersOfStudy clear(b_all);
    Travel(this, clear);
}

// Returns plain pointers to controllers that it does not own. The list goes stale as soon as one
// of them is deleted.
std::vector<UStepController*> UMeasControlRootElement::FindRootControllers()
{
    UFindAllControllerFunctor finder(false);
    Travel(this, finder);
    return finder.m_vecFound;
}

void UMeasControlRootElement::CreateAutoCalcController()
{
    // Keeps the tree to one automatic controller: a repeated request finds the first and returns.
    if (GetAutoCalcController() != nullptr || s_fnRootAutoCalcCreator == nullptr)
        return;
    // Both strategies stay in unique pointers until the creator has succeeded, so the early return
    // below frees them.
    auto p_default = std::make_unique<UControllerDataStrategy>();
    auto p_candidate = std::make_unique<UControllerDataStrategy>();
    // A local object, unlike the two strategies above: its address in info is good only until this
    // method returns.
    UDataBaseDataStrategy save_strategy;
    save_strategy.SetDataSource(UMeasDataManager::Instance()->GetCurMeasDB());
    UControllerCreateInfo info;
    info.m_nMeasId = s_nRootAutoCalcItemId;
    info.m_nChannel = s_nRootAutoCalcChannel;
    info.m_nGroupId = s_nRootAutoCalcGroupId;
    info.m_nExtra = s_nRootAutoCalcExtra;
    info.m_nExtraData = s_nRootAutoCalcExtraData;
    info.m_pDefaultStrategy = p_default.get();
    info.m_pCandidateStrategy = p_candidate.get();
    info.m_pSaveStrategy = &save_strategy;
    UBaseMeasController* p_controller = s_fnRootAutoCalcCreator(this, info);
    if (p_controller == nullptr)
        return;
    // The controller owns its two strategies from now on.
    static_cast<void>(p_default.release());
    static_cast<void>(p_candidate.release());
    for (int n_message : s_aRootAutoCalcSubscriptions)
        p_controller->SubscribeMessage(n_message);
}

// Searches the tree on each call instead of caching the pointer, so a deleted controller cannot be
// returned later.
UBaseMeasController* UMeasControlRootElement::GetAutoCalcController()
{
    UAutoCalcFindFunctor_V2 finder;
    Travel(this, finder);
    return dynamic_cast<UBaseMeasController*>(finder.m_pFound);
}

int32_t UMeasControlRootElement::GetMeasType() const
{
    UMeasStudyState* p_state = UMeasStudy::GetCurState();
    return p_state != nullptr ? p_state->GetType() : 0;
}

// The base class handles the message itself; this method brackets that with a begin and an end
// message to the layer. The clearing falls inside the bracket, after the base class is done.
void UMeasControlRootElement::RecoverMeasure(UMessage* p_msg)
{
    SendSyncMessage(s_nRootLayerId, ROOT_MSG_RECOVER_BEGIN, 0, 0);
    UMeasControlBaseElement::OnMessage(p_msg);
    ClearAllControllers(false);
    SendSyncMessage(s_nRootLayerId, ROOT_MSG_RECOVER_END, 0, 0);
}

// Takes one of two paths. A started measurement is dealt with alone and the answer is true;
// otherwise the non-current controllers are deleted or emptied, and the answer tells whether any
// of them counted as cleared. Both paths end by posting the continue message.
bool UMeasControlRootElement::OnClearAll(bool b_keep)
{
    UStartedMeasFinder started;
    Travel(this, started);
    if (UStepController* p_started = started.m_pFoundController)
    {
        // A measurement in progress: only its ruler goes.
        p_started->SaveTempMeasResult();
        // Follows the save, so the temporary result is taken while the started ruler still exists.
        p_started->DeleteStartedRuler();
        if (!b_keep)
        {
            p_started->ClearResultWindow();
            SendSyncMessage(s_nRootLayerId, ROOT_MSG_LAYER_CLEARED, s_nRootLayerClearedAll, 0);
        }
        PostMessage(s_nRootManagerId, ROOT_MSG_CONTINUE, -1, 0);
        return true;
    }

    UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    // Deletion is held back only if all three hold: an accessor exists, its content and rulers are
    // not coherent, and IsProcedoRunning is true.
    const bool b_may_delete =
        p_preset == nullptr || p_preset->IsContentAndRulerCoherent() || !p_preset->IsProcedoRunning();

    UFindNonCurrentControllerFunctor non_current;
    Travel(this, non_current);
    std::vector<UStepController*> vec_doomed;
    for (UObjectData* p_node : non_current.m_vecFound)
    {
        if (auto* p_controller = dynamic_cast<UStepController*>(p_node))
            vec_doomed.push_back(p_controller);
    }
    // The ejection-fraction controller goes last: its results lean on the
    // others.
    auto it_auto_ef = std::find_if(vec_doomed.begin(), vec_doomed.end(), RootIsAutoEF);
    // Rotating moves one element to the end and keeps the order of the rest: A, EF, B, C becomes
    // A, B, C, EF.
    if (it_auto_ef != vec_doomed.end())
        std::rotate(it_auto_ef, it_auto_ef + 1, vec_doomed.end());

    int n_cleared = 0;
    for (UStepController* p_controller : vec_doomed)
    {
        // With deletion held back, only started rulers go. Nothing is counted, so the method
        // answers false.
        if (!b_may_delete)
        {
            p_controller->DeleteStartedRuler();
            continue;
        }
        // Deleted without asking whether it is retained, and left out of the count, so clearing
        // this controller alone gives false.
        if (RootIsAutoEF(p_controller))
        {
            p_controller->DeleteStartedRuler();
            p_controller->ClearResultWindow();
            p_controller->SetResultIsHidden(true);
            delete p_controller;
            continue;
        }
        // A nonzero answer from the parent keeps the controller alive. It is then emptied and
        // hidden below instead of deleted.
        const bool b_retained = p_controller->RequestToParent(ROOT_REQ_RETAINED, 0, RootToParam(p_controller)) != 0;
        if (!b_retained)
        {
            delete p_controller;
            ++n_cleared;
            continue;
        }
        // A retained controller counts only if it had a finished ruler, and this is asked before
        // its started ruler and window are cleared.
        if (p_controller->HasFinishedRuler())
            ++n_cleared;
        p_controller->DeleteStartedRuler();
        p_controller->ClearResultWindow();
        p_controller->SetResultIsHidden(true);
    }
    const bool b_result = n_cleared > 0;

    // Gathered anew because the loop above may have deleted controllers, which leaves dangling
    // pointers in vec_doomed. This search also takes in controllers that the non-current search
    // left out.
    const std::vector<UStepController*> vec_left = FindRootControllers();
    for (UStepController* p_controller : vec_left)
    {
        p_controller->DeleteStartedRuler();
        // Result windows are spared both when the caller asked to keep them and when deletion is
        // held back.
        if (!b_keep && b_may_delete)
            p_controller->ClearResultWindow();
    }
    if (!vec_left.empty())
        SendSyncMessage(s_nRootManagerId, ROOT_MSG_RESET_CHANNEL, 0, 0);
    if (!b_keep)
        SendSyncMessage(s_nRootLayerId, ROOT_MSG_LAYER_CLEARED, s_nRootLayerClearedAll, 0);
    PostMessage(s_nRootManagerId, ROOT_MSG_CONTINUE, -1, 0);
    return b_result;
}

void UMeasControlRootElement::OnClearScreen()
{
    if (!FindRootControllers().empty())
        ClearAllControllers(false);
    // A second search is needed here, since the clearing may have deleted controllers found by the
    // first.
    for (UStepController* p_controller : FindRootControllers())
    {
        if (p_controller->IsCalcController())
            p_controller->DeleteStartedRuler();
    }
    UKeenFHRFindFunctor fhr;
    Travel(this, fhr);
    // Deleted after the walk has ended, so Travel does not step on a freed node. Without a match
    // the pointer is null and delete does nothing.
    delete fhr.m_pFound;
}

// Publishes after the walk, so the state reflects what the functor changed: 1 while the current
// controller is not completed, otherwise 0.
void UMeasControlRootElement::TravelAndPublishState(UTravelFunctor& functor)
{
    Travel(this, functor);
    PublishMessage(ROOT_MSG_ITEM_STATE, IsCurControllerActive() ? 1 : 0, 0);
}

void UMeasControlRootElement::OnStrainShell(bool b_on, float f_thickness)
{
    UStrainShellFunctor functor(b_on, f_thickness);
    TravelAndPublishState(functor);
}

void UMeasControlRootElement::OnStrainShadow(bool b_on)
{
    UStrainShadowFunctor functor(b_on);
    TravelAndPublishState(functor);
}

// For the update message b_flag carries the stored shadow state and b_refresh is true.
void UMeasControlRootElement::OnStrainUpdate(bool b_on, float f_thickness, bool b_flag, bool b_refresh)
{
    UStrainUpdateFunctor functor(b_on, f_thickness, b_flag, b_refresh);
    TravelAndPublishState(functor);
}

void UMeasControlRootElement::OnRulerShadow(bool b_on)
{
    URulerShadowFunctor functor(b_on);
    TravelAndPublishState(functor);
}
