/*
 * Shows the owner bar's overflow buttons for as long as it exists, without owning them: the bar's
 * list keeps the pointers, and the bar puts the buttons on the board. Clicks and presses do not
 * close it directly but ask the bar, which deletes the board. The bar must outlive the board,
 * since the destructor walks the bar's button list.
 */
#include "USysPopupToolBar.h"

#include "RudevUrudev.h"
#include "UChildMessage.h"
#include "UMessage.h"
#include "UToolBar.h"
#include "UToolButton.h"
#include "UTopmostLayer.h"

USysPopupToolBar::USysPopupToolBar(UToolBar* owner, short x, short y, short width, short height)
    : UWidget(RudevUrudev::GetTopmostLayer(), -2, x, y, width, height), m_pOwnerBar(owner),
      mItemGap(owner->GetVMargin())
{
    CreateChildMailQueue(32);
}

USysPopupToolBar::~USysPopupToolBar()
{
    for (UToolButton* button : m_pOwnerBar->GetButtons())
    {
        // Buttons the bar has already taken back are left alone, so ones it is showing are not
        // hidden.
        if (button->Parent() != this)
            continue;
        button->Hide();
        button->SetCanBeVisible(false);
        button->ResetParent(m_pOwnerBar);
    }
}

void USysPopupToolBar::AskOwnerToClose()
{
    // Posted: the board goes while the click that asked is still running.
    PostMessage(m_pOwnerBar->GetId(), UToolBar::MSG_TOGGLE_BOARD, 0, 0);
}

void USysPopupToolBar::HandleChildMessage(UChildMessage* mail)
{
    if (mail->Message == MAIL_BUTTON_CLICKED)
    {
        AskOwnerToClose();
        return;
    }
    UWidget::HandleChildMessage(mail);
}

bool USysPopupToolBar::CanReceiveMouseButton(UMessage* /*msg*/)
{
    return IsVisible();
}

bool USysPopupToolBar::CanReceiveMouseMove(short /*x*/, short /*y*/)
{
    return IsVisible();
}

void USysPopupToolBar::MouseLBDown(UMessage* /*msg*/)
{
    AskOwnerToClose();
}

void USysPopupToolBar::MouseRBDown(UMessage* /*msg*/)
{
    AskOwnerToClose();
}
