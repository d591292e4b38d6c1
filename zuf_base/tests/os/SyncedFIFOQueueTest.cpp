/*
 * Exercises a bounded queue shared between threads, which copies items of a fixed byte size in and
 * hands them out in the order they came. Put and Get answer at once, with 0 for done and -1 for
 * refused; WaitPut and WaitGet block and return false once an item has moved. Tests of blocking
 * start the wait in a std::async task, poll the queue's waiter counts through A until the task is
 * counted as waiting, and then act from the test's own thread. A stress test runs three producers
 * against three consumers and judges the collected records after the threads are joined.
 */
#include "CaptureLogOutput.h"
#include "SyncTestSupport.h"
#include "USyncedFIFOQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <future>
#include <latch>
#include <map>
#include <thread>
#include <vector>

using namespace synctest;
using A = USyncTestAccess;

namespace
{
// Expected from TimedWaitPut and TimedWaitGet when the limit passes first; it differs from 0
// (done), -1 (null item) and kReset.
constexpr int kFifoTimedOut = 0x7FFFFFFF;
// The timed waits return this when ResetQueue ends them, where WaitPut and WaitGet return true.
constexpr int kReset = 1;

// The queue gets the address of a parameter that dies on return, so this relies on Put copying the
// int during the call.
int PutInt(USyncedFIFOQueue& q, int v)
{
    return q.Put(&v);
}

int GetInt(USyncedFIFOQueue& q, int* out)
{
    return q.Get(out);
}

struct Record
{
    std::int32_t producer;
    std::int32_t sequence;
    // The stress test stores producer * 100000 + sequence here, so producer 2 with sequence 17
    // carries 200017. A record mixed from two items would not add up.
    std::int32_t check;
};
} // namespace

TEST(USyncedFIFOQueueTest, CapacityAndFullQueue)
{
    struct Case
    {
        int capacity;
        int holds;
    };
    // A capacity of 0 behaves like 1: one item fits and the second is refused.
    for (Case c : {Case{0, 1}, Case{1, 1}, Case{4, 4}})
    {
        SCOPED_TRACE(c.capacity);
        USyncedFIFOQueue q(sizeof(int), c.capacity, nullptr);
        for (int i = 0; i < c.holds; ++i)
            EXPECT_EQ(PutInt(q, i), 0);
        EXPECT_EQ(q.CurrentItemCount(), c.holds);
        EXPECT_EQ(PutInt(q, 99), -1); // full: refused at once
        EXPECT_EQ(q.CurrentItemCount(), c.holds);
        int v = -1;
        // The oldest item is still 0, so the refused 99 overwrote nothing.
        EXPECT_EQ(GetInt(q, &v), 0);
        EXPECT_EQ(v, 0);
    }
}

TEST(USyncedFIFOQueueTest, FirstInFirstOutAcrossTheWrap)
{
    USyncedFIFOQueue q(sizeof(int), 3, nullptr);
    int v = 0;
    EXPECT_EQ(GetInt(q, &v), -1);
    // Steps: positive puts that value, 0 takes one and expects the value in
    // `expect`.
    struct Step
    {
        int put;
        int expect;
    };
    // With room for 3, putting 4 after 1 was taken fills the queue with 2, 3, 4. The later puts of
    // 5 and 6 carry on past three items in total, so places must be used again without upsetting
    // the order.
    std::vector<Step> steps = {{1, 0}, {2, 0}, {0, 1}, {3, 0}, {4, 0}, {0, 2}, {5, 0},
                               {0, 3}, {0, 4}, {0, 5}, {6, 0}, {0, 6}};
    for (size_t i = 0; i < steps.size(); ++i)
    {
        if (steps[i].put)
        {
            EXPECT_EQ(PutInt(q, steps[i].put), 0) << i;
        }
        else
        {
            // Reset before the call, so that a Get which reports 0 without writing cannot pass on
            // the value of the step before.
            v = -1;
            EXPECT_EQ(GetInt(q, &v), 0) << i;
            EXPECT_EQ(v, steps[i].expect) << i;
        }
    }
    EXPECT_EQ(q.CurrentItemCount(), 0);
    v = 77;
    EXPECT_EQ(GetInt(q, &v), -1);
    EXPECT_EQ(v, 77); // untouched
}

