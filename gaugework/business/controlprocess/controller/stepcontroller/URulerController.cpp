/*
 * Drives one ruler on the measurement layer for the step controller that is its parent. Commands
 * go down as synchronous messages carrying the ruler's id, its type or a pointer to a record, and
 * the ruler's callbacks go up as child requests, answered by a return value or through a pointer
 * argument. Two shared flags hold the life cycle: m_bRulerAlive says that a ruler exists on the
 * layer, m_bDone that its measurement is finished. Start creates the ruler and sets the first,
 * OnRulerDone sets the second, and the deletion methods and the destructor depend on them. Load
 * restores a ruler from a frame record as alive and done at once.
 */
#include "URulerController.h"

#include "UException.h"
#include "UFrmControllerData.h"
#include "UFrmRulerData.h"
#include "UMail.h"
#include "UMeasChannelManager.h"
#include "UMeasControllerResult.h"
#include "UMeasDefFacade.h"
#include "UMeasParamMng.h"
#include "UMeasResultConvertor.h"
#include "UMeasResultSet.h"
#include "UMessage.h"
#include "URulerInfo.h"
#include "URulerLib.h"
#include "URulerProperty.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

namespace
{
constexpr int kMeasLayerId = 2469;

// Messages to the measurement layer.
constexpr int kLayerStop = 26161;
constexpr int kLayerResetActive = 26166;
constexpr int kLayerCanStart = 26169;
constexpr int kLayerIsVisible = 26170;
constexpr int kLayerLoadRuler = 26171;
constexpr int kLayerSaveRuler = 26172;
constexpr int kLayerHasFinished = 26181;
constexpr int kLayerChangeColor = 26185;
constexpr int kLayerRulerState = 26246;
// The lParam is the ruler's id; the wParam is 1 when the measurement was finished and 0 otherwise.
constexpr int kLayerDeleteRuler = 26248;
constexpr int kLayerRulerBack = 26257;
constexpr int kLayerCreateRuler = 26267;

// Child requests to the step controller.
constexpr int kReqFrmController = 26510;
constexpr int kReqIsCurrent = 26514;
constexpr int kReqActiveDeleted = 26515;
constexpr int kReqBeforeCreate = 26516;
constexpr int kReqRulerCmd = 26517;
constexpr int kReqViewReliability = 26518;
constexpr int kReqRulerStart = 26519;
constexpr int kReqRulerBack = 26520;
constexpr int kReqStepBack = 26521;
constexpr int kReqRulerCreated = 26522;
constexpr int kReqRulerDone = 26523;
constexpr int kReqResult = 26524;
constexpr int kReqClearResult = 26525;
constexpr int kReqHelpText = 26526;
constexpr int kReqStableResult = 26527;
constexpr int kReqROIWidth = 26528;
constexpr int kReqOpMeasId = 26529;
constexpr int kReqMeasOpId = 26530;
constexpr int kReqGroupId = 26531;
constexpr int kReqRulerActive = 26532;
constexpr int kReqIsDoing = 26533;
constexpr int kReqRulerRemoved = 26534;
constexpr int kReqPreDeleted = 26535;
constexpr int kReqValue = 26536;
constexpr int kReqOutputShadow = 26537;
constexpr int kReqShadowDeleted = 26538;
constexpr int kReqApplyChannel = 26558;
constexpr int kReqUploadData = 26569;
constexpr int kReqRulerVisible = 26570;
constexpr int kReqRulerNum = 26572;
constexpr int kReqUserSetting = 26586;
constexpr int kReqRulerIdentify = 26587;
// Goes out through MailToParent, unlike the requests above, which use RequestToParent.
constexpr int kMailDoneRulerRemoved = 26555;

// Published by the layer.
constexpr int kPubRulerBacked = 5360;
constexpr int kPubActiveRulerDeleted = 5367;

// Marks an entry of the constructor's output list that yields no output. Initialize drops it, so
// later entries move up: a list A, 255, B leaves two outputs, with B at index 1.
constexpr int kNoOutputItem = 255;
// Counts bytes, not characters, and leaves out the leading colon: the longest text sent is 254
// bytes plus the terminating zero.
constexpr std::size_t kHelpTextMax = 253;

// The layer's answers to kLayerRulerState, read through GetRulerState.
constexpr int kRulerTemporary = 0;
constexpr int kRulerStarted = 1;
constexpr int kRulerFinished = 2;
constexpr int kRulerNone = 3;

// Units stamped on values taken from the sample gate; measured values bring their own unit.
constexpr int kUnitMillimetre = 3001;
constexpr int kUnitSquareCentimetre = 2002;
// Kept as it has always been written, one step below the nearest float to pi.
constexpr float kGateAreaFactor = 3.1415925f;

// Ops matched by these names count as strain ratio even when the sub-op test in GetControllerType
// says no.
const char* const kStrainRatioUniqueNames[] = {"MOPID.ABD.LSM.Elas", "B.MOPID.GEN.TSM.Elas"};

// Packs a pointer into the integer message parameter. The type is lost on the way, so sender and
// receiver must agree on it for each message number, and the object must live until the call
// returns.
template <typename T>
long long RulerCtlPtrParam(T* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}

// The length of the longest prefix of sz_text with at most n_max bytes that
// does not end inside a UTF-8 sequence.
std::size_t RulerCtlCutLength(const char* sz_text, std::size_t n_max)
{
    const std::size_t n_len = std::strlen(sz_text);
    // Besides the shortcut, this guarantees that the text is longer than n_max, so reading the
    // byte at n_max below stays inside it.
    if (n_len <= n_max)
        return n_len;
    // The byte at n_cut is the first one dropped. With a limit of 253 and a three-byte character
    // at bytes 252 to 254, byte 253 is a continuation byte, so the cut moves to 252 and the whole
    // character goes.
    std::size_t n_cut = n_max;
    // Back off over continuation bytes to the start of the cut sequence.
    while (n_cut > 0 && (static_cast<unsigned char>(sz_text[n_cut]) & 0xC0) == 0x80)
        --n_cut;
    return n_cut;
}

// The ruler library's record of the type, without the library's report
// for a type it does not list.
const URulerProperty* RulerCtlFindProperty(int n_type)
{
    for (const URulerProperty& property : URulerLib::GetAllRulerProperties())
    {
        if (property.GetRulerType() == n_type)
            return &property;
    }
    return nullptr;
}
} // namespace

