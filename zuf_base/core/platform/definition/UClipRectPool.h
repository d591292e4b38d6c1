#pragma once

#include "ClipRegion.h"
#include "ZufBaseExport.h"

#include <cstdint>

class UBufferHandler;

// Equal units addressed by index, with a free list threaded through the
// free units; the last unit freed is the first reused. The memory comes from
// the large buffer pools. A pool with a growth step moves its array when it
// grows, so the process-wide pool that serves every region never grows: it
// holds at most kInstanceUnits clip rectangles at once.
class ZUF_BASE_EXPORT UClipRectPool
{
public:
    static constexpr int kInstanceUnits = 131072;

    union memblock
    {
        _CLIPRECT rect;
        int32_t next;
    };

    explicit UClipRectPool(int mem_num = 4096, int delta = 256);
    ~UClipRectPool();
    UClipRectPool(const UClipRectPool&) = delete;
    UClipRectPool& operator=(const UClipRectPool&) = delete;

    // The pool that serves the regions: the process-wide one, built on first
    // use, unless a test installed another.
    static UClipRectPool* Instance();
    // Makes pool serve the regions until the next call; null goes back to
    // the process-wide pool. Returns the previously installed pool (null for
    // the process-wide one). Regions must not outlive the pool they came
    // from.
    static UClipRectPool* InstallForTesting(UClipRectPool* pool);

    // A free unit's index, or -1 when none is left and the pool cannot grow.
    // The common paths are inline: every clip rectangle of every region
    // operation passes through them.
    int AllocDataUnit()
    {
        if (mFreeHead < 0)
            return AllocAfterGrowing();
        const int index = mFreeHead;
        mFreeHead = mArray[index].next;
        // Free units lie scattered after a while; fetching the next one now
        // hides most of its cache miss behind the caller's work.
        if (mFreeHead >= 0)
            __builtin_prefetch(&mArray[mFreeHead], 1);
        return index;
    }
    // AllocDataUnit and IndexToPointer in one: a free unit, or null.
    _CLIPRECT* AllocRect()
    {
        const int index = AllocDataUnit();
        return index < 0 ? nullptr : &mArray[index].rect;
    }
    void DeallocDataUnit(int index)
    {
        if (index < 0 || index >= mTotalSize)
        {
            ReportBadRelease(index);
            return;
        }
        mArray[index].next = mFreeHead;
        mFreeHead = index;
    }
    _CLIPRECT* IndexToPointer(int index)
    {
        if (index < 0 || index >= mTotalSize)
        {
            ReportBadIndex(index);
            return nullptr;
        }
        return &mArray[index].rect;
    }
    // Compared as addresses: a pointer from elsewhere gives a reported bad
    // index (-1), not undefined pointer arithmetic.
    int PointerToIndex(const _CLIPRECT* p) const
    {
        const auto base = reinterpret_cast<std::uintptr_t>(mArray);
        const auto address = reinterpret_cast<std::uintptr_t>(p);
        if (mArray && p && address >= base)
        {
            const std::uintptr_t index = (address - base) / sizeof(memblock);
            if (index < std::uintptr_t(mTotalSize))
                return int(index);
        }
        ReportBadIndex(-1);
        return -1;
    }

    int TotalSize() const { return mTotalSize; }
    // Units on the free list (walks it).
    int FreeCount() const;

private:
    int AllocAfterGrowing();
    void ReportBadRelease(int index) const;
    void ReportBadIndex(int index) const;
    static void InitMemory(memblock* block, int mem_num, int base_index);
    bool AdjustSize();

    int32_t mFreeHead = -1;
    memblock* mArray = nullptr;
    int32_t mTotalSize = 0;
    int32_t mDeltaSize = 0;
    UBufferHandler* mHandler = nullptr;
};
