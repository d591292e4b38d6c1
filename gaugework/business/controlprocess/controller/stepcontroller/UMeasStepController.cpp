/*
 * Runs a measurement step on a single ruler controller and turns what the ruler reports into
 * result records. The ruler's requests arrive in HandleChildRequest; reported outputs are matched
 * to result items through a map built at construction, completed with metadata, corrected in sign,
 * offered to the data handler and stored, and only then are the dependent calculations run and the
 * parent told. Edited values come in through DataChange, which discards the ruler and stores the
 * new values over the old record. The control calls mostly forward to the ruler controller, and
 * without one they do nothing or answer false.
 */
#include "UMeasStepController.h"

#include <cstring>

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UDataStrategyBase.h"
#include "UDoShellParam.h"
#include "UException.h"
#include "ULine.h"
#include "UMeasAutoTestTable.h"
#include "UMeasConfig.h"
#include "UMeasControllerDataHandler.h"
#include "UMeasControllerResult.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasQualifier.h"
#include "UMeasResultConvertor.h"
#include "UMessage.h"
#include "UChildMessage.h"
#include "URulerController.h"
#include "URulerInfo.h"
#include "URulerLineLocate.h"
#include "URulerLinesLocate.h"
#include "URulerPointLocate.h"

#include <algorithm>
#include <array>
#include <memory>

namespace
{
// The ruler types that get a fresh command at every request.
constexpr std::array<int32_t, 6> kRepeatedCmdRulers = {130, 143, 154, 155, 158, 165};
// The ruler types whose loaded result group is kept as a backup.
constexpr std::array<int32_t, 21> kBackupOnLoadRulers = {1,  5,  6,  12, 14, 30,  31,  39,  40,  64,  75,
                                                         76, 83, 93, 98, 100, 101, 105, 125, 151, 156};
// The ruler types whose never-valued outputs are dropped at the finish.
constexpr int32_t kRulerPsEd = 24;
constexpr int32_t kRulerTwoPoints = 43;
// Scan modes of the spectral Doppler images.
constexpr int32_t kScanModePw = 4;
constexpr int32_t kScanModeCw = 5;
// Item parameter 1 of PW ops (2: always a speed; 1: a speed in cardiac
// exams) and the cardiac package type.
constexpr int32_t kPwParamAlways = 2;
constexpr int32_t kPwParamCardiac = 1;
constexpr int32_t kCardiacRegion = 2;
// Published when the displayed results were refreshed.
constexpr int32_t kMsgResultsRefreshed = 5376;
// Registers the results with the parent; mail of a removed finished ruler.
constexpr int32_t kReqUploadResults = 26561;
constexpr int32_t kMailRulerRemoved = 26555;

// The values are compared with what GetAutoTestIdByItem returns, so they cannot be renumbered here
// alone.
enum AutoTestKind : int32_t
{
    AUTO_TEST_DISTANCE_B = 1,
    AUTO_TEST_ANGLE_2LINE = 2,
    AUTO_TEST_PW_VEL = 3,
    AUTO_TEST_PW_HR = 4,
    AUTO_TEST_COLOR_VEL = 5,
    AUTO_TEST_D_TRACE = 6,
    AUTO_TEST_DEPTH = 7,
};

// A ruler that never got its value reports 1e15. The entries keep floats,
// in which 1e15 reads back as slightly less than the double 1e15, so the
// limit is taken in the entry's own precision.
bool IsPlaceholderValue(const UResultDataItem& entry)
{
    constexpr float kLimit = static_cast<float>(UMeasStepController::s_dInvalidValueLimit);
    switch (entry.m_nValueType)
    {
    case 0:
        return entry.m_value.fValue >= kLimit;
    case 1:
    case 7:
        // Whole numbers are widened to double and compared with the unrounded limit, since they
        // never went through a float.
        return static_cast<double>(entry.m_value.nValue) >= UMeasStepController::s_dInvalidValueLimit;
    default:
        return false;
    }
}

bool RulerIn(int32_t n_type, const int32_t* p_first, const int32_t* p_last)
{
    return std::find(p_first, p_last, n_type) != p_last;
}

// A temporary sender for messages to objects with fixed ids.
int64_t SendToObject(int n_id, int n_message, int16_t n_wparam, int64_t n_lparam)
{
    // The sender exists only for this one call. Callers pass addresses of their own locals in the
    // last argument, so the receiver must not keep them.
    UObject sender(nullptr, 0);
    return sender.SendSyncMessage(n_id, n_message, n_wparam, n_lparam);
}

// The op definition of the id, when it is an op or a study.
const UBaseMeasOpDef* MeasStepOpDef(int32_t n_meas_id)
{
    return UMeasDefManagerEx::GetInstance()->GetOpItemById(n_meas_id);
}

// The definition of an item node (node types 20 to 27), else null.
const UBaseMeasItemDefEx* MeasStepItemDef(int32_t n_item_id)
{
    return UMeasDefManagerEx::GetInstance()->GetItemById(n_item_id);
}
} // namespace

