#pragma once

#include "ClipRegion.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <vector>

class UBufferHandler;

// Equal units addressed by index, with a stack of the free units' indices;
// the last unit freed is the first reused. The units' memory comes from the
// large buffer pools. A pool with a growth step moves its array when it
// grows, so the process-wide pool that serves every region never grows: it
// holds at most kInstanceUnits clip rectangles at once.
class ZUF_BASE_EXPORT UClipRectPool
{
public:
    static constexpr int kInstanceUnits = 131072;

    struct memblock
    {
        _CLIPRECT rect;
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
        if (mFreeTop == 0)
            return AllocAfterGrowing();
        // A stack, not a list threaded through the units: taking many units
        // in a row reads consecutive indices instead of chasing one unit's
        // link to the next.
        return mFree[--mFreeTop];
    }
    // AllocDataUnit and IndexToPointer in one: a free unit, or null.
    _CLIPRECT* AllocRect()
    {
        const int index = AllocDataUnit();
        return index < 0 ? nullptr : &mArray[index].rect;
    }
    // Takes up to n units off the top of the stack into out, in the order
    // AllocDataUnit would hand them out, without growing; returns how many.
    int TakeFree(int n, int32_t* out)
    {
        const int k = n < mFreeTop ? n : mFreeTop;
        const int32_t* top = mFree + mFreeTop;
        for (int i = 0; i < k; ++i)
            out[i] = top[-1 - i];
        mFreeTop -= k;
        return k;
    }
    // Takes the top n units (n <= FreeCount()) at once: AllocDataUnit would
    // have handed them out as top[n - 1], top[n - 2], ..., top[0].
    const int32_t* TakeTop(int n)
    {
        mFreeTop -= n;
        return mFree + mFreeTop;
    }
    // The unit of a valid index, unchecked: for indices the pool just gave.
    _CLIPRECT* UnitAt(int index) { return &mArray[index].rect; }
    void DeallocDataUnit(int index)
    {
        if (index < 0 || index >= mTotalSize)
        {
            ReportBadRelease(index);
            return;
        }
        if (mFreeTop >= mTotalSize)
        {
            ReportDoubleRelease(); // more releases than units
            return;
        }
        mFree[mFreeTop++] = index;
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

    // Working space of the region operations, kept with the pool because it
    // follows the same rule: one thread at a time.
    std::vector<__RECT>& RectScratch() { return mRectScratch; }
    std::vector<int32_t>& IndexScratch() { return mIndexScratch; }

    int TotalSize() const { return mTotalSize; }
    // Units free to hand out.
    int FreeCount() const { return mFreeTop; }

private:
    int AllocAfterGrowing();
    void ReportBadRelease(int index) const;
    void ReportDoubleRelease() const;
    void ReportBadIndex(int index) const;
    bool AdjustSize();
    // Puts units first .. first + count - 1 on the stack, first on top.
    void PushFresh(int first, int count);

    // Free indices, the next one handed out on top (at mFreeTop - 1).
    int32_t* mFree = nullptr;
    int32_t mFreeTop = 0;
    memblock* mArray = nullptr;
    int32_t mTotalSize = 0;
    int32_t mDeltaSize = 0;
    UBufferHandler* mHandler = nullptr;
    std::vector<__RECT> mRectScratch;
    std::vector<int32_t> mIndexScratch;
};
