#include "CaptureLogOutput.h"
#include "InterruptTestSupport.h"
#include "NLSTranslate.h"
#include "ScopedNlsTable.h"
#include "UAbstractSelectionPromptStrategy.h"
#include "UIntChecker.h"
#include "UObject.h"
#include "USelectionPromptManager.h"
#include "USysTimer.h"
#include "USystemClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace
{
time_t Utc(int y, int mo, int d, int h, int mi, int s)
{
    tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    return timegm(&t);
}

// The machine's clock as the tests set it; setting it moves it.
class FakeSystemClock : public USystemClock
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
        sets.push_back(when);
        if (refuseSet)
            return false;
        current = when;
        return true;
    }
    void SetUtc(int y, int mo, int d, int h, int mi, int s, long ms = 0)
    {
        current.tv_sec = Utc(y, mo, d, h, mi, s);
        current.tv_nsec = ms * 1000000L;
    }
    void AdvanceSeconds(long s) { current.tv_sec += s; }

    timespec current{};
    bool readable = true;
    bool refuseSet = false;
    std::vector<timespec> sets;
};

UDateTime DT(int y, int mo, int d, int h, int mi, int s, int ms = 0)
{
    return UDateTime(UDate(y, mo, d), UTime(h, mi, s, ms));
}

// Receives the time publications.
class TimeSubscriber : public UObject
{
public:
    TimeSubscriber() : UObject(nullptr, 0) { SubscribeMessage(USysTimer::MSG_SYSTEM_TIME); }
    void HandleSyncMessage(UMessage* m) override
    {
        wParams.push_back(m->WParam);
        values.push_back(*reinterpret_cast<const UDateTime*>(static_cast<intptr_t>(m->LParam)));
    }
    std::vector<short> wParams;
    std::vector<UDateTime> values;
};

// The application object: answers the system-state question.
class AppObject : public UObject
{
public:
    AppObject() : UObject(nullptr, 0x1000001) {}
    void HandleSyncMessage(UMessage* m) override
    {
        if (m->Message == 0x1001009 && m->WParam == 9)
        {
            ++questions;
            m->Result = answer;
        }
    }
    long long answer = 0;
    int questions = 0;
};

std::vector<std::string> g_Warnings;

class RecordingPrompts : public UAbstractSelectionPromptStrategy
{
public:
    void RunMessagePrompt(const char*, const char*) override {}
    bool RunConfirm(const char*, const char*, const char*, const char*) override { return true; }
    int RunConfirmEx(const char*, const char*, const char*, const char*, const char*) override { return 0; }
    void RunWarningPrompt(const char* text) override { g_Warnings.push_back(text ? text : "(null)"); }
    void RunErrorPrompt(const char*) override {}
};

// Reaches the protected parts of the timer.
class OpenSysTimer : public USysTimer
{
public:
    OpenSysTimer() : USysTimer(nullptr, USysTimer::SysTimerId) {}
    using USysTimer::CheckOscillator;
    using USysTimer::IsDefaultValue;
    using USysTimer::ReadTime;
    using USysTimer::TimeInException;
    using USysTimer::WriteTime;
};

// Local time is UTC, the machine's clock is fake, interrupts and stopwatches
// run on the stepped clock, warnings are recorded. The time zone and the
// timer's class-wide cache are put back afterwards.
class SysTimerTest : public SteppedClockTest
{
protected:
    void SetUp() override
    {
        if (const char* zone = getenv("TZ"))
            savedZone = zone;
        setenv("TZ", "UTC", 1);
        tzset();
        SteppedClockTest::SetUp();
        system.SetUtc(2026, 12, 16, 10, 20, 30, 750);
        previous = USystemClock::Install(&system);
        USelectionPromptManager::Instance()->SetSelectionPromptStrategy(new RecordingPrompts);
        g_Warnings.clear();
        USysTimer::ms_CommonTimer.StartT();
    }
    void TearDown() override
    {
        USelectionPromptManager::Instance()->SetSelectionPromptStrategy(nullptr);
        USystemClock::Install(previous);
        USysTimer::ResetForTesting();
        if (savedZone)
            setenv("TZ", savedZone->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        SteppedClockTest::TearDown();
    }

    // One alarm period on the stepped clock and one check.
    bool RunAlarm()
    {
        clock.Advance(300);
        return UIntChecker::Execute();
    }

    FakeSystemClock system;
    USystemClock* previous = nullptr;
    std::optional<std::string> savedZone;
};

// The cache as in a new process, before any timer read the clock.
class SysTimerEmptyCacheTest : public ::testing::Test
{
protected:
    void SetUp() override { USysTimer::ResetForTesting(); }
};
} // namespace

