/*
 * Turns a confirmed answer into a saved result; a cancelled dialog changes nothing.
 */
#include "UPwChecklistInputController.h"

#include "UMeasInputValue.h"

UPwChecklistInputController::~UPwChecklistInputController() = default;

// Names UStepController explicitly, which skips any version in the classes between.
void UPwChecklistInputController::NotifyResult() { UStepController::NotifyResult(); }

void UPwChecklistInputController::GetInitValue(UMeasInputValue& value) const { value.SetInt(m_nChecklistValue); }

void UPwChecklistInputController::OnInputFinished(bool b_confirmed, const UMeasInputValue& value)
{
    if (!b_confirmed)
        return;
    m_bVisibleMeas = true;
    m_nChecklistValue = value.GetInt();
    m_nInputValue = m_nChecklistValue;
    RequestToParent(s_nReqApplyChannel, 0, GetChannel());
    // An answer of 3 is written as a value; 0 or less gives a record without one.
    WriteInputResult(s_nOutput, s_nUnit, s_nValueType, static_cast<int32_t>(m_nChecklistValue), m_nChecklistValue > 0);
    SaveFinalResult();
    NotifyResult();
    NotifySubMeasFinished();
    SetState(DONE_STATE);
}
