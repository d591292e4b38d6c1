/*
 * Keeps a list of subscriptions and delivers each incoming message to the matching ones.
 * Subscribing appends an entry with a fresh serial, and unsubscribing erases entries without
 * reordering the rest. Delivery relies on both: it copies the matches, then looks each serial up
 * in the live list before calling.
 */
#include "UZufMsgToQT.h"

#include "UMessage.h"
#include "UZufMsgObserver.h"

#include <algorithm>

UZufMsgToQT* UZufMsgToQT::m_pInstance = nullptr;

UZufMsgToQT::UZufMsgToQT() : UObject(nullptr, 0) {}

UZufMsgToQT::~UZufMsgToQT() = default;

UZufMsgToQT* UZufMsgToQT::GetInstance()
{
    if (m_pInstance == nullptr)
        m_pInstance = new UZufMsgToQT();
    return m_pInstance;
}

void UZufMsgToQT::ReleaseInstance()
{
    UZufMsgToQT* bridge = m_pInstance;
    m_pInstance = nullptr;
    delete bridge;
}

void UZufMsgToQT::subscribeZufMsg(int msgId, UZufMsgObserver* observer)
{
    // insert reports true just for a new id, so the framework is asked once per id. The entry
    // below is added regardless: an observer that subscribes twice is called twice.
    if (m_SubscribedIds.insert(msgId).second)
        SubscribeMessage(msgId);
    m_Subscriptions.push_back({msgId, observer, m_NextSerial++});
}

void UZufMsgToQT::unSubscribeZufMsg(int msgId, UZufMsgObserver* observer)
{
    std::erase_if(m_Subscriptions,
                  [&](const Subscription& s) { return s.msgId == msgId && s.observer == observer; });
}

void UZufMsgToQT::unSubscribeZufMsg(UZufMsgObserver* observer)
{
    std::erase_if(m_Subscriptions, [&](const Subscription& s) { return s.observer == observer; });
}

bool UZufMsgToQT::IsHeld(uint64_t serial) const
{
    // Serials grow in the list's order, so a binary search finds one.
    auto it = std::lower_bound(m_Subscriptions.begin(), m_Subscriptions.end(), serial,
                               [](const Subscription& s, uint64_t value) { return s.serial < value; });
    // With serials 0, 1 and 3 held, a search for 2 stops at 3, and the comparison answers false.
    return it != m_Subscriptions.end() && it->serial == serial;
}

void UZufMsgToQT::HandleSyncMessage(UMessage* msg)
{
    // Observers may change the list, or delete observers, while being
    // called: the walk goes over the list as it was when the message came.
    std::vector<Subscription> matching;
    for (const Subscription& s : m_Subscriptions)
    {
        if (s.msgId == msg->Message)
            matching.push_back(s);
    }
    const int msgId = msg->Message;
    // Keeps the low 16 bits, the width HandleZufMessage takes.
    const auto wParam = static_cast<unsigned short>(msg->WParam);
    const long long lParam = msg->LParam;
    for (auto it = matching.rbegin(); it != matching.rend(); ++it)
    {
        if (IsHeld(it->serial))
            it->observer->HandleZufMessage(msgId, wParam, lParam);
    }
}
