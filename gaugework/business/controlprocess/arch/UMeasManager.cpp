/*
 * Runs the measurement package's state machine and routes the messages that reach it. Synchronous
 * and published messages share one switch; what it has no case for goes to the processor chain.
 * Entering a measuring state through TrySwitchToState first claims the image side and the run
 * mode, while every exit path ends in the off state. The current state is kept twice, as a pointer
 * and as an enum value, and the two are changed together. The constructor builds states,
 * calculator and store before it subscribes, and the destructor leaves the current state before
 * deleting the states.
 */
#include "UMeasManager.h"

#include "UDBMeasManage.h"
#include "UEFWPercentileFunc.h"
#include "UException.h"
#include "UFunctionManager.h"
#include "UGACalculator.h"
#include "UGACalculatorMng.h"
#include "UGraf.h"
#include "UMail.h"
#include "UAutoFollicleMeasInterface.h"
#include "UMeasControlRootElement.h"
#include "UMeasDBCalcHandler.h"
#include "UMeasDBChecker.h"
#include "UMeasDataManager.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasMsgProcessor.h"
#include "UMeasParamMng.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasState.h"
#include "UMeasStateCaliper.h"
#include "UMeasStateKeenBreastOrThyroid.h"
#include "UMeasStateKeenPF.h"
#include "UMeasStateOFF.h"
#include "UMeasStateTrace.h"
#include "UMessage.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UUnivMeasData.h"
#include "UVolFlowFunc.h"

#include <cstdint>

namespace
{
constexpr const char* s_szManagerLogger = "zuvavir.application.meas.manager";

// MGR_ID_ values are the objects that messages are sent to, MGR_MSG_ values are the messages
// themselves. Other files use the same numbers as plain literals, so a value changed here alone no
// longer matches its partners.
enum : int
{
    MGR_ID_OB_CUSTOM_TABLES = 2465,
    MGR_ID_GA_CALCULATOR = 2466,
    MGR_ID_LAYER = 2469,
    MGR_ID_SELF = 2471,
    MGR_ID_CLEAR_OUTSIDE = 2473,
    MGR_ID_OB_FORMULA = 2475,
    MGR_ID_STUDY_SERVICE = 2478,
    MGR_ID_OB_TABLE_SERVICE = 2480,