TEST_F(SysTimerTest, ConstructionReadsPublishesAndRegistersTheAlarm)
{
    TimeSubscriber sub;
    OpenSysTimer timer;
    EXPECT_EQ(UObject::GetDestObj(0x1000006), &timer);
    ASSERT_EQ(sub.values.size(), 1u);
    EXPECT_EQ(sub.wParams[0], 25);
    EXPECT_EQ(sub.values[0], DT(2026, 12, 16, 10, 20, 30));
    EXPECT_EQ(USysTimer::CurrentDateTime(), DT(2026, 12, 16, 10, 20, 30));
    EXPECT_EQ(USysTimer::CurrentDate(), UDate(2026, 12, 16));
    EXPECT_EQ(USysTimer::CurrentTime(), UTime(10, 20, 30, 0));
    EXPECT_FALSE(timer.TimeInException());
    UTimeRep left;
    ASSERT_TRUE(UIntChecker::GetMinIntTime(left));
    EXPECT_EQ(left.ToMicrosecond(), 300000u);
}

// The cache holds whole seconds and moves only when the alarm runs, every
// 0.3 s of loop time.
TEST_F(SysTimerTest, AlarmRereadsTheClockEvery300Milliseconds)
{
    TimeSubscriber sub;
    USysTimer timer(nullptr, USysTimer::SysTimerId);
    system.AdvanceSeconds(1); // 10:20:31.750
    EXPECT_EQ(USysTimer::CurrentDateTime(), DT(2026, 12, 16, 10, 20, 30));
    clock.Advance(299);
    EXPECT_FALSE(UIntChecker::Execute());
    EXPECT_EQ(USysTimer::CurrentDateTime(), DT(2026, 12, 16, 10, 20, 30));
    clock.Advance(1);
    EXPECT_TRUE(UIntChecker::Execute());
    EXPECT_EQ(USysTimer::CurrentDateTime(), DT(2026, 12, 16, 10, 20, 31));
    EXPECT_EQ(USysTimer::CurrentDateTime().MSecond(), 0);
    EXPECT_EQ(USysTimer::CurrentDateTime(), USysTimer::CurrentDateTime());

    // Across midnight and a year end, date and time move together.
    system.SetUtc(2026, 12, 31, 23, 59, 59, 999);
    EXPECT_TRUE(RunAlarm());
    EXPECT_EQ(USysTimer::CurrentDateTime(), DT(2026, 12, 31, 23, 59, 59));
    system.SetUtc(2027, 1, 1, 0, 0, 0, 1);
    EXPECT_TRUE(RunAlarm());
    EXPECT_EQ(USysTimer::CurrentDateTime(), DT(2027, 1, 1, 0, 0, 0));
    EXPECT_EQ(sub.values.size(), 4u);
    EXPECT_EQ(sub.values.back(), DT(2027, 1, 1, 0, 0, 0));
}

TEST_F(SysTimerTest, LocalTimeFollowsTheTimeZone)
{
    setenv("TZ", "Asia/Shanghai", 1);
    tzset();
    system.SetUtc(2026, 12, 31, 20, 0, 5);
    USysTimer timer(nullptr, USysTimer::SysTimerId);
    EXPECT_EQ(USysTimer::CurrentDateTime(), DT(2027, 1, 1, 4, 0, 5));
    setenv("TZ", "UTC", 1);
    tzset();
}

TEST_F(SysTimerTest, AnUnreadableClockKeepsTheLastReading)
{
    TimeSubscriber sub;
    USysTimer timer(nullptr, USysTimer::SysTimerId);
    system.readable = false;
    EXPECT_TRUE(RunAlarm());
    EXPECT_EQ(USysTimer::CurrentDateTime(), DT(2026, 12, 16, 10, 20, 30));
    EXPECT_EQ(sub.values.size(), 2u);
}

