/*
 * Exercises a seconds-and-microseconds value, the start/stop timer that returns it, and the
 * built-in clock behind the timer. The timer tests install a FakeClock, set its time by hand, then
 * check the elapsed time and the list of calls the timer made. A timer is never handed a clock,
 * because the installed one is shared; the fixture therefore installs its fake before a test and
 * passes nullptr afterwards. The built-in clock is checked by bracketing its reading between two
 * readings of CLOCK_MONOTONIC.
 */
#include "CaptureLogOutput.h"
#include "CommonTimerTestAccess.h"
#include "UCommonTimer.h"
#include "UCommonTimerImp.h"
#include "UTimeRep.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <time.h>
#include <vector>

namespace
{
// A clock that reads a settable time and records every call.
class FakeClock : public UCommonTimerImp
{
public:
    void DelayAsTiming(uint32_t ms) override
    {
        // Nothing sleeps: the delay moves the fake time forward, so a timer read afterwards sees
        // it as elapsed time.
        calls.push_back("Delay" + std::to_string(ms));
        SetMs(nowMs + ms);
    }
    // Reads are left out of calls, so the exact call lists in the tests hold however often a timer
    // looks at the time.
    void Now(uint32_t& s, uint32_t& us) override
    {
        s = seconds;
        us = micros;
    }
    void StartT() override { calls.push_back("StartT"); }
    void StopT() override { calls.push_back("StopT"); }

    // Splits a millisecond count the way a clock reports it: 61234 becomes 61 s and 234000 us. The
    // microseconds are thus whole milliseconds and stay below 1000000.
    void SetMs(uint64_t ms)
    {
        nowMs = ms;
        seconds = static_cast<uint32_t>(ms / 1000);
        micros = static_cast<uint32_t>(ms % 1000) * 1000;
    }

    // The full count that a delay adds to. The two fields below are derived from it, and only
    // SetMs keeps the three in step.
    uint64_t nowMs = 0;
    uint32_t seconds = 0;
    uint32_t micros = 0;
    std::vector<std::string> calls;
};

// Installs a fake clock for one test and puts the built-in one back.
class CommonTimerTest : public ::testing::Test
{
protected:
    void SetUp() override { UCommonTimerTestAccess::Initialize(&clock); }
    // Runs before the fixture and its clock member are destroyed, so the installed pointer never
    // outlives the fake.
    void TearDown() override { UCommonTimerTestAccess::Initialize(nullptr); }
    FakeClock clock;
};

// Exposes the built-in clock's helpers.
class BuiltInClock : public UCommonTimerImp
{
public:
    using UCommonTimerImp::SplitMilliseconds;
    using UCommonTimerImp::SystemMilliseconds;
};

// Widens before multiplying, then keeps the low 32 bits, so the count wraps to 0 after 2^32 ms,
// about 49.7 days.
uint32_t MonotonicMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u);
}
} // namespace

TEST(UTimeRepTest, ConstructionAndResetCarryWholeSeconds)
{
    // Microseconds of a million or more carry into the seconds: 1 s with 2500000 us is 3 s and
    // 500000 us. The last row uses the largest 32-bit input, which carries 4294 s.
    struct Case
    {
        uint32_t s, us, wantS, wantUs;
    } cases[] = {
        {0, 0, 0, 0},
        {1, 2500000, 3, 500000},
        {7, 999999, 7, 999999},
        {7, 1000000, 8, 0},
        {0, 4294967295u, 4294, 967295},
    };
    for (const Case& c : cases)
    {
        UTimeRep rep(c.s, c.us);
        EXPECT_EQ(rep.GetSecond(), c.wantS) << c.s << ":" << c.us;
        EXPECT_EQ(rep.GetMicroSecond(), c.wantUs) << c.s << ":" << c.us;
        UTimeRep reset;
        reset.Reset(c.s, c.us);
        EXPECT_EQ(reset.GetSecond(), c.wantS);
        EXPECT_EQ(reset.GetMicroSecond(), c.wantUs);
    }
    UTimeRep zero;
    EXPECT_EQ(zero.GetSecond(), 0u);
    EXPECT_EQ(zero.GetMicroSecond(), 0u);
}

