#include "UCARPWParameterDlg_UIBuilder.h"

#include "PWSwitchFormLayout.h"
#include "UCARPWParameterDlg.h"
#include "UFormBuildTools.h"
#include "ULabel.h"

namespace
{
using pw_switch_form::BoxSpec;

// In creation order; a box's index is its mask bit (switch minus 19). The
// result label comes between the diameter and the SVV box.
constexpr int kBoxesBeforeLabel = 11;
constexpr BoxSpec kBoxes[UCARPWParameterDlg::s_nBoxNum] = {
    {"CheckBoxVmax", "VMax", 0, 1, 2, 1},   {"CheckBoxPGmean", "PGmean", 2, 2, 1, 4},
    {"CheckBoxHR", "HR", 4, 2, 2, 5},       {"CheckBoxCI", "CI", 8, 3, 2, 8},
    {"CheckBoxVmean", "VMean", 1, 1, 3, 2}, {"CheckBoxPGmax", "PGmax", 3, 1, 4, 3},
    {"CheckBoxSV", "SV", 6, 2, 4, 6},       {"CheckBoxVTI", "VTI", 5, 2, 3, 7},
    {"CheckBoxSI", "SI", 7, 3, 1, -1},      {"CheckBoxCO", "CO", 9, 3, 3, -1},
    {"CheckBoxDiam", "Diam#1", 10, 1, 1, -1}, {"CheckBoxSVV", "SVV", 11, 3, 4, -1},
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
    namespace L = pw_switch_form;
    UCARPWParameterDlg* p_dlg = p_builder->m_pForm;
    UCtrlAbstractFactory* p_factory = p_builder->m_pCtrlFactory;
    const L::Frame frame = L::MakeFrame(p_factory, p_dlg, 1311, "Keen VTI", 10);
    p_dlg->m_pOkBtn = p_builder->m_pOkBtn = frame.pOk;
    p_dlg->m_pCancelBtn = p_builder->m_pCancelBtn = frame.pCancel;
    p_dlg->m_pDefaultBtn = p_builder->m_pDefaultBtn = frame.pDefault;
    p_dlg->m_pGroupBox = p_builder->m_pGroupBox = frame.pGroup;
    auto make_box = [&](const BoxSpec& spec) {
        p_dlg->m_apCheckBox[spec.nIndex] = p_builder->m_apCheckBox[spec.nIndex] =
            L::MakeBox(p_factory, frame.pGroup, spec);
    };
    for (int i = 0; i < kBoxesBeforeLabel; ++i)
        make_box(kBoxes[i]);
    p_dlg->m_pResultLabel = p_builder->m_pResultLabel = L::MakeResultLabel(p_factory, frame.pGroup, "Keen VTI Result");
    for (int i = kBoxesBeforeLabel; i < UCARPWParameterDlg::s_nBoxNum; ++i)
        make_box(kBoxes[i]);
}

void UCARPWParameterDlg_UIBuilder::Wire()
{
    pw_switch_form::Wire(m_pForm, m_apCheckBox, m_pOkBtn, m_pCancelBtn, m_pDefaultBtn);
}

bool UCARPWParameterDlg_UIBuilder::DispatchByName(const char*) { return false; }

void UCARPWParameterDlg_UIBuilder::BindBuddy(UGraphObject* p_buddy)
{
    if (p_buddy != nullptr)
        UFormBuildTools::BindRoles(m_pForm, p_buddy, kBuddyRoles);
}
