#include "UKeenPFMeasParamHideDlg_UIBuilder.h"

#include "UButton.h"
#include "UCheckBox.h"
#include "UException.h"
#include "UFormBuildTools.h"
#include "UGroupBox.h"
#include "UKeenPFMeasParamHideDlg.h"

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
    short nWidth;
};

constexpr BoxSpec kBoxes[] = {
    {"PUDChkBox", "BSD", 0, 40, 70, 251},          {"UIChkBox", "UTA", 5, 320, 70, 221},
    {"RVAChkBox", "RVA", 4, 570, 70, 241},         {"PVAChkBox", "PVA", 3, 40, 170, 251},
    {"PUAChkBox", "PUA", 2, 320, 170, 221},        {"PVDChkBox", "BL Desc. Max", 1, 570, 170, 241},
    {"CSDChkBox", "Cx-SP Dist.", 6, 40, 270, 241}, {"RSDChkBox", "RA-SP Dist.", 7, 320, 270, 241},
};
} // namespace

void UKeenPFMeasParamHideDlg_UIBuilder::Create(UGraphObject* p_owner)
{
    auto* p_dlg = dynamic_cast<UKeenPFMeasParamHideDlg*>(p_owner);
    if (p_dlg == nullptr)
    {
        UException::Assert("p_dlg", "UKeenPFMeasParamHideDlg_UIBuilder", __FILE__, __LINE__);
        return;
    }
    using T = UFormBuildTools;
    p_dlg->SetWidth(863);
    p_dlg->SetHeight(567);
    p_dlg->SetTitle(T::Tr("KeenPF Measure"));
    p_dlg->m_pOkBtn = T::Button(p_dlg, UBaseDialog::RTN_ID_OK, "OKButton", "OK", 500, 480, 161, 61);
    p_dlg->m_pCancelBtn = T::Button(p_dlg, UBaseDialog::RTN_ID_CANCEL, "CancelButton", "Cancel", 680, 480, 161, 61);
    UGroupBox* p_group = T::GroupBox(p_dlg, s_nGroupBoxId, "ParamGroupBox", "Meas Parameters", 20, 70, 821, 371);
    for (const BoxSpec& spec : kBoxes)
    {
        const int n_id = s_nFirstBoxId + spec.nFlag;
        p_dlg->m_apBox[spec.nFlag] =
            T::CheckBox(p_group, n_id, spec.szName, spec.szCaption, spec.nX, spec.nY, spec.nWidth, 46);
        p_dlg->AppendChildMsgHandler(n_id, kMsgCheckBoxToggled, &UKeenPFMeasParamHideDlg::OnCheckBoxActived);
    }
    for (int n_id : {static_cast<int>(UBaseDialog::RTN_ID_OK), static_cast<int>(UBaseDialog::RTN_ID_CANCEL)})
        p_dlg->AppendChildMsgHandler(n_id, kMsgButtonPressed, &UKeenPFMeasParamHideDlg::OnButtonPressed);
    p_dlg->SetUIBuilder(new UKeenPFMeasParamHideDlg_UIBuilder());
}

// The form registers no named handlers.
bool UKeenPFMeasParamHideDlg_UIBuilder::DispatchByName(const char*) { return false; }

void UKeenPFMeasParamHideDlg_UIBuilder::BindBuddy(UGraphObject*) {}
