/*
 * Tests the periodic timer CMMTimer, the built-in clock of UCommonTimerImp and the service
 * UPosixMMTimerService that supplies ticks and milliseconds. The first group installs a
 * FakeService, so the order of system calls and the clock readings can be checked without waiting.
 * The second group runs the real service, where callbacks arrive on another thread and hand
 * results back through a mutex and a condition variable. UMMTimerService::Install switches a
 * shared current service, so a replacement has to be taken out before it is destroyed. Data given
 * to a callback has to live until KillEvent or the service's destructor has returned.
 */
#include "CMMTimer.h"
#include "CommonTimerTestAccess.h"
#include "UCommonTimer.h"
#include "UCommonTimerImp.h"
#include "UMMTimerService.h"
#include "UPosixMMTimerService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <time.h>
#include <vector>

namespace
{
// A multimedia timer service that records every call and answers as told;
// its millisecond clock moves on by `step` at every reading.
class FakeService : public UMMTimerService
{
public:
    // Readings are counted in reads and not entered in calls, so clock use does not disturb the
    // expected call lists.
    uint32_t TimeGetTime() override
    {
        ++reads;
        // The value is taken before the clock moves on, so the first reading equals what the test
        // has set, and each later one is step higher.
        const uint32_t now = clock;
        clock += step;
        return now;
    }
    // The limits 2 and 500 are filled in even when the answer is false, so a caller that ignores
    // the result would accept a resolution it should refuse.
    bool GetDevCaps(uint32_t& minPeriod, uint32_t& maxPeriod) override
    {
        calls.push_back("Caps");
        minPeriod = 2;
        maxPeriod = 500;
        return capsOk;
    }
    uint32_t BeginPeriod(uint32_t period) override
    {
        calls.push_back("Begin" + std::to_string(period));
        return beginResult;
    }
    uint32_t EndPeriod(uint32_t period) override
    {
        calls.push_back("End" + std::to_string(period));
        return endResult;
    }
    // The callback is remembered but not run; with this service no tick occurs, and a test sees
    // just what was handed over.
    uint32_t SetEvent(uint32_t delay, uint32_t resolution, UMMTimerCallback cb, uintptr_t u) override
    {
        calls.push_back("Set" + std::to_string(delay) + "/" + std::to_string(resolution));
        callback = cb;
        user = u;
        return nextId;
    }
    uint32_t KillEvent(uint32_t id) override
    {
        calls.push_back("Kill" + std::to_string(id));
        return killResult;
    }

    uint32_t clock = 0;
    uint32_t step = 0;
    int reads = 0;
    bool capsOk = true;
    uint32_t beginResult = NoError;
    uint32_t endResult = NoError;
    uint32_t killResult = NoError;
    // Identifier given to the next timer; 0 stands for a refusal.
    uint32_t nextId = 7;
    UMMTimerCallback callback = nullptr;
    uintptr_t user = 0;
    std::vector<std::string> calls;
};

// Installs a service for one test and puts the real one back.
class ScopedService
{
public:
    // Keeps no ownership: the service must outlive this object, since calls go to it until the
    // destructor runs.
    explicit ScopedService(UMMTimerService* service) { UMMTimerService::Install(service); }
    // Null brings back the real service, not whichever one was installed before, so nesting two of
    // these would not restore the outer one.
    ~ScopedService() { UMMTimerService::Install(nullptr); }
};

using Calls = std::vector<std::string>;

void NoOp(uint32_t, uint32_t, uintptr_t, uintptr_t, uintptr_t) {}

class MMTimerFakeTest : public ::testing::Test
{
protected:
    // The order of the two members matters: the service is built before it is installed and, as
    // destruction runs backwards, taken out before it is destroyed.
    FakeService service;
    ScopedService installed{&service};
};

// Counts callbacks and lets a test wait for a number of them.
struct CallbackLog
{
    std::mutex mutex;
    std::condition_variable cond;
    int count = 0;
    uint32_t lastId = 0;
    // The values 99 cannot be mistaken for the zeros expected from a callback, so a check for zero
    // proves that the argument was really delivered.
    uint32_t lastMsg = 99;
    uintptr_t lastDw1 = 99, lastDw2 = 99;
    std::thread::id thread;
    bool afterKill = false;
    // Atomic because the tests set it without holding the mutex, while the timer thread may read
    // it.
    std::atomic<bool> killed{false};

