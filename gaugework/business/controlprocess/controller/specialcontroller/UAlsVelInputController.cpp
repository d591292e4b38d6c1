/*
 * Turns a confirmed velocity entry into a result: OnInputFinished keeps it, writes it, runs the
 * dependent calculations, then saves, registers and announces them.
 */
#include "UAlsVelInputController.h"

#include "UMeasInputValue.h"

#include <cmath>

UAlsVelInputController::~UAlsVelInputController() = default;

RULER_TYPE UAlsVelInputController::GetRuler() { return static_cast<RULER_TYPE>(99); }

void UAlsVelInputController::NotifyResult() { UStepController::NotifyResult(); }

void UAlsVelInputController::GetInitValue(UMeasInputValue& value) const { value.SetFloat(m_fVelocity); }

void UAlsVelInputController::OnInputFinished(bool b_confirmed, const UMeasInputValue& value)
{
    // Cancelling leaves the earlier velocity and state untouched.
    if (!b_confirmed)
        return;
    m_bVisibleMeas = true;
    m_fVelocity = value.GetFloat();
    RequestToParent(s_nReqApplyChannel, 0, GetChannel());
    // An entry within 0.000001 of -1.0 skips the writing and saving but still reaches DONE_STATE.
    if (!(std::fabs(m_fVelocity - s_fNoValue) <= s_fNoValueTolerance))
    {
        WriteInputResult(s_nOutput, s_nUnit, s_nValueType, m_fVelocity, true);
        AddRelativeCalcController(nullptr);
        CalcRelativeResult();
        SaveFinalResult();
        RegisterResults();
        NotifyResult();
        NotifySubMeasFinished();
    }
    SetState(DONE_STATE);
}