    MGR_MSG_SHORTKEY_BACKUP = 1783,
    MGR_MSG_SHORTKEY_ROLLBACK = 1784,
    MGR_MSG_LAYER_RES_CAPTURED = 5364,
    MGR_MSG_RUN_MODE_EXITED = 5365,
    MGR_MSG_MEAS_LEAVING = 5372,
    MGR_MSG_MEAS_LEFT = 5373,
    MGR_MSG_MENU_PAGES = 5418,
    // Serves twice on entry: it is sent straight to the layer before the root enters, then
    // published once the root has entered.
    MGR_MSG_ENTERED = 5429,
    MGR_MSG_ENTERING = 5430,
    MGR_MSG_DATA_CHANGED = 5449,
    MGR_MSG_SWITCH_ON = 5470,
    MGR_MSG_FROM_WORKER = 5552,
    MGR_MSG_QA_PROCESSOR = 5566,
    MGR_MSG_RELOAD_CUSTOM_TABLES = 23326,
    MGR_MSG_STOP_CUR = 26158,
    MGR_MSG_LAYER_FINISH = 26161,
    MGR_MSG_STATE = 26119,
    MGR_MSG_IS_MEASURING = 26120,
    MGR_MSG_IS_KEEN_PF = 26121,
    MGR_MSG_DEFAULT_ITEM = 26122,
    MGR_MSG_RESET_PACKAGE = 26142,
    MGR_MSG_SERVICE_CHECK = 26254,
    MGR_MSG_CLEAR_SCREEN = 26264,
    MGR_MSG_CLEAR_CHANNEL_CACHE = 26305,
    MGR_MSG_CLEAR_OUTSIDE = 26316,
    MGR_MSG_CLEAR_PACKAGE = 26333,
    MGR_MSG_LAYER_CLEAR_VIEW = 26346,
    MGR_MSG_REFRESH_MEASURED = 26349,
    MGR_MSG_CLEAR_EXAM = 26352,
    MGR_MSG_SWALLOWED = 26353,
    MGR_MSG_LOAD_TEMPLATES = 26394,
    MGR_MSG_SHORTKEY_READ_ALL = 26408,
    MGR_MSG_SHORTKEY_WRITE_BACK = 26410,
    MGR_MSG_OB_FORMULA_ANSWER = 26425,
    MGR_MSG_FORCE_OFF = 26507,
    MGR_MSG_SHADOW_ACTIONS = 26513,
    MGR_MSG_LEAVE_AUTO_EF = 26204,
    MGR_MSG_BACK_APP = 26622,
    MGR_MSG_SAVE_KEEN_IVC = 26644,
    MGR_MSG_SAVE_KEEN_BLINES = 26645,
    MGR_MSG_IS_KEEN_BREAST_THYROID = 26672,
    MGR_MSG_QA_OPEN = 26685,
    MGR_MSG_QA_CLOSE = 26686,
    MGR_MSG_ESCAPE = 0x1000008,
    MGR_MSG_POWER_OFF = 0x100004F,
    MGR_MSG_IMAGE_CHANGE = 16781376,
};

// The kind under which the store recalculates a changed record.
constexpr int32_t s_nDataChangedKind = 4;

UMeasManager::QAProcessorCreator s_fnQAProcessorCreator = nullptr;

UMeasDBCalcHandlerBase* CreateStoreCalcHandler() { return new UMeasDBCalcHandler(); }

// The text goes in as an argument to "%s", so a percent sign in it is not read as a format.
void LogInfo(const char* sz_text) { USysLog::Instance()->Info(s_szManagerLogger, UStrLogItem("%s", sz_text)); }

void ReportMissingState() { UException::Assert("m_pMeasStateSet[eMeasState]", "", __FILE__, __LINE__); }

UMeasImgInterface* ImgInterface() { return UMeasImgInterfaceMng::GetInstance()->GetImgInterface(); }

void ReleaseImageSideAI()
{
    // The interface is fetched anew on each call and may be null, in which case there is nothing
    // to release.
    if (UMeasImgInterface* p_img = ImgInterface())
        p_img->ReleaseAIRes();
}

// The store checks that run at start-up and when an exam's data are cleared.
void RunStoreChecks(UDBMeasManage* p_db)
{
    UMeasDBChecker checker(p_db);
    checker.SetOBGAFormula(false);
    checker.SetEFWGPFormula(false);
    checker.SetDefaultAnatomyImgs();
}

// The data holder whose pointer a 5449 sender puts in the result word:
// its second member is the store to recalculate.
struct UDataChangeHolder
{
    // Not read here, but it holds the place of the first member so that pMeasDB lies at the right
    // offset when a sender's pointer is cast to this type.
    void* pFirst;
    UDBMeasManage* pMeasDB;
};
} // namespace

UMeasManager::QAProcessorCreator UMeasManager::RegisterQAProcessorCreator(QAProcessorCreator fn_creator)
{
    QAProcessorCreator fn_old = s_fnQAProcessorCreator;
    s_fnQAProcessorCreator = fn_creator;
    return fn_old;
}

UMeasManager::UMeasManager(UObject* p_parent, int n_id, bool b_back_app) : UObject(p_parent, n_id), m_bBackApp(b_back_app)
{
    m_pMsgProcessor = new UMeasMsgProcessor(this);
    InitStateSet();
    RegisterCustomFunction();
    InitializeSubModules();
    // Subscribing comes last, so a published message finds the states, the processor chain and the
    // store already built.
    SubscribeMessage(MGR_MSG_ESCAPE);
    SubscribeMessage(MGR_MSG_POWER_OFF);
    SubscribeMessage(MGR_MSG_DATA_CHANGED);
    SubscribeMessage(MGR_MSG_FROM_WORKER);
    SubscribeMessage(MGR_MSG_SHORTKEY_BACKUP);
    SubscribeMessage(MGR_MSG_SHORTKEY_ROLLBACK);
}