// The method argument is ignored: the base gets method 1 whatever the caller asks for. Both calls
// in the body need the measurement id, so the item map is ready before any ruler output can
// arrive.
UMeasStepController::UMeasStepController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id,
                                         const char* sz_name, int16_t n_channel, UDataStrategyBase* p_candidate,
                                         UDataStrategyBase* p_save, bool b_root, CALCITEMMEASMETHOD /*e_method*/)
    : UStepController(p_parent, n_group_id, n_meas_id, sz_name, n_channel, p_candidate, p_save, b_root,
                      static_cast<CALCITEMMEASMETHOD>(1))
{
    UMeasDefFacade::GetROIWidth(n_meas_id, m_fROIWidth);
    InitMeasItemInfo();
}

UMeasStepController::~UMeasStepController() = default;

// Serves the requests of the ruler controller. Answers go back in Result, and pointers travel in
// LParam, where they belong to the sender. Requests not handled here fall through to the base
// class.
void UMeasStepController::HandleChildRequest(UChildMessage* p_request)
{
    switch (p_request->Message)
    {
    case s_nReqRulerCmd: {
        const int32_t n_type = p_request->WParam;
        const auto it = m_mapRulerCmdCreated.find(n_type);
        // Outside the repeated list a ruler type is served once: type 43 asked twice gets a
        // command at most the first time, and the second request returns with Result untouched,
        // while type 130 is served at each request.
        if (it != m_mapRulerCmdCreated.end() && it->second &&
            !RulerIn(n_type, kRepeatedCmdRulers.data(), kRepeatedCmdRulers.data() + kRepeatedCmdRulers.size()))
            return;
        const auto* p_image = reinterpret_cast<const UGUID*>(static_cast<intptr_t>(p_request->LParam));
        // The image id is optional; a null pointer becomes UGUID(0).
        const UGUID image = p_image != nullptr ? *p_image : UGUID(0);
        p_request->Result =
            reinterpret_cast<intptr_t>(CreateRulerCmd(static_cast<RULER_TYPE>(n_type), image));
        // Set even when no command was created, so a type outside the repeated list is not tried
        // again.
        m_mapRulerCmdCreated[n_type] = true;
        return;
    }
    case s_nReqViewReliability: {
        const auto* p_image = reinterpret_cast<const UGUID*>(static_cast<intptr_t>(p_request->LParam));
        const UGUID image = p_image != nullptr ? *p_image : UGUID(0);
        // The answer carries the float's bits: a reliability such as 87.8
        // lost its fraction, and 0.5 became 0, as a whole number.
        const float f_reliability = GetViewReliability(static_cast<RULER_TYPE>(p_request->WParam), image);
        uint32_t n_bits = 0;
        std::memcpy(&n_bits, &f_reliability, sizeof(n_bits));
        // The receiver has to copy the low 32 bits back into a float. For 0.5 the bits are
        // 0x3F000000, so Result is 1056964608 and not a number to use directly.
        p_request->Result = static_cast<int64_t>(n_bits);
        return;
    }
    case s_nReqRulerDone:
        OnMeasFinished(p_request->WParam);
        UpdateDBDisplayState();
        return;
    case s_nReqRulerResult:
        // The new values must be stored before the relative results are calculated from them, and
        // the parent hears of the change only when both are done.
        DealRulerOutput(p_request->WParam,
                        reinterpret_cast<const UMeasControllerResult*>(static_cast<intptr_t>(p_request->LParam)));
        AddRelativeCalcController(nullptr);
        CalcRelativeResult();
        RequestToParent(s_nReqResultsChanged, 0, 0);
        NotifyResult();
        return;
    case s_nReqRulerResultCleared:
        ResetResult();
        RequestToParent(s_nReqResultsChanged, 0, 0);
        NotifyResult();
        ClearResult();
        return;
    case s_nReqROIWidth:
        // The width is written straight into the sender's float; a request without a target is
        // ignored.
        if (p_request->LParam != 0)
            *reinterpret_cast<float*>(static_cast<intptr_t>(p_request->LParam)) = m_fROIWidth;
        return;
    case s_nReqIsMeasuring:
        p_request->Result = GetCurState() == DOING_STATE ? 1 : 0;
        return;
    case s_nReqRulerRemoved:
        SetState(WAIT_STATE);
        return;
    case s_nReqRulerPreDeleted:
        // The results outlive the ruler, but their sequence numbers are given up before it goes.
        ResetDataIndex();
        return;
    default:
        UStepController::HandleChildRequest(p_request);
        return;
    }
}