TEST(USyncedFIFOQueueTest, UsesTheCallersBufferAndCopiesWholeItems)
{
    Record buffer[2] = {};
    {
        USyncedFIFOQueue q(sizeof(Record), 2, buffer);
        Record r1{1, 2, 3}, r2{4, 5, 6};
        EXPECT_EQ(q.Put(&r1), 0);
        EXPECT_EQ(q.Put(&r2), 0);
        // Items lie back to back from the start of the buffer. Record has three fields of one type
        // and no padding, so memcmp compares nothing but their values.
        EXPECT_EQ(std::memcmp(&buffer[0], &r1, sizeof r1), 0);
        EXPECT_EQ(std::memcmp(&buffer[1], &r2, sizeof r2), 0);
        Record out{};
        EXPECT_EQ(q.Get(&out), 0);
        EXPECT_EQ(out.producer, 1);
        EXPECT_EQ(out.sequence, 2);
        EXPECT_EQ(out.check, 3);
    }
    // The queue left the caller's buffer alone when it went.
    EXPECT_EQ(buffer[1].check, 6);
}

TEST(USyncedFIFOQueueTest, WaitGetBlocksUntilAnItemComes)
{
    USyncedFIFOQueue q(sizeof(int), 2, nullptr);
    auto consumer = std::async(std::launch::async, [&] {
        int v = -1;
        bool reset = q.WaitGet(&v);
        // One int carries both outcomes: -100 stands for a reset and cannot be mistaken for the
        // item 42.
        return reset ? -100 : v;
    });
    // Without this the Put could come first, and WaitGet would find its item without having
    // blocked.
    WaitUntil([&] { return A::GetWaiters(q) == 1; }, "consumer waits");
    EXPECT_EQ(PutInt(q, 42), 0);
    EXPECT_EQ(Finish(consumer, "the consumer takes the item"), 42);
    EXPECT_EQ(q.CurrentItemCount(), 0);
}

TEST(USyncedFIFOQueueTest, WaitPutBlocksWhileFull)
{
    USyncedFIFOQueue q(sizeof(int), 1, nullptr);
    EXPECT_EQ(PutInt(q, 1), 0);
    auto producer = std::async(std::launch::async, [&] {
        int v = 2;
        return q.WaitPut(&v);
    });
    WaitUntil([&] { return A::PutWaiters(q) == 1; }, "producer waits");
    // The producer is waiting and the count is still 1, so its item is not stored before the Get
    // makes room.
    EXPECT_EQ(q.CurrentItemCount(), 1);
    int v = 0;
    EXPECT_EQ(GetInt(q, &v), 0);
    EXPECT_EQ(v, 1);
    EXPECT_FALSE(Finish(producer, "the producer stores its item"));
    EXPECT_EQ(GetInt(q, &v), 0);
    EXPECT_EQ(v, 2);
}

TEST(USyncedFIFOQueueTest, ResetEndsTheWaitsOfGettersAndPutters)
{
    {
        USyncedFIFOQueue q(sizeof(int), 2, nullptr);
        // Declared after q and so destroyed before it: a future from std::async waits in its
        // destructor for its task, and the tasks use q by reference.
        std::vector<std::future<bool>> getters;
        for (int i = 0; i < 3; ++i)
            getters.push_back(std::async(std::launch::async, [&] {
                int v = 0;
                return q.WaitGet(&v);
            }));
        // All three must be counted before the reset. A getter arriving after it would wait on an
        // empty queue with nobody left to wake it.
        WaitUntil([&] { return A::GetWaiters(q) == 3; }, "three getters wait");
        q.ResetQueue();
        for (auto& g : getters)
            EXPECT_TRUE(Finish(g, "a waiting getter sees the reset"));
    }
    {
        USyncedFIFOQueue q(sizeof(int), 1, nullptr);
        EXPECT_EQ(PutInt(q, 1), 0);
        auto putter = std::async(std::launch::async, [&] {
            int v = 2;
            return q.WaitPut(&v);
        });
        WaitUntil([&] { return A::PutWaiters(q) == 1; }, "putter waits");
        q.ResetQueue();
        EXPECT_TRUE(Finish(putter, "the waiting putter sees the reset"));
        EXPECT_EQ(q.CurrentItemCount(), 0); // nothing was stored
    }
}