UMeasManager::~UMeasManager()
{
    DeleteQAProcessor();
    // Runs OnLeave on the current state and OnEntry on the off state, so it has to come before the
    // loop that deletes them. The argument false skips the release of the image side's AI
    // resources.
    SwitchToOff(false);
    for (UMeasState*& p_state : m_pMeasStateSet)
    {
        delete p_state;
        p_state = nullptr;
    }
    m_pCurState = nullptr;
    UFunctionManager::Release();
    UMeasParamMng::DelInstance();
    delete m_pMsgProcessor;
    m_pMsgProcessor = nullptr;
    // The gestational-age calculator made here goes with the children; its
    // holder must not keep pointing at it.
    UGACalculatorMng* p_ga = UGACalculatorMng::GetInstance();
    if (p_ga->GetCalculator() != nullptr && static_cast<UObject*>(p_ga->GetCalculator()) == ChildWithId(MGR_ID_GA_CALCULATOR))
        p_ga->SetCalculator(nullptr);
    // The root controller was made with this manager as its parent, so it goes here with the other
    // children and its pointer is only cleared afterwards.
    FreeChildren();
    m_pRootController = nullptr;
    UnSubscribeMessage(MGR_MSG_DATA_CHANGED);
    UnSubscribeMessage(MGR_MSG_FROM_WORKER);
    UnSubscribeMessage(MGR_MSG_SHORTKEY_BACKUP);
    UnSubscribeMessage(MGR_MSG_SHORTKEY_ROLLBACK);
    // The framework drops the escape and power-off subscriptions with the
    // object; nothing may reach a half-destroyed manager meanwhile.
    UnSubscribeAll();
}

// Each state sits at the index equal to its enum value, which lets GetState index the array
// directly. A new state needs a slot here and a larger kStateCount. The off state is set as
// current without a call to its OnEntry.
void UMeasManager::InitStateSet()
{
    m_pMeasStateSet[MEAS_OFF] = new UMeasStateOFF(this);
    m_pMeasStateSet[MEAS_TRACE] = new UMeasStateTrace(this);
    m_pMeasStateSet[MEAS_CALIPER] = new UMeasStateCaliper(this);
    m_pMeasStateSet[MEAS_KEENPF] = new UMeasStateKeenPF(this);
    m_pMeasStateSet[MEAS_KEEN_BREAST_THYROID] = new UMeasStateKeenBreastOrThyroid(this);
    m_pCurState = m_pMeasStateSet[MEAS_OFF];
    m_eCurState = MEAS_OFF;
}

void UMeasManager::RegisterCustomFunction()
{
    UFunctionManager* p_functions = UFunctionManager::GetFuncMng();
    p_functions->RegisterFunction(new UGraf());
    p_functions->RegisterFunction(new UEFWPercentileFunc());
    p_functions->RegisterFunction(new UVolFlowFunc());
}