bool UMeasStepController::CanResumeMeas()
{
    return m_pRulerController != nullptr && m_pRulerController->CanResumeMeas();
}

void UMeasStepController::Stop()
{
    if (m_pRulerController != nullptr)
        m_pRulerController->Stop();
}

void UMeasStepController::ResetChannel(int16_t n_channel)
{
    // The step's own channel changes even when there is no ruler controller to pass it to.
    SetChannel(n_channel);
    if (m_pRulerController != nullptr)
        m_pRulerController->ResetChannel(n_channel);
}

void UMeasStepController::GetRulerInfo(URulerInfo& info)
{
    if (m_pRulerController != nullptr)
        static_cast<UBasicControllerInterface*>(m_pRulerController)->GetRulerInfo(info);
}

// Only raises reports and returns nothing, so Start goes on to the ruler whatever the method or
// state is.
void UMeasStepController::ReportUnstartable(UStepController& controller)
{
    // The reports name the values as the step controller keeps them.
    const CALCITEMMEASMETHOD m_eMeasMethod = controller.GetMeasMethod();
    const MEAS_CONTROLLER_STATE m_eState = controller.GetCurState();
    ZUF_ASSERT(SKIP_DONE_MEAS_ITEM != m_eMeasMethod);
    ZUF_ASSERT(DONE_STATE != m_eState);
}

bool UMeasStepController::Start()
{
    ReportUnstartable(*this);
    return m_pRulerController != nullptr && m_pRulerController->Start();
}

bool UMeasStepController::BackStart()
{
    // The step goes back to waiting even when there is no ruler controller and the answer is
    // false.
    SetState(WAIT_STATE);
    if (m_pRulerController == nullptr)
        return false;
    // The relative controllers belong to the previous run, so they are cleared before the ruler
    // starts again.
    ClearRelativeControllers();
    return m_pRulerController->BackStart();
}

bool UMeasStepController::DelayStart()
{
    return m_pRulerController != nullptr && m_pRulerController->DelayStart();
}

void UMeasStepController::SetDelayStartFlag(bool b_delay)
{
    if (m_pRulerController != nullptr)
        m_pRulerController->SetDelayStartFlag(b_delay);
}

