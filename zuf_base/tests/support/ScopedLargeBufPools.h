#pragma once

// The large buffer pools for the scope of a test, as the application
// platform sets them up at start-up (bitmaps and images take their pixels
// from them). Requests the pool cannot serve go to the heap.
//
// The pools are the process's: a program run inside the test, or an outer
// scope, may have made them first, and they must outlive this scope. The
// scope makes pools only when the process has none, takes down only the
// pools it made, and otherwise lets the pools it found serve it.
//
// A program started inside the scope keeps blocks of the pools for the
// rest of the process (the framework's clip rectangles are built once per
// process), as it keeps a program's own pools. A scope that ends while a
// block of its pools is still held therefore leaves them, region and all,
// in place; the first scope that ends after every block went back takes
// them down.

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
        {
            if (!AllBlocksBack())
            {
                Left() = {m_pRegion, m_nSize};
                return;
            }
            lexit();
        }
        else if (Left().pRegion != nullptr && AreLeftPools() && AllBlocksBack())
        {
            // Pools an earlier scope had to leave: nothing holds them now.
            lexit();
            std::free(Left().pRegion);
            Left() = {};
        }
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
    // Every pool is whole: no block of it is held.
    static bool AllBlocksBack()
    {
        std::map<uint64_t, LPoolDataSnap> pools;
        LGetPoolsDataSnap(pools);
        for (const auto& entry : pools)
        {
            if (entry.second.free != entry.second.capacity)
                return false;
        }
        return true;
    }
    // The pools a scope left in place for a held block: their region and
    // size.
    struct LeftPools
    {
        char* pRegion = nullptr;
        size_t nSize = 0;
    };
    static LeftPools& Left()
    {
        static LeftPools left;
        return left;
    }
    // The process's pools are those a scope left (not pools made since).
    static bool AreLeftPools()
    {
        std::map<uint64_t, LPoolDataSnap> pools;
        LGetPoolsDataSnap(pools);
        return pools.size() == 1 && pools.begin()->first == Left().nSize &&
               pools.begin()->second.capacity == Left().nSize;
    }

    size_t m_nSize;
    char* m_pRegion = nullptr;
    bool m_bMade = false;
};