// Order matters here: the services are checked first, then the calculator is made and fed the
// custom tables, then the store is built, and the study templates are loaded last.
void UMeasManager::InitializeSubModules()
{
    SendSyncMessage(MGR_ID_STUDY_SERVICE, MGR_MSG_SERVICE_CHECK, 0, 0);
    SendSyncMessage(MGR_ID_OB_TABLE_SERVICE, MGR_MSG_SERVICE_CHECK, 0, 0);
    const long long ret3 = SendSyncMessage(MGR_ID_LAYER, MGR_MSG_SERVICE_CHECK, 0, 0);
    ZUF_ASSERT(ret3);

    UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    ZUF_ASSERT(p_preset);
    if (p_preset != nullptr)
    {
        const int64_t n_single = p_preset->GetFixOBDAddr();
        const int64_t n_multi = p_preset->GetFixOBDSDAddr();
        // Both table addresses are needed. If either is 0, no calculator is made and the custom
        // tables are not read again.
        if (n_single != 0 && n_multi != 0)
        {
            // The calculator's constructor loads its OB table library.
            auto* p_calculator = new UGACalculator(this, n_single, n_multi);
            UGACalculatorMng::GetInstance()->SetCalculator(p_calculator);
            p_calculator->ReLoadSDPresets();
            // The custom tables and formulas were read before the calculator
            // existed: read again, they reach it.
            SendSyncMessage(MGR_ID_OB_CUSTOM_TABLES, MGR_MSG_RELOAD_CUSTOM_TABLES, 0, 0);
        }
    }
    InitMeasDB();
    SendSyncMessage(MGR_ID_STUDY_SERVICE, MGR_MSG_LOAD_TEMPLATES, 0, 0);
}

void UMeasManager::InitMeasDB()
{
    // The creator is a static member of the store class, so it is set before the first store is
    // constructed.
    UDBMeasManage::m_pCalculatorCreator = &CreateStoreCalcHandler;
    auto* p_db = new UDBMeasManage(UMeasPatientInfoDataDef());
    // The checks run before the store is registered, so whoever gets it from the data manager sees
    // it already checked.
    RunStoreChecks(p_db);
    UMeasDataManager::Instance()->RegisterMeasDB(p_db);
}

void UMeasManager::RegisterMsgProcessor(USubMeasMsgProcessor* p_processor)
{
    m_pMsgProcessor->RegisterMsgProcessor(p_processor);
}

// Measurement is left before the root is reset, so no measuring state is current while the control
// tree is reset. If no root exists yet, GetRootController makes one here.
void UMeasManager::Reset()
{
    PublishMessage(MGR_MSG_MENU_PAGES, 2, 0);
    ExitMeasMode();
    GetRootController()->Reset(true);
}

// Only announces that the run mode has ended; the state machine is not touched here.
void UMeasManager::OnExitMode() { PublishMessage(MGR_MSG_RUN_MODE_EXITED, 0, 0); }

UMeasState* UMeasManager::GetState(MEAS_STATE_TYPE e_state) const
{
    // An out-of-range value, such as 5 or -1, gives null instead of reading past the array.
    // SwitchToState reports that null as a missing state and stays where it is.
    if (e_state < 0 || e_state >= kStateCount)
        return nullptr;
    return m_pMeasStateSet[e_state];
}

void UMeasManager::HandleSubscribedMessage(UMessage* p_msg) { HandleSyncMessage(p_msg); }