bool UMeasStepController::IsNoRelativeRuler()
{
    return m_pRulerController != nullptr && m_pRulerController->IsNoRelativeRuler();
}

void UMeasStepController::DeleteStartedRuler()
{
    if (m_pRulerController != nullptr)
        m_pRulerController->DeleteStartedRuler();
}

bool UMeasStepController::HasStartedRuler()
{
    return m_pRulerController != nullptr && m_pRulerController->HasStartedRuler();
}

bool UMeasStepController::HasFinishedRuler()
{
    return m_pRulerController != nullptr && m_pRulerController->HasFinishedRuler();
}

void UMeasStepController::ClearTempMeas()
{
    if (m_pRulerController != nullptr)
        m_pRulerController->ClearTempMeas();
}

bool UMeasStepController::IsVisibleMeas()
{
    return m_pRulerController != nullptr && m_pRulerController->IsVisibleMeas();
}

void UMeasStepController::ChangeRulerColor(int n_color)
{
    // The conversion keeps the bit pattern, so a color whose top bit makes the int negative
    // arrives unchanged.
    if (m_pRulerController != nullptr)
        m_pRulerController->ChangeRulerColor(static_cast<uint32_t>(n_color));
}

// Completion follows the validity of the ruler's measurement, not the state of the step;
// HasValidValue differs in that the done state alone is enough there.
bool UMeasStepController::IsCompleted()
{
    return IsValidMeas();
}

bool UMeasStepController::IsValidMeas()
{
    return m_pRulerController != nullptr && m_pRulerController->IsValidMeas();
}

bool UMeasStepController::IsTempMeas()
{
    // The state is checked first: a step that is not being measured is not temporary, whatever its
    // ruler says.
    return GetCurState() == DOING_STATE && m_pRulerController != nullptr && m_pRulerController->IsTempMeas();
}

bool UMeasStepController::HasValidValue()
{
    if (GetCurState() == DONE_STATE)
        return true;
    return m_pRulerController != nullptr && m_pRulerController->HasValidValue();
}

void UMeasStepController::Save(UFrmControllerData& data)
{
    // The ruler's part is written before the part of the base class, and Load reads in the same
    // order; change both together.
    if (m_pRulerController != nullptr)
        m_pRulerController->Save(data);
    UStepController::Save(data);
}

void UMeasStepController::Load(UFrmControllerData& data)
{
    if (m_pRulerController != nullptr)
        m_pRulerController->Load(data);
    UStepController::Load(data);
}

bool UMeasStepController::IsMeasController() const
{
    return true;
}

bool UMeasStepController::HasSubMeasControllers() const
{
    return m_pRulerController != nullptr;
}

void UMeasStepController::OnRulerApplyChannel()
{
    RequestToParent(s_nReqApplyChannel, 0, GetChannel());
}

int32_t UMeasStepController::GetRulerId() const
{
    ZUF_ASSERT(m_pRulerController);
    // Id 0 stands in when there is no ruler controller, after the assertion has reported it.
    return m_pRulerController != nullptr ? m_pRulerController->GetRulerId() : 0;
}

RULER_TYPE UMeasStepController::GetRulerType() const
{
    ZUF_ASSERT(m_pRulerController);
    return m_pRulerController != nullptr ? m_pRulerController->GetRulerType()
                                         : static_cast<RULER_TYPE>(URulerInfo::s_nNoRulerType);
}

// Rebuilds the map from ruler output to the node id of the result item. A study or an unknown id
// leaves it empty, and then no ruler output finds an item to be stored under.
void UMeasStepController::InitMeasItemInfo()
{
    m_mapOutputToResultItem.clear();
    const UBaseMeasOpDef* p_op = MeasStepOpDef(GetMeasId());
    if (p_op == nullptr || !p_op->IsMeasOp())
        return;
    // The iterator wants a non-const definition; the loop only reads from it.
    UMeasOpDef::OpResult it(const_cast<UBaseMeasOpDef*>(p_op));
    while (it.Next())
    {
        if (it.CurrTarget() != nullptr)
            m_mapOutputToResultItem.emplace(it.CurrentType(), it.CurrTarget()->GetNodeId());
    }
}

