/*
 * Checks a recursive read/write lock by letting several threads compete for it and noting who gets
 * in and when. Tests that depend on order first poll the lock's own waiter counts through
 * USyncTestAccess, so a thread is known to be queued before the lock is freed. Attempts that must
 * come from a non-owner run on a helper thread, because the lock treats its writer's own thread
 * differently. Misuse tests capture the log and count the asserts reported there.
 */
#include "CaptureLogOutput.h"
#include "SyncTestSupport.h"
#include "UReadWriteLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <latch>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace synctest;
using A = USyncTestAccess;

namespace
{
// Runs f on a new thread and blocks until its result is there, so f must not wait for something
// the calling thread does later. A try that succeeds inside f has to be undone inside f too, since
// a write lock belongs to the thread that took it.
template <class F>
auto OnOtherThread(F f)
{
    return std::async(std::launch::async, f).get();
}

// Records the order in which threads got the lock.
struct Order
{
    // Needed besides the lock under test: the main thread reads the events while other threads may
    // still add theirs.
    std::mutex m;
    std::vector<std::string> events;
    void Add(const std::string& e)
    {
        std::lock_guard<std::mutex> g(m);
        events.push_back(e);
    }
    // Returns a copy, so the caller can compare it after the mutex is released.
    std::vector<std::string> Get()
    {
        std::lock_guard<std::mutex> g(m);
        return events;
    }
};
} // namespace

TEST(UReadWriteLockTest, ReadersShare)
{
    UReadWriteLock lock;
    lock.LockForRead();
    auto other = std::async(std::launch::async, [&] {
        lock.LockForRead();
        lock.UnLock();
    });
    Finish(other, "a second reader gets in beside the first");
    // A single reader is enough to keep a writer out; once the last read level is dropped, the
    // same attempt below succeeds.
    EXPECT_FALSE(OnOtherThread([&] { return A::TryLockForWrite(lock); }));
    lock.UnLock();
    EXPECT_TRUE(OnOtherThread([&] {
        bool got = A::TryLockForWrite(lock);
        if (got)
            lock.UnLock();
        return got;
    }));
}

TEST(UReadWriteLockTest, WriterKeepsReadersAndWritersOut)
{
    UReadWriteLock lock;
    lock.LockForWrite();
    Order order;
    auto reader = std::async(std::launch::async, [&] {
        lock.LockForRead();
        order.Add("R");
        lock.UnLock();
    });
    auto writer = std::async(std::launch::async, [&] {
        lock.LockForWrite();
        order.Add("W");
        lock.UnLock();
    });
    // Both must be queued before the unlock. If the writer were not yet waiting, the reader could
    // get in first and the order would be R, W.
    WaitUntil([&] { return A::WaitingReaders(lock) == 1 && A::WaitingWriters(lock) == 1; }, "both wait");
    EXPECT_TRUE(order.Get().empty());
    lock.UnLock();
    Finish(reader, "the reader gets in after the writer");
    Finish(writer, "the second writer gets in after the first");
    // The freed lock goes to the waiting writer first.
    EXPECT_EQ(order.Get(), (std::vector<std::string>{"W", "R"}));
}

TEST(UReadWriteLockTest, WaitingWriterKeepsNewReadersOut)
{
    UReadWriteLock lock;
    lock.LockForRead();
    Order order;
    auto writer = std::async(std::launch::async, [&] {
        lock.LockForWrite();
        order.Add("W");
        lock.UnLock();
    });
    // The reader may start only once the writer is queued; otherwise it would share the lock with
    // the main thread at once and record R first.
    WaitUntil([&] { return A::WaitingWriters(lock) == 1; }, "writer waits");
    auto reader = std::async(std::launch::async, [&] {
        lock.LockForRead();
        order.Add("R");
        lock.UnLock();
    });
    // Only a reader holds the lock, yet the new reader waits behind the writer.
    WaitUntil([&] { return A::WaitingReaders(lock) == 1; }, "new reader waits");
    EXPECT_TRUE(order.Get().empty());
    // The no-wait form does not look at waiting writers.
    EXPECT_TRUE(OnOtherThread([&] {
        bool got = A::TryLockForRead(lock);
        if (got)
            lock.UnLock();
        return got;
    }));
    // Drops the last read level, as the try above gave its own back. This lets the writer in, and
    // the reader after it.
    lock.UnLock();
    Finish(writer, "the writer gets in");
    Finish(reader, "the reader gets in after the writer");
    EXPECT_EQ(order.Get(), (std::vector<std::string>{"W", "R"}));
}