// Queries are answered through p_msg->Result. The cases that give no answer leave Result as the
// sender set it.
void UMeasManager::HandleSyncMessage(UMessage* p_msg)
{
    if (p_msg == nullptr)
        return;
    switch (p_msg->Message)
    {
    case MGR_MSG_SHORTKEY_BACKUP:
        BackUpShortKeyFuncItems();
        break;
    case MGR_MSG_SHORTKEY_ROLLBACK:
        // WParam 0 asks for the rollback; any other value leaves the short-key table alone.
        RollBackShortKeyFuncItems(p_msg->WParam == 0);
        break;
    case MGR_MSG_DATA_CHANGED:
        OnDataChanged(p_msg);
        break;
    case MGR_MSG_FROM_WORKER:
        p_msg->Result = SendSyncMessage(MGR_ID_OB_FORMULA, MGR_MSG_OB_FORMULA_ANSWER, 0, 0);
        break;
    case MGR_MSG_STATE:
        p_msg->Result = m_eCurState;
        break;
    case MGR_MSG_IS_MEASURING:
        p_msg->Result = (m_pCurState != nullptr && m_pCurState->IsMeasureState()) ? 1 : 0;
        break;
    case MGR_MSG_IS_KEEN_PF:
        // Compares the pointer with the slot in the state set, which agrees with m_eCurState
        // because both are always changed together.
        p_msg->Result = (m_pCurState != nullptr && m_pCurState == m_pMeasStateSet[MEAS_KEENPF]) ? 1 : 0;
        break;
    case MGR_MSG_DEFAULT_ITEM:
        // WParam selects the action: 9 asks whether the default item may start, 4 sets it from
        // LParam (1 enables, 0 or less disables). Other values do nothing.
        if (p_msg->WParam == 9)
            p_msg->Result = GetRootController()->IsEnableStartDefaultItem() ? 1 : 0;
        else if (p_msg->WParam == 4)
            GetRootController()->EnableStartDefaultItem(p_msg->LParam > 0);
        break;
    case MGR_MSG_RESET_PACKAGE:
        GetRootController()->Reset(true);
        StartWithoutDefaultItem(p_msg->LParam == 1);
        break;
    case MGR_MSG_CLEAR_EXAM:
        OnClearExamData();
        break;
    // Consumed on purpose: without this case the message would fall to the default branch and
    // reach the processor chain.
    case MGR_MSG_SWALLOWED:
        break;
    case MGR_MSG_FORCE_OFF:
        SwitchToOff(true);
        break;
    case MGR_MSG_BACK_APP:
        p_msg->Result = m_bBackApp ? 1 : 0;
        break;
    case MGR_MSG_SAVE_KEEN_IVC:
        UAutoFollicleMeasInterface::SaveKeenIVCData();
        break;
    case MGR_MSG_SAVE_KEEN_BLINES:
        UAutoFollicleMeasInterface::SaveKeenBLinesData();
        break;
    case MGR_MSG_IS_KEEN_BREAST_THYROID:
        p_msg->Result =
            (m_pCurState != nullptr && m_pCurState == m_pMeasStateSet[MEAS_KEEN_BREAST_THYROID]) ? 1 : 0;
        break;
    case MGR_MSG_QA_OPEN:
        if (p_msg->WParam == 0)
            OpenQAProcessor();
        break;
    case MGR_MSG_QA_CLOSE:
        if (p_msg->WParam == 0)
            CloseQAProcessor();
        break;
    case MGR_MSG_ESCAPE: {
        // The state has to be read before the exit, since ExitMeasMode leaves m_eCurState at
        // MEAS_OFF. The key is marked as handled only if it ended a measurement; when already off,
        // it is left unmarked for others.
        const MEAS_STATE_TYPE e_before = m_eCurState;
        ExitMeasMode();
        if (e_before != MEAS_OFF)
            UMail::MessageBeHandled(p_msg);
        break;
    }
    case MGR_MSG_POWER_OFF:
        ExitMeasMode();
        if (UMeasImgInterface* p_img = ImgInterface())
            p_img->ReleaseBreastThyrodAI();
        break;
    case MGR_MSG_IMAGE_CHANGE:
        // Only an image change caused by the escape key ends measurement. The menu messages 11 and
        // 12 bracket the exit, so listeners can tell its start from its end.
        if (p_msg->LParam == MGR_MSG_ESCAPE)
        {
            PublishMessage(MGR_MSG_MENU_PAGES, 11, 0);
            ExitMeasMode();
            PublishMessage(MGR_MSG_MENU_PAGES, 12, 0);
        }
        break;
    default:
        m_pMsgProcessor->ProcessMsg(p_msg);
        break;
    }
}

// Enters through the root directly, so none of the announcements of OnEnterMeas are made. The
// default-item switch is turned off just for the call and then put back: if it was true, it is
// false during EnterMeas and true again after.
void UMeasManager::StartWithoutDefaultItem(bool b_app)
{
    UMeasControlRootElement* p_root = GetRootController();
    const bool b_saved = p_root->IsEnableStartDefaultItem();
    p_root->EnableStartDefaultItem(false);
    p_root->EnterMeas(b_app);
    p_root->EnableStartDefaultItem(b_saved);
}

