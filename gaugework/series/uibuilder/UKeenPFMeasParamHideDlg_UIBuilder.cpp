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
    // -1: the form gives none.
    int nFocus;
};

// In creation order; the grid has three columns (PUD, UI, RVA; PVA, PUA,
// PVD; CSD, RSD).
constexpr BoxSpec kBoxes[] = {
    {"PUAChkBox", "PUA", 2, 320, 170, 221, 1},         {"PVAChkBox", "PVA", 3, 40, 170, 251, 4},
    {"PUDChkBox", "BSD", 0, 40, 70, 251, 2},           {"PVDChkBox", "BL Desc. Max", 1, 570, 170, 241, 3},
    {"UIChkBox", "UTA", 5, 320, 70, 221, 5},           {"RVAChkBox", "RVA", 4, 570, 70, 241, 6},
    {"CSDChkBox", "Cx-SP Dist.", 6, 40, 270, 241, -1}, {"RSDChkBox", "RA-SP Dist.", 7, 320, 270, 241, -1},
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
    using F = UCtrlAbstractFactory;
    UKeenPFMeasParamHideDlg* p_dlg = p_builder->m_pForm;
    UCtrlAbstractFactory* p_factory = p_builder->m_pCtrlFactory;
    p_dlg->SetWidth(863);
    p_dlg->SetHeight(567);
    p_dlg->SetTitle(T::Tr("KeenPF Measure"));
    p_dlg->m_pOkBtn = p_builder->m_pOkBtn =
        T::Make(&F::CreateButton, p_factory, p_dlg, "OKButton", "OK", 500, 480, 161, 61, 7);
    p_dlg->m_pCancelBtn = p_builder->m_pCancelBtn =
        T::Make(&F::CreateButton, p_factory, p_dlg, "CancelButton", "Cancel", 680, 480, 161, 61, 8);
    p_builder->m_pGroupBox =
        T::Make(&F::CreateGroupBox, p_factory, p_dlg, "ParamGroupBox", "Meas Parameters", 20, 70, 821, 371);
    for (const BoxSpec& spec : kBoxes)
        p_dlg->m_apBox[spec.nFlag] = p_builder->m_apBox[spec.nFlag] =
            T::Make(&F::CreateCheckBox, p_factory, p_builder->m_pGroupBox, spec.szName, spec.szCaption, spec.nX,
                    spec.nY, spec.nWidth, 46, spec.nFocus);
}

void UKeenPFMeasParamHideDlg_UIBuilder::Wire()
{
    for (UButton* p_button : {m_pOkBtn, m_pCancelBtn})
        if (p_button != nullptr)
            m_pForm->AppendChildMsgHandler(p_button->GetId(), MSG_BUTTON_CLICKED,
                                           &UKeenPFMeasParamHideDlg::OnButtonPressed);
    for (const BoxSpec& spec : kBoxes)
        if (UCheckBox* p_box = m_apBox[spec.nFlag])
            m_pForm->AppendChildMsgHandler(p_box->GetId(), MSG_CHECKBOX_CHANGED,
                                           &UKeenPFMeasParamHideDlg::OnCheckBoxActived);
}

bool UKeenPFMeasParamHideDlg_UIBuilder::DispatchByName(const char*) { return false; }

void UKeenPFMeasParamHideDlg_UIBuilder::BindBuddy(UGraphObject* p_buddy)
{
    if (p_buddy != nullptr)
        UFormBuildTools::BindRoles(m_pForm, p_buddy, kBuddyRoles);
}
