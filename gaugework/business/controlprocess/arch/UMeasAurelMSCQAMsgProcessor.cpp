/*
 * Runs the vessel quality analysis as a function driven by messages: HandleSyncMessage serves
 * channel requests at once and the function's other messages only while m_bActive is set.
 * Measurements are controllers in the control tree, which is walked afresh for each question,
 * while manual distances made here hang under a parent of their own and are found through
 * m_mapChanCtrl by channel. OnEnterFunc saves display settings and starts the channel table over;
 * OnExitFunc deletes the measurements, frees the table and puts the settings back, in that order.
 * UpdateKeyStates derives the key states from the tree and has to follow changes to the
 * measurements. Saving a frame stores the switches and the smooth level in a record that a restore
 * plays back.
 */
#include "UMeasAurelMSCQAMsgProcessor.h"

#include "UChildMessage.h"
#include "UCurProgressParam.h"
#include "UException.h"
#include "UMaskFuncReqParam.h"
#include "UMeasAurelMSCQAChanRequest.h"
#include "UMeasAurelMSCQAChanTable.h"
#include "UMeasAurelMSCQAController.h"
#include "UMeasAurelMSCQAExtraFrameData.h"
#include "UMeasAurelMSCQAImgInterface.h"
#include "UMeasControlBaseElement.h"
#include "UMeasControllerGenerator.h"
#include "UMeasControllerTravelFunctor.h"
#include "UMeasDefFacade.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasManager.h"
#include "UMeasParamMng.h"
#include "UMeasResultSet.h"
#include "UMeasStudy.h"
#include "UMessage.h"
#include "URulerController.h"
#include "URulerInfo.h"
#include "UStrConvertor.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UTreeNodeTest.h"

#include <algorithm>
#include <map>

namespace
{
constexpr int kManagerId = 2471;
constexpr int kLayerId = 2469;
constexpr int kUICenterId = 0x1000002;

constexpr int kMsgImageChanged = 5562;
constexpr int kMsgShell = 5568;
constexpr int kMsgStrainSetting = 5569;
constexpr int kMsgSmoothLevel = 5571;
constexpr int kMsgSmoothLevelChanged = 5572;
constexpr int kMsgReserved = 5573;
constexpr int kMsgSwitchKeys = 5575;
constexpr int kMsgManualDistanceKey = 5576;
constexpr int kMsgFrameSaving = 5578;
constexpr int kMsgFrameRestoring = 5580;
constexpr int kMsgFrameRestored = 5581;
constexpr int kMsgControllerOfGroup = 5584;
constexpr int kMsgRulerName = 5585;
constexpr int kMsgItemSelected = 5586;
constexpr int kMsgItemLeft = 5587;
constexpr int kMsgLeaveMeas = 26118;
constexpr int kMsgIsMeasuring = 26120;
constexpr int kMsgMenuLock = 26122;
constexpr int kMsgShowRulers = 26126;
constexpr int kMsgSubFunc = 26135;
constexpr int kMsgWalkTree = 26157;
constexpr int kMsgFinishAll = 26161;
constexpr int kMsgDeleteRuler = 26248;
constexpr int kMsgClearAll = 26263;
constexpr int kMsgShellThickness = 26274;
constexpr int kMsgLayerTransparent = 26508;
constexpr int kMsgSetLayerTransparent = 26509;
constexpr int kMsgCopyRuler = 26678;
constexpr int kMsgLayerMenus = 26679;
constexpr int kMsgChanRequest = 26680;
constexpr int kMsgPosted = 26681;
constexpr int kMsgEmptyClear = 26682;
constexpr int kMsgExtraFrameData = 26683;
constexpr int kMsgLayerState = 26684;
constexpr int kMsgManualRange = 26687;
constexpr int kMsgDeleteAll = 16789521;
constexpr int kMsgMaskFuncs = 16781340;
constexpr int kMsgUnmaskFuncs = 16781341;
constexpr int kMsgKeyEnable = 16781346;
constexpr int kReqStudyChain = 26576;

constexpr int32_t kKeyQA = 1002937;
constexpr int32_t kKeySmooth = 18380082;
constexpr int32_t kKeyMasked1 = 1000802;
constexpr int32_t kKeyMasked2 = 1000803;
constexpr int32_t kKeyCineSpeed = 1000309;
constexpr int32_t kKeyFrameAdjust = 1002391;
constexpr int32_t kKeyShell = 1001277;

// Fills the ruler type where no particular one is meant, and goes with item -1 when an item is
// left.
constexpr int32_t kAnyRuler = 255;
constexpr int32_t kAutoDistance = 132923;
constexpr int32_t kManualDistance = 132924;
constexpr int32_t kRatioShell = 132927;
constexpr int32_t kFreeRegion1 = 132921;
constexpr int32_t kFreeRegion2 = 132922;
constexpr int32_t kManualValue = 132932;
constexpr int16_t kManualMeaning = 15;
constexpr int32_t kManualUnit = 3005;
constexpr float kRoundRulerDiam = 5.0F;
constexpr int32_t kMinSmoothLevel = 1;
constexpr int32_t kMaxSmoothLevel = 5;
// One less than the number of levels, because progress is counted in moves away from the lowest
// level.
constexpr int32_t kSmoothSteps = 4;
constexpr int16_t kSmoothLevelNotice = 25;

constexpr const char* kQALogger = "zuvavir.application";

// The process-wide parameters of the function.
int g_nSmoothLevel = 1;
// Null until RegisterCursorPosFn is called; CopyMeas then uses a default UPoint.
UMeasAurelMSCQAMsgProcessor::CursorPosFn g_fnCursorPos = nullptr;
int g_nReservedParam = 0;

// The type is taken on trust from the message id, so sender and receiver must agree on it. A
// parameter of 0 becomes a null pointer, which the handlers test for.
template <class T>
T* FromParam(long long n_param)
{
    return reinterpret_cast<T*>(static_cast<intptr_t>(n_param));
}

// Drops the static type and the const, so the receiver has to name the exact pointer type that was
// passed in here.
long long ToParam(const void* p_value) { return static_cast<long long>(reinterpret_cast<intptr_t>(p_value)); }

// The QA controllers of the control tree, in walk order (pre-order, depth
// first).
std::vector<UMeasAurelMSCQAController*> QAControllersOfTree()
{
    // The pointers are borrowed and form a snapshot: whatever deletes controllers makes the list
    // stale, so callers walk again instead of keeping it.
    std::vector<UMeasAurelMSCQAController*> vec_found;
    // The first function selects nodes by measurement id, the second collects them.
    UMeasControllerTravelFunctor walker(
        [](UObjectData* p_node) {
            UStepController* p_step = tree_node_test::AsController(p_node);
            return p_step != nullptr && UMeasDefFacade::IsAurelMSCQAMeasOp(p_step->GetMeasId());
        },
        [&vec_found](UObjectData* p_node) {
            // The selection looks at the id alone, so the controller's type is checked again
            // before it is stored.
            if (auto* p_qa = tree_node_test::AsController<UMeasAurelMSCQAController>(p_node))
            {
                vec_found.push_back(p_qa);
            }
        });
    // A free function has no object to send from, so a temporary one does it. The message is
    // synchronous: the walk is over, and the local walker no longer needed, when the call returns.
    UObject asker(nullptr, 0);
    asker.SendSyncMessage(kManagerId, kMsgWalkTree, 0, ToParam(&walker));
    return vec_found;
}

// DeleteMeasGroup treats the two regions as the same item, since they share a channel.
bool IsRegionItem(int32_t n_item) { return n_item == kFreeRegion1 || n_item == kFreeRegion2; }
} // namespace

