#pragma once

#include "ZufBaseExport.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

// A client's handle on a block of the large buffer pools (or of the heap,
// for small requests and when the pools cannot serve). The pool may move an
// unpinned block and then writes its new address into the handle, so a
// client pins the block with GetPtr while it works on it and unpins it with
// ReleasePtr. A handle is not copied: the pool knows it by its address.
class ZUF_BASE_EXPORT UBufferHandler
{
public:
    UBufferHandler();
    ~UBufferHandler();

    UBufferHandler(const UBufferHandler&) = delete;
    UBufferHandler& operator=(const UBufferHandler&) = delete;

    // Unpins and frees the buffer the handle holds.
    void Free();

    // Pins the block and returns its address rounded up to the handle's
    // alignment (null when the handle holds nothing).
    void* GetPtr();
    void ReleasePtr() { SetLocked(false); }
    void SetLocked(bool locked) { mLocked.store(locked); }
    bool Locked() const { return mLocked.load(); }

    // Adds the padding for the alignment to size and records the alignment
    // ("1<=align" is reported for 0, which is taken as 1).
    void Align(size_t& size, size_t align);

    bool Allocated() const { return GetBufferAddress() != nullptr; }
    // The raw, unaligned address.
    void* GetBufferAddress() const { return mBuffer.load(); }
    void ResetBufferAddress(void* address) { mBuffer.store(address); }

    // The size recorded by Lalloc (request plus alignment padding); the pool
    // that owns the block is found from it.
    size_t Size() const { return mSize; }
    void Resize(size_t size) { mSize = size; }

    bool HeapAllocated() const { return mHeapAllocated; }
    void SetHeapAllocated(bool heap) { mHeapAllocated = heap; }

    uint64_t Alignment() const { return mAlign; }
    void SetAlignment(uint64_t align) { mAlign = align; }

private:
    std::atomic<void*> mBuffer;
    std::atomic<bool> mLocked;
    size_t mSize;
    bool mHeapAllocated;
    uint64_t mAlign;
};