// No ruler exists on the layer yet; that takes Start or Load. Both subscriptions are needed for
// HandleSubscribedMessage to hear of rulers stepped back or deleted on the layer.
URulerController::URulerController(UObject* p_parent, int32_t n_ruler_id, int16_t n_channel,
                                   RULER_TYPE e_ruler_type, int32_t n_output_count,
                                   const UMeasResult::VALUE_MEANING* p_outputs, int32_t n_hr_cycle)
    : UObject(p_parent), m_nRulerId(n_ruler_id), m_nChannel(n_channel), m_nHRCycle(n_hr_cycle),
      m_eRulerType(e_ruler_type)
{
    Initialize(n_output_count, p_outputs);
    SubscribeMessage(kPubRulerBacked);
    SubscribeMessage(kPubActiveRulerDeleted);
}

// The ruler must not outlive the controller it reports to, so one still alive is deleted from the
// layer here.
URulerController::~URulerController()
{
    DeleteRelativeRuler();
}

// Keeps the order of the outputs, which is also the order of the result records. Repeated entries
// are kept, unlike in AddOutPutType. A null array leaves the list empty, whatever the count.
void URulerController::Initialize(int32_t n_output_count, const UMeasResult::VALUE_MEANING* p_outputs)
{
    ZUF_ASSERT(n_output_count <= 0 || p_outputs != nullptr);
    if (p_outputs == nullptr)
        return;
    for (int32_t i = 0; i < n_output_count; ++i)
    {
        if (p_outputs[i] != kNoOutputItem)
            m_vecOutPutType.push_back(p_outputs[i]);
    }
}

