#include "UKeenFLCParamSettingDlg_UIBuilder.h"

#include "UButton.h"
#include "UCheckBox.h"
#include "UException.h"
#include "UFormBuildTools.h"
#include "UGroupBox.h"
#include "UKeenFLCParamSettingDlg.h"
#include "ULabel.h"
#include "URadioButton.h"

namespace
{
constexpr int kMsgButtonPressed = 0x1002004;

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

void UKeenFLCParamSettingDlg_UIBuilder::Create(UGraphObject* p_owner)
{
    auto* p_dlg = dynamic_cast<UKeenFLCParamSettingDlg*>(p_owner);
    if (p_dlg == nullptr)
    {
        UException::Assert("p_dlg", "UKeenFLCParamSettingDlg_UIBuilder", __FILE__, __LINE__);
        return;
    }
    using T = UFormBuildTools;
    p_dlg->SetWidth(641);
    p_dlg->SetHeight(463);
    p_dlg->SetTitle("Dialog");
    for (const BoxSpec& spec : kBoxes)
        p_dlg->m_apFlagBox[spec.nFlag] = T::CheckBox(p_dlg, s_nFirstBoxId + spec.nFlag, spec.szName, spec.szCaption,
                                                     spec.nX, spec.nY, spec.nWidth, spec.nHeight);
    p_dlg->m_pResultsLabel = T::Label(p_dlg, 0x4010, "label", nullptr, 60, 200, 201, 16);
    p_dlg->m_pDiamUnitLabel = T::Label(p_dlg, 0x4011, "label_2", nullptr, 60, 290, 201, 16);
    UGroupBox* p_group = T::GroupBox(p_dlg, s_nGroupBoxId, "groupBox", nullptr, 50, 320, 321, 61);
    p_dlg->m_pCmRadio = T::Named(new URadioButton(p_group, 0x4020, 20, 20, 89, 16), "radioButton", "cm");
    p_dlg->m_pMmRadio = T::Named(new URadioButton(p_group, 0x4021, 170, 20, 89, 16), "radioButton_2", "mm");
    p_dlg->m_pOkBtn = T::Button(p_dlg, UBaseDialog::RTN_ID_OK, "OkBtn", "Save", 80, 400, 231, 41);
    p_dlg->m_pCancelBtn = T::Button(p_dlg, UBaseDialog::RTN_ID_CANCEL, "CancelBtn", "Cancel", 330, 400, 231, 41);
    for (int n_id : {static_cast<int>(UBaseDialog::RTN_ID_OK), static_cast<int>(UBaseDialog::RTN_ID_CANCEL)})
        p_dlg->AppendChildMsgHandler(n_id, kMsgButtonPressed, &UKeenFLCParamSettingDlg::OnButtonPressed);
    p_dlg->SetUIBuilder(new UKeenFLCParamSettingDlg_UIBuilder());
}

// The form registers no named handlers.
bool UKeenFLCParamSettingDlg_UIBuilder::DispatchByName(const char*) { return false; }

void UKeenFLCParamSettingDlg_UIBuilder::BindBuddy(UGraphObject*) {}
