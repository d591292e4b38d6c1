// The large buffer pools: allocation from pools and the heap, freeing,
// moving blocks to merge free space, defragmentation, snapshots and the
// report files.

#include "CaptureLogOutput.h"
#include "LargeBufPool.h"
#include "UBufferHandler.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
// This is also the smallest request a pool serves: 0xFFFFF bytes go to the heap, 0x100000 bytes to
// a pool.
constexpr size_t MiB = 0x100000;

// A region for the pools; the tests own it, the pools only use it.
class Region
{
public:
    // The extra 4096 bytes make room for the offset: m_pBase + size stays inside the allocation as
    // long as offset is at most 4096. Offset 0 gives a page-aligned start, offset 1 an odd
    // address.
    explicit Region(size_t size, size_t offset = 0) : m_pMemory(static_cast<char*>(aligned_alloc(4096, size + 4096)))
    {
        m_pBase = m_pMemory + offset;
    }
    // free needs the pointer that aligned_alloc returned, which differs from m_pBase once an
    // offset is used.
    ~Region() { free(m_pMemory); }
    char* Base() const { return m_pBase; }
    // Meaningful for a handle whose buffer lies in this region; for a heap buffer the difference
    // says nothing, and a negative one would wrap to a huge value.
    size_t Offset(const UBufferHandler& h) const
    {
        return static_cast<size_t>(static_cast<char*>(h.GetBufferAddress()) - m_pBase);
    }
    // Tests the start address alone against the half-open range [base, base + size); where the
    // buffer ends is not looked at.
    bool Holds(const UBufferHandler& h, size_t size) const
    {
        auto* p = static_cast<char*>(h.GetBufferAddress());
        return p >= m_pBase && p < m_pBase + size;
    }

private:
    char* m_pMemory;
    char* m_pBase;
};

// The application platform's configuration: 50 MiB in pools of 20 and 30.
struct StandardPools
{
    // The region is built before linit gets its address, and the destructor body calls lexit
    // before the region member is destroyed, so the pools are gone before their memory is.
    StandardPools() : region(0x3200000)
    {
        // Sizes and keys are separate: the first pool holds 20 MiB but has key 10 MiB, so a
        // request of 12 MiB passes it by even when it is empty. Both arrays die with the
        // constructor, so linit must not keep pointers to them.
        const size_t sizes[2] = {0x1400000, 0x1E00000};
        const size_t keys[2] = {0xA00000, 0x1E00000};
        linit(region.Base(), 2, sizes, keys);
    }
    ~StandardPools() { lexit(); }
    bool InFirst(const UBufferHandler& h) const { return region.Holds(h, 0x1400000); }
    bool InSecond(const UBufferHandler& h) const
    {
        // The pools lie back to back, so the second one is the 50 MiB region minus its first 20
        // MiB.
        return region.Holds(h, 0x3200000) && !region.Holds(h, 0x1400000);
    }
    Region region;
};

// One pool of the given size (key = size), optionally at an odd offset.
struct OnePool
{
    // With the key equal to the size, a request up to the whole capacity is directed to this pool,
    // which lets the tests fill it to the last byte.
    explicit OnePool(size_t size, size_t offset = 0) : region(size, offset), capacity(size)
    {
        linit(region.Base(), 1, &size, &size);
    }
    ~OnePool() { lexit(); }
    Region region;
    size_t capacity;
};

// Looks a pool up by its key, not its size: the 20 MiB pool of StandardPools is Snap(0xA00000). An
// unknown key makes at() throw, so the test fails instead of reading zeros.
LPoolDataSnap Snap(uint64_t key)
{
    std::map<uint64_t, LPoolDataSnap> snaps;
    LGetPoolsDataSnap(snaps);
    return snaps.at(key);
}

// Marks a buffer so that Intact can tell later whether its content survived a move. The step is
// smaller than a 4096-byte page, so no page is skipped; a 2 MiB buffer gets 513 samples. The size
// must not be 0, or Size() - 1 would wrap.
void Fill(UBufferHandler& h, unsigned char seed)
{
    auto* p = static_cast<unsigned char*>(h.GetPtr());
    for (size_t i = 0; i < h.Size(); i += 4093)
        p[i] = static_cast<unsigned char>(seed + i / 4093);
    // Written after the loop so that it wins if the loop also hit the last byte; it shows that a
    // move copied the block to its very end.
    p[h.Size() - 1] = static_cast<unsigned char>(seed ^ 0x5A);
    // GetPtr pinned the block; without this release it could not be moved and the defragmentation
    // tests would have nothing to observe.
    h.ReleasePtr();
}

