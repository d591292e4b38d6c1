/*
 * Runs one level of the measurement tree. Messages sink through the current children until a study
 * accepts them; a picked item goes to OnMeasMenuItem, which selects the state, creates a step
 * controller and starts it, and the controller's finish request comes back through
 * HandleChildRequest to OnMeasFinish. The menu description remembers where to go on, which
 * StartStudy and StartMeas read later. The state object is static and hands out channels to all
 * studies. Where the current controller is deleted, m_pCurController is cleared first, so calls
 * arriving during the deletion do not find it.
 */
#include "UMeasStudy.h"

#include "UAutoEFController.h"
#include "UBaseMeasOpDef.h"
#include "UCPPController.h"
#include "UChildMessage.h"
#include "UDataBaseDataStrategy.h"
#include "UDelControllerByChannel.h"
#include "UDelControllerByControllerName.h"
#include "UDBMeasManage.h"
#include "UException.h"
#include "UMail.h"
#include "UMeasControllerGenerator.h"
#include "UMeasDataManager.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasItemImgTypeMatchTester.h"
#include "UMeasItemStateCreaterFactory.h"
#include "UMeasMenuCreateInfo.h"
#include "UMeasParamMng.h"
#include "UMeasPresetInfoAccessor.h"
#include "UPWAutoCalcParamMng.h"
#include "UMeasStartInfo.h"
#include "UMeasStudyDesc.h"
#include "UMeasStudyDescTool.h"
#include "UMeasStudyFactory.h"
#include "UMeasStudyState.h"
#include "UMeasUtility.h"
#include "UMeasViewParser.h"
#include "UOpItem2RulerPersist.h"
#include "URefreshRulerFunctor.h"
#include "UMessage.h"
#include "UMetricsManager.h"
#include "URulerInfo.h"
#include "UStrLogItem.h"
#include "UStudyStateSet.h"
#include "USysLog.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <strings.h>

namespace
{
constexpr int s_nStudyNoObjectId = -1;
constexpr int s_nStudyChildMailPlaces = 32;
constexpr int s_nStudyLayerId = 2469;
constexpr int s_nStudyManagerId = 2471;
constexpr int s_nStudyResultWindowId = 2477;
constexpr int s_nStudyPresetServiceId = 2478;
// The parameter of a strain pseudo op that keeps its ruler.
constexpr int32_t s_nStudyParamPseudoRuler = 10;
constexpr int s_nStudyHelpResMngId = 16781326;
constexpr int s_nStudyMsgHelpShow = 16781333;
constexpr int s_nStudyMsgHelpClear = 16781334;
constexpr int s_nStudyAllSubscribers = -10;
// A study at this level publishes menu refreshes itself; a study at another level passes them on
// to its parent.
constexpr int32_t s_nStudyOwnCascadingLevel = 1;
constexpr const char* s_szStudyClassName = "MeasStudy";
constexpr const char* s_szStudyLogger = "zuvavir.application.meas";

// Messages, synchronous messages and child requests of the study.
enum : int
{
    STUDY_MSG_RESULT_WINDOW = 5361,
    STUDY_MSG_HELP_CLEAR = 5365,
    STUDY_MSG_ITEM_STATE = 5376,
    STUDY_MSG_ITEM_FINISHED = 5377,
    STUDY_MSG_PARAM_1 = 5387,
    STUDY_MSG_PARAM_2 = 5389,
    STUDY_MSG_PARAM_3 = 5391,
    STUDY_MSG_PARAM_4 = 5393,
    STUDY_MSG_PARAM_5 = 5395,
    STUDY_MSG_PARAM_6 = 5397,
    STUDY_MSG_PARAM_7 = 5401,
    STUDY_MSG_PARAM_8 = 5411,
    STUDY_MSG_PROCEDO = 5399,
    STUDY_MSG_CPP_ROI = 5407,
    STUDY_MSG_KEEN_FLC = 5471,
    STUDY_MSG_MENU_CREATED = 5415,
    STUDY_MSG_START_INFO = 5417,
    STUDY_MSG_BEGIN_END = 5451,
    STUDY_MSG_JUMP = 5454,
    STUDY_MSG_STUDY_CHOSEN = 5461,
    STUDY_MSG_CHANNEL_GROUP = 5462,
    STUDY_MSG_CLEAR_NO_RULER = 5481,
    STUDY_MSG_REFRESH = 5519,
    STUDY_MSG_MENU_ITEM = 26135,
    STUDY_MSG_START_MEAS = 26139,
    STUDY_MSG_GET_DESC = 26140,
    STUDY_MSG_START_STUDY = 26141,
    STUDY_MSG_START_TREE_NODE = 26143,
    STUDY_MSG_SUB_STUDY = 26144,
    STUDY_MSG_RETURN_UPPER = 26145,
    STUDY_MSG_STOP = 26158,
    STUDY_MSG_CONTINUE = 26159,
    STUDY_MSG_CONTINUE_DELETED = 26160,
    STUDY_MSG_ALL_STOP = 26161,
    STUDY_MSG_STOP_ITEM = 26163,
    STUDY_MSG_LAYER_RULER = 26164,
    STUDY_MSG_NO_CONTROLLER = 26176,
    STUDY_MSG_DELAY_START = 26177,
    STUDY_MSG_SET_DELAY = 26178,
    STUDY_MSG_START_CUR = 26179,
    STUDY_MSG_AUTO_CALC = 26180,
    STUDY_MSG_LAYER_STAGE = 26182,
    STUDY_MSG_REFRESH_MEASURED = 26184,
    STUDY_MSG_LAYER_26194 = 26194,
    STUDY_MSG_AUTO_EF_EXIT = 26204,
    STUDY_MSG_PICKED_RULER = 26239,
    STUDY_MSG_ASSIGN_CHECK_1 = 26250,
    STUDY_MSG_ASSIGN_CHECK_2 = 26251,
    STUDY_MSG_EMPTY_RULER = 26267,
    STUDY_MSG_FETUS = 26268,
    STUDY_MSG_RESET_CHANNEL = 26305,
    STUDY_MSG_RECOVER = 26337,
    STUDY_MSG_RECREATE = 26338,
    STUDY_MSG_FINISH_STATE_1 = 26349,
    STUDY_MSG_FINISH_STATE_2 = 26350,
    STUDY_MSG_LAYER_REFRESH = 26356,
    STUDY_MSG_DELETE_ASSIGN = 26582,
    STUDY_MSG_ASSIGN_VOL_FLOW = 26611,
    STUDY_MSG_RELEASE_CHANNEL = 26612,
    STUDY_MSG_REMOVE_LIST = 26613,
    STUDY_MSG_USE_CHANNEL = 26614,
    STUDY_MSG_CONTEXT = 26676,
    STUDY_MSG_EMPTY_CLEAR_SUB = 26682,
    STUDY_MSG_NOTHING_NEXT = 26684,
    STUDY_MSG_VIEW_MASK = 26132,
    STUDY_MSG_WALK_TREE = 26157,
    STUDY_MSG_SAVE_PRESETS = 26360,
    STUDY_MSG_SET_OP_RULER = 26405,

    STUDY_REQ_IS_CURRENT = 26514,
    STUDY_REQ_RULER_ENDED = 26515,
    STUDY_REQ_FINISHED = 26523,
    STUDY_REQ_HELP = 26526,
    STUDY_REQ_ANNOUNCE = 26532,
    STUDY_REQ_WALK_TREE = 26552,
    STUDY_REQ_DELETE_ALL = 26554,
    STUDY_REQ_CHANNEL_APPLY = 26558,
    STUDY_REQ_RELEASE_CHANNEL = 26559,
    STUDY_REQ_REGISTER_SUB = 26561,
    STUDY_REQ_LV_PROGRESS = 26562,
    STUDY_REQ_RELATIVE_CALC = 26565,
    STUDY_REQ_SWALLOW_1 = 26573,
    STUDY_REQ_SWALLOW_2 = 26575,
    STUDY_REQ_ANCESTORS = 26576,
    STUDY_REQ_MENU_FINISHED = 26577,
    STUDY_REQ_REFRESH = 26578,
    STUDY_REQ_APP_FLAG = 26580,
    STUDY_REQ_PACKAGE_ID = 26583,
    STUDY_REQ_CLEAR_REMEMBER = 26584,
    STUDY_REQ_DEFAULT_ALLOWED = 26585,

    STUDY_MAIL_PASSIVE_DELETE = 26555,
};

template <class T>
T* StudyFromParam(long long n_param)
{
    // Pointers travel as numbers and nothing checks the type, so the receiver has to name exactly
    // the type that the sender converted.
    return reinterpret_cast<T*>(static_cast<intptr_t>(n_param));
}

template <class T>
long long StudyToParam(T* p_value)
{
    // The address is taken for the static type given. Functors are therefore cast to
    // UTravelFunctor* before the call, because the receiver turns the number back into that base
    // pointer.
    return static_cast<long long>(reinterpret_cast<intptr_t>(p_value));
}

// The controllers answer whether they can resume through the protected
// operation of the control element; a member pointer taken in a derived
// class reaches it for any element.
struct StudyResumeAccess : UMeasControlBaseElement
{
    static bool Ask(UMeasControlBaseElement* p_element)
    {
        return (p_element->*(&StudyResumeAccess::CanResumeMeas))();
    }
};

bool StudyAskCanResume(UMeasControlBaseElement* p_element) { return StudyResumeAccess::Ask(p_element); }

bool StudyIsStudyNode(const UObjectData* p_node)
{
    // Callers rely on this answer for a static_cast to UMeasStudy, so a class that reports this
    // name must derive from it. Null is answered with false, which lets callers pass
    // GetCurrrentChild() unchecked.
    return p_node != nullptr && strcasecmp(p_node->GetClassName(), s_szStudyClassName) == 0;
}

int32_t StudyClampAngle(int32_t n_angle)
{
    // The angle qualifier is kept within 1 to 12: 0 becomes 1, 7 stays 7 and 15 becomes 12.
    return std::clamp(n_angle, 1, 12);
}
} // namespace

// One state serves all studies. The first study constructed sets it, and a change made by one
// study holds for the others too.
UMeasStudyState* UMeasStudy::s_pState = nullptr;

// A study made this way has the measurement id -1 and no view, and it does not listen for the
// help-clear message.
UMeasStudy::UMeasStudy(UObject* p_parent)
    : UMeasControlBaseElement(p_parent, -1), m_eViewType(UNDEF_MEAS_VIEW)
{
    ZUF_ASSERT(GetId() == s_nStudyNoObjectId);
    Init(false);
}

UMeasStudy::UMeasStudy(UObject* p_parent, int32_t n_study_id, MEAS_VIEW_TYPE e_view_type)
    : UMeasControlBaseElement(p_parent, n_study_id), m_eViewType(e_view_type)
{
    Init(true);
}

void UMeasStudy::Init(bool b_subscribe_help)
{
    m_pMeasDefMng = UMeasDefManagerEx::GetInstance();
    ZUF_ASSERT(m_pMeasDefMng);
    CreateChildMailQueue(s_nStudyChildMailPlaces);
    // Only the first study chooses state 0. Later ones keep the state in force, since switching
    // would ask for the deletion of controllers that are at work.
    if (s_pState == nullptr)
        Switch2State(UStudyStateSet::Instance().GetState(0));
    if (b_subscribe_help)
        SubscribeMessage(STUDY_MSG_HELP_CLEAR);
    // The subscribed messages are answered in HandleSyncMessage, not in HandleMsg, so a new
    // subscription needs a case there.
    SubscribeMessage(STUDY_MSG_STUDY_CHOSEN);
    SubscribeMessage(STUDY_MSG_CHANNEL_GROUP);
    SubscribeMessage(STUDY_MSG_CLEAR_NO_RULER);
    SubscribeMessage(STUDY_MSG_START_INFO);
    SubscribeMessage(STUDY_MSG_CONTEXT);
}

