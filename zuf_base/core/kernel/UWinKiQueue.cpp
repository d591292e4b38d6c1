#include "UWinKiQueue.h"

#include "OSMessagePipe.h"
#include "RudevUrudev.h"
#include "UException.h"
#include "UInterruptVectorTable.h"
#include "ULock.h"
#include "UMessage.h"
#include "UMsgManager.h"
#include "UUiQueue.h"

#include <atomic>
#include <cstdint>

namespace
{
constexpr int kRingSize = UWinKiQueue::N;
constexpr int kCursorNoticeMessage = 0x100104C;
constexpr int kInputTakenMessage = 0x10010D7;
constexpr int kPanGestureKind = 4;

UStandardKio s_Data[kRingSize];
// Next write position and oldest record. Changed only under mLock; read
// without it for the quick emptiness test of the cursor thread.
std::atomic<uint32_t> s_Head{0};
std::atomic<uint32_t> s_Tail{0};
int s_IOCount[SKIO_HEAD_COUNT] = {};

ULock& Lock()
{
    // Never destroyed: input may still arrive from device threads while the
    // process's statics are torn down.
    static auto* const lock = new ULock;
    return *lock;
}

class LockHolder
{
public:
    LockHolder() { Lock().Lock(); }
    ~LockHolder() { Lock().Unlock(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
};

uint32_t Next(uint32_t pos)
{
    return (pos + 1) % kRingSize;
}

// The main task took input: the cursor thread stops counting busy time (and
// hands its cursor back if it took over). Sent outside the ring's lock.
void NotifyInputTaken()
{
    if (void* pipe = RudevUrudev::GetPipeInfoToCursorThread())
    {
        UMessage notice{};
        notice.Message = kInputTakenMessage;
        OS_Send_To_Pipe(pipe, &notice, sizeof notice, 0);
    }
}

// Every reader fills a caller's record; a missing one is a broken call.
bool HasOutRecord(const UStandardKio* ki_p)
{
    if (ki_p == nullptr)
    {
        ZUF_ASSERT(ki_p);
        return false;
    }
    return true;
}

bool IsEmptyLocked()
{
    return s_Head.load(std::memory_order_relaxed) == s_Tail.load(std::memory_order_relaxed);
}

bool ValidKind(int kind)
{
    return 0 <= kind && kind < SKIO_HEAD_COUNT;
}

bool IsPanWithKey(long long value, void* context)
{
    const auto* gesture = reinterpret_cast<const UUiGestureRecord*>(static_cast<intptr_t>(value));
    const bool key = *static_cast<const bool*>(context);
    return gesture != nullptr && gesture->kind == kPanGestureKind && gesture->key == (key ? 1 : 0);
}
} // namespace

void UWinKiQueue::LowerCount(SKIOHead kind)
{
    if (!ValidKind(kind))
        return;
    ZUF_ASSERT(0<s_IOCount[kind]);
    --s_IOCount[kind];
}

void UWinKiQueue::TakeTail(UStandardKio* ki_p)
{
    const uint32_t tail = s_Tail.load(std::memory_order_relaxed);
    *ki_p = s_Data[tail];
    s_Tail.store(Next(tail), std::memory_order_relaxed);
    LowerCount(ki_p->head);
}

void UWinKiQueue::PutKi(SKIOHead kind, long long value, short value16, unsigned char value8)
{
    if (!ValidKind(kind))
    {
        // Counted per kind: a record of no known kind has no count to raise.
        ZUF_ASSERT(0<=kind && kind<SKIO_HEAD_COUNT);
        return;
    }
    LockHolder guard;
    const uint32_t head = s_Head.load(std::memory_order_relaxed);
    if (Next(head) != s_Tail.load(std::memory_order_relaxed))
    {
        ++s_IOCount[kind];
        s_Data[head] = UStandardKio{kind, value, value16, value8};
        s_Head.store(Next(head), std::memory_order_relaxed);
    }
    // Even a dropped record wakes the consumers: they have a full ring to drain.
    UInterruptVectorTable::TriggerInterrupt(UInterruptVectorTable::VECTOR13);
    UMsgManager::ResumeMsgLoop();
    if (void* pipe = RudevUrudev::GetPipeInfoToCursorThread())
    {
        UMessage notice{};
        notice.Message = kCursorNoticeMessage;
        OS_Send_To_Pipe(pipe, &notice, sizeof notice, 0);
    }
}

bool UWinKiQueue::GetKi(UStandardKio* ki_p)
{
    if (!HasOutRecord(ki_p))
        return false;
    {
        LockHolder guard;
        if (IsEmptyLocked())
            return false;
        TakeTail(ki_p);
    }
    NotifyInputTaken();
    return true;
}

bool UWinKiQueue::GetSpecKi(UStandardKio* ki_p, SKIOHead kind, SpecKiPredicate predicate, void* context)
{
    if (!HasOutRecord(ki_p))
        return false;
    {
        LockHolder guard;
        if (IsEmptyLocked())
            return false;
        const UStandardKio& oldest = s_Data[s_Tail.load(std::memory_order_relaxed)];
        if (oldest.head != kind)
            return false;
        if (predicate != nullptr && !predicate(oldest.value, context))
            return false;
        TakeTail(ki_p);
    }
    NotifyInputTaken();
    return true;
}

bool UWinKiQueue::GetFirstSpecKi(UStandardKio* ki_p, SKIOHead kind)
{
    if (!HasOutRecord(ki_p))
        return false;
    // The cursor thread polls often; an empty ring needs no lock.
    if (s_Head.load(std::memory_order_acquire) == s_Tail.load(std::memory_order_acquire))
        return false;
    LockHolder guard;
    const uint32_t head = s_Head.load(std::memory_order_relaxed);
    const uint32_t tail = s_Tail.load(std::memory_order_relaxed);
    for (uint32_t pos = tail; pos != head; pos = Next(pos))
    {
        if (s_Data[pos].head != kind)
            continue;
        *ki_p = s_Data[pos];
        // Close the gap from the old end: every older record moves one place
        // towards the newer ones, so all others keep their order.
        for (uint32_t j = pos; j != tail;)
        {
            const uint32_t prev = (j + kRingSize - 1) % kRingSize;
            s_Data[j] = s_Data[prev];
            j = prev;
        }
        s_Tail.store(Next(tail), std::memory_order_relaxed);
        LowerCount(ki_p->head);
        return true;
    }
    return false;
}

bool UWinKiQueue::GetGesturePanKi(UStandardKio* ki_p, bool key)
{
    return GetSpecKi(ki_p, SKIO_GESTURE, &IsPanWithKey, &key);
}

int UWinKiQueue::GetIOCount(SKIOHead kind)
{
    if (!ValidKind(kind))
        return 0;
    LockHolder guard;
    return s_IOCount[kind];
}

bool UWinKiQueue::RemoveKi(const UStandardKio* ki_p)
{
    if (!HasOutRecord(ki_p))
        return false;
    LockHolder guard;
    if (IsEmptyLocked())
        return false;
    if (!(s_Data[s_Tail.load(std::memory_order_relaxed)] == *ki_p))
        return false;
    UStandardKio removed{};
    TakeTail(&removed);
    return true;
}