bool Intact(UBufferHandler& h, unsigned char seed)
{
    auto* p = static_cast<unsigned char*>(h.GetPtr());
    bool ok = p[h.Size() - 1] == static_cast<unsigned char>(seed ^ 0x5A);
    // The bound i + 1 < Size() leaves out the last byte, because Fill gave it a different value.
    for (size_t i = 0; ok && i + 1 < h.Size(); i += 4093)
        ok = p[i] == static_cast<unsigned char>(seed + i / 4093);
    h.ReleasePtr();
    return ok;
}

// Allocates the sizes (MiB) one after the other; they tile the pool.
std::vector<std::unique_ptr<UBufferHandler>> Tile(const std::vector<size_t>& sizesMiB)
{
    // The handles are held by pointer so that their addresses stay the same when the vector grows:
    // the pool updates a handle when its block moves, so the handle itself must stay put.
    std::vector<std::unique_ptr<UBufferHandler>> out;
    unsigned char seed = 1;
    for (size_t s : sizesMiB)
    {
        out.push_back(std::make_unique<UBufferHandler>());
        Lalloc(out.back().get(), s * MiB, 1, "tile.cpp", static_cast<int>(s));
        // The seed is the index plus one, which is why the tests check blocks[i] with seed i + 1.
        Fill(*out.back(), seed++);
    }
    return out;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    // A file that could not be opened yields an empty string, so a comparison with the expected
    // report fails.
    s << in.rdbuf();
    return s.str();
}

std::string TempDir()
{
    std::string pattern = std::string(TEST_BINARY_DIR) + "/lbufXXXXXX";
    // mkdtemp replaces the X characters in place, so pattern holds the real folder name
    // afterwards. On failure the result is empty, which a caller can test for.
    return mkdtemp(pattern.data()) ? pattern : std::string();
}
} // namespace

TEST(LargeBufPool, SmallRequestsComeFromTheHeapLargeOnesFromAPool)
{
    StandardPools pools;
    UBufferHandler small, large;
    Lalloc(&small, 0xFFFFF, 1, __FILE__, __LINE__);
    EXPECT_TRUE(small.HeapAllocated());
    EXPECT_TRUE(small.Allocated());
    EXPECT_FALSE(pools.region.Holds(small, 0x3200000));
    EXPECT_EQ(small.Size(), 0xFFFFFu);

    Lalloc(&large, 0x100000, 1, __FILE__, __LINE__);
    EXPECT_FALSE(large.HeapAllocated());
    EXPECT_TRUE(pools.InFirst(large));
    // The key is 10 MiB but the counters describe the pool's 20 MiB, so 19 MiB are left.
    EXPECT_EQ(Snap(0xA00000).free, 0x1400000u - 0x100000u);

    lfree(&small);
    EXPECT_FALSE(small.Allocated());
    EXPECT_FALSE(small.HeapAllocated());
    lfree(&large);
    EXPECT_EQ(Snap(0xA00000).free, 0x1400000u);
    EXPECT_EQ(Snap(0xA00000).available, 0x1400000u);
}

TEST(LargeBufPool, RemaindersBelowOneMiBAreNotSplitOff)
{
    StandardPools pools;
    UBufferHandler h;
    // 29.5 MiB out of 30 would leave a rest of 0.5 MiB. It stays part of the block, so free falls
    // to 0 and the peak counts 30 MiB, not 29.5.
    Lalloc(&h, 29 * MiB + MiB / 2, 1, __FILE__, __LINE__);
    EXPECT_TRUE(pools.InSecond(h));
    LPoolDataSnap s = Snap(0x1E00000);
    EXPECT_EQ(s.free, 0u); // the whole pool was given
    EXPECT_EQ(s.available, 0u);
    EXPECT_EQ(s.capacity, 0x1E00000u);
    EXPECT_EQ(s.peak, 0x1E00000u);
    lfree(&h);
    EXPECT_EQ(Snap(0x1E00000).free, 0x1E00000u);

    // This time the rest is 2 MiB, enough to become a free block of its own.
    Lalloc(&h, 28 * MiB, 1, __FILE__, __LINE__);
    s = Snap(0x1E00000);
    EXPECT_EQ(s.free, 2 * MiB);
    EXPECT_EQ(s.available, 2 * MiB);
    EXPECT_EQ(s.peak, 0x1E00000u); // the highest so far stays
}