UMeasAurelMSCQAMsgProcessor::UMeasAurelMSCQAMsgProcessor(UObject* p_parent)
    : UMeasAdvanceFuncMsgProcessor(p_parent, s_nObjectId)
{
    // The table has to be filled before the first sub-function message, because HandleSubFunc
    // looks codes up in it.
    BuildAurelMSCQAMsgTable();
    // These subscriptions last as long as the processor; the three that matter only while the
    // function runs are added in OnEnterFunc and dropped in OnExitFunc.
    for (int n_message : {kMsgShell, kMsgSwitchKeys, kMsgFrameSaving, kMsgFrameRestoring, kMsgFrameRestored,
                          kMsgControllerOfGroup, kMsgDeleteAll})
    {
        SubscribeMessage(n_message);
    }
}

UMeasAurelMSCQAMsgProcessor::~UMeasAurelMSCQAMsgProcessor()
{
    // Comes first so that no subscribed message arrives while the members are being taken apart.
    UnSubscribeAll();
    // The manual distance controllers and their records go with
    // DeleteAllMeas, which the end of the function runs; a processor deleted
    // while the function still runs frees them here, first, while the
    // channel releases of the controllers still find everything in place.
    m_mapChanCtrl.clear();
    // The member is nulled before the delete, so code reached from the controllers' destructors
    // finds no parent instead of one that is half gone.
    UMeasControlBaseElement* p_parent = m_pCtrlParent;
    m_pCtrlParent = nullptr;
    delete p_parent;
    FreeManualDistRecords();
    delete m_pExtraFrameData;
    m_pExtraFrameData = nullptr;
}

void UMeasAurelMSCQAMsgProcessor::RegisterCreators()
{
    // Both registrations belong together: the first lets the manager make this processor, the
    // second lets the generator make the QA controllers that MakeManualDistance expects to get.
    UMeasManager::RegisterQAProcessorCreator(&UMeasAurelMSCQAMsgProcessor::Create);
    UMeasControllerGenerator::RegisterCreateFunction(UMeasControllerGenerator::CREATE_AUREL_MSC_QA,
                                                     &UMeasAurelMSCQAController::Create);
}

UObject* UMeasAurelMSCQAMsgProcessor::Create(UObject* p_parent) { return new UMeasAurelMSCQAMsgProcessor(p_parent); }

int UMeasAurelMSCQAMsgProcessor::GetSmoothLevel() { return g_nSmoothLevel; }

UMeasAurelMSCQAMsgProcessor::CursorPosFn UMeasAurelMSCQAMsgProcessor::RegisterCursorPosFn(CursorPosFn fn_cursor)
{
    // The former function is returned so that a caller can put it back later.
    CursorPosFn fn_old = g_fnCursorPos;
    g_fnCursorPos = fn_cursor;
    return fn_old;
}

const char* UMeasAurelMSCQAMsgProcessor::GetFuncName() const { return "aurel_msc_qa"; }

void UMeasAurelMSCQAMsgProcessor::BuildAurelMSCQAMsgTable()
{
    // Maps sub-function codes to measurement items; for example, code 6 enters item 132927 with
    // any ruler. The remaining codes are commands and are handled by the switch in HandleSubFunc,
    // so a code added here must not be one of its cases.
    const std::map<int32_t, int32_t> map_codes{
        {1, kAutoDistance}, {4, 132925}, {5, 132926}, {6, kRatioShell}, {7, 132920}};
    for (const auto& [n_code, n_item] : map_codes)
    {
        UAdvanceFuncKeyEntry& entry = m_mapFuncKeys[n_code];
        entry.nItemId = n_item;
        entry.nRulerType = kAnyRuler;
        entry.nFuncKeyId = kKeyQA;
        // The free density ratio is measured as two regions, so their items are attached to the
        // group's entry.
        if (n_item == 132920)
        {
            entry.setRelatedItems = {kFreeRegion1, kFreeRegion2};
        }
    }
}

UMeasAurelMSCQAImgInterface* UMeasAurelMSCQAMsgProcessor::QAImgInterface()
{
    return UMeasImgInterfaceMng::GetInstance()->GetAurelMSCQAImgInterface();
}

// --- messages ---------------------------------------------------------------------

void UMeasAurelMSCQAMsgProcessor::HandleSyncMessage(UMessage* p_msg)
{
    if (p_msg == nullptr)
    {
        UMeasAdvanceFuncMsgProcessor::HandleSyncMessage(p_msg);
        return;
    }
    // Stands before the active check, because controllers also take and give back channels while
    // the function is not active, for instance when they are deleted during its end. The base does
    // not see these requests.
    if (p_msg->Message == kMsgChanRequest)
    {
        if (auto* p_request = FromParam<UMeasAurelMSCQAChanRequest>(p_msg->LParam))
        {
            HandleChanRequest(*p_request);
        }
        return;
    }
    if (!m_bActive)
    {
        UMeasAdvanceFuncMsgProcessor::HandleSyncMessage(p_msg);
        return;
    }
    switch (p_msg->Message)
    {
    // A null image id is ignored, and the result of the check shows only in the key states.
    case kMsgImageChanged:
        if (const auto* p_image = FromParam<const UGUID>(p_msg->LParam))
        {
            CheckQAImage(*p_image);
        }
        break;
    case kMsgShell:
        if (const auto* p_thickness = FromParam<const float>(p_msg->LParam))
        {
            const bool b_on = p_msg->WParam != 0;
            // The change reaches only shell ratio measurements still under way; completed ones
            // keep the shell they were finished with.
            for (UMeasAurelMSCQAController* p_controller : QAControllersOfTree())
            {
                if (p_controller->GetMeasId() == kRatioShell && !p_controller->IsCompleted())
                {
                    p_controller->Shell(b_on, *p_thickness, static_cast<SpecialPath>(0));
                }
            }
        }
        break;
    case kMsgSmoothLevel:
        HandleSmoothLevel(p_msg);
        break;
    case kMsgReserved:
        HandleReservedParam(p_msg);
        break;
    // WParam turns the switch keys on or off; a nonzero LParam also deletes the manual distances.
    case kMsgSwitchKeys:
        SetSwitchKeysEnabled(p_msg->WParam != 0, p_msg->LParam != 0);
        break;
    case kMsgManualDistanceKey:
        // The two parts are independent: WParam 2 switches the key off, and a value, when one is
        // given, adds a distance whatever WParam holds.
        if (p_msg->WParam == 2)
        {
            SetFuncKeyState(false, kKeyQA);
        }
        if (const auto* p_value = FromParam<const int>(p_msg->LParam))
        {
            AddManualDistance(*p_value);
        }
        break;
    case kMsgFrameSaving:
        OnFrameSaving();
        break;
    // Everything counts as hidden during a restore. OnFrameRestored compares this flag with the
    // recorded one and shows the measurements again when the record says they were visible.
    case kMsgFrameRestoring:
        m_bMeasHidden = true;
        SetResultWindowVisible(false);
        break;
    case kMsgFrameRestored:
        OnFrameRestored();
        break;
    case kMsgControllerOfGroup:
        // Searches only the manual distances kept by channel. Result stays as the sender set it
        // when no controller has the group id.
        for (const auto& [n_chan, p_controller] : m_mapChanCtrl)
        {
            if (p_controller != nullptr && p_controller->GetGroupId() == p_msg->LParam)
            {
                p_msg->Result = ToParam(p_controller);
                break;
            }
        }
        break;
    // The string is rewritten in place, so the sender reads the new name from its own variable
    // when Result is 1.
    case kMsgRulerName:
        if (auto* p_name = FromParam<std::string>(p_msg->LParam))
        {
            p_msg->Result = MapRulerName(*p_name) ? 1 : 0;
        }
        break;
    case kMsgSubFunc:
        HandleSubFunc(p_msg);
        break;
    case kMsgExtraFrameData:
        // An invalid record is skipped and leaves the one held here as it is. A valid one is
        // copied, so the sender keeps its own, and OnFrameRestored reads the copy later.
        if (const auto* p_record = FromParam<const UMeasAurelMSCQAExtraFrameData>(p_msg->LParam);
            p_record != nullptr && p_record->valid)
        {
            if (m_pExtraFrameData == nullptr)
            {
                m_pExtraFrameData = new UMeasAurelMSCQAExtraFrameData();
            }
            *m_pExtraFrameData = *p_record;
        }
        break;
    case kMsgManualRange:
        if (const auto* p_width = FromParam<const int>(p_msg->LParam))
        {
            AddManualDistance(*p_width);
        }
        break;
    case kMsgDeleteAll:
        DeleteAllMeas();
        break;
    default:
        UMeasAdvanceFuncMsgProcessor::HandleSyncMessage(p_msg);
        break;
    }
}

