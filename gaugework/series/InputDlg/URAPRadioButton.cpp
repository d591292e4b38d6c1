/*
 * Builds a radio button with an edit and a unit label as its children, and passes the edit's focus
 * request up under the button's own identity.
 */
#include "URAPRadioButton.h"

#include "UChildMessage.h"
#include "UEnterRequestEditText.h"
#include "UIntVerifier.h"
#include "ULabel.h"

URAPRadioButton::URAPRadioButton(UObject* p_parent, int n_id, short n_x, short n_y, short n_width, short n_height)
    : URadioButton(p_parent, n_id, n_x, n_y, n_width, n_height)
{
    SetTransparent(true);
    m_pEdit = new UEnterRequestEditText(this, s_nEditId, 46, 10, 100, 30);
    // This limits only the length; 999 would still fit, and the verifier is what holds the range
    // of 0 to 50.
    m_pEdit->LimitBytes(3);
    m_pEdit->SetVerifier(new UIntVerifier(0, 50, true));
    m_pEdit->SetEditingEanbleOnMouseIn(false);
    SetFocus(m_pEdit);
    m_pUnitLabel = new ULabel(this, s_nUnitLabelId, 155, 10, 90, 30);
    m_pUnitLabel->SetTransparent(true);
    m_pUnitLabel->SetCaption("mmHg");
}

URAPRadioButton::~URAPRadioButton() = default;

void URAPRadioButton::HandleChildRequest(UChildMessage* p_request)
{
    if (p_request != nullptr && p_request->Message == s_nReqEditFocus)
    {
        // The parent receives this button instead of the edit, and its answer is copied back into
        // the edit's request.
        p_request->Result = RequestToParent(s_nReqEditFocus, reinterpret_cast<long long>(this));
        return;
    }
    UWidget::HandleChildRequest(p_request);
}