TEST(LargeBufPool, RequestsGoToTheFirstPoolWhoseKeyIsNotBelowThem)
{
    StandardPools pools;
    UBufferHandler nine, twelve, forty;
    Lalloc(&nine, 9 * MiB, 1, __FILE__, __LINE__);
    // 12 MiB is above the first key of 10 MiB, so the second pool serves it although the first
    // still has 11 MiB free.
    Lalloc(&twelve, 12 * MiB, 1, __FILE__, __LINE__);
    EXPECT_TRUE(pools.InFirst(nine));
    EXPECT_TRUE(pools.InSecond(twelve));

    ScopedCaptureLog log;
    // 40 MiB is above both keys. Falling back to the heap is a normal outcome, so no assertion is
    // logged and the second pool keeps its 30 - 12 = 18 MiB.
    Lalloc(&forty, 40 * MiB, 1, __FILE__, __LINE__);
    EXPECT_TRUE(forty.Allocated());
    EXPECT_TRUE(forty.HeapAllocated());
    EXPECT_EQ(log.AssertCount(), 0);
    EXPECT_EQ(Snap(0x1E00000).free, 18 * MiB);
    lfree(&forty);
    EXPECT_EQ(forty.Size(), 0u);
}

TEST(LargeBufPool, AllocationMovesAnUnpinnedBlockToMergeFreeSpace)
{
    OnePool pool(6 * MiB);
    // The layout in MiB is 2 at 0, 1 at 2 and 3 at 3. Freeing the outer two leaves 5 MiB free, but
    // the largest piece is 3.
    auto blocks = Tile({2, 1, 3});
    UBufferHandler& b = *blocks[1];
    EXPECT_EQ(pool.region.Offset(b), 2 * MiB);
    lfree(blocks[0].get());
    lfree(blocks[2].get());
    EXPECT_EQ(Snap(6 * MiB).free, 5 * MiB);
    EXPECT_EQ(Snap(6 * MiB).available, 3 * MiB);

    ScopedCaptureLog log;
    UBufferHandler five;
    // No single piece can hold 5 MiB. Moving b from 2 to 0 joins the free space into one piece
    // from 1 to 6, which fits exactly.
    Lalloc(&five, 5 * MiB, 1, __FILE__, __LINE__);
    EXPECT_FALSE(five.HeapAllocated());
    EXPECT_EQ(pool.region.Offset(b), 0u); // moved to the start of the region
    EXPECT_EQ(pool.region.Offset(five), 1 * MiB);
    EXPECT_TRUE(Intact(b, 2));
    EXPECT_EQ(Snap(6 * MiB).free, 0u);
    EXPECT_EQ(log.AssertCount(), 0);
}

TEST(LargeBufPool, APinnedBlockIsNeverMovedAndTheRequestGoesToTheHeap)
{
    OnePool pool(6 * MiB);
    auto blocks = Tile({2, 1, 3});
    UBufferHandler& b = *blocks[1];
    lfree(blocks[0].get());
    lfree(blocks[2].get());
    // Same layout as in the test before, but b is now pinned. A caller holds this raw address, so
    // moving the block would leave it dangling; the 5 free MiB stay split.
    void* pinned = b.GetPtr();

    UBufferHandler five;
    Lalloc(&five, 5 * MiB, 1, __FILE__, __LINE__);
    EXPECT_TRUE(five.HeapAllocated());
    EXPECT_EQ(b.GetBufferAddress(), pinned);
    EXPECT_EQ(pool.region.Offset(b), 2 * MiB);
    b.ReleasePtr();
    EXPECT_TRUE(Intact(b, 2));
}

TEST(LargeBufPool, AlignmentIsRecordedAndAppliedByGetPtr)
{
    OnePool pool(4 * MiB, 1); // the region starts at an odd address
    UBufferHandler h;
    Lalloc(&h, 2 * MiB, 16, __FILE__, __LINE__);
    // 16 - 1 = 15 spare bytes are added, so that an aligned start with 2 MiB behind it fits
    // wherever the raw buffer begins.
    EXPECT_EQ(h.Size(), 2 * MiB + 15);
    EXPECT_EQ(h.Alignment(), 16u);
    // GetBufferAddress gives the unaligned start and does not pin, while GetPtr rounds up to the
    // alignment and pins.
    auto raw = reinterpret_cast<uintptr_t>(h.GetBufferAddress());
    EXPECT_NE(raw % 16, 0u);
    auto aligned = reinterpret_cast<uintptr_t>(h.GetPtr());
    EXPECT_TRUE(h.Locked());
    EXPECT_EQ(aligned % 16, 0u);
    EXPECT_GE(aligned, raw);
    EXPECT_LT(aligned, raw + 16);
    h.ReleasePtr();
    EXPECT_FALSE(h.Locked());

    UBufferHandler odd;
    // Alignment 3 shows that the rounding works by remainder; masking off low bits would be right
    // for powers of two alone.
    Lalloc(&odd, 1 * MiB, 3, __FILE__, __LINE__); // not a power of two
    auto p = reinterpret_cast<uintptr_t>(odd.GetPtr());
    EXPECT_EQ(p % 3, 0u);
    EXPECT_LT(p - reinterpret_cast<uintptr_t>(odd.GetBufferAddress()), 3u);

    size_t size = 10;
    UBufferHandler any;
    // Align changes the size through its reference argument: 10 + 8 - 1 = 17. No buffer is needed
    // for this.
    any.Align(size, 8);
    EXPECT_EQ(size, 17u);
    EXPECT_EQ(any.Alignment(), 8u);
}