void UMeasAurelMSCQAMsgProcessor::HandleSubFunc(UMessage* p_msg)
{
    // WParam is narrowed to 16 bits before the lookup, and the table is asked first: a code found
    // there does not reach the switch.
    const auto n_code = static_cast<int16_t>(p_msg->WParam);
    if (const auto it = m_mapFuncKeys.find(n_code); it != m_mapFuncKeys.end())
    {
        EnterMeasItem(it->second.nItemId, it->second.nRulerType, true);
        return;
    }
    switch (n_code)
    {
    case 2:
        // With -1 the new distance is kept under the channel its controller reports.
        DoMeas(-1, nullptr);
        break;
    case 3:
        m_bSecondSwitch = !m_bSecondSwitch;
        SetFuncKeyState(m_bSecondSwitch, kKeyQA);
        break;
    case 8:
        CopyMeas();
        break;
    case 9:
    {
        // The old value doubles as the new visibility: when measurements were hidden, b_old is
        // true, the flag becomes false, and rulers and result window are switched on.
        const bool b_old = m_bMeasHidden;
        m_bMeasHidden = !b_old;
        SendSyncMessage(kLayerId, kMsgShowRulers, 0, b_old ? 1 : 0);
        SetResultWindowVisible(b_old);
        break;
    }
    case 10:
        DeleteCurMeas();
        break;
    case 11:
        DeleteAllMeas();
        break;
    case 12:
        // Without a folder nothing is exported and Result is left untouched.
        if (const auto* p_folder = FromParam<const std::string>(p_msg->LParam))
        {
            p_msg->Result = ExportQAResult(*p_folder) ? 1 : 0;
        }
        break;
    case 13:
        RenotifyAutoDistResults();
        break;
    case 14:
        m_bFirstSwitch = !m_bFirstSwitch;
        SetFuncKeyState(m_bFirstSwitch, kKeySmooth);
        // Reports the state after the flip, not the one before it.
        p_msg->Result = m_bFirstSwitch ? 1 : 0;
        break;
    case 15:
        // The record is an array of item, group and channel made with new[], and its ownership
        // passes to this handler.
        if (int* p_record = FromParam<int>(p_msg->LParam))
        {
            // True takes the record's own group along; DeleteCurMeas passes false because it deals
            // with that group separately.
            DeleteMeasGroup(p_record, true);
            delete[] p_record;
            // Zeroed so that the sender does not go on using the array just freed.
            p_msg->LParam = 0;
            SendSyncMessage(kManagerId, kMsgEmptyClear, 0, 0);
            // Runs the normal end of an item, so that keys, layer and listeners are told although
            // no measurement was finished.
            OnMeasItemEnd(m_nCurItemId, m_nCurRulerType);
        }
        break;
    default:
        break;
    }
}

void UMeasAurelMSCQAMsgProcessor::HandleSmoothLevel(UMessage* p_msg)
{
    // Sub-codes 2, 3 and 4 compute a new level and go on to the range check at the end; 9, 34 and
    // 35 only answer and return before it.
    int n_new = g_nSmoothLevel;
    switch (p_msg->WParam)
    {
    case 2:
        n_new = g_nSmoothLevel + 1;
        break;
    case 3:
        n_new = g_nSmoothLevel - 1;
        break;
    case 4:
        n_new = static_cast<int>(p_msg->LParam);
        break;
    case 9:
        p_msg->Result = g_nSmoothLevel;
        return;
    case 34:
    {
        auto* p_progress_param = FromParam<UCurProgressParam>(p_msg->LParam);
        ZUF_ASSERT(p_progress_param);
        if (p_progress_param != nullptr)
        {
            p_progress_param->SetParamText(UStrConvertor::fToChar1(g_nSmoothLevel, 2));
            p_progress_param->SetTotal(kSmoothSteps);
            // Levels 1 to 5 are shown as 0 to 4 of 4 steps, so the lowest level is an empty bar
            // and the highest a full one.
            p_progress_param->SetCurrentValue(g_nSmoothLevel - 1);
            p_progress_param->SetUnit("");
        }
        return;
    }
    case 35:
        // The share of the four steps that sub-code 34 shows, in percent.
        p_msg->Result = (g_nSmoothLevel - 1) * 100 / kSmoothSteps;
        return;
    default:
        return;
    }
    // A level out of range is dropped, not clamped: one step up from 5 gives 6, so the level stays
    // 5 and no notice goes out. Setting the level it already has passes and is published again.
    if (n_new < kMinSmoothLevel || n_new > kMaxSmoothLevel)
    {
        return;
    }
    g_nSmoothLevel = n_new;
    PublishMessage(kMsgSmoothLevelChanged, kSmoothLevelNotice, g_nSmoothLevel);
}

void UMeasAurelMSCQAMsgProcessor::HandleReservedParam(UMessage* p_msg)
{
    // Uses the sub-codes of HandleSmoothLevel, but 2 and 3 store a fixed value instead of
    // stepping, so repeating one does not add up, and no change is published.
    switch (p_msg->WParam)
    {
    case 2:
        g_nReservedParam = 30;
        break;
    case 3:
        g_nReservedParam = -30;
        break;
    case 9:
        p_msg->Result = g_nReservedParam;
        break;
    case 34:
    {
        auto* p_progress_param = FromParam<UCurProgressParam>(p_msg->LParam);
        ZUF_ASSERT(p_progress_param);
        if (p_progress_param != nullptr)
        {
            p_progress_param->SetParamText(" ");
            p_progress_param->SetUnit("");
        }
        break;
    }
    case 35:
        p_msg->Result = 100;
        break;
    default:
        break;
    }
}

