#include "CaptureLogOutput.h"
#include "SyncTestSupport.h"
#include "ULock.h"
#include "ULockBase.h"
#include "UMutexLock.h"
#include "UScopedLocker.h"
#include "USpinLock.h"
#include "USyncSpinYield.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace synctest;

namespace
{
// Records the calls a guard makes.
class CountingLock : public ULockBase
{
public:
    // The counters are plain ints, so this lock belongs in tests where a single thread uses the
    // guard.
    void Lock() override { ++locks; }
    // Succeeds without counting, so locks reflects calls to Lock() alone.
    bool TryLock() override { return true; }
    void Unlock() override { ++unlocks; }
    int locks = 0;
    int unlocks = 0;
};

// Tries the lock on a fresh thread and waits for the answer. The same thread gives a successful
// hold back, since a mutex must be released by its owner, so the probe leaves the lock as it found
// it.
bool TryLockFromOtherThread(ULockBase& lock)
{
    return std::async(std::launch::async, [&] {
               bool got = lock.TryLock();
               if (got)
                   lock.Unlock();
               return got;
           })
        .get();
}

// Several threads add to a plain counter under the lock and check that
// nobody else is inside with them.
void RunContention(const std::function<void()>& lock, const std::function<void()>& unlock)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 20000;
    // Deliberately not atomic: the final sum is right only if the lock both excludes the other
    // threads and makes their writes visible.
    long counter = 0;
    std::atomic<int> inside{0};
    std::atomic<int> overlaps{0};
    // Holds every thread back until all four have started, so that their rounds overlap instead of
    // running one after another.
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            start.arrive_and_wait();
            for (int i = 0; i < kRounds; ++i)
            {
                lock();
                // fetch_add returns the value before the addition, so anything but 0 means another
                // thread is between lock() and unlock().
                if (inside.fetch_add(1) != 0)
                    overlaps.fetch_add(1);
                // Read and write are separate steps: two threads inside together could both read 7
                // and both store 8, losing one increment.
                long v = counter;
                counter = v + 1;
                // Must come before unlock(); otherwise the next owner could still see 1 and report
                // a false overlap.
                inside.fetch_sub(1);
                unlock();
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(overlaps.load(), 0);
    // 4 threads times 20000 rounds gives 80000; a smaller value means lost updates.
    EXPECT_EQ(counter, static_cast<long>(kThreads) * kRounds);
}
} // namespace

// ---- UScopedLocker ----

TEST(UScopedLockerTest, LocksForItsScope)
{
    CountingLock lock;
    {
        UScopedLocker guard(&lock);
        EXPECT_EQ(lock.locks, 1);
        EXPECT_EQ(lock.unlocks, 0);
    }
    EXPECT_EQ(lock.locks, 1);
    EXPECT_EQ(lock.unlocks, 1);
}

TEST(UScopedLockerTest, EarlyUnlockIsNotRepeatedAtScopeEnd)
{
    CountingLock lock;
    {
        UScopedLocker guard(&lock);
        guard.Unlock();
        EXPECT_EQ(lock.unlocks, 1);
        guard.Unlock(); // not held: nothing
        EXPECT_EQ(lock.unlocks, 1);
    }
    EXPECT_EQ(lock.locks, 1);
    EXPECT_EQ(lock.unlocks, 1);
}

TEST(UScopedLockerTest, RelockAfterUnlockAndNoDoubleLock)
{
    CountingLock lock;
    {
        UScopedLocker guard(&lock);
        guard.Lock(); // already held: nothing
        EXPECT_EQ(lock.locks, 1);
        guard.Unlock();
        guard.Lock();
        EXPECT_EQ(lock.locks, 2);
    }
    // One unlock was explicit and the other came from the guard's destructor, matching the two
    // real locks.
    EXPECT_EQ(lock.unlocks, 2);
}

TEST(UScopedLockerTest, GuardsARealLockAgainstAnotherThread)
{
    UMutexLock lock;
    {
        UScopedLocker guard(&lock);
        EXPECT_FALSE(TryLockFromOtherThread(lock));
        guard.Unlock();
        EXPECT_TRUE(TryLockFromOtherThread(lock));
        guard.Lock();
        EXPECT_FALSE(TryLockFromOtherThread(lock));
    }
    EXPECT_TRUE(TryLockFromOtherThread(lock));
}

TEST(UScopedLockerTest, NullLockIsReportedNotDereferenced)
{
    ScopedCaptureLog capture;
    {
        UScopedLocker guard(nullptr);
        guard.Unlock();
    }
    // The single report covers construction, the explicit Unlock and destruction together, so a
    // guard without a lock must not complain again later.
    EXPECT_EQ(capture.AssertCount("NULL != m_pLock"), 1);
}

// ---- Mutual exclusion of the three exclusive locks ----

TEST(ExclusiveLockTest, MutexLockExcludesUnderContention)
{
    UMutexLock lock;
    RunContention([&] { lock.Lock(); }, [&] { lock.Unlock(); });
}

TEST(ExclusiveLockTest, SpinLockExcludesUnderContention)
{
    USpinLock lock;
    RunContention([&] { lock.Lock(); }, [&] { lock.Unlock(); });
}

TEST(ExclusiveLockTest, PlainLockExcludesUnderContention)
{
    // RunContention needs just two callables, so the lock under test does not have to be a
    // ULockBase.
    ULock lock;
    RunContention([&] { lock.Lock(); }, [&] { lock.Unlock(); });
}

