#include "UKeenPFMeasParamDlg_UIBuilder.h"

#include "UButton.h"
#include "UCheckBox.h"
#include "UFormBuildTools.h"
#include "UGroupBox.h"
#include "UKeenPFMeasParamDlg.h"
#include "UMeasFormMessages.h"

#include <string>

namespace
{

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

// In creation order; the grid has three columns (PUD, UI, RVA; PVA, PUA,
// PVD; CSD, RSD).
constexpr BoxSpec kBoxes[] = {
    {"PUAChkBox", "PUA", 2, 320, 110, 231, 231},        {"PVAChkBox", "PVA", 3, 40, 110, 261, 261},
    {"PUDChkBox", "BSD", 0, 40, 50, 261, 251},          {"PVDChkBox", "BL Desc. Max", 1, 570, 110, 251, 251},
    {"UIChkBox", "UTA", 5, 320, 50, 221, 231},          {"RVAChkBox", "RVA", 4, 570, 50, 231, 231},
    {"CSDChkBox", "Cx-SP Dist.", 6, 40, 170, 261, 261}, {"RSDChkBox", "RA-SP Dist.", 7, 320, 170, 261, 231},
};

// In pairing order, by graph-object name.
constexpr const char* kBuddyRoles[] = {
    "OKButton",      "CancelButton",  "PUAChkBox",     "PVAChkBox",     "PUDChkBox",     "PVDChkBox",
    "UIChkBox",      "RVAChkBox",     "CSDChkBox",     "RSDChkBox",     "ValsPUAChkBox", "ValsPVAChkBox",
    "ValsPUDChkBox", "ValsPVDChkBox", "ValsUIChkBox",  "ValsRVAChkBox", "ValsCSDChkBox", "ValsRSDChkBox",
};
} // namespace

UKeenPFMeasParamDlg_UIBuilder::UKeenPFMeasParamDlg_UIBuilder()
    : m_pCtrlFactory(RudevUrudev::GetDlgCtrlFactory()), m_pForm(nullptr), m_pOkBtn(nullptr), m_pCancelBtn(nullptr),
      m_pRestGroup(nullptr), m_pValsGroup(nullptr), m_apRestBox{}, m_apValsBox{}, m_nScreenSizeIndex(0),
      m_apLayout{&UKeenPFMeasParamDlg_UIBuilder::Layout0}
{
}

void UKeenPFMeasParamDlg_UIBuilder::Create(UGraphObject* p_owner)
{
    UFormBuildTools::RunCreator<UKeenPFMeasParamDlg_UIBuilder, UKeenPFMeasParamDlg>(p_owner,
                                                                                    "UKeenPFMeasParamDlg_UIBuilder");
}

void UKeenPFMeasParamDlg_UIBuilder::Layout0(UKeenPFMeasParamDlg_UIBuilder* p_builder)
{
    using T = UFormBuildTools;
    using F = UCtrlAbstractFactory;
    UKeenPFMeasParamDlg* p_dlg = p_builder->m_pForm;
    UCtrlAbstractFactory* p_factory = p_builder->m_pCtrlFactory;
    p_dlg->SetWidth(868);
    p_dlg->SetHeight(637);
    p_dlg->SetTitle(T::Tr("KeenPF Measure"));
    p_dlg->m_pOkBtn = p_builder->m_pOkBtn =
        T::Make(&F::CreateButton, p_factory, p_dlg, "OKButton", "OK", 500, 560, 161, 61, 1);
    p_dlg->m_pCancelBtn = p_builder->m_pCancelBtn =
        T::Make(&F::CreateButton, p_factory, p_dlg, "CancelButton", "Cancel", 680, 560, 161, 61, 2);
    // The rest group above the Valsalva group, each with its eight boxes.
    p_builder->m_pRestGroup =
        T::Make(&F::CreateGroupBox, p_factory, p_dlg, "ParamGroupBox_Rest", "Pelvic_Rest", 20, 70, 821, 221);
    for (const BoxSpec& spec : kBoxes)
        p_dlg->m_apRestBox[spec.nFlag] = p_builder->m_apRestBox[spec.nFlag] =
            T::Make(&F::CreateCheckBox, p_factory, p_builder->m_pRestGroup, spec.szName, spec.szCaption, spec.nX,
                    spec.nY, spec.nRestWidth, 46);
    p_builder->m_pValsGroup =
        T::Make(&F::CreateGroupBox, p_factory, p_dlg, "ParamGroupBox_Vals", "Pelvic_Valsalva", 20, 320, 821, 221);
    for (const BoxSpec& spec : kBoxes)
    {
        const std::string str_vals_name = std::string("Vals") + spec.szName;
        p_dlg->m_apValsBox[spec.nFlag] = p_builder->m_apValsBox[spec.nFlag] =
            T::Make(&F::CreateCheckBox, p_factory, p_builder->m_pValsGroup, str_vals_name.c_str(), spec.szCaption,
                    spec.nX, spec.nY, spec.nValsWidth, 46);
    }
}

void UKeenPFMeasParamDlg_UIBuilder::Wire()
{
    for (UButton* p_button : {m_pCancelBtn, m_pOkBtn})
        if (p_button != nullptr)
            m_pForm->AppendChildMsgHandler(p_button->GetId(), MSG_BUTTON_CLICKED,
                                           &UKeenPFMeasParamDlg::OnButtonPressed);
    for (const BoxSpec& spec : kBoxes)
        for (UCheckBox* p_box : {m_apRestBox[spec.nFlag], m_apValsBox[spec.nFlag]})
            if (p_box != nullptr)
                m_pForm->AppendChildMsgHandler(p_box->GetId(), MSG_CHECKBOX_CHANGED,
                                               &UKeenPFMeasParamDlg::OnCheckBoxActived);
}

bool UKeenPFMeasParamDlg_UIBuilder::DispatchByName(const char*) { return false; }

void UKeenPFMeasParamDlg_UIBuilder::BindBuddy(UGraphObject* p_buddy)
{
    if (p_buddy != nullptr)
        UFormBuildTools::BindRoles(m_pForm, p_buddy, kBuddyRoles);
}
