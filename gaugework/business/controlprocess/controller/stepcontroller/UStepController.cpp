/*
 * Runs one step of a measurement or calculation: it takes requests from its rulers and sub-steps,
 * moves between waiting, doing and done, and derives dependent values from the measured ones. A
 * root step computes these relatives and registers its results, while a non-root step hands such
 * work to its parent by request. On finishing, results are uploaded, expanded through the
 * dependency graph into relative controllers, calculated, shown and then saved, in that order.
 * Loading a frame and recalculating reuse the expansion, which works once per result until the
 * relative controllers are cleared.
 */
#include "UStepController.h"

#include "CStringFunctions.h"
#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UChildMessage.h"
#include "UControllerDataStrategy.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UDataCalcHandlerGenerator.h"
#include "UDataStrategyBase.h"
#include "UException.h"
#include "UFrmControllerData.h"
#include "UMail.h"
#include "UMeasControllerDataHandler.h"
#include "UMeasDBData.h"
#include "UMeasDataManager.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasDependentGraph.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasOpResultTools.h"
#include "UMeasOuterObjects.h"
#include "UMeasParamMng.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasQualifier.h"
#include "UMeasQualifierMng.h"
#include "UMeasResultConvertor.h"
#include "UMeasResultGroup.h"
#include "UMessage.h"
#include "UPromptlyController.h"
#include "UPromptlyControllerCreateInfo.h"
#include "URelativeCalcDataInfo.h"
#include "URulerInfo.h"
#include "URulerLib.h"
#include "URulerProperty.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
constexpr int32_t s_nMsgRecalculate = 5435;
constexpr int32_t s_nMsgOwnerQuery = 5436;
constexpr int32_t s_nMsgResultsRefreshed = 5376;
constexpr int32_t s_nMsgResultGroup = 5421;
constexpr int32_t s_nMsgResultGroupDone = 5422;
constexpr int32_t s_nMsgVesselDiamFinished = 5441;
constexpr int32_t s_nMsgCODiamFinished = 5442;
constexpr int32_t s_nMsgMiniReport = 5542;

// Several of these ids are both received from children and sent on to the parent unchanged, so a
// number has to keep one meaning at each level of the chain.
constexpr int32_t s_nReqIsCurrent = 26514;
constexpr int32_t s_nReqActiveRulerDeleted = 26515;
constexpr int32_t s_nReqRulerCreating = 26516;
constexpr int32_t s_nReqRulerExists = 26522;
constexpr int32_t s_nReqFinished = 26523;
constexpr int32_t s_nReqHelpText = 26526;
constexpr int32_t s_nReqOpId = 26529;
constexpr int32_t s_nReqMeasId = 26530;
constexpr int32_t s_nReqGroupId = 26531;
constexpr int32_t s_nReqBecameActive = 26532;
constexpr int32_t s_nMailRulerRemoved = 26555;
constexpr int32_t s_nReqNotifyChain = 26557;
constexpr int32_t s_nReqApplyChannel = 26558;
constexpr int32_t s_nReqReleaseChannel = 26559;
constexpr int32_t s_nReqRegisterResults = 26561;
constexpr int32_t s_nReqCreateRelative = 26563;
constexpr int32_t s_nReqRelativeStrategy = 26564;
constexpr int32_t s_nReqPrepareRelative = 26565;
constexpr int32_t s_nReqRelativeDone = 26566;
constexpr int32_t s_nReqGroupInUse = 26568;
constexpr int32_t s_nReqShowHide = 26570;
constexpr int32_t s_nReqGroupOrder = 26571;
constexpr int32_t s_nReqResultList = 26573;
constexpr int32_t s_nReqApplyIndex = 26574;
constexpr int32_t s_nReqGroupData = 26575;
constexpr int32_t s_nReqRulerIdentify = 26587;

constexpr int32_t s_nLayerId = 2469;
constexpr int32_t s_nMsgFillFrameGroup = 26339;
constexpr int32_t s_nManagerId = 2471;
constexpr int32_t s_nMsgBackApplication = 26622;

constexpr int32_t s_nUndefinedPackage = 18;
constexpr int32_t s_nOBHCcResultId = 110515;
constexpr int32_t s_nOBACcResultId = 110516;
constexpr int32_t s_nOBRelativeA = 100034;
constexpr int32_t s_nOBRelativeB = 112434;
constexpr int32_t s_nFirstPatientVariable = 1024;
constexpr int32_t s_nLastPatientVariable = 1058;
constexpr CALCITEMMEASMETHOD s_eMeasuredOnce = static_cast<CALCITEMMEASMETHOD>(1);

// Message parameters are integers, so pointers travel as numbers. Nothing in the message names the
// type, so sender and receiver must agree on it; FromParam turns 0 back into null.
long long AsParam(const void* p_pointer)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p_pointer));
}

template <class T> T* FromParam(long long n_param)
{
    return reinterpret_cast<T*>(static_cast<intptr_t>(n_param));
}

UMeasDefManagerEx* Definitions()
{
    return UMeasDefManagerEx::GetInstance();
}

// The item definition of an id that names an item node; null otherwise.
UBaseMeasItemDefEx* ItemDef(int32_t n_id)
{
    return Definitions()->GetItemById(n_id);
}

// The op definition of a measurement id: the root op for 101, else an op or
// study node of the graph.
UBaseMeasOpDef* OpDef(int32_t n_id)
{
    return Definitions()->GetOpItemById(n_id);
}

// A temporary object without a parent acts as the sender, which lets the free functions here reach
// an object by its id and read its answer.
long long SendToObject(int32_t n_id, int32_t n_message, short n_wparam, long long n_lparam)
{
    UObject sender(nullptr, 0);
    return sender.SendSyncMessage(n_id, n_message, n_wparam, n_lparam);
}

bool PlanesValuesInUse()
{
    return SendToObject(meas_outer::s_nPlanesValueId, meas_outer::s_nMsgPlanesValueInUse, 0, 0) != 0;
}

UMeasPresetInfoAccessor* PresetAccessor()
{
    return UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
}

// The answer becomes the return value of UpdateCalcResult and UpdateOBData and so decides whether
// the recalculation message is marked as handled. Without an accessor it is no.
bool ResultWindowShowsOnRecalc()
{
    UMeasPresetInfoAccessor* p_accessor = PresetAccessor();
    return p_accessor != nullptr && p_accessor->GetResultWindowDispMethod() == 1;
}

