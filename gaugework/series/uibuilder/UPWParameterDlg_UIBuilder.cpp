#include "UPWParameterDlg_UIBuilder.h"

#include "UButton.h"
#include "UCheckBox.h"
#include "UException.h"
#include "UFormBuildTools.h"
#include "UGroupBox.h"
#include "ULabel.h"
#include "UPWParameterDlg.h"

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

// By switch number.
constexpr BoxSpec kBoxes[UPWParameterDlg::s_nBoxNum] = {
    {"CheckBoxPS", "PS", 30, 80},
    {"CheckBoxED", "ED", 340, 80},
    {"CheckBoxMD", "MD", 650, 80},
    {"CheckBoxTAMAX", "TAMAX", 30, 160},
    {"CheckBoxPPG", "PPG", 960, 80},
    {"CheckBoxMPG", "MPG", 340, 240},
    {"CheckBoxVTI", "VTI", 960, 240},
    {"CheckBoxPI", "PI", 960, 320},
    {"CheckBoxRI", "RI", 30, 400},
    {"CheckBoxSD", "S/D", 340, 320},
    {"CheckBoxDS", "D/S", 650, 320},
    {"CheckBoxAT", "AT", 30, 320},
    {"CheckBoxDT", "DT", 30, 240},
    {"CheckBoxTAMEAN", "TAMEAN", 650, 160},
    {"CheckBoxMMPG", "MMPG", 650, 240},
    {"CheckBoxHR", "HR", 650, 400},
    {"CheckBoxPV", "PV#04", 340, 400},
    {"CheckBoxVOLFLOW", "Vol Flow(Tamax)", 340, 160},
    {"CheckBoxVOLFLOWTamean", "Vol Flow(Tamean)", 960, 160},
};
} // namespace

void UPWParameterDlg_UIBuilder::Create(UGraphObject* p_owner)
{
    auto* p_dlg = dynamic_cast<UPWParameterDlg*>(p_owner);
    if (p_dlg == nullptr)
    {
        UException::Assert("p_dlg", "UPWParameterDlg_UIBuilder", __FILE__, __LINE__);
        return;
    }
    using T = UFormBuildTools;
    p_dlg->SetWidth(1301);
    p_dlg->SetHeight(688);
    p_dlg->SetTitle(T::Tr("Auto Spectrum Calculation"));
    p_dlg->m_pOkBtn = T::Button(p_dlg, UBaseDialog::RTN_ID_OK, "OkButton", "OK", 960, 610, 151, 61);
    p_dlg->m_pCancelBtn = T::Button(p_dlg, UBaseDialog::RTN_ID_CANCEL, "CancelButton", "Cancel", 1130, 610, 151, 61);
    p_dlg->m_pDefaultBtn = T::Button(p_dlg, s_nDefaultBtnId, "SetDefaultButton", "Default#04", 30, 610, 151, 61);
    p_dlg->m_pGroupBox = T::GroupBox(p_dlg, s_nGroupBoxId, "PWGroupBox", nullptr, 10, 40, 1271, 511);
    p_dlg->m_pResultLabel = T::Label(p_dlg->m_pGroupBox, s_nResultLabelId, "NameResult",
                                     "Auto Spectrum Calculation Result", 20, 10, 621, 41);
    for (int i = 0; i < UPWParameterDlg::s_nBoxNum; ++i)
    {
        const BoxSpec& spec = kBoxes[i];
        p_dlg->m_apCheckBox[i] =
            T::CheckBox(p_dlg->m_pGroupBox, s_nFirstBoxId + i, spec.szName, spec.szCaption, spec.nX, spec.nY, 280, 40);
        p_dlg->AppendChildMsgHandler(s_nFirstBoxId + i, kMsgCheckBoxToggled, &UPWParameterDlg::OnCheckBoxActived);
    }
    for (int n_id : {static_cast<int>(UBaseDialog::RTN_ID_OK), static_cast<int>(UBaseDialog::RTN_ID_CANCEL),
                     s_nDefaultBtnId})
        p_dlg->AppendChildMsgHandler(n_id, kMsgButtonPressed, &UPWParameterDlg::OnButtonPressed);
    p_dlg->SetUIBuilder(new UPWParameterDlg_UIBuilder());
}

// The form registers no named handlers.
bool UPWParameterDlg_UIBuilder::DispatchByName(const char*) { return false; }

void UPWParameterDlg_UIBuilder::BindBuddy(UGraphObject*) {}