TEST(LargeBufPool, FreeingAnEmptyHandleOnlyClearsItsSize)
{
    OnePool pool(4 * MiB);
    ScopedCaptureLog log;
    UBufferHandler h;
    // Gives the handle a size without a buffer, so that the clearing by lfree can be seen.
    h.Resize(123);
    lfree(&h);
    EXPECT_EQ(h.Size(), 0u);
    EXPECT_FALSE(h.Allocated());
    EXPECT_EQ(log.AssertCount(), 0);
}

TEST(LargeBufPool, FreedBlocksJoinTheirFreeNeighbours)
{
    OnePool pool(10 * MiB);
    auto blocks = Tile({2, 2, 2, 4});
    // Blocks 0 and 2 are freed with block 1 still between them, so the largest free piece stays 2
    // MiB until block 1 goes too and 2 + 2 + 2 become 6.
    lfree(blocks[0].get());
    lfree(blocks[2].get());
    EXPECT_EQ(Snap(10 * MiB).available, 2 * MiB);
    lfree(blocks[1].get()); // joins both neighbours
    EXPECT_EQ(Snap(10 * MiB).available, 6 * MiB);
    UBufferHandler six;
    Lalloc(&six, 6 * MiB, 1, __FILE__, __LINE__);
    EXPECT_EQ(pool.region.Offset(six), 0u);
    EXPECT_TRUE(Intact(*blocks[3], 4));
}

TEST(LargeBufPool, AllocatingIntoAHandleThatHoldsABufferFreesItFirst)
{
    OnePool pool(8 * MiB);
    UBufferHandler h;
    Lalloc(&h, 3 * MiB, 1, __FILE__, __LINE__);
    h.GetPtr(); // pinned: unpinned and freed by the next Lalloc
    Lalloc(&h, 5 * MiB, 1, __FILE__, __LINE__);
    EXPECT_FALSE(h.Locked());
    // 8 - 5 = 3 shows that the first 3 MiB came back; had they been kept, free would be 0.
    EXPECT_EQ(Snap(8 * MiB).free, 3 * MiB);
    h.Free();
    EXPECT_EQ(Snap(8 * MiB).free, 8 * MiB);
    EXPECT_FALSE(h.Allocated());

    {
        UBufferHandler scoped;
        Lalloc(&scoped, 2 * MiB, 1, __FILE__, __LINE__);
        EXPECT_EQ(Snap(8 * MiB).free, 6 * MiB);
    } // the destructor frees
    EXPECT_EQ(Snap(8 * MiB).free, 8 * MiB);
}

TEST(LargeBufPool, PreconditionsAreReported)
{
    ScopedCaptureLog log;
    UBufferHandler h;
    // No manager exists before linit, so the call is reported and the handle stays empty. The
    // counts in this log add up, which is why each later check expects the running total.
    Lalloc(&h, MiB, 1, __FILE__, __LINE__);
    EXPECT_EQ(log.AssertCount("gLargeBufferPool"), 1);
    EXPECT_FALSE(h.Allocated());
    ldefrag();
    EXPECT_EQ(log.AssertCount("gLargeBufferPool"), 2);

    // The pool is declared after h, so it is destroyed first: lexit empties h before h's own
    // destructor runs.
    OnePool pool(4 * MiB);
    Lalloc(nullptr, MiB, 1, __FILE__, __LINE__);
    EXPECT_EQ(log.AssertCount("handler"), 1);
    lfree(nullptr);
    EXPECT_EQ(log.AssertCount("handler"), 2);

    Lalloc(&h, 2 * MiB, 0, __FILE__, __LINE__); // taken as alignment 1
    EXPECT_EQ(log.AssertCount("1<=align"), 1);
    // Alignment 1 adds no spare bytes, so the size is exactly what was asked for.
    EXPECT_EQ(h.Size(), 2 * MiB);
    EXPECT_TRUE(h.Allocated());

    size_t other = 0;
    linit(&other, 1, &other, &other); // a second manager is refused
    EXPECT_EQ(log.AssertCount("false"), 1);
    EXPECT_EQ(Snap(4 * MiB).capacity, 4 * MiB);

    LLogBufPool(nullptr);
    LLogBufPool("");
    EXPECT_EQ(log.AssertCount("NULL!=file_name && 0<strlen(file_name)"), 2);
}