// An op of the general application region alone.
bool IsGeneralRegionOnly(const UBaseMeasOpDef* p_op)
{
    if (p_op->getParameter(1) != MEAS_PACK_BASIC)
        return false;
    const std::set<int32_t>& set_extra = p_op->GetExtraAppRegions();
    // An empty set passes as well, since all_of is true over nothing, so an op without extra
    // regions qualifies.
    return std::all_of(set_extra.begin(), set_extra.end(), [](int32_t n) { return n == MEAS_PACK_BASIC; });
}

bool IsLVSkippedOutput(int32_t n_output)
{
    return n_output == 1 || n_output == 2 || n_output == 3 || n_output == 87;
}

UMeasQualifier ParsedQualifier(const std::string& str_text)
{
    UMeasQualifier qualifier(str_text);
    qualifier.ParseQualifierString();
    return qualifier;
}

// Walks the kind-0 and kind-8 entries of one result: the last value seen
// feeds the percentile of every percentile entry. Answers whether an entry
// that an obstetric refresh changes was met.
bool RefreshPercentiles(UMeasControllerDataHandler* p_handler, UUnivMeasData& result)
{
    // Starting at zero means that a percentile entry met before a value entry is computed from 0.
    // With the entries value 12.5, percentile, value 30, percentile, the handler is called first
    // with 12.5 and then with 30, provided it leaves the entries in place.
    float f_value = 0.0f;
    bool b_changed = false;
    // Indexes: the handler may rewrite the entries.
    for (size_t n = 0; n < result.m_vecData.size(); ++n)
    {
        const int32_t n_kind = result.m_vecData[n].m_nKind;
        if (n_kind == UMeasResultConvertor::KIND_VALUE)
        {
            f_value = result.m_vecData[n].m_value.fValue;
        }
        else if (n_kind == UMeasResultConvertor::KIND_PERCENTILE)
        {
            if (p_handler != nullptr)
                p_handler->CalcPercent(result, f_value);
            // Set even without a handler: the mere presence of such an entry is reported, which is
            // what makes UpdateOBData notify again.
            b_changed = true;
        }
        else if (n_kind == UMeasResultConvertor::KIND_EDD || n_kind == UMeasResultConvertor::KIND_SD)
        {
            b_changed = true;
        }
    }
    return b_changed;
}
} // namespace

UStepController::UStepController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                                 int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save,
                                 bool b_root, CALCITEMMEASMETHOD e_method)
    : UBaseMeasController(p_parent, n_meas_id, n_group_id, n_channel, nullptr, p_candidate, p_save),
      m_eMeasMethod(e_method), m_bRoot(b_root), m_mapIndexCache(16)
{
    CreateChildMailQueue(32);
    m_pStrHelp = Strdup(sz_name);

    // The base is constructed with a null default strategy because this one reads from the step
    // itself and needs it to exist first. The step owns it and detaches it in the destructor
    // before deleting it.
    m_pControllerStrategy = new UControllerDataStrategy();
    m_pControllerStrategy->SetDataSource(this);
    SetDefaultStrategy(m_pControllerStrategy);

    if (m_bRoot)
        RefreshResultList(n_meas_id);

    const int32_t n_fetus = UMeasParamMng::GetInstance()->GetOBFetusIndex();
    // Indexes 1 to 15 are kept and others become -1; both 0 and 16 end up as -1.
    m_nFetusIndex = (n_fetus >= 1 && n_fetus <= 15) ? n_fetus : -1;

    SubscribeMessage(s_nMsgRecalculate);
    SubscribeMessage(s_nMsgOwnerQuery);
    // Marks the group as in use at the parent. The destructor sends the counterpart with 0, so the
    // two calls have to stay paired.
    RequestToParent(s_nReqGroupInUse, static_cast<short>(n_group_id), 1);
}

UStepController::~UStepController()
{
    delete[] m_pStrHelp;
    m_pStrHelp = nullptr;

    // A root step withdraws what it gave its parent. The results are marked invalid before they
    // are registered a last time, so the parent sees the flags already lowered; registering first
    // would hand over results that still look valid.
    if (m_bRoot)
    {
        RequestToParent(s_nReqReleaseChannel, 0, GetChannel());
        if (m_bClearFlag)
            UBaseMeasController::ClearResultWindow();
        for (UUnivMeasData& result : GetResult())
            result.m_bValid = false;
        RequestToParent(s_nReqRegisterResults, static_cast<short>(GetGroupId()), AsParam(&GetResult()));
    }
    RequestToParent(s_nReqHelpText, 0, 0);

    // The base must let go of the strategy before it is deleted, or it would hold a dangling
    // pointer while the rest of the destruction runs.
    SetDefaultStrategy(nullptr);
    delete m_pControllerStrategy;
    m_pControllerStrategy = nullptr;
    UnSubscribeMessage(s_nMsgRecalculate);
    UnSubscribeMessage(s_nMsgOwnerQuery);
    RequestToParent(s_nReqGroupInUse, static_cast<short>(GetGroupId()), 0);

    delete m_pBackupResultGroup;
    m_pBackupResultGroup = nullptr;
    // The relative controllers are framework children and go with the
    // object; only the list is forgotten here.
    m_vecRelativeController.clear();
}

const char* UStepController::GetClassName() const
{
    return "StepController";
}

// --- messages ------------------------------------------------------------------------

void UStepController::HandleChildMessage(UChildMessage* p_mail)
{
    // The handler hook goes first, and mail it accepts gets neither the handling below nor that of
    // the base.
    if (OnHandlerChildMsg(p_mail))
        return;
    if (p_mail->Message == s_nMailRulerRemoved)
    {
        // The step falls back to waiting when no related ruler is left. Otherwise the mail ends
        // here, without reaching the parent or the base. The mail sent up carries this step in
        // place of the child's own parameter.
        if (IsNoRelativeRuler())
        {
            m_eState = WAIT_STATE;
            MailToParent(s_nMailRulerRemoved, p_mail->WParam, AsParam(this));
        }
        return;
    }
    UBaseMeasController::HandleChildMessage(p_mail);
}

void UStepController::HandleSyncMessage(UMessage* p_msg)
{
    switch (p_msg->Message)
    {
    case s_nMsgRecalculate: {
        // A calculation step has no relatives to rebuild and just refreshes the percentiles of its
        // own results; other steps rebuild and recalculate their relatives. The work is done in
        // both cases, even when the message is not marked as handled.
        const bool b_handled = IsCalcController() ? UpdateOBData() : UpdateCalcResult();
        if (b_handled)
            UMail::MessageBeHandled(p_msg);
        break;
    }
    case s_nMsgOwnerQuery:
        // When the parent is not a measurement element, the result field stays as the sender set
        // it.
        if (auto* p_parent = dynamic_cast<UMeasControlBaseElement*>(Parent()))
            p_msg->Result = p_parent->GetMeasId();
        break;
    default:
        UBaseMeasController::HandleSyncMessage(p_msg);
        break;
    }
}