// Both pointers travel inside the message: LParam carries the record and Result, used here as an
// input, carries the holder of the store. If the holder or its store is null, the recalculation is
// skipped but the record is still deleted.
void UMeasManager::OnDataChanged(UMessage* p_msg)
{
    auto* p_data = reinterpret_cast<UUnivMeasData*>(static_cast<intptr_t>(p_msg->LParam));
    const auto* p_holder = reinterpret_cast<const UDataChangeHolder*>(static_cast<intptr_t>(p_msg->Result));
    ZUF_ASSERT(p_data);
    ZUF_ASSERT(p_holder);
    if (p_data != nullptr && p_holder != nullptr && p_holder->pMeasDB != nullptr)
        p_holder->pMeasDB->HandleDataChanged(p_data, s_nDataChangedKind);
    // The record belongs to the message, whatever became of it.
    delete p_data;
    // Cleared so that no later reader of the message follows the pointer to the deleted record.
    p_msg->LParam = 0;
}

void UMeasManager::OpenQAProcessor()
{
    // An earlier processor goes first, so at most one exists. With no creator registered the
    // function ends up with none, and nothing is published.
    DeleteQAProcessor();
    if (s_fnQAProcessorCreator == nullptr)
        return;
    m_pAurelMSCQAProcessor = s_fnQAProcessorCreator(this);
    PublishMessage(MGR_MSG_QA_PROCESSOR, 1, 0);
}

void UMeasManager::CloseQAProcessor()
{
    if (m_pAurelMSCQAProcessor == nullptr)
        return;
    // Published before the delete, so listeners can still reach the processor through
    // GetQAProcessor while they react.
    PublishMessage(MGR_MSG_QA_PROCESSOR, 6, 0);
    DeleteQAProcessor();
}

void UMeasManager::DeleteQAProcessor()
{
    delete m_pAurelMSCQAProcessor;
    // Clearing the pointer lets this be called again, as the destructor does after a close,
    // without a second delete.
    m_pAurelMSCQAProcessor = nullptr;
}

// Announces the entry, tells the layer, adjusts the parameters, lets the root enter and only then
// publishes that measurement has been entered. Listeners to the last message therefore find the
// control tree already in place. The result is always true.
bool UMeasManager::OnEnterMeas(bool b_app)
{
    LogInfo("Enter Meas");
    PublishMessage(MGR_MSG_ENTERING, 0, 0);
    LogInfo("Publish_Meas_enter Meas");
    SendSyncMessage(MGR_ID_LAYER, MGR_MSG_ENTERED, 0, 0);
    LogInfo("MeasLayer Meas");
    UMeasParamMng::GetInstance()->AdjustPWScopeOnEnterMeas();
    GetRootController()->EnterMeas(b_app);
    LogInfo("Controller Meas");
    PublishMessage(MGR_MSG_ENTERED, 0, 0);
    LogInfo("Exertnal enter Meas");
    return true;
}

// Reverses the entry: the running measurement is stopped before the root exits. The leaving
// message goes out while the run mode has not yet been given up, the left message after it has.
void UMeasManager::OnExitMeas()
{
    SendSyncMessage(MGR_ID_LAYER, MGR_MSG_SHADOW_ACTIONS, 1, 0);
    StopCurMeas();
    GetRootController()->ExitMeas();
    PublishMessage(MGR_MSG_MEAS_LEAVING, 0, 0);
    ExitRunMode();
    PublishMessage(MGR_MSG_MEAS_LEFT, 0, 0);
    ReleaseImageSideAI();
}

// The stop message has no case in HandleSyncMessage, so sending it to the manager's own id brings
// it to the processor chain.
void UMeasManager::StopCurMeas() { SendSyncMessage(MGR_ID_SELF, MGR_MSG_STOP_CUR, 0, 0); }

