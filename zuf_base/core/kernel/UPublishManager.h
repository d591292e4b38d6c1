#pragma once

#include "USafeLinkList.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <map>

class UObject;

// The registry of published messages: per message id the objects that
// subscribed to it, the most recent first. A publication walks the list and
// stops at the first subscriber that marks the message handled.
//
// Main task only. A subscriber may unsubscribe itself or any other subscriber
// (or be deleted) during a publication; see USafeLinkList.
class ZUF_BASE_EXPORT UPublishManager
{
public:
    using SubscriberList = USafeLinkList<UObject*>;

    UPublishManager() = delete;

    static void AddSubscriber(int msgId, UObject* observer);
    static bool DelSubscriber(int msgId, UObject* observer);
    static long long Broadcast(UObject* sender, int msgId, short wParam, long long lParam);

    // The subscriber list of an id, null when the id has no slot.
    static SubscriberList* FindSlot(int msgId);

    // Clock of the delivery timing of the loop's recurring messages, in
    // milliseconds; null restores the steady clock. Lets tests fake time.
    using MsClock = uint64_t (*)();
    static void SetTimingClock(MsClock clock);

    // Deliveries of the recurring messages that take longer than this are
    // logged.
    static constexpr uint64_t SlowDeliveryMs = 300;

private:
    friend class UObject;

    // DelSubscriber without the report of a negative id.
    static bool RemoveSubscriber(int msgId, UObject* observer);

    static std::map<int, SubscriberList*>& ms_MsgSlots();
};
