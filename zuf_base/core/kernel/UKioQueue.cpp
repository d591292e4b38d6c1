#include "UKioQueue.h"

#include "UException.h"
#include "UObject.h"
#include "UQueue.h"

namespace
{
constexpr int kQueueSlots = 512;

// Built at load time, before any input can arrive.
UQueue<UStandardKio> s_KiQueue(kQueueSlots);
UQueue<UStandardKio> s_KoQueue(kQueueSlots);

constexpr int kKeyInputDispatcherId = 0x100000E;
constexpr int kKeyInputMessage = 0x1001088;
constexpr short kKeyInputWParam = 14;
constexpr int kInputNoticeReceiverId = 0x1000004;
constexpr int kInputNoticeMessage = 0x100104C;
} // namespace

void UKioQueue::PutKi(SKIOHead kind, long long value, short value16, unsigned char value8)
{
    UStandardKio ki{kind, value, value16, value8};
    s_KiQueue.Put(ki); // a full queue drops the record; the announcements go out all the same

    // Each announcement comes from a throw-away sender outside the tree, so a
    // receiver that does not exist simply receives nothing.
    {
        UObject sender(nullptr, 0);
        sender.SendSyncMessage(kKeyInputDispatcherId, kKeyInputMessage, kKeyInputWParam,
                               static_cast<long long>(reinterpret_cast<intptr_t>(&ki)));
    }
    {
        UObject sender(nullptr, 0);
        sender.SendSyncMessage(kInputNoticeReceiverId, kInputNoticeMessage, 0, 0);
    }
}

void UKioQueue::PutKiNoMsg(const UStandardKio* ki_p)
{
    if (ki_p == nullptr)
    {
        ZUF_ASSERT(ki_p);
        return;
    }
    s_KiQueue.Put(*ki_p);
}

bool UKioQueue::GetKi(UStandardKio* ki_p)
{
    if (ki_p == nullptr)
    {
        ZUF_ASSERT(ki_p);
        return false;
    }
    return s_KiQueue.Get(*ki_p);
}

void UKioQueue::PutKo(SKIOHead kind, long long value, short value16)
{
    s_KoQueue.Put(UStandardKio{kind, value, value16, 0});
}

bool UKioQueue::GetKo(UStandardKio* ko_p)
{
    if (ko_p == nullptr)
    {
        ZUF_ASSERT(ko_p);
        return false;
    }
    return s_KoQueue.Get(*ko_p);
}

void UKioQueue::Clear()
{
    s_KiQueue.Clear();
    s_KoQueue.Clear();
}
