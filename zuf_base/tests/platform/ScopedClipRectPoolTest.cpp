// The tests' clip-rectangle pool scope: its units come from the large buffer
// pools the process has, or from pools the scope makes for itself; either
// way the process is left as the scope found it.

#include "CaptureLogOutput.h"
#include "LargeBufPool.h"
#include "LargeBufPoolCounters.h"
#include "ScopedClipRectPool.h"
#include "UBufferHandler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>

namespace
{
constexpr size_t kMiB = 0x100000;
// Units enough for a block the large buffer pools serve (smaller requests go
// to the heap): 2 MiB.
constexpr int kUnits = 65536;
static_assert(kUnits * sizeof(UClipRectPool::memblock) == 2 * kMiB, "a pool-sized block");

// The units' block with its alignment: a few bytes over its 2 MiB.
bool TakesTheUnitsBlock(uint64_t taken)
{
    return taken >= 2 * kMiB && taken < 2 * kMiB + 64;
}

uint64_t FreeNow()
{
    uint64_t free = 0;
    for (const auto& [key, snap] : PoolsNow())
        free += snap.free;
    return free;
}

// Pools the process made before the scope, as a program's start-up makes
// them, with one block held across the scope.
class StartupPools
{
public:
    StartupPools() : m_pRegion(static_cast<char*>(std::aligned_alloc(4096, kSize)))
    {
        const size_t sizes[1] = {kSize};
        linit(m_pRegion, 1, sizes, sizes);
        Lalloc(&held, 3 * kMiB, 1, __FILE__, __LINE__);
        std::memset(held.GetPtr(), 0x5A, held.Size());
        held.ReleasePtr();
    }
    ~StartupPools()
    {
        held.Free();
        lexit();
        std::free(m_pRegion);
    }
    bool HeldIntact()
    {
        if (!held.Allocated() || held.Size() != 3 * kMiB)
            return false;
        const auto* p = static_cast<const unsigned char*>(held.GetPtr());
        const bool intact = p[0] == 0x5A && p[held.Size() / 2] == 0x5A && p[held.Size() - 1] == 0x5A;
        held.ReleasePtr();
        return intact;
    }
    bool InRegion(const void* p) const
    {
        const char* c = static_cast<const char*>(p);
        return c >= m_pRegion && c < m_pRegion + kSize;
    }

    UBufferHandler held;

private:
    static constexpr size_t kSize = 16 * kMiB;
    char* m_pRegion;
};
} // namespace

TEST(ScopedClipRectPool, WithoutPoolsItMakesItsOwnAndTakesThemDownAgain)
{
    ASSERT_TRUE(PoolsNow().empty());
    {
        ScopedClipRectPool scope(kUnits);
        EXPECT_EQ(UClipRectPool::Instance(), scope.Pool());
        const auto inside = PoolsNow();
        ASSERT_EQ(inside.size(), 1u);
        // The units are the pools' own, not the heap's.
        EXPECT_TRUE(TakesTheUnitsBlock(inside.begin()->second.capacity - inside.begin()->second.free));
        EXPECT_NE(scope.Pool()->AllocRect(), nullptr);
        EXPECT_EQ(scope.InUse(), 1);
    }
    EXPECT_TRUE(PoolsNow().empty());
    // No manager is left behind: a request is refused as before any.
    ScopedCaptureLog log;
    UBufferHandler h;
    Lalloc(&h, kMiB, 1, __FILE__, __LINE__);
    EXPECT_EQ(log.AssertCount("gLargeBufferPool"), 1);
    EXPECT_FALSE(h.Allocated());
}

TEST(ScopedClipRectPool, ThePoolsItFoundServeItAndStayAfterIt)
{
    StartupPools program;
    const auto before = PoolsNow();
    const uint64_t freeBefore = FreeNow();
    {
        ScopedCaptureLog log;
        std::optional<ScopedClipRectPool> scope;
        scope.emplace(kUnits);
        // No second manager was asked for, and the units came from the
        // program's pools.
        EXPECT_EQ(log.AssertCount(), 0);
        EXPECT_EQ(PoolsNow().size(), before.size());
        EXPECT_TRUE(TakesTheUnitsBlock(freeBefore - FreeNow()));
        _CLIPRECT* rect = scope->Pool()->AllocRect();
        ASSERT_NE(rect, nullptr);
        EXPECT_TRUE(program.InRegion(rect));
        scope.reset();
        EXPECT_EQ(log.AssertCount(), 0);
    }
    EXPECT_TRUE(SameCounters(PoolsNow(), before));
    EXPECT_TRUE(program.HeldIntact());
    UBufferHandler after;
    Lalloc(&after, 2 * kMiB, 1, __FILE__, __LINE__);
    ASSERT_TRUE(after.Allocated());
    EXPECT_TRUE(program.InRegion(after.GetPtr()));
    after.ReleasePtr();
    after.Free();
}

TEST(ScopedClipRectPool, AnInnerScopePutsBackTheOuterScopesPoolAndKeepsItsMemory)
{
    ScopedClipRectPool outer(kUnits);
    _CLIPRECT* held = outer.Pool()->AllocRect();
    ASSERT_NE(held, nullptr);
    held->rc = {1, 2, 3, 4};
    const auto before = PoolsNow();
    {
        ScopedClipRectPool inner(kUnits);
        EXPECT_EQ(UClipRectPool::Instance(), inner.Pool());
        EXPECT_EQ(PoolsNow().size(), before.size());
        EXPECT_TRUE(TakesTheUnitsBlock(before.begin()->second.free - FreeNow()));
    }
    EXPECT_EQ(UClipRectPool::Instance(), outer.Pool());
    EXPECT_TRUE(SameCounters(PoolsNow(), before));
    // The outer pool's units were not taken away under it.
    EXPECT_EQ(held->rc.left, 1);
    EXPECT_EQ(held->rc.bottom, 4);
    outer.Pool()->DeallocDataUnit(outer.Pool()->PointerToIndex(held));
    EXPECT_EQ(outer.InUse(), 0);
}

TEST(ScopedClipRectPool, AManagerWithoutPoolsIsLeftAsItWas)
{
    ScopedCaptureLog log;
    linit(nullptr, 0, nullptr, nullptr);
    {
        ScopedClipRectPool scope(16);
        EXPECT_EQ(UClipRectPool::Instance(), scope.Pool());
        EXPECT_TRUE(PoolsNow().empty());
    }
    // The manager is still there: a request finds it and no pool in it.
    const int before = log.AssertCount("!mPools.empty()");
    UBufferHandler h;
    Lalloc(&h, kMiB, 1, __FILE__, __LINE__);
    EXPECT_EQ(log.AssertCount("gLargeBufferPool"), 0);
    EXPECT_EQ(log.AssertCount("!mPools.empty()"), before + 1);
    lexit();
    EXPECT_TRUE(PoolsNow().empty());
}
