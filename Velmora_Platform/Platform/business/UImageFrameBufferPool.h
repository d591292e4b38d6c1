#pragma once

#include "UImageFrame.h"
#include "VelmoraPlatformExport.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

// A bounded store of frames between two stages of the frame conversion: a
// ring buffer of bytes handed out as at most N blocks, and N frame slots.
// The bytes and blocks have their own mutex and condition, the slots
// theirs; no operation holds both. Waits wake on every change and test
// their own condition again.
//
// Blocks are placed in the ring at the write position W, after the read
// position R (the start of the oldest live block); a block that would cross
// the buffer's end starts over at its beginning, and W then runs past the
// end by up to one capacity until the blocks behind it are freed.
//
// Close ends the pool's use: every waiter wakes and fails, and so does every
// later wait. A pool of capacity 0 has slots but never hands out a block; a
// pool whose memory could not be allocated reports it, answers IsValid false
// and neither hands out blocks nor stores frames.
class VELMORA_PLATFORM_EXPORT UImageFrameBufferPool
{
public:
    UImageFrameBufferPool(uint64_t capacity, int blockLimit);
    ~UImageFrameBufferPool();

    UImageFrameBufferPool(const UImageFrameBufferPool&) = delete;
    UImageFrameBufferPool& operator=(const UImageFrameBufferPool&) = delete;

    // False when the buffer or the records could not be allocated or the
    // block limit is below 1.
    bool IsValid() const { return m_bValid; }

    // A block of `size` bytes; waits until there is room. Null at once for
    // a size that can never be placed (0, or above the capacity) or an
    // invalid pool, and null once the pool is closed.
    char* AllocateMemBlock(uint64_t size);
    // Frees the block that begins at start; false when no live block does.
    bool FreeMemBlock(char* start);
    // Shortens the block that begins at start to newSize bytes: newSize, or
    // 0 when no live block begins there or newSize is not smaller.
    uint64_t ShrinkMemBlock(char* start, uint64_t newSize);

    // Stores the frame in an empty slot, waiting while all are full or
    // reserved. False only once the pool is closed (the frame is then not
    // stored).
    bool PutImageFrame(UImageFrame& frame);
    // Reserves a slot for a frame the caller is about to make, waiting while
    // every slot is filled or reserved; false once the pool is closed. A
    // stage that takes its input in order and reserves before taking it
    // never holds more frames than the slots can take, so the frame the next
    // stage waits for always finds its place.
    bool ReserveFrameSlot();
    // Gives back a reservation that will not be used.
    void CancelFrameSlot();
    // Stores the frame in the slot reserved for it, without waiting. False
    // once the pool is closed (the reservation is then given back and the
    // frame not stored) or when no reservation is held.
    bool PutReservedImageFrame(UImageFrame& frame);
    // Takes a frame out: a negative index takes the lowest index present,
    // otherwise exactly that index; waits until one is there. Once the pool
    // is closed a wait ends with an empty record (index -1).
    UImageFrame GetImageFrame(int index);
    // The number of filled slots.
    int GetFrameCountInPool();

    // Wakes every waiter; from now on waits fail at once.
    void Close();
    bool IsClosed() const { return m_bClosed.load(); }

    // The buffer and its size, for callers that check where blocks lie.
    const char* GetBufferStart() const { return m_pBuffer.get(); }
    uint64_t GetCapacity() const { return m_nCapacity; }

private:
    struct Block
    {
        // Offsets from the buffer start; a free record has both 0 and is
        // marked unused.
        uint64_t nStart = 0;
        uint64_t nEnd = 0;
        bool bUsed = false;
    };

    Block* FindBlock(const char* start);
    // The first empty slot, or -1; called with m_FrameMutex held.
    int EmptySlot() const;
    int FilledSlots() const;
    // Waits with the lock held until a slot is free for a new frame (the
    // filled and reserved slots together below the slot count): true then,
    // false once the pool is closed.
    bool WaitForFreeSlot(std::unique_lock<std::mutex>& lock);

    // Set once by Close; read by the waits under their own mutex.
    std::atomic<bool> m_bClosed{false};

    struct BufferFree
    {
        void operator()(char* buffer) const;
    };

    const uint64_t m_nCapacity;
    const int m_nBlockLimit;
    std::unique_ptr<char, BufferFree> m_pBuffer;
    bool m_bValid = false;

    // Guarded by m_MemMutex. W and R are offsets from the buffer start; W
    // may lie up to one capacity beyond its end.
    std::mutex m_MemMutex;
    std::condition_variable m_MemCond;
    uint64_t m_nWrite = 0;
    uint64_t m_nRead = 0;
    int m_nBlocksInUse = 0;
    std::unique_ptr<Block[]> m_pBlocks;

    // Guarded by m_FrameMutex.
    std::mutex m_FrameMutex;
    std::condition_variable m_FrameCond;
    std::unique_ptr<UImageFrame[]> m_pFrames;
    int m_nReservedSlots = 0;
};
