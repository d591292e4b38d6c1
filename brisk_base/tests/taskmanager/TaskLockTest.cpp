// The task manager's own locks: no two holders at once and no lost update
// among threads that contend for them, a waiter that sleeps until the
// holder leaves, and nested takes by the holder alone.

#include "BoundedWait.h"
#include "UTaskLock.h"
#include "UTaskRecursiveLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
constexpr int Threads = 4;
constexpr int Rounds = 3000;

// Each round reads the shared count, gives the processor away, and writes
// it back one higher, all under the lock: without mutual exclusion the
// threads overwrite each other's rounds even on one core. The occupancy
// counter catches two holders at the same moment.
template <class Lock, class Take>
void ContendedRounds(Lock& lock, Take take)
{
    long count = 0;
    std::atomic<int> inside{0};
    std::atomic<int> overlaps{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < Rounds; ++i)
                take([&] {
                    if (inside.fetch_add(1) != 0)
                        overlaps.fetch_add(1);
                    const long seen = count;
                    std::this_thread::yield();
                    count = seen + 1;
                    inside.fetch_sub(1);
                });
        });
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(count, static_cast<long>(Threads) * Rounds);
    EXPECT_EQ(overlaps.load(), 0);
    (void)lock;
}

// A second thread asks for the lock while the first holds it: it gets it
// only after the holder's (last) release, and then sees what the holder
// wrote before it.
template <class Lock>
void WaiterGetsTheLockAfterTheLastRelease(Lock& lock, int nested)
{
    std::atomic<bool> asked{false};
    std::atomic<bool> released{false};
    std::atomic<bool> got{false};
    int written = 0;
    bool sawRelease = false;
    int sawWritten = 0;
    for (int i = 0; i < nested; ++i)
        lock.lock();
    std::thread waiter([&] {
        asked = true;
        lock.lock();
        got = true;
        sawRelease = released.load();
        sawWritten = written;
        lock.unlock();
    });
    synctest::WaitUntil([&] { return asked.load(); }, "waiter asked");
    // Give the waiter every chance to take a lock it must not get.
    for (int i = 0; i < 200; ++i)
        std::this_thread::yield();
    EXPECT_FALSE(got.load());
    written = 42;
    for (int i = 1; i < nested; ++i)
    {
        lock.unlock();
        for (int k = 0; k < 50; ++k)
            std::this_thread::yield();
        EXPECT_FALSE(got.load()) << "after inner release " << i;
    }
    released = true;
    lock.unlock();
    waiter.join();
    EXPECT_TRUE(got.load());
    EXPECT_TRUE(sawRelease);
    EXPECT_EQ(sawWritten, 42);
}
} // namespace

TEST(TaskLockTest, ContendingThreadsLoseNoUpdate)
{
    UTaskLock lock;
    ContendedRounds(lock, [&lock](auto&& body) {
        std::lock_guard<UTaskLock> hold(lock);
        body();
    });
}

TEST(TaskLockTest, AWaiterSleepsUntilTheHolderLeaves)
{
    UTaskLock lock;
    WaiterGetsTheLockAfterTheLastRelease(lock, 1);
    // Free again: this thread takes it at once.
    lock.lock();
    lock.unlock();
}

TEST(TaskRecursiveLockTest, ContendingThreadsWithNestedTakesLoseNoUpdate)
{
    UTaskRecursiveLock lock;
    // Every round takes the lock three deep; the body runs in the middle.
    ContendedRounds(lock, [&lock](auto&& body) {
        std::lock_guard<UTaskRecursiveLock> outer(lock);
        {
            std::lock_guard<UTaskRecursiveLock> middle(lock);
            body();
            std::lock_guard<UTaskRecursiveLock> inner(lock);
        }
    });
}

TEST(TaskRecursiveLockTest, OnlyTheOutermostReleaseLetsAWaiterIn)
{
    UTaskRecursiveLock lock;
    WaiterGetsTheLockAfterTheLastRelease(lock, 3);
    // After the waiter's release this thread takes it again, fresh.
    WaiterGetsTheLockAfterTheLastRelease(lock, 1);
}
