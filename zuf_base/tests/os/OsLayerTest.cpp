// The platform layer: factory, events, locks, semaphores, pipes, tasks,
// timers, clocks and the OS_ C functions.

#include "OSFunctions.h"
#include "UEvent.h"
#include "UOSLock.h"
#include "UOSSemaphore.h"
#include "UPALFactory.h"
#include "UPipe.h"
#include "UPosixEvent.h"
#include "UPosixLock.h"
#include "UPosixPALFactory.h"
#include "UPosixPipe.h"
#include "UPosixRealTimeClock.h"
#include "UPosixSemaphore.h"
#include "UPosixTask.h"
#include "UPosixTickClock.h"
#include "UPosixTimer.h"
#include "USystemClock.h"
#include "UTickClock.h"
#include "UTimer.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// The platform layer's classes by their short names, in this file's own
// namespace: a using-directive at file scope would reach the other test files
// compiled with this one. ULock and ULockBase are spelled out in full, as the
// kernel has classes of the same names.
namespace os_layer_test
{
using namespace UOperationSystem;
using Clock = std::chrono::steady_clock;

namespace
{
// The cast truncates, so 29.9 ms counts as 29 and a check for at least 30 needs the full time to
// have passed.
int64_t ElapsedMs(Clock::time_point since)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count();
}

// Yields until cond holds (the thing waited for is another thread reaching a
// state it reports; nothing here sleeps a guessed time).
template <class Cond>
void Until(Cond cond)
{
    // There is no time limit: a condition that never comes true hangs the test instead of failing
    // it.
    while (!cond())
        std::this_thread::yield();
}

// Gives access to WaitingCount() and IsSet(), which the tests read from the concrete class. The
// result is null if the event has another implementation.
UPosixEvent* PosixOf(UEvent& e)
{
    return dynamic_cast<UPosixEvent*>(e.Base());
}

// Runs WaitFor on its own thread and records the result.
struct EventWaiter
{
    // The thread starts during construction and keeps a reference to the event, so the event must
    // be declared before the waiter and outlive it.
    EventWaiter(UEvent& e, uint32_t ms)
        : thread([this, &e, ms] {
              // result is stored before done, so whoever sees done as true also sees the final
              // result.
              result = e.WaitFor(ms);
              done = true;
          })
    {
    }
    // A test may have joined already, hence the check. Destroying a std::thread that is still
    // joinable would end the process.
    ~EventWaiter()
    {
        if (thread.joinable())
            thread.join();
    }
    // -1 stands for "not returned yet"; WaitFor itself answers 0 when released and 2 on a time-out
    // in these tests.
    std::atomic<int> result{-1};
    std::atomic<bool> done{false};
    // Declared last so that result and done are initialised before the new thread can write to
    // them.
    std::thread thread;
};
} // namespace

// ---- factory --------------------------------------------------------------

TEST(OsLayerFactory, PosixFactoryIsInstalledWhenTheLibraryLoads)
{
    // Fatal on failure, because the code below calls through this pointer.
    ASSERT_NE(UPALFactory::m_spPALFactory, nullptr);
    EXPECT_EQ(UPALFactory::m_spPALFactory, UPosixPALFactory::GetSingleTon());

    UPALFactory* f = UPALFactory::m_spPALFactory;
    f->SetMemPool(nullptr, 0);
    // The caller owns what the factory returns; each unique_ptr deletes its object through the
    // base class.
    std::unique_ptr<UEventBase> e(f->CreateEventBase(false, true));
    std::unique_ptr<UOperationSystem::ULockBase> l(f->CreateLockBase());
    std::unique_ptr<USemaphoreBase> s(f->CreateSemaphoreBase(0, 1));
    std::unique_ptr<UPipeBase> p(f->CreatePipeBase(48, 48));
    std::unique_ptr<UTickClockBase> t(f->CreateTickClockBase());
    std::unique_ptr<URealTimeClockBase> r(f->CreateRealTimeClockBase());
    std::unique_ptr<UTaskBase> task(f->CreateTaskBase(nullptr, 0));
    std::unique_ptr<UTimerBase> timer(f->CreateTimerBase(nullptr, 10, false));
    // The factory hands out base pointers, so the casts verify which concrete class stands behind
    // each one.
    EXPECT_NE(dynamic_cast<UPosixEvent*>(e.get()), nullptr);
    EXPECT_NE(dynamic_cast<UPosixLock*>(l.get()), nullptr);
    EXPECT_NE(dynamic_cast<UPosixSemaphore*>(s.get()), nullptr);
    EXPECT_NE(dynamic_cast<UPosixPipe*>(p.get()), nullptr);
    EXPECT_NE(dynamic_cast<UPosixTickClock*>(t.get()), nullptr);
    EXPECT_NE(dynamic_cast<UPosixRealTimeClock*>(r.get()), nullptr);
    EXPECT_NE(dynamic_cast<UPosixTask*>(task.get()), nullptr);
    EXPECT_NE(dynamic_cast<UPosixTimer*>(timer.get()), nullptr);
}

TEST(OsLayerFactory, CopiedFacadesShareOneBaseThatLivesUntilTheLastCopy)
{
    // Held by pointer so that the original can be destroyed while the copy is still in use.
    auto first = std::make_unique<UEvent>(false, false);
    UEvent copy(*first);
    EXPECT_EQ(first->Base(), copy.Base());
    EXPECT_EQ(copy.Set(), 0);
    // A Set through the copy is seen through the original. The event is of the manual reset kind,
    // so this wait does not use the signal up and the later one succeeds too.
    EXPECT_EQ(first->WaitFor(0), 0);
    first.reset();
    // The copy keeps the shared event alive and still set.
    EXPECT_EQ(copy.WaitFor(0), 0);

    // There is one unit in total, not one per copy: t takes it, so s times out with 2.
    USemaphore s(1, 1);
    USemaphore t = s;
    EXPECT_EQ(s.Base(), t.Base());
    EXPECT_EQ(t.Obtain(0), 0);
    EXPECT_EQ(s.Obtain(0), 2);

    // 96 bytes with records of 48 leave room for two records. What p sends, q receives, as both
    // use the same pipe.
    UPipe p(96, 48);
    UPipe q(p);
    char in[48] = "shared", out[48] = {};
    EXPECT_EQ(p.Send(in, 48, 0), 0);
    EXPECT_EQ(q.Receive(out, 0), 0);
    EXPECT_STREQ(out, "shared");
    EXPECT_EQ(q.RecordSize(), 48);

    UOperationSystem::ULock a;
    UOperationSystem::ULock b(a);
    EXPECT_EQ(a.Base(), b.Base());
}

// ---- events ---------------------------------------------------------------

TEST(OsLayerEvent, ManualResetStaysSetUntilCleared)
{
    // The first argument is the initial state, the second selects auto reset. This event starts
    // set and stays set through any number of waits.
    UEvent e(true, false);
    EXPECT_EQ(e.WaitFor(0), 0);
    EXPECT_EQ(e.WaitFor(0), 0);
    EXPECT_EQ(e.Clear(), 0);
    // A wait of 0 ms only polls: 0 means the event was set, 2 that it was not.
    EXPECT_EQ(e.WaitFor(0), 2);
    EXPECT_EQ(e.Set(), 0);
    // 0xFFFFFFFF waits without limit, yet returns at once here because the event is already set.
    EXPECT_EQ(e.WaitFor(0xFFFFFFFF), 0);
    EXPECT_EQ(e.WaitFor(0), 0);
}