    // Runs on the service's thread. The user value carries the address of the log, which must stay
    // alive as long as the timer can fire.
    static void Callback(uint32_t id, uint32_t msg, uintptr_t user, uintptr_t dw1, uintptr_t dw2)
    {
        CallbackLog* log = reinterpret_cast<CallbackLog*>(user);
        std::lock_guard<std::mutex> lock(log->mutex);
        // Set by a test after the timer has ended; a call that still arrives leaves a lasting
        // mark, checked at the end of the test.
        if (log->killed)
            log->afterKill = true;
        ++log->count;
        log->lastId = id;
        log->lastMsg = msg;
        log->lastDw1 = dw1;
        log->lastDw2 = dw2;
        log->thread = std::this_thread::get_id();
        log->cond.notify_all();
    }
    // Waits, with a generous limit that only a broken timer reaches.
    bool WaitFor(int n)
    {
        std::unique_lock<std::mutex> lock(mutex);
        // The count may already have passed n when the wait begins, so the condition is "at
        // least", and it is tested before sleeping. On a timeout the result is false.
        return cond.wait_for(lock, std::chrono::seconds(20), [&] { return count >= n; });
    }
};

uint32_t MMTimerMonotonicMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Widening to 64 bits before the multiplication keeps the product exact; the final cast keeps
    // the low 32 bits, so the value wraps after about 49.7 days.
    return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u);
}

// Overrides nothing, so Now and DelayAsTiming run the base class code, which reads the installed
// service.
class MMTimerBuiltInClock : public UCommonTimerImp
{
};
} // namespace

TEST_F(MMTimerFakeTest, ConstructionZeroesEverything)
{
    CMMTimer timer;
    EXPECT_EQ(timer.Period(), 0u);
    EXPECT_EQ(timer.Resolution(), 0u);
    EXPECT_EQ(timer.Callback(), nullptr);
    EXPECT_EQ(timer.TimerId(), 0u);
    EXPECT_FALSE(timer.ResolutionRaised());
}

TEST_F(MMTimerFakeTest, InitTimerAcceptsOnlyResolutionsWithinTheCapabilities)
{
    // Both limits of the fake, 2 and 500, are accepted; 1 and 501 lie just outside. The last case
    // has a good resolution but a failed capability query, which must also be refused.
    struct Case
    {
        uint32_t resolution;
        bool caps, ok;
    } cases[] = {{1, true, false}, {2, true, true}, {10, true, true}, {500, true, true}, {501, true, false}, {10, false, false}};
    for (const Case& c : cases)
    {
        service.capsOk = c.caps;
        CMMTimer timer;
        EXPECT_EQ(timer.InitTimer(40, c.resolution, &NoOp), c.ok) << c.resolution;
        // A refused call stores nothing, not even the period, so the fields keep the zeros from
        // construction.
        EXPECT_EQ(timer.Period(), c.ok ? 40u : 0u) << c.resolution;
        EXPECT_EQ(timer.Resolution(), c.ok ? c.resolution : 0u) << c.resolution;
        EXPECT_EQ(timer.Callback(), c.ok ? &NoOp : nullptr) << c.resolution;
    }
    // Nothing but the capabilities was asked for.
    for (const std::string& call : service.calls)
        EXPECT_EQ(call, "Caps");
}

