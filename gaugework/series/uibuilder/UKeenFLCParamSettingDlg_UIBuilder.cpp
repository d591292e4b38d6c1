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

constexpr BoxSpec kBoxes[] = {
    {7, "checkBox_7", "Diam of follocles showed on the image", 60, 30, 871, 20},
    {0, "checkBox", "Enter Keen FLC tab to automatically active follicles detection and measurement", 60, 59, 541, 51},
    {1, "checkBox_2", "Sequence numbers of follocles showed on the image", 60, 130, 871, 20},
    {2, "checkBox_3", "MD#2", 60, 240, 111, 31},
    {3, "checkBox_4", "D1", 210, 240, 111, 31},
    {4, "checkBox_5", "D2", 350, 240, 81, 31},
    {5, "checkBox_6", "Vol", 480, 240, 111, 31},
};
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
    UKeenFLCParamSettingDlg* p_dlg = p_builder->m_pForm;
    p_dlg->SetWidth(641);
    p_dlg->SetHeight(463);
    p_dlg->SetTitle("Dialog");
    for (const BoxSpec& spec : kBoxes)
        p_dlg->m_apFlagBox[spec.nFlag] = p_builder->m_apFlagBox[spec.nFlag] =
            T::CheckBox(p_dlg, s_nFirstBoxId + spec.nFlag, spec.szName, spec.szCaption, spec.nX, spec.nY,
                        spec.nWidth, spec.nHeight);
    p_dlg->m_pResultsLabel = p_builder->m_pResultsLabel = T::Label(p_dlg, 0x4010, "label", nullptr, 60, 200, 201, 16);
    p_dlg->m_pDiamUnitLabel = p_builder->m_pDiamUnitLabel =
        T::Label(p_dlg, 0x4011, "label_2", nullptr, 60, 290, 201, 16);
    UGroupBox* p_group = p_builder->m_pGroupBox =
        T::GroupBox(p_dlg, s_nGroupBoxId, "groupBox", nullptr, 50, 320, 321, 61);
    p_dlg->m_pCmRadio = p_builder->m_pCmRadio =
        T::Named(new URadioButton(p_group, 0x4020, 20, 20, 89, 16), "radioButton", "cm");
    p_dlg->m_pMmRadio = p_builder->m_pMmRadio =
        T::Named(new URadioButton(p_group, 0x4021, 170, 20, 89, 16), "radioButton_2", "mm");
    p_dlg->m_pOkBtn = p_builder->m_pOkBtn =
        T::Button(p_dlg, UBaseDialog::RTN_ID_OK, "OkBtn", "Save", 80, 400, 231, 41);
    p_dlg->m_pCancelBtn = p_builder->m_pCancelBtn =
        T::Button(p_dlg, UBaseDialog::RTN_ID_CANCEL, "CancelBtn", "Cancel", 330, 400, 231, 41);
}

void UKeenFLCParamSettingDlg_UIBuilder::Wire()
{
    for (int n_id : {static_cast<int>(UBaseDialog::RTN_ID_OK), static_cast<int>(UBaseDialog::RTN_ID_CANCEL)})
        m_pForm->AppendChildMsgHandler(n_id, MSG_BUTTON_CLICKED, &UKeenFLCParamSettingDlg::OnButtonPressed);
}

bool UKeenFLCParamSettingDlg_UIBuilder::DispatchByName(const char*) { return false; }

void UKeenFLCParamSettingDlg_UIBuilder::BindBuddy(UGraphObject*) {}