TEST(OsLayerEvent, AutoResetSetWithoutWaiterIsConsumedByOneWait)
{
    UEvent e(false, true);
    EXPECT_EQ(e.WaitFor(0), 2);
    EXPECT_EQ(e.Set(), 0);
    EXPECT_EQ(e.Set(), 0); // a second Set does not count twice
    EXPECT_EQ(e.WaitFor(0), 0);
    EXPECT_EQ(e.WaitFor(0), 2);

    // Starting in the set state counts as one signal: the first wait takes it and the second finds
    // nothing.
    UEvent initially(true, true);
    EXPECT_EQ(initially.WaitFor(0), 0);
    EXPECT_EQ(initially.WaitFor(0), 2);
}

TEST(OsLayerEvent, ManualResetSetReleasesEveryWaiter)
{
    UEvent e(false, false);
    std::vector<std::unique_ptr<EventWaiter>> waiters;
    for (int i = 0; i < 3; ++i)
        waiters.push_back(std::make_unique<EventWaiter>(e, 0xFFFFFFFF));
    // All three must be queued before the Set. A thread arriving after the Clear below would wait
    // for ever, and its join would hang.
    Until([&] { return PosixOf(e)->WaitingCount() == 3; });
    EXPECT_EQ(e.Set(), 0);
    // Cleared at once: the threads that waited are released all the same.
    EXPECT_EQ(e.Clear(), 0);
    for (auto& w : waiters)
    {
        w->thread.join();
        EXPECT_EQ(w->result, 0);
    }
    // The releases did not set the event again, so the Clear still holds for new waits.
    EXPECT_EQ(e.WaitFor(0), 2);
}

TEST(OsLayerEvent, ManualResetPulseReleasesExactlyTheThreadsWaitingThen)
{
    UEvent e(false, false);
    std::vector<std::unique_ptr<EventWaiter>> waiters;
    for (int i = 0; i < 3; ++i)
        waiters.push_back(std::make_unique<EventWaiter>(e, 0xFFFFFFFF));
    // A pulse reaches only threads already waiting, so sending it before the count is 3 would
    // leave a latecomer blocked without limit.
    Until([&] { return PosixOf(e)->WaitingCount() == 3; });
    EXPECT_EQ(e.Pluse(), 0);
    for (auto& w : waiters)
    {
        w->thread.join();
        EXPECT_EQ(w->result, 0);
    }
    // The pulse leaves the event clear: a later wait is not released.
    EXPECT_EQ(e.WaitFor(0), 2);
    EXPECT_EQ(PosixOf(e)->WaitingCount(), 0);
}

TEST(OsLayerEvent, PulseWithoutWaitersHasNoEffect)
{
    // Runs the same steps for a manual reset event and an auto reset one.
    for (bool autoReset : {false, true})
    {
        UEvent e(false, autoReset);
        EXPECT_EQ(e.Pluse(), 0);
        EXPECT_EQ(e.WaitFor(0), 2) << autoReset;
        // A pulse on a set event clears it.
        e.Set();
        // Nobody waits, so the earlier Set is still pending here; the pulse discards it, and the
        // next poll times out.
        EXPECT_EQ(e.Pluse(), 0);
        EXPECT_EQ(e.WaitFor(0), 2) << autoReset;
    }
}

TEST(OsLayerEvent, AutoResetReleasesOneWaiterPerSetOrPulseLongestWaitingFirst)
{
    UEvent e(false, true);
    EventWaiter first(e, 0xFFFFFFFF);
    // Each waiter is started only after the previous one is queued. That fixes the arrival order,
    // which the checks on first, second and third depend on.
    Until([&] { return PosixOf(e)->WaitingCount() == 1; });
    EventWaiter second(e, 0xFFFFFFFF);
    Until([&] { return PosixOf(e)->WaitingCount() == 2; });
    EventWaiter third(e, 0xFFFFFFFF);
    Until([&] { return PosixOf(e)->WaitingCount() == 3; });

    EXPECT_EQ(e.Pluse(), 0);
    first.thread.join();
    EXPECT_EQ(first.result, 0);
    EXPECT_FALSE(second.done);
    EXPECT_FALSE(third.done);
    // The count falls from 3 to 2, which shows that the pulse took exactly one thread out of the
    // queue.
    EXPECT_EQ(PosixOf(e)->WaitingCount(), 2);

    EXPECT_EQ(e.Set(), 0);
    second.thread.join();
    EXPECT_EQ(second.result, 0);
    EXPECT_FALSE(third.done);
    // The Set went to a waiter, so the event did not stay set.
    EXPECT_FALSE(PosixOf(e)->IsSet());

    EXPECT_EQ(e.Pluse(), 0);
    third.thread.join();
    EXPECT_EQ(third.result, 0);
    // The last pulse was spent on the third waiter and left no signal behind.
    EXPECT_EQ(e.WaitFor(0), 2);
}

TEST(OsLayerEvent, TimedWaitTimesOutAfterItsMilliseconds)
{
    UEvent e(false, true);
    const auto start = Clock::now();
    EXPECT_EQ(e.WaitFor(30), 2);
    EXPECT_GE(ElapsedMs(start), 30);
    EXPECT_EQ(PosixOf(e)->WaitingCount(), 0); // the timed-out waiter left the queue
    e.Set();
    EXPECT_EQ(e.WaitFor(30), 0);
}

// ---- locks ----------------------------------------------------------------

TEST(OsLayerLock, LockIsRecursiveAndExcludesOtherThreads)
{
    UOperationSystem::ULock lock;
    // The probe below needs TryLock, which is called on the concrete class, so the facade's base
    // is cast first.
    auto* posix = dynamic_cast<UPosixLock*>(lock.Base());
    ASSERT_NE(posix, nullptr);
    // Probes from a new thread because the lock is recursive and its owner would always get in.
    // The thread releases what it took, and the join makes the plain bool ready to read.
    auto tryFromOtherThread = [&] {
        bool taken = false;
        std::thread([&] {
            taken = posix->TryLock();
            if (taken)
                posix->UnLock();
        }).join();
        return taken;
    };
    lock.Lock();
    lock.Lock();
    EXPECT_FALSE(tryFromOtherThread());
    lock.UnLock();
    // Two Lock calls need two UnLock calls; after the first one the owner still has a hold.
    EXPECT_FALSE(tryFromOtherThread());
    lock.UnLock();
    EXPECT_TRUE(tryFromOtherThread());

    {
        ULocker guard(&lock);
        EXPECT_FALSE(tryFromOtherThread());
    }
    EXPECT_TRUE(tryFromOtherThread());
    ULocker none(nullptr); // a null lock is ignored
}

// ---- semaphores -----------------------------------------------------------

