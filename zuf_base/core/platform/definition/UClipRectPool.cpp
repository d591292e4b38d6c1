#include "UClipRectPool.h"

#include "LargeBufPool.h"
#include "UBufferHandler.h"
#include "UException.h"

#include <atomic>
#include <cstdint>
#include <cstring>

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
    handler->ReleasePtr();
    lfree(handler);
    delete handler;
    handler = nullptr;
}
} // namespace

UClipRectPool::UClipRectPool(int mem_num, int delta) : mFreeHead(0), mTotalSize(mem_num), mDeltaSize(delta)
{
    if (mem_num > 0)
        mArray = AllocUnits(mHandler, mem_num);
    ZUF_ASSERT(mArray!=NULL);
    ZUF_ASSERT(mem_num>0);
    if (mArray && mem_num > 0)
    {
        InitMemory(mArray, mem_num, 0);
    }
    else
    {
        // Nothing to hand out; a growing pool may still get memory later.
        mFreeHead = -1;
        mTotalSize = 0;
    }
}

UClipRectPool::~UClipRectPool()
{
    FreeUnits(mHandler);
}

UClipRectPool* UClipRectPool::Instance()
{
    if (UClipRectPool* installed = gInstalledPool.load())
        return installed;
    static UClipRectPool pool(kInstanceUnits, 0);
    return &pool;
}

UClipRectPool* UClipRectPool::InstallForTesting(UClipRectPool* pool)
{
    return gInstalledPool.exchange(pool);
}

void UClipRectPool::InitMemory(memblock* block, int mem_num, int base_index)
{
    ZUF_ASSERT(mem_num>0);
    ZUF_ASSERT(base_index>=0);
    if (!block || mem_num <= 0 || base_index < 0)
        return;
    for (int i = base_index; i < base_index + mem_num - 1; ++i)
        block[i].next = i + 1;
    block[base_index + mem_num - 1].next = -1;
}

bool UClipRectPool::AdjustSize()
{
    if (!(mDeltaSize > 0))
    {
        ZUF_ASSERT(mDeltaSize>0);
        return false;
    }
    UBufferHandler* handler = nullptr;
    memblock* p = AllocUnits(handler, mTotalSize + mDeltaSize);
    if (!p)
    {
        ZUF_ASSERT(p!=NULL);
        FreeUnits(handler);
        return false;
    }
    InitMemory(p, mDeltaSize, mTotalSize);
    if (mArray)
        std::memcpy(static_cast<void*>(p), mArray, size_t(mTotalSize) * sizeof(memblock));
    FreeUnits(mHandler);
    mHandler = handler;
    mArray = p;
    mFreeHead = mTotalSize;
    mTotalSize += mDeltaSize;
    return true;
}

int UClipRectPool::AllocAfterGrowing()
{
    if (mFreeHead < 0 && !AdjustSize())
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

int UClipRectPool::FreeCount() const
{
    int n = 0;
    for (int i = mFreeHead; i >= 0; i = mArray[i].next)
        ++n;
    return n;
}
