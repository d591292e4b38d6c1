/*
 * Builds the form of the spectrum parameter dialog from a table of nineteen check boxes and the
 * shared switch-form helpers. Layout0 makes the frame first, because the boxes and the result
 * label are placed in its group box. Each widget pointer goes to both the builder and the dialog,
 * and Wire later binds from the builder's copies. BindBuddy works from a separate list of role
 * names, which repeats the box names of the table.
 */
#include "UPWParameterDlg_UIBuilder.h"

#include "PWSwitchFormLayout.h"
#include "UFormBuildTools.h"
#include "ULabel.h"
#include "UPWParameterDlg.h"

namespace
{
using pw_switch_form::BoxSpec;

// In creation order; a box's index is its switch number.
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

// In pairing order, by graph-object name.
constexpr const char* kBuddyRoles[] = {
    "OkButton",      "CancelButton",   "SetDefaultButton", "CheckBoxPS",     "CheckBoxPPG",     "CheckBoxTAMAX",
    "CheckBoxVTI",   "CheckBoxPI",     "CheckBoxSD",       "CheckBoxDT",     "CheckBoxED",      "CheckBoxDS",
    "CheckBoxHR",    "CheckBoxRI",     "CheckBoxAT",       "CheckBoxMPG",    "CheckBoxMD",      "CheckBoxPV",
    "CheckBoxTAMEAN", "CheckBoxMMPG",  "CheckBoxVOLFLOW",  "CheckBoxVOLFLOWTamean",
};
} // namespace

// All box slots start null and are filled by Layout0, which needs the form to be set by then.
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
    namespace L = pw_switch_form;
    UPWParameterDlg* p_dlg = p_builder->m_pForm;
    UCtrlAbstractFactory* p_factory = p_builder->m_pCtrlFactory;
    const L::Frame frame = L::MakeFrame(p_factory, p_dlg, 1301, "Auto Spectrum Calculation", 20);
    p_dlg->m_pOkBtn = p_builder->m_pOkBtn = frame.pOk;
    p_dlg->m_pCancelBtn = p_builder->m_pCancelBtn = frame.pCancel;
    p_dlg->m_pDefaultBtn = p_builder->m_pDefaultBtn = frame.pDefault;
    p_dlg->m_pGroupBox = p_builder->m_pGroupBox = frame.pGroup;
    // The loop runs in creation order but stores by switch number: the second row, PPG, has index
    // 4 and lands in slot 4, not slot 1. The indexes run from 0 to 18 and none occurs twice, so no
    // slot is overwritten or missed; a new row must keep to that, and does not compile unless
    // s_nBoxNum grows with it.
    for (const BoxSpec& spec : kBoxes)
        p_dlg->m_apCheckBox[spec.nIndex] = p_builder->m_apCheckBox[spec.nIndex] =
            L::MakeBox(p_factory, frame.pGroup, spec);
    p_dlg->m_pResultLabel = p_builder->m_pResultLabel =
        L::MakeResultLabel(p_factory, frame.pGroup, "Auto Spectrum Calculation Result");
}

void UPWParameterDlg_UIBuilder::Wire()
{
    // The helper receives the boxes by switch number, not in the order in which they were made.
    pw_switch_form::Wire(m_pForm, m_apCheckBox, m_pOkBtn, m_pCancelBtn, m_pDefaultBtn);
}

bool UPWParameterDlg_UIBuilder::DispatchByName(const char*) { return false; }

void UPWParameterDlg_UIBuilder::BindBuddy(UGraphObject* p_buddy)
{
    // Without a buddy nothing is paired. The pairing goes by name, so a widget renamed in the
    // layout must be renamed in the role list as well.
    if (p_buddy != nullptr)
        UFormBuildTools::BindRoles(m_pForm, p_buddy, kBuddyRoles);
}