TEST(UReadWriteLockTest, RecursiveWriterMustUnlockTwice)
{
    UReadWriteLock lock;
    // These latches step the writer through its levels: three are taken and one dropped before
    // locked fires, so two are held then, one after unlockOnce and none after unlockTwice. All
    // unlocks stay on the writer's thread, which owns the lock.
    std::latch locked(1), unlockOnce(1), unlockTwice(1);
    std::atomic<bool> readerIn{false};
    std::thread writer([&] {
        lock.LockForWrite();
        lock.LockForWrite();
        EXPECT_TRUE(A::TryLockForWrite(lock)); // a third level through the no-wait form
        lock.UnLock();
        locked.count_down();
        unlockOnce.wait();
        lock.UnLock();
        unlockTwice.wait();
        lock.UnLock();
    });
    locked.wait();
    auto reader = std::async(std::launch::async, [&] {
        lock.LockForRead();
        readerIn = true;
        lock.UnLock();
    });
    WaitUntil([&] { return A::WaitingReaders(lock) == 1; }, "reader waits");
    unlockOnce.count_down();
    // One level is still held: the reader stays out.
    EXPECT_TRUE(StillBlocked(reader));
    EXPECT_EQ(A::WaitingReaders(lock), 1);
    EXPECT_FALSE(readerIn.load());
    unlockTwice.count_down();
    Finish(reader, "the reader gets in after the last unlock");
    writer.join();
    EXPECT_TRUE(readerIn.load());
}

TEST(UReadWriteLockTest, NoWaitFormsInEachState)
{
    struct Case
    {
        const char* state;
        std::function<void(UReadWriteLock&)> setUp; // run on the main thread
        // Expected results of the no-wait tries, from another thread and from the thread that ran
        // setUp. A reader cannot become a writer even when it is the only reader, and a writer can
        // take another write level but is refused a read.
        bool otherRead, otherWrite, selfRead, selfWrite;
    };
    std::vector<Case> cases = {
        {"free", [](UReadWriteLock&) {}, true, true, true, true},
        {"read by self", [](UReadWriteLock& l) { l.LockForRead(); }, true, false, true, false},
        {"written by self", [](UReadWriteLock& l) { l.LockForWrite(); }, false, false, false, true},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE(c.state);
        UReadWriteLock lock;
        c.setUp(lock);
        // Gives back what it got on the same thread, so each try meets the state that setUp left.
        auto tryOther = [&](bool write) {
            return OnOtherThread([&] {
                bool got = write ? A::TryLockForWrite(lock) : A::TryLockForRead(lock);
                if (got)
                    lock.UnLock();
                return got;
            });
        };
        EXPECT_EQ(tryOther(false), c.otherRead);
        EXPECT_EQ(tryOther(true), c.otherWrite);
        bool got = A::TryLockForRead(lock);
        EXPECT_EQ(got, c.selfRead);
        if (got)
            lock.UnLock();
        got = A::TryLockForWrite(lock);
        EXPECT_EQ(got, c.selfWrite);
        if (got)
            lock.UnLock();
    }
}

TEST(UReadWriteLockTest, TimedFormsTimeOutAndSucceed)
{
    UReadWriteLock lock;
    lock.LockForWrite();
    EXPECT_FALSE(OnOtherThread([&] { return A::TryLockForRead(lock, 0); }));
    EXPECT_FALSE(OnOtherThread([&] { return A::TryLockForRead(lock, 20); }));
    EXPECT_FALSE(OnOtherThread([&] { return A::TryLockForWrite(lock, 20); }));
    EXPECT_TRUE(A::TryLockForWrite(lock, 0)); // recursion needs no wait
    // Drops just the recursive level; the write lock from the top of the test stays held until the
    // timed reader is waiting.
    lock.UnLock();
    // Waiters that timed out must have left the counts. A writer still counted as waiting would
    // hold off new readers.
    EXPECT_EQ(A::WaitingReaders(lock), 0);
    EXPECT_EQ(A::WaitingWriters(lock), 0);

    // A long time limit returns as soon as the lock is freed.
    auto reader = std::async(std::launch::async, [&] {
        bool got = A::TryLockForRead(lock, 20000);
        if (got)
            lock.UnLock();
        return got;
    });
    // Makes sure the reader is really asleep, so that its success comes from being woken and not
    // from finding the lock free.
    WaitUntil([&] { return A::WaitingReaders(lock) == 1; }, "timed reader waits");
    lock.UnLock();
    EXPECT_TRUE(Finish(reader, "the timed reader gets in"));

    // Readers hold it: a timed writer times out, a timed reader gets in.
    lock.LockForRead();
    EXPECT_FALSE(OnOtherThread([&] { return A::TryLockForWrite(lock, 20); }));
    EXPECT_TRUE(OnOtherThread([&] {
        bool got = A::TryLockForRead(lock, 20);
        if (got)
            lock.UnLock();
        return got;
    }));
    lock.UnLock();
}

