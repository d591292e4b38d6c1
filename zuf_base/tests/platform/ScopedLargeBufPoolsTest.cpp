// The tests' large buffer pools: a scope makes pools only when the process
// has none, and leaves the process as it found it, whoever made the pools
// that were there.

#include "CaptureLogOutput.h"
#include "LargeBufPool.h"
#include "LargeBufPoolCounters.h"
#include "ScopedLargeBufPools.h"
#include "UBufferHandler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>

namespace
{
constexpr size_t kScopeMiB = 0x100000;

// Pools of the process that no scope made, as a program's start-up makes
// them: a region of its own, two pools, one block held across the scope.
class ProgramPools
{
public:
    ProgramPools() : m_pRegion(static_cast<char*>(std::aligned_alloc(4096, 12 * kScopeMiB)))
    {
        const size_t sizes[2] = {4 * kScopeMiB, 8 * kScopeMiB};
        const size_t keys[2] = {2 * kScopeMiB, 8 * kScopeMiB};
        linit(m_pRegion, 2, sizes, keys);
        Lalloc(&held, 3 * kScopeMiB, 1, __FILE__, __LINE__);
        std::memset(held.GetPtr(), 0xA5, held.Size());
        held.ReleasePtr();
    }
    ~ProgramPools()
    {
        held.Free();
        lexit();
        std::free(m_pRegion);
    }
    bool HeldIntact()
    {
        if (!held.Allocated() || held.Size() != 3 * kScopeMiB)
            return false;
        const auto* p = static_cast<const unsigned char*>(held.GetPtr());
        bool intact = p[0] == 0xA5 && p[held.Size() / 2] == 0xA5 && p[held.Size() - 1] == 0xA5;
        held.ReleasePtr();
        return intact;
    }
    bool InRegion(UBufferHandler& h)
    {
        const char* p = static_cast<const char*>(h.GetPtr());
        h.ReleasePtr();
        return p >= m_pRegion && p < m_pRegion + 12 * kScopeMiB;
    }

    UBufferHandler held;

private:
    char* m_pRegion;
};

} // namespace

TEST(ScopedLargeBufPools, WithoutPoolsItMakesItsOwnAndTakesThemDownAgain)
{
    ASSERT_TRUE(PoolsNow().empty());
    {
        ScopedLargeBufPools pools(4 * kScopeMiB);
        const auto inside = PoolsNow();
        ASSERT_EQ(inside.size(), 1u);
        EXPECT_EQ(inside.begin()->first, 4 * kScopeMiB);
        EXPECT_EQ(inside.begin()->second.capacity, 4 * kScopeMiB);
        UBufferHandler h;
        Lalloc(&h, 2 * kScopeMiB, 1, __FILE__, __LINE__);
        EXPECT_TRUE(h.Allocated());
        EXPECT_FALSE(h.HeapAllocated());
        h.Free();
    }
    EXPECT_TRUE(PoolsNow().empty());
    // No manager is left behind either: a request is refused as before any.
    ScopedCaptureLog log;
    UBufferHandler h;
    Lalloc(&h, kScopeMiB, 1, __FILE__, __LINE__);
    EXPECT_EQ(log.AssertCount("gLargeBufferPool"), 1);
    EXPECT_FALSE(h.Allocated());
}

TEST(ScopedLargeBufPools, PoolsItFoundServeTheScopeAndStayAfterIt)
{
    ProgramPools program;
    const auto before = PoolsNow();
    ASSERT_EQ(before.size(), 2u);
    {
        ScopedCaptureLog log;
        std::optional<ScopedLargeBufPools> pools;
        pools.emplace(16 * kScopeMiB);
        // No second manager was asked for.
        EXPECT_EQ(log.AssertCount(), 0);
        EXPECT_TRUE(SameCounters(PoolsNow(), before));
        UBufferHandler h;
        Lalloc(&h, 5 * kScopeMiB, 1, __FILE__, __LINE__);
        EXPECT_TRUE(h.Allocated());
        EXPECT_TRUE(program.InRegion(h));
        h.Free();
        pools.reset();
        EXPECT_EQ(log.AssertCount(), 0);
    }
    EXPECT_TRUE(SameCounters(PoolsNow(), before));
    EXPECT_TRUE(program.HeldIntact());
    UBufferHandler after;
    Lalloc(&after, 2 * kScopeMiB, 1, __FILE__, __LINE__);
    EXPECT_TRUE(program.InRegion(after));
    after.Free();
}

TEST(ScopedLargeBufPools, AnInnerScopeLeavesTheOuterScopesPools)
{
    ScopedLargeBufPools outer(8 * kScopeMiB);
    UBufferHandler held;
    Lalloc(&held, 2 * kScopeMiB, 1, __FILE__, __LINE__);
    const auto before = PoolsNow();
    ASSERT_EQ(before.size(), 1u);
    {
        ScopedLargeBufPools inner(4 * kScopeMiB);
        EXPECT_TRUE(SameCounters(PoolsNow(), before));
    }
    EXPECT_TRUE(SameCounters(PoolsNow(), before));
    EXPECT_TRUE(held.Allocated());
    EXPECT_FALSE(held.HeapAllocated());
    held.Free();
}

TEST(ScopedLargeBufPools, AManagerWithoutPoolsIsLeftAsItWas)
{
    ScopedCaptureLog log;
    linit(nullptr, 0, nullptr, nullptr);
    {
        ScopedLargeBufPools pools(4 * kScopeMiB);
        // The manager refuses a second one: the scope has none of its own.
        EXPECT_TRUE(PoolsNow().empty());
    }
    // The manager is still there: a request finds it and no pool in it.
    UBufferHandler h;
    Lalloc(&h, kScopeMiB, 1, __FILE__, __LINE__);
    EXPECT_EQ(log.AssertCount("gLargeBufferPool"), 0);
    EXPECT_EQ(log.AssertCount("!mPools.empty()"), 1);
    lexit();
    EXPECT_TRUE(PoolsNow().empty());
}

// A block held past the scope that made its pools, as a program started in
// the scope holds blocks for the rest of the process: the block and its
// pools stay usable after the scope; once it went back, the next scope to
// end takes the pools down, leaving the process as it was.
TEST(ScopedLargeBufPools, ABlockHeldPastTheScopeKeepsItsPoolsUntilItGoesBack)
{
    ASSERT_TRUE(PoolsNow().empty());
    UBufferHandler held;
    {
        ScopedLargeBufPools pools(4 * kScopeMiB);
        Lalloc(&held, 2 * kScopeMiB, 1, __FILE__, __LINE__);
        ASSERT_TRUE(held.Allocated());
        ASSERT_FALSE(held.HeapAllocated());
    }
    ASSERT_EQ(PoolsNow().size(), 1u);
    auto* p = static_cast<unsigned char*>(held.GetPtr());
    std::memset(p, 0x5A, held.Size());
    EXPECT_EQ(p[held.Size() - 1], 0x5A);
    held.ReleasePtr();
    {
        // Still held: an inner scope leaves the pools too.
        ScopedLargeBufPools inner(4 * kScopeMiB);
        UBufferHandler h;
        Lalloc(&h, kScopeMiB, 1, __FILE__, __LINE__);
        EXPECT_FALSE(h.HeapAllocated());
        h.Free();
    }
    EXPECT_EQ(PoolsNow().size(), 1u);
    held.Free();
    {
        ScopedLargeBufPools next(4 * kScopeMiB);
        EXPECT_EQ(PoolsNow().size(), 1u);
    }
    EXPECT_TRUE(PoolsNow().empty());
}
