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
constexpr int kMsgButtonPressed = 0x1002004;
constexpr int kMsgCheckBoxToggled = 0x1002001;
} // namespace

UMeasPresetPageTools::ViewCreator UPWParameterDlg::m_pViewCreator = nullptr;

UPWParameterDlg::UPWParameterDlg(int n_id, short n_x, short n_y, short n_width, short n_height,
                                 const UGUID& exam_mode, UCtrlAbstractFactory* p_factory)
    : UBaseDialog(n_id, n_x, n_y, n_width, n_height, p_factory, true), m_ExamMode(exam_mode)
{
    UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "UPWParameterDlg");
    m_pParam = new UPWAutoTraceParameterData();
    if (m_pOkBtn != nullptr)
    {
        m_pOkBtn->RequestToBeFocus();
        MoveCursorToItemCenter(m_pOkBtn);
    }
    UPWAutoCalcParamMng::Instance()->GetPwParam(m_ExamMode, m_pParam, false);
    SetUI();
    if (m_pResultLabel != nullptr)
        m_pResultLabel->SetTextFont("MainScreenParameterWidgetNameResult");
}

UPWParameterDlg::~UPWParameterDlg()
{
    delete m_pParam;
    m_pParam = nullptr;
}

UCheckBox* UPWParameterDlg::GetCheckBox(int n_switch) const
{
    return n_switch >= 0 && n_switch < s_nBoxNum ? m_apCheckBox[n_switch] : nullptr;
}

void UPWParameterDlg::HandleSyncMessage(UMessage* p_msg)
{
    switch (p_msg->Message)
    {
    case s_nMsgOk: OnOKBtnMsg(); return;
    case s_nMsgCancel: OnCancel(); return;
    case s_nMsgDefault: SetDefaultPresetParameter(); return;
    case s_nMsgLoadParam:
    {
        auto* p_given = reinterpret_cast<const UPWAutoTraceParameterData*>(p_msg->LParam);
        if (p_given != nullptr && m_pParam != nullptr)
            *m_pParam = *p_given;
        SetUI();
        return;
    }
    default: UBaseDialog::HandleSyncMessage(p_msg); return;
    }
}

bool UPWParameterDlg::OnButtonPressed(UChildMessage* p_msg)
{
    if (p_msg == nullptr || p_msg->Message != kMsgButtonPressed)
        return false;
    if (m_pOkBtn != nullptr && p_msg->ChildId == m_pOkBtn->GetId())
    {
        OnOKBtnMsg();
        return true;
    }
    if (m_pDefaultBtn != nullptr && p_msg->ChildId == m_pDefaultBtn->GetId())
    {
        SetDefaultPresetParameter();
        return true;
    }
    if (m_pCancelBtn != nullptr && p_msg->ChildId == m_pCancelBtn->GetId())
    {
        OnCancel();
        return true;
    }
    return false;
}

bool UPWParameterDlg::OnCheckBoxActived(UChildMessage* p_msg)
{
    if (p_msg == nullptr || p_msg->Message != kMsgCheckBoxToggled)
        return false;
    OnCheckBoxMsg(p_msg);
    SaveUI();
    return true;
}

void UPWParameterDlg::OnOKBtnMsg()
{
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
    m_bDefaultStored = true;
    return true;
}

void UPWParameterDlg::OnCheckBoxMsg(UChildMessage* p_msg)
{
    UCheckBox* p_pv = m_apCheckBox[UPWAutoTraceParameterData::PV];
    if (p_pv == nullptr)
        return;
    if (p_msg->ChildId == p_pv->GetId())
    {
        if (!p_pv->GetChecked())
            return;
        for (int i = 0; i < s_nBoxNum; ++i)
            if (i != UPWAutoTraceParameterData::PV && m_apCheckBox[i] != nullptr)
                m_apCheckBox[i]->SetChecked(false);
        return;
    }
    if (p_msg->WParam != 0)
        p_pv->SetChecked(false);
}
