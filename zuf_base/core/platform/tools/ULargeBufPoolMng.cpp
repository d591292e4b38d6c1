#include "ULargeBufPoolMng.h"

#include "LargeBufPool.h"
#include "UBufferHandler.h"
#include "UBufferPool.h"
#include "UException.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <cstdlib>
#include <cstring>
#include <limits>

ULargeBufPoolMng* gLargeBufferPool = nullptr;

ULargeBufPoolMng::ULargeBufPoolMng()
{
    USysLog::Instance()->Debug("zuvavir.zuf.gui", UStrLogItem("%s", "ULargeBufPool construct"));
}

ULargeBufPoolMng::~ULargeBufPoolMng()
{
    for (auto& entry : mPools)
        delete entry.second;
    mPools.clear();
    USysLog::Instance()->Debug("zuvavir.zuf.gui", UStrLogItem("%s", "ULargeBufPool destruct"));
}

void ULargeBufPoolMng::AddPool(uint64_t key, UBufferPool* pool)
{
    auto it = mPools.find(key);
    if (it != mPools.end())
    {
        delete it->second;
        it->second = pool;
    }
    else
        mPools.emplace(key, pool);
}

UBufferPool* ULargeBufPoolMng::PoolFor(size_t size)
{
    if (mPools.empty())
    {
        ZUF_ASSERT(!mPools.empty());
        return nullptr;
    }
    auto it = mPools.lower_bound(size);
    if (it == mPools.end())
        it = std::prev(mPools.end());
    ZUF_ASSERT(it->second);
    return it->second;
}

void ULargeBufPoolMng::Pin(UBufferHandler* handler)
{
    if (!gLargeBufferPool)
    {
        handler->SetLocked(true);
        return;
    }
    UBufferPool* pool = gLargeBufferPool->PoolFor(handler->Size());
    if (pool)
        pool->Pin(handler);
    else
        handler->SetLocked(true);
}

// ---- C functions --------------------------------------------------------------

void linit(void* space, size_t count, const size_t* sizes, const size_t* keys)
{
    if (gLargeBufferPool)
    {
        ZUF_ASSERT(false);
        return;
    }
    gLargeBufferPool = new ULargeBufPoolMng;
    if (count > 0 && (!sizes || !keys))
    {
        ZUF_ASSERT(sizes && keys);
        return;
    }
    char* next = static_cast<char*>(space);
    for (size_t i = 0; i < count; ++i)
    {
        if (!next || sizes[i] == 0)
        {
            const size_t size = sizes[i];
            ZUF_ASSERT(space && size>0);
            continue;
        }
        gLargeBufferPool->AddPool(keys[i], new UBufferPool(next, sizes[i]));
        next += sizes[i];
    }
}

void lexit(void)
{
    delete gLargeBufferPool;
    gLargeBufferPool = nullptr;
}

void Lalloc(UBufferHandler* handler, size_t size, size_t align, const char* file, int line)
{
    if (!gLargeBufferPool)
    {
        ZUF_ASSERT(gLargeBufferPool);
        return;
    }
    if (!handler)
    {
        ZUF_ASSERT(handler);
        return;
    }
    if (handler->GetBufferAddress())
    {
        handler->ReleasePtr();
        lfree(handler);
    }
    if (align == 0)
    {
        ZUF_ASSERT(1<=align);
        align = 1;
    }
    if (size > std::numeric_limits<size_t>::max() - (align - 1))
    {
        // No region or heap could hold it; the handle stays empty.
        ZUF_ASSERT_MSG(false, "Large buffer request too large");
        return;
    }
    size_t request = size;
    handler->Align(request, align);
    UBufferPool* pool = gLargeBufferPool->PoolFor(request);
    if (pool)
        pool->Allocate(handler, request, file, line);
    handler->Resize(request);
}

void lfree(UBufferHandler* handler)
{
    if (!handler)
    {
        ZUF_ASSERT(handler);
        return;
    }
    if (handler->GetBufferAddress())
    {
        if (handler->HeapAllocated())
        {
            std::free(handler->GetBufferAddress());
            handler->ResetBufferAddress(nullptr);
            handler->SetHeapAllocated(false);
        }
        else if (gLargeBufferPool)
        {
            if (UBufferPool* pool = gLargeBufferPool->PoolFor(handler->Size()))
                pool->Deallocate(handler);
        }
    }
    handler->SetLocked(false);
    handler->Resize(0);
    handler->ResetBufferAddress(nullptr);
}

void ldefrag(void)
{
    if (!gLargeBufferPool)
    {
        ZUF_ASSERT(gLargeBufferPool);
        return;
    }
    for (auto& entry : gLargeBufferPool->mPools)
        if (entry.second)
            entry.second->Defragment();
}

void LInitLogPath(const char* path)
{
    if (!path || !gLargeBufferPool)
        return;
    for (auto& entry : gLargeBufferPool->mPools)
        if (entry.second)
            entry.second->SetLogPath(path);
}

void LLogBufPool(const char* file_name)
{
    if (!(NULL != file_name && 0 < strlen(file_name)))
    {
        ZUF_ASSERT(NULL!=file_name && 0<strlen(file_name));
        return;
    }
    if (!gLargeBufferPool)
        return;
    for (auto& entry : gLargeBufferPool->mPools)
        if (entry.second)
            entry.second->WriteReport(file_name, entry.second->Report());
}

void LGetPoolsDataSnap(std::map<uint64_t, LPoolDataSnap>& snapshot)
{
    if (!gLargeBufferPool)
        return;
    for (auto& entry : gLargeBufferPool->mPools)
    {
        UBufferPool* pool = entry.second;
        if (!pool)
            continue;
        LPoolDataSnap& s = snapshot[entry.first];
        pool->Snapshot(&s.available, &s.free, &s.capacity, &s.peak);
    }
}