TEST(UTimeRepTest, ElapsedAndSubtractionBorrowAndNeverGoNegative)
{
    // The result is a minus b, held at zero when b is later. Taking 4 s 200 us from 5 s 100 us
    // borrows a second: 1000100 - 200 leaves 999900 us.
    struct Case
    {
        UTimeRep a, b;
        uint32_t wantS, wantUs;
    } cases[] = {
        {UTimeRep(1, 0), UTimeRep(2, 0), 0, 0},
        {UTimeRep(5, 100), UTimeRep(4, 200), 0, 999900},
        {UTimeRep(5, 100), UTimeRep(5, 200), 0, 0},
        {UTimeRep(5, 300), UTimeRep(5, 200), 0, 100},
        {UTimeRep(10, 0), UTimeRep(3, 1), 6, 999999},
        {UTimeRep(3, 5), UTimeRep(3, 5), 0, 0},
    };
    for (const Case& c : cases)
    {
        UTimeRep e = UTimeRep::Elapsed(c.a, c.b);
        EXPECT_EQ(e.GetSecond(), c.wantS) << c.a.GetSecond() << ":" << c.a.GetMicroSecond();
        EXPECT_EQ(e.GetMicroSecond(), c.wantUs) << c.a.GetSecond() << ":" << c.a.GetMicroSecond();
        // The operator changes its left side, so it works on a copy and must agree with Elapsed.
        UTimeRep d = c.a;
        d -= c.b;
        EXPECT_EQ(d.GetSecond(), c.wantS);
        EXPECT_EQ(d.GetMicroSecond(), c.wantUs);
    }
}

TEST(UTimeRepTest, LessOrEqualComparesSecondsThenMicroseconds)
{
    EXPECT_TRUE(UTimeRep(1, 5) <= UTimeRep(1, 5));
    EXPECT_TRUE(UTimeRep(1, 5) <= UTimeRep(1, 6));
    EXPECT_FALSE(UTimeRep(1, 6) <= UTimeRep(1, 5));
    EXPECT_TRUE(UTimeRep(1, 999999) <= UTimeRep(2, 0));
    EXPECT_FALSE(UTimeRep(2, 0) <= UTimeRep(1, 999999));
}

TEST(UTimeRepTest, ConversionsTruncateAndWrapAt32Bits)
{
    UTimeRep rep(12, 345678);
    EXPECT_EQ(rep.ToSecond(), 12u);
    EXPECT_EQ(rep.ToMillisecond(), 12345u);
    EXPECT_EQ(rep.ToMicrosecond(), 12345678u);

    // 4295 s is past the 32-bit microsecond range; 4294968 s past the millisecond range.
    EXPECT_EQ(UTimeRep(4295, 0).ToMicrosecond(), static_cast<uint32_t>(4295ull * 1000000ull));
    // 4294968000 ms less 2^32 leaves 704. Seconds need no scaling, so the largest second count
    // below comes back whole.
    EXPECT_EQ(UTimeRep(4294968, 0).ToMillisecond(), static_cast<uint32_t>(4294968ull * 1000ull));
    EXPECT_EQ(UTimeRep(4294967295u, 999999).ToSecond(), 4294967295u);
}

TEST(UTimeRepTest, UnnormalisedMicrosecondsAreReportedAndStillComputed)
{
    ScopedCaptureLog capture;
    UTimeRep rep;
    const uint32_t raw[2] = {1, 2000000};
    // The constructor and Reset both carry, so raw bytes are the way to get 2000000 into the
    // microsecond field. This relies on the object being two 32-bit values with the seconds first.
    std::memcpy(static_cast<void*>(&rep), raw, sizeof(raw));
    EXPECT_EQ(rep.ToMicrosecond(), 3000000u);
    EXPECT_EQ(capture.AssertCount("mMicroSecond < 1000000"), 1);

    UTimeRep fine(1, 5);
    EXPECT_EQ(fine.ToMicrosecond(), 1000005u);
    // Still the one report from above: a normalised value adds none.
    EXPECT_EQ(capture.AssertCount(), 1);
}

TEST_F(CommonTimerTest, NowMeasuresFromTheLastStartAndKeepsGrowingAfterStop)
{
    UCommonTimer timer;
    EXPECT_FALSE(timer.Timing());
    // A start away from zero makes a reading that ignores the start mark fail.
    clock.SetMs(61234);
    timer.StartT();
    EXPECT_TRUE(timer.Timing());
    EXPECT_EQ(timer.Now().ToMicrosecond(), 0u);

    clock.SetMs(61234 + 1500);
    UTimeRep elapsed = timer.Now();
    EXPECT_EQ(elapsed.GetSecond(), 1u);
    EXPECT_EQ(elapsed.GetMicroSecond(), 500000u);

    timer.StopT();
    EXPECT_FALSE(timer.Timing());
    clock.SetMs(61234 + 4000);
    // Stopping does not freeze the reading: it is 4000 ms since the start, not the 1500 ms last
    // read before the stop.
    EXPECT_EQ(timer.Now().ToMillisecond(), 4000u);
}

TEST_F(CommonTimerTest, SecondStartCallsTheClockOnceAndMovesTheMark)
{
    UCommonTimer timer;
    clock.SetMs(1000);
    timer.StartT();
    clock.SetMs(3000);
    // The mark moves to 3000, so 3250 reads as 250 ms, but the clock is not told to start again.
    timer.StartT();
    clock.SetMs(3250);
    EXPECT_EQ(timer.Now().ToMillisecond(), 250u);
    EXPECT_EQ(clock.calls, (std::vector<std::string>{"StartT"}));

    timer.StopT();
    timer.StopT();
    EXPECT_EQ(clock.calls, (std::vector<std::string>{"StartT", "StopT"}));
}

