#include "URAPMenuInputDlg_UIBuilder.h"

#include "UButton.h"
#include "UException.h"
#include "UFormBuildTools.h"
#include "UGroupBox.h"
#include "URAPMenuInputDlg.h"
#include "URAPRadioButton.h"
#include "URadioButton.h"

namespace
{
constexpr int kMsgButtonPressed = 0x1002004;
constexpr int kMsgChoiceChanged = 0x1002002;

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

void URAPMenuInputDlg_UIBuilder::Create(UGraphObject* p_owner)
{
    auto* p_dlg = dynamic_cast<URAPMenuInputDlg*>(p_owner);
    if (p_dlg == nullptr)
    {
        UException::Assert("p_dlg", "URAPMenuInputDlg_UIBuilder", __FILE__, __LINE__);
        return;
    }
    using T = UFormBuildTools;
    p_dlg->SetWidth(335);
    p_dlg->SetHeight(393);
    p_dlg->m_pCancelBtn = T::Button(p_dlg, UBaseDialog::RTN_ID_CANCEL, "CancelBtn", "Cancel", 180, 330, 113, 38);
    p_dlg->m_pOkBtn = T::Button(p_dlg, UBaseDialog::RTN_ID_OK, "OkBtn", "OK", 40, 330, 113, 38);
    p_dlg->m_pGroupBox = T::GroupBox(p_dlg, s_nGroupBoxId, "groupBox", nullptr, 30, 30, 271, 281);
    for (int i = 0; i < 4; ++i)
    {
        p_dlg->m_apChoice[i] = T::Named(new URadioButton(p_dlg->m_pGroupBox, s_nFirstChoiceId + i, 30, kChoices[i].nY,
                                                         211, 31),
                                        kChoices[i].szName, kChoices[i].szCaption);
        // The group numbers its choices 1 to 5 by their tab order.
        p_dlg->m_apChoice[i]->InitFocus();
        p_dlg->m_apChoice[i]->SetFocusIndex(i + 1);
    }
    p_dlg->m_pEditChoice =
        T::Named(new URAPRadioButton(p_dlg->m_pGroupBox, s_nFirstChoiceId + 4, 30, 220, 221, 41), "radioButton_5");
    p_dlg->m_pEditChoice->InitFocus();
    p_dlg->m_pEditChoice->SetFocusIndex(5);
    for (int n_id : {static_cast<int>(UBaseDialog::RTN_ID_OK), static_cast<int>(UBaseDialog::RTN_ID_CANCEL)})
        p_dlg->AppendChildMsgHandler(n_id, kMsgButtonPressed, &URAPMenuInputDlg::OnButtonPressed);
    p_dlg->AppendChildMsgHandler(s_nGroupBoxId, kMsgChoiceChanged, &URAPMenuInputDlg::OnChoiceChanged);
    p_dlg->SetUIBuilder(new URAPMenuInputDlg_UIBuilder());
}

// The form registers no named handlers.
bool URAPMenuInputDlg_UIBuilder::DispatchByName(const char*) { return false; }

void URAPMenuInputDlg_UIBuilder::BindBuddy(UGraphObject*) {}
