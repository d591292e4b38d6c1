#include "UCARPWParameterDlg_UIBuilder.h"

#include "UButton.h"
#include "UCARPWParameterDlg.h"
#include "UCheckBox.h"
#include "UFormBuildTools.h"
#include "UGroupBox.h"
#include "ULabel.h"
#include "UMeasFormMessages.h"

namespace
{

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

// In pairing order, by graph-object name.
constexpr const char* kBuddyRoles[] = {
    "OkButton",     "CancelButton", "SetDefaultButton", "PWGroupBox", "CheckBoxVmax",  "CheckBoxPGmean",
    "CheckBoxHR",   "CheckBoxCI",   "CheckBoxVmean",    "CheckBoxPGmax", "CheckBoxSV", "CheckBoxVTI",
    "CheckBoxSI",   "CheckBoxCO",   "CheckBoxDiam",     "CheckBoxSVV",
};
} // namespace

UCARPWParameterDlg_UIBuilder::UCARPWParameterDlg_UIBuilder()
    : m_pCtrlFactory(RudevUrudev::GetDlgCtrlFactory()), m_pForm(nullptr), m_pOkBtn(nullptr), m_pCancelBtn(nullptr),
      m_pDefaultBtn(nullptr), m_pGroupBox(nullptr), m_pResultLabel(nullptr), m_apCheckBox{}, m_nScreenSizeIndex(0),
      m_apLayout{&UCARPWParameterDlg_UIBuilder::Layout0}
{
}

void UCARPWParameterDlg_UIBuilder::Create(UGraphObject* p_owner)
{
    UFormBuildTools::RunCreator<UCARPWParameterDlg_UIBuilder, UCARPWParameterDlg>(p_owner,
                                                                                  "UCARPWParameterDlg_UIBuilder");
}

void UCARPWParameterDlg_UIBuilder::Layout0(UCARPWParameterDlg_UIBuilder* p_builder)
{
    using T = UFormBuildTools;
    UCARPWParameterDlg* p_dlg = p_builder->m_pForm;
    p_dlg->SetWidth(1311);
    p_dlg->SetHeight(688);
    p_dlg->SetTitle(T::Tr("Keen VTI"));
    p_dlg->m_pOkBtn = p_builder->m_pOkBtn =
        T::Button(p_dlg, UBaseDialog::RTN_ID_OK, "OkButton", "OK", 960, 610, 151, 61);
    p_dlg->m_pCancelBtn = p_builder->m_pCancelBtn =
        T::Button(p_dlg, UBaseDialog::RTN_ID_CANCEL, "CancelButton", "Cancel", 1130, 610, 151, 61);
    p_dlg->m_pDefaultBtn = p_builder->m_pDefaultBtn =
        T::Button(p_dlg, s_nDefaultBtnId, "SetDefaultButton", "Default#04", 30, 610, 151, 61);
    p_dlg->m_pGroupBox = p_builder->m_pGroupBox =
        T::GroupBox(p_dlg, s_nGroupBoxId, "PWGroupBox", nullptr, 10, 40, 1271, 511);
    p_dlg->m_pResultLabel = p_builder->m_pResultLabel =
        T::Label(p_builder->m_pGroupBox, s_nResultLabelId, "NameResult", "Keen VTI Result", 20, 10, 621, 41);
    for (int i = 0; i < UCARPWParameterDlg::s_nBoxNum; ++i)
    {
        const BoxSpec& spec = kBoxes[i];
        p_dlg->m_apCheckBox[i] = p_builder->m_apCheckBox[i] = T::CheckBox(
            p_builder->m_pGroupBox, s_nFirstBoxId + i, spec.szName, spec.szCaption, spec.nX, spec.nY, 280, 40);
    }
}

void UCARPWParameterDlg_UIBuilder::Wire()
{
    for (int i = 0; i < UCARPWParameterDlg::s_nBoxNum; ++i)
        m_pForm->AppendChildMsgHandler(s_nFirstBoxId + i, MSG_CHECKBOX_CHANGED, &UCARPWParameterDlg::OnCheckBoxActived);
    for (int n_id : {static_cast<int>(UBaseDialog::RTN_ID_OK), static_cast<int>(UBaseDialog::RTN_ID_CANCEL),
                     s_nDefaultBtnId})
        m_pForm->AppendChildMsgHandler(n_id, MSG_BUTTON_CLICKED, &UCARPWParameterDlg::OnButtonPressed);
}

bool UCARPWParameterDlg_UIBuilder::DispatchByName(const char*) { return false; }

void UCARPWParameterDlg_UIBuilder::BindBuddy(UGraphObject* p_buddy)
{
    if (p_buddy != nullptr)
        UFormBuildTools::BindRoles(m_pForm, p_buddy, kBuddyRoles);
}