void UStepController::HandleChildRequest(UChildMessage* p_request)
{
    if (GetChildReqHandler(p_request))
        return;
    switch (p_request->Message)
    {
    case s_nReqIsCurrent:
        p_request->Result = RequestToParent(s_nReqIsCurrent, 0, AsParam(this));
        break;
    case s_nReqActiveRulerDeleted:
        RequestToParent(s_nReqActiveRulerDeleted, 0, 0);
        break;
    case s_nReqRulerCreating: {
        // The information block belongs to the child; a derived step may adjust it in place
        // through SetRulerSpecialBehavior, which does nothing here.
        auto* p_ruler_info = FromParam<URulerInfo>(p_request->LParam);
        ZUF_ASSERT(p_ruler_info);
        SetRulerSpecialBehavior(p_ruler_info);
        break;
    }
    case s_nReqRulerExists:
        // The parent hears of a ruler once per start: the first report moves the step from waiting
        // to doing, and further ones are ignored until the step is waiting again.
        if (m_eState == WAIT_STATE)
        {
            m_eState = DOING_STATE;
            RequestToParent(s_nReqRulerExists, 0, 0);
        }
        break;
    case s_nReqHelpText:
        OnHelpInfo(FromParam<const char>(p_request->LParam));
        break;
    case s_nReqOpId:
        // A non-root step passes the question up, so a ruler of a sub-step learns the operation it
        // belongs to. The next case differs in that it answers with the step's own id.
        p_request->Result = m_bRoot ? GetMeasId() : RequestToParent(s_nReqOpId, 0, 0);
        break;
    case s_nReqMeasId:
        p_request->Result = GetMeasId();
        break;
    case s_nReqGroupId:
        p_request->Result = GetGroupId();
        break;
    case s_nReqBecameActive:
        // Values derived from the ruler are outdated once it is being edited again, so the
        // relatives are dropped here and built anew when the step finishes.
        m_eState = DOING_STATE;
        ClearRelativeControllers();
        RequestToParent(s_nReqGroupInUse, static_cast<short>(GetGroupId()), 1);
        RequestToParent(s_nReqBecameActive, 0, AsParam(this));
        break;
    case s_nReqNotifyChain:
        NotifyResult();
        break;
    case s_nReqApplyChannel:
        OnRulerApplyChannel();
        break;
    case s_nReqCreateRelative:
        CreateRelativeController(FromParam<URelativeCalcDataInfo>(p_request->LParam));
        break;
    case s_nReqShowHide:
        ShowOrHideResult(p_request->LParam != 0);
        break;
    case s_nReqResultList:
        if (auto* p_list = FromParam<std::vector<int32_t>>(p_request->LParam))
            GetResultList(*p_list);
        break;
    case s_nReqApplyIndex:
        p_request->Result = ApplyIndexForResult(FromParam<UUnivMeasData>(p_request->LParam));
        break;
    case s_nReqGroupData:
        if (auto* p_group = FromParam<UMeasResultGroup>(p_request->LParam))
            GetGroupData(*p_group);
        break;
    case s_nReqRulerIdentify:
        // A non-root step answers through the virtual GetRulerIdentify, which gives null unless a
        // derived class overrides it; a root step leaves the answer to the base.
        if (!m_bRoot)
        {
            p_request->Result = AsParam(GetRulerIdentify(GetChannel(), GetMeasId(), false));
            break;
        }
        UBaseMeasController::HandleChildRequest(p_request);
        break;
    default:
        UBaseMeasController::HandleChildRequest(p_request);
        break;
    }
}

// --- inherited operations --------------------------------------------------------------

void UStepController::SetMeasId(int n_meas_id)
{
    UBaseMeasController::SetMeasId(n_meas_id);
    const UBaseMeasOpDef* p_op = OpDef(n_meas_id);
    // Without a definition or a caption the earlier help text stays, so m_pStrHelp is not left
    // null by a change to an unknown id.
    if (p_op == nullptr || p_op->GetCaption() == nullptr)
        return;
    delete[] m_pStrHelp;
    m_pStrHelp = Strdup(p_op->GetCaption());
}

void UStepController::SetGroupId(int32_t n_group_id)
{
    // The relatives keep a group id of their own, given to them at creation, and would otherwise
    // go on working for the old group.
    UBaseMeasController::SetGroupId(n_group_id);
    for (UPromptlyController* p_relative : m_vecRelativeController)
        p_relative->SetGroupId(n_group_id);
}

// The notification climbs: a parent that is itself a step answers the request by calling its own
// NotifyResult, which asks the next parent. NotifyResultWithoutParent is the variant that stops at
// this step.
void UStepController::NotifyResult()
{
    UBaseMeasController::NotifyResult();
    RequestToParent(s_nReqNotifyChain, 0, 0);
}

void UStepController::ClearResultWindow()
{
    if (m_bRoot)
        UBaseMeasController::ClearResultWindow();
}

void UStepController::NotifyResultWithoutParent()
{
    UBaseMeasController::NotifyResult();
}

// The caller's group is filled in place. A non-root step passes the same address up, so the data
// comes from the parent and not from this step.
void UStepController::GetGroupData(UMeasResultGroup& group)
{
    if (m_bRoot)
    {
        UBaseMeasController::GetGroupData(group);
        return;
    }
    RequestToParent(s_nReqGroupData, 0, AsParam(&group));
}

void UStepController::GetResultList(std::vector<int32_t>& vec_list)
{
    if (m_bRoot)
    {
        vec_list = GetResultListIds();
        return;
    }
    RequestToParent(s_nReqResultList, 0, AsParam(&vec_list));
}

URulerInfo* UStepController::GetRulerIdentify(int32_t, int32_t, bool)
{
    return nullptr;
}

bool UStepController::NeedSaveResult(const UUnivMeasData&) const
{
    return true;
}

void UStepController::CorrectResult(UUnivMeasData&) {}

// --- defaults of the step operations -------------------------------------------------------

const char* UStepController::GetControllerName() const
{
    return "StepController";
}

bool UStepController::IsMeasController() const
{
    return false;
}

bool UStepController::IsCalcController() const
{
    return false;
}

