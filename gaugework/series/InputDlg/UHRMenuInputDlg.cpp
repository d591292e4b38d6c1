/*
 * Builds its controls in the constructor and takes the heart rate from the edit when OK is pressed
 * or the edit reports Enter. The up-down control rewrites the edit's text, so typed and stepped
 * values are accepted by the same path.
 */
#include "UHRMenuInputDlg.h"

#include "RudevUrudev.h"
#include "UButton.h"
#include "UChildMessage.h"
#include "UEnterRequestEditText.h"
#include "UIntVerifier.h"
#include "USelectionPromptManager.h"
#include "UUpDown.h"

#include <algorithm>
#include <cstdlib>

UHRMenuInputDlg::UHRMenuInputDlg(UObject* p_parent, int n_id, short n_x, short n_y)
    : UMeasMenuInputDlg(p_parent, n_id, n_x, n_y, s_nWidth, s_nHeight)
{
    SetTitle(Tr("HR#01"));
    m_pEdit = new UEnterRequestEditText(this, s_nEditId, 80, 60, 151, 32);
    m_pEdit->LimitBytes(3);
    m_pEdit->SetVerifier(new UIntVerifier(m_nMin, m_nMax, false));
    CreateOkCancelButtons(s_nWidth, s_nHeight, 113, 38, m_pOkBtn, m_pCancelBtn);
    new UUpDown(this, s_nUpDownId, 231, 60, 35, 32, RudevUrudev::GetDlgCtrlFactory());
    MoveCursorToItemCenter(m_pEdit);
    m_pEdit->RequestToBeFocus();
    m_pEdit->SetAllSelected();
    // Sent with 0 here and with 1 in the destructor, so the two calls must stay paired.
    SendSyncMessage(s_nMessageManagerId, s_nMsgIntelligentInput, 0, 0);
    PublishMessage(s_nMsgScrollEnd, 0, 0);
}

UHRMenuInputDlg::~UHRMenuInputDlg() { SendSyncMessage(s_nMessageManagerId, s_nMsgIntelligentInput, 0, 1); }

void UHRMenuInputDlg::HandleChildMessage(UChildMessage* p_mail)
{
    if (p_mail != nullptr && p_mail->ChildId == s_nUpDownId && p_mail->Message == UUpDown::MAIL_STEP)
    {
        const char* sz_text = m_pEdit->GetCaption();
        // Missing or non-numeric text counts as 0; a step either way from there ends at 1 after
        // the clamp, and a step up from 999 stays at 999.
        int n_value = sz_text != nullptr ? std::atoi(sz_text) : 0;
        n_value += p_mail->LParam != 0 ? 1 : -1;
        n_value = std::clamp(n_value, m_nMin, m_nMax);
        m_pEdit->SetCaption(std::to_string(n_value).c_str());
        return;
    }
    UMeasMenuInputDlg::HandleChildMessage(p_mail);
}

void UHRMenuInputDlg::HandleChildRequest(UChildMessage* p_request)
{
    // The base class sees just the requests that AcceptOnEnter did not handle.
    if (!AcceptOnEnter(p_request))
        UMeasMenuInputDlg::HandleChildRequest(p_request);
}

void UHRMenuInputDlg::OnOK()
{
    AcceptIntEdit(m_pEdit, m_nValue, "Please make sure the number input is between 1 and 999.", m_pOkBtn);
}

void UHRMenuInputDlg::Paint(UPainter* p_painter)
{
    UMeasMenuInputDlg::Paint(p_painter);
    PaintText(p_painter, 30, 67, Tr("HR#01"));
    PaintText(p_painter, 275, 67, Tr("Bpm"));
}