UMeasStudy::~UMeasStudy()
{
    // Subscriptions end first, so no publication reaches the study while its members are taken
    // down. The controller pointer is only dropped here, whereas the menu description is owned and
    // deleted.
    UnSubscribeAll();
    ClearHelpLine();
    m_pCurController = nullptr;
    delete m_pMenuDesc;
    m_pMenuDesc = nullptr;
}

const char* UMeasStudy::GetClassName() const { return s_szStudyClassName; }

UMeasStudyState* UMeasStudy::GetCurState() { return s_pState; }

void UMeasStudy::ClearHelpLine() { SendSyncMessage(s_nStudyHelpResMngId, s_nStudyMsgHelpClear, 0, 0); }

// --- virtual operations of the study ---------------------------------------

bool UMeasStudy::GetResult(std::vector<UMeasDBData*>&, bool) { return false; }

bool UMeasStudy::HasData(UMeasDataInfo*) { return false; }

bool UMeasStudy::SaveData(UUnivMeasData*) { return false; }

int32_t UMeasStudy::GetCascadingLevel() const { return m_nCascadingLevel; }

void UMeasStudy::SetCascadingLevel(int32_t n_level) { m_nCascadingLevel = n_level; }

// Ids are appended and the vector is not cleared first. It stays unchanged when the study's own
// definition is not a composite op.
void UMeasStudy::GetSubOpList(std::vector<int32_t>& vec_ops)
{
    auto* p_op = dynamic_cast<UMeasCompositeOpDef*>(m_pMeasDefMng->GetOpItemById(GetMeasId()));
    if (p_op == nullptr)
        return;
    UMeasCompositeOpDef::SubOpIterator it(p_op);
    while (it.Next())
    {
        if (it.Current() != nullptr)
            vec_ops.push_back(it.Current()->GetRecord().nId);
    }
}

bool UMeasStudy::IsVolFlowStudy() const { return false; }

void UMeasStudy::HandleRelativeControllerDeleted(int32_t, int16_t) {}

void UMeasStudy::ClearSubMeasResult() {}

void UMeasStudy::RegisterSubMeasResult(int32_t, const std::vector<UUnivMeasData>*) {}

void UMeasStudy::PrepareRelativeCalcData(int32_t, bool) {}

// --- message path ------------------------------------------------------------

bool UMeasStudy::CanHandleMsg(const UMessage* p_msg) const
{
    switch (p_msg->Message)
    {
    case STUDY_MSG_PARAM_1:
    case STUDY_MSG_PARAM_2:
    case STUDY_MSG_PARAM_3:
    case STUDY_MSG_PARAM_4:
    case STUDY_MSG_PARAM_6:
    case STUDY_MSG_PARAM_7:
    case STUDY_MSG_PARAM_8:
    case STUDY_MSG_PROCEDO:
    case STUDY_MSG_CPP_ROI:
    case STUDY_MSG_REFRESH:
    case STUDY_MSG_START_MEAS:
    case STUDY_MSG_GET_DESC:
    case STUDY_MSG_START_STUDY:
    case STUDY_MSG_START_TREE_NODE:
    case STUDY_MSG_AUTO_EF_EXIT:
    case STUDY_MSG_FETUS:
    case STUDY_MSG_RECOVER:
    case STUDY_MSG_RECREATE:
    case STUDY_MSG_FINISH_STATE_1:
    case STUDY_MSG_FINISH_STATE_2:
        return true;
    case STUDY_MSG_CONTINUE:
    case STUDY_MSG_DELAY_START:
    case STUDY_MSG_START_CUR:
        // These concern a running controller, so they stay here only if this study has one;
        // otherwise they go on to the sub study that may have it.
        return m_pCurController != nullptr;
    case STUDY_MSG_SUB_STUDY:
        // Only a sub study listed in this menu is opened from here; a pick from a deeper menu
        // travels on to the level that lists it.
        return m_pMenuDesc != nullptr && m_pMenuDesc->IsItemInMenuList(static_cast<int32_t>(p_msg->LParam));
    default:
        return false;
    }
}

void UMeasStudy::OnMessage(UMessage* p_msg)
{
    if (p_msg == nullptr)
        return;
    UMeasControlBaseElement* p_sub = GetCurrrentChild();
    // Without a current child the study handles the message itself even if CanHandleMsg would
    // refuse it, so the sinking ends at the last level.
    if (p_sub != nullptr && !CanHandleMsg(p_msg))
    {
        p_sub->OnMessage(p_msg);
        return;
    }
    HandleMsg(p_msg);
}

void UMeasStudy::HandleMsg(UMessage* p_msg)
{
    switch (p_msg->Message)
    {
    case STUDY_MSG_RESULT_WINDOW:
        if (s_pState != nullptr)
            s_pState->SetResultWindowVisible(p_msg->LParam > 0);
        break;
    case STUDY_MSG_PARAM_1:
    case STUDY_MSG_PARAM_2:
    case STUDY_MSG_PARAM_3:
    case STUDY_MSG_PARAM_4:
    case STUDY_MSG_PARAM_5:
    case STUDY_MSG_PARAM_6:
    case STUDY_MSG_PARAM_7:
    case STUDY_MSG_PARAM_8:
        // Zero stops the measurement and resets the menu position. One means a lighter change,
        // which has an effect for two of the messages only: one redraws, the other reacts to the
        // changed angle. Other values are asserted.
        if (p_msg->WParam == 0)
        {
            OnParamChange();
        }
        else if (p_msg->WParam == 1)
        {
            if (p_msg->Message == STUDY_MSG_PARAM_2)
            {
                NotifyRefresh();
                SendSyncMessage(s_nStudyLayerId, STUDY_MSG_LAYER_REFRESH, 14, 0);
            }
            else if (p_msg->Message == STUDY_MSG_PARAM_5)
            {
                OnIMTAngleChanged();
            }
        }
        else
        {
            UException::Assert("false", "", __FILE__, __LINE__);
        }
        break;
    case STUDY_MSG_REFRESH:
        NotifyRefresh();
        break;
    case STUDY_MSG_PROCEDO:
        OnProcedoSwitchCurrControllerRulerType(static_cast<int32_t>(p_msg->LParam));
        break;
    case STUDY_MSG_CPP_ROI:
        OnSwitchCPPROISize(static_cast<int32_t>(p_msg->LParam));
        break;
    case STUDY_MSG_KEEN_FLC:
        p_msg->Result = StudyToParam(OnKeenFLCResult(StudyFromParam<const char>(p_msg->LParam)));
        break;
    case STUDY_MSG_AUTO_EF_EXIT:
        if (IsAutoEFController(m_pCurController))
            m_pCurController->Stop();
        ExitAutoEF();
        break;
    case STUDY_MSG_FETUS:
        OnFetusNumChanged(static_cast<int32_t>(p_msg->LParam), p_msg->WParam);
        NotifyRefresh();
        break;
    case STUDY_MSG_MENU_ITEM:
        // The order matters. The publication makes the other subscribed studies drop their
        // position, while this one recognises its own id and keeps it; then running work is
        // stopped, and only then is the new item started. The current child is cleared at the end
        // because the item belongs to this level.
        PublishMessage(STUDY_MSG_STUDY_CHOSEN, 0, GetMeasId());
        SendSyncMessage(s_nStudyManagerId, STUDY_MSG_ALL_STOP, 0, 0);
        OnMeasMenuItem(static_cast<int32_t>(p_msg->LParam), p_msg->WParam, true);
        SetCurrentChild(nullptr);
        break;
    case STUDY_MSG_PICKED_RULER:
        OnItemPickedWithRuler(p_msg);
        break;
    case STUDY_MSG_START_MEAS:
        OnStartMeas(StudyFromParam<const UMeasStartInfo>(p_msg->LParam));
        break;
    case STUDY_MSG_GET_DESC:
        // The list arrives as an address, and a zero parameter gives a null pointer, which leaves
        // the result as the sender set it.
        if (const auto* p_ids = StudyFromParam<const std::vector<int32_t>>(p_msg->LParam))
            p_msg->Result = StudyToParam(OnGetDesc(*p_ids));
        break;
    case STUDY_MSG_START_STUDY:
        if (const auto* p_ids = StudyFromParam<const std::vector<int32_t>>(p_msg->LParam))
            OnStartStudy(*p_ids);
        break;
    case STUDY_MSG_START_TREE_NODE:
        if (const auto* p_ids = StudyFromParam<const std::vector<int32_t>>(p_msg->LParam))
            OnStartTreeNodeStudy(*p_ids);
        break;
    case STUDY_MSG_SUB_STUDY:
        // Zero is no study's own id in a normal definition, so unlike a menu pick this publication
        // spares nobody with a real id: this study clears its position too before the sub study
        // starts.
        PublishMessage(STUDY_MSG_STUDY_CHOSEN, 0, 0);
        StartSubStudy(static_cast<int32_t>(p_msg->LParam), false);
        break;
    case STUDY_MSG_RETURN_UPPER:
        ReturnUpperLevel(static_cast<int32_t>(p_msg->LParam));
        break;
    case STUDY_MSG_STOP:
        HandleStopMeas(p_msg->WParam != 0, true);
        break;
    case STUDY_MSG_STOP_ITEM:
        // The request names an item and is ignored if another one is running. In the doing state
        // the whole remembered position goes, sub results included; otherwise the controller is
        // stopped and just the next entry is reset.
        if (m_pCurController != nullptr && m_pCurController->GetMeasId() == p_msg->LParam)
        {
            if (m_pCurController->GetCurState() == UStepController::DOING_STATE)
            {
                OnClearRemember();
            }
            else
            {
                StopMeasOp();
                PublishMessage(STUDY_MSG_ITEM_STATE, 0, 0);
                if (m_pMenuDesc != nullptr)
                    m_pMenuDesc->SetNextItemIndex(-1);
            }
        }
        break;
    case STUDY_MSG_CONTINUE:
        OnContinueMeas(p_msg);
        break;
    case STUDY_MSG_CONTINUE_DELETED:
        OnContinueAfterDeletion();
        break;
    case STUDY_MSG_DELAY_START:
        p_msg->Result = (m_pCurController != nullptr && m_pCurController->DelayStart()) ? 1 : 0;
        break;
    case STUDY_MSG_SET_DELAY:
        if (m_pCurController != nullptr)
            m_pCurController->SetDelayStartFlag(true);
        break;
    case STUDY_MSG_START_CUR:
        if (m_pCurController != nullptr)
        {
            // A negative channel means that the controller has none, so one is requested from the
            // shared state before it starts.
            if (m_pCurController->GetChannel() < 0 && s_pState != nullptr)
                m_pCurController->ResetChannel(s_pState->RequestChannel());
            m_pCurController->Start();
        }
        break;
    case STUDY_MSG_AUTO_CALC:
        p_msg->Result = StudyToParam(CreateStepControllerForAutoCalc(static_cast<int32_t>(p_msg->LParam), p_msg->WParam));
        break;
    case STUDY_MSG_REFRESH_MEASURED:
        if (m_pMenuDesc != nullptr)
            UMeasStudyDescTool::RefreshMeasuredFlag(m_pMenuDesc, GetMeasId());
        break;
    case STUDY_MSG_LAYER_26194:
        SendSyncMessage(s_nStudyLayerId, STUDY_MSG_LAYER_26194, 0, 0);
        break;
    case STUDY_MSG_RESET_CHANNEL:
        ResetChannelOfCurController(p_msg->WParam != 0);
        if (m_pCurController != nullptr)
            m_pCurController->ClearIndexCache();
        break;
    case STUDY_MSG_RECOVER:
        RecoverMeasState(p_msg);
        break;
    case STUDY_MSG_RECREATE:
        RecreateController(p_msg);
        break;
    case STUDY_MSG_FINISH_STATE_1:
    case STUDY_MSG_FINISH_STATE_2:
        if (m_pMenuDesc != nullptr)
            UMeasStudyDescTool::RefreshMeasuredFlag(m_pMenuDesc, GetMeasId());
        // The menu of this level is refreshed above; the current child then refreshes its own and
        // goes on down the chain of current children.
        if (StudyIsStudyNode(GetCurrrentChild()))
            static_cast<UMeasStudy*>(GetCurrrentChild())->UpdateMenuFinishState();
        break;
    case STUDY_MSG_DELETE_ASSIGN:
        DeleteAssignController(StudyFromParam<UStepController>(p_msg->LParam));
        break;
    case STUDY_MSG_ASSIGN_VOL_FLOW:
        if (const auto* p_map = StudyFromParam<const std::map<int32_t, std::vector<UStepController*>>>(p_msg->LParam))
            p_msg->Result = StudyToParam(CreateStepControllerForAssignVolFlow(*p_map));
        break;
    case STUDY_MSG_RELEASE_CHANNEL:
        if (s_pState != nullptr)
            s_pState->ReleaseChannel(static_cast<short>(p_msg->LParam));
        break;
    case STUDY_MSG_REMOVE_LIST:
        if (const auto* p_list = StudyFromParam<const std::vector<UStepController*>>(p_msg->LParam))
        {
            // Each removal may delete others of the list; take the channels first.
            std::vector<int16_t> vec_channels;
            for (const UStepController* p_controller : *p_list)
            {
                if (p_controller != nullptr)
                    vec_channels.push_back(p_controller->GetChannel());
            }
            // The removal works by channel number, so no pointer from the list is touched after
            // the first deletion.
            for (int16_t n_channel : vec_channels)
                RemoveController(n_channel, nullptr);
        }
        break;
    case STUDY_MSG_USE_CHANNEL:
        if (auto* p_controller = StudyFromParam<UStepController>(p_msg->LParam); p_controller != nullptr && s_pState)
        {
            // The shared state is to see the controller as being modified during this one call;
            // the former flag is put back afterwards.
            const bool b_modify = p_controller->IsModifyState();
            p_controller->SetModifyState(true);
            s_pState->UseChannel(p_controller, *this);
            p_controller->SetModifyState(b_modify);
        }
        break;
    case STUDY_MSG_NOTHING_NEXT:
    {
        // The answer is 1 only if no controller is current and the menu has no enabled next entry.
        // A study without a menu and without a controller therefore also answers 1.
        bool b_nothing = m_pCurController == nullptr;
        if (b_nothing && m_pMenuDesc != nullptr)
        {
            const UMeasItemInfo* p_next = m_pMenuDesc->GetNextItem();
            b_nothing = p_next == nullptr || !p_next->m_bEnabled;
        }
        p_msg->Result = b_nothing ? 1 : 0;
        break;
    }
    default:
        break;
    }
}

