#pragma once

// The large buffer pools for the scope of a test, as the application
// platform sets them up at start-up (bitmaps and images take their pixels
// from them). Requests the pool cannot serve go to the heap.
//
// The pools are the process's: a program run inside the test, or an outer
// scope, may have made them first, and they must outlive this scope. The
// scope makes pools only when the process has none, takes down only the
// pools it made, and otherwise lets the pools it found serve it.

#include "LargeBufPool.h"

#include <cstdint>
#include <cstdlib>
#include <map>

class ScopedLargeBufPools
{
public:
    explicit ScopedLargeBufPools(size_t size = 8 * 1024 * 1024) : m_nSize(size)
    {
        // A pool of no bytes would leave a manager without pools behind.
        if (size == 0 || HasPools())
            return;
        // aligned_alloc wants a whole number of alignments.
        m_pRegion = static_cast<char*>(std::aligned_alloc(kAlign, (size + kAlign - 1) / kAlign * kAlign));
        if (m_pRegion == nullptr)
            return;
        linit(m_pRegion, 1, &m_nSize, &m_nSize);
        // A manager without pools refuses a second one: the pools are this
        // scope's own only when they are there now.
        m_bMade = HasPools();
    }
    ~ScopedLargeBufPools()
    {
        if (m_bMade)
            lexit();
        // Not made, the region was never handed out (a refused manager keeps
        // none of it).
        std::free(m_pRegion);
    }
    ScopedLargeBufPools(const ScopedLargeBufPools&) = delete;
    ScopedLargeBufPools& operator=(const ScopedLargeBufPools&) = delete;

private:
    static constexpr size_t kAlign = 4096;

    static bool HasPools()
    {
        std::map<uint64_t, LPoolDataSnap> pools;
        LGetPoolsDataSnap(pools);
        return !pools.empty();
    }

    size_t m_nSize;
    char* m_pRegion = nullptr;
    bool m_bMade = false;
};
