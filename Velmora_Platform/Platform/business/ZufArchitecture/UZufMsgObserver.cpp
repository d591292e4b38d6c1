/*
 * Forwards subscriptions to the shared bridge; the destructor removes this observer's entries, so
 * the bridge keeps no pointer to a dead object.
 */
#include "UZufMsgObserver.h"

#include "UZufMsgToQT.h"

UZufMsgObserver::UZufMsgObserver() : m_pZufMsgToQT(UZufMsgToQT::GetInstance()) {}

UZufMsgObserver::~UZufMsgObserver()
{
    m_pZufMsgToQT->unSubscribeZufMsg(this);
}

void UZufMsgObserver::SubscribeZufMessage(int msgId)
{
    m_pZufMsgToQT->subscribeZufMsg(msgId, this);
}

void UZufMsgObserver::UnSubscribeZufMessage(int msgId)
{
    m_pZufMsgToQT->unSubscribeZufMsg(msgId, this);
}