// --- the ruler's callbacks ---------------------------------------------------

void URulerController::ShowHelpInfo(const char* sz_text)
{
    // Load switches help off while the layer rebuilds the ruler.
    if (!m_bHelpEnabled)
        return;
    // A null text is sent as a lone colon.
    const char* sz_body = sz_text != nullptr ? sz_text : "";
    std::string str_help(":");
    str_help.append(sz_body, RulerCtlCutLength(sz_body, kHelpTextMax));
    // The text belongs to this call, so the pointer is good only while the request runs.
    RequestToParent(kReqHelpText, 1, RulerCtlPtrParam(str_help.c_str()));
}

void URulerController::HideHelpInfo()
{
    RequestToParent(kReqHelpText, 0, 0);
}

// Passes on temporary results too, whereas HandleRulerStableResult holds them back.
void URulerController::HandleRulerResult(const UMeasResultSet& result_set)
{
    SendResults(kReqResult, result_set, GetOutputCount());
}

void URulerController::HandleRulerStableResult(const UMeasResultSet& result_set)
{
    if (IsTempMeas())
        return;
    SendResults(kReqStableResult, result_set, GetOutputCount());
}

// Builds one record per output and lends the array to the parent for the length of the request. A
// count of zero still sends the request, with no records; a count of 40000 is cut to 32767.
void URulerController::SendResults(int n_request, const UMeasResultSet& result_set, int32_t n_count)
{
    // The count travels in the 16-bit wParam: a larger set is cut there
    // rather than announced with a wrong count.
    const int32_t n_size = std::clamp<int32_t>(n_count, 0, std::numeric_limits<int16_t>::max());
    std::vector<UMeasControllerResult> vec_results(static_cast<std::size_t>(n_size));
    HandlePrimitiveResult(result_set, vec_results.data(), n_size);
    RequestToParent(n_request, static_cast<short>(n_size), RulerCtlPtrParam(vec_results.data()));
}

void URulerController::ClearMeasResult()
{
    RequestToParent(kReqClearResult, 0, 0);
}

void URulerController::OnRulerRemoved()
{
    // The request goes first, so while the parent handles it this controller still answers as one
    // with a live ruler.
    RequestToParent(kReqRulerRemoved, 0, 0);
    m_bRulerAlive = false;
}

// The parent is asked first, because a controller that is not the current one must not move the
// steps.
void URulerController::OnRulerBacked()
{
    if (RequestToParent(kReqIsCurrent, 0, 0) == 0)
        return;
    const int32_t n_state = GetRulerState();
    // With the ruler only temporary or gone there is nothing left to continue, so the whole step
    // goes back; in other states only the ruler itself has gone back. The done flag is cleared
    // before the request so that the parent already sees an unfinished measurement.
    if (n_state == kRulerTemporary || n_state == kRulerNone)
    {
        m_bDone = false;
        RequestToParent(kReqStepBack, 0, 0);
    }
    else
    {
        RequestToParent(kReqRulerBack, 0, 0);
    }
}

void URulerController::OnDoneRulerRemoved()
{
    // The deletion methods clear the flag before they message the layer, so a removal reported
    // during their own deletion ends here and the parent is not told.
    if (!m_bRulerAlive)
        return;
    // The wParam is 0 when the serial results are to remain and 1 otherwise.
    MailToParent(kMailDoneRulerRemoved, static_cast<short>(m_bRemainSerialResult ? 0 : 1), 0);
    OnRulerRemoved();
}

void URulerController::OnActiveRulerDeleted()
{
    if (RequestToParent(kReqIsCurrent, 0, 0) == 0)
        return;
    // Clears the alive flag first, so the two requests that follow find a controller without a
    // ruler and no further delete goes to the layer.
    OnRulerRemoved();
    ClearMeasResult();
    RequestToParent(kReqActiveDeleted, 0, 0);
}