void UMeasAurelMSCQAMsgProcessor::HandleChanRequest(UMeasAurelMSCQAChanRequest& request)
{
    // Builds the table when there is none, so the pointer can be used directly.
    UMeasAurelMSCQAChanTable* p_table = UMeasAurelMSCQAChanTable::GetChanTable();
    switch (request.kind)
    {
    case UMeasAurelMSCQAChanRequest::kAlloc:
        // Allocation only proposes a channel and records nothing, so the key states need no
        // update. The requester has to follow with kUse to hold the channel; an item of no group
        // gets -1.
        request.chanIndex = p_table->AllocChan(request.measItemId);
        break;
    case UMeasAurelMSCQAChanRequest::kUse:
        // A refusal is logged, and the request's channel index stays as it was sent.
        if (!p_table->UseChan(request.measItemId, request.chanIndex, request.pController))
        {
            USysLog::Instance()->Info(kQALogger,
                                      UStrLogItem("[Meas][aurel_msc_qa]: Faild to use chanel index %d of measOpId %d",
                                                  request.chanIndex, request.measItemId));
        }
        // Taking a channel can delete the controllers that held it, which may change which keys
        // apply.
        UpdateKeyStates();
        break;
    case UMeasAurelMSCQAChanRequest::kRelease:
        p_table->ReleaseChan(request.measItemId, request.chanIndex, request.pController);
        // A release usually means a controller is going away, so the keys are worked out again
        // without it.
        UpdateKeyStates();
        break;
    default:
        ZUF_ASSERT(false);
        break;
    }
}

// --- the function's hooks -----------------------------------------------------------

void UMeasAurelMSCQAMsgProcessor::OnEnterFunc()
{
    SendSyncMessage(kManagerId, kMsgStrainSetting, 4, 2);
    // Goes through the function's own message, so the range check and the change notice apply as
    // for any other sender. HandleSyncMessage acts on it only when m_bActive is already set.
    SendSyncMessage(s_nObjectId, kMsgSmoothLevel, 4, 1);
    SendSyncMessage(kManagerId, kMsgShellThickness, 4, 4);
    UMeasParamMng* p_params = UMeasParamMng::GetInstance();
    if (p_params->GetRulerRoundDiam() != kRoundRulerDiam)
    {
        p_params->SetRulerRoundDiam(kRoundRulerDiam);
    }
    UMeasAurelMSCQAChanTable::ResetChanTable();
    // The pointers in the map are borrowed, so clearing it deletes no controller.
    m_mapChanCtrl.clear();
    // Lets OnBeforeEnterMeasItem set the image layout for automatic distances until the first of
    // them has ended.
    m_bResetLayout = true;
    m_bFirstSwitch = true;
    // The two switches start on, but their keys count as disabled until SetSwitchKeysEnabled is
    // called.
    m_bSwitchKeysEnabled = false;
    SetFuncKeyState(true, kKeySmooth);
    m_bSecondSwitch = true;
    SetFuncKeyState(true, kKeyQA);
    m_bMeasHidden = false;
    const int a_masked[2] = {kKeyMasked1, kKeyMasked2};
    // The processor is named as the one who masks, and OnExitFunc unmasks by the same object.
    UMaskFuncReqParam mask(this, a_masked, 2, false);
    SendSyncMessage(kUICenterId, kMsgMaskFuncs, 0, ToParam(&mask));
    // Read before the next line overwrites it; the other way round, OnExitFunc would put back the
    // function's own setting. The layer transparency below depends on the same order.
    m_bSavedStrainShellState = p_params->GetStrainShellState();
    p_params->SetStrainShellState(true);
    m_bSavedLayerTransparent = SendSyncMessage(kLayerId, kMsgLayerTransparent, 0, 0) != 0;
    SendSyncMessage(kLayerId, kMsgSetLayerTransparent, 1, 0);
    // Saved because SetResultWindowVisible writes the same setting during the function.
    m_bSavedResultWndVisible = p_params->GetResultWinState();
    SubscribeMessage(kMsgImageChanged);
    SubscribeMessage(kMsgRulerName);
    SubscribeMessage(kMsgManualDistanceKey);
}

void UMeasAurelMSCQAMsgProcessor::OnExitFunc()
{
    UnSubscribeMessage(kMsgImageChanged);
    UnSubscribeMessage(kMsgRulerName);
    UnSubscribeMessage(kMsgManualDistanceKey);
    // The cast fixes which address is sent: ToParam takes a plain pointer, and a base object may
    // lie at another address than the processor itself.
    SendSyncMessage(kUICenterId, kMsgUnmaskFuncs, 0, ToParam(static_cast<UObject*>(this)));
    DeleteAllMeas();
    // Has to follow DeleteAllMeas: controllers give their channels back as they are deleted, and a
    // release coming after this line would build a new table.
    UMeasAurelMSCQAChanTable::FreeChanTable();
    if (SendSyncMessage(kManagerId, kMsgIsMeasuring, 0, 0) != 0)
    {
        SendSyncMessage(kManagerId, kMsgLeaveMeas, 0, 0);
    }
    SwitchOffTableKeys();
    UMeasParamMng* p_params = UMeasParamMng::GetInstance();
    // What OnEnterFunc saved is put back here; a setting saved there needs its counterpart in this
    // place.
    p_params->SetStrainShellState(m_bSavedStrainShellState);
    SendSyncMessage(kLayerId, kMsgSetLayerTransparent, m_bSavedLayerTransparent ? 1 : 0, 0);
    // Storing the state tells the manager (5361), which has the study show
    // or hide the result window.
    p_params->SetResultWinState(m_bSavedResultWndVisible);
}

void UMeasAurelMSCQAMsgProcessor::OnOuterEvent2()
{
    // Measurements hidden through the hide switch stay hidden.
    if (!m_bMeasHidden)
    {
        ShowRulers(true);
        SetResultWindowVisible(true);
    }
    // The current image may have changed in the meantime, so its fitness is checked again before
    // the keys are worked out from the measurements.
    CheckQAImage(m_imageId);
    UpdateKeyStates();
}

void UMeasAurelMSCQAMsgProcessor::OnOuterEvent5()
{
    // The flag is not changed here, so OnOuterEvent2 can tell this hiding from the one done by the
    // hide switch and undo only this one.
    if (!m_bMeasHidden)
    {
        ShowRulers(false);
        SetResultWindowVisible(false);
    }
}

void UMeasAurelMSCQAMsgProcessor::OnOuterEvent8() { QAImgInterface()->NotifyAurelMSCQAExit(); }

void UMeasAurelMSCQAMsgProcessor::OnOuterEvent10()
{
    if (m_nExitReason == 1)
    {
        QAImgInterface()->NotifyAurelMSCQAReturn();
    }
}

void UMeasAurelMSCQAMsgProcessor::CollectFuncKeys(std::set<int32_t>& set_keys)
{
    set_keys.insert(kKeyCineSpeed);
    set_keys.insert(kKeyFrameAdjust);
    UMeasAurelMSCQAController* p_current = GetCurQAController();
    // Keys for a running measurement are offered only while it still takes its parameters on
    // finishing.
    if (p_current != nullptr && p_current->GetMeasId() > 0 && p_current->IsTakeParamOnFinish())
    {
        set_keys.insert(kKeyQA);
        // CopyOneMeas puts new controllers into state 1, so a shell ratio being copied does not
        // offer the shell key.
        if (p_current->GetMeasId() == kRatioShell && p_current->GetProcessorState() != 1)
        {
            set_keys.insert(kKeyShell);
        }
    }
    // May repeat an insert made above, which the set absorbs.
    if (m_bSwitchKeysEnabled)
    {
        set_keys.insert(kKeyQA);
    }
}

