/*
 * Hands out clip rectangle units by index, keeping the units in one pinned block and the free
 * indices in a separate stack. The constructor fills the stack, the inline calls in the header pop
 * and push it, and an empty stack leads through AllocAfterGrowing to AdjustSize. Nothing here
 * locks the stack or the array, so one thread at a time may use a pool.
 */
#include "UClipRectPool.h"

#include "LargeBufPool.h"
#include "UBufferHandler.h"
#include "UException.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>

namespace
{
std::atomic<UClipRectPool*> gInstalledPool{nullptr};

// Allocates count units through a new handle; the block stays pinned for the
// handle's life, because regions keep the units' addresses.
UClipRectPool::memblock* AllocUnits(UBufferHandler*& handler, int count)
{
    handler = new UBufferHandler;
    Lalloc(handler, size_t(count) * sizeof(UClipRectPool::memblock), alignof(UClipRectPool::memblock), __FILE__,
           __LINE__);
    return static_cast<UClipRectPool::memblock*>(handler->GetPtr());
}

void FreeUnits(UBufferHandler*& handler)
{
    if (!handler)
        return;
    // Undoes the GetPtr in AllocUnits before the block itself is freed.
    handler->ReleasePtr();
    lfree(handler);
    delete handler;
    handler = nullptr;
}
} // namespace

UClipRectPool::UClipRectPool(int mem_num, int delta) : mTotalSize(mem_num), mDeltaSize(delta)
{
    if (mem_num > 0)
    {
        mArray = AllocUnits(mHandler, mem_num);
        mFree = new (std::nothrow) int32_t[size_t(mem_num)];
    }
    ZUF_ASSERT(mArray!=NULL);
    ZUF_ASSERT(mem_num>0);
    if (mArray && mFree && mem_num > 0)
    {
        PushFresh(0, mem_num);
    }
    else
    {
        // Nothing to hand out; a growing pool may still get memory later.
        FreeUnits(mHandler);
        mArray = nullptr;
        delete[] mFree;
        mFree = nullptr;
        // With a total of 0 the range checks refuse any index, and a later AdjustSize starts
        // numbering at unit 0.
        mTotalSize = 0;
    }
}

UClipRectPool::~UClipRectPool()
{
    FreeUnits(mHandler);
    delete[] mFree;
}

UClipRectPool* UClipRectPool::Instance()
{
    if (UClipRectPool* installed = gInstalledPool.load())
        return installed;
    // A step of 0 makes AdjustSize refuse, so the addresses of these units never change.
    static UClipRectPool pool(kInstanceUnits, 0);
    return &pool;
}

UClipRectPool* UClipRectPool::InstallForTesting(UClipRectPool* pool)
{
    return gInstalledPool.exchange(pool);
}

void UClipRectPool::PushFresh(int first, int count)
{
    // The lowest index on top: fresh units go out in address order.
    for (int i = first + count - 1; i >= first; --i)
        mFree[mFreeTop++] = i;
}

// Allocates the new array and stack before touching the old ones, so a failure leaves the pool as
// it was. Success moves the units: indices stay valid, but earlier rectangle pointers do not. With
// 4096 units and a step of 256, the new indices are 4096 to 4351 and 4096 goes out first.
bool UClipRectPool::AdjustSize()
{
    if (!(mDeltaSize > 0))
    {
        ZUF_ASSERT(mDeltaSize>0);
        return false;
    }
    UBufferHandler* handler = nullptr;
    memblock* p = AllocUnits(handler, mTotalSize + mDeltaSize);
    int32_t* stack = p ? new (std::nothrow) int32_t[size_t(mTotalSize) + size_t(mDeltaSize)] : nullptr;
    if (!p || !stack)
    {
        ZUF_ASSERT(p!=NULL);
        ZUF_ASSERT(stack!=NULL);
        FreeUnits(handler);
        return false;
    }
    if (mArray)
        std::memcpy(static_cast<void*>(p), mArray, size_t(mTotalSize) * sizeof(memblock));
    if (mFreeTop > 0)
        std::memcpy(stack, mFree, size_t(mFreeTop) * sizeof(int32_t));
    FreeUnits(mHandler);
    delete[] mFree;
    mHandler = handler;
    mArray = p;
    mFree = stack;
    const int first = mTotalSize;
    mTotalSize += mDeltaSize;
    PushFresh(first, mDeltaSize);
    return true;
}

int UClipRectPool::AllocAfterGrowing()
{
    if (mFreeTop == 0 && !AdjustSize())
        return -1;
    return AllocDataUnit();
}

void UClipRectPool::ReportBadRelease(int index) const
{
    ZUF_ASSERT((index>=0 && index<mTotalSize));
}

void UClipRectPool::ReportBadIndex(int index) const
{
    ZUF_ASSERT(index>=0 && index<mTotalSize);
}

void UClipRectPool::ReportDoubleRelease() const
{
    ZUF_ASSERT(mFreeTop<mTotalSize);
}