void UMeasStudy::HandleSyncMessage(UMessage* p_msg)
{
    switch (p_msg->Message)
    {
    case STUDY_MSG_HELP_CLEAR:
        ClearHelpLine();
        break;
    case STUDY_MSG_START_INFO:
        // A start request seen by one study changes the ruler or angle shown in the menus of the
        // other subscribed studies as well.
        UpdateMenuDesc(StudyFromParam<const UMeasStartInfo>(p_msg->LParam));
        break;
    case STUDY_MSG_STUDY_CHOSEN:
        // The study that sent its own id keeps its position; the others stop their op and forget
        // theirs.
        if (p_msg->LParam != GetMeasId())
            OnClearRemember();
        break;
    case STUDY_MSG_CHANNEL_GROUP:
        ResetCurrControllerChannelAndGroupId();
        break;
    case STUDY_MSG_CLEAR_NO_RULER:
        ClearNoRulerResult();
        break;
    case STUDY_MSG_CONTEXT:
        p_msg->Result = (m_pCurController != nullptr && m_pCurController->GetContext(*p_msg)) ? 1 : 0;
        break;
    default:
        UObject::HandleSyncMessage(p_msg);
        break;
    }
}

void UMeasStudy::HandleChildRequest(UChildMessage* p_request)
{
    switch (p_request->Message)
    {
    case STUDY_REQ_IS_CURRENT:
        // The pointer is compared as a number and never followed, so the question may also be
        // asked about a controller that is no longer current.
        p_request->Result = (m_pCurController != nullptr && StudyToParam(m_pCurController) == p_request->LParam) ? 1 : 0;
        break;
    case STUDY_REQ_RULER_ENDED:
        OnRulerEnded();
        break;
    case STUDY_REQ_FINISHED:
        // The finish is processed first, so this study has already let go of the finished
        // controller when the studies renew channel and group id of their current ones.
        OnMeasFinish(p_request);
        PublishMessage(STUDY_MSG_CHANNEL_GROUP, 0, 0);
        break;
    case STUDY_REQ_HELP:
        if (p_request->WParam < 1)
            ClearHelpLine();
        else
            SendSyncMessage(s_nStudyHelpResMngId, s_nStudyMsgHelpShow, 0, p_request->LParam);
        break;
    case STUDY_REQ_ANNOUNCE:
        OnControllerAnnounced(p_request);
        break;
    case STUDY_REQ_CHANNEL_APPLY:
    {
        // Every study gives up its other controllers on the channel.
        UDelControllerByChannel by_channel(static_cast<int16_t>(p_request->LParam), m_pCurController);
        RequestToParent(STUDY_REQ_WALK_TREE, 0, StudyToParam(static_cast<UTravelFunctor*>(&by_channel)));
        break;
    }
    case STUDY_REQ_RELEASE_CHANNEL:
        if (s_pState != nullptr)
            s_pState->ReleaseChannel(static_cast<short>(p_request->LParam));
        break;
    case STUDY_REQ_REGISTER_SUB:
        RegisterSubMeasResult(p_request->WParam, StudyFromParam<const std::vector<UUnivMeasData>>(p_request->LParam));
        break;
    case STUDY_REQ_LV_PROGRESS:
        OnLVProgress();
        break;
    case STUDY_REQ_RELATIVE_CALC:
        PrepareRelativeCalcData(static_cast<int32_t>(p_request->LParam), p_request->WParam != 0);
        break;
    case STUDY_REQ_SWALLOW_1:
    // Swallowed here: unlike unknown requests these do not climb to the parent, and the result
    // stays as the sender set it.
    case STUDY_REQ_SWALLOW_2:
        break;
    case STUDY_REQ_ANCESTORS:
        if (auto* p_ids = StudyFromParam<std::vector<int32_t>>(p_request->LParam))
        {
            // Each study appends itself before asking its parent, so the list runs from the inside
            // out. For study 30 inside study 20, a request from a controller of 30 collects 30,
            // then 20, then whatever lies above.
            p_ids->push_back(GetMeasId());
            p_request->Result = RequestToParent(p_request->Message, p_request->WParam, p_request->LParam);
        }
        break;
    case STUDY_REQ_MENU_FINISHED:
        UpdateMenuFinished(static_cast<int32_t>(p_request->LParam), p_request->WParam);
        break;
    case STUDY_REQ_REFRESH:
        NotifyRefresh();
        break;
    case STUDY_REQ_CLEAR_REMEMBER:
        if (m_pMenuDesc != nullptr)
            m_pMenuDesc->ClearRememberItem();
        break;
    default:
        // What the study does not know climbs on, and the answer is passed back down. Requests for
        // the package id and the application flag reach the package this way.
        p_request->Result = RequestToParent(p_request->Message, p_request->WParam, p_request->LParam);
        break;
    }
}

void UMeasStudy::HandleChildMessage(UChildMessage* p_mail)
{
    if (p_mail->Message == STUDY_MAIL_PASSIVE_DELETE)
    {
        DeletePassively(p_mail->WParam == 0, StudyFromParam<UStepController>(p_mail->LParam));
    }
    else if (p_mail->Message == STUDY_MSG_AUTO_EF_EXIT)
    {
        if (m_pCurController != nullptr)
            m_pCurController->Stop();
        ExitAutoEF();
    }
}

// --- lifecycle ------------------------------------------------------------------

void UMeasStudy::PrepareMeas() { StartStudy(true, false); }

void UMeasStudy::ReleaseResource()
{
    // Menus that follow a next-entry strategy keep their indexes, because StartMeas uses the
    // current index to take up the sequence again. Other menus lose their position when the study
    // is left.
    if (m_pMenuDesc != nullptr && !m_pMenuDesc->IsNextStrategy())
    {
        m_pMenuDesc->SetCurrentIndex(-1);
        m_pMenuDesc->SetNextItemIndex(-1);
    }
    ClearHelpLine();
}

void UMeasStudy::ExitMeas()
{
    // With a sub study open only the deepest level is left, since that is where the measurement
    // runs; this level keeps its menu position.
    if (UMeasControlBaseElement* p_sub = GetCurrrentChild())
    {
        p_sub->ExitMeas();
        return;
    }
    ReleaseResource();
    StopMeas();
}

// Ends the measurement for good: the study has no current controller afterwards. StopMeasOp, in
// contrast, may keep it current.
void UMeasStudy::Stop()
{
    m_nLastItemId = -1;
    UStepController* p_controller = m_pCurController;
    if (p_controller == nullptr)
        return;
    p_controller->Stop();
    const int32_t n_item = p_controller->GetMeasId();
    NotifyMeasBeginEnd(n_item, false);
    // Such a controller is deleted at once. Its item id is kept in m_nLastItemId, from which
    // ReStartDeletedMeasItem can create it again; the id was read before the deletion for that
    // reason.
    if (p_controller->IsNoRelativeRuler())
    {
        m_pCurController = nullptr;
        delete p_controller;
        m_nLastItemId = n_item;
        return;
    }
    UBaseMeasOpDef* p_op_def = m_pMeasDefMng->GetOpItemById(n_item);
    ZUF_ASSERT(p_op_def);
    // For calculation ops and for studies that are not extended, the shared state takes the
    // channel into use before the pointer is dropped.
    if (p_op_def != nullptr && (p_op_def->IsCalcOp() || UMeasDefFacade::IsNotExtendedStudy(n_item)) &&
        s_pState != nullptr)
        s_pState->UseChannel(p_controller, *this);
    ClearHelpLine();
    // The controller is let go without being deleted. The publication comes after this, so a
    // handler that asks the study finds nothing running.
    m_pCurController = nullptr;
    PublishMessage(STUDY_MSG_ITEM_STATE, 0, 0);
}

