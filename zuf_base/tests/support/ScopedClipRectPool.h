#pragma once

// Gives the region functions a clip-rectangle pool of a chosen size for one
// scope: a large-buffer manager over a private space (the pool's memory
// comes from it), a pool of `units` units that never grows, installed in
// place of the process-wide one. Everything is put back afterwards. Regions
// made in the scope must be gone before it ends.

#include "LargeBufPool.h"
#include "UClipRectPool.h"

#include <cstdlib>

class ScopedClipRectPool
{
public:
    explicit ScopedClipRectPool(int units, int growth = 0)
    {
        m_pSpace = std::aligned_alloc(4096, kSpace);
        const size_t sizes[1] = {kSpace};
        const size_t keys[1] = {kSpace};
        linit(m_pSpace, 1, sizes, keys);
        m_pPool = new UClipRectPool(units, growth);
        m_pPrevious = UClipRectPool::InstallForTesting(m_pPool);
    }
    ~ScopedClipRectPool()
    {
        UClipRectPool::InstallForTesting(m_pPrevious);
        delete m_pPool;
        lexit();
        std::free(m_pSpace);
    }
    ScopedClipRectPool(const ScopedClipRectPool&) = delete;
    ScopedClipRectPool& operator=(const ScopedClipRectPool&) = delete;

    UClipRectPool* Pool() const { return m_pPool; }
    int InUse() const { return m_pPool->TotalSize() - m_pPool->FreeCount(); }

private:
    static constexpr size_t kSpace = 8u << 20;
    void* m_pSpace = nullptr;
    UClipRectPool* m_pPool = nullptr;
    UClipRectPool* m_pPrevious = nullptr;
};