bool UStepController::HasSubMeasControllers() const
{
    return false;
}

bool UStepController::IsMenuInput()
{
    return false;
}

bool UStepController::IsUnSupportRetainWithoutRuler()
{
    return false;
}

UStepController::MEAS_CONTROLLER_STATE UStepController::GetCurState()
{
    return m_eState;
}

void UStepController::ClearUnfinishedMeasResult() {}

bool UStepController::IsCurMeasHalfFinished()
{
    return false;
}

bool UStepController::Start()
{
    return false;
}

bool UStepController::BackStart()
{
    return false;
}

bool UStepController::DelayStart()
{
    return false;
}

void UStepController::SetDelayStartFlag(bool) {}

// With this default the ruler-removed mail ends in HandleChildMessage without a change of state,
// so a derived step that has rulers needs to override it to get back to waiting.
bool UStepController::IsNoRelativeRuler()
{
    return false;
}

void UStepController::DeleteStartedRuler() {}

bool UStepController::HasStartedRuler()
{
    return false;
}

bool UStepController::HasFinishedRuler()
{
    return false;
}

void UStepController::ClearTempMeas() {}

bool UStepController::IsValidMeas()
{
    return false;
}

bool UStepController::IsVisibleMeas()
{
    return false;
}

bool UStepController::IsTempMeas()
{
    return false;
}

bool UStepController::HasValidValue()
{
    return false;
}

void UStepController::GetRulerInfo(URulerInfo&) {}

void UStepController::ChangeRulerColor(int) {}

// Looks the item up in the cache first and asks the database on a miss, so a cached number is
// returned without a new query. AddIndexCache can place a number in advance, and ClearIndexCache
// has to be called when fresh numbers are wanted.
int16_t UStepController::GetIndexFromDB(int32_t n_item_id, const UMeasQualifier& qualifier)
{
    int32_t n_cached = 0;
    if (m_mapIndexCache.GetPair(n_item_id, n_cached))
        return static_cast<int16_t>(n_cached);
    // Without a save strategy there is no database to ask; -1 is then returned and cached like a
    // real index.
    int16_t n_sequence = -1;
    if (UDataStrategyBase* p_save = GetSaveStrategy())
    {
        UDBInterface db(p_save->GetDataBase());
        n_sequence = db.GetAvailableIndex(n_item_id, &qualifier);
    }
    m_mapIndexCache.SetPair(n_item_id, n_sequence);
    return n_sequence;
}

void UStepController::ClearIndexCache()
{
    m_mapIndexCache.Clear();
}

void UStepController::SaveTempMeasResult() {}

bool UStepController::IsLVController()
{
    return false;
}

bool UStepController::IsVolFlowController()
{
    return false;
}

void UStepController::SetVolFlowFrmContrlFlag() {}

bool UStepController::IsVolFlowFrmController()
{
    return false;
}

bool UStepController::IsRelativeImgActive()
{
    return true;
}

void UStepController::GetFinishedOp(std::vector<int32_t>& vec_ops)
{
    vec_ops.push_back(GetMeasId());
}

void UStepController::Shell(bool, float, SpecialPath) {}

bool UStepController::GetContext(UMessage& msg) const
{
    // Just the query with a zero WParam is answered. The ruler type is written through the LParam
    // pointer as an int; a null pointer is tolerated and still reported as answered.
    if (msg.WParam != 0)
        return false;
    URulerInfo info;
    // Reading the ruler information changes nothing the caller sees.
    const_cast<UStepController*>(this)->GetRulerInfo(info);
    if (auto* p_type = FromParam<int>(msg.LParam))
        *p_type = static_cast<int>(info.m_eRulerType);
    return true;
}

bool UStepController::IsNeedRelativeCalc(int32_t, int32_t)
{
    return true;
}

void UStepController::OnRulerApplyChannel() {}

void UStepController::SaveFinalResult()
{
    SaveResult(true);
}

bool UStepController::IsNeedBackupResultWhenLoad()
{
    return false;
}

void UStepController::OnPreSendFrmResultWinData(UMeasResultGroup&) {}

void UStepController::SetRulerSpecialBehavior(URulerInfo*) {}

bool UStepController::NeedCalcRelative(UPromptlyController*)
{
    return true;
}

// --- finishing -------------------------------------------------------------------------------

void UStepController::OnMeasFinished(int16_t n_code)
{
    m_eState = DONE_STATE;
    m_eMeasMethod = s_eMeasuredOnce;
    // Sent only at the end of an edit, not of a first measurement, and only while the planes
    // values are in use.
    if (m_bModifyState && PlanesValuesInUse())
        SendToObject(meas_outer::s_nPlanesValueId, meas_outer::s_nMsgPlanesModifyDone, 0, 0);
    ClearUnfinishedMeasResult();
    UploadMeasResult();
    AddRelativeCalcController(nullptr);
    // A non-root step has already handed its dependents to the parent through
    // CreateRelativeController, so there is nothing to calculate or show at this level.
    if (m_bRoot)
    {
        CalcRelativeResult();
        NotifyResult();
    }
    SaveFinalResult();

    std::vector<int32_t> vec_finished;
    GetFinishedOp(vec_finished);
    // Packs two facts into one word: the code in the high byte and the modify flag in bit 0. Code
    // 3 after an edit gives 3 * 256 + 1 = 769, and 768 without one. Just the low eight bits of the
    // code survive the cast.
    const auto n_wparam = static_cast<uint16_t>((static_cast<uint16_t>(n_code) << 8) | (m_bModifyState ? 1 : 0));
    RequestToParent(s_nReqFinished, static_cast<short>(n_wparam), AsParam(&vec_finished));

    const int32_t n_meas_id = GetMeasId();
    if (UMeasDefFacade::IsVFDiamOp(n_meas_id) || UMeasDefFacade::IsVasAreaOp(n_meas_id))
        PublishMessage(s_nMsgVesselDiamFinished, 0, 0);
    if (UMeasDefFacade::IsCODiamOp(n_meas_id))
        PublishMessage(s_nMsgCODiamFinished, 0, 0);
    m_bModifyState = false;

    std::vector<int32_t> vec_results;
    UMeasOpResultTools::GetAllResultList(n_meas_id, vec_results);
    UMeasPresetInfoAccessor* p_accessor = PresetAccessor();
    // The report message carries the first result id of the operation, so an operation without
    // results publishes nothing.
    if (!vec_results.empty() && p_accessor != nullptr && p_accessor->IsMiniRptDisplay())
    {
        UObject publisher(nullptr, 0);
        publisher.PublishMessage(s_nMsgMiniReport, 0, vec_results.front());
    }
}