// Stops the op but keeps a controller that still has something to offer. One with an open input
// dialog stays current, an invalid one is deleted, and a valid one is deleted only if it has no
// relative ruler and its op is a measuring op. The item id is remembered in all of these cases for
// a later restart.
void UMeasStudy::StopMeasOp()
{
    UStepController* p_controller = m_pCurController;
    if (p_controller != nullptr)
    {
        p_controller->Stop();
        const int32_t n_item = p_controller->GetMeasId();
        NotifyMeasBeginEnd(n_item, false);
        // A menu-input controller whose input dialog is open stays:
        // HasStartedRuler tells the dialog is up for such a controller.
        const bool b_open_input = p_controller->IsMenuInput() && p_controller->HasStartedRuler();
        bool b_delete = !p_controller->IsValidMeas() && !b_open_input;
        // Reached with a valid measurement, because the line above has already decided on the
        // invalid ones. The definition may be missing, and then the controller is kept.
        if (!b_delete && !b_open_input && p_controller->IsNoRelativeRuler())
        {
            const UBaseMeasOpDef* p_op = m_pMeasDefMng->GetOpItemById(n_item);
            b_delete = p_op != nullptr && p_op->IsMeasOp();
        }
        if (b_delete)
        {
            m_pCurController = nullptr;
            delete p_controller;
        }
        m_nLastItemId = n_item;
    }
    ClearHelpLine();
}

void UMeasStudy::StopMeas()
{
    UStepController* p_controller = m_pCurController;
    if (p_controller == nullptr)
        return;
    // A valid measurement keeps its controller and just loses the temporary part.
    if (p_controller->IsValidMeas())
    {
        p_controller->ClearTempMeas();
        return;
    }
    // The temporary result is saved before the controller may be deleted. An open input dialog
    // keeps its controller alive, since deleting it would take the dialog's owner away.
    p_controller->SaveTempMeasResult();
    if (p_controller->IsMenuInput() && p_controller->HasStartedRuler())
        return;
    m_pCurController = nullptr;
    delete p_controller;
}

void UMeasStudy::HandleStopMeas(bool b_reset_next, bool b_notify)
{
    StopMeasOp();
    if (b_notify)
        PublishMessage(STUDY_MSG_ITEM_STATE, 0, 0);
    // Resetting the next index means that StartNextMeasItem finds no entry to go on with, so the
    // sequence ends here instead of merely pausing.
    if (b_reset_next && m_pMenuDesc != nullptr)
        m_pMenuDesc->SetNextItemIndex(-1);
}

bool UMeasStudy::CanResumeMeas()
{
    // With a sub study open the question is left to the base class; otherwise the current
    // controller decides, and without one there is nothing to resume.
    if (GetCurrrentChild() != nullptr)
        return UMeasControlBaseElement::CanResumeMeas();
    return m_pCurController != nullptr && StudyAskCanResume(m_pCurController);
}

bool UMeasStudy::ReturnUpperLevel(int32_t)
{
    auto* p_parent = dynamic_cast<UMeasControlBaseElement*>(static_cast<UObject*>(Parent()));
    ZUF_ASSERT_MSG(p_parent, "parent");
    // The parent lets go of this study first, so that messages sent during the following steps are
    // no longer routed into it.
    if (p_parent != nullptr)
        p_parent->SetCurrentChild(nullptr);
    Stop();
    if (m_pMenuDesc != nullptr)
        m_pMenuDesc->ResetRememberItem();
    ClearSubMeasResult();
    ExitMeas();
    if (p_parent != nullptr)
        p_parent->PrepareMeas();
    return true;
}

bool UMeasStudy::OpenNextLevel(int32_t n_id)
{
    StartSubStudy(n_id, false);
    return true;
}

void UMeasStudy::OnClearRemember()
{
    StopMeasOp();
    ClearSubMeasResult();
    if (m_pMenuDesc != nullptr)
    {
        // With a current index of -1 IsStartNextItem answers false, so the next start does not
        // pick up the old sequence.
        m_pMenuDesc->SetCurrentIndex(-1);
        m_pMenuDesc->SetNextItemIndex(-1);
    }
}

void UMeasStudy::ClearStudyState()
{
    if (m_pMenuDesc != nullptr)
    {
        m_pMenuDesc->SetCurrentIndex(-1);
        m_pMenuDesc->SetNextItemIndex(-1);
    }
    // The pointer is dropped without stopping or deleting the controller, so this is for callers
    // that deal with the controller elsewhere.
    m_pCurController = nullptr;
    SetCurrentChild(nullptr);
    ClearHelpLine();
}

void UMeasStudy::RecoverMeasState(const UMessage* p_msg)
{
    // A null message becomes -1 and fails the range test below, so it takes the same path as a
    // wrong state number. Valid numbers run from 0 up to, but not including, UNDEF.
    const long long n_meas_type = p_msg != nullptr ? p_msg->LParam : -1;
    if (!(n_meas_type >= 0 && n_meas_type < UMeasStudyState::UNDEF))
    {
        UException::Assert("n_meas_type >= 0 && n_meas_type < UMeasStudyState::UNDEF", "", __FILE__, __LINE__);
        return;
    }
    Switch2State(UStudyStateSet::Instance().GetState(static_cast<int>(n_meas_type)));
}

// --- notifications ------------------------------------------------------------------

void UMeasStudy::AppendAncestorIds(std::vector<int32_t>& vec_ids)
{
    RequestToParent(STUDY_REQ_ANCESTORS, 0, StudyToParam(&vec_ids));
}

void UMeasStudy::NotifyMeasBeginEnd(int32_t n_item_id, bool b_begin)
{
    // The list runs from the inside out: item 55 of study 30 inside study 20 gives 55, 30, 20 and
    // then what lies above. It is a local vector, valid for receivers only during the publication.
    std::vector<int32_t> vec_ids{n_item_id, GetMeasId()};
    AppendAncestorIds(vec_ids);
    PublishMessage(STUDY_MSG_BEGIN_END, static_cast<short>(b_begin ? 1 : 0), StudyToParam(&vec_ids));
}

void UMeasStudy::NotifyForbidNextStudyBeginEnd(int32_t n_study_id, bool b_begin)
{
    // The list starts with the study instead of an item, so receivers see the study as a whole
    // begin or end.
    std::vector<int32_t> vec_ids{n_study_id};
    AppendAncestorIds(vec_ids);
    PublishMessage(STUDY_MSG_BEGIN_END, static_cast<short>(b_begin ? 1 : 0), StudyToParam(&vec_ids));
}

void UMeasStudy::NotifyJumpToItem(int32_t n_item_id, bool b_flag)
{
    if (m_pMenuDesc == nullptr || !m_pMenuDesc->IsItemInMenuList(n_item_id))
        return;
    const UMeasItemInfo* p_next = m_pMenuDesc->GetNextItem();
    // An enabled next entry means that the menu's own sequence goes on, so no jump is announced.
    // An item from another menu is ignored as well.
    if (p_next != nullptr && p_next->m_bEnabled)
        return;
    std::vector<int32_t> vec_ids{n_item_id, GetMeasId()};
    AppendAncestorIds(vec_ids);
    PublishMessage(STUDY_MSG_JUMP, static_cast<short>(b_flag ? 1 : 0), StudyToParam(&vec_ids));
}

void UMeasStudy::NotifyRefresh()
{
    // The request climbs from level to level until it reaches the study that stands for the whole
    // menu, and the publication is made there once.
    if (m_nCascadingLevel != s_nStudyOwnCascadingLevel)
    {
        RequestToParent(STUDY_REQ_REFRESH, 0, 0);
        return;
    }
    if (GetMeasId() <= 0)
        return;
    UMeasMenuCreateInfo info;
    info.m_nPackageId = static_cast<int32_t>(RequestToParent(STUDY_REQ_PACKAGE_ID, 0, 0));
    info.m_nStudyId = GetMeasId();
    info.m_eViewType = m_eViewType;
    info.m_bAppMeas = RequestToParent(STUDY_REQ_APP_FLAG, 0, 0) > 0;
    // The package sends the same message number with wParam 0 when a top study starts; the 1 tells
    // receivers that this is a refresh of a menu they already know. The record is a local, valid
    // during the call only.
    PublishMessage(STUDY_MSG_MENU_CREATED, 1, StudyToParam(&info));
}

bool UMeasStudy::IsAppMeas() { return RequestToParent(STUDY_REQ_APP_FLAG, 0, 0) > 0; }

void UMeasStudy::CreateFakeMeas()
{
    // The layer gets a default ruler description with no controller behind it. Callers use this
    // when there is nothing to measure, so that the layer is not left with the former ruler.
    URulerInfo info;
    SendSyncMessage(s_nStudyLayerId, STUDY_MSG_EMPTY_RULER, 0, StudyToParam(&info));
    ClearHelpLine();
}

// --- states ------------------------------------------------------------------------

UMeasStudyState* UMeasStudy::FindProperState(int32_t n_item_id)
{
    UBaseMeasOpDef* p_op = m_pMeasDefMng->GetOpItemById(n_item_id);
    UStudyStateSet& set = UStudyStateSet::Instance();
    UMeasStudyState* p_comm_state = nullptr;
    // The order of the set decides: the first state that accepts the op wins. If none does, the
    // first common state is taken. With a common state at 0 and an accepting one at 2, the result
    // is 2; with no accepting one it is 0.
    for (int n = 0; n < set.Size(); ++n)
    {
        UMeasStudyState* p_state = set.GetState(n);
        if (p_state == nullptr)
            continue;
        if (p_state->CanHandleItem(p_op))
            return p_state;
        if (p_comm_state == nullptr && p_state->IsCommState())
            p_comm_state = p_state;
    }
    ZUF_ASSERT(p_comm_state);
    return p_comm_state;
}

void UMeasStudy::Switch2State(UMeasStudyState* p_state)
{
    // Staying in the same state is free, so controllers of items that share a state survive each
    // other's start.
    if (p_state == s_pState)
        return;
    // The controllers are asked to go while the old state is still in force, since it manages
    // their channels. The study's own pointer is cleared right after, as its target may no longer
    // exist.
    RequestToParent(STUDY_REQ_DELETE_ALL, 0, 0);
    m_pCurController = nullptr;
    if (s_pState != nullptr)
        s_pState->Exit();
    // The new state is already the shared one when it is entered, so code called from Enter or
    // Init sees it through GetCurState.
    s_pState = p_state;
    if (s_pState != nullptr)
    {
        s_pState->Enter();
        s_pState->Init();
    }
}

// --- controllers ---------------------------------------------------------------------

UStepController* UMeasStudy::CreateMeasController(int32_t n_item_id, int16_t n_ruler_type, int16_t n_channel)
{
    // Channel 0 stands for "pick one" and is replaced by a channel from the shared state. Any
    // other number, negative ones included, is passed on unchanged.
    if (n_channel == 0 && s_pState != nullptr)
        n_channel = s_pState->RequestChannel();
    UMeasControllerGenerator generator;
    UDataBaseDataStrategy strategy;
    if (UMeasDataManager* p_data = UMeasDataManager::Instance())
        strategy.SetDataSource(p_data->GetCurMeasDB());
    return generator.CreateMeasController(this, n_item_id, n_ruler_type, n_channel, true,
                                          static_cast<CALCITEMMEASMETHOD>(1), &strategy);
}