TEST(USyncedFIFOQueueTest, ResetEmptiesTheQueueAndItWorksOn)
{
    USyncedFIFOQueue q(sizeof(int), 3, nullptr);
    // Two puts and one get leave the queue partly used, so the reset has to restore the full
    // capacity: 10, 11 and 12 fit, and 13 is refused.
    PutInt(q, 1);
    PutInt(q, 2);
    int v = 0;
    GetInt(q, &v);
    q.ResetQueue();
    EXPECT_EQ(q.CurrentItemCount(), 0);
    EXPECT_EQ(GetInt(q, &v), -1);
    for (int i = 10; i < 13; ++i)
        EXPECT_EQ(PutInt(q, i), 0);
    EXPECT_EQ(PutInt(q, 13), -1);
    for (int i = 10; i < 13; ++i)
    {
        EXPECT_EQ(GetInt(q, &v), 0);
        EXPECT_EQ(v, i);
    }
    // A later wait is not affected by the earlier reset.
    PutInt(q, 5);
    EXPECT_FALSE(q.WaitGet(&v));
    EXPECT_EQ(v, 5);
}

TEST(USyncedFIFOQueueTest, TimedWaits)
{
    USyncedFIFOQueue q(sizeof(int), 1, nullptr);
    int v = 0;
    EXPECT_EQ(q.TimedWaitGet(&v, 0), kFifoTimedOut);
    EXPECT_EQ(q.TimedWaitGet(&v, 20), kFifoTimedOut);
    v = 7;
    EXPECT_EQ(q.TimedWaitPut(&v, 20), 0);
    v = 8;
    EXPECT_EQ(q.TimedWaitPut(&v, 20), kFifoTimedOut);
    EXPECT_EQ(q.TimedWaitPut(&v, 0), kFifoTimedOut);
    v = 0;
    // The item is 7, so the two attempts to put 8 that timed out left nothing behind.
    EXPECT_EQ(q.TimedWaitGet(&v, 20), 0);
    EXPECT_EQ(v, 7);
    EXPECT_EQ(q.CurrentItemCount(), 0);

    // A long limit returns as soon as an item comes.
    auto consumer = std::async(std::launch::async, [&] {
        int got = 0;
        int rc = q.TimedWaitGet(&got, 20000);
        // A failure comes back negated, so neither a timeout nor a reset can look like the item 9.
        return rc == 0 ? got : -rc;
    });
    WaitUntil([&] { return A::GetWaiters(q) == 1; }, "timed consumer waits");
    PutInt(q, 9);
    EXPECT_EQ(Finish(consumer, "the timed consumer takes the item"), 9);
}

TEST(USyncedFIFOQueueTest, ResetEndsTimedWaits)
{
    USyncedFIFOQueue q(sizeof(int), 1, nullptr);
    auto getter = std::async(std::launch::async, [&] {
        int v = 0;
        return q.TimedWaitGet(&v, 20000);
    });
    WaitUntil([&] { return A::GetWaiters(q) == 1; }, "timed getter waits");
    q.ResetQueue();
    EXPECT_EQ(Finish(getter, "the timed getter sees the reset"), kReset);

    // The same queue serves again after its reset. This item takes the only place, so the putter
    // has to wait.
    PutInt(q, 1);
    auto putter = std::async(std::launch::async, [&] {
        int v = 2;
        return q.TimedWaitPut(&v, 20000);
    });
    WaitUntil([&] { return A::PutWaiters(q) == 1; }, "timed putter waits");
    q.ResetQueue();
    EXPECT_EQ(Finish(putter, "the timed putter sees the reset"), kReset);
    EXPECT_EQ(q.CurrentItemCount(), 0);
}