TEST_F(CommonTimerTest, NeverStartedTimerReadsTheClockSinceZero)
{
    UCommonTimer timer;
    clock.SetMs(7025);
    UTimeRep now = timer.Now();
    EXPECT_EQ(now.GetSecond(), 7u);
    EXPECT_EQ(now.GetMicroSecond(), 25000u);
    EXPECT_TRUE(clock.calls.empty());
}

// The clock is a 32-bit millisecond count: a reading below the start mark is
// the count wrapping to 0, and the time across the wrap is counted.
TEST_F(CommonTimerTest, TimeAcrossTheClockWrapIsCounted)
{
    constexpr uint64_t kWrap = uint64_t{1} << 32;
    struct Case
    {
        // With the clock at 2^32 - 50 on start and 100 on reading, 50 ms before the wrap and 100
        // ms after it make 150.
        uint64_t start, now, elapsedMs;
    } cases[] = {
        {kWrap - 50, 100, 150},
        {kWrap - 1, 0, 1},
        {kWrap - 1000, kWrap - 1, 999}, // up to the wrap
        {5000, 4000, kWrap - 1000},     // nearly the whole round
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.start << " -> " << c.now);
        UCommonTimer timer;
        clock.SetMs(c.start);
        timer.StartT();
        clock.SetMs(c.now);
        const UTimeRep elapsed = timer.Now();
        EXPECT_EQ(elapsed.GetSecond(), c.elapsedMs / 1000);
        EXPECT_EQ(elapsed.GetMicroSecond(), c.elapsedMs % 1000 * 1000);
    }
}

TEST_F(CommonTimerTest, DelayAsTimingWhileStoppedIsReportedAndStillDelays)
{
    ScopedCaptureLog capture;
    UCommonTimer timer;
    UCommonTimerTestAccess::DelayAsTiming(timer, 20);
    EXPECT_EQ(capture.AssertCount("mTiming"), 1);
    EXPECT_EQ(clock.calls, (std::vector<std::string>{"Delay20"}));

    // Once the timer runs, the same delay is allowed and the report count stays at 1.
    timer.StartT();
    UCommonTimerTestAccess::DelayAsTiming(timer, 5);
    EXPECT_EQ(capture.AssertCount("mTiming"), 1);
}

TEST_F(CommonTimerTest, DelayNotTimingStartsDelaysAndStops)
{
    ScopedCaptureLog capture;
    UCommonTimer timer;
    UCommonTimerTestAccess::DelayNotTiming(timer, 30);
    EXPECT_EQ(clock.calls, (std::vector<std::string>{"StartT", "Delay30", "StopT"}));
    EXPECT_FALSE(timer.Timing());
    EXPECT_EQ(capture.AssertCount(), 0);
    // The start mark survives the stop inside the call, so the delay can still be read afterwards.
    EXPECT_EQ(timer.Now().ToMillisecond(), 30u);
}

TEST(BuiltInClockTest, SplitsMillisecondsIntoSecondsAndMicroseconds)
{
    struct Case
    {
        uint32_t ms, s, us;
    } cases[] = {{61234, 61, 234000}, {0, 0, 0}, {999, 0, 999000}, {4294967295u, 4294967, 295000}};
    for (const Case& c : cases)
    {
        // Starting from 1 shows that the zero row really writes both outputs.
        uint32_t s = 1, us = 1;
        BuiltInClock::SplitMilliseconds(c.ms, s, us);
        EXPECT_EQ(s, c.s) << c.ms;
        EXPECT_EQ(us, c.us) << c.ms;
    }
}

TEST(BuiltInClockTest, ReadsTheMonotonicMillisecondClock)
{
    const uint32_t before = MonotonicMs();
    BuiltInClock clock;
    uint32_t s = 0, us = 0;
    clock.Now(s, us);
    const uint32_t after = MonotonicMs();
    const uint64_t read = static_cast<uint64_t>(s) * 1000u + us / 1000u;
    // The built-in clock counts whole milliseconds, so no finer part may show.
    EXPECT_EQ(us % 1000u, 0u);
    EXPECT_GE(read, before);
    EXPECT_LE(read, after);
    // A zero delay returns at once.
    clock.DelayAsTiming(0);
}

TEST(BuiltInClockTest, UninstallingAFakeClockRestoresTheBuiltInOne)
{
    FakeClock fake;
    // A reading of 1 ms would fall below the monotonic bracket if the fake were still installed.
    // The timer is never started, so it reads the clock from zero and can be compared directly.
    fake.SetMs(1);
    UCommonTimerTestAccess::Initialize(&fake);
    UCommonTimerTestAccess::Initialize(nullptr);
    UCommonTimer timer;
    const uint32_t before = MonotonicMs();
    UTimeRep now = timer.Now();
    const uint32_t after = MonotonicMs();
    EXPECT_GE(now.ToMillisecond(), before);
    EXPECT_LE(now.ToMillisecond(), after);
}