TEST_F(MMTimerFakeTest, StartRaisesTheResolutionAndSetsAPeriodicTimer)
{
    int user = 0;
    CMMTimer timer;
    ASSERT_TRUE(timer.InitTimer(40, 5, &NoOp));
    // Drops the capability query made by InitTimer, so the list below holds the calls of
    // StartTimer alone.
    service.calls.clear();
    ASSERT_TRUE(timer.StartTimer(&user));
    // The resolution is raised before the timer is set, so the timer runs at the requested
    // resolution from its first period.
    EXPECT_EQ(service.calls, (Calls{"Begin5", "Set40/5"}));
    EXPECT_EQ(service.callback, &NoOp);
    EXPECT_EQ(service.user, reinterpret_cast<uintptr_t>(&user));
    EXPECT_EQ(timer.TimerId(), 7u);
    EXPECT_TRUE(timer.ResolutionRaised());

    // A second start ends the running timer and the raised resolution first.
    service.calls.clear();
    // A different identifier shows that the timer adopts the new one, while the kill must still
    // name 7.
    service.nextId = 8;
    ASSERT_TRUE(timer.StartTimer(nullptr));
    EXPECT_EQ(service.calls, (Calls{"Kill7", "End5", "Begin5", "Set40/5"}));
    EXPECT_EQ(timer.TimerId(), 8u);
    EXPECT_EQ(service.user, 0u);
}

TEST_F(MMTimerFakeTest, StartFailures)
{
    // The resolution cannot be raised: no timer, nothing to lower later.
    {
        CMMTimer timer;
        ASSERT_TRUE(timer.InitTimer(40, 5, &NoOp));
        service.calls.clear();
        service.beginResult = UMMTimerService::NoCanDo;
        EXPECT_FALSE(timer.StartTimer(nullptr));
        EXPECT_EQ(service.calls, (Calls{"Begin5"}));
        EXPECT_FALSE(timer.ResolutionRaised());
        EXPECT_EQ(timer.TimerId(), 0u);
    }
    // Checked after the destructor has run: as the raising failed, no lowering may follow.
    EXPECT_EQ(service.calls, (Calls{"Begin5"}));

    // The system gives no timer: the raised resolution is still lowered.
    service.beginResult = UMMTimerService::NoError;
    service.nextId = 0;
    service.calls.clear();
    {
        CMMTimer timer;
        // InitTimer accepts a null callback; whether a timer can be set with it is left to the
        // service.
        ASSERT_TRUE(timer.InitTimer(40, 5, nullptr));
        service.calls.clear();
        EXPECT_FALSE(timer.StartTimer(nullptr));
        // The failed start leaves the resolution raised and remembers it, so the cleanup is still
        // owed.
        EXPECT_TRUE(timer.ResolutionRaised());
        EXPECT_EQ(timer.TimerId(), 0u);
    }
    // The destructor pays that debt with End5. With identifier 0 there is no timer to kill, so no
    // Kill entry appears.
    EXPECT_EQ(service.calls, (Calls{"Begin5", "Set40/5", "End5"}));
}

TEST_F(MMTimerFakeTest, StopReportsTheLastSystemCall)
{
    // The result follows the lowering of the resolution, the last call made: a kill answered with
    // 11 still counts as success when the lowering returns 0, while 97 from the lowering gives
    // false.
    struct Case
    {
        uint32_t kill, end;
        bool ok;
    } cases[] = {{0, 0, true}, {11, 0, true}, {0, 97, false}, {11, 97, false}};
    for (const Case& c : cases)
    {
        CMMTimer timer;
        ASSERT_TRUE(timer.InitTimer(40, 5, &NoOp));
        ASSERT_TRUE(timer.StartTimer(nullptr));
        service.calls.clear();
        service.killResult = c.kill;
        service.endResult = c.end;
        EXPECT_EQ(timer.StopTimer(), c.ok) << c.kill << "/" << c.end;
        EXPECT_EQ(service.calls, (Calls{"Kill7", "End5"}));
        // Identifier and flag are cleared even when a call failed, so neither a later stop nor the
        // destructor repeats the calls.
        EXPECT_EQ(timer.TimerId(), 0u);
        EXPECT_FALSE(timer.ResolutionRaised());
        // Stopped: a second stop makes no call and succeeds.
        service.calls.clear();
        EXPECT_TRUE(timer.StopTimer());
        EXPECT_TRUE(service.calls.empty());
    }
}

