#include "UCARPWParameterDlg_UIBuilder.h"

#include "UButton.h"
#include "UCARPWParameterDlg.h"
#include "UCheckBox.h"
#include "UException.h"
#include "UFormBuildTools.h"
#include "UGroupBox.h"
#include "ULabel.h"

namespace
{
constexpr int kMsgButtonPressed = 0x1002004;
constexpr int kMsgCheckBoxToggled = 0x1002001;

struct BoxSpec
{
    const char* szName;
    const char* szCaption;
    short nX;
    short nY;
};

// By mask bit (switch minus 19).
constexpr BoxSpec kBoxes[UCARPWParameterDlg::s_nBoxNum] = {
    {"CheckBoxVmax", "VMax", 340, 80},   {"CheckBoxVmean", "VMean", 650, 80}, {"CheckBoxPGmean", "PGmean", 30, 160},
    {"CheckBoxPGmax", "PGmax", 960, 80}, {"CheckBoxHR", "HR", 340, 160},      {"CheckBoxVTI", "VTI", 650, 160},
    {"CheckBoxSV", "SV", 960, 160},      {"CheckBoxSI", "SI", 30, 240},       {"CheckBoxCI", "CI", 340, 240},
    {"CheckBoxCO", "CO", 650, 240},      {"CheckBoxDiam", "Diam#1", 30, 80},  {"CheckBoxSVV", "SVV", 960, 240},
};
} // namespace

void UCARPWParameterDlg_UIBuilder::Create(UGraphObject* p_owner)
{
    auto* p_dlg = dynamic_cast<UCARPWParameterDlg*>(p_owner);
    if (p_dlg == nullptr)
    {
        UException::Assert("p_dlg", "UCARPWParameterDlg_UIBuilder", __FILE__, __LINE__);
        return;
    }
    using T = UFormBuildTools;
    p_dlg->SetWidth(1311);
    p_dlg->SetHeight(688);
    p_dlg->SetTitle(T::Tr("Keen VTI"));
    p_dlg->m_pOkBtn = T::Button(p_dlg, UBaseDialog::RTN_ID_OK, "OkButton", "OK", 960, 610, 151, 61);
    p_dlg->m_pCancelBtn = T::Button(p_dlg, UBaseDialog::RTN_ID_CANCEL, "CancelButton", "Cancel", 1130, 610, 151, 61);
    p_dlg->m_pDefaultBtn = T::Button(p_dlg, s_nDefaultBtnId, "SetDefaultButton", "Default#04", 30, 610, 151, 61);
    p_dlg->m_pGroupBox = T::GroupBox(p_dlg, s_nGroupBoxId, "PWGroupBox", nullptr, 10, 40, 1271, 511);
    p_dlg->m_pResultLabel =
        T::Label(p_dlg->m_pGroupBox, s_nResultLabelId, "NameResult", "Keen VTI Result", 20, 10, 621, 41);
    for (int i = 0; i < UCARPWParameterDlg::s_nBoxNum; ++i)
    {
        const BoxSpec& spec = kBoxes[i];
        p_dlg->m_apCheckBox[i] =
            T::CheckBox(p_dlg->m_pGroupBox, s_nFirstBoxId + i, spec.szName, spec.szCaption, spec.nX, spec.nY, 280, 40);
        p_dlg->AppendChildMsgHandler(s_nFirstBoxId + i, kMsgCheckBoxToggled, &UCARPWParameterDlg::OnCheckBoxActived);
    }
    for (int n_id : {static_cast<int>(UBaseDialog::RTN_ID_OK), static_cast<int>(UBaseDialog::RTN_ID_CANCEL),
                     s_nDefaultBtnId})
        p_dlg->AppendChildMsgHandler(n_id, kMsgButtonPressed, &UCARPWParameterDlg::OnButtonPressed);
    p_dlg->SetUIBuilder(new UCARPWParameterDlg_UIBuilder());
}

// The form registers no named handlers.
bool UCARPWParameterDlg_UIBuilder::DispatchByName(const char*) { return false; }

void UCARPWParameterDlg_UIBuilder::BindBuddy(UGraphObject*) {}
