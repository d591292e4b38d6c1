#include "UTouchImageWidgetCtrl.h"

#include "UChildMessage.h"
#include "UMessage.h"
#include "UTouchPadResApplicant.h"

namespace
{
constexpr int kIgnored[] = {0x10000A8, 0x10000A9, 0x1003210};
constexpr int kSwallowedMail = 0x1050003;
} // namespace

UTouchImageWidgetCtrl::UTouchImageWidgetCtrl(UObject* parent)
    : UObject(parent, kObjectId), m_pApplicant(new UTouchPadResApplicant(this))
{
    SubscribeMessage(PUB_WATCHED);
}

UTouchImageWidgetCtrl::~UTouchImageWidgetCtrl()
{
    UnSubscribeMessage(PUB_WATCHED);
    delete m_pApplicant;
    m_pApplicant = nullptr;
}

void UTouchImageWidgetCtrl::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    for (int ignored : kIgnored)
        if (msg->Message == ignored)
            return;
    if (msg->Message == MSG_IS_OPEN)
    {
        msg->Result = m_bOpen ? 1 : 0;
        return;
    }
    UObject::HandleSyncMessage(msg);
}

void UTouchImageWidgetCtrl::HandleChildMessage(UChildMessage* mail)
{
    if (mail != nullptr && mail->Message == kSwallowedMail)
        return;
    UObject::HandleChildMessage(mail);
}
