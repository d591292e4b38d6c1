#include "USelfInfoProvider.h"

#include "UMessage.h"
#include "UNetDataHandler.h"
#include "UUdpSocket.h"

USelfInfoProvider::USelfInfoProvider(int32_t port, UProtocolProcessor* processor)
    : UObject(nullptr, 0), m_pHandler(new UNetDataHandler(port, processor))
{
    m_pHandler->Socket()->CreateSocket();
    SubscribeMessage(kPowerOffMessage);
}

USelfInfoProvider::~USelfInfoProvider()
{
    UnSubscribeMessage(kPowerOffMessage);
    delete m_pHandler;
}

bool USelfInfoProvider::Start()
{
    return m_pHandler->Start("UNetDataHandler", 0);
}

void USelfInfoProvider::Exit()
{
    m_pHandler->Stop();
    m_pHandler->End();
}

void USelfInfoProvider::HandleSyncMessage(UMessage* msg)
{
    if (msg != nullptr && msg->Message == kPowerOffMessage)
        OnMsgPowerOff(msg);
}

void USelfInfoProvider::OnMsgPowerOff(UMessage*)
{
    if (m_pHandler->IsLoopFinished())
    {
        UnSubscribeMessage(kPowerOffMessage);
        return;
    }
    m_pHandler->Stop();
}
