#include "UInterruptDispatcher.h"

#include "UException.h"
#include "UObject.h"

UInterruptDispatcher::UInterruptDispatcher() : UInterrupt(nullptr), m_nReceiver(0), m_nMessage(0), m_nWParam(0), m_nLParam(0)
{
}

UInterruptDispatcher::UInterruptDispatcher(int receiver, int message, int wParam, short lParam)
    : UInterrupt(nullptr), m_nReceiver(receiver), m_nMessage(message), m_nWParam(wParam), m_nLParam(lParam)
{
}

UInterruptDispatcher::~UInterruptDispatcher() = default;

void UInterruptDispatcher::SetReceiver(int receiver, int message, int wParam, short lParam)
{
    m_nReceiver = receiver;
    m_nMessage = message;
    m_nWParam = wParam;
    m_nLParam = lParam;
}

void UInterruptDispatcher::Response()
{
    // Read once for the check and the send, under the names the report gives them.
    const int Message = m_nMessage;
    const int Receiver = m_nReceiver;
    ZUF_ASSERT(Message>0 && 0<=Receiver);
    // A synchronous send needs a sending framework object; a parentless one
    // with id 0 takes no place in the tree or the id map.
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(Receiver, Message, static_cast<short>(m_nWParam), static_cast<long long>(m_nLParam));
}