TEST(LargeBufPool, MissingRegionsAndZeroSizesAreReported)
{
    ScopedCaptureLog log;
    const size_t sizes[2] = {4 * MiB, 0};
    const size_t keys[2] = {4 * MiB, 8 * MiB};
    // Without a region both entries are reported, one by one. The manager itself still exists, so
    // lexit has to follow before the next linit.
    linit(nullptr, 2, sizes, keys);
    EXPECT_EQ(log.AssertCount("space && size>0"), 2);
    lexit();

    Region region(4 * MiB);
    // Now the 4 MiB entry is valid and just the entry of size 0 is reported, raising the total
    // from 2 to 3; the snapshot then lists a single pool.
    linit(region.Base(), 2, sizes, keys);
    EXPECT_EQ(log.AssertCount("space && size>0"), 3);
    std::map<uint64_t, LPoolDataSnap> snaps;
    LGetPoolsDataSnap(snaps);
    EXPECT_EQ(snaps.size(), 1u);
    EXPECT_EQ(log.LinesOf("zuvavir.zuf.gui").front().text, "ULargeBufPool construct");
    lexit();
    // The log holds two construct and destruct pairs by now, so back() is the line of the latest
    // lexit.
    EXPECT_EQ(log.LinesOf("zuvavir.zuf.gui").back().text, "ULargeBufPool destruct");
    EXPECT_EQ(log.LinesOf("zuvavir.zuf.gui").back().level, "Debug");
}

TEST(LargeBufPool, SnapshotsListEveryPoolByKey)
{
    StandardPools pools;
    std::map<uint64_t, LPoolDataSnap> snaps;
    // An entry under an existing key must be replaced, not kept or added to; the size check below
    // then finds two entries, not three.
    snaps[0xA00000].available = 99; // overwritten
    LGetPoolsDataSnap(snaps);
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_EQ(snaps[0xA00000].available, 0x1400000u);
    EXPECT_EQ(snaps[0xA00000].capacity, 0x1400000u);
    EXPECT_EQ(snaps[0x1E00000].free, 0x1E00000u);
    EXPECT_EQ(snaps[0x1E00000].peak, 0u);
}

TEST(LargeBufPool, ExitEmptiesTheHandlesThatStillHoldPoolBlocks)
{
    // The handles are declared outside the inner block so that they outlive the pools. The pooled
    // one must not keep an address into a region that has been released.
    UBufferHandler pooled, heap;
    {
        StandardPools pools;
        Lalloc(&pooled, 2 * MiB, 1, __FILE__, __LINE__);
        Lalloc(&heap, 1000, 1, __FILE__, __LINE__);
    }
    EXPECT_FALSE(pooled.Allocated());
    EXPECT_TRUE(heap.Allocated()); // heap buffers stay with their handles
    heap.Free();
    EXPECT_FALSE(heap.Allocated());
}

// ---- defragmentation --------------------------------------------------------

TEST(LargeBufPool, LightDefragmentationMergesARunOfFreeBlocks)
{
    OnePool pool(20 * MiB);
    // Layout in MiB: 1 at 0, 1 at 1, 1 at 2, 2 at 3, 15 at 5.
    auto blocks = Tile({1, 1, 1, 2, 15});
    lfree(blocks[0].get());
    lfree(blocks[2].get()); // free 2, largest 1: light
    ScopedCaptureLog log;
    ldefrag();
    EXPECT_EQ(Snap(20 * MiB).available, 2 * MiB);
    EXPECT_EQ(Snap(20 * MiB).free, 2 * MiB);
    EXPECT_EQ(pool.region.Offset(*blocks[1]), 2 * MiB); // moved up over the second free block
    // Moving blocks[1] from 1 to 2 is enough to join the free space from 0 to 2, so this block
    // keeps its place.
    EXPECT_EQ(pool.region.Offset(*blocks[3]), 3 * MiB);
    EXPECT_TRUE(Intact(*blocks[1], 2));
    EXPECT_TRUE(Intact(*blocks[3], 4));
    EXPECT_TRUE(Intact(*blocks[4], 5));
    EXPECT_EQ(log.AssertCount(), 0);
}

TEST(LargeBufPool, NothingMovesWhenTheLargestFreeBlockIsMostOfTheFreeSpace)
{
    OnePool pool(20 * MiB);
    auto blocks = Tile({1, 1, 3, 15});
    lfree(blocks[0].get());
    // Both sides of the comparison are 12, so equality already counts as good enough. In the light
    // case above it is 4 * 1 against 3 * 2, and blocks are moved.
    lfree(blocks[2].get()); // free 4, largest 3: 4 * 3 >= 3 * 4
    ldefrag();
    EXPECT_EQ(pool.region.Offset(*blocks[1]), 1 * MiB);
    EXPECT_EQ(Snap(20 * MiB).available, 3 * MiB);
}

