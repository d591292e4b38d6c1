#pragma once

// The large buffer pools: a few large regions reserved once at start-up
// from which movable blocks are handed out through UBufferHandler. Requests
// below 1 MiB, and requests a pool cannot serve, go to the heap through the
// same handle.

#include "UBufferHandler.h"
#include "ZufBaseExport.h"

#include <cstddef>
#include <cstdint>
#include <map>

// A pool's counters at one moment.
struct LPoolDataSnap
{
    uint64_t available; // the largest free block
    uint64_t free;      // all free blocks together
    uint64_t capacity;
    uint64_t peak;      // the highest capacity minus available so far
};
static_assert(sizeof(LPoolDataSnap) == 32, "four 64-bit counters");

extern "C" {
// Creates the manager with count pools: pool i takes sizes[i] bytes of space
// (consecutive) and serves requests up to keys[i].
ZUF_BASE_EXPORT void linit(void* space, size_t count, const size_t* sizes, const size_t* keys);
// Destroys the manager; handles still holding pool blocks are emptied.
ZUF_BASE_EXPORT void lexit(void);
// Gives handler a block of size bytes whose address GetPtr aligns to align.
ZUF_BASE_EXPORT void Lalloc(UBufferHandler* handler, size_t size, size_t align, const char* file, int line);
ZUF_BASE_EXPORT void lfree(UBufferHandler* handler);
// Merges free space in every pool, moving unpinned blocks.
ZUF_BASE_EXPORT void ldefrag(void);
// The base name of every pool's report file (null changes nothing).
ZUF_BASE_EXPORT void LInitLogPath(const char* path);
// Writes every pool's report to its file derived from file_name.
ZUF_BASE_EXPORT void LLogBufPool(const char* file_name);
ZUF_BASE_EXPORT void LGetPoolsDataSnap(std::map<uint64_t, LPoolDataSnap>& snapshot);
}