TEST_F(MMTimerFakeTest, KillTimerAndDestructorEndWhatWasStarted)
{
    {
        CMMTimer never;
        never.KillTimer();
    }
    // The block has ended, so this covers both the explicit kill and the destructor of a timer
    // that was never started.
    EXPECT_TRUE(service.calls.empty());

    CMMTimer timer;
    ASSERT_TRUE(timer.InitTimer(40, 5, &NoOp));
    ASSERT_TRUE(timer.StartTimer(nullptr));
    service.calls.clear();
    timer.KillTimer();
    EXPECT_EQ(service.calls, (Calls{"Kill7", "End5"}));
    EXPECT_EQ(timer.TimerId(), 0u);
    EXPECT_FALSE(timer.ResolutionRaised());
    timer.KillTimer();
    // Still the two entries of the first kill: the second one finds nothing to end.
    EXPECT_EQ(service.calls.size(), 2u);

    service.calls.clear();
    {
        CMMTimer running;
        ASSERT_TRUE(running.InitTimer(40, 6, &NoOp));
        ASSERT_TRUE(running.StartTimer(nullptr));
    }
    // The whole life of a timer in order; the destructor alone supplies the last two calls.
    EXPECT_EQ(service.calls, (Calls{"Caps", "Begin6", "Set40/6", "Kill7", "End6"}));
}

// The lowering always matches the raising, also when InitTimer stored
// another resolution while the timer ran.
TEST_F(MMTimerFakeTest, ResolutionChangedWhileRunningLowersTheRaisedOne)
{
    CMMTimer timer;
    ASSERT_TRUE(timer.InitTimer(40, 5, &NoOp));
    ASSERT_TRUE(timer.StartTimer(nullptr));
    // Succeeds while the timer runs and stores 9, but the resolution actually raised remains 5
    // until the next start.
    ASSERT_TRUE(timer.InitTimer(40, 9, &NoOp));
    service.calls.clear();
    ASSERT_TRUE(timer.StartTimer(nullptr));
    EXPECT_EQ(service.calls, (Calls{"Kill7", "End5", "Begin9", "Set40/9"}));
    ASSERT_TRUE(timer.InitTimer(40, 3, &NoOp));
    service.calls.clear();
    EXPECT_TRUE(timer.StopTimer());
    // The stored 3 was never raised, so the stop has to lower 9. The kill names 7 each time
    // because the fake keeps handing out the same identifier.
    EXPECT_EQ(service.calls, (Calls{"Kill7", "End9"}));
}

TEST_F(MMTimerFakeTest, BuiltInClockSplitsTheMillisecondClock)
{
    // Whole thousands become seconds and the remainder is multiplied by 1000: 61234 ms is 61 s and
    // 234000 us. The last case is the largest 32-bit reading.
    struct Case
    {
        uint32_t ms, s, us;
    } cases[] = {{61234, 61, 234000}, {0, 0, 0}, {4294967295u, 4294967, 295000}};
    MMTimerBuiltInClock clock;
    for (const Case& c : cases)
    {
        service.clock = c.ms;
        // Starting from 1 makes the zero case meaningful, since both values have to be written.
        uint32_t s = 1, us = 1;
        clock.Now(s, us);
        EXPECT_EQ(s, c.s) << c.ms;
        EXPECT_EQ(us, c.us) << c.ms;
    }
}