void UMeasAurelMSCQAMsgProcessor::OnPostedCommand(int16_t n_type, int64_t)
{
    if (n_type == 2)
    {
        // Type 2 is what OnMeasItemEnd posts. The manager's state is read when the command runs,
        // not when it was posted, so a measurement begun in between is taken into account.
        const bool b_state = SendSyncMessage(kManagerId, kMsgLayerState, 0, 0) != 0;
        SendSyncMessage(kLayerId, kMsgSetLayerTransparent, b_state ? 1 : 0, 0);
    }
}

void UMeasAurelMSCQAMsgProcessor::OnFirstMeasEntry()
{
    std::set<int> set_menus{10};
    SendSyncMessage(kLayerId, kMsgLayerMenus, 0, ToParam(&set_menus));
}

void UMeasAurelMSCQAMsgProcessor::OnBeforeEnterMeasItem(int32_t n_item_id, int32_t, bool)
{
    // The flag is cleared when an automatic distance ends, so later ones keep the layout the user
    // has chosen since; DeleteAllMeas sets it again.
    if (n_item_id == kAutoDistance && m_bResetLayout)
    {
        UMeasAurelMSCQAImgInterface* p_qa = QAImgInterface();
        p_qa->SetImgWindLayout(p_qa->GetAurelMSCQAImgId(), static_cast<UAurelMSCQAImgWindLayoutType_e>(0));
    }
}

void UMeasAurelMSCQAMsgProcessor::OnMeasItemBegin(int32_t n_item_id, int32_t n_ruler_type)
{
    SendSyncMessage(kLayerId, kMsgSetLayerTransparent, 0, 0);
    UpdateKeyStates();
    // A new measurement must be visible to be drawn, so starting one cancels the hide switch for
    // all of them.
    if (m_bMeasHidden)
    {
        m_bMeasHidden = false;
        ShowRulers(true);
        SetResultWindowVisible(true);
    }
    EnableKey(kKeyQA, true);
    // Item and ruler type, in this order; OnMeasItemEnd sends -1 with kAnyRuler to say that none
    // is selected.
    int a_item[2] = {n_item_id, n_ruler_type};
    PublishMessage(kMsgItemSelected, 0, ToParam(a_item));
}

void UMeasAurelMSCQAMsgProcessor::OnMeasItemEnd(int32_t n_item_id, int32_t n_ruler_type)
{
    // Only the end of an automatic distance uses up the layout reset; other items leave it
    // pending.
    if (n_item_id == kAutoDistance && m_bResetLayout)
    {
        m_bResetLayout = false;
    }
    DisableAndSwitchOff(kKeyQA);
    // Posted, not sent, so that the layer transparency is set after the current handling is
    // through.
    PostMessage(s_nObjectId, kMsgPosted, 2, 0);
    UpdateKeyStates();
    UMeasAdvanceFuncMsgProcessor::OnMeasItemEnd(n_item_id, n_ruler_type);
    int a_item[2] = {-1, kAnyRuler};
    PublishMessage(kMsgItemLeft, 0, ToParam(a_item));
}

// --- keys ---------------------------------------------------------------------------

void UMeasAurelMSCQAMsgProcessor::EnableKey(int32_t n_key, bool b_enable)
{
    // The parameter is inverted: 0 enables the key and 1 disables it.
    SendSyncMessage(kUICenterId, kMsgKeyEnable, b_enable ? 0 : 1, n_key);
}

void UMeasAurelMSCQAMsgProcessor::DisableAndSwitchOff(int32_t n_key)
{
    EnableKey(n_key, false);
    SetFuncKeyState(false, n_key);
}

void UMeasAurelMSCQAMsgProcessor::SwitchOffTableKeys()
{
    // The base's rule for a measured item: every key of the table whose item
    // is not -1 goes off.
    UMeasAdvanceFuncMsgProcessor::OnMeasItemEnd(kAutoDistance, kAnyRuler);
}

void UMeasAurelMSCQAMsgProcessor::ShowRulers(bool b_visible)
{
    SendSyncMessage(kLayerId, kMsgShowRulers, 0, b_visible ? 1 : 0);
}

void UMeasAurelMSCQAMsgProcessor::SetResultWindowVisible(bool b_visible)
{
    // The key shows the hidden state, so it is on while the window is off.
    SetFuncKeyState(!b_visible, kKeyQA);
    // Storing a changed state tells the manager (5361).
    UMeasParamMng::GetInstance()->SetResultWinState(b_visible);
}

void UMeasAurelMSCQAMsgProcessor::SetSwitchKeysEnabled(bool b_on, bool b_drop_manual)
{
    // The two switch states themselves are kept when the keys are disabled, and only their display
    // goes off. Enabling the keys later shows the states as they were left.
    m_bSwitchKeysEnabled = b_on;
    EnableKey(kKeySmooth, b_on);
    if (!b_on)
    {
        SetFuncKeyState(false, kKeySmooth);
        DisableAndSwitchOff(kKeyQA);
        DisableAndSwitchOff(kKeyQA);
    }
    else
    {
        EnableKey(kKeyQA, true);
        EnableKey(kKeyQA, true);
        SetFuncKeyState(m_bFirstSwitch, kKeySmooth);
        SetFuncKeyState(m_bSecondSwitch, kKeyQA);
    }
    if (b_drop_manual && !m_mapChanCtrl.empty())
    {
        // The controllers are moved to a local map first: deleting one releases its channel, which
        // comes back into this processor, and that code must not meet pointers already deleted or
        // disturb the loop.
        std::unordered_map<int32_t, UStepController*> map_dropped;
        map_dropped.swap(m_mapChanCtrl);
        for (const auto& [n_chan, p_controller] : map_dropped)
        {
            delete p_controller;
        }
    }
}

bool UMeasAurelMSCQAMsgProcessor::CheckQAImage(const UGUID& image)
{
    UMeasAurelMSCQAImgInterface* p_qa = QAImgInterface();
    // An image that does not belong to the analysis leaves the keys alone; false here does not
    // mean they were disabled.
    if (!p_qa->IsAurelMSCQAImg(image))
    {
        return false;
    }
    const bool b_ok = p_qa->CanCurFramDoQA(image);
    if (b_ok)
    {
        for (int i = 0; i < 5; ++i)
        {
            EnableKey(kKeyQA, true);
        }
    }
    else
    {
        // Disabled, then four times switched off and disabled, then switched
        // off once more.
        for (int i = 0; i < 5; ++i)
        {
            DisableAndSwitchOff(kKeyQA);
        }
    }
    return b_ok;
}