bool UMeasStudy::AssignGenMeasResultToAppMeas(int32_t n_item_id)
{
    UBaseMeasOpDef* p_op = m_pMeasDefMng->GetOpItemById(n_item_id);
    // An op with the prefix "1" is never assigned this way, nor is an unknown one. The second
    // question is sent only if the first was answered with a positive value.
    if (p_op == nullptr || std::strcmp(p_op->GetPrefix(), "1") == 0)
        return false;
    return SendSyncMessage(s_nStudyResultWindowId, STUDY_MSG_ASSIGN_CHECK_1, 0, 0) > 0 &&
           SendSyncMessage(s_nStudyResultWindowId, STUDY_MSG_ASSIGN_CHECK_2, 0, n_item_id) > 0;
}

void UMeasStudy::OnMeasMenuItem(int32_t n_item_id, int16_t n_ruler_type, bool b_assign)
{
    USysLog::Instance()->Debug(s_szStudyLogger, UStrLogItem("%s", "StudyMeasMenuItem"));
    // A positive answer first refreshes the finished flags and is then asked for again. Only a
    // second yes ends the call without a measurement; otherwise the item is measured in the normal
    // way.
    if (b_assign && AssignGenMeasResultToAppMeas(n_item_id))
    {
        SendSyncMessage(s_nStudyManagerId, STUDY_MSG_FINISH_STATE_2, 0, 0);
        if (AssignGenMeasResultToAppMeas(n_item_id))
            return;
    }
    // Negative, zero and positive ids differ. A negative id removes the current controller and
    // leaves the layer with an empty ruler, zero changes nothing, and a positive one goes on to be
    // measured.
    if (n_item_id < 0)
    {
        if (UStepController* p_controller = m_pCurController)
        {
            m_pCurController = nullptr;
            delete p_controller;
        }
        URulerInfo info;
        SendSyncMessage(s_nStudyLayerId, STUDY_MSG_EMPTY_RULER, 0, StudyToParam(&info));
        return;
    }
    if (n_item_id == 0)
        return;
    bool b_auto_ef_restart = false;
    // This step may deal with the item completely, and false then ends the start. It also reports
    // whether the new controller has to begin as a restart, which is used further down.
    if (!ProcessAutoEFMeasItem(n_item_id, n_ruler_type, b_auto_ef_restart))
        return;
    if (UMeasDefFacade::IsPsEdOp(n_item_id))
        m_pMeasDefMng->CorrectPsEdOpResults(n_item_id);
    else if (UMeasDefFacade::IsPelvicRvaOrAraOp(n_item_id))
        m_pMeasDefMng->CorrectPelvicRvaOrAraOpResults(n_item_id);
    const bool b_cpp_copy = ProcessCPPCopyMeasItem(n_item_id);
    // A copied item brings no ruler of its own, so -1 is passed on to the generator and to the
    // menu in place of the caller's ruler.
    if (b_cpp_copy)
        n_ruler_type = -1;

    // The state must be right before the controller is made, because CreateMeasController takes
    // the channel from it. If the state changes, the old controller pointer is already cleared
    // here.
    Switch2State(FindProperState(n_item_id));
    SendSyncMessage(s_nStudyManagerId, STUDY_MSG_ALL_STOP, 0, 0);
    if (UMeasDefFacade::IsKeenFLCMeasOp(n_item_id))
    {
        // One follicle controller at a time in the whole tree.
        UDelControllerByControllerName by_name("UMeasKeenFLCController");
        RequestToParent(STUDY_REQ_WALK_TREE, 0, StudyToParam(static_cast<UTravelFunctor*>(&by_name)));
    }

    // Channel 0 makes the function request a channel. The ruler type may be -1 here, after a copy.
    m_pCurController = CreateMeasController(n_item_id, n_ruler_type, 0);
    if (auto* p_auto_ef = dynamic_cast<UAutoEFController*>(m_pCurController); p_auto_ef != nullptr && b_auto_ef_restart)
    {
        // The restart and copy marks are set before Start(), which is the first call to act on
        // them.
        p_auto_ef->SetRestart(true);
        p_auto_ef->ParkSaveStrategy();
    }
    if (auto* p_cpp = dynamic_cast<UCPPController*>(m_pCurController); p_cpp != nullptr && b_cpp_copy)
        p_cpp->SetCopy(true);
    if (m_pMenuDesc != nullptr)
        m_pMenuDesc->RememberItem(n_item_id);
    if (m_pCurController == nullptr)
    {
        // No begin was published yet, so there is no end to publish either; the layer alone is
        // told.
        SendSyncMessage(s_nStudyLayerId, STUDY_MSG_NO_CONTROLLER, 0, 0);
        return;
    }
    if (m_pMenuDesc != nullptr)
        m_pMenuDesc->SelectItem(n_item_id, static_cast<RULER_TYPE>(n_ruler_type), false);
    // A freshly started item is not a modification, so the id of a modified item is forgotten;
    // OnRulerEnded would otherwise return to it.
    m_nSelectedItemId = -1;
    // The bladder study is announced as one unit, so its steps do not show up as separate begins.
    if (UMeasDefFacade::IsAutoBladderStudy(GetMeasId()))
        NotifyForbidNextStudyBeginEnd(GetMeasId(), true);
    else
        NotifyMeasBeginEnd(n_item_id, true);
    // The begin is published before the start. The controller may finish while it starts, and its
    // end would otherwise come before the begin.
    m_pCurController->Start();
    const char* sz_name = m_pMeasDefMng->GetUniqueNameById(n_item_id);
    // An id without a unique name is counted under the bare prefix "Meas_" instead of handing a
    // null pointer to std::string.
    const std::string str_key = std::string("Meas_") + (sz_name != nullptr ? sz_name : "");
    UMetricsManager::Instance()->IncreaseMachineInfo(str_key.c_str(), 1);
}

// An existing controller becomes current again so that its result can be changed. Whatever is
// running is stopped and announced as ended, then the announced one is marked as modified and
// shown in the menu with its own ruler.
void UMeasStudy::OnControllerAnnounced(const UChildMessage* p_request)
{
    if (p_request->LParam == 0)
    {
        UException::Assert("c_msg->LParam != 0", "", __FILE__, __LINE__);
        return;
    }
    auto* p_controller = StudyFromParam<UStepController>(p_request->LParam);
    if (m_pCurController != nullptr)
    {
        SendSyncMessage(s_nStudyManagerId, STUDY_MSG_ALL_STOP, 0, 0);
        const int32_t n_item = m_pCurController->GetMeasId();
        m_pCurController = nullptr;
        NotifyMeasBeginEnd(n_item, false);
    }
    m_pCurController = p_controller;
    p_controller->SetModifyState(true);
    URulerInfo info;
    p_controller->GetRulerInfo(info);
    const int32_t n_item = p_controller->GetMeasId();
    if (m_pMenuDesc != nullptr)
        m_pMenuDesc->SelectItem(n_item, info.m_eRulerType, p_controller->IsModifyState());
    NotifyMeasBeginEnd(n_item, true);
    // Kept so that OnRulerEnded can tell which item was modified and OnMeasFinish can name it in
    // the end notice.
    m_nSelectedItemId = n_item;
    if (s_pState != nullptr)
        s_pState->ReleaseChannel(p_controller->GetChannel());
}

void UMeasStudy::OnRulerEnded()
{
    // The modified item is no longer the running one, so it is measured afresh. With 40 selected
    // and 41 or nothing running, the controller of 41 is deleted and 40 is started with the ruler
    // of its menu entry. If the menu has no such entry, nothing starts.
    if (m_nSelectedItemId > 0 && (m_pCurController == nullptr || m_nSelectedItemId != m_pCurController->GetMeasId()))
    {
        if (UStepController* p_controller = m_pCurController)
        {
            m_pCurController = nullptr;
            delete p_controller;
        }
        m_nLastItemId = m_nSelectedItemId;
        m_nSelectedItemId = -1;
        const UMeasItemInfo* p_entry = m_pMenuDesc != nullptr ? m_pMenuDesc->GetItemById(m_nLastItemId) : nullptr;
        if (p_entry != nullptr)
            OnMeasMenuItem(p_entry->m_nItemId, static_cast<int16_t>(p_entry->m_eRulerType), false);
        return;
    }
    // Here the same controller goes on with its next ruler, after getting a channel if it needs
    // one. If it cannot start, the end is published so that the begin has its counterpart, and the
    // pointer is dropped.
    ResetChannelOfCurController(false);
    if (m_pCurController != nullptr && !m_pCurController->Start())
    {
        NotifyMeasBeginEnd(m_pCurController->GetMeasId(), false);
        m_pCurController = nullptr;
    }
}

void UMeasStudy::OnMeasFinish(const UChildMessage* p_request)
{
    UStepController* p_controller = m_pCurController;
    if (p_controller == nullptr)
        return;
    // The channel is taken into use while the controller is still current; after this the study
    // lets go of it.
    if (s_pState != nullptr)
        s_pState->UseChannel(p_controller, *this);
    if (m_pMenuDesc != nullptr && m_pMenuDesc->IsNextStrategy())
    {
        const UMeasItemInfo* p_next = m_pMenuDesc->GetNextItem();
        // At the end of the sequence the current index is cleared, so StartMeas will not take the
        // last entry for an interrupted one and start it again.
        if (p_next == nullptr || !p_next->m_bEnabled)
            m_pMenuDesc->SetCurrentIndex(-1);
    }
    auto* p_op_list = StudyFromParam<std::vector<int32_t>>(p_request->LParam);
    if (!(p_op_list && p_op_list->size() >= 1))
    {
        UException::Assert("pOpList && pOpList->size() >= 1", "", __FILE__, __LINE__);
        return;
    }
    // Cleared before the publications, so handlers that come back into the study find no running
    // controller. The local pointer still serves for the item id.
    m_pCurController = nullptr;
    ClearHelpLine();
    const int32_t n_item = p_controller->GetMeasId();
    const bool b_listed = std::find(p_op_list->begin(), p_op_list->end(), n_item) != p_op_list->end();
    // The controller's own item is reported if it is in the list, otherwise the first entry. For
    // the list 7, 8 the item 8 reports 8, while item 9 reports 7.
    const int32_t n_finished = b_listed ? n_item : p_op_list->front();
    PublishMessage(STUDY_MSG_ITEM_STATE, 0, n_finished);
    PostMessage(s_nStudyAllSubscribers, STUDY_MSG_ITEM_FINISHED, 0, n_finished);
    // The high byte of wParam carries the finishing code.
    const int32_t n_code = (static_cast<uint16_t>(p_request->WParam) >> 8) & 0xFF;
    // The menu remembers the last op of the list, which may differ from the op published above.
    UpdateMenuFinished(p_op_list->back(), n_code);
    // Copied before the reset, because the end notice below names the modified item if there was
    // one.
    const int32_t n_selected = m_nSelectedItemId;
    m_nSelectedItemId = -1;
    if (UMeasDefFacade::IsLVOp(n_item))
        CorrectNextItem(n_item, *p_op_list);
    // While the menu still has a following step, the bladder study is announced as begun again
    // instead of ended.
    if (UMeasDefFacade::IsAutoBladderStudy(GetMeasId()) && m_pMenuDesc != nullptr && m_pMenuDesc->GetNextIndex() > 0)
        NotifyForbidNextStudyBeginEnd(GetMeasId(), true);
    else
        NotifyMeasBeginEnd(n_selected > 0 ? n_selected : n_item, false);
    // Does nothing as long as an enabled next entry exists, so it takes effect only where the
    // sequence is at its end.
    NotifyJumpToItem(n_item, false);
}