// The delay reads the clock until the time has passed; the fake clock moves
// 100 ms per reading, so the count of readings shows when it stopped.
TEST_F(MMTimerFakeTest, BuiltInDelayWaitsAtLeastTheGivenTime)
{
    // One reading fixes the start and the rest belong to the loop, so even a delay of 0 takes two.
    // For 250 the elapsed times are 100, 200 and 300, and the third ends the wait, making four
    // readings. In the last case the difference has to be taken modulo 2^32: 0xF4 minus 0xFFFFFF00
    // is 500.
    struct Case
    {
        uint32_t start, delay;
        int reads;
    } cases[] = {
        {1000, 0, 2},   // 1000, 1000+100 >= 0
        {1000, 100, 2}, // 1000, 1100
        {1000, 250, 4}, // 1000, 1100, 1200, 1300
        {1000, 300, 4},
        // Close to the wrap but not across it.
        {4294967295u - 500u, 300, 4},
        // Across the wrap: the time still counts (0xFFFFFF00 .. 0x2C .. 0xF4).
        {0xFFFFFF00u, 500, 6},
    };
    service.step = 100;
    MMTimerBuiltInClock clock;
    for (const Case& c : cases)
    {
        service.clock = c.start;
        service.reads = 0;
        clock.DelayAsTiming(c.delay);
        EXPECT_EQ(service.reads, c.reads) << c.start << "+" << c.delay;
    }
}

TEST_F(MMTimerFakeTest, StopwatchOnTheBuiltInClockReadsTheMillisecondClock)
{
    UCommonTimerTestAccess::Initialize(nullptr);
    UCommonTimer timer;
    service.clock = 61234;
    timer.StartT();
    // The fake clock stands still between assignments, so the elapsed time is exactly 2345 ms,
    // read as 2 s and 345000 us.
    service.clock = 61234 + 2345;
    UTimeRep elapsed = timer.Now();
    EXPECT_EQ(elapsed.GetSecond(), 2u);
    EXPECT_EQ(elapsed.GetMicroSecond(), 345000u);
}

TEST(MMTimerServiceTest, InstallReturnsThePreviousServiceAndNullRestoresTheReal)
{
    UMMTimerService* real = UMMTimerService::Instance();
    ASSERT_NE(real, nullptr);
    FakeService fake;
    EXPECT_EQ(UMMTimerService::Install(&fake), real);
    EXPECT_EQ(UMMTimerService::Instance(), &fake);
    // Install hands back the service it replaces. Passing null here also takes the fake out before
    // it leaves scope.
    EXPECT_EQ(UMMTimerService::Install(nullptr), &fake);
    EXPECT_EQ(UMMTimerService::Instance(), real);
}

TEST(MMTimerServiceTest, MillisecondClockIsTheMonotonicClockIn32Bits)
{
    UPosixMMTimerService service;
    // The service is read between two direct readings of the same system clock, which bound its
    // value without assuming how long the calls take.
    const uint32_t before = MMTimerMonotonicMs();
    const uint32_t now = service.TimeGetTime();
    const uint32_t after = MMTimerMonotonicMs();
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);

    EXPECT_EQ(UPosixMMTimerService::MillisecondsOf(4294967295ull), 4294967295u);
    // Just the low 32 bits are kept: 2^32 ms becomes 0, and three full wraps plus 61234 give
    // 61234.
    EXPECT_EQ(UPosixMMTimerService::MillisecondsOf(4294967296ull), 0u);
    EXPECT_EQ(UPosixMMTimerService::MillisecondsOf((3ull << 32) + 61234u), 61234u);
}

