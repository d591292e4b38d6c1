#include "UKeenPFMeasParamDlg_UIBuilder.h"

#include "UButton.h"
#include "UCheckBox.h"
#include "UException.h"
#include "UFormBuildTools.h"
#include "UGroupBox.h"
#include "UKeenPFMeasParamDlg.h"

#include <string>

namespace
{
constexpr int kMsgButtonPressed = 0x1002004;
constexpr int kMsgCheckBoxToggled = 0x1002001;

struct BoxSpec
{
    const char* szName;
    const char* szCaption;
    int nFlag;
    short nX;
    short nY;
    short nRestWidth;
    short nValsWidth;
};

constexpr BoxSpec kBoxes[] = {
    {"PUDChkBox", "BSD", 0, 40, 50, 261, 251},          {"UIChkBox", "UTA", 5, 320, 50, 221, 231},
    {"RVAChkBox", "RVA", 4, 570, 50, 231, 231},         {"PVAChkBox", "PVA", 3, 40, 110, 261, 261},
    {"PUAChkBox", "PUA", 2, 320, 110, 231, 231},        {"PVDChkBox", "BL Desc. Max", 1, 570, 110, 251, 251},
    {"CSDChkBox", "Cx-SP Dist.", 6, 40, 170, 261, 261}, {"RSDChkBox", "RA-SP Dist.", 7, 320, 170, 261, 231},
};
} // namespace

void UKeenPFMeasParamDlg_UIBuilder::Create(UGraphObject* p_owner)
{
    auto* p_dlg = dynamic_cast<UKeenPFMeasParamDlg*>(p_owner);
    if (p_dlg == nullptr)
    {
        UException::Assert("p_dlg", "UKeenPFMeasParamDlg_UIBuilder", __FILE__, __LINE__);
        return;
    }
    using T = UFormBuildTools;
    p_dlg->SetWidth(868);
    p_dlg->SetHeight(637);
    p_dlg->SetTitle(T::Tr("KeenPF Measure"));
    p_dlg->m_pOkBtn = T::Button(p_dlg, UBaseDialog::RTN_ID_OK, "OKButton", "OK", 500, 560, 161, 61);
    p_dlg->m_pCancelBtn = T::Button(p_dlg, UBaseDialog::RTN_ID_CANCEL, "CancelButton", "Cancel", 680, 560, 161, 61);
    UGroupBox* p_rest = T::GroupBox(p_dlg, s_nRestGroupId, "ParamGroupBox_Rest", "Pelvic_Rest", 20, 70, 821, 221);
    UGroupBox* p_vals =
        T::GroupBox(p_dlg, s_nValsGroupId, "ParamGroupBox_Vals", "Pelvic_Valsalva", 20, 320, 821, 221);
    for (const BoxSpec& spec : kBoxes)
    {
        const int n_rest_id = s_nFirstBoxId + spec.nFlag;
        const int n_vals_id = s_nFirstValsBoxId + spec.nFlag;
        p_dlg->m_apRestBox[spec.nFlag] =
            T::CheckBox(p_rest, n_rest_id, spec.szName, spec.szCaption, spec.nX, spec.nY, spec.nRestWidth, 46);
        const std::string str_vals_name = std::string("Vals") + spec.szName;
        p_dlg->m_apValsBox[spec.nFlag] = T::CheckBox(p_vals, n_vals_id, str_vals_name.c_str(), spec.szCaption,
                                                     spec.nX, spec.nY, spec.nValsWidth, 46);
        p_dlg->AppendChildMsgHandler(n_rest_id, kMsgCheckBoxToggled, &UKeenPFMeasParamDlg::OnCheckBoxActived);
        p_dlg->AppendChildMsgHandler(n_vals_id, kMsgCheckBoxToggled, &UKeenPFMeasParamDlg::OnCheckBoxActived);
    }
    for (int n_id : {static_cast<int>(UBaseDialog::RTN_ID_OK), static_cast<int>(UBaseDialog::RTN_ID_CANCEL)})
        p_dlg->AppendChildMsgHandler(n_id, kMsgButtonPressed, &UKeenPFMeasParamDlg::OnButtonPressed);
    p_dlg->SetUIBuilder(new UKeenPFMeasParamDlg_UIBuilder());
}

// The form registers no named handlers.
bool UKeenPFMeasParamDlg_UIBuilder::DispatchByName(const char*) { return false; }

void UKeenPFMeasParamDlg_UIBuilder::BindBuddy(UGraphObject*) {}
