/*
 * Runs the dialog around one result, m_nValue, which starts as the initial pressure and is read
 * back through GetInputInt. The widgets are not created in this code, hence the null checks before
 * they are used. A radio selection sets the value at once, while the encoder branch moves the
 * selection without setting the value itself. AcceptChoice, shared by the OK button, OnOK and the
 * encoder press, reads the selection again before closing, so either way of choosing ends with the
 * matching value.
 */
#include "URAPMenuInputDlg.h"

#include "GetDlgInputValue.h"
#include "UButton.h"
#include "UChildMessage.h"
#include "UEnterRequestEditText.h"
#include "UGroupBox.h"
#include "UMessage.h"
#include "URAPRadioButton.h"
#include "USelectionPromptManager.h"

#include <cstdlib>
#include <string>

namespace
{
constexpr int kForward = 2;
constexpr int kBackward = 3;
constexpr int kChoiceRAP[4] = {0, 5, 10, 15};
} // namespace

UMeasPresetPageTools::ViewCreator URAPMenuInputDlg::m_pViewCreator = nullptr;

URAPMenuInputDlg::URAPMenuInputDlg(UObject* p_parent, int n_id, short n_x, short n_y, int n_initial_rap)
    : UMeasMenuInputDlg(p_parent, n_id, n_x, n_y, s_nWidth, s_nHeight), m_nValue(n_initial_rap)
{
    // If the hook fails, construction stops here with the value still at n_initial_rap.
    if (!UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "URAPMenuInputDlg"))
        return;
    if (m_pGroupBox != nullptr)
    {
        // Choice 5 is the typed value, so the dialog opens on the edit even when the initial
        // pressure equals a fixed choice such as 10.
        m_pGroupBox->SetCurSel(s_nChoiceNum);
        m_pGroupBox->SetBorderStyle(0, 1);
    }
    if (m_pEditChoice != nullptr)
    {
        UEnterRequestEditText* p_edit = m_pEditChoice->GetEdit();
        // -1 means no value and is shown as an empty edit; text that the verifier refuses is
        // blanked too.
        p_edit->SetCaption(n_initial_rap == -1 ? "" : std::to_string(n_initial_rap).c_str());
        if (!p_edit->IsDataValid())
            p_edit->SetCaption("");
    }
    SetTitle(Tr("RAP Select or Edit"));
    if (m_pOkBtn != nullptr)
        MoveCursorToItemCenter(m_pOkBtn);
    if (m_pEditChoice != nullptr)
    {
        m_pEditChoice->RequestToBeFocus();
        m_pEditChoice->GetEdit()->SetAllSelected();
    }
}

URAPMenuInputDlg::~URAPMenuInputDlg() = default;

int URAPMenuInputDlg::SelectedChoice() { return m_pGroupBox != nullptr ? m_pGroupBox->GetCurSel() : -1; }

void URAPMenuInputDlg::ReadEditValue()
{
    if (m_pEditChoice == nullptr)
        return;
    UEnterRequestEditText* p_edit = m_pEditChoice->GetEdit();
    const char* sz_text = p_edit->GetCaption();
    // Non-empty text that fails the check takes neither branch, so the previous value stays.
    if (sz_text == nullptr || *sz_text == '\0')
        m_nValue = -1;
    else if (p_edit->IsDataValid())
        m_nValue = std::atoi(sz_text);
}

void URAPMenuInputDlg::SetChoiceValue(int n_choice)
{
    // Choices count from 1 and the table from 0: choice 3 reads kChoiceRAP[2], which is 10. Any
    // other number, such as the -1 of a missing group box, leaves the value alone.
    if (n_choice >= 1 && n_choice <= 4)
        m_nValue = kChoiceRAP[n_choice - 1];
    else if (n_choice == s_nChoiceNum)
        ReadEditValue();
}

void URAPMenuInputDlg::AcceptChoice()
{
    const int n_choice = SelectedChoice();
    // The edit is checked only while its own choice is selected, so bad text does not block a
    // fixed choice. On failure the return skips the base OnOK and the text is selected for
    // retyping.
    if (n_choice == s_nChoiceNum && m_pEditChoice != nullptr && !m_pEditChoice->GetEdit()->IsDataValid())
    {
        ZufMessageBox(Tr("Please make sure the number input is between 0 and 50."), "Warning");
        m_pEditChoice->RequestToBeFocus();
        m_pEditChoice->GetEdit()->SetAllSelected();
        return;
    }
    SetChoiceValue(n_choice);
    UMeasMenuInputDlg::OnOK();
}

void URAPMenuInputDlg::OnOK() { AcceptChoice(); }

void URAPMenuInputDlg::OnCancel()
{
    // Set before the base handler runs, so the result already reads as no value when the dialog is
    // cancelled.
    m_nValue = -1;
    UMeasMenuInputDlg::OnCancel();
}

bool URAPMenuInputDlg::OnButtonPressed(UChildMessage* p_msg)
{
    return RunPressedButton(p_msg, {
                                       {m_pOkBtn, [this] { AcceptChoice(); }},
                                       {m_pCancelBtn, [this] { OnCancel(); }},
                                   });
}

bool URAPMenuInputDlg::OnRadioSelected(UChildMessage* p_msg)
{
    if (p_msg == nullptr || m_pGroupBox == nullptr || p_msg->ChildId != m_pGroupBox->GetId())
        return false;
    SetChoiceValue(p_msg->WParam);
    return true;
}

void URAPMenuInputDlg::HandleChildRequest(UChildMessage* p_request)
{
    if (!AcceptOnEnter(p_request))
        UMeasMenuInputDlg::HandleChildRequest(p_request);
}

void URAPMenuInputDlg::HandleMessage(UMessage* p_msg)
{
    if (p_msg != nullptr && p_msg->Message == s_nMsgEncoderPress)
    {
        AcceptChoice();
        return;
    }
    if (p_msg != nullptr && p_msg->Message == s_nMsgEncoderTurn && m_pGroupBox != nullptr)
    {
        const int n_direction = p_msg->WParam & 0xFF;
        // Whole rounds are dropped: 7 steps count as 2. This also keeps the backward sum below
        // from going under zero for a positive count.
        const int n_steps = static_cast<int>(static_cast<int32_t>(p_msg->LParam & 0xFFFFFFFF)) % s_nChoiceNum;
        int n_current = SelectedChoice();
        // Without a valid selection the turn starts from choice 5, so one step forward reaches
        // choice 1.
        if (n_current < 1 || n_current > s_nChoiceNum)
            n_current = s_nChoiceNum;
        int n_new = n_current;
        if (n_direction == kForward)
            n_new = (n_current + n_steps) % s_nChoiceNum;
        else if (n_direction == kBackward)
            n_new = (n_current + s_nChoiceNum - n_steps) % s_nChoiceNum;
        // The modulo yields 0 for choice 5. One step forward from 5 gives 6 % 5 = 1; one step back
        // from 1 gives 5 % 5 = 0, which becomes 5.
        if (n_new == 0)
            n_new = s_nChoiceNum;
        m_pGroupBox->SetCurSel(n_new);
        if (m_pGroupBox->IsFocusEnabled())
            m_pGroupBox->RequestToBeFocus();
        return;
    }
    UMeasMenuInputDlg::HandleMessage(p_msg);
}
