/*
 * Checks a counting semaphore: what each form of waiting returns, the limits of its count, and its
 * behaviour between threads. Single-threaded tests follow the count through exact sequences of
 * takes and releases. The threaded ones check that a waiter sleeps until a release, that no
 * release is lost or taken twice, and that the semaphore can be destroyed once its wait has
 * returned.
 */
#include "SyncTestSupport.h"
#include "USemaphore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <future>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

using namespace synctest;

namespace
{
// Expected from WaitForTime when the limit runs out; it differs from 0 for a count taken and from
// the -1 of a failed TryWait.
constexpr int kTimedOut = 0x7FFFFFFF;
}

TEST(USemaphoreTest, ZeroCountTakesNothingUntilReleased)
{
    USemaphore sem(0);
    EXPECT_EQ(sem.TryWait(), -1);
    EXPECT_EQ(sem.TryWait(), -1);
    EXPECT_EQ(sem.Release(), 0);
    EXPECT_EQ(sem.TryWait(), 0);
    EXPECT_EQ(sem.TryWait(), -1);
}

TEST(USemaphoreTest, InitialCountIsTakenExactly)
{
    for (unsigned int initial : {1u, 3u, 7u})
    {
        USemaphore sem(initial);
        for (unsigned int i = 0; i < initial; ++i)
            EXPECT_EQ(sem.TryWait(), 0) << initial;
        EXPECT_EQ(sem.TryWait(), -1) << initial;
    }
}

TEST(USemaphoreTest, WaitForTimeTellsTimeOutApart)
{
    USemaphore sem(1);
    EXPECT_EQ(sem.WaitForTime(20), 0);
    EXPECT_EQ(sem.WaitForTime(20), kTimedOut);
    // A limit of 0 on an empty semaphore reports a time-out, not -1 as TryWait does; with a count
    // available it takes it, as the last line shows.
    EXPECT_EQ(sem.WaitForTime(0), kTimedOut);
    sem.Release();
    EXPECT_EQ(sem.WaitForTime(0), 0);
}

TEST(USemaphoreTest, WaitBlocksUntilRelease)
{
    USemaphore sem(0);
    // Wait, and the unlimited forms of WaitForTime, only return after a release.
    std::vector<std::function<int()>> waits = {
        [&] { return sem.Wait(); },
        [&] { return sem.WaitForTime(-1); },
        [&] { return sem.WaitForTime(0xFFFFFFFFL); },
    };
    // The forms share one semaphore, so each round must leave the count at 0, or the next waiter
    // would not block.
    for (auto& wait : waits)
    {
        auto f = std::async(std::launch::async, wait);
        EXPECT_TRUE(StillBlocked(f));
        EXPECT_EQ(sem.Release(), 0);
        EXPECT_EQ(Finish(f, "the waiter returns after the release"), 0);
        EXPECT_EQ(sem.TryWait(), -1); // the release was taken by the waiter
    }
}

TEST(USemaphoreTest, ReleaseBeyondTheMaximumFails)
{
    USemaphore sem(0x7FFFFFFF);
    EXPECT_EQ(sem.Release(), -1);
    EXPECT_EQ(sem.TryWait(), 0);
    // Succeeds because the failed release left the count unchanged and TryWait then took one. The
    // 0 is a status, not the previous count, which is far above 0 here.
    EXPECT_EQ(sem.Release(), 0);
    EXPECT_EQ(sem.Release(), -1);
}

TEST(USemaphoreTest, InitialCountAboveTheMaximumThrows)
{
    // The first value is just one above the largest accepted count, 0x7FFFFFFF.
    for (unsigned int initial : {0x80000000u, 0xFFFFFFFFu})
    {
        try
        {
            USemaphore sem(initial);
            ADD_FAILURE() << "no exception for " << initial;
        }
        catch (const char* text)
        {
            EXPECT_STREQ(text, "CreateSemaphore Failed.");
        }
    }
}

TEST(USemaphoreTest, CountsAreKeptAcrossThreads)
{
    constexpr int kConsumers = 4;
    constexpr int kEach = 2000;
    USemaphore sem(0);
    std::atomic<int> taken{0};
    std::vector<std::thread> consumers;
    for (int c = 0; c < kConsumers; ++c)
        consumers.emplace_back([&, c] {
            for (int i = 0; i < kEach; ++i)
            {
                // Mix the waiting forms.
                int rc = (i + c) % 2 == 0 ? sem.Wait() : sem.WaitForTime(-1);
                if (rc == 0)
                    taken.fetch_add(1);
            }
        });
    std::thread producer([&] {
        // Releases 4 * 2000 = 8000 times, exactly what the consumers wait for. With one lost, a
        // consumer would never return and its join would hang.
        for (int i = 0; i < kConsumers * kEach; ++i)
            ASSERT_EQ(sem.Release(), 0);
    });
    producer.join();
    for (auto& t : consumers)
        t.join();
    EXPECT_EQ(taken.load(), kConsumers * kEach);
    EXPECT_EQ(sem.TryWait(), -1);
}

TEST(USemaphoreTest, OwnerMayDestroyItRightAfterItsWaitReturns)
{
    // The sender-side pattern: a semaphore on the waiter's stack, released by
    // another thread, destroyed as soon as the wait returns.
    for (int round = 0; round < 300; ++round)
    {
        auto sem = std::make_unique<USemaphore>(0);
        std::thread releaser([p = sem.get()] { p->Release(); });
        EXPECT_EQ(sem->Wait(), 0);
        // Comes before the join on purpose: the other thread may still be on its way out of
        // Release when the semaphore is destroyed.
        sem.reset();
        releaser.join();
    }
}