TEST(LargeBufPool, MediumDefragmentationMergesTheLargestNeighboursIntoTheAvailableBlock)
{
    OnePool pool(20 * MiB);
    // Layout in MiB: 2 at 0, 1 at 2, 2 at 3, 1 at 5, 2 at 6, 1 at 8, 11 at 9. The largest free
    // piece will be a third of the free space.
    auto blocks = Tile({2, 1, 2, 1, 2, 1, 11});
    lfree(blocks[0].get());
    lfree(blocks[2].get());
    lfree(blocks[4].get()); // free 6, largest 2: medium
    ScopedCaptureLog log;
    ldefrag();
    EXPECT_EQ(Snap(20 * MiB).available, 6 * MiB);
    EXPECT_EQ(Snap(20 * MiB).free, 6 * MiB);
    // The two blocks between the free pieces move behind them in their old order, to 6 and 7, and
    // the free space becomes one piece from 0 to 6. The block at 8 is already in place.
    EXPECT_EQ(pool.region.Offset(*blocks[1]), 6 * MiB);
    EXPECT_EQ(pool.region.Offset(*blocks[3]), 7 * MiB);
    EXPECT_EQ(pool.region.Offset(*blocks[5]), 8 * MiB);
    for (int i : {1, 3, 5, 6})
        EXPECT_TRUE(Intact(*blocks[i], static_cast<unsigned char>(i + 1))) << i;
    EXPECT_EQ(log.AssertCount(), 0);
}

TEST(LargeBufPool, FullDefragmentationCompactsTowardsTheEnd)
{
    OnePool pool(20 * MiB);
    auto blocks = Tile({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 10});
    for (int i : {0, 2, 4, 6, 8})
        lfree(blocks[i].get()); // free 5 in pieces of 1: full
    ScopedCaptureLog log;
    ldefrag();
    EXPECT_EQ(Snap(20 * MiB).available, 5 * MiB);
    EXPECT_EQ(Snap(20 * MiB).free, 5 * MiB);
    // The 5 free MiB gather at the front, so the first used block starts there. With alignment 1 a
    // block's Size() is its length in the pool, so adding it gives the start of the next.
    size_t expected = 5 * MiB;
    for (int i : {1, 3, 5, 7, 9, 10})
    {
        EXPECT_EQ(pool.region.Offset(*blocks[i]), expected) << i; // in order, packed at the end
        EXPECT_TRUE(Intact(*blocks[i], static_cast<unsigned char>(i + 1))) << i;
        expected += blocks[i]->Size();
    }
    UBufferHandler five;
    Lalloc(&five, 5 * MiB, 1, __FILE__, __LINE__);
    EXPECT_EQ(pool.region.Offset(five), 0u);
    EXPECT_EQ(log.AssertCount(), 0);
}

TEST(LargeBufPool, FullDefragmentationLeavesPinnedBlocksInPlace)
{
    OnePool pool(20 * MiB);
    // The pinned block covers 3 to 6. Free pieces lie on both sides of it: 2 MiB in front and 3
    // MiB behind, which cannot be joined across it.
    auto blocks = Tile({1, 1, 1, 3, 1, 1, 1, 1, 1, 1, 1, 7});
    for (int i : {0, 2, 5, 7, 9})
        lfree(blocks[i].get()); // free 5 in pieces of 1: full
    void* pinned = blocks[3]->GetPtr();
    ScopedCaptureLog log;
    ldefrag();
    EXPECT_EQ(blocks[3]->GetBufferAddress(), pinned);
    EXPECT_EQ(pool.region.Offset(*blocks[3]), 3 * MiB);
    EXPECT_EQ(Snap(20 * MiB).free, 5 * MiB);
    for (int i : {1, 4, 6, 8, 10, 11})
        EXPECT_TRUE(Intact(*blocks[i], static_cast<unsigned char>(i + 1))) << i;
    blocks[3]->ReleasePtr();
    EXPECT_TRUE(Intact(*blocks[3], 4));
    // Every block behind the pinned one was packed towards the end: the free
    // space behind it is one block right after it.
    for (int i : {4, 6, 8, 10, 11})
        EXPECT_GE(pool.region.Offset(*blocks[i]), 7 * MiB) << i;
    EXPECT_EQ(log.AssertCount(), 0);

    // The pool stays sound for the next allocations.
    std::vector<std::unique_ptr<UBufferHandler>> more;
    // Five requests of 1 MiB use up exactly the 5 free MiB. If the compaction had lost or
    // miscounted a piece, one of them would land on the heap or free would not reach 0.
    for (int i = 0; i < 5; ++i)
    {
        more.push_back(std::make_unique<UBufferHandler>());
        Lalloc(more.back().get(), MiB, 1, __FILE__, __LINE__);
        EXPECT_FALSE(more.back()->HeapAllocated()) << i;
    }
    EXPECT_EQ(Snap(20 * MiB).free, 0u);
    EXPECT_EQ(log.AssertCount(), 0);
}