void URulerController::OnRulerDone()
{
    // Set before the request, so that a parent asking IsValidMeas while handling it gets true.
    m_bDone = true;
    RequestToParent(kReqRulerDone, static_cast<short>(m_eRulerType), 0);
}

void URulerController::OnRulerStart()
{
    RequestToParent(kReqRulerStart, 0, 0);
}

void URulerController::ApplyChannel()
{
    RequestToParent(kReqApplyChannel, 0, 0);
}

// Fills in what the controller knows of its ruler. The colour is not touched, so a caller that
// needs a certain one must set it.
void URulerController::GetRulerInfo(URulerInfo& info)
{
    info.m_pOwner = this;
    info.m_nRulerId = m_nRulerId;
    info.m_eRulerType = m_eRulerType;
    info.m_vecOutputItem.assign(m_vecOutPutType.begin(), m_vecOutPutType.end());
    const char* sz_channel = UMeasChannelManager::GetChannelName(m_nChannel);
    info.m_szChannelName = sz_channel != nullptr ? sz_channel : "";
    info.m_nChannel = m_nChannel;
    // A listed type without the merge flag cannot merge. For a listed type with the flag, and for
    // a type the library does not list, the library's exclusion set decides.
    const URulerProperty* p_property = RulerCtlFindProperty(m_eRulerType);
    if (p_property != nullptr && (p_property->GetFlags() & URulerProperty::PROPERTY_SUPPORT_MERGE) == 0)
        info.m_bMerge = false;
    else
        info.m_bMerge = URulerLib::m_sNotSupportMerge.count(m_eRulerType) == 0;
    info.m_nHRCycle = m_nHRCycle;
}

float URulerController::GetROIWidth()
{
    // The parent writes through the pointer; if it writes nothing, the width is 0.
    float f_width = 0.0f;
    RequestToParent(kReqROIWidth, 0, RulerCtlPtrParam(&f_width));
    return f_width;
}

void URulerController::SaveParallelAngle(int16_t n_angle)
{
    m_nParallelAngle = n_angle;
}

int32_t URulerController::GetParallelAngle()
{
    return m_nParallelAngle;
}

// A finished ruler taken up again counts as unfinished, so IsValidMeas turns false until
// OnRulerDone comes again.
void URulerController::OnRulerActive()
{
    m_bDone = false;
    RequestToParent(kReqRulerActive, 0, 0);
}

void URulerController::HandleRulerVisible(bool b_visible)
{
    RequestToParent(kReqRulerVisible, 0, b_visible ? 1 : 0);
}

// Affects only the wParam that OnDoneRulerRemoved mails.
void URulerController::SetRemainSerialResult(bool b_remain)
{
    m_bRemainSerialResult = b_remain;
}

int32_t URulerController::GetOpMeasId()
{
    return static_cast<int32_t>(RequestToParent(kReqOpMeasId, 0, 0));
}

int32_t URulerController::GetMeasOpId()
{
    return static_cast<int32_t>(RequestToParent(kReqMeasOpId, 0, 0));
}

int32_t URulerController::GetGroupId()
{
    return static_cast<int32_t>(RequestToParent(kReqGroupId, 0, 0));
}

void URulerController::GetValue(int32_t* p_value)
{
    RequestToParent(kReqValue, 0, RulerCtlPtrParam(p_value));
}

void URulerController::OutputShadow(bool b_output)
{
    RequestToParent(kReqOutputShadow, static_cast<short>(b_output ? 1 : 0), 0);
}

void URulerController::OnShadowRulerDeleted(int32_t n_id)
{
    RequestToParent(kReqShadowDeleted, 0, n_id);
}

URulerCmd* URulerController::GetCmdParam(const UGUID* p_image)
{
    // The answer is itself a pointer carried as an integer and can be null.
    const long long n_answer =
        RequestToParent(kReqRulerCmd, static_cast<short>(m_eRulerType), RulerCtlPtrParam(p_image));
    return reinterpret_cast<URulerCmd*>(static_cast<intptr_t>(n_answer));
}