void UMeasAurelMSCQAMsgProcessor::UpdateKeyStates()
{
    // All flags come from a single walk and none is kept between calls, so the method can run
    // after any change and in any order.
    int n_count = 0;
    int n_loaded = 0;
    bool b_unfinished_fresh = false;
    bool b_unfinished = false;
    bool b_finished_auto_dist = false;
    bool b_exportable = false;
    for (UMeasAurelMSCQAController* p_controller : QAControllersOfTree())
    {
        ++n_count;
        if (p_controller->IsLoadedFromFrame())
        {
            ++n_loaded;
        }
        const bool b_completed = p_controller->IsCompleted();
        if (!b_completed)
        {
            b_unfinished = true;
            // Separates a measurement still being made from one that is incomplete but no longer
            // takes its parameters on finishing; the conditions below treat the two differently.
            if (p_controller->IsTakeParamOnFinish())
            {
                b_unfinished_fresh = true;
            }
        }
        if (p_controller->GetMeasId() == kAutoDistance && !p_controller->IsTakeParamOnFinish())
        {
            b_finished_auto_dist = true;
        }
        // Manual distances do not make the analysis exportable on their own. A controller being
        // destroyed is left out because its channel release can bring control here while the walk
        // may still find it.
        if (p_controller->GetMeasId() != kManualDistance && !p_controller->IsTakeParamOnFinish() &&
            !p_controller->IsDestroying())
        {
            b_exportable = true;
        }
    }
    if (!b_exportable)
    {
        DisableAndSwitchOff(kKeyQA);
        DisableAndSwitchOff(kKeyQA);
    }
    else
    {
        EnableKey(kKeyQA, true);
        EnableKey(kKeyQA, true);
    }
    // Needs at least one measurement not loaded from a frame: with two controllers, both loaded,
    // the counts are equal and the key goes off; a third one measured live makes it 3 against 2.
    if (!b_unfinished_fresh && b_exportable && n_count != n_loaded)
    {
        EnableKey(kKeyQA, true);
    }
    else
    {
        DisableAndSwitchOff(kKeyQA);
    }
    // Stricter than the condition above, since one incomplete measurement of either kind is enough
    // to disable, but loaded measurements are accepted.
    if (!b_unfinished && b_exportable)
    {
        EnableKey(kKeyQA, true);
    }
    else
    {
        DisableAndSwitchOff(kKeyQA);
    }
    // Manual distances depend on a finished automatic distance, so their export records go as soon
    // as the last one is gone.
    if (!b_finished_auto_dist)
    {
        DisableAndSwitchOff(kKeySmooth);
        DisableAndSwitchOff(kKeyQA);
        FreeManualDistRecords();
    }
    // With no finished measurement left and none in progress, channel numbering starts over. A
    // fresh unfinished one blocks this, because it may already hold a channel.
    if (!b_exportable && !b_unfinished_fresh)
    {
        UMeasAurelMSCQAChanTable::ResetChanTable();
    }
}

bool UMeasAurelMSCQAMsgProcessor::MapRulerName(std::string& str_name)
{
    static const std::map<std::string, std::string> s_mapNames{{"Dist(B)", "straight_line"},
                                                                {"Trace#02", "freehand_line"}};
    // The freehand ruler is refused while a measurement other than the automatic distance is open;
    // with none open it is mapped as usual.
    if (str_name == "Trace#02")
    {
        UMeasAurelMSCQAController* p_current = GetCurQAController();
        if (p_current != nullptr && p_current->GetMeasId() != kAutoDistance)
        {
            return false;
        }
    }
    const auto it = s_mapNames.find(str_name);
    if (it == s_mapNames.end())
    {
        // An unknown name is left unchanged.
        return false;
    }
    str_name = it->second;
    return true;
}

// --- measurements -------------------------------------------------------------------

UMeasAurelMSCQAController* UMeasAurelMSCQAMsgProcessor::GetCurQAController()
{
    // The loop runs to the end, so of several unfinished controllers the last in walk order is
    // returned; null means that all are completed or there are none.
    UMeasAurelMSCQAController* p_current = nullptr;
    for (UMeasAurelMSCQAController* p_controller : QAControllersOfTree())
    {
        if (!p_controller->IsCompleted())
        {
            p_current = p_controller;
        }
    }
    return p_current;
}

// Makes a manual distance controller and files it by channel, replacing the one already there. The
// result belongs to m_pCtrlParent and is null when no QA controller could be made, so callers must
// test it.
UMeasAurelMSCQAController* UMeasAurelMSCQAMsgProcessor::MakeManualDistance(int32_t n_channel)
{
    // Made on first use, and again after DeleteAllMeas has deleted it.
    if (m_pCtrlParent == nullptr)
    {
        m_pCtrlParent = new UMeasControlBaseElement(nullptr, -1);
    }
    UStepController* p_made = CreateFuncController(m_pCtrlParent);
    auto* p_controller = dynamic_cast<UMeasAurelMSCQAController*>(p_made);
    if (p_made != nullptr && p_controller == nullptr)
    {
        // Not a QA controller (the QA creation is not registered): it has no
        // channel to be kept under.
        delete p_made;
    }
    if (p_controller == nullptr)
    {
        return nullptr;
    }
    // A given channel is used as the key as it stands, so 3 files the controller under 3; with -1
    // the controller's own channel is asked for.
    const int32_t n_key = n_channel >= 1 ? n_channel : p_controller->GetChanIndex();
    if (const auto it = m_mapChanCtrl.find(n_key); it != m_mapChanCtrl.end())
    {
        UStepController* p_old = it->second;
        // Taken out of the map before the delete, so code reached from the old controller's
        // destructor cannot find it there.
        m_mapChanCtrl.erase(it);
        delete p_old;
    }
    m_mapChanCtrl[n_key] = p_controller;
    return p_controller;
}

void UMeasAurelMSCQAMsgProcessor::DoMeas(int32_t n_channel, const std::vector<float>*)
{
    UMeasAurelMSCQAController* p_controller = MakeManualDistance(n_channel);
    ZUF_ASSERT_MSG(p_controller, "Create meas controller failed!!!");
    if (p_controller == nullptr)
    {
        return;
    }
    SetFuncKeyState(true, kKeyQA);
}

// Feeds a typed value through a new controller as if a ruler had measured it, then keeps the text
// of it for the export.
void UMeasAurelMSCQAMsgProcessor::AddManualDistance(int32_t n_value)
{
    // Without a controller there is nothing to hold the value.
    UMeasAurelMSCQAController* p_controller = MakeManualDistance(-1);
    if (p_controller == nullptr)
    {
        return;
    }
    const int32_t n_chan = p_controller->GetChanIndex();
    const auto it = m_mapChanCtrl.find(n_chan);
    // Checks that the controller really is the one filed under the channel it reports; without
    // that match the value would be recorded for a channel held by another.
    if (it == m_mapChanCtrl.end() || it->second != p_controller)
    {
        return;
    }
    if (URulerController* p_ruler = p_controller->GetRulerController())
    {
        UMeasResultSet results;
        // The channel serves as the originator, which ties the result to this distance.
        results.SetOriginatorId(static_cast<int16_t>(n_chan));
        results.AddResult(new UMeasResultFloat(static_cast<float>(n_value), kManualMeaning, kManualUnit));
        // The result is handed over first, so the value is in place when the controller notifies
        // and the ruler is ended.
        p_ruler->HandleRulerResult(results);
        p_controller->NotifyResult();
        p_ruler->ApplyChannel();
        p_ruler->OnRulerDone();
    }
    UMeasAurelMSCQAExportRecord* p_record = nullptr;
    // Searched by channel so that a channel keeps a single record, which is reused when a new
    // distance replaces the old one.
    for (UMeasAurelMSCQAExportRecord* p_each : m_setManualDistRecords)
    {
        if (p_each->chanelIndex == n_chan)
        {
            p_record = p_each;
        }
    }
    if (p_record == nullptr)
    {
        p_record = new UMeasAurelMSCQAExportRecord();
        p_record->measItemId = kManualDistance;
        p_record->chanelIndex = n_chan;
        m_setManualDistRecords.insert(p_record);
    }
    // Only the latest value counts: 12 followed by 15 on the same channel leaves one record with
    // "15".
    p_record->values.clear();
    p_record->values[kManualValue] = std::to_string(n_value);
}