// Null means that the op has no result for this output, and DealRulerOutput skips such an output
// without failing.
const UBaseMeasItemDefEx* UMeasStepController::MatchOpResultWithRulerOutput(int32_t n_output_item) const
{
    if (n_output_item == s_nNoOutputItem)
        return nullptr;
    const auto it = m_mapOutputToResultItem.find(n_output_item);
    return it != m_mapOutputToResultItem.end() ? MeasStepItemDef(it->second) : nullptr;
}

bool UMeasStepController::IsNeedSetResultFromRuler(const UMeasControllerResult& /*result*/)
{
    return true;
}

bool UMeasStepController::PrepareMetaData(UUnivMeasData& data, const UBaseMeasItemDefEx* p_item, int32_t n_scan_mode)
{
    if (p_item == nullptr)
        return false;
    data.m_nItemParam = p_item->getParameter(1);
    data.m_nOpId = GetMeasId();
    data.m_nItemId = p_item->GetNodeId();
    data.m_nScanMode = n_scan_mode;
    data.m_nEdited = 0;
    data.m_uid = UGUID();
    const std::vector<UUnivMeasData>& results = GetResult();
    // While an existing measurement is modified, the qualifier of its first result is kept, so the
    // new values stay under the same one; otherwise it is built anew from the item.
    if (IsModifyState() && !results.empty())
    {
        data.m_strQualifier = results.front().m_strQualifier;
    }
    else
    {
        UMeasQualifier qualifier;
        ApplyItemQualifier(qualifier, p_item);
        data.m_strQualifier = qualifier.CreateQualifierString();
    }
    // Comes last because the function is handed the record itself, whose op, item, scan mode and
    // qualifier are filled in by now.
    data.m_nMeasSequence = ApplyIndexForResult(&data);
    return true;
}

// Stores one record for each output that has an item in the op. True only means that there was an
// array to read: it is also the answer when all outputs were skipped.
bool UMeasStepController::DealRulerOutput(int n_count, const UMeasControllerResult* p_results)
{
    const UMeasControllerResult* result = p_results;
    ZUF_ASSERT(result);
    if (result == nullptr)
        return false;
    bool b_temporary = false;
    for (int i = 0; i < n_count; ++i)
    {
        const UMeasControllerResult& result = p_results[i];
        // Taken before the skips and never reset, so one temporary output marks the step from
        // there on, even if that output is not stored. The flags false, true, false lead to
        // SetTemporary with false, true, true.
        b_temporary = b_temporary || result.m_bTemporary;
        if (result.m_nOutputItem == s_nNoOutputItem || !IsNeedSetResultFromRuler(result))
            continue;
        const UBaseMeasItemDefEx* p_item = MatchOpResultWithRulerOutput(result.m_nOutputItem);
        if (p_item == nullptr)
            continue;
        UUnivMeasData data;
        PrepareMetaData(data, p_item, result.m_nScanMode);
        if (result.m_bHasValue && result.m_pValue != nullptr)
        {
            data.m_bValid = true;
            UMeasResultConvertor::GetResultDataFromMeasValue(result.m_pValue, result.m_nUnit, p_item, data.m_vecData);
        }
        else
        {
            // An output without a value still gets a record with a single float entry of 0, but
            // without the valid mark set above, so the zero is not to be read as a measurement.
            UResultDataItem entry;
            entry.m_nKind = 0;
            entry.m_nUnit = result.m_nUnit;
            entry.m_nValueType = 0;
            entry.m_nDataFlag = 0;
            entry.m_value.fValue = 0.0f;
            data.m_vecData.push_back(entry);
        }
        // The sign is corrected first, so the data handler and the stored record both see the
        // final value.
        HandleCardiacMeasData(data);
        if (GetDataHandler() != nullptr)
            GetDataHandler()->HandleMeasData(data);
        SetResult(data);
        SetTemporary(b_temporary);
    }
    return true;
}

