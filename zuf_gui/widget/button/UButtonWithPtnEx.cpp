#include "UButtonWithPtnEx.h"

#include "UMessage.h"

UButtonWithPtnEx::UButtonWithPtnEx(UObject* parent, int id, short x, short y, short width, short height)
    : UButtonWithPtn(parent, id, x, y, width, height)
{
}

UButtonWithPtnEx::~UButtonWithPtnEx() = default;

void UButtonWithPtnEx::NotifyParetnOnMouseLBUp(UMessage* msg)
{
    MailToLogicalPrent(MAIL_BUTTON_CLICKED, msg != nullptr ? msg->LParam : 0, msg != nullptr ? msg->WParam : 0);
    OpreationLogWrite();
}
