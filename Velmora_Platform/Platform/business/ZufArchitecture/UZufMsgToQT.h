#pragma once

#include "UObject.h"
#include "VelmoraPlatformExport.h"

#include <cstdint>
#include <set>
#include <vector>

class UZufMsgObserver;

// Hands framework messages to Qt objects, which are not framework objects
// themselves: the one bridge of the process subscribes itself with the
// framework for every message id an observer asks for, and passes each such
// message to the observers of that id, the last subscriber first.
//
// Everything happens on the framework's thread (the Qt main thread in the
// programs), so observers may touch their widgets from HandleZufMessage.
// Nothing is locked.
//
// An observer may subscribe, unsubscribe or delete observers (itself
// included) from inside HandleZufMessage: the delivery walks a copy of the
// subscriptions taken when the message arrived and calls an observer only
// while that very subscription is still held, so a removed or deleted
// observer is never called afterwards; a subscription made meanwhile waits
// for the next message.
class VELMORA_PLATFORM_EXPORT UZufMsgToQT : public UObject
{
public:
    // The bridge, made on first use.
    static UZufMsgToQT* GetInstance();
    // Deletes the bridge. Only when no observer exists any more: observers
    // keep a pointer to it.
    static void ReleaseInstance();

    // Appends the subscription (id, observer), also when it is held already;
    // subscribes the bridge with the framework the first time id is asked.
    void subscribeZufMsg(int msgId, UZufMsgObserver* observer);
    // Removes every subscription (id, observer). The bridge's own framework
    // subscription stays.
    void unSubscribeZufMsg(int msgId, UZufMsgObserver* observer);
    // Removes every subscription of the observer.
    void unSubscribeZufMsg(UZufMsgObserver* observer);

    static UZufMsgToQT* m_pInstance;

protected:
    UZufMsgToQT();
    ~UZufMsgToQT() override;

    void HandleSyncMessage(UMessage* msg) override;

private:
    struct Subscription
    {
        int msgId;
        UZufMsgObserver* observer;
        // Tells a subscription from an equal one made later.
        uint64_t serial;
    };

    bool IsHeld(uint64_t serial) const;

    // In the order of subscribing.
    std::vector<Subscription> m_Subscriptions;
    // The ids the bridge subscribed to with the framework; they only grow.
    std::set<int> m_SubscribedIds;
    uint64_t m_NextSerial = 0;
};
