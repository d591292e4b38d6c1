#include "UPWParameterDlg_UIBuilder.h"

#include "UButton.h"
#include "UCheckBox.h"
#include "UFormBuildTools.h"
#include "UGroupBox.h"
#include "ULabel.h"
#include "UMeasFormMessages.h"
#include "UPWParameterDlg.h"

namespace
{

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

// In pairing order, by graph-object name.
constexpr const char* kBuddyRoles[] = {
    "OkButton",      "CancelButton",   "SetDefaultButton", "CheckBoxPS",     "CheckBoxPPG",     "CheckBoxTAMAX",
    "CheckBoxVTI",   "CheckBoxPI",     "CheckBoxSD",       "CheckBoxDT",     "CheckBoxED",      "CheckBoxDS",
    "CheckBoxHR",    "CheckBoxRI",     "CheckBoxAT",       "CheckBoxMPG",    "CheckBoxMD",      "CheckBoxPV",
    "CheckBoxTAMEAN", "CheckBoxMMPG",  "CheckBoxVOLFLOW",  "CheckBoxVOLFLOWTamean",
};
} // namespace

UPWParameterDlg_UIBuilder::UPWParameterDlg_UIBuilder()
    : m_pCtrlFactory(RudevUrudev::GetDlgCtrlFactory()), m_pForm(nullptr), m_pOkBtn(nullptr), m_pCancelBtn(nullptr),
      m_pDefaultBtn(nullptr), m_pGroupBox(nullptr), m_pResultLabel(nullptr), m_apCheckBox{}, m_nScreenSizeIndex(0),
      m_apLayout{&UPWParameterDlg_UIBuilder::Layout0}
{
}

void UPWParameterDlg_UIBuilder::Create(UGraphObject* p_owner)
{
    UFormBuildTools::RunCreator<UPWParameterDlg_UIBuilder, UPWParameterDlg>(p_owner, "UPWParameterDlg_UIBuilder");
}

void UPWParameterDlg_UIBuilder::Layout0(UPWParameterDlg_UIBuilder* p_builder)
{
    using T = UFormBuildTools;
    UPWParameterDlg* p_dlg = p_builder->m_pForm;
    p_dlg->SetWidth(1301);
    p_dlg->SetHeight(688);
    p_dlg->SetTitle(T::Tr("Auto Spectrum Calculation"));
    p_dlg->m_pOkBtn = p_builder->m_pOkBtn =
        T::Button(p_dlg, UBaseDialog::RTN_ID_OK, "OkButton", "OK", 960, 610, 151, 61);
    p_dlg->m_pCancelBtn = p_builder->m_pCancelBtn =
        T::Button(p_dlg, UBaseDialog::RTN_ID_CANCEL, "CancelButton", "Cancel", 1130, 610, 151, 61);
    p_dlg->m_pDefaultBtn = p_builder->m_pDefaultBtn =
        T::Button(p_dlg, s_nDefaultBtnId, "SetDefaultButton", "Default#04", 30, 610, 151, 61);
    p_dlg->m_pGroupBox = p_builder->m_pGroupBox =
        T::GroupBox(p_dlg, s_nGroupBoxId, "PWGroupBox", nullptr, 10, 40, 1271, 511);
    p_dlg->m_pResultLabel = p_builder->m_pResultLabel = T::Label(
        p_builder->m_pGroupBox, s_nResultLabelId, "NameResult", "Auto Spectrum Calculation Result", 20, 10, 621, 41);
    for (int i = 0; i < UPWParameterDlg::s_nBoxNum; ++i)
    {
        const BoxSpec& spec = kBoxes[i];
        p_dlg->m_apCheckBox[i] = p_builder->m_apCheckBox[i] = T::CheckBox(
            p_builder->m_pGroupBox, s_nFirstBoxId + i, spec.szName, spec.szCaption, spec.nX, spec.nY, 280, 40);
    }
}

void UPWParameterDlg_UIBuilder::Wire()
{
    for (int i = 0; i < UPWParameterDlg::s_nBoxNum; ++i)
        m_pForm->AppendChildMsgHandler(s_nFirstBoxId + i, MSG_CHECKBOX_CHANGED, &UPWParameterDlg::OnCheckBoxActived);
    for (int n_id : {static_cast<int>(UBaseDialog::RTN_ID_OK), static_cast<int>(UBaseDialog::RTN_ID_CANCEL),
                     s_nDefaultBtnId})
        m_pForm->AppendChildMsgHandler(n_id, MSG_BUTTON_CLICKED, &UPWParameterDlg::OnButtonPressed);
}

bool UPWParameterDlg_UIBuilder::DispatchByName(const char*) { return false; }

void UPWParameterDlg_UIBuilder::BindBuddy(UGraphObject* p_buddy)
{
    if (p_buddy != nullptr)
        UFormBuildTools::BindRoles(m_pForm, p_buddy, kBuddyRoles);
}
