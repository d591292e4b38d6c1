#include "UAlsVelMenuInputDlg_UIBuilder.h"

#include "UAlsVelMenuInputDlg.h"
#include "UButton.h"
#include "UFormBuildTools.h"
#include "UGroupBox.h"
#include "ULabel.h"
#include "UMeasFormMessages.h"
#include "URAPRadioButton.h"
#include "URadioButton.h"

UAlsVelMenuInputDlg_UIBuilder::UAlsVelMenuInputDlg_UIBuilder()
    : m_pCtrlFactory(RudevUrudev::GetDlgCtrlFactory()), m_pForm(nullptr), m_pCancelBtn(nullptr), m_pOkBtn(nullptr),
      m_pGroupBox(nullptr), m_pTopRadio(nullptr), m_pBottomRadio(nullptr), m_pEditChoice(nullptr),
      m_pHintLabel(nullptr), m_nScreenSizeIndex(0), m_apLayout{&UAlsVelMenuInputDlg_UIBuilder::Layout0}
{
}

void UAlsVelMenuInputDlg_UIBuilder::Create(UGraphObject* p_owner)
{
    UFormBuildTools::RunCreator<UAlsVelMenuInputDlg_UIBuilder, UAlsVelMenuInputDlg>(p_owner,
                                                                                    "UAlsVelMenuInputDlg_UIBuilder");
}

void UAlsVelMenuInputDlg_UIBuilder::Layout0(UAlsVelMenuInputDlg_UIBuilder* p_builder)
{
    using T = UFormBuildTools;
    UAlsVelMenuInputDlg* p_dlg = p_builder->m_pForm;
    p_dlg->SetWidth(544);
    p_dlg->SetHeight(331);
    p_dlg->m_pCancelBtn = p_builder->m_pCancelBtn =
        T::Button(p_dlg, UBaseDialog::RTN_ID_CANCEL, "CancelBtn", "Cancel", 300, 270, 113, 38);
    p_dlg->m_pOkBtn = p_builder->m_pOkBtn = T::Button(p_dlg, UBaseDialog::RTN_ID_OK, "OkBtn", "OK", 120, 270, 113, 38);
    UGroupBox* p_group = p_builder->m_pGroupBox =
        T::GroupBox(p_dlg, s_nGroupBoxId, "groupBox", nullptr, 30, 30, 481, 221);
    p_dlg->m_pGroupBox = p_group;
    p_dlg->m_pTopRadio = p_builder->m_pTopRadio = T::Named(new URadioButton(p_group, s_nFirstChoiceId, 10, 10, 451, 51),
                                                           "HightRadio", "Top aliasing velocity");
    p_dlg->m_pBottomRadio = p_builder->m_pBottomRadio = T::Named(
        new URadioButton(p_group, s_nFirstChoiceId + 1, 10, 70, 451, 41), "LowRadio", "Bottom aliasing velocity");
    p_dlg->m_pEditChoice = p_builder->m_pEditChoice =
        T::Named(new URAPRadioButton(p_group, s_nFirstChoiceId + 2, 10, 120, 451, 51), "EditRadio");
    // The group numbers its choices 1 to 3 by their tab order.
    int n_index = 1;
    for (URadioButton* p_choice : {p_dlg->m_pTopRadio, p_dlg->m_pBottomRadio,
                                   static_cast<URadioButton*>(p_dlg->m_pEditChoice)})
    {
        p_choice->InitFocus();
        p_choice->SetFocusIndex(n_index++);
    }
    p_dlg->m_pHintLabel = p_builder->m_pHintLabel = T::Label(p_group, s_nFirstChoiceId + 3, "label",
                                                             "Enter a value between 0 and 500 cm/s.", 10, 170, 451, 41);
}

void UAlsVelMenuInputDlg_UIBuilder::Wire()
{
    for (int n_id : {static_cast<int>(UBaseDialog::RTN_ID_OK), static_cast<int>(UBaseDialog::RTN_ID_CANCEL)})
        m_pForm->AppendChildMsgHandler(n_id, MSG_BUTTON_CLICKED, &UAlsVelMenuInputDlg::OnButtonPressed);
    m_pForm->AppendChildMsgHandler(s_nGroupBoxId, MSG_RADIO_SELECTION_CHANGED, &UAlsVelMenuInputDlg::OnChoiceChanged);
}

bool UAlsVelMenuInputDlg_UIBuilder::DispatchByName(const char*) { return false; }

void UAlsVelMenuInputDlg_UIBuilder::BindBuddy(UGraphObject*) {}
