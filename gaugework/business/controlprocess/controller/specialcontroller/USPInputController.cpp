/*
 * Takes a systolic pressure from an input dialog and turns it into a measurement result.
 * GetDialogTitle builds the caption from the item definition, GetInitValue seeds the dialog, and
 * OnInputFinished stores the answer, removes another controller of the same item and runs the
 * result chain. A value of -1 stands for no result: the controller still ends in DONE_STATE but
 * writes and saves nothing.
 */
#include "USPInputController.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UException.h"
#include "UMeasDefManagerEx.h"
#include "UMeasInputValue.h"
#include "UMeasParamMng.h"
#include "NLSTranslate.h"

#include <cstring>

namespace
{
constexpr RULER_TYPE kSPRuler = static_cast<RULER_TYPE>(UBaseMeasItemDefEx::s_nSPInputRuler);
constexpr int kSPSideLeft = 1;
constexpr int kSPSideRight = 2;

std::string SPTranslate(const char* sz_key)
{
    // The translation table takes non-const keys but never writes them.
    return NLSTranslate(const_cast<char*>(sz_key));
}
} // namespace

USPInputController::~USPInputController() = default;

RULER_TYPE USPInputController::GetRuler() { return kSPRuler; }

void USPInputController::NotifyResult() { UStepController::NotifyResult(); }

void USPInputController::GetInitValue(UMeasInputValue& value) const { value.SetInt(GetMeasId()); }

void USPInputController::OnInputFinished(bool b_confirmed, const UMeasInputValue& value)
{
    // A cancelled dialog leaves the state, the earlier value and the other controller as they
    // were.
    if (!b_confirmed)
        return;
    m_bVisibleMeas = true;
    m_nInputValue = value.GetInt();
    RequestToParent(s_nReqApplyChannel, 0, GetChannel());
    if (UStepController* p_other = FindOtherControllerOfItem())
    {
        p_other->ClearResultWindow();
        delete p_other;
    }
    if (m_nInputValue != -1)
    {
        WriteInputResult(s_nOutput, s_nUnit, s_nValueType, static_cast<int32_t>(m_nInputValue), true);
        AddRelativeCalcController(nullptr);
        CalcRelativeResult();
        SaveFinalResult();
        RegisterResults();
        NotifySubMeasFinished();
        NotifyResult();
    }
    SetState(DONE_STATE);
}

std::string USPInputController::GetDialogTitle()
{
    std::string str_title;
    UMeasParamMng* p_param_mng = UMeasParamMng::GetInstance();
    if (p_param_mng == nullptr)
    {
        UException::Assert("p_param_mng", "", __FILE__, __LINE__);
        return str_title;
    }
    const UBaseMeasOpDef* p_def = UMeasDefManagerEx::GetInstance()->GetOpItemById(GetMeasId());
    if (p_def == nullptr)
    {
        UException::Assert("item_def", "", __FILE__, __LINE__);
        return str_title;
    }
    const int n_side = p_param_mng->GetMeasSideQualifier();
    // The prefix needs a nonzero parameter 2 and a side of 1 or 2. With side 1 and the caption
    // "ASP" the untranslated title reads "Left Ankle Systolic Pressure".
    if (p_def->HasParameter(2) && p_def->getParameter(2) != 0 && (n_side == kSPSideLeft || n_side == kSPSideRight))
        str_title = SPTranslate(n_side == kSPSideLeft ? "Left" : "Right") + " ";
    const std::string str_caption = p_def->GetCaption();
    // The caption is matched against translated keys, so it must be in the table's current
    // language. Another caption asserts and returns just the side prefix, if there is one.
    if (str_caption == SPTranslate("ASP"))
        str_title += SPTranslate("Ankle Systolic Pressure");
    else if (str_caption == SPTranslate("BSP"))
        str_title += SPTranslate("Brachial Systolic Pressure");
    else
        UException::Assert("false", "", __FILE__, __LINE__);
    return str_title;
}
