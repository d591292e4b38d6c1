#pragma once

// The large buffer pools for the scope of a test, as the application
// platform sets them up at start-up (bitmaps and images take their pixels
// from them). Requests the pool cannot serve go to the heap.

#include "LargeBufPool.h"

#include <cstdlib>

class ScopedLargeBufPools
{
public:
    explicit ScopedLargeBufPools(size_t size = 8 * 1024 * 1024)
        : m_nSize(size), m_pRegion(static_cast<char*>(std::aligned_alloc(4096, size)))
    {
        linit(m_pRegion, 1, &m_nSize, &m_nSize);
    }
    ~ScopedLargeBufPools()
    {
        lexit();
        std::free(m_pRegion);
    }
    ScopedLargeBufPools(const ScopedLargeBufPools&) = delete;
    ScopedLargeBufPools& operator=(const ScopedLargeBufPools&) = delete;

private:
    size_t m_nSize;
    char* m_pRegion;
};
