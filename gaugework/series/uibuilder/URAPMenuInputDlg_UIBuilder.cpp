#include "URAPMenuInputDlg_UIBuilder.h"

#include "UButton.h"
#include "UFormBuildTools.h"
#include "UGroupBox.h"
#include "UMeasFormMessages.h"
#include "URAPMenuInputDlg.h"
#include "URAPRadioButton.h"
#include "URadioButton.h"

namespace
{
struct ChoiceSpec
{
    const char* szName;
    const char* szCaption;
    short nY;
};

constexpr ChoiceSpec kChoices[4] = {
    {"radioButton_1", "0  mmHg", 22},
    {"radioButton_2", "5  mmHg", 72},
    {"radioButton_3", "10 mmHg", 122},
    {"radioButton_4", "15 mmHg", 172},
};
} // namespace

URAPMenuInputDlg_UIBuilder::URAPMenuInputDlg_UIBuilder()
    : m_pCtrlFactory(RudevUrudev::GetDlgCtrlFactory()), m_pForm(nullptr), m_pCancelBtn(nullptr), m_pOkBtn(nullptr),
      m_pGroupBox(nullptr), m_apChoice{}, m_pEditChoice(nullptr), m_nScreenSizeIndex(0),
      m_apLayout{&URAPMenuInputDlg_UIBuilder::Layout0}
{
}

void URAPMenuInputDlg_UIBuilder::Create(UGraphObject* p_owner)
{
    UFormBuildTools::RunCreator<URAPMenuInputDlg_UIBuilder, URAPMenuInputDlg>(p_owner, "URAPMenuInputDlg_UIBuilder");
}

void URAPMenuInputDlg_UIBuilder::Layout0(URAPMenuInputDlg_UIBuilder* p_builder)
{
    using T = UFormBuildTools;
    URAPMenuInputDlg* p_dlg = p_builder->m_pForm;
    p_dlg->SetWidth(335);
    p_dlg->SetHeight(393);
    p_dlg->m_pCancelBtn = p_builder->m_pCancelBtn =
        T::Button(p_dlg, UBaseDialog::RTN_ID_CANCEL, "CancelBtn", "Cancel", 180, 330, 113, 38);
    p_dlg->m_pOkBtn = p_builder->m_pOkBtn = T::Button(p_dlg, UBaseDialog::RTN_ID_OK, "OkBtn", "OK", 40, 330, 113, 38);
    p_dlg->m_pGroupBox = p_builder->m_pGroupBox =
        T::GroupBox(p_dlg, s_nGroupBoxId, "groupBox", nullptr, 30, 30, 271, 281);
    for (int i = 0; i < 4; ++i)
    {
        p_dlg->m_apChoice[i] = p_builder->m_apChoice[i] =
            T::Named(new URadioButton(p_builder->m_pGroupBox, s_nFirstChoiceId + i, 30, kChoices[i].nY, 211, 31),
                     kChoices[i].szName, kChoices[i].szCaption);
        // The group numbers its choices 1 to 5 by their tab order.
        p_dlg->m_apChoice[i]->InitFocus();
        p_dlg->m_apChoice[i]->SetFocusIndex(i + 1);
    }
    p_dlg->m_pEditChoice = p_builder->m_pEditChoice = T::Named(
        new URAPRadioButton(p_builder->m_pGroupBox, s_nFirstChoiceId + 4, 30, 220, 221, 41), "radioButton_5");
    p_dlg->m_pEditChoice->InitFocus();
    p_dlg->m_pEditChoice->SetFocusIndex(5);
}

void URAPMenuInputDlg_UIBuilder::Wire()
{
    for (int n_id : {static_cast<int>(UBaseDialog::RTN_ID_OK), static_cast<int>(UBaseDialog::RTN_ID_CANCEL)})
        m_pForm->AppendChildMsgHandler(n_id, MSG_BUTTON_CLICKED, &URAPMenuInputDlg::OnButtonPressed);
    m_pForm->AppendChildMsgHandler(s_nGroupBoxId, MSG_RADIO_SELECTION_CHANGED, &URAPMenuInputDlg::OnChoiceChanged);
}

bool URAPMenuInputDlg_UIBuilder::DispatchByName(const char*) { return false; }

void URAPMenuInputDlg_UIBuilder::BindBuddy(UGraphObject*) {}
