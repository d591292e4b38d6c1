#include "UKeenPFMeasParamHideDlg_UIBuilder.h"

#include "UButton.h"
#include "UCheckBox.h"
#include "UFormBuildTools.h"
#include "UGroupBox.h"
#include "UKeenPFMeasParamHideDlg.h"
#include "UMeasFormMessages.h"

namespace
{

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

// In pairing order, by graph-object name.
constexpr const char* kBuddyRoles[] = {
    "OKButton", "CancelButton", "PUAChkBox", "PVAChkBox", "PUDChkBox",
    "PVDChkBox", "UIChkBox",    "RVAChkBox", "CSDChkBox", "RSDChkBox",
};
} // namespace

UKeenPFMeasParamHideDlg_UIBuilder::UKeenPFMeasParamHideDlg_UIBuilder()
    : m_pCtrlFactory(RudevUrudev::GetDlgCtrlFactory()), m_pForm(nullptr), m_pOkBtn(nullptr), m_pCancelBtn(nullptr),
      m_pGroupBox(nullptr), m_apBox{}, m_nScreenSizeIndex(0), m_apLayout{&UKeenPFMeasParamHideDlg_UIBuilder::Layout0}
{
}

void UKeenPFMeasParamHideDlg_UIBuilder::Create(UGraphObject* p_owner)
{
    UFormBuildTools::RunCreator<UKeenPFMeasParamHideDlg_UIBuilder, UKeenPFMeasParamHideDlg>(
        p_owner, "UKeenPFMeasParamHideDlg_UIBuilder");
}

void UKeenPFMeasParamHideDlg_UIBuilder::Layout0(UKeenPFMeasParamHideDlg_UIBuilder* p_builder)
{
    using T = UFormBuildTools;
    UKeenPFMeasParamHideDlg* p_dlg = p_builder->m_pForm;
    p_dlg->SetWidth(863);
    p_dlg->SetHeight(567);
    p_dlg->SetTitle(T::Tr("KeenPF Measure"));
    p_dlg->m_pOkBtn = p_builder->m_pOkBtn =
        T::Button(p_dlg, UBaseDialog::RTN_ID_OK, "OKButton", "OK", 500, 480, 161, 61);
    p_dlg->m_pCancelBtn = p_builder->m_pCancelBtn =
        T::Button(p_dlg, UBaseDialog::RTN_ID_CANCEL, "CancelButton", "Cancel", 680, 480, 161, 61);
    UGroupBox* p_group = p_builder->m_pGroupBox =
        T::GroupBox(p_dlg, s_nGroupBoxId, "ParamGroupBox", "Meas Parameters", 20, 70, 821, 371);
    for (const BoxSpec& spec : kBoxes)
        p_dlg->m_apBox[spec.nFlag] = p_builder->m_apBox[spec.nFlag] = T::CheckBox(
            p_group, s_nFirstBoxId + spec.nFlag, spec.szName, spec.szCaption, spec.nX, spec.nY, spec.nWidth, 46);
}

void UKeenPFMeasParamHideDlg_UIBuilder::Wire()
{
    for (const BoxSpec& spec : kBoxes)
        m_pForm->AppendChildMsgHandler(s_nFirstBoxId + spec.nFlag, MSG_CHECKBOX_CHANGED,
                                       &UKeenPFMeasParamHideDlg::OnCheckBoxActived);
    for (int n_id : {static_cast<int>(UBaseDialog::RTN_ID_OK), static_cast<int>(UBaseDialog::RTN_ID_CANCEL)})
        m_pForm->AppendChildMsgHandler(n_id, MSG_BUTTON_CLICKED, &UKeenPFMeasParamHideDlg::OnButtonPressed);
}

bool UKeenPFMeasParamHideDlg_UIBuilder::DispatchByName(const char*) { return false; }

void UKeenPFMeasParamHideDlg_UIBuilder::BindBuddy(UGraphObject* p_buddy)
{
    if (p_buddy != nullptr)
        UFormBuildTools::BindRoles(m_pForm, p_buddy, kBuddyRoles);
}