void UStepController::UploadMeasResult()
{
    // The parent gets the address of the live list, not a copy made here. The destructor uses the
    // same request to hand over the invalidated results.
    RequestToParent(s_nReqRegisterResults, static_cast<short>(GetGroupId()), AsParam(&GetResult()));
}

// The first group given is kept and later ones are ignored, in contrast to
// BackupFrmResultWhenLoad, which replaces the backup.
void UStepController::BackUpAssignResult(const UMeasResultGroup& group)
{
    if (m_pBackupResultGroup == nullptr)
        m_pBackupResultGroup = new UMeasResultGroup(group);
}

void UStepController::AddIndexCache(int32_t n_item_id, int32_t n_sequence)
{
    m_mapIndexCache.SetPair(n_item_id, n_sequence);
}

// Clearing has to come first: it also empties the set of expanded ids, without which the following
// call would find its sources already expanded and build nothing.
void UStepController::RefreshCalcResult()
{
    ClearRelativeControllers();
    AddRelativeCalcController(nullptr);
    CalcRelativeResult();
    NotifyResult();
}

void UStepController::RefreshRelativeControllerInfo()
{
    for (UPromptlyController* p_relative : m_vecRelativeController)
    {
        if (p_relative->GetMeasId() != GetMeasId())
            p_relative->SetMeasId(GetMeasId());
    }
}

bool UStepController::NeedResetChannel()
{
    return IsNoRelativeRuler() || IsTempMeas();
}

// --- relative controllers ----------------------------------------------------------------------

void UStepController::AddRelativeCalcController(UDataStrategyBase* p_strategy)
{
    UMeasDependentGraphManager* p_graphs = UMeasDependentGraphManager::GetInstance();
    // The list may grow while walked (a relative result is copied in with
    // SetResult); indexes stay valid, references would not.
    for (size_t n = 0; n < GetResult().size(); ++n)
    {
        const int32_t n_source = GetResult()[n].m_nItemId;
        // Calculated results that were copied into the list are passed over here, so the expansion
        // starts from measured items alone.
        const UBaseMeasItemDefEx* p_source = ItemDef(n_source);
        if (p_source == nullptr || !p_source->IsMeasItem())
            continue;
        // The insertion doubles as the test: it fails for an id expanded before, so two results
        // with the same item id are expanded once, with the qualifier of the first.
        if (!m_setExpandedResultId.insert(n_source).second)
            continue;

        std::vector<int32_t> vec_dependents;
        p_graphs->GetRelativeId(vec_dependents, n_source, s_nUndefinedPackage);
        const std::string str_source_text = GetResult()[n].m_strQualifier;
        for (const int32_t n_dependent : vec_dependents)
        {
            // Derived steps may veto these two dependents through IsNeedRelativeCalc; others are
            // not put to that question.
            if ((n_dependent == 114180 || n_dependent == 113793) && !IsNeedRelativeCalc(n_source, n_dependent))
                continue;
            const UMeasQualifier source = ParsedQualifier(str_source_text);
            UMeasQualifier qualifier;
            // A dependent whose qualifier cannot be derived from that of the source gets no
            // controller.
            if (!UMeasQualifierMng::GetInstance()->PrepareRelativeCalcQualifier(n_source, source, n_dependent,
                                                                                 qualifier))
                continue;
            // For these pairs, and for items of the named kind whose source lacks parameter 19,
            // the derived qualifier is additionally run through the definition of the dependent
            // before its text is taken below.
            if ((n_source == 114767 && n_dependent == 114772) || (n_source == 111856 && n_dependent == 118176) ||
                (UMeasDefFacade::IsElasAppCalcItem(n_dependent) && !p_source->HasParameter(19)))
                ApplyItemQualifier(qualifier, ItemDef(n_dependent));

            auto* p_parent_strategy =
                FromParam<UDataStrategyBase>(RequestToParent(s_nReqRelativeStrategy, 0, 0));
            // The first strategy that is not null wins: the caller's, then the parent's, then the
            // step's own save strategy. OnMeasFinished passes null, so there the parent's answer
            // decides, with the save strategy as the fallback.
            UDataStrategyBase* p_use = p_strategy != nullptr          ? p_strategy
                                       : p_parent_strategy != nullptr ? p_parent_strategy
                                                                      : GetSaveStrategy();
            URelativeCalcDataInfo info;
            info.m_nItemId = n_dependent;
            info.m_strQualifier = qualifier.GetQualifier();
            info.m_pStrategy = p_use;
            CreateRelativeController(&info);
        }
    }
}

// Builds the controller for one calculated item under this step. Its default source is the step's
// own strategy, so it can read the step's results; the candidate strategy is an additional source
// and may be null.
void UStepController::CreatePromptController(int32_t n_calc_item_id, const std::string& str_qualifier,
                                             UDataStrategyBase* p_candidate)
{
    UPromptlyControllerCreateInfo create;
    create.m_nMeasId = GetMeasId();
    create.m_nCalcItemId = n_calc_item_id;
    create.m_nGroupId = GetGroupId();
    create.m_strQualifier = str_qualifier;
    create.m_nValueSelector = -2;
    create.m_nMeasSequence = -2;
    create.m_pDefaultStrategy = m_pControllerStrategy;
    create.m_pCandidateStrategy = p_candidate;
    // The controller gets no save strategy. Its value comes back through CalcRelativeResult, which
    // copies it into the step's results.
    create.m_pSaveStrategy = nullptr;
    UDataCalcHandlerGenerator generator;
    if (UPromptlyController* p_created = generator.CreatePromptlyController(this, create))
        AddRelativeController(p_created);
}