// Claims no resources itself; TrySwitchToState does that first. Switching to the state that is
// already current still runs its OnLeave and then its OnEntry.
void UMeasManager::SwitchToState(MEAS_STATE_TYPE e_state)
{
    UMeasState* p_next = GetState(e_state);
    if (p_next == nullptr)
    {
        ReportMissingState();
        return;
    }
    // Only the step from off into measuring is announced. A change from MEAS_TRACE to
    // MEAS_CALIPER, for instance, skips both messages. The layer gets 0 here and 1 in OnExitMeas.
    if (m_eCurState == MEAS_OFF && e_state != MEAS_OFF)
    {
        PublishMessage(MGR_MSG_SWITCH_ON, 0, 0);
        SendSyncMessage(MGR_ID_LAYER, MGR_MSG_SHADOW_ACTIONS, 0, 0);
    }
    if (m_pCurState != nullptr)
        m_pCurState->OnLeave();
    // Both fields are set between OnLeave and OnEntry, so a state query made during OnLeave still
    // answers the old state and one made during OnEntry the new.
    m_pCurState = p_next;
    m_eCurState = e_state;
    m_pCurState->OnEntry();
}

bool UMeasManager::TrySwitchToState(MEAS_STATE_TYPE e_state)
{
    // Off needs no resources and is never refused. When a claim fails, the current state stays as
    // it was and neither OnLeave nor OnEntry runs.
    if (e_state != MEAS_OFF && !ApplyAllRes(e_state))
        return false;
    SwitchToState(e_state);
    return true;
}

void UMeasManager::SwitchToOff(bool b_release_ai)
{
    UMeasState* p_off = m_pMeasStateSet[MEAS_OFF];
    if (p_off == nullptr)
    {
        ReportMissingState();
        return;
    }
    // There is no test for being off already, so in that case the off state gets OnLeave and then
    // OnEntry again.
    if (m_pCurState != nullptr)
        m_pCurState->OnLeave();
    m_pCurState = p_off;
    m_eCurState = MEAS_OFF;
    p_off->OnEntry();
    if (b_release_ai)
        ReleaseImageSideAI();
}

void UMeasManager::ExitMeasMode() { SwitchToOff(true); }

// Gets the image side ready, then takes the run mode, and answers true only if the run mode is
// really held. Without an image interface the first part is skipped and the run mode alone
// decides.
bool UMeasManager::ApplyAllRes(MEAS_STATE_TYPE e_type)
{
    if (!(e_type == MEAS_TRACE || e_type == MEAS_CALIPER || e_type == MEAS_KEENPF ||
          MEAS_KEEN_BREAST_THYROID == e_type))
    {
        UException::Assert(
            "e_type == MEAS_TRACE || e_type == MEAS_CALIPER || e_type == MEAS_KEENPF || MEAS_KEEN_BREAST_THYROID == "
            "e_type",
            "", __FILE__, __LINE__);
    }
    UMeasImgInterface* img_interface = ImgInterface();
    ZUF_ASSERT(img_interface);
    if (img_interface != nullptr)
    {
        if (!img_interface->CanEnterMeas())
            return false;
        // Only tracing asks for a frozen image; a caliper entry goes straight on to stopping
        // playback.
        if (e_type == MEAS_TRACE && !img_interface->TryToFreezeUltraSys())
            return false;
        if (!img_interface->TryToStopAutoPlay())
            return false;
    }
    PrepareRes();
    if (HasHoldAllRes())
        return true;
    // Gives up a claim that did not end in RES_USING, so a refused entry does not keep the run
    // mode.
    ReleaseRes();
    return false;
}

void UMeasManager::PrepareRes()
{
    // The layer is told only when EnterRunMode answers SHORTLY. Whether the claim succeeded is
    // judged separately by HasHoldAllRes from the run-mode status.
    if (EnterRunMode(this, PRIORITY_NORMAL) == SHORTLY)
        SendSyncMessage(MGR_ID_LAYER, MGR_MSG_LAYER_RES_CAPTURED, 0, 0);
}

bool UMeasManager::HasHoldAllRes() { return RunModeStatus() == RES_USING; }

void UMeasManager::ReleaseRes() { ExitRunMode(); }