TEST(UReadWriteLockTest, ReadersHeldOffByATimedWriterGetInWhenItGivesUp)
{
    UReadWriteLock lock;
    lock.LockForRead();
    // The limit has to outlast the start of the reader below, which must be seen queued behind
    // this writer before the writer gives up.
    auto writer = std::async(std::launch::async, [&] { return A::TryLockForWrite(lock, 1000); });
    WaitUntil([&] { return A::WaitingWriters(lock) == 1; }, "timed writer waits");
    auto reader = std::async(std::launch::async, [&] {
        lock.LockForRead();
        lock.UnLock();
    });
    WaitUntil([&] { return A::WaitingReaders(lock) == 1; }, "reader waits behind the writer");
    EXPECT_FALSE(Finish(writer, "the timed writer gives up"));
    // The first reader still holds the lock; the second must not stay asleep.
    Finish(reader, "the held-off reader gets in");
    lock.UnLock();
}

TEST(UReadWriteLockTest, ExclusionUnderContention)
{
    UReadWriteLock lock;
    std::atomic<int> readersIn{0}, writersIn{0}, violations{0};
    // Plain variables on purpose: nothing but the lock guards them, so a reader let in halfway
    // through a change can see them differ.
    long a = 0, b = 0; // changed together by writers, compared by readers
    constexpr int kReaders = 5, kWriters = 3, kRounds = 2000;
    // Holds all eight threads back until the last has arrived, so that their rounds overlap.
    std::latch start(kReaders + kWriters);
    std::vector<std::thread> threads;
    for (int r = 0; r < kReaders; ++r)
        threads.emplace_back([&] {
            start.arrive_and_wait();
            for (int i = 0; i < kRounds; ++i)
            {
                lock.LockForRead();
                readersIn.fetch_add(1);
                if (writersIn.load() != 0 || a != b)
                    violations.fetch_add(1);
                readersIn.fetch_sub(1);
                lock.UnLock();
            }
        });
    for (int w = 0; w < kWriters; ++w)
        threads.emplace_back([&, w] {
            start.arrive_and_wait();
            for (int i = 0; i < kRounds; ++i)
            {
                lock.LockForWrite();
                // Every third round takes a second level, shifted by writer: writer 0 in rounds 0,
                // 3, 6, writer 1 in rounds 1, 4, 7. The same condition below drops it again.
                if (i % 3 == w % 3)
                    lock.LockForWrite(); // recursion now and then
                // fetch_add returns the count before the addition, so anything but 0 means another
                // writer is already inside.
                if (writersIn.fetch_add(1) != 0 || readersIn.load() != 0)
                    violations.fetch_add(1);
                ++a;
                ++b;
                // Must come before the unlock, or the next thread in could still see this writer
                // counted and report a false violation.
                writersIn.fetch_sub(1);
                if (i % 3 == w % 3)
                    lock.UnLock();
                lock.UnLock();
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(violations.load(), 0);
    // Three writers with 2000 rounds each give 6000; a lower sum means that two increments
    // overlapped.
    EXPECT_EQ(a, static_cast<long>(kWriters) * kRounds);
    EXPECT_EQ(b, a);
}

TEST(UReadWriteLockTest, UnlockOfAFreeLockIsReported)
{
    ScopedCaptureLog capture;
    UReadWriteLock lock;
    lock.UnLock();
    EXPECT_EQ(capture.AssertCount("0 != state"), 1);
    // The lock is unharmed.
    EXPECT_TRUE(A::TryLockForWrite(lock));
    lock.UnLock();
    // The total is still 1, so the proper lock and unlock above added no report.
    EXPECT_EQ(capture.AssertCount(), 1);
}

TEST(UReadWriteLockTest, WriterAskingToReadIsReportedAndDoesNotHang)
{
    ScopedCaptureLog capture;
    UReadWriteLock lock;
    lock.LockForWrite();
    lock.LockForRead(); // counted as one more level of the write lock
    // The timed form grants the writer a level, unlike the no-wait form, which refuses it. Three
    // levels are now held, and two reports are logged, one for each read request.
    EXPECT_TRUE(A::TryLockForRead(lock, 20));
    EXPECT_EQ(capture.AssertCount("writerId != OS_Current_Task_Id()"), 2);
    lock.UnLock();
    lock.UnLock();
    // Two of three levels are gone, and the one left is still a write lock, so another thread's
    // read fails. Only the third unlock frees it.
    EXPECT_FALSE(OnOtherThread([&] { return A::TryLockForRead(lock); }));
    lock.UnLock();
    EXPECT_TRUE(OnOtherThread([&] {
        bool got = A::TryLockForWrite(lock);
        if (got)
            lock.UnLock();
        return got;
    }));
}

TEST(UReadWriteLockTest, WriteUnlockByAnotherThreadIsReported)
{
    ScopedCaptureLog capture;
    UReadWriteLock lock;
    lock.LockForWrite();
    OnOtherThread([&] {
        lock.UnLock();
        return 0;
    });
    // The unlock came from a thread that is not the writer, which is reported once.
    EXPECT_EQ(capture.AssertCount("writerId == OS_Current_Task_Id()"), 1);
}
