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
    // The dialog's mask bit (switch minus 19).
    int nBit;
    // Row and column of the group's grid, from 1.
    short nRow;
    short nColumn;
    // -1: the form gives none.
    int nFocus;
};

// In creation order; the result label comes between the diameter and the
// SVV box.
constexpr int kBoxesBeforeLabel = 11;
constexpr BoxSpec kBoxes[UCARPWParameterDlg::s_nBoxNum] = {
    {"CheckBoxVmax", "VMax", 0, 1, 2, 1},   {"CheckBoxPGmean", "PGmean", 2, 2, 1, 4},
    {"CheckBoxHR", "HR", 4, 2, 2, 5},       {"CheckBoxCI", "CI", 8, 3, 2, 8},
    {"CheckBoxVmean", "VMean", 1, 1, 3, 2}, {"CheckBoxPGmax", "PGmax", 3, 1, 4, 3},
    {"CheckBoxSV", "SV", 6, 2, 4, 6},       {"CheckBoxVTI", "VTI", 5, 2, 3, 7},
    {"CheckBoxSI", "SI", 7, 3, 1, -1},      {"CheckBoxCO", "CO", 9, 3, 3, -1},
    {"CheckBoxDiam", "Diam#1", 10, 1, 1, -1}, {"CheckBoxSVV", "SVV", 11, 3, 4, -1},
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
    "OkButton",     "CancelButton", "SetDefaultButton", "PWGroupBox", "CheckBoxVmax",  "CheckBoxPGmean",
    "CheckBoxHR",   "CheckBoxCI",   "CheckBoxVmean",    "CheckBoxPGmax", "CheckBoxSV", "CheckBoxVTI",
    "CheckBoxSI",   "CheckBoxCO",   "CheckBoxDiam",     "CheckBoxSVV",
};
} // namespace

UCARPWParameterDlg_UIBuilder::UCARPWParameterDlg_UIBuilder()
    : m_pCtrlFactory(RudevUrudev::GetDlgCtrlFactory()), m_pForm(nullptr), m_pOkBtn(nullptr), m_pCancelBtn(nullptr),
      m_pDefaultBtn(nullptr), m_pGroupBox(nullptr), m_apCheckBox{}, m_pResultLabel(nullptr), m_nScreenSizeIndex(0),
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
    using F = UCtrlAbstractFactory;
    UCARPWParameterDlg* p_dlg = p_builder->m_pForm;
    UCtrlAbstractFactory* p_factory = p_builder->m_pCtrlFactory;
    p_dlg->SetWidth(1311);
    p_dlg->SetHeight(688);
    p_dlg->SetTitle(T::Tr("Keen VTI"));
    p_dlg->m_pOkBtn = p_builder->m_pOkBtn = T::Make(&F::CreateButton, p_factory, p_dlg, "OkButton", "OK", 960, 610,
                                                    kButtonWidth, kButtonHeight, 10);
    p_dlg->m_pCancelBtn = p_builder->m_pCancelBtn = T::Make(&F::CreateButton, p_factory, p_dlg, "CancelButton",
                                                            "Cancel", 1130, 610, kButtonWidth, kButtonHeight, 11);
    p_dlg->m_pDefaultBtn = p_builder->m_pDefaultBtn = T::Make(
        &F::CreateButton, p_factory, p_dlg, "SetDefaultButton", "Default#04", 30, 610, kButtonWidth, kButtonHeight, 9);
    p_dlg->m_pGroupBox = p_builder->m_pGroupBox =
        T::Make(&F::CreateGroupBox, p_factory, p_dlg, "PWGroupBox", nullptr, 10, 40, 1271, 511);
    auto make_box = [&](const BoxSpec& spec) {
        p_dlg->m_apCheckBox[spec.nBit] = p_builder->m_apCheckBox[spec.nBit] =
            T::Make(&F::CreateCheckBox, p_factory, p_builder->m_pGroupBox, spec.szName, spec.szCaption,
                    static_cast<short>(kGridX + (spec.nColumn - 1) * kColumnStep),
                    static_cast<short>(kGridY + (spec.nRow - 1) * kRowStep), kBoxWidth, kBoxHeight, spec.nFocus);
    };
    for (int i = 0; i < kBoxesBeforeLabel; ++i)
        make_box(kBoxes[i]);
    p_dlg->m_pResultLabel = p_builder->m_pResultLabel = T::Make(
        &F::CreateLabel, p_factory, p_builder->m_pGroupBox, "NameResult", "Keen VTI Result", 20, 10, 621, 41);
    for (int i = kBoxesBeforeLabel; i < UCARPWParameterDlg::s_nBoxNum; ++i)
        make_box(kBoxes[i]);
}

void UCARPWParameterDlg_UIBuilder::Wire()
{
    for (UCheckBox* p_box : m_apCheckBox)
        if (p_box != nullptr)
            m_pForm->AppendChildMsgHandler(p_box->GetId(), MSG_CHECKBOX_CHANGED,
                                           &UCARPWParameterDlg::OnCheckBoxActived);
    for (UButton* p_button : {m_pCancelBtn, m_pOkBtn, m_pDefaultBtn})
        if (p_button != nullptr)
            m_pForm->AppendChildMsgHandler(p_button->GetId(), MSG_BUTTON_CLICKED,
                                           &UCARPWParameterDlg::OnButtonPressed);
}

bool UCARPWParameterDlg_UIBuilder::DispatchByName(const char*) { return false; }

void UCARPWParameterDlg_UIBuilder::BindBuddy(UGraphObject* p_buddy)
{
    if (p_buddy != nullptr)
        UFormBuildTools::BindRoles(m_pForm, p_buddy, kBuddyRoles);
}
