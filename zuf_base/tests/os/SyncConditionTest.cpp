#include "CaptureLogOutput.h"
#include "SyncTestSupport.h"
#include "UMutexLock.h"
#include "USyncCondition.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <latch>
#include <mutex>
#include <thread>
#include <vector>

using namespace synctest;

namespace
{
constexpr int kConditionTimedOut = 0x7FFFFFFF;

bool ConditionTryLockFromOtherThread(UMutexLock& lock)
{
    return std::async(std::launch::async, [&] {
               bool got = lock.TryLock();
               if (got)
                   lock.Unlock();
               return got;
           })
        .get();
}

// Waiters that record, under the lock, the order in which they were woken.
struct WakeLog
{
    UMutexLock lock;
    USyncCondition cond;
    std::vector<int> woken; // guarded by lock
    std::vector<int> results;

    int Count()
    {
        lock.Lock();
        int n = static_cast<int>(woken.size());
        lock.Unlock();
        return n;
    }
};

std::thread StartWaiter(WakeLog& log, int index)
{
    std::thread t([&log, index] {
        log.lock.Lock();
        int rc = log.cond.Wait(&log.lock);
        log.woken.push_back(index);
        log.results.push_back(rc);
        log.lock.Unlock();
    });
    // The waiter queues itself before it gives up the lock, so once it is
    // counted it is in line.
    WaitUntil([&] { return USyncTestAccess::Waiting(log.cond) == index + 1; }, "waiter queued");
    return t;
}
} // namespace

TEST(USyncConditionTest, NotifyOneWakesTheEarliestWaiterFirst)
{
    WakeLog log;
    std::vector<std::thread> threads;
    for (int i = 0; i < 3; ++i)
        threads.push_back(StartWaiter(log, i));

    for (int n = 1; n <= 3; ++n)
    {
        log.cond.NotifyOne();
        WaitUntil([&] { return log.Count() == n; }, "one waiter woken");
        EXPECT_EQ(USyncTestAccess::Waiting(log.cond), 3 - n);
    }
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(log.woken, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(log.results, (std::vector<int>{0, 0, 0}));
}

TEST(USyncConditionTest, NotifyAllWakesEveryWaiter)
{
    WakeLog log;
    std::vector<std::thread> threads;
    for (int i = 0; i < 5; ++i)
        threads.push_back(StartWaiter(log, i));
    log.cond.NotifyAll();
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(log.woken.size(), 5u);
    EXPECT_EQ(log.results, (std::vector<int>(5, 0)));
    EXPECT_EQ(USyncTestAccess::Waiting(log.cond), 0);
}

TEST(USyncConditionTest, NotificationWithoutWaiterIsLost)
{
    UMutexLock lock;
    USyncCondition cond;
    cond.NotifyOne();
    cond.NotifyAll();
    lock.Lock();
    EXPECT_EQ(cond.WaitForTime(&lock, 20), kConditionTimedOut);
    lock.Unlock();
}

TEST(USyncConditionTest, ZeroTimeOutReturnsAtOnceHoldingTheLock)
{
    UMutexLock lock;
    USyncCondition cond;
    lock.Lock();
    EXPECT_EQ(cond.WaitForTime(&lock, 0), kConditionTimedOut);
    EXPECT_FALSE(ConditionTryLockFromOtherThread(lock));
    EXPECT_EQ(USyncTestAccess::Waiting(cond), 0);
    lock.Unlock();
    EXPECT_TRUE(ConditionTryLockFromOtherThread(lock));
}

TEST(USyncConditionTest, WaitGivesUpTheLockAndHoldsItAgainAfterTheWakeUp)
{
    UMutexLock lock;
    USyncCondition cond;
    std::latch woken(1), release(1);
    std::thread waiter([&] {
        lock.Lock();
        EXPECT_EQ(cond.WaitForTime(&lock, -1), 0);
        woken.count_down();
        release.wait();
        lock.Unlock();
    });
    WaitUntil([&] { return USyncTestAccess::Waiting(cond) == 1; }, "waiter queued");
    // While it waits, the lock is free for others. The waiter is queued
    // before it lets the lock go, so the lock may still be held for a moment.
    WaitUntil([&] { return lock.TryLock(); }, "lock given up by the waiter");
    cond.NotifyOne(); // with the lock held: the waiter then waits for it
    lock.Unlock();
    woken.wait();
    EXPECT_FALSE(lock.TryLock()); // the waiter holds it again
    release.count_down();
    waiter.join();
    EXPECT_TRUE(lock.TryLock());
    lock.Unlock();
}

TEST(USyncConditionTest, TimedOutWaiterLeavesTheQueueForTheOthers)
{
    WakeLog log;
    std::thread first = StartWaiter(log, 0);
    // A second waiter that times out while the first still waits.
    log.lock.Lock();
    EXPECT_EQ(log.cond.WaitForTime(&log.lock, 20), kConditionTimedOut);
    log.lock.Unlock();
    EXPECT_EQ(USyncTestAccess::Waiting(log.cond), 1);
    log.cond.NotifyOne();
    first.join();
    EXPECT_EQ(log.woken, (std::vector<int>{0}));
    EXPECT_EQ(USyncTestAccess::Waiting(log.cond), 0);
}

TEST(USyncConditionTest, NoWakeUpIsLostBetweenStateChangeAndWait)
{
    // Two threads hand a turn back and forth; a notification lost between
    // the state change and the wait would stop them for good.
    UMutexLock lock;
    USyncCondition cond;
    int turn = 0; // guarded by lock
    constexpr int kRounds = 3000;
    auto player = [&](int me) {
        for (int i = 0; i < kRounds; ++i)
        {
            lock.Lock();
            while (turn != me)
                cond.Wait(&lock);
            turn = 1 - me;
            lock.Unlock();
            cond.NotifyOne(); // without the lock
        }
    };
    auto a = std::async(std::launch::async, player, 0);
    auto b = std::async(std::launch::async, player, 1);
    Finish(a, "player 0 finished every round");
    Finish(b, "player 1 finished every round");
}

TEST(USyncConditionTest, ManyWaitersOverSeveralRounds)
{
    // More waiters than idle wake-ups are kept for reuse, several times over.
    WakeLog log;
    for (int round = 0; round < 3; ++round)
    {
        log.woken.clear();
        log.results.clear();
        std::vector<std::thread> threads;
        for (int i = 0; i < 12; ++i)
            threads.push_back(StartWaiter(log, i));
        log.cond.NotifyAll();
        for (auto& t : threads)
            t.join();
        EXPECT_EQ(log.woken.size(), 12u);
        EXPECT_EQ(USyncTestAccess::Waiting(log.cond), 0);
    }
}

TEST(USyncConditionTest, WaitWithoutLockFails)
{
    ScopedCaptureLog capture;
    USyncCondition cond;
    EXPECT_EQ(cond.Wait(nullptr), -1);
    EXPECT_EQ(cond.WaitForTime(nullptr, 10), -1);
    EXPECT_EQ(capture.AssertCount("NULL != lock"), 2);
    EXPECT_EQ(USyncTestAccess::Waiting(cond), 0);
}