void UMeasStepController::HandleCardiacPWData(float& f_value, int32_t n_scan_mode)
{
    // The value -1 means that the region has not been read yet. It is read once and kept; while
    // the accessor or the image interface is null, the next call tries again.
    if (m_eAppRegion == -1)
    {
        UMeasPresetInfoAccessor* p_accessor = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
        UMeasImgInterface* p_image = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
        if (p_accessor != nullptr && p_image != nullptr)
            m_eAppRegion = p_accessor->GetAppRegion(p_image->GetCurExamMode());
    }
    // Only a negative spectral value can change; the definition is looked
    // up for those alone.
    if (f_value >= 0.0f || (n_scan_mode != kScanModePw && n_scan_mode != kScanModeCw))
        return;
    const UBaseMeasOpDef* p_op = MeasStepOpDef(GetMeasId());
    if (p_op == nullptr)
        return;
    const int32_t n_param = p_op->getParameter(1);
    // In scan mode 4, a value of -80 becomes 80 with item parameter 2. With parameter 1 this
    // happens only if the region is 2, and with any other parameter the value stays -80.
    if (n_param == kPwParamAlways || (n_param == kPwParamCardiac && m_eAppRegion == kCardiacRegion))
        f_value = -f_value;
}

void UMeasStepController::HandleCardiacMeasData(UUnivMeasData& data)
{
    for (UResultDataItem& entry : data.m_vecData)
    {
        // Only float entries of kind 0 carry a value whose sign may change; the others pass
        // through as they are.
        if (entry.m_nKind == 0 && entry.m_nValueType == 0)
            HandleCardiacPWData(entry.m_value.fValue, data.m_nScanMode);
    }
}

// Applies an outside change to the step's record of the same item. With b_sequence_only the record
// just gives up its sequence number and the answer is false; otherwise the values are replaced and
// the answer is true. Data that does not belong to this step is also answered with false.
bool UMeasStepController::DataChange(const UUnivMeasData& data, bool b_sequence_only)
{
    const std::vector<int32_t>& result_list = GetResultListIds();
    // Both conditions are needed: the item must be of this special kind and also be listed among
    // the step's own results.
    const bool b_simpson = UMeasDefFacade::IsSimpsionFakeCalcRst(data.m_nItemId) &&
                           std::find(result_list.begin(), result_list.end(), data.m_nItemId) != result_list.end();
    std::vector<UUnivMeasData>& results = GetResult();
    const auto it_found = std::find_if(results.begin(), results.end(),
                                       [&](const UUnivMeasData& own) { return own.m_nItemId == data.m_nItemId; });
    if (it_found == results.end())
        return false;
    bool b_sub_matched = false;
    if (b_simpson && !data.m_vecSubUID.empty())
    {
        b_sub_matched = std::any_of(results.begin(), results.end(),
                                    [&](const UUnivMeasData& own) { return own.m_uid == data.m_vecSubUID.front(); });
    }
    // A matching item is not enough, as another measurement of the same item has another id. For
    // the special kind, the first sub id may instead match any record of this step.
    if (!b_sub_matched && it_found->m_uid != data.m_uid)
        return false;
    if (b_simpson)
    {
        CalcRelativeResult();
        if (IsCompleted())
            PublishMessage(kMsgResultsRefreshed, 0, 0);
        else
            NotifyResult();
    }
    bool b_answer = false;
    if (b_sequence_only)
    {
        const int32_t n_item = it_found->m_nItemId;
        const int32_t n_sequence = it_found->m_nMeasSequence;
        for (UUnivMeasData& own : results)
        {
            // Item and number together pick the record, since the step may hold several records of
            // one item.
            if (own.m_nItemId == n_item && own.m_nMeasSequence == n_sequence)
            {
                own.m_nMeasSequence = -1;
                break;
            }
        }
    }
    else
    {
        ReportDataChange(data);
        b_answer = true;
    }
    // The calculated results are updated a second time, because the change above came after the
    // first calculation.
    if (b_simpson)
        UpdateCalcResult();
    return b_answer;
}

