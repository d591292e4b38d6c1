#include "UKeenFLCParamSettingDlg_UIBuilder.h"

#include "UButton.h"
#include "UCheckBox.h"
#include "UFormBuildTools.h"
#include "UGroupBox.h"
#include "UKeenFLCParamSettingDlg.h"
#include "ULabel.h"
#include "UMeasFormMessages.h"
#include "URadioButton.h"

namespace
{

struct BoxSpec
{
    int nFlag;
    const char* szName;
    const char* szCaption;
    short nX;
    short nY;
    short nWidth;
    short nHeight;
};

// Top to bottom: the diameter box, the detection box and the sequence box;
// then the "Results" row.
constexpr BoxSpec kDetectBox = {0, "checkBox", "Enter Keen FLC tab to automatically active follicles detection and measurement",
                                60, 59, 541, 51};
constexpr BoxSpec kSequenceBox = {1, "checkBox_2", "Sequence numbers of follocles showed on the image", 60, 130, 541,
                                  20};
constexpr BoxSpec kResultBoxes[] = {
    {2, "checkBox_3", "MD#2", 60, 240, 111, 31},
    {3, "checkBox_4", "D1", 210, 240, 111, 31},
    {4, "checkBox_5", "D2", 350, 240, 81, 31},
    {5, "checkBox_6", "Vol", 480, 240, 111, 31},
};
constexpr BoxSpec kDiameterBox = {7, "checkBox_7", "Diam of follocles showed on the image", 60, 30, 541, 20};
} // namespace

UKeenFLCParamSettingDlg_UIBuilder::UKeenFLCParamSettingDlg_UIBuilder()
    : m_pCtrlFactory(RudevUrudev::GetDlgCtrlFactory()), m_pForm(nullptr), m_apFlagBox{}, m_pResultsLabel(nullptr),
      m_pDiamUnitLabel(nullptr), m_pGroupBox(nullptr), m_pCmRadio(nullptr), m_pMmRadio(nullptr), m_pOkBtn(nullptr),
      m_pCancelBtn(nullptr), m_nScreenSizeIndex(0), m_apLayout{&UKeenFLCParamSettingDlg_UIBuilder::Layout0}
{
}

void UKeenFLCParamSettingDlg_UIBuilder::Create(UGraphObject* p_owner)
{
    UFormBuildTools::RunCreator<UKeenFLCParamSettingDlg_UIBuilder, UKeenFLCParamSettingDlg>(
        p_owner, "UKeenFLCParamSettingDlg_UIBuilder");
}

void UKeenFLCParamSettingDlg_UIBuilder::Layout0(UKeenFLCParamSettingDlg_UIBuilder* p_builder)
{
    using T = UFormBuildTools;
    using F = UCtrlAbstractFactory;
    UKeenFLCParamSettingDlg* p_dlg = p_builder->m_pForm;
    UCtrlAbstractFactory* p_factory = p_builder->m_pCtrlFactory;
    auto box = [&](const BoxSpec& spec) {
        p_dlg->m_apFlagBox[spec.nFlag] = p_builder->m_apFlagBox[spec.nFlag] =
            T::Make(&F::CreateCheckBox, p_factory, p_dlg, spec.szName, spec.szCaption, spec.nX, spec.nY, spec.nWidth,
                    spec.nHeight);
    };
    p_dlg->SetWidth(641);
    p_dlg->SetHeight(463);
    p_dlg->SetTitle(T::Tr("Dialog"));
    box(kDetectBox);
    box(kSequenceBox);
    p_dlg->m_pOkBtn = p_builder->m_pOkBtn =
        T::Make(&F::CreateButton, p_factory, p_dlg, "OkBtn", "Save", 80, 400, 231, 41);
    p_dlg->m_pCancelBtn = p_builder->m_pCancelBtn =
        T::Make(&F::CreateButton, p_factory, p_dlg, "CancelBtn", "Cancel", 330, 400, 231, 41);
    for (const BoxSpec& spec : kResultBoxes)
        box(spec);
    p_dlg->m_pResultsLabel = p_builder->m_pResultsLabel =
        T::Make(&F::CreateLabel, p_factory, p_dlg, "label", "Results", 60, 200, 201, 16);
    // The unit group box is the radio buttons' parent only: the dialog
    // reads the unit from the buttons.
    p_builder->m_pGroupBox = T::Make(&F::CreateGroupBox, p_factory, p_dlg, "groupBox", nullptr, 50, 320, 321, 61);
    p_dlg->m_pCmRadio = p_builder->m_pCmRadio =
        T::Make(&F::CreateRadioButton, p_factory, p_builder->m_pGroupBox, "radioButton", "cm", 20, 20, 89, 16);
    p_dlg->m_pMmRadio = p_builder->m_pMmRadio =
        T::Make(&F::CreateRadioButton, p_factory, p_builder->m_pGroupBox, "radioButton_2", "mm", 170, 20, 89, 16);
    p_dlg->m_pDiamUnitLabel = p_builder->m_pDiamUnitLabel =
        T::Make(&F::CreateLabel, p_factory, p_dlg, "label_2", "Diam Unit", 60, 290, 201, 16);
    box(kDiameterBox);
}

void UKeenFLCParamSettingDlg_UIBuilder::Wire()
{
    for (UButton* p_button : {m_pOkBtn, m_pCancelBtn})
        if (p_button != nullptr)
            m_pForm->AppendChildMsgHandler(p_button->GetId(), MSG_BUTTON_CLICKED,
                                           &UKeenFLCParamSettingDlg::OnButtonPressed);
}

bool UKeenFLCParamSettingDlg_UIBuilder::DispatchByName(const char*) { return false; }

void UKeenFLCParamSettingDlg_UIBuilder::BindBuddy(UGraphObject*) {}
