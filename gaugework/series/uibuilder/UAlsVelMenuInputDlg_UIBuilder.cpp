#include "UAlsVelMenuInputDlg_UIBuilder.h"

#include "UAlsVelMenuInputDlg.h"
#include "UButton.h"
#include "UException.h"
#include "UFormBuildTools.h"
#include "UGroupBox.h"
#include "ULabel.h"
#include "URAPRadioButton.h"
#include "URadioButton.h"

namespace
{
constexpr int kMsgButtonPressed = 0x1002004;
constexpr int kMsgChoiceChanged = 0x1002002;
} // namespace

void UAlsVelMenuInputDlg_UIBuilder::Create(UGraphObject* p_owner)
{
    auto* p_dlg = dynamic_cast<UAlsVelMenuInputDlg*>(p_owner);
    if (p_dlg == nullptr)
    {
        UException::Assert("p_dlg", "UAlsVelMenuInputDlg_UIBuilder", __FILE__, __LINE__);
        return;
    }
    using T = UFormBuildTools;
    p_dlg->SetWidth(544);
    p_dlg->SetHeight(331);
    p_dlg->m_pCancelBtn = T::Button(p_dlg, UBaseDialog::RTN_ID_CANCEL, "CancelBtn", "Cancel", 300, 270, 113, 38);
    p_dlg->m_pOkBtn = T::Button(p_dlg, UBaseDialog::RTN_ID_OK, "OkBtn", "OK", 120, 270, 113, 38);
    UGroupBox* p_group = T::GroupBox(p_dlg, s_nGroupBoxId, "groupBox", nullptr, 30, 30, 481, 221);
    p_dlg->m_pGroupBox = p_group;
    p_dlg->m_pTopRadio = T::Named(new URadioButton(p_group, s_nFirstChoiceId, 10, 10, 451, 51), "HightRadio",
                                  "Top aliasing velocity");
    p_dlg->m_pBottomRadio = T::Named(new URadioButton(p_group, s_nFirstChoiceId + 1, 10, 70, 451, 41), "LowRadio",
                                     "Bottom aliasing velocity");
    p_dlg->m_pEditChoice = T::Named(new URAPRadioButton(p_group, s_nFirstChoiceId + 2, 10, 120, 451, 51), "EditRadio");
    // The group numbers its choices 1 to 3 by their tab order.
    int n_index = 1;
    for (URadioButton* p_choice : {p_dlg->m_pTopRadio, p_dlg->m_pBottomRadio,
                                   static_cast<URadioButton*>(p_dlg->m_pEditChoice)})
    {
        p_choice->InitFocus();
        p_choice->SetFocusIndex(n_index++);
    }
    p_dlg->m_pHintLabel = T::Label(p_group, s_nFirstChoiceId + 3, "label", "Enter a value between 0 and 500 cm/s.", 10,
                                   170, 451, 41);
    for (int n_id : {static_cast<int>(UBaseDialog::RTN_ID_OK), static_cast<int>(UBaseDialog::RTN_ID_CANCEL)})
        p_dlg->AppendChildMsgHandler(n_id, kMsgButtonPressed, &UAlsVelMenuInputDlg::OnButtonPressed);
    p_dlg->AppendChildMsgHandler(s_nGroupBoxId, kMsgChoiceChanged, &UAlsVelMenuInputDlg::OnChoiceChanged);
    p_dlg->SetUIBuilder(new UAlsVelMenuInputDlg_UIBuilder());
}

// The form registers no named handlers.
bool UAlsVelMenuInputDlg_UIBuilder::DispatchByName(const char*) { return false; }

void UAlsVelMenuInputDlg_UIBuilder::BindBuddy(UGraphObject*) {}