TEST(LargeBufPool, ConcurrentClientsKeepTheirDataWhileBlocksMove)
{
    OnePool pool(64 * MiB);
    std::atomic<bool> failed{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t)
    {
        threads.emplace_back([t, &failed] {
            std::vector<std::unique_ptr<UBufferHandler>> mine;
            for (int round = 0; round < 40; ++round)
            {
                auto h = std::make_unique<UBufferHandler>();
                // The sizes cycle through 1 to 4 MiB, so the four handles a thread holds at most
                // add up to 10 MiB. Three threads need up to 30 of the 64 MiB.
                const size_t size = (1 + (round + t) % 4) * MiB;
                Lalloc(h.get(), size, 1, __FILE__, __LINE__);
                // The largest seed is 2 * 50 + 39 = 139, so none wraps, and the threads' ranges (0
                // to 39, 50 to 89, 100 to 139) do not overlap. One thread's data cannot pass for
                // another's start.
                const auto seed = static_cast<unsigned char>(t * 50 + round);
                Fill(*h, seed);
                mine.push_back(std::move(h));
                if (mine.size() > 3)
                {
                    // With four handles in the list the front one was filled three rounds ago, so
                    // its seed is recomputed instead of stored.
                    const auto oldSeed = static_cast<unsigned char>(t * 50 + round - 3);
                    if (!Intact(*mine.front(), oldSeed))
                        failed = true;
                    mine.erase(mine.begin());
                }
            }
        });
    }
    threads.emplace_back([] {
        // Runs against the clients above: their blocks may be moved whenever they are not pinned,
        // that is, outside Fill and Intact.
        for (int i = 0; i < 40; ++i)
            ldefrag();
    });
    for (auto& th : threads)
        th.join();
    EXPECT_FALSE(failed);
    // Each thread's list is destroyed as its function returns, before join completes, so the pool
    // must be whole again here.
    EXPECT_EQ(Snap(64 * MiB).free, 64 * MiB);
}

TEST(LargeBufPool, VerificationReportsAHandleWhoseAddressWasChangedBehindThePool)
{
    OnePool pool(8 * MiB);
    UBufferHandler h1, h2;
    Lalloc(&h1, 2 * MiB, 1, "client.cpp", 77);
    void* real = h1.GetBufferAddress();
    char elsewhere[16];
    // Changes the handle but not the pool's record of it. The next Lalloc compares the two while
    // verifying, so the mismatch shows up in an allocation for h2.
    h1.ResetBufferAddress(elsewhere);
    ScopedCaptureLog log;
    Lalloc(&h2, 2 * MiB, 1, __FILE__, __LINE__);
    EXPECT_EQ(log.AssertCount("Verify(\"Alloc true\")"), 1);
    EXPECT_EQ(log.AssertCount("false"), 1);
    bool described = false;
    // The message names the file and line given when h1 was allocated, so it points to the owner
    // of the bad handle, not to the caller that triggered the check.
    for (const auto& line : log.LinesOf("zuvavir.exception"))
        described |= line.text.find("The address of handler is different from the one stored int bufferpool!\nFile:client.cpp\nLine:77") !=
                     std::string::npos;
    EXPECT_TRUE(described);
    h1.ResetBufferAddress(real); // the pool itself was left as it was
    h1.Free();
    h2.Free();
    EXPECT_EQ(Snap(8 * MiB).free, 8 * MiB);
}

// ---- reports ------------------------------------------------------------------

namespace
{
std::string BlockLine(const UBufferHandler& h, size_t size, const char* state)
{
    char line[256];
    // Must match the report format character by character. The width 5 pads small numbers: 9 MiB
    // becomes " 9.00", while 15 MiB fills the field as "15.00".
    std::snprintf(line, sizeof(line), "[@%p](%zuB / %5.2fMB):%s", h.GetBufferAddress(), size,
                  static_cast<double>(size) / 1048576.0, state);
    return line;
}
} // namespace

