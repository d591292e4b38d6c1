#pragma once

// Gives the region functions a clip-rectangle pool of a chosen size for one
// scope: a pool of `units` units that never grows, installed in place of the
// pool that served the regions before, which is put back afterwards. The
// pool's memory comes from the large buffer pools: the process's own when it
// has them (a program run or an outer scope made them, and they outlive this
// scope), otherwise pools the scope makes and takes down again. Regions made
// in the scope must be gone before it ends.

#include "ScopedLargeBufPools.h"
#include "UClipRectPool.h"

class ScopedClipRectPool
{
public:
    explicit ScopedClipRectPool(int units, int growth = 0)
        : m_Pools(kSpace), m_pPool(new UClipRectPool(units, growth)),
          m_pPrevious(UClipRectPool::InstallForTesting(m_pPool))
    {
    }
    ~ScopedClipRectPool()
    {
        UClipRectPool::InstallForTesting(m_pPrevious);
        // The units go back to the large buffer pools before any pools the
        // scope made are taken down.
        delete m_pPool;
    }
    ScopedClipRectPool(const ScopedClipRectPool&) = delete;
    ScopedClipRectPool& operator=(const ScopedClipRectPool&) = delete;

    UClipRectPool* Pool() const { return m_pPool; }
    int InUse() const { return m_pPool->TotalSize() - m_pPool->FreeCount(); }

private:
    static constexpr size_t kSpace = 8u << 20;
    // First member: made before the pool and ended after it.
    ScopedLargeBufPools m_Pools;
    UClipRectPool* m_pPool = nullptr;
    UClipRectPool* m_pPrevious = nullptr;
};