void UMeasStepController::ReportDataChange(const UUnivMeasData& data)
{
    // The ruler showed the old value; the edited one has no ruler.
    if (m_pRulerController != nullptr)
        m_pRulerController->DeleteRelativeRuler();
    std::vector<UUnivMeasData>& results = GetResult();
    const auto it = std::find_if(results.begin(), results.end(),
                                 [&](const UUnivMeasData& own) { return own.m_nItemId == data.m_nItemId; });
    if (it != results.end())
    {
        // Starts from the stored record, so its ids, qualifier, scan mode and sequence number
        // survive; only the values, the valid mark and the edited mark come from the edit.
        UUnivMeasData copy = *it;
        copy.m_vecData = data.m_vecData;
        copy.m_bValid = data.m_bValid;
        copy.m_nEdited = data.m_nEdited;
        for (UResultDataItem& entry : copy.m_vecData)
        {
            // An edited value follows the same sign rule as a measured one, judged by the scan
            // mode of the stored record and not of the incoming data.
            if (entry.m_nKind == 0 && entry.m_nValueType == 0)
                HandleCardiacPWData(entry.m_value.fValue, it->m_nScanMode);
        }
        if (GetDataHandler() != nullptr)
            GetDataHandler()->HandleMeasData(copy);
        SetResult(copy);
        UploadMeasResult();
        if (!IsRoot())
            RequestToParent(s_nReqResultsChanged, 0, 0);
    }
    // Sent even when no record matched, since the ruler has been dropped in either case.
    MailToParent(kMailRulerRemoved, 0, reinterpret_cast<intptr_t>(this));
}

void UMeasStepController::ResetDataIndex()
{
    // DataChange may change the records, so it works on a snapshot.
    const std::vector<UUnivMeasData> snapshot = GetResult();
    for (const UUnivMeasData& own : snapshot)
    {
        // A record at -1 has no number to give up, so the result window is not told about it
        // again.
        if (own.m_nMeasSequence == -1)
            continue;
        UUnivMeasData copy = own;
        DataChange(copy, true);
        // The copy still holds the old number: a record numbered 3 is now -1 in the step, while
        // the window receives 3 and can find its entry by it.
        SendToObject(s_nResultWindowId, s_nMsgResultIndexReset, 0, reinterpret_cast<intptr_t>(&copy));
    }
}

// Takes the number from the first record that matches in both item and number. Unlike
// ResetDataIndex it tells nobody, so the caller has to do that if needed.
void UMeasStepController::ReSetIndex(const UUnivMeasData& data)
{
    for (UUnivMeasData& own : GetResult())
    {
        if (own.m_nItemId == data.m_nItemId && own.m_nMeasSequence == data.m_nMeasSequence)
        {
            own.m_nMeasSequence = -1;
            return;
        }
    }
}

void UMeasStepController::ClearUnfinishedMeasResult()
{
    ZUF_ASSERT(m_pRulerController);
    if (m_pRulerController == nullptr)
        return;
    m_pRulerController->ClearUnfinishedMeasResult();
    const int32_t n_type = m_pRulerController->GetRulerType();
    // Only these two ruler types can leave outputs that never got a value; for the others the
    // records stay as they are.
    if (n_type != kRulerPsEd && n_type != kRulerTwoPoints)
        return;
    for (UUnivMeasData& own : GetResult())
    {
        // Judged by the first entry alone. The record stays in the list and only loses its valid
        // mark.
        if (!own.m_vecData.empty() && IsPlaceholderValue(own.m_vecData.front()))
            own.m_bValid = false;
    }
}