float URulerController::GetViewReliability(const UGUID* p_image)
{
    // The step controller answers with the bits of the float.
    const auto n_bits = static_cast<uint32_t>(
        RequestToParent(kReqViewReliability, static_cast<short>(m_eRulerType), RulerCtlPtrParam(p_image)));
    float f_reliability = 0.0F;
    // Copies the bits instead of converting the number: 0.5 arrives as 0x3F000000, which a plain
    // conversion would turn into 1056964608.
    std::memcpy(&f_reliability, &n_bits, sizeof(f_reliability));
    return f_reliability;
}

void URulerController::OnRulerPreDeleted()
{
    RequestToParent(kReqPreDeleted, 0, 0);
}

void URulerController::UploadData(int32_t n_kind, int64_t n_value)
{
    RequestToParent(kReqUploadData, static_cast<short>(n_kind), n_value);
}

bool URulerController::GetCurRulerNum(int32_t& n_num)
{
    // The parent writes the number through the pointer, and its answer says whether there was one.
    return RequestToParent(kReqRulerNum, 0, RulerCtlPtrParam(&n_num)) != 0;
}

void URulerController::GetUserDefindSetting(URulerAdditionalInfoCmd& cmd)
{
    RequestToParent(kReqUserSetting, 0, RulerCtlPtrParam(&cmd));
}

const char* URulerController::GetCurRulerIdentify()
{
    return reinterpret_cast<const char*>(static_cast<intptr_t>(RequestToParent(kReqRulerIdentify, 0, 0)));
}

// --- the framework object ------------------------------------------------------

void URulerController::HandleSubscribedMessage(UMessage* p_msg)
{
    // Published messages reach every subscribed ruler controller; one already marked as handled is
    // left alone.
    if (p_msg == nullptr || UMail::MessageBeenProcessed(p_msg))
        return;
    if (p_msg->Message == kPubRulerBacked)
    {
        // The lParam names the ruler that was stepped back, so other controllers ignore the
        // message.
        if (p_msg->LParam == m_nRulerId)
            OnRulerBacked();
    }
    else if (p_msg->Message == kPubActiveRulerDeleted)
    {
        // Only the first unfinished ruler controller reacts.
        if (!m_bDone)
        {
            OnActiveRulerDeleted();
            // Makes the check at the top turn away the controllers that receive the message later.
            UMail::MessageBeHandled(p_msg);
        }
    }
}

// --- the controller's own operations ------------------------------------------

long long URulerController::SendToLayer(int n_message, short n_wparam, long long n_lparam)
{
    // The call is synchronous, which is why callers can pass pointers to their local records.
    return SendSyncMessage(kMeasLayerId, n_message, n_wparam, n_lparam);
}

int32_t URulerController::GetRulerState()
{
    return static_cast<int32_t>(SendToLayer(kLayerRulerState, 0, m_nRulerId));
}

bool URulerController::ControllerContainerIsDoing()
{
    return RequestToParent(kReqIsDoing, 0, 0) != 0;
}

bool URulerController::CanResumeMeas()
{
    // Asks by ruler type, not by id, so the question can be put before this controller has a
    // ruler.
    return SendToLayer(kLayerCanStart, 0, m_eRulerType) != 0;
}

void URulerController::Stop()
{
    SendToLayer(kLayerStop, 0, 0);
}

void URulerController::ResetChannel(int16_t n_channel)
{
    // Stored before the layer resets, so any ruler info requested during the reset already names
    // the new channel.
    m_nChannel = n_channel;
    SendToLayer(kLayerResetActive, 0, 0);
}