TEST(MMTimerServiceTest, CapabilitiesAndResolutionCounting)
{
    UPosixMMTimerService service;
    uint32_t minPeriod = 0, maxPeriod = 0;
    ASSERT_TRUE(service.GetDevCaps(minPeriod, maxPeriod));
    EXPECT_EQ(minPeriod, 1u);
    EXPECT_EQ(maxPeriod, 1000000u);

    // 0 and 1000001 lie just outside the reported capabilities. Ending a period that nobody has
    // begun is refused as well.
    EXPECT_EQ(service.BeginPeriod(0), UMMTimerService::NoCanDo);
    EXPECT_EQ(service.BeginPeriod(1000001), UMMTimerService::NoCanDo);
    EXPECT_EQ(service.EndPeriod(1), UMMTimerService::NoCanDo);
    EXPECT_EQ(service.BeginPeriod(1), UMMTimerService::NoError);
    EXPECT_EQ(service.BeginPeriod(1), UMMTimerService::NoError);
    EXPECT_EQ(service.BeginPeriod(1000000), UMMTimerService::NoError);
    // Raisings are counted per period: two begins of 1 need two ends and a third end is refused,
    // while the count for 1000000 is untouched and can still be ended afterwards.
    EXPECT_EQ(service.RaisedCount(1), 2u);
    EXPECT_EQ(service.EndPeriod(1), UMMTimerService::NoError);
    EXPECT_EQ(service.EndPeriod(1), UMMTimerService::NoError);
    EXPECT_EQ(service.EndPeriod(1), UMMTimerService::NoCanDo);
    EXPECT_EQ(service.RaisedCount(1), 0u);
    EXPECT_EQ(service.EndPeriod(1000000), UMMTimerService::NoError);
}

TEST(MMTimerServiceTest, BadTimersAreRefused)
{
    UPosixMMTimerService service;
    EXPECT_EQ(service.SetEvent(0, 1, &NoOp, 0), 0u);
    EXPECT_EQ(service.SetEvent(1000001, 1, &NoOp, 0), 0u);
    EXPECT_EQ(service.SetEvent(10, 1, nullptr, 0), 0u);
    // A refused request returns identifier 0 and leaves no entry behind.
    EXPECT_EQ(service.EventCount(), 0u);
    EXPECT_EQ(service.KillEvent(0), UMMTimerService::InvalidParam);
    EXPECT_EQ(service.KillEvent(12345), UMMTimerService::InvalidParam);
}

TEST(MMTimerServiceTest, NextDueKeepsTheScheduleAndSkipsMissedPeriods)
{
    using Clock = UPosixMMTimerService::Clock;
    using std::chrono::milliseconds;
    // Fixed time points make the schedule a pure calculation, with no thread or waiting involved.
    const Clock::time_point t0{milliseconds(1000)};
    // The next point is the first multiple of the period strictly after the callback's return.
    // With 10 ms, a return at 7 keeps 10, a return at exactly 10 moves on to 20, and a return at
    // 35 skips to 40, so lateness neither shifts the schedule nor causes a burst of calls.
    struct Case
    {
        int returnedAt; // ms after t0
        int wantNext;   // ms after t0
    } cases[] = {
        {0, 10},  // callback returned at once
        {7, 10},  // late but within the period: the schedule holds
        {10, 20}, // the next point itself has come: the one after it
        {13, 20}, // one period missed entirely: skipped
        {35, 40}, // several missed
        {40, 50},
    };
    for (const Case& c : cases)
    {
        const Clock::time_point next =
            UPosixMMTimerService::NextDue(t0, milliseconds(10), t0 + milliseconds(c.returnedAt));
        EXPECT_EQ(next, t0 + milliseconds(c.wantNext)) << c.returnedAt;
    }
}

