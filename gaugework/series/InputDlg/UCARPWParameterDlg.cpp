/*
 * Copies a block of switches between the parameter set m_pParam and the check boxes. SetUI carries
 * switches to boxes and SaveUI carries boxes to switches; both answer false without a parameter
 * set. A toggled box is saved into the set at once, while the parameter manager receives the set
 * on OK or when it is stored as the default.
 */
#include "UCARPWParameterDlg.h"

#include "UButton.h"
#include "UCheckBox.h"
#include "UChildMessage.h"
#include "ULabel.h"
#include "UMessage.h"
#include "UPWAutoCalcParamMng.h"

namespace
{
constexpr int kMsgCheckBoxToggled = 0x1002001;
constexpr int kFirst = UPWAutoTraceParameterData::s_nKeenFirst;
// General switches the Keen VTI results replace while this dialog's set is
// kept.
constexpr int kClearedGeneral[] = {UPWAutoTraceParameterData::MD,     UPWAutoTraceParameterData::PPG,
                                   UPWAutoTraceParameterData::SD,     UPWAutoTraceParameterData::DS,
                                   UPWAutoTraceParameterData::AT,     UPWAutoTraceParameterData::TAMEAN,
                                   UPWAutoTraceParameterData::MMPG,   UPWAutoTraceParameterData::PV};
// Shown at construction whatever the form left them as.
constexpr int kShownLater[] = {UPWAutoTraceParameterData::KeenSV - kFirst, UPWAutoTraceParameterData::KeenSI - kFirst,
                               UPWAutoTraceParameterData::KeenCI - kFirst, UPWAutoTraceParameterData::KeenCO - kFirst,
                               UPWAutoTraceParameterData::KeenFurther - kFirst};
} // namespace

UMeasPresetPageTools::ViewCreator UCARPWParameterDlg::m_pViewCreator = nullptr;

UCARPWParameterDlg::UCARPWParameterDlg(int n_id, short n_x, short n_y, short n_width, short n_height,
                                       const UGUID& exam_mode, UCtrlAbstractFactory* p_factory)
    : UPWSwitchDlgBase(n_id, n_x, n_y, n_width, n_height, exam_mode, p_factory)
{
    UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "UCARPWParameterDlg");
    // The view hook has to run first, because it supplies the boxes; a box the view lacks stays
    // null and is skipped here and in the copy loops.
    for (int n_bit : kShownLater)
        if (m_apCheckBox[n_bit] != nullptr)
            m_apCheckBox[n_bit]->Show();
    Start();
}

UCheckBox* UCARPWParameterDlg::GetCheckBox(int n_bit) const
{
    return n_bit >= 0 && n_bit < s_nBoxNum ? m_apCheckBox[n_bit] : nullptr;
}

bool UCARPWParameterDlg::OnCheckBoxActived(UChildMessage* p_msg)
{
    if (p_msg == nullptr || p_msg->Message != kMsgCheckBoxToggled)
        return false;
    // One toggle saves the whole block, so the general switches are cleared here too, before OK is
    // pressed.
    SaveUI();
    return true;
}

void UCARPWParameterDlg::OnOKBtnMsg()
{
    if (SaveUI())
        UPWAutoCalcParamMng::Instance()->SetVTIParam(m_pParam, false);
    UBaseDialog::OnOK();
}

bool UCARPWParameterDlg::SetUI()
{
    if (m_pParam == nullptr)
        return false;
    // Box i stands for switch kFirst + i: with the block starting at 19, box 0 shows switch 19 and
    // box 11 shows switch 30.
    for (int i = 0; i < s_nBoxNum; ++i)
        if (m_apCheckBox[i] != nullptr)
            m_apCheckBox[i]->SetChecked(m_pParam->m_aSwitch[kFirst + i] != 0);
    return true;
}

bool UCARPWParameterDlg::SaveUI()
{
    if (m_pParam == nullptr)
        return false;
    // A switch without a box keeps its value instead of being cleared.
    for (int i = 0; i < s_nBoxNum; ++i)
        if (m_apCheckBox[i] != nullptr)
            m_pParam->m_aSwitch[kFirst + i] = m_apCheckBox[i]->GetChecked() ? 1 : 0;
    for (int n_switch : kClearedGeneral)
        m_pParam->m_aSwitch[n_switch] = 0;
    return true;
}

void UCARPWParameterDlg::Refresh()
{
    // The cached mask, or the preset-info accessor's while none is cached.
    UPWAutoCalcParamMng::Instance()->GetVTIParam(m_pParam, false);
    SetUI();
}

bool UCARPWParameterDlg::SetDefaultPresetParameter()
{
    if (!SaveUI())
        return false;
    UPWAutoCalcParamMng::Instance()->SetVTIParam(m_pParam, true);
    // Set after the store call, so a failed SaveUI leaves the flag as it was.
    m_bDefaultStored = true;
    return true;
}
