#pragma once

#include "ULock.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class UBufferHandler;

// One block of a pool: allocated (owned by a handle) or free.
struct UBufferBlock
{
    UBufferHandler* Handler = nullptr; // null for a free block
    char* Buffer = nullptr;
    size_t Size = 0;
    UBufferBlock* Prev = nullptr;
    UBufferBlock* Next = nullptr;
    std::string File; // the allocating caller
    int Line = 0;

    bool Freed() const { return Handler == nullptr; }
};

// One region of the large buffer pools, tiled by a doubly linked list of
// blocks in address order. Allocation is first fit; free neighbours are
// joined at once; unpinned blocks may be moved to merge free space.
//
// Locks: the list lock guards the block list and the counters; the pin lock
// is held by GetPtr while it pins a block and by every operation that moves
// blocks, so a block is never pinned while it moves. Order: pin, then list.
class UBufferPool
{
public:
    UBufferPool(void* region, size_t capacity);
    ~UBufferPool();

    UBufferPool(const UBufferPool&) = delete;
    UBufferPool& operator=(const UBufferPool&) = delete;

    // Serves the request from the pool or, failing that, from the heap.
    void Allocate(UBufferHandler* handler, size_t request, const char* file, int line);
    void Deallocate(UBufferHandler* handler);
    void Pin(UBufferHandler* handler);
    void Defragment();

    // The block report ("[@address](size):..." lines and the counters).
    std::string Report();
    // Writes the report to this pool's file derived from baseName.
    void WriteReport(const char* baseName, const std::string& report);

    void SetLogPath(const char* path);
    bool HasLogPath() const { return mHasLogPath; }
    const std::string& LogPath() const { return mLogPath; }

    // The four counters, read together under the list lock.
    void Snapshot(uint64_t* available, uint64_t* freeSize, uint64_t* capacity, uint64_t* peak);
    // The report file for a base name: "_<capacity>" before the last '.'
    // (empty, with an assertion, when the name has no '.').
    std::string ReportFileName(const std::string& baseName) const;

    size_t Available();
    size_t FreeSize();
    size_t Capacity() const { return mCapacity; }
    size_t Peak();
    int DefragLevel();
    // The blocks as (offset from the region start, size, allocated, pinned).
    struct BlockInfo
    {
        size_t offset;
        size_t size;
        bool allocated;
        bool pinned;
        UBufferHandler* handler;
    };
    std::vector<BlockInfo> Blocks();

    bool Verify(const char* label);

private:
    bool FirstFit(UBufferHandler* handler, size_t request, const char* file, int line);
    size_t MergeUntil(size_t request);
    UBufferBlock* Merge(UBufferBlock* block1, UBufferBlock* block2, size_t* moved);
    size_t BytesBetween(const UBufferBlock* first, const UBufferBlock* second) const;
    void RecomputeAvailable();
    void UpdatePeak();
    void Unlink(UBufferBlock* block);
    void InsertAfter(UBufferBlock* block, UBufferBlock* after);
    static bool Pinned(const UBufferBlock* block);

    void DefragLight();
    void DefragMedium();
    void DefragFull();

    UBufferBlock* mBlockList;
    size_t mAvailableSize;
    size_t mFreeSize;
    const size_t mCapacity;
    size_t mPeak;
    int mDefragLevel;
    std::string mLogPath;
    bool mHasLogPath;
    char* const mRegion;
    ULock mPinLock;
    ULock mListLock;
};