bool URulerController::Start()
{
    // While the parent is already measuring, a start counts as successful but creates no second
    // ruler and leaves the flags alone.
    if (ControllerContainerIsDoing())
        return true;
    // Clears the traces of the previous ruler. The delay flag goes too, so it has to be set again
    // for each delayed start.
    m_bDone = false;
    m_bRulerAlive = false;
    m_bDelayStart = false;

    URulerInfo info;
    info.m_nRulerId = 0;
    info.m_eRulerType = static_cast<RULER_TYPE>(URulerInfo::s_nNoRulerType);
    info.m_szChannelName = "";
    // The other presets are overwritten by GetRulerInfo; the colour is not, so this value reaches
    // the parent and the layer unless the parent changes it.
    info.m_nColor = 0xFFFFFF;
    GetRulerInfo(info);
    // The parent gets the record before the layer does, so what it changes there takes part in the
    // creation.
    RequestToParent(kReqBeforeCreate, 0, RulerCtlPtrParam(&info));
    const bool b_created = SendToLayer(kLayerCreateRuler, 0, RulerCtlPtrParam(&info)) != 0;
    if (b_created)
    {
        // Set before the parent is told, so it finds a live ruler. After a failed creation the
        // flag stays false, and the deletion methods have nothing to do.
        m_bRulerAlive = true;
        RequestToParent(kReqRulerCreated, 0, 0);
    }
    return b_created;
}

bool URulerController::BackStart()
{
    // Must come before Start, or the clearing could take away results of the new ruler.
    ClearMeasResult();
    return Start();
}

bool URulerController::DelayStart()
{
    return m_bDelayStart;
}

void URulerController::SetDelayStartFlag(bool b_delay)
{
    m_bDelayStart = b_delay;
}

bool URulerController::IsNoRelativeRuler()
{
    return GetRulerState() == kRulerNone;
}

// True only if an unfinished ruler was deleted; a finished one is kept.
bool URulerController::DeleteDoingMeas()
{
    if (!m_bRulerAlive || m_bDone)
        return false;
    m_bRulerAlive = false;
    SendToLayer(kLayerDeleteRuler, 0, m_nRulerId);
    return true;
}

void URulerController::DeleteStartedRuler()
{
    if (!m_bRulerAlive)
        return;
    // A finished ruler is deleted without asking the layer for its state. An unfinished one goes
    // only in the started state, so a temporary ruler stays.
    if (m_bDone || GetRulerState() == kRulerStarted)
    {
        m_bRulerAlive = false;
        SendToLayer(kLayerDeleteRuler, static_cast<short>(m_bDone ? 1 : 0), m_nRulerId);
    }
}

bool URulerController::HasStartedRuler()
{
    return GetRulerState() == kRulerStarted;
}

bool URulerController::HasFinishedRuler()
{
    return GetRulerState() == kRulerFinished;
}

void URulerController::ClearUnfinishedMeasResult()
{
    if (m_bDone)
        return;
    ZUF_ASSERT(false);
    ClearMeasResult();
}

// Lets go of the ruler without a message to the layer. Afterwards the deletion methods and the
// destructor send no delete for it.
void URulerController::SetCurControllerNoRuler()
{
    m_bRulerAlive = false;
}

// Unlike DeleteStartedRuler, deletes an unfinished ruler in whatever state the layer has it.
void URulerController::ClearTempMeas()
{
    if (!m_bRulerAlive || m_bDone)
        return;
    m_bRulerAlive = false;
    SendToLayer(kLayerDeleteRuler, 0, m_nRulerId);
}

bool URulerController::IsValidMeas()
{
    return m_bDone;
}

bool URulerController::IsVisibleMeas()
{
    return SendToLayer(kLayerIsVisible, 0, m_nRulerId) != 0;
}

bool URulerController::IsTempMeas()
{
    // The flags are tested first, so the layer is asked only about a live, unfinished ruler.
    return m_bRulerAlive && !m_bDone && GetRulerState() == kRulerTemporary;
}

bool URulerController::HasValidValue()
{
    // Without a ruler the layer has nothing to say, so the done flag answers alone.
    if (!m_bRulerAlive)
        return m_bDone;
    return SendToLayer(kLayerHasFinished, 0, m_nRulerId) > 0;
}

Controller_What URulerController::GetCurrentControllerType()
{
    // A loaded controller keeps the type stored in its record; only others derive it from the op.
    if (m_bLoadedFromFrame)
        return m_eControllerType;
    return GetControllerType(GetMeasOpId());
}