void UMeasStudy::OnContinueMeas(const UMessage* p_msg)
{
    const bool b_cpp = m_pCurController != nullptr &&
                       std::strcmp(m_pCurController->GetControllerName(), "CPPController") == 0;
    // This controller is not restarted by such a continue; the layer gets an empty ruler and the
    // controller stays current.
    if (b_cpp && p_msg->WParam >= 0 && p_msg->WParam != 2 && p_msg->LParam != 0)
    {
        CreateFakeMeas();
        return;
    }
    // A controller that delays its start on the very view in question is left alone; restarting it
    // here would defeat the delay.
    if (m_pCurController != nullptr && m_pCurController->DelayStart() && m_eViewType == p_msg->WParam)
        return;
    // Tried in order: the running or next item, the default of the dual-image mode, and an empty
    // ruler as the last resort.
    if (!ReStartMeas() && !StartDualImageModeDefMeas(p_msg->WParam))
        CreateFakeMeas();
}

void UMeasStudy::OnContinueAfterDeletion()
{
    if (m_pCurController != nullptr && m_pCurController->DelayStart())
        return;
    if (!ReStartDeletedMeas())
        CreateFakeMeas();
}

void UMeasStudy::OnItemPickedWithRuler(const UMessage* p_msg)
{
    static constexpr int32_t s_aSpectrumRulers[] = {44,  45,  46,  47,  48,  49,  50,  63,  65,  66,  67,  68,
                                                    84,  85,  86,  90,  92,  94,  96,  106, 108, 109, 110, 111,
                                                    118, 128, 136, 144, 145, 150, 152, 163, 193, 194, 195};
    SendSyncMessage(s_nStudyManagerId, STUDY_MSG_ALL_STOP, 0, 0);
    const auto n_item = static_cast<int32_t>(p_msg->LParam);
    int16_t n_ruler = p_msg->WParam;
    const UBaseMeasOpDef* p_op = m_pMeasDefMng->GetOpItemById(n_item);
    // The caller's ruler is replaced only if everything holds: a measuring op, a ruler type from
    // the list, a resolved ruler of 88 and an image with an ECG. If one of these is missing,
    // wParam decides.
    if (p_op != nullptr && p_op->IsMeasOp() &&
        std::find(std::begin(s_aSpectrumRulers), std::end(s_aSpectrumRulers), p_op->GetRulerType()) !=
            std::end(s_aSpectrumRulers) &&
        UMeasUtility::GetRulerTypeFromOp(n_item) == 88)
    {
        UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
        if (p_img != nullptr && p_img->HasECGImg())
            n_ruler = 25;
    }
    // The assign argument is false because the user picked a ruler to measure with, so no existing
    // result is offered for assignment.
    OnMeasMenuItem(n_item, n_ruler, false);
    SetCurrentChild(nullptr);
}

// --- starting items ----------------------------------------------------------------

void UMeasStudy::ApplyEntryAngle(int32_t n_left_angle, int32_t n_right_angle)
{
    UMeasParamMng* p_param = UMeasParamMng::GetInstance();
    // The side qualifier chooses between the two angles of the entry. With left 15 and right 0,
    // side 1 gives 12 and another side gives 1 after clamping.
    const int32_t n_angle = StudyClampAngle(p_param->GetMeasSideQualifier() == 1 ? n_left_angle : n_right_angle);
    // An unchanged angle is not written again, which avoids a needless parameter change.
    if (p_param->GetMeasAngleQualifier() != n_angle)
        p_param->SetMeasAngle(n_angle);
}

// Goes through the ways to start, from the most specific to the weakest: the current controller,
// the entry at which the sequence stopped, the default item if a parent allows it, and last a jump
// to the remembered item. The jump alone counts as not started.
bool UMeasStudy::StartMeas()
{
    if (UStepController* p_controller = m_pCurController)
    {
        ResetChannelOfCurController(false);
        URulerInfo info;
        p_controller->GetRulerInfo(info);
        // The layer learns the ruler type before the controller starts, so that it is ready for
        // it.
        SendSyncMessage(s_nStudyLayerId, STUDY_MSG_LAYER_RULER, 0, info.m_eRulerType);
        const bool b_started = p_controller->Start();
        NotifyMeasBeginEnd(p_controller->GetMeasId(), true);
        // The menu marks the item only if the controller really started; the begin notice is sent
        // in either case.
        if (b_started && m_pMenuDesc != nullptr)
            m_pMenuDesc->SelectItem(p_controller->GetMeasId(), info.m_eRulerType, false);
        return b_started;
    }
    if (IsStartNextItem())
    {
        // The next index is set back to the current one, so the entry left unfinished is repeated.
        // With current 2 and next 3, entry 2 is started.
        m_pMenuDesc->SetNextItemIndex(m_pMenuDesc->GetCurrentIndex());
        StartNextMeasItem(true);
        return true;
    }
    if (RequestToParent(STUDY_REQ_DEFAULT_ALLOWED, 0, 0) > 0 && StartDefaultMeas())
        return true;
    const UMeasItemInfo* p_remember = m_pMenuDesc != nullptr ? m_pMenuDesc->GetRememberItem() : nullptr;
    if (p_remember != nullptr && p_remember->m_bEnabled)
        NotifyJumpToItem(p_remember->m_nItemId, true);
    return false;
}

bool UMeasStudy::ReStartMeas()
{
    if (UStepController* p_controller = m_pCurController)
    {
        // A controller can have lost its channel while it was stopped, and it gets a new one
        // before it starts again.
        if (p_controller->GetChannel() < 0 && s_pState != nullptr)
            p_controller->ResetChannel(s_pState->RequestChannel());
        const bool b_started = p_controller->Start();
        if (!p_controller->HasSubMeasControllers())
            CreateFakeMeas();
        return b_started;
    }
    // The bladder study does not start its next step by itself: only the menu position moves on,
    // and false lets the caller fall back to something else.
    if (UMeasDefFacade::IsAutoBladderStudy(GetMeasId()))
    {
        if (m_pMenuDesc != nullptr && m_pMenuDesc->GetNextIndex() > 0)
            m_pMenuDesc->SetCurrentIndex(m_pMenuDesc->GetNextIndex());
        return false;
    }
    return StartNextMeasItem(false);
}

bool UMeasStudy::ReStartDeletedMeas()
{
    if (m_pCurController != nullptr)
        return ReStartMeas();
    // True is returned even if the item could not be started, because the called function has then
    // already given the layer an empty ruler and the caller would do it twice.
    ReStartDeletedMeasItem(false);
    return true;
}

bool UMeasStudy::ReStartDeletedMeasItem(bool b_flag)
{
    // The item id comes from the last stop or deletion. An id that is not in this menu, or whose
    // entry is disabled, leads to an empty ruler.
    const UMeasItemInfo* p_entry = m_pMenuDesc != nullptr ? m_pMenuDesc->GetItemById(m_nLastItemId) : nullptr;
    if (p_entry == nullptr || !p_entry->m_bEnabled)
    {
        CreateFakeMeas();
        return false;
    }
    // A copy is needed because starting the item changes the menu description that holds the
    // entry.
    const UMeasItemInfo entry = *p_entry;
    SendSyncMessage(s_nStudyLayerId, STUDY_MSG_NO_CONTROLLER, 0, b_flag ? 1 : 0);
    // Only these ops depend on the angle here, so for other ops the current angle is left
    // untouched.
    if (UMeasDefFacade::IsIMTOp(entry.m_nItemId))
        ApplyEntryAngle(entry.m_nLeftAngle, entry.m_nRightAngle);
    OnMeasMenuItem(entry.m_nItemId, static_cast<int16_t>(entry.m_eRulerType), false);
    return true;
}

bool UMeasStudy::StartNextMeasItem(bool b_flag)
{
    const UMeasItemInfo* p_next = m_pMenuDesc != nullptr ? m_pMenuDesc->GetNextItem() : nullptr;
    if (p_next == nullptr || !p_next->m_bEnabled)
        return false;
    // The entry may change while the item starts; work on a copy.
    const UMeasItemInfo entry = *p_next;
    SendSyncMessage(s_nStudyLayerId, STUDY_MSG_NO_CONTROLLER, 0, b_flag ? 1 : 0);
    // The angle is set before the item starts, so that the controller already measures with it.
    ApplyEntryAngle(entry.m_nLeftAngle, entry.m_nRightAngle);
    OnMeasMenuItem(entry.m_nItemId, static_cast<int16_t>(entry.m_eRulerType), false);
    return true;
}

bool UMeasStudy::IsStartNextItem() const
{
    // An index of -1 marks a sequence that was never begun or was ended, so there is nothing to
    // take up again.
    return m_pMenuDesc != nullptr && m_pMenuDesc->IsNextStrategy() && m_pMenuDesc->GetCurrentIndex() >= 0;
}

void UMeasStudy::CorrectNextItem(int32_t n_op_id, const std::vector<int32_t>& vec_ops)
{
    if (m_pMenuDesc == nullptr)
        return;
    // The menu takes a pointer it may write through, so it gets a copy and the caller's list stays
    // as it is.
    std::vector<int32_t> vec_copy = vec_ops;
    m_pMenuDesc->CorrectNextItem(n_op_id, &vec_copy);
}

// Follows the remembered items down the tree and starts at the deepest level they lead to. A sub
// study is entered only if one of its items can be used on the shown views; otherwise the
// measurement starts here. With b_this_level_only set the search stays at this level.
bool UMeasStudy::StartStudy(bool b_enter, bool b_this_level_only)
{
    const UMeasItemInfo* p_remember = m_pMenuDesc != nullptr ? m_pMenuDesc->GetRememberItem() : nullptr;
    const int n_mask = static_cast<int>(SendSyncMessage(s_nStudyLayerId, STUDY_MSG_VIEW_MASK, 0, 0));
    if (p_remember != nullptr && p_remember->m_eItemKind == 1 && !b_this_level_only &&
        UMeasStudyDescTool::HasUsableItem(p_remember->m_vecSubItems, n_mask))
    {
        UMeasStudy* p_sub = GetSubStudy(p_remember->m_nItemId);
        if (p_sub == nullptr)
            return false;
        SetCurrentChild(p_sub);
        return p_sub->StartStudy(b_enter, false);
    }
    // Without a current child the messages stay at this level, which is where the item will run.
    SetCurrentChild(nullptr);
    // The automatic item is considered only on entering a study. False means that it has been
    // started, so the normal start is skipped, and this function also returns false.
    if (b_enter && !StartAutoCalcItem())
        return false;
    return StartMeas();
}