TEST(MMTimerServiceTest, PeriodicTimerCallsBackOnItsThreadUntilKilled)
{
    UPosixMMTimerService service;
    CallbackLog log;
    const uint32_t id = service.SetEvent(1, 1, &CallbackLog::Callback, reinterpret_cast<uintptr_t>(&log));
    ASSERT_NE(id, 0u);
    EXPECT_EQ(service.EventCount(), 1u);
    // Three calls show that the timer repeats and does not fire just once.
    ASSERT_TRUE(log.WaitFor(3));
    {
        // The timer is still running here, so its fields may be read under the mutex only.
        std::lock_guard<std::mutex> lock(log.mutex);
        EXPECT_EQ(log.lastId, id);
        EXPECT_EQ(log.lastMsg, 0u);
        EXPECT_EQ(log.lastDw1, 0u);
        EXPECT_EQ(log.lastDw2, 0u);
        EXPECT_NE(log.thread, std::this_thread::get_id());
    }
    EXPECT_EQ(service.KillEvent(id), UMMTimerService::NoError);
    // Set after KillEvent has returned. That call waits for a callback in progress, so any call
    // seen from now on came too late.
    log.killed = true;
    EXPECT_EQ(service.KillEvent(id), UMMTimerService::InvalidParam);
    EXPECT_EQ(service.EventCount(), 0u);

    // A second timer on the same thread still runs; the killed one stays quiet.
    CallbackLog other;
    const uint32_t second = service.SetEvent(1, 1, &CallbackLog::Callback, reinterpret_cast<uintptr_t>(&other));
    ASSERT_NE(second, 0u);
    EXPECT_NE(second, id);
    // Waiting for two ticks of the second timer also gives the killed one time to misfire before
    // afterKill is read.
    ASSERT_TRUE(other.WaitFor(2));
    EXPECT_EQ(service.KillEvent(second), UMMTimerService::NoError);
    std::lock_guard<std::mutex> lock(log.mutex);
    EXPECT_FALSE(log.afterKill);
}

namespace
{
// Shared between a callback that stays busy on purpose and the thread that kills its timer; the
// flags record which of the two finished first.
struct KillRace
{
    UPosixMMTimerService* service = nullptr;
    std::atomic<bool> entered{false};
    std::atomic<bool> sawKill{false};
    std::atomic<bool> returned{false};
    std::mutex mutex;
    std::condition_variable cond;
    bool killerReturned = false;
    bool killerReturnedEarly = false;

    static void Callback(uint32_t, uint32_t, uintptr_t user, uintptr_t, uintptr_t)
    {
        KillRace* race = reinterpret_cast<KillRace*>(user);
        // The timer is periodic and may fire again before it is killed; the exchange lets the
        // first call alone play out the scene.
        if (race->entered.exchange(true))
            return;
        // Stay inside the callback until the killer has removed the timer,
        // i.e. is inside KillEvent.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (race->service->EventCount() != 0 && std::chrono::steady_clock::now() < limit)
            std::this_thread::yield();
        // The loop can also end by its time limit, so the count is read again to record that the
        // removal was really seen.
        race->sawKill = race->service->EventCount() == 0;
        // Give a killer that does not wait a chance to come back while the
        // callback still runs; one that waits cannot, so this costs the
        // full (short) wait on every run of a sound service.
        std::unique_lock<std::mutex> lock(race->mutex);
        // Waiting releases the mutex, which lets the killing thread set killerReturned if it is
        // already back.
        race->cond.wait_for(lock, std::chrono::milliseconds(100), [&] { return race->killerReturned; });
        race->killerReturnedEarly = race->killerReturned;
        // Set as the last step, so a test that finds it true after KillEvent knows that the
        // callback had done its work.
        race->returned = true;
    }
};

struct SelfKill
{
    UPosixMMTimerService* service = nullptr;
    std::mutex mutex;
    std::condition_variable cond;
    int calls = 0;
    // Starts at 99 so that a success code must have come from the call inside the callback.
    uint32_t result = 99;

    static void Callback(uint32_t id, uint32_t, uintptr_t user, uintptr_t, uintptr_t)
    {
        SelfKill* self = reinterpret_cast<SelfKill*>(user);
        // Runs on the timer's own thread, where waiting for the callback to end would mean waiting
        // for itself. The mutex is taken afterwards, so it is not held during the call.
        const uint32_t result = self->service->KillEvent(id);
        std::lock_guard<std::mutex> lock(self->mutex);
        ++self->calls;
        self->result = result;
        self->cond.notify_all();
    }
};
} // namespace