// Creates the controller for one dependent item at the root of the chain. Two items, recognised by
// name, go on to a second stage that may create further controllers, depending on whether a stored
// value is found.
void UStepController::CreateRelativeController(URelativeCalcDataInfo* p_info)
{
    if (p_info == nullptr)
        return;
    // Relatives are kept by the root, so a non-root step forwards the request as it is. The info
    // block lives on the stack of the original caller and must not be kept beyond the call.
    if (!m_bRoot)
    {
        RequestToParent(s_nReqCreateRelative, 0, AsParam(p_info));
        return;
    }
    UBaseMeasItemDefEx* p_item = ItemDef(p_info->m_nItemId);
    if (p_item != nullptr && p_item->IsCalcItem())
    {
        // If the step can supply all the inputs itself, the candidate strategy is withheld, so the
        // calculation is not offered values from outside this step.
        const bool b_self_only = CalcUseSelfDataOnly(static_cast<UCalcItemDefEx*>(p_item));
        CreatePromptController(p_info->m_nItemId, p_info->m_strQualifier,
                               b_self_only ? nullptr : p_info->m_pStrategy);
    }

    const std::string str_name = p_item != nullptr ? Definitions()->GetUniqueNameById(p_info->m_nItemId) : "";
    int32_t n_ob_result = -1;
    if (str_name == "OB.HCc")
        n_ob_result = s_nOBHCcResultId;
    else if (str_name == "OB.ACc")
        n_ob_result = s_nOBACcResultId;
    // For other items the work ends here. An item without a definition also leaves at this point,
    // since its name is empty and matches neither case.
    if (n_ob_result < 0)
        return;

    const UMeasQualifier qualifier = ParsedQualifier(p_info->m_strQualifier);
    bool b_held = false;
    // Looks for a value that is already held, first in the current measurement store. A missing
    // store counts as not held.
    if (UDBMeasManage* p_store = UMeasDataManager::Instance()->GetCurMeasDB())
    {
        UMeasDBData stored;
        b_held = p_store->GetDataByMethod(stored, n_ob_result, &qualifier, static_cast<UMeasMeanMethod>(0));
    }
    if (!b_held && PlanesValuesInUse())
    {
        UMeasDBData request;
        request.SetItemId(n_ob_result);
        request.SetQualifier(p_info->m_strQualifier);
        request.SetIndex(-2);
        // The flag serves as the answer: it is lowered before sending, and a nonzero flag
        // afterwards means that the receiver holds a value.
        request.SetValidFlag(0);
        SendToObject(meas_outer::s_nPlanesValueId, meas_outer::s_nMsgPlanesStoredValue, 0, AsParam(&request));
        b_held = request.GetValidFlag() != 0;
    }
    if (b_held)
    {
        // With a value held, the two fallback results are not calculated. During an edit they may
        // still be in the list from an earlier pass, so they are marked invalid but not removed.
        if (m_bModifyState)
        {
            for (UUnivMeasData& result : GetResult())
            {
                if (result.m_nItemId == s_nOBRelativeA || result.m_nItemId == s_nOBRelativeB)
                    result.m_bValid = false;
            }
        }
        return;
    }
    std::vector<int32_t> vec_dependents;
    UMeasDependentGraphManager::GetInstance()->GetRelativeId(vec_dependents, n_ob_result, s_nUndefinedPackage);
    // No value is held, so controllers are made for the two fallback items, provided the graph
    // lists them as dependents. The backward walk creates them in the reverse of the graph's
    // order.
    for (auto it = vec_dependents.rbegin(); it != vec_dependents.rend(); ++it)
    {
        if (*it == s_nOBRelativeA || *it == s_nOBRelativeB)
            CreatePromptController(*it, p_info->m_strQualifier, p_info->m_pStrategy);
    }
}

// Takes over the controller and keeps at most one per calculated item: adding a second one for
// item 500 deletes the first and appends the new one at the end. Pointers to a relative should
// therefore not be held across this call.
void UStepController::AddRelativeController(UPromptlyController* p_controller)
{
    if (p_controller == nullptr)
        return;
    const int32_t n_item = p_controller->GetCalcItemId();
    // The comparison leaves out the controller being added; otherwise adding it a second time
    // would delete it and then store the dead pointer.
    auto it = std::find_if(m_vecRelativeController.begin(), m_vecRelativeController.end(),
                           [&](UPromptlyController* p) { return p->GetCalcItemId() == n_item && p != p_controller; });
    if (it != m_vecRelativeController.end())
    {
        delete *it;
        m_vecRelativeController.erase(it);
    }
    if (std::find(m_vecRelativeController.begin(), m_vecRelativeController.end(), p_controller) ==
        m_vecRelativeController.end())
        m_vecRelativeController.push_back(p_controller);
}

UPromptlyController* UStepController::GetRelativeController(int32_t n_calc_item_id)
{
    for (auto it = m_vecRelativeController.rbegin(); it != m_vecRelativeController.rend(); ++it)
    {
        if ((*it)->GetCalcItemId() == n_calc_item_id)
            return *it;
    }
    return nullptr;
}

// Deleting the controllers and forgetting the expanded ids belong together. If the ids stayed,
// AddRelativeCalcController would skip their sources and the relatives would not come back.
void UStepController::ClearRelativeControllers()
{
    for (UPromptlyController* p_relative : m_vecRelativeController)
        delete p_relative;
    m_vecRelativeController.clear();
    m_setExpandedResultId.clear();
}

void UStepController::CalcRelativeResult()
{
    // A copy: whatever the parent does while answering a request, the walk
    // covers the relatives present when it began.
    const std::vector<UPromptlyController*> vec_relatives = m_vecRelativeController;
    for (UPromptlyController* p_relative : vec_relatives)
    {
        // A parent answering a request below may have dropped relatives.
        if (std::find(m_vecRelativeController.begin(), m_vecRelativeController.end(), p_relative) ==
            m_vecRelativeController.end())
            continue;
        const int32_t n_item = p_relative->GetCalcItemId();
        // The parent is told which item comes next, and whether the step is completed, before the
        // decision and the calculation, as both may depend on what it prepares.
        RequestToParent(s_nReqPrepareRelative, IsCompleted() ? 1 : 0, n_item);
        if (NeedCalcRelative(p_relative))
        {
            // HandleResult does the calculation and GetResult fetches its outcome. If there is
            // none, the step's list keeps what it held for the item.
            p_relative->HandleResult();
            UUnivMeasData computed;
            if (p_relative->GetResult(n_item, computed))
                SetResult(computed);
        }
        else
        {
            // A relative that is not wanted has its earlier value reset, so that an outdated
            // number does not stay in the results.
            ResetResult(n_item);
        }
    }
    // Sent once after the walk, also when there were no relatives, so the parent can rely on it as
    // the end of the calculation.
    RequestToParent(s_nReqRelativeDone, 0, 0);
}

