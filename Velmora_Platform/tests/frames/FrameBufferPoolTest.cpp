// The frame buffer pool: its placement rules for blocks in the ring, its
// frame slots, and the waits that end when room or a frame appears or the
// pool is closed.

#include <gtest/gtest.h>

#include "BoundedWait.h"
#include "UImageFrameBufferPool.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <future>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace
{
uint64_t PoolOffset(const UImageFrameBufferPool& pool, const char* block)
{
    return static_cast<uint64_t>(block - pool.GetBufferStart());
}

// The placement rules written out on offsets, for comparison with the pool.
class PoolPlacementModel
{
public:
    PoolPlacementModel(uint64_t capacity, int limit) : m_nCapacity(capacity), m_nLimit(limit) {}

    // The offset a block of n bytes gets, or -1 when the pool makes it wait.
    int64_t Place(uint64_t n)
    {
        if (static_cast<int>(m_Blocks.size()) >= m_nLimit)
            return -1;
        uint64_t start = m_nWrite;
        uint64_t end = m_nWrite + n;
        if (m_nWrite < m_nCapacity && end > m_nCapacity)
        {
            start = m_nCapacity;
            end = m_nCapacity + n;
        }
        const int64_t d = static_cast<int64_t>(end) - static_cast<int64_t>(m_nRead);
        if (d <= 0 || static_cast<uint64_t>(d) > m_nCapacity)
            return -1;
        m_nWrite = end;
        if (end > m_nCapacity)
        {
            start -= m_nCapacity;
            end -= m_nCapacity;
        }
        m_Blocks[start] = end;
        return static_cast<int64_t>(start);
    }

    void Free(uint64_t start)
    {
        m_Blocks.erase(start);
        const uint64_t lowest = m_Blocks.empty() ? m_nCapacity : m_Blocks.begin()->first;
        if (lowest > m_nWrite)
        {
            m_nWrite = 0;
            m_nRead = 0;
        }
        else
        {
            m_nRead = lowest;
        }
        if (m_nRead >= m_nCapacity)
        {
            m_nRead -= m_nCapacity;
            m_nWrite -= m_nCapacity;
        }
    }

    void Shrink(uint64_t start, uint64_t n)
    {
        const uint64_t oldEnd = m_Blocks[start];
        m_Blocks[start] = start + n;
        if (oldEnd == m_nWrite)
            m_nWrite = start + n;
    }

    const std::map<uint64_t, uint64_t>& Blocks() const { return m_Blocks; }

private:
    uint64_t m_nCapacity;
    int m_nLimit;
    uint64_t m_nWrite = 0;
    uint64_t m_nRead = 0;
    std::map<uint64_t, uint64_t> m_Blocks; // start -> end
};

TEST(FrameBufferPool, BlocksFollowThePlacementRules)
{
    // Capacity 100, three blocks: 40 and 40 at 0 and 40; a third 40 waits
    // until the first goes, then lies at 0 with W 40 past the end.
    UImageFrameBufferPool pool(100, 3);
    ASSERT_TRUE(pool.IsValid());
    char* first = pool.AllocateMemBlock(40);
    char* second = pool.AllocateMemBlock(40);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(PoolOffset(pool, first), 0u);
    EXPECT_EQ(PoolOffset(pool, second), 40u);
    std::future<char*> third = std::async(std::launch::async, [&pool] { return pool.AllocateMemBlock(40); });
    EXPECT_TRUE(synctest::StillBlocked(third));
    ASSERT_TRUE(pool.FreeMemBlock(first));
    char* placed = synctest::Finish(third, "third block");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(PoolOffset(pool, placed), 0u);
    // W lies at 140: freeing both leaves R at the end, so both move back by
    // the capacity and the next block starts at 40, after the last one.
    ASSERT_TRUE(pool.FreeMemBlock(second));
    ASSERT_TRUE(pool.FreeMemBlock(placed));
    char* next = pool.AllocateMemBlock(10);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(PoolOffset(pool, next), 40u);
    // With W inside the buffer, freeing everything starts over at 0.
    ASSERT_TRUE(pool.FreeMemBlock(next));
    char* again = pool.AllocateMemBlock(10);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(PoolOffset(pool, again), 0u);
}

TEST(FrameBufferPool, BlockLimitMakesAllocationsWaitWhateverTheBytes)
{
    UImageFrameBufferPool pool(1000, 3);
    std::vector<char*> blocks;
    for (int i = 0; i < 3; ++i)
        blocks.push_back(pool.AllocateMemBlock(10));
    for (char* block : blocks)
        ASSERT_NE(block, nullptr);
    std::future<char*> fourth = std::async(std::launch::async, [&pool] { return pool.AllocateMemBlock(10); });
    EXPECT_TRUE(synctest::StillBlocked(fourth));
    ASSERT_TRUE(pool.FreeMemBlock(blocks[1]));
    char* placed = synctest::Finish(fourth, "fourth block");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(PoolOffset(pool, placed), 30u);
}

TEST(FrameBufferPool, UnknownBlocksAndImpossibleSizesAreRefused)
{
    struct Case
    {
        const char* name;
        // Done on a pool of capacity 100 and 4 blocks holding one block of 40
        // at offset 0; true when the answer is as expected.
        std::function<bool(UImageFrameBufferPool&, char*)> check;
    };
    const std::vector<Case> cases = {
        {"free_inside_a_block", [](UImageFrameBufferPool& p, char* b) { return !p.FreeMemBlock(b + 1); }},
        {"free_null", [](UImageFrameBufferPool& p, char*) { return !p.FreeMemBlock(nullptr); }},
        {"free_outside_the_buffer",
         [](UImageFrameBufferPool& p, char*) {
             char other[4] = {};
             return !p.FreeMemBlock(other);
         }},
        {"shrink_to_own_size", [](UImageFrameBufferPool& p, char* b) { return p.ShrinkMemBlock(b, 40) == 0; }},
        {"shrink_to_larger", [](UImageFrameBufferPool& p, char* b) { return p.ShrinkMemBlock(b, 41) == 0; }},
        {"shrink_unknown", [](UImageFrameBufferPool& p, char* b) { return p.ShrinkMemBlock(b + 4, 2) == 0; }},
        {"shrink_smaller", [](UImageFrameBufferPool& p, char* b) { return p.ShrinkMemBlock(b, 25) == 25; }},
        {"size_above_capacity", [](UImageFrameBufferPool& p, char*) { return p.AllocateMemBlock(101) == nullptr; }},
        {"size_zero", [](UImageFrameBufferPool& p, char*) { return p.AllocateMemBlock(0) == nullptr; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UImageFrameBufferPool pool(100, 4);
        char* block = pool.AllocateMemBlock(40);
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(c.check(pool, block));
        // The block is still there, whole or shortened, and the next one
        // lies right after it.
        const bool shortened = std::string(c.name) == "shrink_smaller";
        char* next = pool.AllocateMemBlock(10);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(PoolOffset(pool, next), shortened ? 25u : 40u);
        EXPECT_TRUE(pool.FreeMemBlock(block));
        EXPECT_FALSE(pool.FreeMemBlock(block));
    }
}

TEST(FrameBufferPool, SlotsGiveTheLowestOrTheNamedFrame)
{
    UImageFrameBufferPool pool(64, 3);
    char* bytes = pool.AllocateMemBlock(30);
    ASSERT_NE(bytes, nullptr);
    for (int index : {7, 3, 5})
    {
        UImageFrame frame{index, bytes + index, bytes + index + 2};
        EXPECT_TRUE(pool.PutImageFrame(frame));
    }
    EXPECT_EQ(pool.GetFrameCountInPool(), 3);
    const UImageFrame lowest = pool.GetImageFrame(-1);
    EXPECT_EQ(lowest.nIndex, 3);
    EXPECT_EQ(lowest.pStart, bytes + 3);
    EXPECT_EQ(lowest.pEnd, bytes + 5);
    const UImageFrame five = pool.GetImageFrame(5);
    EXPECT_EQ(five.nIndex, 5);
    EXPECT_EQ(pool.GetFrameCountInPool(), 1);
    EXPECT_EQ(pool.GetImageFrame(-7).nIndex, 7);
    EXPECT_EQ(pool.GetFrameCountInPool(), 0);
}

TEST(FrameBufferPool, SlotWaitsEndWhenAFrameOrRoomAppears)
{
    UImageFrameBufferPool pool(16, 2);
    std::future<UImageFrame> wanted = std::async(std::launch::async, [&pool] { return pool.GetImageFrame(4); });
    UImageFrame other{2, nullptr, nullptr};
    ASSERT_TRUE(pool.PutImageFrame(other));
    EXPECT_TRUE(synctest::StillBlocked(wanted));
    UImageFrame four{4, nullptr, nullptr};
    ASSERT_TRUE(pool.PutImageFrame(four));
    EXPECT_EQ(synctest::Finish(wanted, "frame 4").nIndex, 4);

    // Both slots full: a third frame waits for one to be taken.
    UImageFrame three{3, nullptr, nullptr};
    ASSERT_TRUE(pool.PutImageFrame(three));
    UImageFrame nine{9, nullptr, nullptr};
    std::future<bool> put = std::async(std::launch::async, [&pool, &nine] { return pool.PutImageFrame(nine); });
    EXPECT_TRUE(synctest::StillBlocked(put));
    EXPECT_EQ(pool.GetImageFrame(-1).nIndex, 2);
    EXPECT_TRUE(synctest::Finish(put, "put"));
    EXPECT_EQ(pool.GetImageFrame(-1).nIndex, 3);
    EXPECT_EQ(pool.GetImageFrame(-1).nIndex, 9);
}

// A reserved slot stays free for its frame: unreserved frames and further
// reservations wait for room beside it, and the reserved frame never waits.
TEST(FrameBufferPool, ReservedSlotIsKeptForItsFrame)
{
    UImageFrameBufferPool pool(0, 2);
    UImageFrame first{1, nullptr, nullptr};
    ASSERT_TRUE(pool.PutImageFrame(first));
    ASSERT_TRUE(pool.ReserveFrameSlot());
    UImageFrame other{5, nullptr, nullptr};
    std::future<bool> unreserved = std::async(std::launch::async, [&pool, &other] { return pool.PutImageFrame(other); });
    std::future<bool> reserving = std::async(std::launch::async, [&pool] { return pool.ReserveFrameSlot(); });
    EXPECT_TRUE(synctest::StillBlocked(unreserved));
    EXPECT_TRUE(synctest::StillBlocked(reserving));
    UImageFrame reserved{0, nullptr, nullptr};
    ASSERT_TRUE(pool.PutReservedImageFrame(reserved));
    EXPECT_EQ(pool.GetFrameCountInPool(), 2);
    // Without a reservation nothing is stored by the reserved path.
    UImageFrame stray{9, nullptr, nullptr};
    EXPECT_FALSE(pool.PutReservedImageFrame(stray));

    // Taking a frame makes room for exactly one of the two waiters; the
    // other gets the room of the next frame taken.
    EXPECT_EQ(pool.GetImageFrame(0).nIndex, 0);
    EXPECT_EQ(pool.GetImageFrame(1).nIndex, 1);
    EXPECT_TRUE(synctest::Finish(unreserved, "unreserved put"));
    EXPECT_TRUE(synctest::Finish(reserving, "second reservation"));
    EXPECT_EQ(pool.GetFrameCountInPool(), 1);
    // A reservation given back frees its room again.
    pool.CancelFrameSlot();
    ASSERT_TRUE(pool.ReserveFrameSlot());
    pool.Close();
    EXPECT_FALSE(pool.PutReservedImageFrame(stray));
    EXPECT_FALSE(pool.ReserveFrameSlot());
    EXPECT_EQ(pool.GetImageFrame(-1).nIndex, 5);
}

TEST(FrameBufferPool, CloseWakesEveryWaiterAndFailsLaterWaits)
{
    UImageFrameBufferPool pool(100, 1);
    char* only = pool.AllocateMemBlock(50);
    ASSERT_NE(only, nullptr);
    UImageFrame full{1, nullptr, nullptr};
    ASSERT_TRUE(pool.PutImageFrame(full));
    std::future<char*> allocating = std::async(std::launch::async, [&pool] { return pool.AllocateMemBlock(10); });
    std::future<UImageFrame> getting = std::async(std::launch::async, [&pool] { return pool.GetImageFrame(8); });
    UImageFrame more{2, nullptr, nullptr};
    std::future<bool> putting = std::async(std::launch::async, [&pool, &more] { return pool.PutImageFrame(more); });
    EXPECT_TRUE(synctest::StillBlocked(allocating));
    EXPECT_FALSE(pool.IsClosed());
    pool.Close();
    EXPECT_TRUE(pool.IsClosed());
    EXPECT_EQ(synctest::Finish(allocating, "allocation"), nullptr);
    EXPECT_EQ(synctest::Finish(getting, "get").nIndex, -1);
    EXPECT_FALSE(synctest::Finish(putting, "put"));
    // A frame still there can be taken; waits fail at once.
    EXPECT_EQ(pool.GetImageFrame(1).nIndex, 1);
    EXPECT_EQ(pool.GetImageFrame(-1).nIndex, -1);
    EXPECT_EQ(pool.AllocateMemBlock(10), nullptr);
    EXPECT_TRUE(pool.FreeMemBlock(only));
}

TEST(FrameBufferPool, PoolsWithoutBytesOrBlocks)
{
    // No bytes: slots work, no block is ever handed out.
    UImageFrameBufferPool empty(0, 4);
    EXPECT_TRUE(empty.IsValid());
    EXPECT_EQ(empty.AllocateMemBlock(1), nullptr);
    UImageFrame frame{0, nullptr, nullptr};
    EXPECT_TRUE(empty.PutImageFrame(frame));
    EXPECT_EQ(empty.GetImageFrame(0).nIndex, 0);
    // No blocks: refused, and nothing waits.
    UImageFrameBufferPool none(100, 0);
    EXPECT_FALSE(none.IsValid());
    EXPECT_EQ(none.AllocateMemBlock(10), nullptr);
    EXPECT_FALSE(none.PutImageFrame(frame));
    EXPECT_EQ(none.GetImageFrame(-1).nIndex, -1);
    EXPECT_EQ(none.GetFrameCountInPool(), 0);
}

TEST(FrameBufferPool, NextPoolOfTheSameSizeTakesTheLastBufferOver)
{
    // Frames of 800 x 600 RGB: the read pool's and the decoded pool's sizes.
    const uint64_t frame = 800u * 600u * 3u;
    const char* readBuffer = nullptr;
    const char* decodedBuffer = nullptr;
    {
        UImageFrameBufferPool read(5 * frame, 10);
        UImageFrameBufferPool decoded(10 * frame, 10);
        ASSERT_TRUE(read.IsValid() && decoded.IsValid());
        readBuffer = read.GetBufferStart();
        decodedBuffer = decoded.GetBufferStart();
        char* block = decoded.AllocateMemBlock(frame);
        ASSERT_NE(block, nullptr);
        std::memset(block, 0x5a, frame);
        EXPECT_TRUE(decoded.FreeMemBlock(block));
    }
    // Another file's conversion: a pool of a size between the two takes
    // neither buffer, the same two sizes take theirs back; the whole of each
    // is there to be written.
    UImageFrameBufferPool other(7 * frame, 10);
    UImageFrameBufferPool read(5 * frame, 10);
    UImageFrameBufferPool decoded(10 * frame, 10);
    EXPECT_EQ(read.GetBufferStart(), readBuffer);
    EXPECT_EQ(decoded.GetBufferStart(), decodedBuffer);
    for (UImageFrameBufferPool* pool : {&other, &read, &decoded})
    {
        ASSERT_TRUE(pool->IsValid());
        char* whole = pool->AllocateMemBlock(pool->GetCapacity());
        ASSERT_NE(whole, nullptr);
        std::memset(whole, 0x33, pool->GetCapacity());
        EXPECT_EQ(whole[pool->GetCapacity() - 1], 0x33);
        EXPECT_TRUE(pool->FreeMemBlock(whole));
    }
}

TEST(FrameBufferPool, RandomSequencesMatchTheModelAndNeverOverlap)
{
    for (uint32_t seed = 1; seed <= 40; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        const uint64_t capacity = 50 + rng() % 500;
        const int limit = 1 + static_cast<int>(rng() % 10);
        UImageFrameBufferPool pool(capacity, limit);
        PoolPlacementModel model(capacity, limit);
        std::vector<char*> live;
        for (int step = 0; step < 2000; ++step)
        {
            const uint32_t op = rng() % 10;
            if (op < 5)
            {
                const uint64_t n = 1 + rng() % (capacity / 2);
                // Only placements the rules allow: one they forbid would wait.
                PoolPlacementModel trial = model;
                if (trial.Place(n) < 0)
                    continue;
                const int64_t expected = model.Place(n);
                char* block = pool.AllocateMemBlock(n);
                ASSERT_NE(block, nullptr);
                ASSERT_EQ(static_cast<int64_t>(PoolOffset(pool, block)), expected);
                live.push_back(block);
            }
            else if (op < 9 && !live.empty())
            {
                const size_t at = rng() % live.size();
                ASSERT_TRUE(pool.FreeMemBlock(live[at]));
                model.Free(PoolOffset(pool, live[at]));
                live.erase(live.begin() + static_cast<std::ptrdiff_t>(at));
            }
            else if (!live.empty())
            {
                const size_t at = rng() % live.size();
                const uint64_t start = PoolOffset(pool, live[at]);
                const uint64_t length = model.Blocks().at(start) - start;
                if (length < 2)
                    continue;
                const uint64_t shorter = 1 + rng() % (length - 1);
                ASSERT_EQ(pool.ShrinkMemBlock(live[at], shorter), shorter);
                model.Shrink(start, shorter);
            }
            // Live blocks lie inside the buffer and never overlap.
            uint64_t previousEnd = 0;
            for (const auto& [start, end] : model.Blocks())
            {
                ASSERT_LE(end, capacity);
                ASSERT_LE(previousEnd, start);
                previousEnd = end;
            }
        }
    }
}
} // namespace
