#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

class UBufferHandler;
class UBufferPool;

// The process-wide manager of the large buffer pools, reached through the
// C functions of LargeBufPool.h. Pools are keyed by the largest request
// each is meant for; a request goes to the first pool whose key is not
// below it, or to the pool with the largest key.
class ULargeBufPoolMng
{
public:
    ULargeBufPoolMng();
    virtual ~ULargeBufPoolMng();

    ULargeBufPoolMng(const ULargeBufPoolMng&) = delete;
    ULargeBufPoolMng& operator=(const ULargeBufPoolMng&) = delete;

    void AddPool(uint64_t key, UBufferPool* pool);
    // The pool for a size (null, with an assertion, when there is none).
    UBufferPool* PoolFor(size_t size);

    // Pins a handle's block under its pool's pin lock (only marks it when
    // there is no manager).
    static void Pin(UBufferHandler* handler);

    std::map<uint64_t, UBufferPool*> mPools;
};

// The one manager; null before linit and after lexit.
extern ULargeBufPoolMng* gLargeBufferPool;