TEST(OsLayerSemaphore, CountsUpToItsMaximum)
{
    // The arguments are the initial count and the maximum. GetCapacity reports the units that are
    // free now, so it starts at 0 and not at 2.
    USemaphore s(0, 2);
    EXPECT_EQ(s.GetCapacity(), 0);
    EXPECT_EQ(s.Obtain(0), 2);
    EXPECT_EQ(s.Release(), 0);
    EXPECT_EQ(s.Release(), 0);
    EXPECT_EQ(s.GetCapacity(), 2);
    EXPECT_EQ(s.Release(), 1); // beyond the maximum: refused, nothing changes
    EXPECT_EQ(s.GetCapacity(), 2);
    EXPECT_EQ(s.Obtain(0), 0);
    EXPECT_EQ(s.Obtain(0), 0);
    EXPECT_EQ(s.Obtain(0), 2);
}

TEST(OsLayerSemaphore, FreeBinarySemaphoreIsObtainedWithSuccess)
{
    USemaphore s(1, 1);
    EXPECT_EQ(s.Obtain(0), 0);
    EXPECT_EQ(s.Obtain(0), 2);
    EXPECT_EQ(s.Release(), 0);
    EXPECT_EQ(s.Release(), 1);
    // The refused Release left the single unit in place, so even a wait without limit returns
    // immediately.
    EXPECT_EQ(s.Obtain(0xFFFFFFFF), 0);
}

