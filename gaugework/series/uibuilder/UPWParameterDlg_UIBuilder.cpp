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
    // The dialog's switch number.
    int nSwitch;
    // Row and column of the group's grid, from 1.
    short nRow;
    short nColumn;
    // -1: the form gives none.
    int nFocus;
};

// In creation order.
constexpr BoxSpec kBoxes[UPWParameterDlg::s_nBoxNum] = {
    {"CheckBoxPS", "PS", 0, 1, 1, 1},
    {"CheckBoxPPG", "PPG", 4, 1, 4, 4},
    {"CheckBoxTAMAX", "TAMAX", 3, 2, 1, 5},
    {"CheckBoxVTI", "VTI", 6, 3, 4, 11},
    {"CheckBoxPI", "PI", 7, 4, 4, 15},
    {"CheckBoxSD", "S/D", 9, 4, 2, 13},
    {"CheckBoxDT", "DT", 12, 3, 1, 8},
    {"CheckBoxED", "ED", 1, 1, 2, 2},
    {"CheckBoxDS", "D/S", 10, 4, 3, 14},
    {"CheckBoxHR", "HR", 15, 5, 3, 18},
    {"CheckBoxRI", "RI", 8, 5, 1, 16},
    {"CheckBoxAT", "AT", 11, 4, 1, 12},
    {"CheckBoxMPG", "MPG", 5, 3, 2, 9},
    {"CheckBoxMD", "MD", 2, 1, 3, 3},
    {"CheckBoxPV", "PV#04", 16, 5, 2, 17},
    {"CheckBoxTAMEAN", "TAMEAN", 13, 2, 3, 6},
    {"CheckBoxMMPG", "MMPG", 14, 3, 3, 10},
    {"CheckBoxVOLFLOW", "Vol Flow(Tamax)", 17, 2, 2, 7},
    {"CheckBoxVOLFLOWTamean", "Vol Flow(Tamean)", 18, 2, 4, -1},
};

// The grid inside the group: four columns under the result label.
constexpr short kGridX = 30;
constexpr short kGridY = 80;
constexpr short kColumnStep = 310;
constexpr short kRowStep = 80;
constexpr short kBoxWidth = 280;
constexpr short kBoxHeight = 40;
constexpr short kButtonWidth = 151;
constexpr short kButtonHeight = 61;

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
      m_pDefaultBtn(nullptr), m_pGroupBox(nullptr), m_apCheckBox{}, m_pResultLabel(nullptr), m_nScreenSizeIndex(0),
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
    using F = UCtrlAbstractFactory;
    UPWParameterDlg* p_dlg = p_builder->m_pForm;
    UCtrlAbstractFactory* p_factory = p_builder->m_pCtrlFactory;
    p_dlg->SetWidth(1301);
    p_dlg->SetHeight(688);
    p_dlg->SetTitle(T::Tr("Auto Spectrum Calculation"));
    p_dlg->m_pOkBtn = p_builder->m_pOkBtn = T::Make(&F::CreateButton, p_factory, p_dlg, "OkButton", "OK", 960, 610,
                                                    kButtonWidth, kButtonHeight, 20);
    p_dlg->m_pCancelBtn = p_builder->m_pCancelBtn = T::Make(&F::CreateButton, p_factory, p_dlg, "CancelButton",
                                                            "Cancel", 1130, 610, kButtonWidth, kButtonHeight, 21);
    p_dlg->m_pDefaultBtn = p_builder->m_pDefaultBtn = T::Make(
        &F::CreateButton, p_factory, p_dlg, "SetDefaultButton", "Default#04", 30, 610, kButtonWidth, kButtonHeight, 19);
    p_dlg->m_pGroupBox = p_builder->m_pGroupBox =
        T::Make(&F::CreateGroupBox, p_factory, p_dlg, "PWGroupBox", nullptr, 10, 40, 1271, 511);
    for (const BoxSpec& spec : kBoxes)
        p_dlg->m_apCheckBox[spec.nSwitch] = p_builder->m_apCheckBox[spec.nSwitch] =
            T::Make(&F::CreateCheckBox, p_factory, p_builder->m_pGroupBox, spec.szName, spec.szCaption,
                    static_cast<short>(kGridX + (spec.nColumn - 1) * kColumnStep),
                    static_cast<short>(kGridY + (spec.nRow - 1) * kRowStep), kBoxWidth, kBoxHeight, spec.nFocus);
    p_dlg->m_pResultLabel = p_builder->m_pResultLabel = T::Make(&F::CreateLabel, p_factory, p_builder->m_pGroupBox,
                                                                "NameResult", "Auto Spectrum Calculation Result", 20,
                                                                10, 621, 41);
}

void UPWParameterDlg_UIBuilder::Wire()
{
    for (UCheckBox* p_box : m_apCheckBox)
        if (p_box != nullptr)
            m_pForm->AppendChildMsgHandler(p_box->GetId(), MSG_CHECKBOX_CHANGED, &UPWParameterDlg::OnCheckBoxActived);
    for (UButton* p_button : {m_pCancelBtn, m_pOkBtn, m_pDefaultBtn})
        if (p_button != nullptr)
            m_pForm->AppendChildMsgHandler(p_button->GetId(), MSG_BUTTON_CLICKED, &UPWParameterDlg::OnButtonPressed);
}

bool UPWParameterDlg_UIBuilder::DispatchByName(const char*) { return false; }

void UPWParameterDlg_UIBuilder::BindBuddy(UGraphObject* p_buddy)
{
    if (p_buddy != nullptr)
        UFormBuildTools::BindRoles(m_pForm, p_buddy, kBuddyRoles);
}