// The result is reversed from what one may expect: true means nothing was started and the caller
// should go on, false means an item has been started here.
bool UMeasStudy::StartAutoCalcItem()
{
    UMeasImgInterface* pImgInterface = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    ZUF_ASSERT(pImgInterface);
    if (pImgInterface == nullptr)
        return true;
    const UGUID exam_mode = pImgInterface->GetCurExamMode();
    UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    const int32_t n_region = p_preset != nullptr ? p_preset->GetAppRegion(exam_mode) : 0;
    UPWAutoTraceParameterData pw_param;
    UPWAutoCalcParamMng::Instance()->GetPwParam(exam_mode, &pw_param, false);
    // The Keen VTI switches are the bits of the kept mask, in order.
    UPWAutoTraceParameterData vti_param;
    UPWAutoCalcParamMng::Instance()->GetVTIParam(&vti_param, false);
    const bool b_vti_bit9 = vti_param.m_aSwitch[UPWAutoTraceParameterData::s_nKeenFirst + 9] != 0;
    UGUID img{};
    // Without a current image there is nothing to trace automatically, so the normal start goes
    // on.
    if (!pImgInterface->GetCurrentMeasDImgId(img))
        return true;
    const bool b_auto = pImgInterface->IsAutoCalcON(img) || pImgInterface->IsKeenVTION(img);
    if (!b_auto)
        return true;
    const char* sz_item = nullptr;
    int16_t n_ruler = 0;
    // Region 2 depends on the VTI switch alone, other regions on switch 17 or 18. In region 2 with
    // the VTI switch off no item is started, even if 17 or 18 is on.
    if (n_region == 2 && b_vti_bit9)
    {
        sz_item = "MOPID.CAR.LVOT.Diam";
        n_ruler = 38;
    }
    else if (n_region != 2 && (pw_param.m_aSwitch[17] != 0 || pw_param.m_aSwitch[18] != 0))
    {
        sz_item = "B.MOPID.GEN.Vas.Area";
        n_ruler = 1;
    }
    else
    {
        return true;
    }
    SendSyncMessage(s_nStudyLayerId, STUDY_MSG_NO_CONTROLLER, 0, 1);
    OnMeasMenuItem(m_pMeasDefMng->GetIdByUniqueName(sz_item), n_ruler, false);
    return false;
}

// Returns the child study, creating it on first use with this study as parent and the same view.
// An existing child comes back as it is, so its menu position is preserved. Null is returned only
// if the factory fails.
UMeasStudy* UMeasStudy::GetSubStudy(int32_t n_study_id)
{
    UMeasControlBaseElement* p_child = FindChild(n_study_id);
    if (StudyIsStudyNode(p_child))
        return static_cast<UMeasStudy*>(p_child);
    UMeasStudy* p_sub_study = UMeasStudyFactory::CreateStudy(this, n_study_id, m_eViewType);
    ZUF_ASSERT(p_sub_study);
    if (p_sub_study == nullptr)
        return nullptr;
    if (p_sub_study->m_pMenuDesc == nullptr)
        p_sub_study->m_pMenuDesc = p_sub_study->CreateBasicMenuDesc();
    // A menu is filled only while it is empty, which covers a freshly made description without
    // disturbing one that the factory has already filled.
    if (p_sub_study->m_pMenuDesc != nullptr && p_sub_study->m_pMenuDesc->Empty())
        p_sub_study->UpdateMenuDesc(p_sub_study->m_pMenuDesc);
    return p_sub_study;
}

bool UMeasStudy::StartSubStudy(int32_t n_study_id, bool b_this_level_only)
{
    UMeasStudy* p_sub = GetSubStudy(n_study_id);
    if (p_sub == nullptr)
        return false;
    // Remembered before the start, so StartStudy at this level finds its way back into the sub
    // study later.
    if (m_pMenuDesc != nullptr)
        m_pMenuDesc->RememberItem(n_study_id);
    SetCurrentChild(p_sub);
    // The first argument is false because the user opened the study directly, so no automatic item
    // may take precedence.
    return p_sub->StartStudy(false, b_this_level_only);
}

bool UMeasStudy::StartDefaultMeas()
{
    const UMeasItemInfo* p_entry = nullptr;
    if (m_pMenuDesc != nullptr)
    {
        // The top level of a normal package takes the default that fits the current image. Deeper
        // levels and application packages use the plain default entry.
        if (m_nCascadingLevel == 1 && RequestToParent(STUDY_REQ_APP_FLAG, 0, 0) == 0)
            p_entry = m_pMenuDesc->GetDefalutItemByCurImg();
        else
            p_entry = m_pMenuDesc->GetDefalutItem();
    }
    const int n_mask = static_cast<int>(SendSyncMessage(s_nStudyLayerId, STUDY_MSG_VIEW_MASK, 0, 0));
    if (p_entry != nullptr)
    {
        const UMeasItemInfo entry = *p_entry;
        UBaseMeasOpDef* p_op = m_pMeasDefMng->GetOpItemById(entry.m_nItemId);
        bool b_suits = p_op != nullptr;
        // An extended study is opened rather than measured, so it need not match the image; what
        // lies inside is checked when it starts.
        if (b_suits && !(p_op->IsStudyOp() && entry.m_bExtended))
        {
            UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
            if (!UMeasItemImgTypeMatchTester::IsOpItemMatchImgType(p_op, n_mask, false))
                b_suits = false;
            else if (p_img != nullptr && p_img->IsElastoOn() && m_nCascadingLevel == 1 &&
                     !UMeasDefFacade::IsStrainOp(entry.m_nItemId))
                b_suits = false;
            else if (UMeasDefFacade::IsKeenHRIOp(entry.m_nItemId) && p_img != nullptr && !p_img->IsAutoLiverUsable())
                b_suits = false;
        }
        if (b_suits)
        {
            auto e_ruler = entry.m_eRulerType;
            // Ruler 151 gives way to 14 when the shown views do not support it; the menu entry
            // itself keeps 151.
            if (e_ruler == 151 && !UMeasViewParser::IsRulerSupportedByViews(e_ruler, n_mask))
                e_ruler = static_cast<RULER_TYPE>(14);
            switch (entry.m_eItemKind)
            {
            case 1:
            case 2:
                // An extended entry leads into its sub study, a closed one is measured directly
                // like an item.
                if (entry.m_bExtended)
                {
                    StartSubStudy(entry.m_nItemId, false);
                    return true;
                }
                SendSyncMessage(s_nStudyLayerId, STUDY_MSG_NO_CONTROLLER, 0, 1);
                OnMeasMenuItem(entry.m_nItemId, static_cast<int16_t>(e_ruler), false);
                return true;
            case 3:
                SendSyncMessage(s_nStudyLayerId, STUDY_MSG_NO_CONTROLLER, 0, 1);
                // Entries of this kind carry angles, so the angle is applied before the item
                // starts.
                ApplyEntryAngle(entry.m_nLeftAngle, entry.m_nRightAngle);
                OnMeasMenuItem(entry.m_nItemId, static_cast<int16_t>(e_ruler), false);
                return true;
            default:
                UException::Assert("false", "", __FILE__, __LINE__);
                return true;
            }
        }
    }
    // Nothing suits the image. The layer gets an empty ruler, and a study op has its default entry
    // chosen anew for the next attempt. False lets StartMeas go on to the remembered item.
    CreateFakeMeas();
    UBaseMeasOpDef* p_own = m_pMeasDefMng->GetOpItemById(GetMeasId());
    if (m_pMenuDesc != nullptr && p_own != nullptr && p_own->IsStudyOp())
    {
        if (auto* p_study_op = dynamic_cast<UMeasCompositeOpDef*>(p_own))
            UMeasStudyDescTool::SetDefaultItem(p_study_op, *m_pMenuDesc);
    }
    return false;
}

// --- start requests -----------------------------------------------------------------

bool UMeasStudy::OnStartMeas(const UMeasStartInfo* p_start_info)
{
    if (p_start_info == nullptr || p_start_info->m_lstItemChain.empty())
        return false;
    UMeasStartInfo info = *p_start_info;
    // The chain is read from its back: the last id is the nearest sub study, the first one the
    // item. For 55, 30, 20 this level enters 20, which receives 55, 30 and enters 30, which
    // receives 55 alone. The copy keeps the sender's chain whole.
    if (info.m_lstItemChain.size() > 1)
    {
        const int32_t n_sub_id = info.m_lstItemChain.back();
        info.m_lstItemChain.pop_back();
        UMeasStudy* p_sub = GetSubStudy(n_sub_id);
        if (p_sub == nullptr)
            return false;
        SetCurrentChild(p_sub);
        return p_sub->OnStartMeas(&info);
    }
    const int32_t n_item = info.m_lstItemChain.front();
    // The layer is told of the start before and after it, so both calls must stay paired around
    // the steps between them.
    SendSyncMessage(s_nStudyLayerId, STUDY_MSG_LAYER_STAGE, 16, 0);
    // This study's own id is sent, so its menu position survives while the other studies clear
    // theirs.
    PublishMessage(STUDY_MSG_STUDY_CHOSEN, 0, GetMeasId());
    SendSyncMessage(s_nStudyLayerId, STUDY_MSG_NO_CONTROLLER, 0, 1);
    SendSyncMessage(s_nStudyManagerId, STUDY_MSG_ALL_STOP, 0, 0);
    ProcessStartInfo(info, n_item);
    SetCurrentChild(nullptr);
    SendSyncMessage(s_nStudyLayerId, STUDY_MSG_LAYER_STAGE, 17, 0);
    return true;
}

void UMeasStudy::ProcessStartInfo(const UMeasStartInfo& info, int32_t n_item)
{
    UMeasParamMng* p_param = UMeasParamMng::GetInstance();
    const UBaseMeasOpDef* p_op = m_pMeasDefMng->GetOpItemById(n_item);
    int32_t n_ruler = UMeasUtility::GetRulerTypeFromOp(n_item);
    // By default the ruler of the menu entry goes before the one of the op, which remains only if
    // the menu does not have the item.
    if (info.UseDefault())
    {
        RULER_TYPE e_entry_ruler{};
        if (m_pMenuDesc != nullptr && m_pMenuDesc->GetRulerType(n_item, e_entry_ruler))
            n_ruler = e_entry_ruler;
        if (UMeasDefFacade::IsIMTOp(n_item))
        {
            int32_t n_angle = -1;
            // Without a menu or without an entry the angle starts at 1, the lowest valid value.
            if (m_pMenuDesc == nullptr || !m_pMenuDesc->GetAngle(n_item, n_angle))
                n_angle = 1;
            p_param->SetMeasAngle(StudyClampAngle(n_angle));
        }
    }
    else
    {
        int32_t n_value = 0;
        // Without a ruler in the request the op's own ruler is used and written to a menu entry
        // that shows another one. With a ruler, that value is used and stored in the entry.
        if (!info.GetParam("Ruler", n_value))
        {
            RULER_TYPE e_entry_ruler{};
            if (m_pMenuDesc != nullptr && m_pMenuDesc->GetRulerType(n_item, e_entry_ruler) &&
                e_entry_ruler != n_ruler)
                m_pMenuDesc->ModifyRulerType(n_item, static_cast<RULER_TYPE>(n_ruler));
        }
        else
        {
            n_ruler = n_value;
            if (m_pMenuDesc != nullptr)
            {
                m_pMenuDesc->ModifyRulerType(n_item, static_cast<RULER_TYPE>(n_ruler));
                m_pMenuDesc->RememberItem(n_item);
            }
            // Only a deliberate switch is kept beyond this start; a ruler that merely came along
            // changes this study's menu and nothing more.
            if (info.RulerSwitched())
                KeepSwitchedRuler(n_item, n_ruler);
        }
        if (info.GetParam("Angle", n_value))
        {
            // The parameter gets the clamped angle while the menu keeps the value as given: 15 is
            // measured with 12. ApplyEntryAngle clamps the menu value again when the entry starts.
            p_param->SetMeasAngle(StudyClampAngle(n_value));
            if (m_pMenuDesc != nullptr)
                m_pMenuDesc->ModifyAngle(n_item, n_value);
        }
        else if (info.GetParam("HRCycle", n_value) && p_op != nullptr && p_op->IsPseudoOp() && p_op->IsMeasOp())
        {
            p_param->SetHRCycle(p_op->GetContextId(), n_value);
        }
        if (info.GetParam("Position", n_value))
        {
            if (m_pMenuDesc != nullptr)
                m_pMenuDesc->ModifyPosition(n_item, static_cast<QUAL_POSITION_PROPERTY_ENUM>(n_value));
            p_param->SetPositionPropertyByMeasId(n_item, n_value);
        }
    }
    // The assign argument is true as for a menu pick, so an existing result may be taken instead
    // of measuring.
    OnMeasMenuItem(n_item, static_cast<int16_t>(n_ruler), true);
}