// Tells whether the step can supply each input of the calculation without outside data. Patient
// variables do not count as outside data.
bool UStepController::CalcUseSelfDataOnly(UCalcItemDefEx* p_calc_item)
{
    const UBaseMeasOpDef* p_op = OpDef(GetMeasId());
    if (p_op == nullptr || p_calc_item == nullptr)
        return false;
    // A calculation or study operation counts as self-contained without a look at the variables;
    // an operation of another kind does not.
    if (!p_op->IsMeasOp())
        return p_op->IsCalcOp() || p_op->IsStudyOp();
    const int32_t n_count = p_calc_item->GetVariableCount();
    for (int32_t n = 0; n < n_count; ++n)
    {
        const int32_t n_var = p_calc_item->GetVariableByIndex(n).GetId();
        // The range includes both ends. With the variables 1030 and an item this operation
        // outputs, the answer is yes; one more variable that it does not output turns it to no. An
        // item without variables also gives yes.
        if (n_var >= s_nFirstPatientVariable && n_var <= s_nLastPatientVariable)
            continue;
        if (!IsInMeasOpResult(n_var))
            return false;
    }
    return true;
}

// Walks the outputs of the step's operation and looks for one that targets the item. Outputs
// filtered out on the way do not count, even when their target matches, so a calculation that
// needs them is offered the candidate strategy.
bool UStepController::IsInMeasOpResult(int32_t n_item_id)
{
    UBaseMeasOpDef* p_op = OpDef(GetMeasId());
    if (p_op == nullptr || !p_op->IsMeasOp())
        return false;
    bool b_skip_trace_output = false;
    // The filter for output 10 needs both conditions: an operation of the general region alone and
    // a ruler with automatic trace. If the ruler has no property entry, the output is kept.
    if (IsGeneralRegionOnly(p_op))
    {
        const URulerProperty* p_property = URulerLib::GetRulerProperty(p_op->GetRulerType());
        b_skip_trace_output = p_property != nullptr && p_property->IsPwAutoTraceRuler();
    }
    const bool b_lv = UMeasDefFacade::IsLVOp(GetMeasId());
    UMeasOpDef::OpResult walk(p_op);
    while (walk.Next())
    {
        const int32_t n_output = walk.CurrentType();
        if (b_skip_trace_output && n_output == 10)
            continue;
        if (b_lv && IsLVSkippedOutput(n_output))
            continue;
        const UBaseMeasItemDefEx* p_target = walk.CurrTarget();
        if (p_target != nullptr && p_target->GetNodeId() == n_item_id)
            return true;
    }
    return false;
}

int32_t UStepController::ApplyIndexForResult(UUnivMeasData* p_univ_data)
{
    ZUF_ASSERT(p_univ_data);
    if (p_univ_data == nullptr)
        return -1;
    // The record's item id is reported under its historical field name.
    if (p_univ_data->m_nItemId == -1)
        UException::Assert("p_univ_data->m_nDataId != -1", "", __FILE__, __LINE__);
    // The question goes up to the root, so sub-steps under one root draw on the same index cache
    // and do not number their results separately.
    if (!m_bRoot)
        return static_cast<int32_t>(RequestToParent(s_nReqApplyIndex, 0, AsParam(p_univ_data)));
    return GetIndexFromDB(p_univ_data->m_nItemId, ParsedQualifier(p_univ_data->m_strQualifier));
}

// --- recalculation ------------------------------------------------------------------------------

bool UStepController::UpdateCalcResult()
{
    // The results as they are now: relative results copied in below are
    // not walked again.
    std::vector<int32_t> vec_items;
    for (const UUnivMeasData& result : GetResult())
        vec_items.push_back(result.m_nItemId);
    // Old relatives were calculated from the previous state, so they are rebuilt before any of
    // them is looked up in the loop below.
    ClearRelativeControllers();
    AddRelativeCalcController(nullptr);
    // Raised during the walk and the notification. A return added in between would have to lower
    // it again.
    m_bUpdatingCalcResult = true;

    for (size_t n = 0; n < vec_items.size(); ++n)
    {
        // The n-th noted result keeps its place: SetResult only replaces
        // or appends.
        RefreshPercentiles(GetDataHandler(), GetResult()[n]);
        const int32_t n_item = vec_items[n];
        // A recalculation here concerns items that are displayed and depend on patient
        // information. An item without a relative controller keeps its value.
        if (NeedDispResult(n_item) && UMeasDefFacade::CalcItemHasPatientInfo(n_item))
        {
            if (UPromptlyController* p_relative = GetRelativeController(n_item))
            {
                p_relative->HandleResult();
                UUnivMeasData computed;
                if (p_relative->GetResult(n_item, computed))
                    SetResult(computed);
            }
        }
    }
    // While the measurement is not visible the results are refreshed silently; the values in the
    // list are up to date all the same.
    if (IsVisibleMeas())
    {
        NotifyResult();
        PublishMessage(s_nMsgResultsRefreshed, 0, 0);
    }
    m_bUpdatingCalcResult = false;
    return ResultWindowShowsOnRecalc();
}

bool UStepController::UpdateOBData()
{
    bool b_changed = false;
    // The refresh stands on the left of the or on purpose: with the operands swapped, the first
    // change would short-circuit the call and leave the remaining results with their old
    // percentiles.
    for (UUnivMeasData& result : GetResult())
        b_changed = RefreshPercentiles(GetDataHandler(), result) || b_changed;
    if (b_changed)
    {
        NotifyResult();
        PublishMessage(s_nMsgResultsRefreshed, 0, 0);
    }
    return ResultWindowShowsOnRecalc();
}

// --- showing and help -------------------------------------------------------------------------------

void UStepController::ShowOrHideResult(bool b_show)
{
    if (!m_bRoot)
    {
        RequestToParent(s_nReqShowHide, b_show ? 1 : 0, AsParam(this));
        return;
    }
    if (b_show)
    {
        ShowResult();
        return;
    }
    if (!IsResultIsHidden())
        HideResult();
}

void UStepController::RecoverResultShow()
{
    bool b_from_cine = false;
    // Holds for images from a cine file, but not when the interface also reports a plain file.
    // Without an image interface it stays false.
    if (UMeasImgInterface* p_images = UMeasImgInterfaceMng::GetInstance()->GetImgInterface())
        b_from_cine = p_images->IsFromCineFile() && !p_images->IsFromFile();
    // A step with a negative id, or one on cine images, is shown from its backup if it has one; in
    // the other cases the live results are notified.
    if ((GetMeasId() < 0 || b_from_cine) && m_pBackupResultGroup != nullptr)
    {
        // Works on a copy so that the backup can serve again. GetGroupData may overwrite the
        // result list along with the rest, so that list is put back from the backup afterwards. A
        // group without items is not published.
        UMeasResultGroup group(*m_pBackupResultGroup);
        group.m_nGroupId = GetGroupId();
        group.m_bState = true;
        GetGroupData(group);
        group.m_vecResultList = m_pBackupResultGroup->m_vecResultList;
        if (!group.m_vecItem.empty())
            PublishMessage(s_nMsgResultGroup, 0, AsParam(&group));
    }
    else
    {
        NotifyResult();
    }
    // These closing steps run on both paths. The done message follows only if the manager answers
    // the query with exactly 1.
    RequestToParent(s_nReqGroupOrder, 0, GetGroupId());
    if (SendToObject(s_nManagerId, s_nMsgBackApplication, 0, 0) == 1)
        PublishMessage(s_nMsgResultGroupDone, 0, 0);
}