TEST(ExclusiveLockTest, ThroughTheInterface)
{
    // Both implementations answer through the base interface and guard.
    std::vector<std::unique_ptr<ULockBase>> locks;
    locks.push_back(std::make_unique<UMutexLock>());
    locks.push_back(std::make_unique<USpinLock>());
    for (auto& lock : locks)
    {
        EXPECT_TRUE(lock->TryLock());
        EXPECT_FALSE(TryLockFromOtherThread(*lock));
        lock->Unlock();
        EXPECT_TRUE(TryLockFromOtherThread(*lock));
        RunContention([&] { lock->Lock(); }, [&] { lock->Unlock(); });
    }
}

// ---- UMutexLock ----

TEST(UMutexLockTest, RecursiveForItsOwner)
{
    UMutexLock lock;
    lock.Lock();
    // The second of three holds. A successful TryLock counts like a Lock and needs its own Unlock.
    EXPECT_TRUE(lock.TryLock()); // the owner may take it again
    lock.Lock();
    EXPECT_FALSE(TryLockFromOtherThread(lock));
    lock.Unlock();
    lock.Unlock();
    EXPECT_FALSE(TryLockFromOtherThread(lock)); // one hold is left
    lock.Unlock();
    EXPECT_TRUE(TryLockFromOtherThread(lock));
}

TEST(UMutexLockTest, WaiterGetsInWhenTheOwnerLeaves)
{
    UMutexLock lock;
    lock.Lock();
    std::promise<void> locked;
    auto waiter = std::async(std::launch::async, [&] {
        lock.Lock();
        // Set while the lock is held, so a ready future proves that the waiter really got in.
        locked.set_value();
        lock.Unlock();
    });
    auto f = locked.get_future();
    EXPECT_TRUE(StillBlocked(f));
    lock.Unlock();
    Finish(f, "the waiter takes the freed lock");
    waiter.get();
}

TEST(UMutexLockTest, UnlockByAnotherThreadIsReportedAndKeepsTheLock)
{
    ScopedCaptureLog capture;
    UMutexLock lock;
    lock.Lock();
    // get() waits for the foreign unlock to finish, so its report is already captured when the
    // count is read.
    std::async(std::launch::async, [&] { lock.Unlock(); }).get();
    EXPECT_EQ(capture.AssertCount("0 == pthread_mutex_unlock(cs)"), 1);
    EXPECT_FALSE(TryLockFromOtherThread(lock)); // still the owner's
    lock.Unlock();
    EXPECT_TRUE(TryLockFromOtherThread(lock));

    lock.Unlock(); // not held at all
    EXPECT_EQ(capture.AssertCount("0 == pthread_mutex_unlock(cs)"), 2);
    EXPECT_TRUE(TryLockFromOtherThread(lock));
}

// ---- ULock ----

TEST(ULockTest, RecursiveForItsOwner)
{
    ULock lock;
    lock.Lock();
    lock.Lock();
    lock.Unlock();
    std::promise<void> locked;
    auto f = locked.get_future();
    auto other = std::async(std::launch::async, [&] {
        lock.Lock();
        locked.set_value();
        lock.Unlock();
    });
    EXPECT_TRUE(StillBlocked(f)); // one hold is left
    lock.Unlock();
    Finish(f, "the other thread takes the lock after the second unlock");
    other.get();
}

TEST(ULockTest, UnlockByAnotherThreadIsReported)
{
    ScopedCaptureLog capture;
    ULock lock;
    lock.Lock();
    std::async(std::launch::async, [&] { lock.Unlock(); }).get();
    EXPECT_EQ(capture.AssertCount("0 == pthread_mutex_unlock(cs)"), 1);
    lock.Unlock();
    // The total stays at one, so the owner's own Unlock succeeded without a report.
    EXPECT_EQ(capture.AssertCount(), 1);
}

// ---- USpinLock ----

TEST(USpinLockTest, TryLockIsNotRecursive)
{
    USpinLock lock;
    EXPECT_TRUE(lock.TryLock());
    EXPECT_FALSE(lock.TryLock()); // not even for the holder
    EXPECT_FALSE(TryLockFromOtherThread(lock));
    lock.Unlock();
    EXPECT_TRUE(lock.TryLock());
    lock.Unlock();
}

TEST(USpinLockTest, WaiterHeldOffForLongGetsInAfterRelease)
{
    // The holder keeps the lock long enough for the waiter to pass the
    // yielding and into the sleeping retries.
    USpinLock lock;
    lock.Lock();
    std::promise<void> locked;
    auto f = locked.get_future();
    auto waiter = std::async(std::launch::async, [&] {
        lock.Lock();
        locked.set_value();
        lock.Unlock();
    });
    EXPECT_TRUE(StillBlocked(f));
    lock.Unlock();
    Finish(f, "the spinning waiter takes the freed lock");
    waiter.get();
    EXPECT_TRUE(lock.TryLock());
    lock.Unlock();
}

TEST(USyncSpinYieldTest, SleepsFromTheThousandTwentyFourthRetry)
{
    // Only the lower bound of a sleep is certain; that is what is checked.
    for (unsigned int count : {1024u, 5000u, 0xFFFFFFFFu})
    {
        auto start = std::chrono::steady_clock::now();
        USyncSpinYield(count);
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1)) << count;
    }
}
