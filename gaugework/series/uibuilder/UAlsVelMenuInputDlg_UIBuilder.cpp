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
    using F = UCtrlAbstractFactory;
    UAlsVelMenuInputDlg* p_dlg = p_builder->m_pForm;
    UCtrlAbstractFactory* p_factory = p_builder->m_pCtrlFactory;
    p_dlg->SetWidth(544);
    p_dlg->SetHeight(331);
    // Cancel is made first, yet OK takes the focus first.
    p_dlg->m_pCancelBtn = p_builder->m_pCancelBtn =
        T::Make(&F::CreateButton, p_factory, p_dlg, "CancelBtn", "Cancel", 300, 270, 113, 38, 2);
    p_dlg->m_pOkBtn = p_builder->m_pOkBtn =
        T::Make(&F::CreateButton, p_factory, p_dlg, "OkBtn", "OK", 120, 270, 113, 38, 1);
    UGroupBox* p_group = p_dlg->m_pGroupBox = p_builder->m_pGroupBox =
        T::Make(&F::CreateGroupBox, p_factory, p_dlg, "groupBox", nullptr, 30, 30, 481, 221);
    p_dlg->m_pTopRadio = p_builder->m_pTopRadio = T::Make(&F::CreateRadioButton, p_factory, p_group, "HightRadio",
                                                          "Top aliasing velocity", 10, 10, 451, 51, 3);
    p_dlg->m_pBottomRadio = p_builder->m_pBottomRadio = T::Make(
        &F::CreateRadioButton, p_factory, p_group, "LowRadio", "Bottom aliasing velocity", 10, 70, 451, 41, 4);
    if (p_group == nullptr)
        return;
    // The editable choice takes the focus after its siblings (5), without
    // an index of the form's: the group numbers it 3.
    const int n_id = T::NewLocalId();
    auto* p_edit_choice = new URAPRadioButton(p_group, n_id, 10, 120, 451, 51);
    if (T::Place(p_edit_choice, n_id, "EditRadio"))
    {
        p_edit_choice->InitFocus();
        p_dlg->m_pEditChoice = p_builder->m_pEditChoice = p_edit_choice;
    }
    p_dlg->m_pHintLabel = p_builder->m_pHintLabel = T::Make(&F::CreateLabel, p_factory, p_group, "label",
                                                            "Enter a value between 0 and 500 cm/s.", 10, 170, 451, 41);
}

void UAlsVelMenuInputDlg_UIBuilder::Wire()
{
    for (UButton* p_button : {m_pOkBtn, m_pCancelBtn})
        if (p_button != nullptr)
            m_pForm->AppendChildMsgHandler(p_button->GetId(), MSG_BUTTON_CLICKED,
                                           &UAlsVelMenuInputDlg::OnButtonPressed);
    // The selection moves are mailed by the group box, under its own id.
    if (m_pGroupBox != nullptr)
        m_pForm->AppendChildMsgHandler(m_pGroupBox->GetId(), MSG_RADIO_SELECTION_CHANGED,
                                       &UAlsVelMenuInputDlg::OnRadioSelected);
}

bool UAlsVelMenuInputDlg_UIBuilder::DispatchByName(const char*) { return false; }

void UAlsVelMenuInputDlg_UIBuilder::BindBuddy(UGraphObject*) {}