// After KillEvent returns the callback is over, so its user data may go.
TEST(MMTimerServiceTest, KillWaitsForACallbackInProgress)
{
    UPosixMMTimerService service;
    KillRace race;
    race.service = &service;
    const uint32_t id = service.SetEvent(1, 1, &KillRace::Callback, reinterpret_cast<uintptr_t>(&race));
    ASSERT_NE(id, 0u);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The kill must not come before the callback has begun, or there would be nothing to wait for.
    while (!race.entered && std::chrono::steady_clock::now() < limit)
        std::this_thread::yield();
    ASSERT_TRUE(race.entered);
    EXPECT_EQ(service.KillEvent(id), UMMTimerService::NoError);
    EXPECT_TRUE(race.returned);
    {
        std::lock_guard<std::mutex> lock(race.mutex);
        // When KillEvent waits, the callback has already looked at this flag and left, so
        // killerReturnedEarly stays false.
        race.killerReturned = true;
    }
    race.cond.notify_all();
    EXPECT_TRUE(race.sawKill);
    std::lock_guard<std::mutex> lock(race.mutex);
    EXPECT_FALSE(race.killerReturnedEarly);
}

TEST(MMTimerServiceTest, CallbackMayKillItsOwnTimer)
{
    UPosixMMTimerService service;
    SelfKill self;
    self.service = &service;
    const uint32_t id = service.SetEvent(1, 1, &SelfKill::Callback, reinterpret_cast<uintptr_t>(&self));
    ASSERT_NE(id, 0u);
    std::unique_lock<std::mutex> lock(self.mutex);
    ASSERT_TRUE(self.cond.wait_for(lock, std::chrono::seconds(20), [&] { return self.calls >= 1; }));
    EXPECT_EQ(self.result, UMMTimerService::NoError);
    // The timer was removed by its own callback, with no kill from the test's thread.
    EXPECT_EQ(service.EventCount(), 0u);
}

TEST(MMTimerServiceTest, DestroyingTheServiceEndsRunningTimers)
{
    // Declared outside the block so that it outlives the service, whose thread writes to it until
    // the destructor has ended the timer.
    CallbackLog log;
    {
        UPosixMMTimerService service;
        ASSERT_NE(service.SetEvent(1, 1, &CallbackLog::Callback, reinterpret_cast<uintptr_t>(&log)), 0u);
        ASSERT_TRUE(log.WaitFor(1));
    }
    log.killed = true;
    std::lock_guard<std::mutex> lock(log.mutex);
    EXPECT_FALSE(log.afterKill);
}

TEST(MMTimerServiceTest, MultimediaTimerRunsOnTheRealService)
{
    UPosixMMTimerService service;
    // Declared after the service and so destroyed before it, which restores the real service while
    // this one still exists.
    ScopedService installed(&service);
    CallbackLog log;
    {
        CMMTimer timer;
        ASSERT_TRUE(timer.InitTimer(2, 1, &CallbackLog::Callback));
        ASSERT_TRUE(timer.StartTimer(&log));
        // One raising for the one timer started; stopping it has to bring the count back to 0.
        EXPECT_EQ(service.RaisedCount(1), 1u);
        ASSERT_TRUE(log.WaitFor(2));
        {
            std::lock_guard<std::mutex> lock(log.mutex);
            EXPECT_EQ(log.lastId, timer.TimerId());
            EXPECT_NE(log.thread, std::this_thread::get_id());
        }
        EXPECT_TRUE(timer.StopTimer());
        log.killed = true;
        EXPECT_EQ(service.RaisedCount(1), 0u);
        EXPECT_EQ(service.EventCount(), 0u);
        // The real service reports 1 as its smallest period, so a resolution of 0 is refused.
        EXPECT_FALSE(timer.InitTimer(2, 0, &CallbackLog::Callback));
    }
    std::lock_guard<std::mutex> lock(log.mutex);
    EXPECT_FALSE(log.afterKill);
}