// Puts the step's own caption in front of the ruler's text. With the caption Dist, the text Click
// becomes Dist->Click, while :2 is joined without an arrow as Dist:2. Null takes the help away.
void UStepController::OnHelpInfo(const char* sz_text)
{
    if (sz_text == nullptr)
    {
        RequestToParent(s_nReqHelpText, 0, 0);
        return;
    }
    ZUF_ASSERT(m_pStrHelp);
    std::string str_help = m_pStrHelp != nullptr ? m_pStrHelp : "";
    if (sz_text[0] != ':')
        str_help += "->";
    str_help += sz_text;
    // The text belongs to the local string and is gone when the method returns, so a parent that
    // wants to keep it has to copy it.
    RequestToParent(s_nReqHelpText, 1, AsParam(str_help.c_str()));
}

// --- frame records ------------------------------------------------------------------------------------

void UStepController::Save(UFrmControllerData& data)
{
    if (!m_bRoot)
        return;
    const int32_t n_meas_id = GetMeasId();
    data.m_nChannel = GetChannel();
    data.m_nMeasId = n_meas_id;

    if (const UBaseMeasOpDef* p_op = OpDef(n_meas_id))
    {
        const std::string str_name = Definitions()->GetUniqueNameById(n_meas_id);
        // A pseudo operation of these kinds is recorded under the id of the operation it stands
        // for. The GUID further down is looked up with that recorded id, whereas the width, the
        // flag and the result list still come from the step's own id.
        const bool b_stands_for =
            UMeasDefFacade::IsHistOp(n_meas_id) || UMeasDefFacade::IsProfileOp(n_meas_id) ||
            UMeasDefFacade::IsStrainHistOp(n_meas_id) || str_name == "B.MOPID.GEN.Elas.Hist" ||
            str_name == "B.MOPID.GEN.Elas";
        if (p_op->IsPseudoOp() && b_stands_for)
            data.m_nMeasId = p_op->GetContextId();
    }
    data.m_nDataHandleType = static_cast<int32_t>(GetDataHandlerType());

    float f_width = 0.0f;
    // The width in the record is overwritten only if the definitions know one for this operation.
    if (UMeasDefFacade::GetROIWidth(n_meas_id, f_width))
        data.m_fROIWidth = f_width;
    data.m_bVFDiamOp = UMeasDefFacade::IsVFDiamOp(n_meas_id);
    data.m_vecResultList.clear();
    UMeasOpResultTools::GetResultList(n_meas_id, data.m_vecResultList);

    if (const char* sz_guid = Definitions()->FindGuidFromId(data.m_nMeasId))
        data.m_strGuid = sz_guid;

    data.m_resultGroup.m_nGroupId = GetGroupId();
    SendToObject(s_nLayerId, s_nMsgFillFrameGroup, 0, AsParam(&data.m_resultGroup));
    // The layer had nothing for this group. If the measurement is hidden, the record is filled
    // from the backup or, without one, from the current results; a visible measurement keeps the
    // empty group.
    if (data.m_resultGroup.m_vecItem.empty() && !IsVisibleMeas())
    {
        if (m_pBackupResultGroup != nullptr)
            data.m_resultGroup = *m_pBackupResultGroup;
        else
            PrepareGroupData(data.m_resultGroup);
    }
}

// Restores a finished step from its frame record. The saved qualifiers must be back in the results
// before the relatives are built, because the expansion derives the qualifier of each dependent
// from them.
void UStepController::Load(UFrmControllerData& data)
{
    m_eState = DONE_STATE;
    SetLoadFromFrame(true);

    const bool b_single_fetus = UMeasParamMng::GetInstance()->GetFetusNum() == 1;
    for (UUnivMeasData& result : GetResult())
    {
        const UMeasResultItem* p_saved = data.m_resultGroup.GetItemByDataId(result.m_nItemId);
        if (p_saved == nullptr)
            continue;
        UMeasQualifier qualifier = ParsedQualifier(result.m_strQualifier);
        for (const UMeasResultItemProperty& property : p_saved->m_vecProperty)
        {
            int32_t n_value = property.m_nValue;
            // With exactly one fetus, a saved fetus value of -1 can only mean that one and is read
            // as 1. With two fetuses it stays -1.
            if (property.m_nCategory == QUAL_FETUS && n_value == -1 && b_single_fetus)
                n_value = 1;
            qualifier.SetValueByCategory(static_cast<UQualifierCategory>(property.m_nCategory), n_value);
        }
        result.m_strQualifier = qualifier.GetQualifier();
    }

    ClearRelativeControllers();
    AddRelativeCalcController(nullptr);
    // A non-root step has passed its dependents to the parent by now and leaves calculation and
    // display to it.
    if (!m_bRoot)
        return;

    CalcRelativeResult();
    // An empty group with its state off goes out first under the same id, then the saved one, so
    // that receivers drop what they show for the group before the loaded results arrive. The done
    // message closes the sequence.
    UMeasResultGroup cleared;
    cleared.m_bState = false;
    cleared.m_nGroupId = data.m_resultGroup.m_nGroupId;
    PublishMessage(s_nMsgResultGroup, 0, AsParam(&cleared));
    PublishMessage(s_nMsgResultGroup, 0, AsParam(&data.m_resultGroup));
    PublishMessage(s_nMsgResultGroupDone, 0, 0);
    BackupFrmResultWhenLoad(data.m_resultGroup);
}

// Keeps the loaded group for RecoverResultShow and Save. It does nothing unless a derived step
// asks for a backup, and it replaces an earlier one so that the backup matches the frame loaded
// last.
void UStepController::BackupFrmResultWhenLoad(const UMeasResultGroup& group)
{
    if (!IsNeedBackupResultWhenLoad())
        return;
    delete m_pBackupResultGroup;
    m_pBackupResultGroup = new UMeasResultGroup(group);
}
