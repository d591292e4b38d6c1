#include "UButtonWithPtnEx.h"

#include "UMessage.h"
#include "UPopupListviewEx.h"

UButtonWithPtnEx::UButtonWithPtnEx(UObject* parent, int id, short x, short y, short width, short height)
    : UButtonWithPtn(parent, id, x, y, width, height)
{
}

UButtonWithPtnEx::~UButtonWithPtnEx()
{
    if (auto* list = dynamic_cast<UPopupListviewEx*>(m_pLogicalParent))
    {
        list->ForgetButton(this);
    }
}

void UButtonWithPtnEx::NotifyParetnOnMouseLBUp(UMessage* msg)
{
    MailToLogicalPrent(MAIL_BUTTON_CLICKED, msg != nullptr ? msg->LParam : 0, msg != nullptr ? msg->WParam : 0);
    OpreationLogWrite();
}
