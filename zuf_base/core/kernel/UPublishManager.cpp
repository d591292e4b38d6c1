/*
 * Maps message ids to lists of subscribed objects and delivers published messages along those
 * lists. Subscribing creates the list for an id on first use, unsubscribing drops it once it is
 * empty, and Broadcast only looks it up. Messages that the loop publishes on every pass are timed
 * around each handler call, and slow handlers are logged.
 */
#include "UPublishManager.h"

#include "UException.h"
#include "UMessage.h"
#include "UObject.h"
#include "UStrLogItem.h"
#include "UString.h"
#include "USysLog.h"

#include <atomic>
#include <chrono>

template <>
PooledAllocator<USafeLinkNode<UObject*, int16_t>, int16_t>& USafeLinkList<UObject*>::Allocator()
{
    // Allocated on first use and not deleted, so static destruction at exit cannot take the pool
    // away from lists that still hold nodes.
    static auto* const pool = new PooledAllocator<USafeLinkNode<UObject*, int16_t>, int16_t>();
    return *pool;
}

template <>
PooledAllocator<USafeLinkNode<int, int16_t>, int16_t>& USafeLinkList<int>::Allocator()
{
    static auto* const pool = new PooledAllocator<USafeLinkNode<int, int16_t>, int16_t>();
    return *pool;
}

namespace
{
std::atomic<UPublishManager::MsClock> g_TimingClock{nullptr};

uint64_t NowMs()
{
    // Loaded once into a local, so the null test and the call use the same pointer even if
    // SetTimingClock swaps it in between.
    if (UPublishManager::MsClock clock = g_TimingClock.load())
        return clock();
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

// The facility, time-tick, screen-update and idle messages of the loop: they
// are published on every pass, so a slow subscriber shows up here.
bool IsTimed(int msgId)
{
    return msgId == 0x1000001 || msgId == 0x1000002 || msgId == 0x100003B || msgId == 0x1000040;
}
} // namespace

std::map<int, UPublishManager::SubscriberList*>& UPublishManager::ms_MsgSlots()
{
    // Never destroyed, so that objects deleted late during exit still find it.
    static auto* const slots = new std::map<int, SubscriberList*>();
    return *slots;
}

void UPublishManager::SetTimingClock(MsClock clock)
{
    // Swap clocks outside a timed delivery: its start and end are read separately, and readings
    // from two clocks give a meaningless difference.
    g_TimingClock.store(clock);
}

UPublishManager::SubscriberList* UPublishManager::FindSlot(int msgId)
{
    auto& slots = ms_MsgSlots();
    // find, not operator[], so asking about an unknown id leaves no null entry in the map.
    auto iter = slots.find(msgId);
    return iter == slots.end() ? nullptr : iter->second;
}

void UPublishManager::AddSubscriber(int msg_id, UObject* observer)
{
    ZUF_ASSERT(msg_id>=0 && observer);
    // A reference into the map: a new id gets a null entry here, and the assignment below fills it
    // in place.
    SubscriberList*& list = ms_MsgSlots()[msg_id];
    if (list == nullptr)
        list = new SubscriberList;
    list->PushFront(observer);
}

bool UPublishManager::DelSubscriber(int msg_id, UObject* observer)
{
    ZUF_ASSERT(msg_id>=0);
    return RemoveSubscriber(msg_id, observer);
}

bool UPublishManager::RemoveSubscriber(int msgId, UObject* observer)
{
    auto& slots = ms_MsgSlots();
    auto iter = slots.find(msgId);
    if (iter == slots.end())
        return false;
    SubscriberList* list = iter->second;
    const bool removed = list->Remove(observer);
    if (removed && list->Empty())
    {
        delete list;
        slots.erase(iter);
    }
    return removed;
}

long long UPublishManager::Broadcast(UObject* sender, int msgId, short wParam, long long lParam)
{
    UMessage msg = MakeMessage(sender, 0, msgId, wParam, lParam);
    SubscriberList* list = FindSlot(msgId);
    if (list == nullptr)
        return 0;

    const bool timed = IsTimed(msgId);
    list->SafeForEach([&](UObject* subscriber) {
        if (timed)
        {
            // Read before the call: the subscriber may delete itself.
            const int id = subscriber->GetId();
            const UString className(subscriber->GetClassName());
            const uint64_t begin = NowMs();
            subscriber->HandleSubscribedMessage(&msg);
            const uint64_t spent = NowMs() - begin;
            // Strictly greater: a delivery of 300 ms passes silently, one of 301 ms is logged.
            if (spent > UPublishManager::SlowDeliveryMs)
                USysLog::Instance()->Warn(
                    "zuvavir.status.MsgTime",
                    UStrLogItem("Publish Message Id:  %d;  Time: %d ms;  Handle Object Id:  %d;  Handle Object "
                                "ClassName:  %s",
                                msgId, static_cast<int>(spent), id, className.CStr()));
        }
        else
        {
            subscriber->HandleSubscribedMessage(&msg);
        }
        // Nonzero Count ends the walk. If A subscribed before B, B is called first, and A sees the
        // message only if B leaves Count at 0.
        return msg.Count != 0;
    });
    // All subscribers reached share the one msg, so this is the Result as the last of them left
    // it.
    return msg.Result;
}
