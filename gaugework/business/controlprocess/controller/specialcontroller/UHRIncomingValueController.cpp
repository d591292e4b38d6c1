/*
 * Turns a confirmed heart rate into a saved and displayed result without a ruler. OnInputFinished
 * drives the work: it stores the number, removes another controller of the same item, saves the
 * rate with its cycle count, then feeds the same pair through the ruler output path so that
 * related items can be calculated. A cancelled input stores nothing and only informs the parent
 * and the subscribers.
 */
#include "UHRIncomingValueController.h"

#include "UBaseMeasItemDefEx.h"
#include "UMail.h"
#include "UMeasControllerResult.h"
#include "UMeasInputValue.h"
#include "UMeasResultGroup.h"
#include "UMeasValue.h"
#include "UResultDataItem.h"
#include "URulerInfo.h"

namespace
{
constexpr int32_t kHRLayerId = 2469;
constexpr int32_t kHRAllSubscribers = -10;
constexpr int32_t kHRCycleFlag = 2;

long long HRParam(const void* p_pointer) { return static_cast<long long>(reinterpret_cast<intptr_t>(p_pointer)); }
} // namespace

UHRIncomingValueController::~UHRIncomingValueController() = default;

// Calls the UStepController version directly, passing over any override in the classes between.
void UHRIncomingValueController::NotifyResult() { UStepController::NotifyResult(); }

bool UHRIncomingValueController::GetHRIncomingValue() { return false; }

void UHRIncomingValueController::GetInitValue(UMeasInputValue& value) const { value.SetInt(m_nInputValue); }

void UHRIncomingValueController::OnInputFinished(bool b_confirmed, const UMeasInputValue& value)
{
    if (b_confirmed)
    {
        m_bVisibleMeas = true;
        m_nInputValue = value.GetInt();
        RequestToParent(s_nReqApplyChannel, 0, GetChannel());
        // An earlier controller of this item is deleted before the new value is saved and shown,
        // so the two do not stand side by side.
        if (UStepController* p_other = FindOtherControllerOfItem())
            delete p_other;
        ClearResultWindow();
        // Zero or a negative number saves nothing, yet the window is already cleared and the step
        // still ends as done.
        if (m_nInputValue > 0)
        {
            SaveHRResult();
            SubMeasFinished();
            NotifyResult();
        }
        SetState(DONE_STATE);
    }
    else
    {
        const int32_t n_item_id = GetMeasId();
        RequestToParent(s_nReqMenuState, static_cast<short>(GetRuler()), n_item_id);
        PublishMessage(s_nMsgResultsRefreshed, 0, n_item_id);
        PostMessage(kHRAllSubscribers, s_nMsgHRCancelled, 0, n_item_id);
    }
    // Tells the layer that no ruler is current any more.
    URulerInfo info;
    info.m_eRulerType = static_cast<RULER_TYPE>(0);
    SendSyncMessage(kHRLayerId, s_nMsgRulerInfo, 0, HRParam(&info));
}

void UHRIncomingValueController::SaveHRResult()
{
    UUnivMeasData data;
    const UBaseMeasItemDefEx* p_item = MatchOpResultWithRulerOutput(s_nOutput);
    PrepareMetaData(data, p_item, -1);
    // An input of 72 gives two entries: 72 in unit 11000, then the cycle count, 1 by default,
    // under meaning 5. With no matching item definition neither is added, but the record is still
    // set and saved.
    if (m_nInputValue > 0 && p_item != nullptr)
    {
        data.m_bValid = true;
        UResultDataItem rate = UResultDataItem::Make(
            0, s_nUnit, s_nValueType, p_item->GetDataValidFlag(static_cast<int32_t>(m_nInputValue), s_nUnit));
        rate.m_value.nValue = m_nInputValue;
        data.m_vecData.push_back(rate);
        UResultDataItem cycle = UResultDataItem::Make(s_nCycleMeaning, s_nCycleUnit, s_nCycleValueType, kHRCycleFlag);
        cycle.m_value.nValue = m_nCycleCount;
        data.m_vecData.push_back(cycle);
    }
    SetResult(data);
    SaveResult(true);
}

void UHRIncomingValueController::OrganizeResult(const UBaseMeasItemDefEx* p_item, UMeasResultGroup& group,
                                                float f_value)
{
    UMeasResultItem item;
    item.SetKey(GetMeasId(), p_item->GetNodeId());
    item.m_bValid = true;
    // The float is cut, not rounded: 72.9 becomes 72.
    item.SetValue(new UHRValueMeasValue(static_cast<int32_t>(f_value), m_nCycleCount));
    item.m_nUnit = static_cast<int32_t>(p_item->GetUnit());
    item.SetName(p_item->GetCaption());
    group.m_vecItem.push_back(item);
    group.m_vecResultList.push_back(p_item->GetNodeId());
}

void UHRIncomingValueController::SubMeasFinished()
{
    UMeasControllerResult output;
    // No ruler took part, so the measurement id fills the place of the ruler id.
    output.m_nRulerId = GetMeasId();
    output.m_bHasValue = true;
    output.m_nOutputItem = static_cast<int16_t>(s_nOutput);
    output.m_nUnit = s_nUnit;
    output.m_pValue = new UHRValueMeasValue(m_nInputValue, m_nCycleCount);
    DealRulerOutput(1, &output);
    RequestToParent(s_nReqResultsChanged, 0, 0);
    // Only a root works out the related items, and it can do so only after DealRulerOutput has
    // taken in the new rate.
    if (IsRoot())
    {
        AddRelativeCalcController(nullptr);
        CalcRelativeResult();
    }
    SaveFinalResult();
    RegisterResults();
    NotifySubMeasFinished();
    PostRestartItem();
}