// The clock-battery warning: the timer asks the application object for the
// system state at each of its own publications until the answer is 1, then
// stops asking and warns once when the clock started at 1 January 1970.
TEST_F(SysTimerTest, BatteryWarningOnceTheApplicationIsRunning)
{
    struct Case
    {
        bool epoch;
        bool appExists;
        std::vector<long long> answers; // one per alarm
        int expectedQuestions;
        size_t expectedWarnings;
    } cases[] = {
        {true, true, {0, 2, 1, 1, 1}, 3, 1},
        {false, true, {0, 1, 1}, 2, 0},
        {true, false, {1, 1}, 0, 0},
        {true, true, {0, 0, 0}, 3, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "epoch " << c.epoch << " app " << c.appExists);
        g_Warnings.clear();
        if (c.epoch)
            system.SetUtc(1970, 1, 1, 0, 0, 0);
        else
            system.SetUtc(2026, 12, 16, 10, 20, 30);
        AppObject* app = c.appExists ? new AppObject : nullptr;
        auto* timer = new OpenSysTimer;
        EXPECT_EQ(timer->TimeInException(), c.epoch);
        EXPECT_EQ(OpenSysTimer::IsDefaultValue(), c.epoch);
        for (long long answer : c.answers)
        {
            if (app)
                app->answer = answer;
            EXPECT_TRUE(RunAlarm());
        }
        EXPECT_EQ(app ? app->questions : 0, c.expectedQuestions);
        ASSERT_EQ(g_Warnings.size(), c.expectedWarnings);
        if (c.expectedWarnings)
        {
            EXPECT_EQ(g_Warnings[0], "System time is in exception, please check backup battery.");
        }
        delete timer;
        delete app;
    }
}

TEST_F(SysTimerTest, TheWarningTextIsTranslated)
{
    static const char block[] = "System time is in exception, please check backup battery.\0"
                                "Systemzeit fehlerhaft, bitte Pufferbatterie pruefen.\0";
    ScopedNlsTable nls;
    NLSSetup(block, sizeof block);
    system.SetUtc(1970, 1, 1, 0, 0, 0);
    AppObject app;
    app.answer = 1;
    USysTimer timer(nullptr, USysTimer::SysTimerId);
    EXPECT_TRUE(RunAlarm());
    EXPECT_EQ(g_Warnings, std::vector<std::string>{"Systemzeit fehlerhaft, bitte Pufferbatterie pruefen."});
}

TEST_F(SysTimerTest, SynchronousQueriesAnswerFromTheCache)
{
    USysTimer timer(nullptr, USysTimer::SysTimerId);
    UObject asker(nullptr, 0);
    system.AdvanceSeconds(100); // not read yet: the answers are the cache's
    EXPECT_EQ(asker.SendSyncMessage(0x1000006, 0x100108D, 0, 0), UDate(2026, 12, 16).GetJulian());
    EXPECT_EQ(asker.SendSyncMessage(0x1000006, 0x100108E, 0, 0), (10 * 3600 + 20 * 60 + 30) * 1000);
    EXPECT_EQ(asker.SendSyncMessage(0x1000006, 0x1009999, 0, 0), 0); // ignored
}

// Setting the date, the time or both replaces that part of the cache and
// sets the machine's clock from the whole cache, without re-reading it.
TEST_F(SysTimerTest, SetMessagesSetTheCacheAndTheMachineClock)
{
    TimeSubscriber sub;
    USysTimer timer(nullptr, USysTimer::SysTimerId);
    UObject asker(nullptr, 0);
    const UDate date(2027, 3, 4);
    const UTime time(5, 6, 7, 0);
    const UDateTime both = DT(2028, 2, 29, 23, 59, 58, 250);
    struct Case
    {
        int message;
        const void* value;
        UDateTime expectedCache;
        time_t expectedSeconds;
        long expectedNs;
    } cases[] = {
        {0x100002E, &date, DT(2027, 3, 4, 10, 20, 30), Utc(2027, 3, 4, 10, 20, 30), 0},
        {0x100002F, &time, DT(2027, 3, 4, 5, 6, 7), Utc(2027, 3, 4, 5, 6, 7), 0},
        {0x1000030, &both, both, Utc(2028, 2, 29, 23, 59, 58), 250000000L},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        system.sets.clear();
        asker.SendSyncMessage(0x1000006, c.message, 0, reinterpret_cast<long long>(c.value));
        EXPECT_EQ(USysTimer::CurrentDateTime(), c.expectedCache);
        ASSERT_EQ(system.sets.size(), 1u);
        EXPECT_EQ(system.sets[0].tv_sec, c.expectedSeconds);
        EXPECT_EQ(system.sets[0].tv_nsec, c.expectedNs);
    }
    EXPECT_EQ(sub.values.size(), 1u); // setting publishes nothing
}