void UMeasStudy::KeepSwitchedRuler(int32_t n_item, int32_t n_ruler)
{
    UBaseMeasOpDef* p_op = m_pMeasDefMng->GetOpItemById(n_item);
    if (p_op == nullptr)
        return;
    const bool b_pseudo = p_op->IsPseudoOp() && p_op->IsMeasOp();
    // A pseudo op is an instance of another op, and its ruler is stored under that op's id.
    const int32_t n_op_id = b_pseudo ? p_op->GetContextId() : n_item;
    const bool b_strain = UMeasDefFacade::IsStrainOp(n_item) || UMeasDefFacade::IsStrainOp(n_op_id);
    // There are three outcomes. Non-strain ops, and directional ratio ops that are not pseudo ops,
    // go to the preset service and to all menus. A strain pseudo op keeps the ruler in its own
    // parameter. A strain op that is neither of these keeps nothing.
    if (!b_strain || (!b_pseudo && UMeasDefFacade::IsSWEIDirectionalRatioOp(n_op_id)))
    {
        // The preset service stores the user's ruler for the op, and every
        // study's menu shows it.
        UOpItem2RulerPersist record(n_op_id, n_ruler);
        SendSyncMessage(s_nStudyPresetServiceId, STUDY_MSG_SET_OP_RULER, 0, StudyToParam(&record));
        // The menus are updated after the store, by a walk over the tree with a local functor that
        // exists only during this call.
        URefreshRulerFunctor refresh(n_op_id, n_ruler);
        SendSyncMessage(s_nStudyManagerId, STUDY_MSG_WALK_TREE, 0, StudyToParam(static_cast<UTravelFunctor*>(&refresh)));
        return;
    }
    // Saving the presets is avoided when the parameter already holds this ruler.
    if (b_strain && b_pseudo && p_op->getParameter(s_nStudyParamPseudoRuler) != n_ruler)
    {
        p_op->setParameter(s_nStudyParamPseudoRuler, n_ruler);
        p_op->m_bRulerChanged = true;
        SendSyncMessage(s_nStudyPresetServiceId, STUDY_MSG_SAVE_PRESETS, 0, 0);
    }
}

bool UMeasStudy::WalkStartChain(const std::vector<int32_t>& vec_ids, bool b_start)
{
    if (vec_ids.empty())
        return false;
    // As in OnStartMeas the last id is the nearest level: 30, 20 enters 20 first and then 30
    // inside it. Each level remembers the step and makes it current, so the path can be followed
    // again later.
    const int32_t n_sub_id = vec_ids.back();
    UMeasStudy* p_sub = GetSubStudy(n_sub_id);
    if (p_sub == nullptr)
        return false;
    if (m_pMenuDesc != nullptr)
        m_pMenuDesc->RememberItem(n_sub_id);
    SetCurrentChild(p_sub);
    // Only the remaining ids are handed on, so the publication and the start below happen once, at
    // the level above the last study.
    if (vec_ids.size() > 1)
        return p_sub->WalkStartChain(std::vector<int32_t>(vec_ids.begin(), vec_ids.end() - 1), b_start);
    // Zero makes the studies clear their positions, so this has to come before the start, not
    // after it.
    PublishMessage(STUDY_MSG_STUDY_CHOSEN, 0, 0);
    if (!b_start)
        return true;
    // Remembered once more, as the publication has just let the studies drop their menu state.
    if (UMeasDefFacade::IsAutoBladderStudy(n_sub_id) && m_pMenuDesc != nullptr)
        m_pMenuDesc->RememberItem(n_sub_id);
    return p_sub->StartStudy(false, false);
}

bool UMeasStudy::OnStartStudy(const std::vector<int32_t>& vec_ids) { return WalkStartChain(vec_ids, true); }

bool UMeasStudy::OnStartTreeNodeStudy(const std::vector<int32_t>& vec_ids)
{
    return WalkStartChain(vec_ids, false);
}

UMeasStudyDesc* UMeasStudy::OnGetDesc(const std::vector<int32_t>& vec_ids)
{
    // This chain runs the other way round than in a start request: the first id is this study and
    // the next one its child. For 10, 20, 30 study 10 passes 20, 30 to its child 20.
    if (vec_ids.empty() || vec_ids.front() != GetMeasId())
        return nullptr;
    if (vec_ids.size() > 1)
    {
        // Missing sub studies are not created for a mere question; the answer is then null.
        UMeasControlBaseElement* p_child = FindChild(vec_ids[1]);
        if (!StudyIsStudyNode(p_child))
            return nullptr;
        return static_cast<UMeasStudy*>(p_child)->OnGetDesc(std::vector<int32_t>(vec_ids.begin() + 1, vec_ids.end()));
    }
    // Enabled and measured flags are brought up to date right before the description is handed
    // out. It remains the property of the study, so the receiver must not delete it.
    UpdateMenuEnableState();
    if (m_pMenuDesc != nullptr)
        UMeasStudyDescTool::RefreshMeasuredFlag(m_pMenuDesc, GetMeasId());
    return m_pMenuDesc;
}

// --- menus ---------------------------------------------------------------------------

UMeasStudyDesc* UMeasStudy::CreateBasicMenuDesc()
{
    UBaseMeasOpDef* p_op_def = m_pMeasDefMng->GetOpItemById(GetMeasId());
    ZUF_ASSERT(p_op_def);
    auto e_kind = UDefaultMeasStrategy::NONE_ITEM_STRATEGY;
    if (p_op_def != nullptr)
    {
        // The definition's parameter 5 chooses how the menu moves on after an item: 2 follows the
        // latest item, 3 goes on automatically, with a special order for some LV studies, and
        // other values give no strategy.
        switch (p_op_def->getParameter(5))
        {
        case 2:
            e_kind = UDefaultMeasStrategy::LATEST_ITEM_STRATEGY;
            break;
        case 3:
            e_kind = UMeasDefFacade::HasLVSpecialOrder(GetMeasId()) ? UDefaultMeasStrategy::LV_AUTO_ITEM_STRATEGY
                                                                   : UDefaultMeasStrategy::AUTO_ITEM_STRATEGY;
            break;
        default:
            break;
        }
    }
    // The caller takes ownership; stored in m_pMenuDesc it is deleted by the destructor.
    return new UMeasStudyDesc(e_kind);
}

void UMeasStudy::PrepareMenuDesc(bool b_reset)
{
    if (m_pMenuDesc == nullptr)
        m_pMenuDesc = CreateBasicMenuDesc();
    if (b_reset)
        m_pMenuDesc->Reset();
    // Only an empty description is filled, so calling this again without a reset keeps the menu
    // position and the entries changed by the user.
    if (m_pMenuDesc->Empty())
        UpdateMenuDesc(m_pMenuDesc);
}

void UMeasStudy::UpdateMenuDesc(UMeasStudyDesc* p_desc)
{
    UMeasItemStateCreaterFactory::UpdateDesc(p_desc, GetMeasId(), m_nCascadingLevel, m_eViewType);
}

void UMeasStudy::UpdateMenuDesc(const UMeasStartInfo* p_start_info)
{
    if (p_start_info == nullptr || p_start_info->m_lstItemChain.empty() || m_pMenuDesc == nullptr)
        return;
    int32_t n_item = p_start_info->m_lstItemChain.front();
    const UBaseMeasOpDef* p_op = m_pMeasDefMng->GetOpItemById(n_item);
    if (p_op != nullptr && p_op->IsPseudoOp() && p_op->IsMeasOp())
        n_item = p_op->GetContextId();
    int32_t n_value = 0;
    std::vector<UMeasItemInfo>* p_items = m_pMenuDesc->GetMenuItemList();
    // The ruler goes before the angle, and only one of them is applied. Entries are handed the id
    // and decide by it whether they change. A study whose menu does not exist yet was already
    // skipped above.
    if (p_start_info->GetParam("Ruler", n_value))
    {
        for (UMeasItemInfo& item : *p_items)
            item.ChangeRuler(n_item, static_cast<RULER_TYPE>(n_value));
    }
    else if (p_start_info->GetParam("Angle", n_value))
    {
        for (UMeasItemInfo& item : *p_items)
            item.ChangeAngle(n_item, n_value);
    }
}

void UMeasStudy::UpdateMenuEnableState()
{
    if (m_pMenuDesc == nullptr)
        return;
    // The flags depend on the views that are shown at this moment, so the mask is asked for anew
    // and not kept.
    const int n_mask = static_cast<int>(SendSyncMessage(s_nStudyLayerId, STUDY_MSG_VIEW_MASK, 0, 0));
    UMeasStudyDescTool::RefreshEnabledFlag(m_pMenuDesc, n_mask, GetMeasId());
}

void UMeasStudy::UpdateMenuFinished(int32_t n_item_id, int32_t)
{
    if (m_pMenuDesc != nullptr)
        m_pMenuDesc->RememberItem(n_item_id);
    // Sent through the manager, since a finished item can change the measured flags in other menus
    // than this one. The finishing code is not used in this implementation.
    SendSyncMessage(s_nStudyManagerId, STUDY_MSG_FINISH_STATE_2, 0, 0);
}

void UMeasStudy::UpdateMenuFinishState()
{
    // Walks from this study along the current children and refreshes each menu on the way. Studies
    // that are not on this path are not reached, and a child that is no study ends the walk.
    for (UMeasStudy* p_study = this; p_study != nullptr;)
    {
        if (p_study->m_pMenuDesc != nullptr)
            UMeasStudyDescTool::RefreshMeasuredFlag(p_study->m_pMenuDesc, p_study->GetMeasId());
        UMeasControlBaseElement* p_child = p_study->GetCurrrentChild();
        p_study = StudyIsStudyNode(p_child) ? static_cast<UMeasStudy*>(p_child) : nullptr;
    }
}

void UMeasStudy::RefreshRuler(int32_t n_item_id, RULER_TYPE e_ruler_type)
{
    if (m_pMenuDesc == nullptr)
        return;
    for (UMeasItemInfo& item : *m_pMenuDesc->GetMenuItemList())
        item.ChangeRuler(n_item_id, e_ruler_type);
}

void UMeasStudy::OnParamChange()
{
    // A changed parameter makes the running measurement out of date, so it is stopped first. Then
    // the menu position is cleared and the open sub study does the same, down to the last level.
    Stop();
    if (m_pMenuDesc != nullptr)
    {
        m_pMenuDesc->SetCurrentIndex(-1);
        m_pMenuDesc->SetNextItemIndex(-1);
    }
    if (StudyIsStudyNode(GetCurrrentChild()))
        static_cast<UMeasStudy*>(GetCurrrentChild())->OnParamChange();
}