TEST(USyncedFIFOQueueTest, ProducersAndConsumersKeepOrderAndLoseNothing)
{
    constexpr int kProducers = 3, kConsumers = 3, kEach = 3000;
    // Eight places for 9000 records make both sides run into a full or an empty queue.
    USyncedFIFOQueue q(sizeof(Record), 8, nullptr);
    // Holds the six threads until the last has arrived, so that they compete from the first record
    // on.
    std::latch start(kProducers + kConsumers);
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p)
        producers.emplace_back([&, p] {
            start.arrive_and_wait();
            // A timed put that runs out is repeated with the same record, so the sequence keeps
            // its order and has no gap.
            for (int s = 0; s < kEach; ++s)
            {
                Record r{p, s, p * 100000 + s};
                // Mix the blocking and the timed forms.
                if (s % 2 == 0)
                    ASSERT_FALSE(q.WaitPut(&r));
                else
                    while (q.TimedWaitPut(&r, 5) == kFifoTimedOut)
                    {
                    }
            }
        });
    // Sized before the consumers start. Each of them appends to its own inner vector, so no lock
    // is needed.
    std::vector<std::vector<Record>> received(kConsumers);
    std::vector<std::thread> consumers;
    for (int c = 0; c < kConsumers; ++c)
        consumers.emplace_back([&, c] {
            start.arrive_and_wait();
            for (;;)
            {
                Record r{};
                ASSERT_FALSE(q.WaitGet(&r));
                if (r.producer < 0)
                    return; // stop marker
                received[c].push_back(r);
            }
        });
    // The stop markers may go in only after the producers have ended: being last in the queue,
    // they cannot overtake a record. A consumer returns on its first marker, so three markers end
    // three consumers.
    for (auto& t : producers)
        t.join();
    for (int c = 0; c < kConsumers; ++c)
    {
        Record stop{-1, 0, 0};
        ASSERT_FALSE(q.WaitPut(&stop));
    }
    for (auto& t : consumers)
        t.join();

    std::map<int, std::vector<int>> seen;
    for (int c = 0; c < kConsumers; ++c)
    {
        // Kept per consumer, because the separate lists do not tell which of two consumers took
        // its record first.
        std::map<int, int> last;
        for (const Record& r : received[c])
        {
            EXPECT_EQ(r.check, r.producer * 100000 + r.sequence);
            // Each consumer sees each producer's items in the order put.
            if (last.count(r.producer))
            {
                EXPECT_GT(r.sequence, last[r.producer]);
            }
            last[r.producer] = r.sequence;
            seen[r.producer].push_back(r.sequence);
        }
    }
    for (int p = 0; p < kProducers; ++p)
    {
        auto& s = seen[p];
        std::sort(s.begin(), s.end());
        // The size shows a lost or doubled record; the comparison with 0 to 2999 also finds a loss
        // that a duplicate would hide in the count.
        ASSERT_EQ(s.size(), static_cast<size_t>(kEach));
        for (int i = 0; i < kEach; ++i)
            EXPECT_EQ(s[i], i);
    }
    EXPECT_EQ(q.CurrentItemCount(), 0);
}

TEST(USyncedFIFOQueueTest, BadArgumentsAreReported)
{
    ScopedCaptureLog capture;
    USyncedFIFOQueue q(sizeof(int), 2, nullptr);
    EXPECT_EQ(q.Put(nullptr), -1);
    EXPECT_EQ(q.Get(nullptr), -1);
    // For a null item the blocking calls return true at once, the value they also use for a reset,
    // while the timed ones return -1.
    EXPECT_TRUE(q.WaitPut(nullptr));
    EXPECT_TRUE(q.WaitGet(nullptr));
    EXPECT_EQ(q.TimedWaitPut(nullptr, 0), -1);
    EXPECT_EQ(q.TimedWaitGet(nullptr, 0), -1);
    // Six calls with a null item give six reports, one for each.
    EXPECT_EQ(capture.AssertCount("NULL != item"), 6);
    EXPECT_EQ(q.CurrentItemCount(), 0);

    USyncedFIFOQueue negative(sizeof(int), -5, nullptr);
    EXPECT_EQ(capture.AssertCount("capacity >= 0"), 1);
    EXPECT_EQ(PutInt(negative, 1), 0);
    EXPECT_EQ(PutInt(negative, 2), -1); // taken as capacity 1
}