// An invalid value is refused before anything sets the clock from it: the
// report is made, and neither the cache nor the machine's clock changes.
TEST_F(SysTimerTest, InvalidValuesNeverReachTheClock)
{
    USysTimer timer(nullptr, USysTimer::SysTimerId);
    UObject asker(nullptr, 0);
    const UDate empty;
    const UDate beforeGregorian(2361000);
    const UTime pastMidnight(UTime::INVALID_TIME);
    const UTime negative(-1);
    const UDateTime badDate(UDate(), UTime(1, 2, 3, 0));
    const UDateTime badTime(UDate(2027, 1, 1), UTime(90000000));
    struct Case
    {
        int message;
        const void* value;
        const char* assertion;
    } cases[] = {
        {0x100002E, &empty, "date.IsValid()"},
        {0x100002E, &beforeGregorian, "date.IsValid()"},
        {0x100002E, nullptr, "date.IsValid()"},
        {0x100002F, &pastMidnight, "time.IsValid()"},
        {0x100002F, &negative, "time.IsValid()"},
        {0x100002F, nullptr, "time.IsValid()"},
        {0x1000030, &badDate, "date_time.IsValid()"},
        {0x1000030, &badTime, "date_time.IsValid()"},
        {0x1000030, nullptr, "date_time.IsValid()"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.assertion);
        ScopedCaptureLog capture;
        system.sets.clear();
        asker.SendSyncMessage(0x1000006, c.message, 0, reinterpret_cast<long long>(c.value));
        EXPECT_EQ(capture.AssertCount(c.assertion), 1);
        EXPECT_TRUE(system.sets.empty());
        EXPECT_EQ(USysTimer::CurrentDateTime(), DT(2026, 12, 16, 10, 20, 30));
    }
    // The direct calls behave the same.
    ScopedCaptureLog capture;
    timer.SetDate(empty);
    timer.SetTime(pastMidnight);
    timer.SetDateTime(badTime);
    EXPECT_EQ(capture.AssertCount(), 3);
    EXPECT_TRUE(system.sets.empty());
    EXPECT_EQ(USysTimer::CurrentDateTime(), DT(2026, 12, 16, 10, 20, 30));
}

TEST_F(SysTimerTest, ARefusedClockSettingIsLogged)
{
    USysTimer timer(nullptr, USysTimer::SysTimerId);
    system.refuseSet = true;
    ScopedCaptureLog capture;
    timer.SetDateTime(DT(2027, 5, 6, 7, 8, 9));
    ASSERT_EQ(system.sets.size(), 1u);
    auto lines = capture.LinesOf("zuvavir.systimer");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, "Error");
    EXPECT_EQ(lines[0].text, "The system time could not be set to 2027-05-06 07:08:09");
    EXPECT_EQ(capture.AssertCount(), 0);
}

// Other threads read date and time as one unit: while the main task flips
// the cache between the last second of a year and the first of the next, a
// reader never sees the date of one with the time of the other.
TEST_F(SysTimerTest, ReadersNeverSeeATornDateAndTime)
{
    USysTimer timer(nullptr, USysTimer::SysTimerId);
    const UDateTime before = DT(2026, 12, 31, 23, 59, 59);
    const UDateTime after = DT(2027, 1, 1, 0, 0, 0);
    timer.SetDateTime(before);
    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    std::atomic<long> reads{0};
    std::thread reader([&] {
        while (!stop.load())
        {
            const UDateTime v = USysTimer::CurrentDateTime();
            int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
            GetCurDate(&y, &mo, &d);
            GetCurTime(&h, &mi, &s);
            if (v != before && v != after)
                ++torn;
            ++reads;
        }
    });
    for (int i = 0; i < 20000; ++i)
        timer.SetDateTime(i % 2 ? before : after);
    while (reads.load() < 1000)
        std::this_thread::yield();
    stop = true;
    reader.join();
    EXPECT_EQ(torn.load(), 0);
}