// Appends one record to the frame, which holds it from then on; Load takes it out again and
// deletes it.
void URulerController::Save(UFrmControllerData& frame)
{
    auto* p_ruler = new UFrmRulerData();
    // Id and type are set before the layer gets the record, since the id tells it which ruler to
    // save.
    p_ruler->m_nLabel = m_nRulerId;
    p_ruler->m_nRulerType = m_eRulerType;
    SendToLayer(kLayerSaveRuler, 0, RulerCtlPtrParam(p_ruler));

    const Controller_What e_type = GetCurrentControllerType();
    // Only for strain ratio is the flag read afresh from the parent. For other types the record
    // gets the value the controller already holds, for instance from an earlier Load.
    if (e_type == CONTROLLER_STRAIN_RATIO)
    {
        int32_t n_value = 0;
        RequestToParent(kReqValue, 0, RulerCtlPtrParam(&n_value));
        m_bStrainRatioFlag = n_value != 0;
    }
    p_ruler->m_nControllerType = e_type;
    p_ruler->m_bStrain = m_bStrainRatioFlag;
    frame.m_vecRuler.push_back(p_ruler);
}

// Takes the first record off the list, so controllers sharing a frame must load in the order in
// which they were saved. An empty list leaves the ruler and its flags as they were.
void URulerController::Load(UFrmControllerData& frame)
{
    m_bHelpEnabled = false;
    if (frame.m_vecRuler.empty())
        return;
    // Once off the list the record belongs to this method, which deletes it at the end.
    UFrmRulerData* p_ruler = frame.m_vecRuler.front();
    frame.m_vecRuler.erase(frame.m_vecRuler.begin());
    if (p_ruler == nullptr)
    {
        // A damaged record list: nothing to restore from this slot.
        ZUF_ASSERT(p_ruler != nullptr);
        return;
    }
    // Set before the layer loads, so callbacks during the load meet a finished ruler; stable
    // results, for example, are not held back as temporary.
    m_bDone = true;
    m_bRulerAlive = true;
    // Replaces the saved id with this controller's own, under which all later messages address the
    // ruler.
    p_ruler->m_nLabel = m_nRulerId;
    p_ruler->m_pAttached = static_cast<UBasicControllerInterface*>(this);
    // The type in the record wins over the one given to the constructor.
    m_eRulerType = static_cast<RULER_TYPE>(p_ruler->m_nRulerType);
    SendToLayer(kLayerLoadRuler, 0, RulerCtlPtrParam(p_ruler));
    // From here on GetCurrentControllerType answers with the stored type, so saving again writes
    // the same one.
    m_bLoadedFromFrame = true;
    m_eControllerType = static_cast<Controller_What>(p_ruler->m_nControllerType);
    m_bStrainRatioFlag = p_ruler->m_bStrain;
    delete p_ruler;
    m_bHelpEnabled = true;
}

void URulerController::ChangeRulerColor(uint32_t n_color)
{
    // Only the id and the colour are filled in; the rest keeps the record's defaults.
    URulerInfo info;
    info.m_nRulerId = m_nRulerId;
    info.m_nColor = n_color;
    SendToLayer(kLayerChangeColor, 0, RulerCtlPtrParam(&info));
}