TEST(LargeBufPool, DumpWritesOneReportFilePerPool)
{
    const std::string dir = TempDir();
    ASSERT_FALSE(dir.empty());
    StandardPools pools;
    UBufferHandler nine, six;
    Lalloc(&nine, 9 * MiB, 1, "decoder.cpp", 12);
    Lalloc(&six, 6 * MiB, 1, "reader.cpp", 34);
    // Pins the block so that the report shows it as locked, next to the unpinned one shown as
    // alloced.
    nine.GetPtr();

    ScopedCaptureLog log;
    LLogBufPool((dir + "/LargeBuffDump.txt").c_str());
    EXPECT_EQ(log.AssertCount(), 0);

    char tail[256];
    // The free rest is 20 - 9 - 6 = 5 MiB, starting right behind the 6 MiB block. The summary line
    // follows it, with a peak of 15 MiB.
    std::snprintf(tail, sizeof(tail), "[@%p](%zuB / %5.2fMB):avail\r\nPeak:(%zuB)%5.2fM, Ava:(%zuB)/%5.2fM, Free:(%zuB)/%5.2fM\r\n",
                  static_cast<void*>(static_cast<char*>(six.GetBufferAddress()) + 6 * MiB), 5 * MiB, 5.0, 15 * MiB, 15.0,
                  5 * MiB, 5.0, 5 * MiB, 5.0);
    const std::string first = BlockLine(nine, 9 * MiB, "locked:decoder.cpp 12\r\n") +
                              BlockLine(six, 6 * MiB, "alloced:reader.cpp 34\r\n") + tail;
    // The pool's size in bytes, not its key, is put in front of the extension: 20 MiB is 20971520.
    EXPECT_EQ(ReadFile(dir + "/LargeBuffDump_20971520.txt"), first);

    const std::string second = ReadFile(dir + "/LargeBuffDump_31457280.txt");
    char whole[256];
    std::snprintf(whole, sizeof(whole),
                  "[@%p](31457280B / 30.00MB):avail\r\nPeak:(0B) 0.00M, Ava:(31457280B)/30.00M, Free:(31457280B)/30.00M\r\n",
                  static_cast<void*>(pools.region.Base() + 0x1400000));
    EXPECT_EQ(second, whole);
    nine.ReleasePtr();
}

TEST(LargeBufPool, APoolThatCannotServeWritesItsReportBeforeFallingBackToTheHeap)
{
    const std::string dir = TempDir();
    ASSERT_FALSE(dir.empty());
    StandardPools pools;
    // Sets the file name used when a failed request triggers a report, since Lalloc takes no path
    // itself.
    LInitLogPath((dir + "/LargeBuffDump.txt").c_str());
    UBufferHandler twelve, forty;
    Lalloc(&twelve, 12 * MiB, 1, "a.cpp", 1);
    Lalloc(&forty, 40 * MiB, 1, "viewer.cpp", 321);
    EXPECT_TRUE(forty.HeapAllocated());

    // 40 MiB fits neither key, and the report is written for the second pool, the larger one.
    const std::string report = ReadFile(dir + "/LargeBuffDump_31457280.txt");
    const std::string expectedStart = BlockLine(twelve, 12 * MiB, "alloced:a.cpp 1\r\n");
    EXPECT_EQ(report.compare(0, expectedStart.size(), expectedStart), 0) << report;
    const std::string end = "\r\nThe last applicant is:viewer.cpp, Line:321,Size=40.00M";
    // Stops the test first if the report is too short; otherwise the subtraction below would wrap
    // and substr would throw.
    ASSERT_GE(report.size(), end.size());
    EXPECT_EQ(report.substr(report.size() - end.size()), end);
    EXPECT_EQ(access((dir + "/LargeBuffDump_20971520.txt").c_str(), F_OK), -1); // the first pool had no failure

    LInitLogPath(nullptr); // changes nothing
}

TEST(LargeBufPool, ReportFileNamesNeedAnExtensionAndAWritableFolder)
{
    const std::string dir = TempDir();
    StandardPools pools;
    ScopedCaptureLog log;
    LLogBufPool((dir + "/nodot").c_str());
    EXPECT_EQ(log.AssertCount("pos!=string::npos"), 2); // one per pool
    // The folder does not exist either, but the missing extension is noticed before an attempt to
    // open the file.
    LLogBufPool((dir + ".d/nodot").c_str()); // a '.' in a folder name does not count
    EXPECT_EQ(log.AssertCount("pos!=string::npos"), 4);

    // The name is valid now, so the failure comes from opening the file, again once for each of
    // the two pools.
    LLogBufPool((dir + "/missing/dump.txt").c_str());
    EXPECT_EQ(log.AssertCount("false"), 2);
    bool described = false;
    for (const auto& line : log.LinesOf("zuvavir.exception"))
        described |= line.text.find("Comment:Open LoglargeBuf File fail: No such file or directory") != std::string::npos;
    EXPECT_TRUE(described);

    // A path the file layer refuses by itself (no medium for a relative path).
    LLogBufPool("relative/dump.txt");
    EXPECT_EQ(log.AssertCount("false"), 4);
    int refused = 0;
    for (const auto& line : log.LinesOf("zuvavir.exception"))
        refused += line.text.find("Comment:Open LoglargeBuf File fail: ") != std::string::npos ? 1 : 0;
    // Two refusals come from the missing folder and two from the relative path, as the log still
    // holds the earlier lines.
    EXPECT_EQ(refused, 4);
}