TEST_F(SysTimerTest, CFunctionsReadTheCache)
{
    USysTimer timer(nullptr, USysTimer::SysTimerId);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    EXPECT_EQ(GetCurDate(&y, &mo, &d), 16);
    EXPECT_EQ(y, 2026);
    EXPECT_EQ(mo, 12);
    EXPECT_EQ(d, 16);
    EXPECT_EQ(GetCurTime(&h, &mi, &s), 30);
    EXPECT_EQ(h, 10);
    EXPECT_EQ(mi, 20);
    EXPECT_EQ(s, 30);
    EXPECT_EQ(GetCurDate(nullptr, nullptr, nullptr), 16);
    EXPECT_EQ(GetCurTime(nullptr, nullptr, nullptr), 30);
}

TEST_F(SysTimerEmptyCacheTest, BeforeTheFirstReadingTheCacheIsEmpty)
{
    EXPECT_EQ(USysTimer::CurrentDateTime(), UDateTime());
    int y = 1, mo = 1, d = 1;
    EXPECT_EQ(GetCurDate(&y, &mo, &d), 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(mo, 0);
    EXPECT_EQ(d, 0);
}

TEST_F(SysTimerTest, TimeNowIsTheCommonStopwatch)
{
    USysTimer::ms_CommonTimer.StartT();
    clock.Advance(1234);
    const UTimeRep t = USysTimer::TimeNow();
    EXPECT_EQ(t.GetSecond(), 1u);
    EXPECT_EQ(t.GetMicroSecond(), 234000u);
}

// Two or three seconds after construction a clock that has not moved since
// then (and now shows second 0) marks the time as in exception; one that has
// moved clears the mark. Outside that window nothing is read.
TEST_F(SysTimerTest, OscillatorCheck)
{
    struct Case
    {
        int startSecond; // of 10:20:ss, or -1 for 1 January 1970 00:00:00
        uint64_t afterMs;
        long clockMoves;
        bool read;
        bool expected;
    } cases[] = {
        {-1, 2000, 2, true, false},  // moved: cleared
        {-1, 2500, 0, true, true},   // stuck at second 0: stays marked
        {0, 3999, 0, true, true},    // stuck at second 0: marked
        {30, 2000, 0, true, false},  // stuck, second 30: unchanged
        {0, 1999, 0, false, false},  // one whole second only
        {0, 4000, 0, false, false},  // four whole seconds
        {-1, 4500, 3, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.startSecond << " " << c.afterMs);
        if (c.startSecond < 0)
            system.SetUtc(1970, 1, 1, 0, 0, 0);
        else
            system.SetUtc(2026, 12, 16, 10, 20, c.startSecond);
        auto* timer = new OpenSysTimer;
        TimeSubscriber sub;
        clock.Advance(c.afterMs);
        system.AdvanceSeconds(c.clockMoves);
        timer->CheckOscillator();
        EXPECT_EQ(sub.values.size(), c.read ? 1u : 0u);
        EXPECT_EQ(timer->TimeInException(), c.expected);
        delete timer;
    }
}

TEST_F(SysTimerTest, DestroyingTheTimerUnregistersTheAlarm)
{
    TimeSubscriber sub;
    auto* timer = new USysTimer(nullptr, USysTimer::SysTimerId);
    EXPECT_TRUE(timer->UpdateTime());
    timer->Init();
    EXPECT_EQ(sub.values.size(), 3u);
    delete timer;
    UTimeRep left;
    EXPECT_FALSE(UIntChecker::GetMinIntTime(left));
    EXPECT_FALSE(RunAlarm());
    EXPECT_EQ(sub.values.size(), 3u);
    EXPECT_EQ(UObject::GetDestObj(0x1000006), nullptr);
}
