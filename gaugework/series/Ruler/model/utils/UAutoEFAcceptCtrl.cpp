#include "UAutoEFAcceptCtrl.h"

#include "UChildMessage.h"
#include "UWidget.h"

UAutoEFAcceptCtrl::UAutoEFAcceptCtrl(UObject* p_parent, int n_id, int x, int y, int n_width, int n_height)
    : UGraphGroup(p_parent, n_id, x, y, n_width, n_height)
{
    // The inner button's mails wait here until the group handles them.
    CreateChildMailQueue(s_nMailQueueSize);
}

UAutoEFAcceptCtrl* UAutoEFAcceptCtrl::s_pInstance = nullptr;

UAutoEFAcceptCtrl::~UAutoEFAcceptCtrl()
{
    m_pAcceptButton = nullptr;
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

void UAutoEFAcceptCtrl::HandleChildMessage(UChildMessage* p_mail)
{
    if (p_mail != nullptr && p_mail->Message == UWidget::MAIL_BUTTON_CLICKED)
    {
        PostMessage(s_nLayerId, s_nMsgAccept, 0, 0);
        return;
    }
    UGraphGroup::HandleChildMessage(p_mail);
}