void UMeasAurelMSCQAMsgProcessor::RenotifyAutoDistResults()
{
    bool b_any = false;
    for (UMeasAurelMSCQAController* p_controller : QAControllersOfTree())
    {
        if (p_controller->GetMeasId() == kAutoDistance)
        {
            p_controller->NotifyResult();
            b_any = true;
        }
    }
    if (b_any)
    {
        // The key is on only when the switch is on and the switch keys are enabled. Without an
        // automatic distance it is not touched.
        SetFuncKeyState(m_bFirstSwitch && m_bSwitchKeysEnabled, kKeySmooth);
    }
}

void UMeasAurelMSCQAMsgProcessor::CopyMeas()
{
    // Finds the source of the copy: the controller with the highest group id, unless one is
    // unfinished, which then wins. With groups 4 and 7 completed and 5 still open, group 5 is
    // copied.
    UMeasAurelMSCQAController* p_latest = nullptr;
    UMeasAurelMSCQAController* p_unfinished = nullptr;
    for (UMeasAurelMSCQAController* p_controller : QAControllersOfTree())
    {
        // Manual distances and measurements loaded from a frame are not copied.
        if (p_controller->GetMeasId() == kManualDistance || p_controller->IsLoadedFromFrame())
        {
            continue;
        }
        if (p_latest == nullptr || p_controller->GetGroupId() > p_latest->GetGroupId())
        {
            p_latest = p_controller;
        }
        if (!p_controller->IsCompleted())
        {
            p_unfinished = p_controller;
        }
    }
    if (p_unfinished != nullptr)
    {
        p_latest = p_unfinished;
        // The open measurement has to be finished before a new one can be entered for its copy.
        SendSyncMessage(kLayerId, kMsgFinishAll, 1, 0);
    }
    if (p_latest == nullptr)
    {
        return;
    }
    const UPoint pos = g_fnCursorPos != nullptr ? g_fnCursorPos() : UPoint();
    std::vector<int> vec_studies;
    // The chain is filled during this call. Fewer than two entries mean a plain item, which is
    // copied alone.
    p_latest->RequestToParent(kReqStudyChain, 0, ToParam(&vec_studies));
    UObjectData* p_parent = p_latest->Parent();
    if (vec_studies.size() < 2 || p_parent == nullptr)
    {
        CopyOneMeas(p_latest, pos, true);
        return;
    }
    // One region of a group item: the whole group is copied, the regions on
    // the source's channel in the order they were measured.
    std::vector<UMeasAurelMSCQAController*> vec_regions;
    for (UMeasAurelMSCQAController* p_controller : QAControllersOfTree())
    {
        // Same parent and same channel together pick out the regions of one measured group,
        // leaving out other groups of the same item.
        if (p_controller->Parent() == p_parent && p_controller->GetChanIndex() == p_latest->GetChanIndex())
        {
            vec_regions.push_back(p_controller);
        }
    }
    std::stable_sort(vec_regions.begin(), vec_regions.end(),
                     [](UMeasAurelMSCQAController* a, UMeasAurelMSCQAController* b) {
                         return a->GetGroupId() < b->GetGroupId();
                     });
    // Locked for the whole sequence and unlocked after the loop, so a return added in between
    // would leave the menu locked.
    SendSyncMessage(kManagerId, kMsgMenuLock, 4, 0);
    EnterMeasItem(vec_studies.front(), kAnyRuler, true);
    for (size_t i = 0; i < vec_regions.size(); ++i)
    {
        // Only the last region follows the cursor. With two regions, the first is copied at (-1,
        // -1) and finished at once so that the second can begin, and the second is copied at pos
        // and stays open.
        if (i + 1 < vec_regions.size())
        {
            CopyOneMeas(vec_regions[i], UPoint(-1, -1), false);
            SendSyncMessage(kLayerId, kMsgFinishAll, 1, 0);
        }
        else
        {
            CopyOneMeas(vec_regions[i], pos, false);
        }
    }
    SendSyncMessage(kManagerId, kMsgMenuLock, 4, 1);
}

// Enters a new measurement with the source's item and ruler type, then has the layer copy the
// source ruler into it; the result is the layer's answer.
bool UMeasAurelMSCQAMsgProcessor::CopyOneMeas(UMeasAurelMSCQAController* p_controller, const UPoint& pos,
                                              bool b_notify)
{
    // All that is needed from the source is read before EnterMeasItem, so the code after it does
    // not touch the source controller again.
    URulerInfo info;
    p_controller->GetRulerInfo(info);
    const int32_t n_item = p_controller->GetMeasId();
    const auto n_ruler = static_cast<int32_t>(info.m_eRulerType);
    const int32_t n_source_ruler = info.m_nRulerId;
    EnterMeasItem(n_item, n_ruler, b_notify);
    if (UMeasAurelMSCQAController* p_new = GetCurQAController())
    {
        // Marks the new controller as a copy; CollectFuncKeys leaves out the shell key in this
        // state.
        p_new->SetProcessorState(1);
    }
    else
    {
        const std::string str_text = "Can not found current meas controller(id: " + std::to_string(n_item) +
                                     ", ruler: " + std::to_string(n_ruler) + ") in copy stage!!!";
        USysLog::Instance()->Error(kQALogger, UStrLogItem("[Meas][aurel_msc_qa] %s", str_text.c_str()));
    }
    // The layer gets the address of a local copy, so a change it makes does not reach the caller's
    // position.
    UPoint target = pos;
    return SendSyncMessage(kLayerId, kMsgCopyRuler, static_cast<short>(n_source_ruler), ToParam(&target)) != 0;
}

void UMeasAurelMSCQAMsgProcessor::DeleteMeasGroup(const int* p_record, bool b_include_own_group)
{
    // The record is three integers: item, group and channel. A null record or an item outside the
    // analysis deletes nothing.
    if (p_record == nullptr || !UMeasDefFacade::IsAurelMSCQAMeasOp(p_record[0]))
    {
        return;
    }
    const int32_t n_item = p_record[0];
    const int32_t n_group = p_record[1];
    const int32_t n_chan = p_record[2];
    std::set<int32_t> set_groups;
    UMeasStudy* p_study = nullptr;
    for (UMeasAurelMSCQAController* p_controller : QAControllersOfTree())
    {
        // Without the own group, only other groups on the same channel are collected, which lets
        // DeleteCurMeas finish the current one first.
        if (p_controller->GetMeasId() == kManualDistance ||
            (!b_include_own_group && p_controller->GetGroupId() == n_group))
        {
            continue;
        }
        const int32_t n_each = p_controller->GetMeasId();
        // Either region matches the other: for a record of item 132921, a controller of 132922 on
        // the same channel is deleted too.
        const bool b_same_item = n_each == n_item || (IsRegionItem(n_each) && IsRegionItem(n_item));
        if (p_controller->GetChanIndex() != n_chan || !b_same_item)
        {
            continue;
        }
        set_groups.insert(p_controller->GetGroupId());
        UObjectData* p_parent = p_controller->Parent();
        if (UMeasStudy* p_parent_study = tree_node_test::AsStudy(p_parent))
        {
            if (p_study == nullptr)
            {
                p_study = p_parent_study;
            }
            // The groups are removed through one study, so all matching controllers are expected
            // under the same parent.
            ZUF_ASSERT_MSG(p_study == p_parent_study, "Found different parent study when delete controllers!!!");
        }
    }
    // Removal waits until the loop is over, because deleting inside it would leave dangling
    // pointers in the list being walked.
    if (p_study != nullptr && !set_groups.empty())
    {
        p_study->RemoveControllerByGroupId(set_groups);
    }
}