void UMeasManager::OnMeasControlMsg(UMessage* p_msg) { GetRootController()->OnMessage(p_msg); }

void UMeasManager::OnCurStateMsg(UMessage* p_msg)
{
    if (m_pCurState != nullptr)
        m_pCurState->OnMessage(p_msg);
}

UMeasControlRootElement* UMeasManager::GetRootController()
{
    if (m_pRootController == nullptr)
    {
        m_pRootController = new UMeasControlRootElement(this, 0);
        // Reset runs after the member is assigned, so a call back to GetRootController during it
        // finds this root instead of making a second one.
        m_pRootController->Reset(false);
    }
    return m_pRootController;
}

void UMeasManager::ClearTempMeasData()
{
    UDBMeasManage* p_db = UMeasDataManager::Instance()->GetCurMeasDB();
    if (p_db == nullptr)
        return;
    p_db->ClearAllData();
    UMeasPatientInfoDataDef info;
    info.m_strPatientId = "-1";
    // Saved after the clear, so the placeholder patient id "-1" stands whatever the clear removed.
    p_db->SavePatientInfo(info);
}

void UMeasManager::ResubscribeEscape()
{
    UnSubscribeMessage(MGR_MSG_ESCAPE);
    SubscribeMessage(MGR_MSG_ESCAPE);
}

// The layer is finished and the screen cleared before the store is emptied, and the measured marks
// are refreshed after it, so the refresh meets the emptied store. The messages sent to the manager
// itself have no case in its switch and go to the processor chain. Without a current store only
// the messages are sent.
void UMeasManager::OnClearExamData()
{
    SendSyncMessage(MGR_ID_LAYER, MGR_MSG_LAYER_FINISH, 0, 0);
    SendSyncMessage(MGR_ID_SELF, MGR_MSG_CLEAR_SCREEN, 0, 0);
    SendSyncMessage(MGR_ID_SELF, MGR_MSG_CLEAR_PACKAGE, 0, 0);
    SendSyncMessage(MGR_ID_SELF, MGR_MSG_LEAVE_AUTO_EF, 0, 0);
    SendSyncMessage(MGR_ID_LAYER, MGR_MSG_LAYER_CLEAR_VIEW, 0, 0);
    UDBMeasManage* p_db = UMeasDataManager::Instance()->GetCurMeasDB();
    if (p_db != nullptr)
        p_db->ClearAllData();
    SendSyncMessage(MGR_ID_SELF, MGR_MSG_CLEAR_CHANNEL_CACHE, 0, 0);
    SendSyncMessage(MGR_ID_SELF, MGR_MSG_REFRESH_MEASURED, 0, 0);
    SendSyncMessage(MGR_ID_CLEAR_OUTSIDE, MGR_MSG_CLEAR_OUTSIDE, 0, 0);
    // An emptied store gets the same checks as a newly built one in InitMeasDB.
    if (p_db != nullptr)
        RunStoreChecks(p_db);
}

void UMeasManager::BackUpShortKeyFuncItems()
{
    // Emptied first, so entries of an earlier backup cannot mix with the new ones. The vector's
    // address travels in LParam for the service to fill.
    m_vecShortKeyBackup.clear();
    SendSyncMessage(MGR_ID_STUDY_SERVICE, MGR_MSG_SHORTKEY_READ_ALL, 0,
                    static_cast<long long>(reinterpret_cast<intptr_t>(&m_vecShortKeyBackup)));
}

void UMeasManager::RollBackShortKeyFuncItems(bool b_roll_back)
{
    // An empty backup is not written back, so a rollback without a prior backup cannot replace the
    // table with nothing. The backup is kept afterwards, and a second rollback would send the same
    // entries.
    if (!b_roll_back || m_vecShortKeyBackup.empty())
        return;
    SendSyncMessage(MGR_ID_STUDY_SERVICE, MGR_MSG_SHORTKEY_WRITE_BACK, 0,
                    static_cast<long long>(reinterpret_cast<intptr_t>(&m_vecShortKeyBackup)));
}
