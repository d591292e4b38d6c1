/*
 * Builds the RAP dialog: two buttons and a group of five radio choices, the last of them a special
 * button with its own class. Layout0 makes the group box before the choices, since it is their
 * parent, and stores each widget in both the builder and the dialog. Wire then binds the button
 * presses and the group's selection changes to the dialog, using the pointers that Layout0 left in
 * the builder.
 */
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
// One fixed pressure choice. Only what differs between the four is kept here; the left edge and
// the size are the same for all and stand in the loop of Layout0.
struct ChoiceSpec
{
    const char* szName;
    // The pressures keep their double blanks: the texts line up.
    const char* szCaption;
    // Top edge within the group box, in steps of 50 from 22 to 172; the fifth choice follows at
    // 220.
    short nY;
    // OK and Cancel hold 1 and 2, so the choices start at 3. The choice number in the group is
    // this index less 2: "10 mmHg" has 5 and is choice 3.
    int nFocus;
};

constexpr ChoiceSpec kChoices[4] = {
    {"radioButton_1", "0  mmHg", 22, 3},
    {"radioButton_2", "5  mmHg", 72, 4},
    {"radioButton_3", "10 mmHg", 122, 5},
    {"radioButton_4", "15 mmHg", 172, 6},
};
// Must stay above the indexes in kChoices, so that this choice remains the fifth of the group.
constexpr int kEditChoiceFocus = 7;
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
    using F = UCtrlAbstractFactory;
    URAPMenuInputDlg* p_dlg = p_builder->m_pForm;
    UCtrlAbstractFactory* p_factory = p_builder->m_pCtrlFactory;
    p_dlg->SetWidth(335);
    p_dlg->SetHeight(393);
    // Cancel is made first, yet OK takes the focus first.
    p_dlg->m_pCancelBtn = p_builder->m_pCancelBtn =
        T::Make(&F::CreateButton, p_factory, p_dlg, "CancelBtn", "Cancel", 180, 330, 113, 38, 2);
    p_dlg->m_pOkBtn = p_builder->m_pOkBtn = T::Make(&F::CreateButton, p_factory, p_dlg, "OkBtn", "OK", 40, 330, 113, 38, 1);
    p_dlg->m_pGroupBox = p_builder->m_pGroupBox =
        T::Make(&F::CreateGroupBox, p_factory, p_dlg, "groupBox", nullptr, 30, 30, 271, 281);
    // The group numbers its choices by their focus indexes: 1 to 5 in
    // this order.
    for (int i = 0; i < 4; ++i)
        p_dlg->m_apChoice[i] = p_builder->m_apChoice[i] =
            T::Make(&F::CreateRadioButton, p_factory, p_builder->m_pGroupBox, kChoices[i].szName,
                    kChoices[i].szCaption, 30, kChoices[i].nY, 211, 31, kChoices[i].nFocus);
    // The fifth choice needs the group as its parent; without one it is not made and its pointer
    // stays null.
    if (p_builder->m_pGroupBox == nullptr)
        return;
    // This button is constructed directly instead of through the factory, so its id, placing and
    // focus index are handled step by step here.
    const int n_id = T::NewLocalId();
    auto* p_edit_choice = new URAPRadioButton(p_builder->m_pGroupBox, n_id, 30, 220, 221, 41);
    // The pointers are stored only once the placing has succeeded, so a failure leaves the form
    // with the four fixed choices.
    if (!T::Place(p_edit_choice, n_id, "radioButton_5"))
        return;
    T::TakeFocusIndex(p_edit_choice, kEditChoiceFocus);
    p_dlg->m_pEditChoice = p_builder->m_pEditChoice = p_edit_choice;
}

void URAPMenuInputDlg_UIBuilder::Wire()
{
    for (UButton* p_button : {m_pOkBtn, m_pCancelBtn})
        if (p_button != nullptr)
            m_pForm->AppendChildMsgHandler(p_button->GetId(), MSG_BUTTON_CLICKED, &URAPMenuInputDlg::OnButtonPressed);
    // The selection moves are mailed by the group box, under its own id.
    if (m_pGroupBox != nullptr)
        m_pForm->AppendChildMsgHandler(m_pGroupBox->GetId(), MSG_RADIO_SELECTION_CHANGED,
                                       &URAPMenuInputDlg::OnRadioSelected);
}

bool URAPMenuInputDlg_UIBuilder::DispatchByName(const char*) { return false; }

void URAPMenuInputDlg_UIBuilder::BindBuddy(UGraphObject*) {}
