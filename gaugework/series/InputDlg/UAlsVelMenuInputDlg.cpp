/*
 * Fills the view's controls once, then turns the selected radio button into one float. The
 * constructor runs the view hook, fetches both velocities by a synchronous message and prepares
 * the edit. Selecting a radio button and pressing OK both go through TakeChoice, which writes
 * m_fValue; GetInputFloat hands it out, with -1.0 standing for no value.
 */
#include "UAlsVelMenuInputDlg.h"

#include "GetDlgInputValue.h"
#include "UButton.h"
#include "UChildMessage.h"
#include "UEnterRequestEditText.h"
#include "UFloatVerifier.h"
#include "UGroupBox.h"
#include "ULabel.h"
#include "URAPRadioButton.h"
#include "USelectionPromptManager.h"
#include "UStrConvertor.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace
{

// Appends to the caption the button already has, so a second call on one button would add a second
// velocity.
void AddVelocity(URadioButton* p_radio, float f_velocity)
{
    if (p_radio == nullptr)
        return;
    const char* sz_caption = p_radio->GetCaption();
    std::string str_text = sz_caption != nullptr ? sz_caption : "";
    if (f_velocity > 0.0f)
        str_text += "( " + UStrConvertor::fToChar1(f_velocity, 4) + " cm/s )";
    else
        str_text += "( 0.0 cm/s )";
    p_radio->SetCaption(str_text.c_str());
}
} // namespace

UMeasPresetPageTools::ViewCreator UAlsVelMenuInputDlg::m_pViewCreator = nullptr;

UAlsVelMenuInputDlg::UAlsVelMenuInputDlg(UObject* p_parent, int n_id, short n_x, short n_y)
    : UMeasMenuInputDlg(p_parent, n_id, n_x, n_y, s_nWidth, s_nHeight)
{
    const bool b_form = UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "UAlsVelMenuInputDlg");
    if (b_form && m_pGroupBox != nullptr)
    {
        m_pGroupBox->SetCurSel(s_nEditChoice);
        m_pGroupBox->SetBorderStyle(0, 1);
    }
    SetTitle(Tr("Color Aliasing Velocity"));
    if (m_pOkBtn != nullptr)
        MoveCursorToItemCenter(m_pOkBtn);
    float a_velocity[2] = {0.0f, 0.0f};
    // The address of the local array travels as an integer, so the receiver must fill it before
    // the call returns. Without an answer both entries stay 0.0.
    SendSyncMessage(s_nMeasLayerId, s_nMsgAliasingVelocity, 0, reinterpret_cast<long long>(a_velocity));
    // Index 1 holds the top velocity and index 0 the bottom one. The sign is dropped, so -38.5 is
    // offered as 38.5.
    m_fTopVelocity = std::fabs(a_velocity[1]);
    m_fBottomVelocity = std::fabs(a_velocity[0]);
    if (!b_form)
        return;
    if (m_pEditChoice != nullptr)
    {
        m_pEdit = m_pEditChoice->GetEdit();
        auto* p_verifier = new UFloatVerifier(0.0f, 501.0f);
        p_verifier->SetEmptyAsZero(false);
        m_pEdit->SetVerifier(p_verifier);
        m_pEdit->LimitBytes(6);
        m_pEditChoice->GetUnitLabel()->SetCaption("cm/s");
    }
    AddVelocity(m_pTopRadio, m_fTopVelocity);
    AddVelocity(m_pBottomRadio, m_fBottomVelocity);
    if (m_pEdit != nullptr)
    {
        m_pEdit->RequestToBeFocus();
        m_pEdit->SetAllSelected();
    }
}

UAlsVelMenuInputDlg::~UAlsVelMenuInputDlg() = default;

bool UAlsVelMenuInputDlg::TakeChoice(bool b_warn)
{
    const int n_choice = m_pGroupBox != nullptr ? m_pGroupBox->GetCurSel() : -1;
    if (n_choice == 1)
        m_fValue = m_fTopVelocity;
    else if (n_choice == 2)
        m_fValue = m_fBottomVelocity;
    else if (n_choice == s_nEditChoice && m_pEdit != nullptr)
    {
        if (!m_pEdit->IsDataValid())
        {
            if (b_warn)
            {
                ZufErrorBox(Tr("Please make sure the number input is between 0 and 500 cm/s"));
                m_pEditChoice->RequestToBeFocus();
                m_pEdit->SetAllSelected();
            }
            return false;
        }
        const char* sz_text = m_pEdit->GetCaption();
        // Empty text is caught before strtof, which would turn it into 0.0, a value the user can
        // really enter.
        m_fValue = sz_text == nullptr || *sz_text == '\0' ? -1.0f : std::strtof(sz_text, nullptr);
    }
    return true;
}

void UAlsVelMenuInputDlg::OnOK()
{
    if (TakeChoice(true))
        UMeasMenuInputDlg::OnOK();
}

void UAlsVelMenuInputDlg::OnCancel()
{
    // Selecting a radio button may already have stored a velocity, so cancelling has to put -1.0
    // back.
    m_fValue = -1.0f;
    UMeasMenuInputDlg::OnCancel();
}

bool UAlsVelMenuInputDlg::OnButtonPressed(UChildMessage* p_msg)
{
    return RunPressedButton(p_msg, {
                                       {m_pOkBtn, [this] { OnOK(); }},
                                       {m_pCancelBtn, [this] { OnCancel(); }},
                                   });
}

bool UAlsVelMenuInputDlg::OnRadioSelected(UChildMessage* p_msg)
{
    if (p_msg == nullptr || m_pGroupBox == nullptr || p_msg->ChildId != m_pGroupBox->GetId())
        return false;
    // No warning while the user is still choosing. With 38.5 taken from the top button, moving to
    // an edit with invalid text keeps 38.5, and OK repeats the check with the warning.
    TakeChoice(false);
    return true;
}