void UMeasAurelMSCQAMsgProcessor::DeleteCurMeas()
{
    UMeasAurelMSCQAController* p_current = GetCurQAController();
    if (p_current == nullptr)
    {
        return;
    }
    // Read before anything is deleted, as the current controller may not survive the steps below.
    const int a_record[3] = {p_current->GetMeasId(), p_current->GetGroupId(), p_current->GetChanIndex()};
    DeleteMeasGroup(a_record, false);
    SendSyncMessage(kManagerId, kMsgFinishAll, 1, 0);
    const std::vector<UMeasAurelMSCQAController*> vec_after = QAControllersOfTree();
    // Finishing may already have deleted the controller, so the pointer is only compared with a
    // fresh walk and used when it is still found there.
    if (std::find(vec_after.begin(), vec_after.end(), p_current) != vec_after.end())
    {
        URulerInfo info;
        p_current->GetRulerInfo(info);
        SendSyncMessage(kLayerId, kMsgDeleteRuler, 1, info.m_nRulerId);
    }
    SendSyncMessage(kManagerId, kMsgEmptyClear, 0, 0);
    OnMeasItemEnd(m_nCurItemId, m_nCurRulerType);
}

void UMeasAurelMSCQAMsgProcessor::FreeManualDistRecords()
{
    for (UMeasAurelMSCQAExportRecord* p_record : m_setManualDistRecords)
    {
        delete p_record;
    }
    // Must follow the deletes, or the set would keep dangling pointers for the next
    // AddManualDistance to read.
    m_setManualDistRecords.clear();
    if (m_pExtraFrameData != nullptr)
    {
        // OnFrameRestored makes manual distances from this map, so it is emptied along with their
        // records.
        m_pExtraFrameData->rectMap.clear();
    }
}

void UMeasAurelMSCQAMsgProcessor::DeleteAllMeas()
{
    // Open measurements are finished before the clearing, so that none is removed while still
    // being drawn.
    SendSyncMessage(kManagerId, kMsgFinishAll, 0, 0);
    SendSyncMessage(kManagerId, kMsgClearAll, 0, 0);
    UMeasAurelMSCQAChanTable::ResetChanTable();
    m_bResetLayout = true;
    // Cleared before the parent is deleted, so the map does not hold pointers to controllers that
    // are gone.
    m_mapChanCtrl.clear();
    FreeManualDistRecords();
    // The pointers are cleared as they are freed, so that the destructor
    // never frees them twice.
    UMeasControlBaseElement* p_parent = m_pCtrlParent;
    m_pCtrlParent = nullptr;
    delete p_parent;
    delete m_pExtraFrameData;
    m_pExtraFrameData = nullptr;
    // Runs last, when tree, table and records are empty, so the keys end up in the state for no
    // measurements.
    UpdateKeyStates();
}

// --- frames -------------------------------------------------------------------------

void UMeasAurelMSCQAMsgProcessor::OnFrameSaving()
{
    UMeasAurelMSCQAController* p_target = nullptr;
    // One completed controller is enough to carry the record for the whole frame, so the first in
    // walk order is taken. With none completed, nothing is stored.
    for (UMeasAurelMSCQAController* p_controller : QAControllersOfTree())
    {
        if (p_controller->GetMeasId() != kManualDistance && p_controller->IsCompleted())
        {
            p_target = p_controller;
            break;
        }
    }
    if (p_target == nullptr)
    {
        return;
    }
    if (m_pExtraFrameData == nullptr)
    {
        m_pExtraFrameData = new UMeasAurelMSCQAExtraFrameData();
    }
    m_pExtraFrameData->valid = true;
    // The level is asked for through the read sub-code 9 and kept as a float; a restore casts it
    // back, so level 3 becomes 3.0 and then 3 again.
    m_pExtraFrameData->modeValue =
        static_cast<float>(SendSyncMessage(s_nObjectId, kMsgSmoothLevel, 9, 0));
    m_pExtraFrameData->firstSwitch = m_bFirstSwitch;
    m_pExtraFrameData->secondSwitch = m_bSecondSwitch;
    m_pExtraFrameData->hiddenSwitch = m_bMeasHidden;
    m_pExtraFrameData->pairList.clear();
    *p_target->GetExtraFrameData(true) = *m_pExtraFrameData;
}

void UMeasAurelMSCQAMsgProcessor::OnFrameRestored()
{
    ZUF_ASSERT_MSG(m_pExtraFrameData, "There're no extra frame data!!!");
    if (m_pExtraFrameData == nullptr)
    {
        return;
    }
    ZUF_ASSERT_MSG(m_pExtraFrameData->valid, "There're no valid extra frame data!!!");
    if (!m_pExtraFrameData->valid)
    {
        return;
    }
    // Goes through the range check of HandleSmoothLevel, so a recorded level outside 1 to 5 leaves
    // the current one in place.
    SendSyncMessage(s_nObjectId, kMsgSmoothLevel, 4, static_cast<long long>(m_pExtraFrameData->modeValue));
    // DoMeas may reach code that replaces the record: walk a copy.
    const std::map<int, std::vector<float>> map_rects = m_pExtraFrameData->rectMap;
    for (const auto& [n_key, vec_values] : map_rects)
    {
        // The map's key is used as the channel, so each distance returns under the number it was
        // stored with.
        DoMeas(n_key, &vec_values);
    }
    // Tested again because the calls in the loop may have deleted the record.
    if (m_pExtraFrameData == nullptr)
    {
        return;
    }
    // The rest works on a copy, since UpdateKeyStates below can change the member's contents.
    const UMeasAurelMSCQAExtraFrameData record = *m_pExtraFrameData;
    m_bFirstSwitch = record.firstSwitch;
    SetFuncKeyState(m_bFirstSwitch, kKeySmooth);
    m_bSecondSwitch = record.secondSwitch;
    SetFuncKeyState(m_bSecondSwitch, kKeyQA);
    // The flag was set to true when the restore began, so a record of visible measurements differs
    // from it and shows rulers and result window again.
    if (record.hiddenSwitch != m_bMeasHidden)
    {
        m_bMeasHidden = record.hiddenSwitch;
        ShowRulers(!m_bMeasHidden);
        SetResultWindowVisible(!m_bMeasHidden);
    }
    UpdateKeyStates();
    // Has to come after UpdateKeyStates, which may just have enabled the key.
    DisableAndSwitchOff(kKeyQA);
    // Takes back the display of the two switches set above. Their states stay in the members, and
    // SetSwitchKeysEnabled shows them once the keys are enabled.
    if (!m_bSwitchKeysEnabled)
    {
        DisableAndSwitchOff(kKeySmooth);
        DisableAndSwitchOff(kKeyQA);
    }
}
