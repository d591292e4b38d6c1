#include "OSMessagePipe.h"

#include "UEvent.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace
{
// The records-waiting event is set exactly while records are queued: both
// the senders that set it and the receiver that clears it hold the lock.
struct MessagePipe
{
    MessagePipe(uint32_t count, uint32_t size, unsigned char* memory)
        : recordsWaiting(false, false), slotCount(count), slotSize(size), slots(memory), order(count),
          storedLength(count), used(count, 0)
    {
    }
    ~MessagePipe() { std::free(slots); }

    std::mutex lock;
    UOperationSystem::UEvent recordsWaiting; // manual reset, initially clear
    const uint32_t slotCount;
    const uint32_t slotSize;
    unsigned char* const slots; // slotCount * slotSize bytes

    // The slots that hold records, oldest first: a ring of slot indexes.
    std::vector<uint32_t> order;
    uint32_t head = 0;
    uint32_t queued = 0;

    std::vector<uint32_t> storedLength; // per slot, bytes of its record
    std::vector<unsigned char> used;    // per slot
};

// Ticks of 10 ms as milliseconds for the event; 0 and 0xFFFFFFFF pass
// unchanged and long waits are capped just below "without limit".
uint32_t TicksToMilliseconds(uint32_t ticks)
{
    if (ticks == 0 || ticks == 0xFFFFFFFFu)
        return ticks;
    const uint64_t ms = static_cast<uint64_t>(ticks) * 10;
    return ms >= 0xFFFFFFFFu ? 0xFFFFFFFEu : static_cast<uint32_t>(ms);
}
} // namespace

extern "C" void* OS_Create_Pipe(uint32_t slotCount, uint32_t slotSize)
{
    if (slotCount == 0 || slotSize == 0)
        return nullptr;
    const uint64_t bytes = static_cast<uint64_t>(slotCount) * slotSize;
    if (bytes > SIZE_MAX)
        return nullptr;
    auto* memory = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(bytes)));
    if (memory == nullptr)
        return nullptr;
    auto* pipe = new (std::nothrow) MessagePipe(slotCount, slotSize, memory);
    if (pipe == nullptr)
        std::free(memory);
    return pipe;
}

extern "C" int OS_Send_To_Pipe(void* handle, const void* record, int length, uint32_t)
{
    auto* pipe = static_cast<MessagePipe*>(handle);
    if (pipe == nullptr || length < 0 || (record == nullptr && length > 0))
        return -1;
    // A record longer than a slot would overwrite the next slot's record.
    if (static_cast<uint32_t>(length) > pipe->slotSize)
        return -1;

    std::lock_guard<std::mutex> guard(pipe->lock);
    if (pipe->queued == pipe->slotCount)
        return -1;
    const auto free = std::find(pipe->used.begin(), pipe->used.end(), 0);
    const uint32_t slot = static_cast<uint32_t>(free - pipe->used.begin());
    if (length > 0)
        std::memcpy(pipe->slots + static_cast<size_t>(slot) * pipe->slotSize, record, static_cast<size_t>(length));
    pipe->storedLength[slot] = static_cast<uint32_t>(length);
    pipe->used[slot] = 1;
    pipe->order[(pipe->head + pipe->queued) % pipe->slotCount] = slot;
    // The event is already set when records were waiting.
    if (pipe->queued++ == 0)
        pipe->recordsWaiting.Set();
    return 0;
}

extern "C" int OS_Receive_From_Pipe(void* handle, void* destination, int length, int* outLength, uint32_t ticks)
{
    auto* pipe = static_cast<MessagePipe*>(handle);
    if (pipe == nullptr || length < 0 || (destination == nullptr && length > 0))
        return -1;
    if (pipe->recordsWaiting.WaitFor(TicksToMilliseconds(ticks)) != 0)
        return -1;

    std::lock_guard<std::mutex> guard(pipe->lock);
    if (pipe->queued == 0)
        return -1;
    const uint32_t slot = pipe->order[pipe->head];
    pipe->head = (pipe->head + 1) % pipe->slotCount;
    if (--pipe->queued == 0)
        pipe->recordsWaiting.Clear();
    // The record is copied before the slot is given back under the lock.
    const uint32_t copied = std::min(static_cast<uint32_t>(length), pipe->storedLength[slot]);
    if (copied > 0)
        std::memcpy(destination, pipe->slots + static_cast<size_t>(slot) * pipe->slotSize, copied);
    if (outLength)
        *outLength = static_cast<int>(copied);
    pipe->used[slot] = 0;
    return 0;
}

extern "C" int OS_Reset_Pipe(void* handle)
{
    auto* pipe = static_cast<MessagePipe*>(handle);
    if (pipe == nullptr)
        return 0;
    std::lock_guard<std::mutex> guard(pipe->lock);
    pipe->head = 0;
    pipe->queued = 0;
    std::fill(pipe->used.begin(), pipe->used.end(), 0);
    // Wakes a receiver waiting now (it finds nothing) and leaves the event
    // clear.
    pipe->recordsWaiting.Pluse();
    return 0;
}

extern "C" int OS_Delete_Pipe(void* handle)
{
    delete static_cast<MessagePipe*>(handle);
    return 1;
}