bool UMeasStepController::IsNeedBackupResultWhenLoad()
{
    return m_pRulerController != nullptr &&
           RulerIn(m_pRulerController->GetRulerType(), kBackupOnLoadRulers.data(),
                   kBackupOnLoadRulers.data() + kBackupOnLoadRulers.size());
}

bool UMeasStepController::UpdateCalcResult()
{
    const bool b_answer = UStepController::UpdateCalcResult();
    // Runs after the base class has updated the results, so the stored display state is refreshed
    // from the new ones.
    UpdateDBDisplayState();
    return b_answer;
}

void UMeasStepController::UpdateDBDisplayState()
{
    UpdateStoreDisplayState(GetSaveStrategy(), GetMeasId());
}

void UMeasStepController::UpdateStoreDisplayState(UDataStrategyBase* p_save, int32_t n_meas_id)
{
    const UBaseMeasOpDef* p_op = MeasStepOpDef(n_meas_id);
    // A study or an unknown id has no display state to update, and a step without a save strategy
    // has nowhere to keep one.
    if (p_save != nullptr && p_op != nullptr && !p_op->IsStudyOp())
        p_save->UpdateDBDisplayState(n_meas_id);
}

void UMeasStepController::Shell(bool b_show, float f_thickness, SpecialPath e_path)
{
    ZUF_ASSERT(m_pRulerController);
    if (m_pRulerController == nullptr)
        return;
    // Lives on the stack and is passed by address, so it is valid only during the call below.
    UDoShellParam param;
    param.m_nRulerId = m_pRulerController->GetRulerId();
    param.m_bShellOn = b_show;
    param.m_fShellThickness = f_thickness;
    param.m_bHistogram = false;
    param.m_nGroupId = GetGroupId();
    param.m_ePath = e_path;
    SendToObject(s_nMeasLayerId, s_nMsgRulerShell, 0, reinterpret_cast<intptr_t>(&param));
}

float UMeasStepController::GetViewReliability(RULER_TYPE /*e_ruler_type*/, const UGUID& /*image*/)
{
    // The default answer, whatever the ruler type and image; the request handler passes it on as
    // zero bits.
    return 0.0f;
}

// Creates a command only for an engineer user and an item that has points in the auto test table;
// null means that there is none. Nothing here frees the command, so it passes to whoever sent the
// request.
URulerCmd* UMeasStepController::CreateRulerCmd(RULER_TYPE /*e_ruler_type*/, const UGUID& /*image*/)
{
    if (!UMeasConfig::Instance()->IsEngineerUser())
        return nullptr;
    UMeasAutoTestTable* p_table = UMeasAutoTestTable::GetMeasAutoTestTable();
    const std::vector<UPoint> points = p_table->GetItemPoints(GetMeasId());
    if (points.empty())
        return nullptr;
    switch (p_table->GetAutoTestIdByItem(GetMeasId()))
    {
    case AUTO_TEST_DISTANCE_B:
    case AUTO_TEST_PW_HR:
        return points.size() >= 2 ? new URulerLineLocate(points[0], points[1]) : nullptr;
    case AUTO_TEST_ANGLE_2LINE: {
        // Two lines need four points: 0 and 1 give the first line, 2 and 3 the second. Spare
        // points are ignored.
        if (points.size() < 4)
            return nullptr;
        // Allocated as an array and handed over with its length; this function does not free it.
        auto* p_lines = new ULine[2];
        p_lines[0] = ULine(points[0], points[1]);
        p_lines[1] = ULine(points[2], points[3]);
        return new URulerLinesLocate(p_lines, 2);
    }
    case AUTO_TEST_PW_VEL:
    case AUTO_TEST_COLOR_VEL:
    case AUTO_TEST_DEPTH:
        return new URulerPointLocate(points[0]);
    // The trace kind and unknown ids end here and get no command.
    default:
        return nullptr;
    }
}