// Writes record i from output i, up to the smaller of n_count and the number of outputs; records
// beyond that stay untouched.
void URulerController::HandlePrimitiveResult(const UMeasResultSet& result_set, UMeasControllerResult* p_results,
                                             int32_t n_count)
{
    if (p_results == nullptr)
        return;
    UMeasParamMng* p_param = UMeasParamMng::GetInstance();
    const bool b_gate_on = p_param->IsSampleGateOn();
    const int32_t n_fill = std::min(n_count, GetOutputCount());
    for (int32_t i = 0; i < n_fill; ++i)
    {
        UMeasControllerResult& result = p_results[i];
        const UMeasResult::VALUE_MEANING e_item = m_vecOutPutType[static_cast<std::size_t>(i)];
        result.m_nRulerId = m_nRulerId;
        result.m_nReserved = 0;
        result.m_nOutputItem = static_cast<int16_t>(e_item);
        result.m_nScanMode = result_set.GetScanMode();
        result.m_bTemporary = result_set.GetTempResultState();
        // An output without a value keeps its record, marked as empty, so the positions still
        // match the output list.
        result.m_bHasValue = false;

        const UMeasResult* p_match = result_set.FindResult(e_item);
        // With the sample gate on, distance and area get a value even when the ruler delivered
        // none.
        if (b_gate_on && (e_item == UMeasResult::MEANING_DIST || e_item == UMeasResult::MEANING_AREA))
        {
            const float f_gate = p_param->GetSampleGateValue();
            const bool b_dist = e_item == UMeasResult::MEANING_DIST;
            // The record holds its value by pointer, so the old one is freed before it is
            // replaced.
            delete result.m_pValue;
            result.m_pValue = new UFloatMeasValue(b_dist ? f_gate : f_gate * kGateAreaFactor);
            result.m_bHasValue = true;
            result.m_nUnit = b_dist ? kUnitMillimetre : kUnitSquareCentimetre;
        }
        // A measured result comes second and so replaces a gate value for the same output,
        // together with its unit.
        if (p_match != nullptr)
        {
            delete result.m_pValue;
            result.m_pValue = UMeasResultConvertor::CreateValueFromResult(p_match);
            result.m_bHasValue = true;
            result.m_nUnit = p_match->GetUnitType();
        }
    }
}

// --- helpers -------------------------------------------------------------------

void URulerController::AddOutPutType(UMeasResult::VALUE_MEANING e_item)
{
    // Adding an item already listed changes nothing; a new one goes to the end, so existing
    // positions hold and later result sets grow by one.
    if (std::find(m_vecOutPutType.begin(), m_vecOutPutType.end(), e_item) == m_vecOutPutType.end())
        m_vecOutPutType.push_back(e_item);
}

void URulerController::GetOutPutItem(std::vector<UMeasResult::VALUE_MEANING>& items) const
{
    // Appends to what the caller's vector already holds.
    items.insert(items.end(), m_vecOutPutType.begin(), m_vecOutPutType.end());
}

// Deletes a live ruler in any state, finished or not. A second call does nothing, because the flag
// is already cleared.
void URulerController::DeleteRelativeRuler()
{
    if (!m_bRulerAlive)
        return;
    m_bRulerAlive = false;
    SendToLayer(kLayerDeleteRuler, static_cast<short>(m_bDone ? 1 : 0), m_nRulerId);
}

void URulerController::RulerBack()
{
    URulerInfo info;
    GetRulerInfo(info);
    SendToLayer(kLayerRulerBack, 0, RulerCtlPtrParam(&info));
}

bool URulerController::IsParentFrmController()
{
    return RequestToParent(kReqFrmController, 0, 0) != 0;
}

// The first matching test decides, so the order matters for an op that would pass several.
// Negative ids are turned away before the definitions are consulted.
Controller_What URulerController::GetControllerType(int32_t n_meas_id)
{
    if (n_meas_id < 0)
        return CONTROLLER_NONE;
    if (UMeasDefFacade::IsHistOp(n_meas_id))
        return CONTROLLER_HIST;
    if (UMeasDefFacade::IsProfileOp(n_meas_id))
        return CONTROLLER_PROFILE;
    if (UMeasDefFacade::IsStrainHistOp(n_meas_id))
        return CONTROLLER_STRAIN_HIST;
    if (UMeasDefFacade::IsStrainRatioSubOp(n_meas_id) ||
        UMeasDefFacade::IsUniqueNameMatched(n_meas_id, kStrainRatioUniqueNames,
                                            static_cast<int32_t>(std::size(kStrainRatioUniqueNames))))
        return CONTROLLER_STRAIN_RATIO;
    if (UMeasDefFacade::IsRulerShadowOp(n_meas_id))
        return CONTROLLER_RULER_SHADOW;
    return CONTROLLER_NONE;
}