TEST(OsLayerSemaphore, ReleaseAllGivesBackEveryUnitObtained)
{
    USemaphore s(3, 3);
    // Outstanding(), the number of units obtained and not yet given back, is read from the
    // concrete class.
    auto* posix = dynamic_cast<UPosixSemaphore*>(s.Base());
    ASSERT_NE(posix, nullptr);
    EXPECT_EQ(s.ReleaseAll(), 0); // nothing obtained: nothing to give back
    EXPECT_EQ(s.GetCapacity(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(s.Obtain(0), 0);
    EXPECT_EQ(posix->Outstanding(), 3);
    EXPECT_EQ(s.GetCapacity(), 0);
    // A single Release also lowers the outstanding count, from 3 to 2, so the ReleaseAll that
    // follows returns two units and not three. Otherwise it would go past the maximum of 3.
    EXPECT_EQ(s.Release(), 0);
    EXPECT_EQ(posix->Outstanding(), 2);
    EXPECT_EQ(s.ReleaseAll(), 0);
    EXPECT_EQ(posix->Outstanding(), 0);
    EXPECT_EQ(s.GetCapacity(), 3);
    // A second ReleaseAll finds nothing outstanding and leaves the three free units as they are.
    EXPECT_EQ(s.ReleaseAll(), 0);
    EXPECT_EQ(s.GetCapacity(), 3);
}

TEST(OsLayerSemaphore, TickTimeOutsAndWaitWithoutLimit)
{
    USemaphore s(0, 1);
    const auto start = Clock::now();
    EXPECT_EQ(s.Obtain(3), 2); // 3 ticks = 30 ms
    EXPECT_GE(ElapsedMs(start), 30);

    std::atomic<int> result{-1};
    // No need to wait for the thread to block first: a released unit is kept, so the waiter gets
    // it whether it arrives before or after the Release.
    std::thread waiter([&] { result = s.Obtain(0xFFFFFFFF); });
    EXPECT_EQ(s.Release(), 0);
    waiter.join();
    EXPECT_EQ(result, 0);
}

TEST(OsLayerSemaphore, CountsTheSystemWouldRefuseMakeEveryOperationFail)
{
    // The pairs are an initial count above the maximum, a maximum of zero, and a negative initial
    // count.
    for (auto counts : {std::array<int, 2>{2, 1}, {0, 0}, {-1, 3}})
    {
        USemaphore s(counts[0], counts[1]);
        // The answer is 1, an error, and not 2, so callers can tell an unusable semaphore from a
        // time-out.
        EXPECT_EQ(s.Obtain(0), 1);
        EXPECT_EQ(s.Obtain(1), 1);
        EXPECT_EQ(s.Release(), 1);
        // Nothing could be obtained, so there is nothing to give back, and that counts as success.
        EXPECT_EQ(s.ReleaseAll(), 0);
    }
}

// ---- pipes ----------------------------------------------------------------

TEST(OsLayerPipe, RecordsLeaveInOrderAndAFullOrEmptyPipeAnswersAtOnce)
{
    // The arguments are the total size in bytes and the record size: 24 / 8 = 3 records.
    UPipe p(3 * 8, 8); // 3 records
    char out[8] = {};
    // With a wait of 0 an empty pipe answers 4 and a full one 3. A timed wait that runs out
    // answers 2 instead.
    EXPECT_EQ(p.Receive(out, 0), 4);
    for (char c : {'a', 'b', 'c'})
    {
        // The rest of the array is zero, so each record is a terminated string such as "aa".
        char rec[8] = {c, c, 0};
        EXPECT_EQ(p.Send(rec, 8, 0), 0);
    }
    char extra[8] = "x";
    EXPECT_EQ(p.Send(extra, 8, 0), 3);
    for (const char* want : {"aa", "bb", "cc"})
    {
        EXPECT_EQ(p.Receive(out, 0), 0);
        EXPECT_STREQ(out, want);
    }
    EXPECT_EQ(p.Receive(out, 0), 4);
    EXPECT_EQ(p.Send(extra, 8, 0), 0); // room again
}

TEST(OsLayerPipe, TickTimeOutsOnFullAndEmptyPipes)
{
    // Room for exactly one record, so the first Send fills the pipe and the second has to wait.
    UPipe p(8, 8);
    char rec[8] = "r", out[8] = {};
    auto start = Clock::now();
    EXPECT_EQ(p.Receive(out, 3), 2);
    EXPECT_GE(ElapsedMs(start), 30);
    EXPECT_EQ(p.Send(rec, 8, 3), 0);
    start = Clock::now();
    // The pipe stays full for all 3 ticks, so the wait ends with the time-out code and not with
    // the "full" code of an immediate attempt.
    EXPECT_EQ(p.Send(rec, 8, 3), 2);
    EXPECT_GE(ElapsedMs(start), 30);
}

TEST(OsLayerPipe, WaitWithoutLimitEndsWithTheRecordFromAnotherThread)
{
    UPipe p(4 * 16, 16);
    char out[16] = {};
    std::atomic<int> result{-1};
    // The order of the two threads does not matter: a record sent first stays in the pipe until
    // the receiver comes.
    std::thread receiver([&] { result = p.Receive(out, 0xFFFFFFFF); });
    char rec[16] = "hello";
    EXPECT_EQ(p.Send(rec, 16, 0xFFFFFFFF), 0);
    receiver.join();
    EXPECT_EQ(result, 0);
    EXPECT_STREQ(out, "hello");

    // A sender blocked on a full pipe goes on once a record was taken.
    UPipe one(16, 16);
    // Fills the only slot, so the sender thread cannot finish until the Receive below has taken
    // this record.
    EXPECT_EQ(one.Send(rec, 16, 0), 0);
    std::atomic<int> sent{-1};
    std::thread sender([&] { sent = one.Send(rec, 16, 0xFFFFFFFF); });
    EXPECT_EQ(one.Receive(out, 0xFFFFFFFF), 0);
    sender.join();
    EXPECT_EQ(sent, 0);
    // Finds the second record, proving that the delayed Send stored its data and did not merely
    // return 0.
    EXPECT_EQ(one.Receive(out, 0), 0);
}

TEST(OsLayerPipe, ShortRecordsArriveZeroFilledAndLongOnesCut)
{
    UPipe p(64, 8);
    char shortRec[3] = {'a', 'b', 'c'};
    EXPECT_EQ(p.Send(shortRec, 3, 0), 0);
    // One byte longer than a record. The 0xEE filling tells bytes written as zero from bytes not
    // touched, and the ninth byte reveals a write past the record.
    unsigned char out[9];
    std::memset(out, 0xEE, sizeof(out));
    EXPECT_EQ(p.Receive(out, 0), 0);
    // Three bytes were sent into a record of 8, so five zeros follow them and the ninth byte keeps
    // its filling.
    const unsigned char want[9] = {'a', 'b', 'c', 0, 0, 0, 0, 0, 0xEE};
    EXPECT_EQ(std::memcmp(out, want, 9), 0);

    // 12 bytes including the terminator; only the first 8, "01234567", fit into a record.
    char longRec[12] = "0123456789A";
    EXPECT_EQ(p.Send(longRec, 12, 0), 0);
    std::memset(out, 0xEE, sizeof(out));
    EXPECT_EQ(p.Receive(out, 0), 0);
    EXPECT_EQ(std::memcmp(out, "01234567", 8), 0);
    EXPECT_EQ(out[8], 0xEE); // only one record size is written
}

TEST(OsLayerPipe, ResetEmptiesThePipe)
{
    // Two records fill this pipe, so the third Send is refused with 3.
    UPipe p(16, 8);
    char rec[8] = "r", out[8] = {};
    EXPECT_EQ(p.Send(rec, 8, 0), 0);
    EXPECT_EQ(p.Send(rec, 8, 0), 0);
    EXPECT_EQ(p.Send(rec, 8, 0), 3);
    p.Reset();
    EXPECT_EQ(p.Receive(out, 0), 4);
    // Two successful sends in a row show that Reset gave back the whole capacity, not just one
    // slot.
    EXPECT_EQ(p.Send(rec, 8, 0), 0);
    EXPECT_EQ(p.Send(rec, 8, 0), 0);
}

TEST(OsLayerPipe, BadArgumentsNeverCrash)
{
    UPipe noRecordSize(64, 0);
    char rec[8] = "r";
    EXPECT_EQ(noRecordSize.Send(rec, 8, 0), 3); // no room for any record
    UPipe p(64, 8);
    // Null buffers and negative lengths are refused with 1, even though the pipe has room.
    EXPECT_EQ(p.Send(nullptr, 8, 0), 1);
    EXPECT_EQ(p.Send(rec, -1, 0), 1);
    EXPECT_EQ(p.Receive(nullptr, 0), 1);
    std::unique_ptr<UPipeBase> base(UPALFactory::m_spPALFactory->CreatePipeBase(64, 8));
    // The pipe object serves as its own handle.
    EXPECT_EQ(base->GetHandle(), base.get());
}

// ---- tasks ----------------------------------------------------------------

namespace
{
// A task body that notes what happened to it. The test thread reads the flags while the body may
// still be running, so the fields written by Run are atomic.
class RecordingTask : public UTask
{
public:
    explicit RecordingTask(uint32_t code = 7) : m_uCode(code) {}
    uint32_t Run() override
    {
        // Stored before ran, so a test that sees ran as true can rely on the id.
        threadId = OS_Current_Task_Id();
        ran = true;
        // A plain pointer, so a test must set it before Resume lets the body start.
        if (blockUntil)
            blockUntil->WaitFor(0xFFFFFFFF);
        pthread_attr_t attr;
        // Asks for the attributes of the thread actually running, which shows the stack size it
        // really got. The attribute object is destroyed only when the call filled it.
        if (pthread_getattr_np(pthread_self(), &attr) == 0)
        {
            size_t size = 0;
            pthread_attr_getstacksize(&attr, &size);
            stackSize = size;
            pthread_attr_destroy(&attr);
        }
        // The last write before the return: true means the body got to its end, while ran alone
        // means that it began.
        finished = true;
        return m_uCode;
    }
    std::atomic<bool> ran{false};
    std::atomic<bool> finished{false};
    std::atomic<uint32_t> threadId{0};
    std::atomic<size_t> stackSize{0};
    UEvent* blockUntil = nullptr;

private:
    uint32_t m_uCode;
};
} // namespace

TEST(OsLayerTask, NothingRunsBeforeResumeThenTheBodyRunsOnItsOwnThread)
{
    RecordingTask body(42);
    // The body is declared before the task so that it outlives it; the task's destructor joins the
    // thread that uses the body.
    UPosixTask task(&body, 0);
    // The thread already exists and has its id, but it is held at a gate until Resume.
    ASSERT_NE(task.ThreadId(), 0u);
    EXPECT_FALSE(task.IsTerminated());
    // 2 is the time-out answer: the thread is alive and has not ended.
    EXPECT_EQ(task.WaitForTerminated(0), 2);
    EXPECT_FALSE(body.ran);

    EXPECT_EQ(task.Resume(), 0);
    EXPECT_EQ(task.WaitForTerminated(0xFFFFFFFF), 0);
    EXPECT_TRUE(body.ran);
    EXPECT_TRUE(task.IsTerminated());
    // The exit code is the value Run returned, 42 for this body.
    EXPECT_EQ(task.ExitCode(), 42u);
    EXPECT_EQ(body.threadId, task.ThreadId());
    EXPECT_NE(body.threadId, OS_Current_Task_Id());
    EXPECT_EQ(task.Resume(), 0); // resuming a thread that is not held is harmless
}

TEST(OsLayerTask, SuspendBeforeTheStartNeedsOneMoreResume)
{
    RecordingTask body;
    UPosixTask task(&body, 0);
    // The gate works as a count: creation leaves it at 1, Suspend makes it 2, the first Resume 1,
    // and the second 0, which lets the body start.
    EXPECT_EQ(task.Suspend(), 0);
    EXPECT_EQ(task.Resume(), 0);
    EXPECT_EQ(task.WaitForTerminated(0), 2); // still held at the gate
    EXPECT_FALSE(body.ran);
    EXPECT_EQ(task.Resume(), 0);
    EXPECT_EQ(task.WaitForTerminated(0xFFFFFFFF), 0);
    EXPECT_TRUE(body.ran);
}

TEST(OsLayerTask, ARunningThreadCannotBeSuspendedOrTerminated)
{
    // Declared before the task, so it still exists while the destructor waits for a body that is
    // blocked on it.
    UEvent release(false, false);
    RecordingTask body;
    body.blockUntil = &release;
    UPosixTask task(&body, 0);
    EXPECT_EQ(task.Resume(), 0);
    // Without this wait the thread might still be at its gate, where Suspend and Terminate
    // succeed.
    Until([&] { return body.ran.load(); });
    EXPECT_EQ(task.Suspend(), 1);
    EXPECT_EQ(task.Terminate(), 1);
    const auto start = Clock::now();
    EXPECT_EQ(task.WaitForTerminated(3), 2);
    EXPECT_GE(ElapsedMs(start), 30);
    release.Set();
    EXPECT_EQ(task.WaitForTerminated(0xFFFFFFFF), 0);
    EXPECT_TRUE(body.finished);
}

TEST(OsLayerTask, TerminateAtTheGateEndsTheThreadWithoutRunningTheBody)
{
    RecordingTask body;
    UPosixTask task(&body, 0);
    EXPECT_EQ(task.Terminate(), 0);
    EXPECT_EQ(task.WaitForTerminated(0xFFFFFFFF), 0);
    EXPECT_TRUE(task.IsTerminated());
    // The body never ran, so there is no return value; Terminate on the task leaves this exit code
    // instead.
    EXPECT_EQ(task.ExitCode(), 0xFFFFFFFFu);
    EXPECT_FALSE(body.ran);
    // The thread is gone, so Resume reports an error, unlike resuming a thread that ran to its
    // normal end.
    EXPECT_EQ(task.Resume(), 1);
}

TEST(OsLayerTask, DestructorJoinsARunningThreadAndNeverRunsAGatedOne)
{
    RecordingTask gated;
    {
        UPosixTask task(&gated, 0);
    }
    // The destructor returned although nobody resumed the task, so it must release the held thread
    // by itself without letting it into the body.
    EXPECT_FALSE(gated.ran);

    RecordingTask running;
    {
        UPosixTask task(&running, 0);
        // The scope ends right after this, possibly before the body has begun; the destructor
        // still has to let it finish.
        task.Resume();
    }
    // Joined, not killed: the body ran to its end.
    EXPECT_TRUE(running.finished);
}

TEST(OsLayerTask, NullBodyExitsWithZeroAndStackSizeIsApplied)
{
    // A task without a body is valid: its thread passes the gate and ends with exit code 0.
    UPosixTask none(nullptr, 0);
    EXPECT_EQ(none.Resume(), 0);
    EXPECT_EQ(none.WaitForTerminated(0xFFFFFFFF), 0);
    EXPECT_EQ(none.ExitCode(), 0u);

    RecordingTask body;
    // Asks for 512 KiB. The body reports the size it got, which must be at least 524288 bytes and
    // below 1 MiB, so a large default stack would fail the check.
    UPosixTask small(&body, 512 * 1024);
    small.Resume();
    small.WaitForTerminated(0xFFFFFFFF);
    EXPECT_GE(body.stackSize, 512u * 1024u);
    EXPECT_LT(body.stackSize, 1024u * 1024u);
}

TEST(OsLayerTask, PriorityMapsToTheThreadsNiceValueAndBack)
{
    RecordingTask body;
    UPosixTask task(&body, 0); // alive at its gate
    EXPECT_EQ(task.SetPriority(TASK_PRIORITY_BELOW_NORMAL), 0);
    // On Linux the nice value belongs to the single thread, so getpriority accepts a thread id
    // here. Below normal maps to nice 5.
    EXPECT_EQ(getpriority(PRIO_PROCESS, task.ThreadId()), 5);
    EXPECT_EQ(task.GetPriority(), TASK_PRIORITY_BELOW_NORMAL);

    EXPECT_EQ(task.SetPriority(TASK_PRIORITY_IDLE), 0);
    EXPECT_EQ(task.GetPriority(), TASK_PRIORITY_IDLE);
    // Going from idle back to nice 5 raises the priority, which an unprivileged process may not be
    // allowed to do. The checks inside are then skipped, not failed.
    if (setpriority(PRIO_PROCESS, task.ThreadId(), 5) == 0) // raising needs the right to do so
    {
        // Any value outside the framework's gives below normal.
        EXPECT_EQ(task.SetPriority(5), 0);
        EXPECT_EQ(task.GetPriority(), TASK_PRIORITY_BELOW_NORMAL);
        // A level the framework has no value for comes back as the platform's.
        ASSERT_EQ(setpriority(PRIO_PROCESS, task.ThreadId(), 10), 0);
        // Nice 10 matches none of the framework's levels, so the raw platform level -2 is
        // returned.
        EXPECT_EQ(task.GetPriority(), -2);
    }

    // The thread must have ended, not just been told to, before the calls below can find no thread
    // to work on.
    task.Terminate();
    task.WaitForTerminated(0xFFFFFFFF);
    EXPECT_EQ(task.SetPriority(TASK_PRIORITY_IDLE), 1); // no thread any more
    EXPECT_EQ(task.GetPriority(), 1);
}

TEST(OsLayerTask, SleepOfTicks)
{
    RecordingTask body;
    UPosixTask task(&body, 0);
    auto start = Clock::now();
    // Ticks are 10 ms long, so 3 ticks take at least 30 ms.
    task.Sleep(3);
    EXPECT_GE(ElapsedMs(start), 30);
    task.Sleep(0); // only yields
}

// ---- thread handles -------------------------------------------------------

TEST(OsLayerThreadHandle, StartGateWaitAndClose)
{
    RecordingTask body(9);
    UPosixTask task(&body, 0);
    void* h = task.OpenHandle();
    ASSERT_NE(h, nullptr);
    // These functions return the count from before the call: Suspend sees 1 and leaves 2, the
    // first Resume sees 2, and the second sees 1 and opens the gate.
    EXPECT_EQ(OS_Suspend_Task(h), 1u); // previous gate count
    EXPECT_EQ(OS_Resume_Task(h), 2u);
    EXPECT_FALSE(body.ran);
    EXPECT_EQ(OS_Resume_Task(h), 1u);
    // 0 tells that the wait succeeded; it is not the exit code, which is 9 for this body.
    EXPECT_EQ(OS_Wait_Thread_Exit(h), 0u);
    EXPECT_TRUE(body.ran);
    EXPECT_EQ(OS_Suspend_Task(h), 0xFFFFFFFFu); // started: cannot be held any more
    // The gate count is already 0, so there is nothing to release, and that is not an error.
    EXPECT_EQ(OS_Resume_Task(h), 0u);
    EXPECT_EQ(OS_Terminate_Task(h), -1);
    // Success is non-zero here, the opposite of most functions in this test.
    EXPECT_NE(OS_Close_Thread_Handle(h), 0);
}

TEST(OsLayerThreadHandle, TerminateAtTheGateAndHandlesOutlivingTheirTask)
{
    RecordingTask body;
    // Declared outside the block so that the handle can be used after the task object is gone.
    void* h = nullptr;
    {
        UPosixTask task(&body, 0);
        h = task.OpenHandle();
        EXPECT_EQ(OS_Terminate_Task(h), 0);
        EXPECT_EQ(OS_Wait_Thread_Exit(h), 0u);
        // Ending the thread through its handle leaves exit code 0, while Terminate() on the task
        // object leaves 0xFFFFFFFF.
        EXPECT_EQ(task.ExitCode(), 0u);
    }
    EXPECT_FALSE(body.ran);
    EXPECT_EQ(OS_Wait_Thread_Exit(h), 0u); // the record is still valid
    EXPECT_NE(OS_Close_Thread_Handle(h), 0);
}

TEST(OsLayerThreadHandle, NullHandlesAndUnsupportedCalls)
{
    // The failure values differ from function to function: 0xFFFFFFFF where a count or wait result
    // is returned, -1 for terminate and reset, and 0 for close.
    EXPECT_EQ(OS_Suspend_Task(nullptr), 0xFFFFFFFFu);
    EXPECT_EQ(OS_Resume_Task(nullptr), 0xFFFFFFFFu);
    EXPECT_EQ(OS_Terminate_Task(nullptr), -1);
    EXPECT_EQ(OS_Wait_Thread_Exit(nullptr), 0xFFFFFFFFu);
    EXPECT_EQ(OS_Close_Thread_Handle(nullptr), 0);
    EXPECT_EQ(OS_Reset_Task(nullptr), -1);
}

// ---- timers ---------------------------------------------------------------

namespace
{
// A timer that counts its callbacks. The mutex protects the count, and every callback signals the
// condition variable, so tests wait for progress and not for a guessed time.
class CountingTimer : public UTimer
{
public:
    CountingTimer(uint32_t period, bool start) : UTimer(period, start) {}
    // Stops the callbacks while this object is still whole. Left to the base class, the stop would
    // come after the mutex and the condition variable were destroyed, and a late callback would
    // use them.
    ~CountingTimer() override { Suspend(); }

    void OnTimer() override
    {
        std::lock_guard<std::mutex> lock(m);
        ++count;
        thread = std::this_thread::get_id();
        // Suspend is called here on the timer's own thread, so it has to return without waiting
        // for the callback that is calling it.
        if (stopInside && count == stopAt)
            stopResult = Suspend();
        cv.notify_all();
    }
    int WaitCount(int n)
    {
        std::unique_lock<std::mutex> lock(m);
        // Waits without a time limit and may return more than n, as further callbacks can come in
        // before the waiter gets the mutex back.
        cv.wait(lock, [&] { return count >= n; });
        return count;
    }
    int Count()
    {
        std::lock_guard<std::mutex> lock(m);
        return count;
    }
    // True when a callback came within ms.
    bool CallbackWithin(int ms)
    {
        std::unique_lock<std::mutex> lock(m);
        // Compares with the count at entry, so callbacks from before the call do not matter.
        // wait_for releases the mutex while waiting, which lets new ones in.
        const int before = count;
        return cv.wait_for(lock, std::chrono::milliseconds(ms), [&] { return count != before; });
    }

    std::mutex m;
    std::condition_variable cv;
    int count = 0;
    std::thread::id thread;
    bool stopInside = false;
    int stopAt = 0;
    // Starts at -1 so that a Suspend that was never called cannot pass for one that returned 0.
    int stopResult = -1;
};
} // namespace

TEST(OsLayerTimer, RunsPeriodicallyOnItsOwnThreadUntilSuspended)
{
    CountingTimer t(2, false);
    const auto start = Clock::now();
    EXPECT_EQ(t.Resume(), 0);
    EXPECT_GE(t.WaitCount(5), 5);
    EXPECT_GE(ElapsedMs(start), 5 * 2); // never ahead of its schedule
    EXPECT_NE(t.thread, std::this_thread::get_id());
    EXPECT_EQ(t.Suspend(), 0);
    // Read after Suspend has returned, so the number is final and can be compared again after the
    // 20 ms pause.
    const int stopped = t.Count();
    EXPECT_FALSE(t.CallbackWithin(20)); // no callback after Suspend returned
    EXPECT_EQ(t.Count(), stopped);
    EXPECT_EQ(t.Suspend(), 0); // already stopped

    EXPECT_EQ(t.Resume(), 0);
    // A second Resume is accepted, and the one Suspend below is still enough to stop the timer.
    EXPECT_EQ(t.Resume(), 0); // already running
    // The count goes on from its old value, so two more callbacks prove that the timer was
    // restarted.
    t.WaitCount(stopped + 2);
    EXPECT_EQ(t.Suspend(), 0);
}

TEST(OsLayerTimer, NotStartedUntilResumed)
{
    CountingTimer t(1, false);
    auto* posix = dynamic_cast<UPosixTimer*>(t.Base());
    ASSERT_NE(posix, nullptr);
    EXPECT_FALSE(posix->Running());
    EXPECT_EQ(posix->Period(), 1u);
    EXPECT_EQ(posix->Resolution(), 1u);
    // 20 periods pass without a callback, so construction with false really leaves the timer idle.
    EXPECT_FALSE(t.CallbackWithin(20));
    EXPECT_EQ(t.Resume(), 0);
    EXPECT_TRUE(posix->Running());
    // The timer is still running when the test ends; the destructor stops it.
    t.WaitCount(1);
}

TEST(OsLayerTimer, SuspendFromItsOwnCallback)
{
    CountingTimer t(1, false);
    t.stopInside = true;
    // The third callback stops the timer, so the count must stay at exactly 3.
    t.stopAt = 3;
    EXPECT_EQ(t.Resume(), 0);
    t.WaitCount(3);
    EXPECT_FALSE(t.CallbackWithin(20));
    EXPECT_EQ(t.Count(), 3);
    EXPECT_EQ(t.stopResult, 0);
    EXPECT_EQ(t.Resume(), 0); // a new timer thread
    // The fourth callback no longer equals stopAt, so the restarted timer keeps running until the
    // destructor.
    t.WaitCount(4);
}

// ---- clocks ---------------------------------------------------------------

TEST(OsLayerClock, TickCountIsTheWrapping32BitMillisecondClockInTensOfMilliseconds)
{
    EXPECT_EQ(UPosixTickClock::TicksOfMilliseconds(0), 0u);
    // Ticks are whole tens of milliseconds, rounded down: 9 ms is still 0 and 10 ms is 1.
    EXPECT_EQ(UPosixTickClock::TicksOfMilliseconds(9), 0u);
    EXPECT_EQ(UPosixTickClock::TicksOfMilliseconds(10), 1u);
    // The highest 32-bit value: 4294967295 / 10 = 429496729, the largest tick count there is.
    EXPECT_EQ(UPosixTickClock::TicksOfMilliseconds(0xFFFFFFFFull), 429496729u);
    // The 32-bit millisecond value wraps; the tick count wraps with it.
    EXPECT_EQ(UPosixTickClock::TicksOfMilliseconds(0x100000000ull), 0u);
    // The wrap happens before the division: 2^32 + 25 becomes 25 ms, which gives 2 ticks.
    EXPECT_EQ(UPosixTickClock::TicksOfMilliseconds(0x100000000ull + 25), 2u);

    timespec ts{};
    auto monotonicMs = [&ts] {
        clock_gettime(CLOCK_MONOTONIC, &ts);
        return static_cast<uint64_t>(ts.tv_sec) * 1000 + static_cast<uint64_t>(ts.tv_nsec) / 1000000;
    };
    // The clock is read before and after the two calls, so their results must lie between the two
    // readings however long the calls take.
    const uint64_t before = monotonicMs();
    const uint32_t ticks = UTickClock::GetSingleTon()->TickCount();
    const uint64_t ms = OS_Get_Tick_Count();
    const uint64_t after = monotonicMs();
    EXPECT_EQ(UTickClock::GetSingleTon(), UTickClock::GetSingleTon());
    EXPECT_GE(ticks, UPosixTickClock::TicksOfMilliseconds(before));
    EXPECT_LE(ticks, UPosixTickClock::TicksOfMilliseconds(after));
    // OS_Get_Tick_Count answers in milliseconds and not in ticks, so it is compared with the
    // unconverted readings.
    EXPECT_GE(ms, before);
    EXPECT_LE(ms, after);
}

namespace
{
// A clock held in memory, so tests choose the time and never touch the system's. Its two switches
// make reading or setting fail on demand.
class FakeClock : public USystemClock
{
public:
    bool Now(timespec* now) override
    {
        if (!readable)
            return false;
        *now = current;
        return true;
    }
    bool Set(const timespec& when) override
    {
        // Counted before the check, so a refused attempt is included and an unchanged count means
        // that the clock was not asked at all.
        ++sets;
        if (!settable)
            return false;
        current = when;
        return true;
    }
    timespec current{};
    bool readable = true;
    bool settable = true;
    int sets = 0;
};

struct ScopedFakeClock
{
    ScopedFakeClock()
    {
        // Local time is UTC+8 while the clock is installed; the process's
        // own zone comes back with the real clock.
        if (const char* zone = getenv("TZ"))
            savedZone = zone;
        // POSIX zone strings give the offset to add to local time to reach UTC, so the sign looks
        // reversed: -8 means eight hours ahead.
        setenv("TZ", "CST-8", 1);
        // Makes the C library take over the changed variable for later local time conversions.
        tzset();
        previous = USystemClock::Install(&fake);
    }
    // The real clock goes back in first, while the fake member still exists, so the installed
    // pointer is never left dangling.
    ~ScopedFakeClock()
    {
        USystemClock::Install(previous);
        if (savedZone)
            setenv("TZ", savedZone->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    FakeClock fake;
    USystemClock* previous;
    // A copy, because setenv may overwrite the text getenv pointed to. Empty means that TZ was not
    // set, and it is then removed again, not set to an empty string.
    std::optional<std::string> savedZone;
};

// Builds a UTC time stamp from calendar fields. struct tm counts years from 1900 and months from
// 0, so March 2024 is stored as 124 and 2.
timespec Utc(int y, int mo, int d, int h, int mi, int s, long ns)
{
    tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    timespec ts{};
    // timegm reads the fields as UTC whatever TZ says; mktime would apply the eight hours set by
    // ScopedFakeClock.
    ts.tv_sec = timegm(&t);
    ts.tv_nsec = ns;
    return ts;
}
} // namespace

TEST(OsLayerClock, TodayIsTheUniversalDateWhileTheClockReadsLocalTime)
{
    ScopedFakeClock clock;
    clock.fake.current = Utc(2024, 3, 15, 23, 30, 5, 250000000); // 07:30 on the 16th, local

    int y = 0, m = 0, d = 0;
    // The return value is the day of the month as well, so callers may pass null for all outputs,
    // as done below.
    EXPECT_EQ(OS_Today(&y, &m, &d), 15);
    EXPECT_EQ(y, 2024);
    EXPECT_EQ(m, 3);
    EXPECT_EQ(d, 15);
    EXPECT_EQ(OS_Today(nullptr, nullptr, nullptr), 15);

    UPosixRealTimeClock rtc;
    EXPECT_EQ(rtc.Date(&y, &m, &d), 0);
    // 23:30 UTC plus eight hours is 07:30 on the next day, so this clock says 16 where OS_Today
    // says 15.
    EXPECT_EQ(d, 16);
    int h = 0, mi = 0, s = 0, ms = 0;
    EXPECT_EQ(rtc.Time(&h, &mi, &s, &ms), 0);
    EXPECT_EQ(h, 7);
    EXPECT_EQ(mi, 30);
    EXPECT_EQ(s, 5);
    // 250000000 ns are 250 ms.
    EXPECT_EQ(ms, 250);
    EXPECT_EQ(rtc.Time(nullptr, nullptr, nullptr, nullptr), 0);

    clock.fake.readable = false;
    EXPECT_EQ(rtc.Date(&y, &m, &d), 1);
    // 0 can never be a day of the month, so it serves as the failure value.
    EXPECT_EQ(OS_Today(&y, &m, &d), 0);
}

TEST(OsLayerClock, SetDateAndSetTimeReplaceTheirFieldsOfTheLocalTime)
{
    ScopedFakeClock clock;
    clock.fake.current = Utc(2024, 3, 15, 23, 30, 5, 250000000);
    UPosixRealTimeClock rtc;

    EXPECT_EQ(rtc.SetDate(2024, 2, 29), 0);
    // Local 2024-02-29 07:30:05.250 is 2024-02-28 23:30:05.250 UTC.
    EXPECT_EQ(clock.fake.current.tv_sec, Utc(2024, 2, 28, 23, 30, 5, 0).tv_sec);
    // SetDate replaces the date alone; the time of day survives down to the nanoseconds.
    EXPECT_EQ(clock.fake.current.tv_nsec, 250000000);

    // 23:59:58 local time is 15:59:58 UTC on the same day. The 125 ms replace the earlier fraction
    // and are stored as 125000000 ns.
    EXPECT_EQ(rtc.SetTime(23, 59, 58, 125), 0);
    EXPECT_EQ(clock.fake.current.tv_sec, Utc(2024, 2, 29, 15, 59, 58, 0).tv_sec);
    EXPECT_EQ(clock.fake.current.tv_nsec, 125000000);

    const int setsBefore = clock.fake.sets;
    // In turn: 29 February outside a leap year, month 13, 31 April, month 0, and a year that is
    // too early. A conversion that normalised fields would turn 31 April into 1 May instead of
    // refusing it.
    for (auto bad : {std::array<int, 3>{2023, 2, 29}, {2024, 13, 1}, {2024, 4, 31}, {2024, 0, 1}, {1500, 1, 1}})
        EXPECT_EQ(rtc.SetDate(bad[0], bad[1], bad[2]), 1);
    // Each entry has one field just outside its range: hour 24, minute 60, second 60, millisecond
    // 1000 and hour -1.
    for (auto bad : {std::array<int, 4>{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {-1, 0, 0, 0}})
        EXPECT_EQ(rtc.SetTime(bad[0], bad[1], bad[2], bad[3]), 1);
    EXPECT_EQ(clock.fake.sets, setsBefore); // refused before reaching the clock

    clock.fake.settable = false;
    // The time itself is valid, so the error can only come from the clock refusing to be set.
    EXPECT_EQ(rtc.SetTime(1, 2, 3, 4), 1);
}

// ---- C functions: threads, sleep, semaphores, suspend monitor, pools --------

TEST(OsLayerCFunctions, CurrentTaskIdIsTheKernelThreadId)
{
    EXPECT_EQ(OS_Current_Task_Id(), static_cast<uint32_t>(gettid()));
    uint32_t other = 0;
    // The join ends before other is read, so a plain variable is enough.
    std::thread([&] { other = OS_Current_Task_Id(); }).join();
    EXPECT_NE(other, OS_Current_Task_Id());
    EXPECT_NE(other, 0u);

    auto start = Clock::now();
    OS_Sleep(20);
    EXPECT_GE(ElapsedMs(start), 20);
    OS_Sleep(0);
}

TEST(OsLayerCFunctions, ForkedChildReportsItsOwnTaskId)
{
    // The id is remembered per thread; the child of a fork must not go on
    // reporting the parent thread's id.
    const uint32_t parent = OS_Current_Task_Id();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        const uint32_t own = static_cast<uint32_t>(gettid());
        // The child reports through its exit status, since a failed check there would not reach
        // the parent. _exit skips the exit handlers and buffered output inherited from the parent.
        _exit(OS_Current_Task_Id() == own && own != parent ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The parent's remembered id must not have been disturbed by the fork.
    EXPECT_EQ(OS_Current_Task_Id(), parent);
}

TEST(OsLayerCFunctions, BinarySemaphore)
{
    void* s = OS_Create_Semaphore();
    ASSERT_NE(s, nullptr);
    // The semaphore is created free, so the first attempt succeeds at once.
    EXPECT_EQ(OS_Obtain_Semaphore(s, 0), 0);
    // These functions answer -1 both for a time-out and for an error, unlike the class, which
    // tells 2 from 1.
    EXPECT_EQ(OS_Obtain_Semaphore(s, 0), -1);
    const auto start = Clock::now();
    EXPECT_EQ(OS_Obtain_Semaphore(s, 3), -1);
    EXPECT_GE(ElapsedMs(start), 30);

    std::atomic<int> result{1};
    std::thread waiter([&] { result = OS_Obtain_Semaphore(s, 0xFFFFFFFF); });
    // The only unit was taken above, so the waiter can succeed only through this release. It keeps
    // the unit, which is why the next release succeeds and the one after that is refused.
    EXPECT_EQ(OS_Release_Semaphore(s), 0);
    waiter.join();
    EXPECT_EQ(result, 0);

    EXPECT_EQ(OS_Release_Semaphore(s), 0);
    EXPECT_EQ(OS_Release_Semaphore(s), -1); // already free
    EXPECT_EQ(OS_Delete_Semaphore(s), 0);
    EXPECT_EQ(OS_Obtain_Semaphore(nullptr, 0), -1);
    EXPECT_EQ(OS_Release_Semaphore(nullptr), -1);
    EXPECT_EQ(OS_Delete_Semaphore(nullptr), 0);
}

TEST(OsLayerCFunctions, SuspendMonitorIsWokenFromAnotherThread)
{
    void* monitor = OS_Create_Suspend_Monitor();
    ASSERT_NE(monitor, nullptr);
    std::atomic<bool> resumed{false};
    std::thread loop([&] {
        // 0 means no limit for this function, whereas for semaphores and pipes it means no waiting
        // at all.
        OS_Suspend_Thread(monitor, 0); // without limit
        resumed = true;
    });
    // A wake-up before the loop thread sleeps is dropped, so keep waking it
    // until it has noticed.
    Until([&] {
        OS_Wakeup_Thread(monitor);
        return resumed.load();
    });
    // The monitor may be destroyed only after the loop thread has left it, so the join comes
    // first.
    loop.join();
    OS_Destroy_Suspend_Monitor(monitor);
}

TEST(OsLayerCFunctions, WakeupWhileNobodySleepsHasNoEffect)
{
    void* monitor = OS_Create_Suspend_Monitor();
    OS_Wakeup_Thread(monitor);
    OS_Wakeup_Thread(monitor);
    const auto start = Clock::now();
    // The two earlier wake-ups were not stored, so the sleep lasts its full time. The argument is
    // in milliseconds here, not in ticks.
    OS_Suspend_Thread(monitor, 30);
    EXPECT_GE(ElapsedMs(start), 30);
    OS_Wakeup_Thread(nullptr);
    OS_Suspend_Thread(nullptr, 10);
    OS_Destroy_Suspend_Monitor(monitor);
    OS_Destroy_Suspend_Monitor(nullptr);
}

TEST(OsLayerCFunctions, MemoryPoolsTrackTheirBlocks)
{
    void* pool = OS_Create_Memory_Pool("ignored", 1000);
    void* other = OS_Create_Memory_Pool(nullptr, 0); // without limit
    ASSERT_NE(pool, nullptr);
    ASSERT_NE(other, nullptr);

    void* a = nullptr;
    EXPECT_EQ(OS_Allocate_Memory(pool, &a, 600), 0);
    ASSERT_NE(a, nullptr);
    std::memset(a, 1, 600);
    // Starts as a non-null value, so the check below proves that a failed allocation sets the
    // pointer to null.
    void* b = reinterpret_cast<void*>(1);
    // 600 bytes are in use, and 600 + 500 = 1100 exceeds the limit of 1000.
    EXPECT_EQ(OS_Allocate_Memory(pool, &b, 500), -1); // beyond the pool's size
    EXPECT_EQ(b, nullptr);

    EXPECT_EQ(OS_Free_Memory(other, a), 0); // not that pool's block: left alone
    EXPECT_EQ(OS_Free_Memory(pool, a), 1);
    EXPECT_EQ(OS_Free_Memory(pool, a), 0); // forgotten
    EXPECT_EQ(OS_Free_Memory(pool, nullptr), 0);
    int onStack = 0;
    // An address the pool never handed out is looked up and refused, not passed on to be freed.
    EXPECT_EQ(OS_Free_Memory(pool, &onStack), 0);

    EXPECT_EQ(OS_Allocate_Memory(pool, &b, 500), 0);
    void* c = nullptr;
    // 500 + 500 = 1000 fills the pool exactly, which is allowed. It also shows that freeing the
    // first block returned its 600 bytes to the pool.
    EXPECT_EQ(OS_Allocate_Memory(pool, &c, 500), 0);
    void* big = nullptr;
    EXPECT_EQ(OS_Allocate_Memory(other, &big, 1 << 20), 0);

    // Deleting a pool frees its remaining blocks (the leak checker would
    // report them otherwise) and leaves the other pool's alone.
    EXPECT_NE(OS_Delete_Memory_Pool(pool), 0);
    // The pool is already gone, so a second delete answers 0 and does nothing.
    EXPECT_EQ(OS_Delete_Memory_Pool(pool), 0);
    EXPECT_EQ(OS_Allocate_Memory(pool, &b, 1), -1);
    // Writes the whole block to show that deleting the first pool did not release memory belonging
    // to this one.
    std::memset(big, 2, 1 << 20);
    EXPECT_EQ(OS_Free_Memory(other, big), 1);
    EXPECT_NE(OS_Delete_Memory_Pool(other), 0);
    EXPECT_EQ(OS_Allocate_Memory(nullptr, &b, 1), -1);
    EXPECT_EQ(OS_Allocate_Memory(other, nullptr, 1), -1);
}

} // namespace os_layer_test
