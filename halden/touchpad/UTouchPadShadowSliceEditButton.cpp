/*
 * Builds a button with a small corner child and lets SetCurrentState decide the pictures of both
 * and which of them takes the mouse. A release on the button and a click mail from the corner both
 * end in TellOwner, which mails the logical parent.
 */
#include "UTouchPadShadowSliceEditButton.h"

#include "UChildMessage.h"
#include "UID.h"
#include "UTouchPadButton.h"
#include "UTouchPadShadowSpec.h"

UTouchPadShadowSliceEditButton::UTouchPadShadowSliceEditButton(UObject* parent, int id, int x, int y, int width,
                                                               int height)
    : UTouchPadShadowSliceButton(parent, id, x, y, width, height)
{
    m_CornerImages[SLICE_BTN_STATE_STANDARD] = "Breast_Breast_Unselected_Normal";
    m_CornerImages[SLICE_BTN_STATE_PRE] = "TouchPanel_Custom_ButtonIcon_Delete_Normal";
    m_CornerImages[SLICE_BTN_STATE_SELECTED] = "Breast_Breast_Selected_Normal";
    UID* ids = UID::GetInstance();
    // The id is drawn first because the corner's constructor takes it, and registered once there
    // is an object to go with it.
    const int cornerId = ids->GetNewGlobalID();
    m_pCorner = new UTouchPadButton(this, cornerId, 0, 0, 20, 20);
    ids->RegisterID(cornerId, m_pCorner);
    m_pCorner->SetPasteImgName(m_CornerImages[SLICE_BTN_STATE_STANDARD].c_str(), STATE_MAX);
}

UTouchPadShadowSliceEditButton::~UTouchPadShadowSliceEditButton() = default;

void UTouchPadShadowSliceEditButton::SetPasteImgName(const char* name)
{
    // The name is used whole, without the four suffixes of the slice button, because the spec's
    // files are already chosen per state.
    UWidget::SetPasteImgName(name != nullptr ? name : "", STATE_MAX);
}

void UTouchPadShadowSliceEditButton::SetCurrentState(SLICE_BTN_STATE state)
{
    m_eState = state;
    if (state == SLICE_BTN_STATE_HIDDEN)
    {
        // Hiding leaves the button's own picture and mouse transparency as the previous state set
        // them.
        m_pCorner->SetCanBeVisible(false);
        m_pCorner->Hide();
        SetCaption("");
    }
    else
    {
        // The corner takes the mouse only in the pre state; in the others it lets it through.
        m_pCorner->SetMouseTransparent(state != SLICE_BTN_STATE_PRE);
        m_pCorner->SetPasteImgName(m_CornerImages[state].c_str(), STATE_MAX);
        SetMouseTransparent(state == SLICE_BTN_STATE_SELECTED);
        if (UTouchPadShadowSpec* spec = GetShadowBtnSpec())
        {
            const std::string file = state == SLICE_BTN_STATE_SELECTED ? spec->GetSelectedFile()
                                     : state == SLICE_BTN_STATE_STANDARD ? spec->GetStandardFile()
                                                                         : spec->GetPreFile();
            SetPasteImgName(file.c_str());
        }
        m_pCorner->SetCanBeVisible(true);
        m_pCorner->Show();
        m_pCorner->Repaint();
    }
    Repaint();
}

void UTouchPadShadowSliceEditButton::TellOwner()
{
    // The spec travels as an address inside an integer; a missing spec arrives as 0.
    MailToLogicalPrent(MAIL_SLICE_TAPPED, static_cast<long long>(reinterpret_cast<intptr_t>(GetShadowBtnSpec())),
                       static_cast<short>(m_eState));
}

void UTouchPadShadowSliceEditButton::MouseLBUp(UMessage* msg)
{
    // Only the corner's click mail reaches the owner in the pre state.
    if (m_eState == SLICE_BTN_STATE_PRE)
        return;
    TellOwner();
    UWidget::MouseLBUp(msg);
}

void UTouchPadShadowSliceEditButton::HandleChildMessage(UChildMessage* mail)
{
    if (mail != nullptr && mail->Message == MAIL_CHILD_CLICKED)
    {
        TellOwner();
        return;
    }
    UTouchPadButton::HandleChildRequest(mail);
}
