/*
 * Moves an exam mode's trace switches between the parameter manager, a working copy and the check
 * boxes. Refresh loads the copy and shows it, and each toggle first settles the peak-velocity
 * exclusion and then saves the boxes to the copy. OK puts the copy in the manager under the
 * dialog's mode, while Default hands it over as the preset and leaves the dialog open.
 */
#include "UPWParameterDlg.h"

#include "UButton.h"
#include "UCheckBox.h"
#include "UChildMessage.h"
#include "UException.h"
#include "ULabel.h"
#include "UMessage.h"
#include "UPWAutoCalcParamMng.h"

namespace
{
constexpr int kMsgCheckBoxToggled = 0x1002001;
} // namespace

UMeasPresetPageTools::ViewCreator UPWParameterDlg::m_pViewCreator = nullptr;

UPWParameterDlg::UPWParameterDlg(int n_id, short n_x, short n_y, short n_width, short n_height,
                                 const UGUID& exam_mode, UCtrlAbstractFactory* p_factory)
    : UPWSwitchDlgBase(n_id, n_x, n_y, n_width, n_height, exam_mode, p_factory)
{
    // The hook has to come before Start, which shows the loaded switches in the boxes the form
    // provides.
    UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "UPWParameterDlg");
    Start();
}

UCheckBox* UPWParameterDlg::GetCheckBox(int n_switch) const
{
    return n_switch >= 0 && n_switch < s_nBoxNum ? m_apCheckBox[n_switch] : nullptr;
}

bool UPWParameterDlg::OnCheckBoxActived(UChildMessage* p_msg)
{
    if (p_msg == nullptr || p_msg->Message != kMsgCheckBoxToggled)
        return false;
    // The exclusion is applied first; saving earlier would keep switches that it is about to
    // clear.
    OnCheckBoxMsg(p_msg);
    SaveUI();
    return true;
}

void UPWParameterDlg::OnOKBtnMsg()
{
    // SaveUI fails only without a working copy. The dialog then closes with nothing stored, as it
    // also does after a mode mismatch is reported.
    if (SaveUI())
    {
        // A set of another exam mode (loaded by the host) must not be kept
        // under this dialog's mode: that would mix two modes' switches.
        if (m_ExamMode == m_pParam->mExamMode)
            UPWAutoCalcParamMng::Instance()->TryEmplaceParam(m_ExamMode) = *m_pParam;
        else
            UException::Assert("exam_mode == pw_param->mExamMode", "UPWParameterDlg::OnOKBtnMsg", __FILE__,
                               __LINE__);
    }
    UBaseDialog::OnOK();
}

bool UPWParameterDlg::SetUI()
{
    if (m_pParam == nullptr)
        return false;
    for (int i = 0; i < s_nBoxNum; ++i)
        if (m_apCheckBox[i] != nullptr)
            m_apCheckBox[i]->SetChecked(m_pParam->m_aSwitch[i] != 0);
    return true;
}

bool UPWParameterDlg::SaveUI()
{
    if (m_pParam == nullptr)
        return false;
    for (int i = 0; i < s_nBoxNum; ++i)
        if (m_apCheckBox[i] != nullptr)
            m_pParam->m_aSwitch[i] = m_apCheckBox[i]->GetChecked() ? 1 : 0;
    // The Keen VTI switches belong to the other dialog; its diameter and
    // further-result switches stay as they are.
    for (int i = UPWAutoTraceParameterData::s_nKeenFirst; i < UPWAutoTraceParameterData::KeenLVOTDiam; ++i)
        m_pParam->m_aSwitch[i] = 0;
    return true;
}

void UPWParameterDlg::Refresh()
{
    UPWAutoCalcParamMng::Instance()->GetPwParam(m_ExamMode, m_pParam, false);
    SetUI();
}

bool UPWParameterDlg::SetDefaultPresetParameter()
{
    if (!SaveUI())
        return false;
    UPWAutoCalcParamMng::Instance()->SetPwParam(m_ExamMode, m_pParam, true);
    // Lets the caller learn through IsDefaultStored that the preset was written, even if the
    // dialog is cancelled afterwards.
    m_bDefaultStored = true;
    return true;
}

void UPWParameterDlg::OnCheckBoxMsg(UChildMessage* p_msg)
{
    UCheckBox* p_pv = m_apCheckBox[UPWAutoTraceParameterData::PV];
    // A form without the PV box has no exclusion to enforce.
    if (p_pv == nullptr)
        return;
    if (p_msg->ChildId == p_pv->GetId())
    {
        // Unchecking PV turns nothing else on, so all boxes may be off.
        if (!p_pv->GetChecked())
            return;
        for (int i = 0; i < s_nBoxNum; ++i)
            if (i != UPWAutoTraceParameterData::PV && m_apCheckBox[i] != nullptr)
                m_apCheckBox[i]->SetChecked(false);
        return;
    }
    // Another box clears PV only when the message carries a nonzero wParam. Checking a second or
    // third result is free, since only PV excludes.
    if (p_msg->WParam != 0)
        p_pv->SetChecked(false);
}
