#include "CaptureLogOutput.h"
#include "InterruptTestSupport.h"
#include "UIntChecker.h"
#include "UInterrupt.h"
#include "UInterruptDispatcher.h"
#include "UObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
// An interrupt that notes its calls (by name) and may run extra work.
class NotingInterrupt : public UInterrupt
{
public:
    NotingInterrupt(const char* name, std::vector<std::string>* log) : UInterrupt(name), m_pLog(log) {}

    void Response() override
    {
        if (m_pLog)
            m_pLog->push_back(GetName());
        if (onResponse)
            onResponse(*this);
    }

    std::function<void(NotingInterrupt&)> onResponse;

private:
    std::vector<std::string>* m_pLog;
};

// An object that records the synchronous messages it receives.
class Receiver : public UObject
{
public:
    Receiver(int id) : UObject(nullptr, id) {}
    void HandleSyncMessage(UMessage* m) override { got.push_back(*m); }
    std::vector<UMessage> got;
};

using InterruptTest = SteppedClockTest;
using Log = std::vector<std::string>;
} // namespace

// A 500 ms periodic interrupt registered half-way between two checks is first
// called 500 ms after its registration, then every 500 ms counted from the
// check in which it fell due.
TEST_F(InterruptTest, PeriodicFirstCallOneIntervalAfterRegistration)
{
    Log log;
    NotingInterrupt tick("tick", &log);
    EXPECT_FALSE(UIntChecker::Execute()); // a check at 0 ms (relative)
    clock.Advance(100);
    EXPECT_FALSE(UIntChecker::Execute()); // check at 100
    clock.Advance(50);
    tick.Register(500000, false); // registered at 150, 50 ms after the last check
    EXPECT_TRUE(tick.BeRegistered());

    struct Step
    {
        uint64_t advanceMs;
        bool runs;
    } steps[] = {
        {100, false}, // 250
        {399, false}, // 649: 1 ms before due
        {1, true},    // 650 = registration + 500
        {499, false}, // 1149
        {1, true},    // 1150
        {520, true},  // 1670: late by 20 ms; the lateness is not carried over
        {499, false}, // 2169
        {1, true},    // 2170
    };
    size_t calls = 0;
    for (const Step& s : steps)
    {
        clock.Advance(s.advanceMs);
        EXPECT_EQ(UIntChecker::Execute(), s.runs) << "at " << clock.Ms();
        calls += s.runs ? 1 : 0;
        EXPECT_EQ(log.size(), calls);
        EXPECT_TRUE(tick.BeRegistered());
    }
}

TEST_F(InterruptTest, OneShotRunsOnceAndIsUnregisteredDuringResponse)
{
    Log log;
    NotingInterrupt once("once", &log);
    bool registeredInResponse = true;
    once.onResponse = [&](NotingInterrupt& self) { registeredInResponse = self.BeRegistered(); };
    once.Register(20000, true);
    clock.Advance(19);
    EXPECT_FALSE(UIntChecker::Execute());
    clock.Advance(1);
    EXPECT_TRUE(UIntChecker::Execute());
    EXPECT_FALSE(registeredInResponse);
    EXPECT_FALSE(once.BeRegistered());
    for (int i = 0; i < 5; ++i)
    {
        clock.Advance(20);
        EXPECT_FALSE(UIntChecker::Execute());
    }
    EXPECT_EQ(log, Log{"once"});
    UTimeRep untouched(7, 7);
    EXPECT_FALSE(UIntChecker::GetMinIntTime(untouched));
}

TEST_F(InterruptTest, IntervalZeroRunsAtTheNextCheck)
{
    Log log;
    NotingInterrupt now("now", &log);
    now.Register(0, true);
    EXPECT_TRUE(UIntChecker::Execute());
    EXPECT_EQ(log, Log{"now"});
}

// Interrupts that fall due in one check run one per check, in the order they
// fell due (registration order), and a periodic one that falls due again
// while it still waits is not queued twice.
TEST_F(InterruptTest, DueInterruptsRunOnePerCheckInOrderAndNeverTwice)
{
    Log log;
    NotingInterrupt a("a", &log), b("b", &log), c("c", &log);
    a.Register(10000, false);
    b.Register(10000, false);
    c.Register(30000, true);
    clock.Advance(10);
    EXPECT_TRUE(UIntChecker::Execute()); // a and b due; a runs
    EXPECT_EQ(log, (Log{"a"}));
    clock.Advance(10);
    EXPECT_TRUE(UIntChecker::Execute()); // a due again behind b; b still waits once
    EXPECT_EQ(log, (Log{"a", "b"}));
    EXPECT_TRUE(UIntChecker::Execute()); // no time passed: a from the due list
    EXPECT_EQ(log, (Log{"a", "b", "a"}));
    EXPECT_FALSE(UIntChecker::Execute());
    clock.Advance(10); // 30 ms: a, b and c due in that order
    EXPECT_TRUE(UIntChecker::Execute());
    EXPECT_TRUE(UIntChecker::Execute());
    EXPECT_TRUE(UIntChecker::Execute());
    EXPECT_FALSE(UIntChecker::Execute());
    EXPECT_EQ(log, (Log{"a", "b", "a", "a", "b", "c"}));
}

TEST_F(InterruptTest, ReRegisteringADueInterruptTakesItOutOfTheDueList)
{
    Log log;
    NotingInterrupt a("a", &log), b("b", &log);
    a.Register(10000, false);
    b.Register(10000, false);
    clock.Advance(10);
    EXPECT_TRUE(UIntChecker::Execute()); // a runs, b waits
    b.Register(50000, false);            // restarts b's period
    EXPECT_FALSE(UIntChecker::Execute());
    clock.Advance(49);
    for (int i = 0; i < 6; ++i) // a falls due four times in 49 ms
        UIntChecker::Execute();
    EXPECT_EQ(std::count(log.begin(), log.end(), "b"), 0);
    clock.Advance(1);
    EXPECT_TRUE(UIntChecker::Execute());
    EXPECT_EQ(log.back(), "b");
}

TEST_F(InterruptTest, UnregisterAndDestructionRemovePendingCalls)
{
    Log log;
    NotingInterrupt keep("keep", &log), stop("stop", &log);
    auto* gone = new NotingInterrupt("gone", &log);
    keep.Register(10000, false);
    stop.Register(10000, false);
    gone->Register(10000, false);
    clock.Advance(10);
    EXPECT_TRUE(UIntChecker::Execute()); // keep runs; stop and gone wait
    stop.Unregister();
    EXPECT_FALSE(stop.BeRegistered());
    delete gone; // a pending call must never reach it
    EXPECT_FALSE(UIntChecker::Execute());
    clock.Advance(10);
    EXPECT_TRUE(UIntChecker::Execute());
    EXPECT_FALSE(UIntChecker::Execute());
    EXPECT_EQ(log, (Log{"keep", "keep"}));
    stop.Unregister(); // harmless when not registered
}

TEST_F(InterruptTest, ResetReturnsEveryInterruptToUnregistered)
{
    Log log;
    NotingInterrupt a("a", &log), b("b", &log);
    a.Register(10000, false);
    b.Register(10000, false);
    clock.Advance(10);
    EXPECT_TRUE(UIntChecker::Execute()); // b waits in the due list
    UIntChecker::Reset();
    EXPECT_FALSE(a.BeRegistered());
    EXPECT_FALSE(b.BeRegistered());
    clock.Advance(100);
    EXPECT_FALSE(UIntChecker::Execute());
    EXPECT_EQ(log, Log{"a"});
    // After a reset the interrupts register as new.
    b.Register(5000, true);
    clock.Advance(5);
    EXPECT_TRUE(UIntChecker::Execute());
    EXPECT_EQ(log, (Log{"a", "b"}));
}

namespace
{
// The checker as in a new process, which start-up has not reset yet; left so.
class InterruptNoResetTest : public ::testing::Test
{
protected:
    void SetUp() override { UIntChecker::ResetForTesting(); }
    void TearDown() override { UIntChecker::ResetForTesting(); }
};
} // namespace

TEST_F(InterruptNoResetTest, RegisteringBeforeResetIsReportedAndRegisters)
{
    SteppedClock clock;
    UCommonTimerTestAccess::Initialize(&clock);
    {
        ScopedCaptureLog capture;
        Log log;
        NotingInterrupt early("early", &log);
        early.Register(10000, true);
        EXPECT_EQ(capture.AssertCount("g_bInitIntChecker"), 1);
        EXPECT_TRUE(early.BeRegistered());
        clock.Advance(10);
        EXPECT_TRUE(UIntChecker::Execute());
        EXPECT_EQ(log, Log{"early"});
        UIntChecker::Reset();
        early.Register(10000, true);
        EXPECT_EQ(capture.AssertCount("g_bInitIntChecker"), 1);
    }
    UCommonTimerTestAccess::Initialize(nullptr);
}

TEST_F(InterruptTest, GetMinIntTimeGivesTheSmallestTimeLeft)
{
    Log log;
    UTimeRep out(9, 9);
    EXPECT_FALSE(UIntChecker::GetMinIntTime(out));
    EXPECT_EQ(out.GetSecond(), 9u);
    EXPECT_EQ(out.GetMicroSecond(), 9u);

    NotingInterrupt slow("slow", &log), fast("fast", &log);
    slow.Register(2500000, false);
    fast.Register(300000, false);
    ASSERT_TRUE(UIntChecker::GetMinIntTime(out));
    EXPECT_EQ(out.ToMicrosecond(), 300000u);
    clock.Advance(120);
    EXPECT_FALSE(UIntChecker::Execute());
    ASSERT_TRUE(UIntChecker::GetMinIntTime(out));
    EXPECT_EQ(out.ToMicrosecond(), 180000u);
    fast.Unregister();
    ASSERT_TRUE(UIntChecker::GetMinIntTime(out));
    EXPECT_EQ(out.GetSecond(), 2u);
    EXPECT_EQ(out.GetMicroSecond(), 380000u);
}

// A slow response is logged under its name, also when the interrupt deleted
// itself; the limit is strict (100 ms is not slow).
TEST_F(InterruptTest, SlowResponsesAreLoggedByTheirCopiedName)
{
    struct Case
    {
        const char* name;
        bool deleteSelf;
        uint64_t takesMs;
        const char* expected; // null: nothing logged
    } cases[] = {
        {"Blinker", false, 150, "Interrupt Name:  Blinker;  Time: 150 ms"},
        {"SelfDeleting", true, 250, "Interrupt Name:  SelfDeleting;  Time: 250 ms"},
        {"", false, 101, "Interrupt Name:  NoName Interrupt!;  Time: 101 ms"},
        {"Exact", false, 100, nullptr},
        {"Quick", true, 0, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedCaptureLog capture;
        auto* i = new NotingInterrupt(c.name, nullptr);
        const bool deleteSelf = c.deleteSelf;
        const uint64_t takes = c.takesMs;
        i->onResponse = [this, deleteSelf, takes](NotingInterrupt& self) {
            clock.Advance(takes);
            if (deleteSelf)
                delete &self;
        };
        i->Register(1000, true);
        clock.Advance(1);
        EXPECT_TRUE(UIntChecker::Execute());
        if (!deleteSelf)
            delete i;
        auto lines = capture.LinesOf("zuvavir.status.MsgTime");
        if (c.expected)
        {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].level, "Warn");
            EXPECT_EQ(lines[0].text, c.expected);
        }
        else
        {
            EXPECT_TRUE(lines.empty());
        }
    }
}

// The checker's stopwatch reads the 32-bit millisecond clock: time during
// which the clock wraps to 0 counts towards the due time, and a response
// that runs across the wrap is timed in full.
TEST_F(InterruptTest, TimeAcrossTheClockWrapCounts)
{
    constexpr uint64_t kWrap = uint64_t{1} << 32;
    ScopedCaptureLog capture;
    Log log;
    NotingInterrupt tick("tick", &log);

    clock.Set(kWrap - 40);
    UIntChecker::Reset();
    tick.Register(100000, false);
    clock.Set(60); // 100 ms later
    EXPECT_TRUE(UIntChecker::Execute());
    EXPECT_EQ(log, (Log{"tick"}));

    clock.Set(kWrap - 130);
    UIntChecker::Reset();
    tick.Register(100000, false);
    tick.onResponse = [&](NotingInterrupt&) { clock.Set(120); }; // 150 ms
    clock.Set(kWrap - 30);
    EXPECT_TRUE(UIntChecker::Execute());
    EXPECT_EQ(log, (Log{"tick", "tick"}));
    auto lines = capture.LinesOf("zuvavir.status.MsgTime");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "Interrupt Name:  tick;  Time: 150 ms");
}

TEST_F(InterruptTest, ResponseMayReRegisterOrUnregisterItself)
{
    Log log;
    NotingInterrupt once("again", &log);
    int remaining = 2;
    once.onResponse = [&](NotingInterrupt& self) {
        if (remaining-- > 0)
            self.Register(10000, true);
    };
    once.Register(10000, true);
    for (int i = 0; i < 6; ++i)
    {
        clock.Advance(10);
        UIntChecker::Execute();
    }
    EXPECT_EQ(log, (Log{"again", "again", "again"}));
    EXPECT_FALSE(once.BeRegistered());

    NotingInterrupt periodic("periodic", &log);
    periodic.onResponse = [](NotingInterrupt& self) { self.Unregister(); };
    periodic.Register(10000, false);
    clock.Advance(10);
    EXPECT_TRUE(UIntChecker::Execute());
    EXPECT_FALSE(periodic.BeRegistered());
    clock.Advance(10);
    EXPECT_FALSE(UIntChecker::Execute());
}

// A clock that steps back leaves a registration with more time left than its
// interval; the check reports it and goes on.
TEST_F(InterruptTest, TimeLeftAboveTheIntervalIsReported)
{
    Log log;
    NotingInterrupt i("i", &log);
    clock.Advance(40);
    i.Register(10000, false); // time left 10 + 40 ms
    clock.Set(clock.Ms() - 40);
    ScopedCaptureLog capture;
    EXPECT_FALSE(UIntChecker::Execute());
    EXPECT_EQ(capture.AssertCount("iter->m_nLeftTime<=iter->m_nInterval"), 1);
}

TEST_F(InterruptTest, NamesAndTheirReports)
{
    ScopedCaptureLog capture;
    NotingInterrupt unnamed(nullptr, nullptr);
    EXPECT_EQ(unnamed.GetName(), "");
    unnamed.SetName(std::string("alpha"));
    EXPECT_EQ(unnamed.GetName(), "alpha");
    unnamed.SetName(std::string());
    EXPECT_EQ(unnamed.GetName(), "");
    EXPECT_EQ(capture.AssertCount("!name.empty()"), 1);
    unnamed.SetName("beta");
    EXPECT_EQ(unnamed.GetName(), "beta");
    unnamed.SetName(static_cast<const char*>(nullptr));
    EXPECT_EQ(unnamed.GetName(), "beta");
    unnamed.SetName("");
    EXPECT_EQ(unnamed.GetName(), "");
    EXPECT_EQ(capture.AssertCount("NULL != name && 0 != *name"), 2);
    EXPECT_EQ(capture.AssertCount(), 3);
}

// A copy takes the name but not the registration: only the original is
// entered in the checker, and an assigned interrupt keeps its own entry, so
// no copy or assignment can leave the checker a dangling pointer.
TEST_F(InterruptTest, CopiesShareTheNameNotTheRegistration)
{
    Log log;
    NotingInterrupt original("orig", &log);
    original.Register(10000, false);
    NotingInterrupt copy(original);
    EXPECT_EQ(copy.GetName(), "orig");
    EXPECT_FALSE(copy.BeRegistered());

    auto* target = new NotingInterrupt("target", &log);
    target->Register(10000, false);
    NotingInterrupt idle("idle", &log);
    *target = idle; // name "idle", still registered
    EXPECT_EQ(target->GetName(), "idle");
    EXPECT_TRUE(target->BeRegistered());
    clock.Advance(10);
    EXPECT_TRUE(UIntChecker::Execute());
    EXPECT_TRUE(UIntChecker::Execute());
    EXPECT_EQ(log, (Log{"orig", "idle"}));
    delete target; // its record leaves with it
    clock.Advance(10);
    EXPECT_TRUE(UIntChecker::Execute());
    EXPECT_FALSE(UIntChecker::Execute());
    EXPECT_EQ(log, (Log{"orig", "idle", "orig"}));
}

TEST_F(InterruptTest, DispatcherSendsItsMessageWhenDue)
{
    Receiver receiver(0x1000321);
    UInterruptDispatcher d(0x1000321, 0x1002001, 0x12345, -2);
    EXPECT_EQ(d.GetName(), "");
    d.Register(10000, false);
    clock.Advance(10);
    EXPECT_TRUE(UIntChecker::Execute());
    ASSERT_EQ(receiver.got.size(), 1u);
    EXPECT_EQ(receiver.got[0].Message, 0x1002001);
    EXPECT_EQ(receiver.got[0].WParam, static_cast<int16_t>(0x2345)); // sent as 16 bits
    EXPECT_EQ(receiver.got[0].LParam, -2LL);                          // sign-extended
    EXPECT_EQ(receiver.got[0].ReceiverObject(), &receiver);
    EXPECT_NE(receiver.got[0].Sender, nullptr); // a temporary sender, gone now

    d.SetReceiver(0x1000321, 0x1002002, 7, 300);
    clock.Advance(10);
    EXPECT_TRUE(UIntChecker::Execute());
    ASSERT_EQ(receiver.got.size(), 2u);
    EXPECT_EQ(receiver.got[1].Message, 0x1002002);
    EXPECT_EQ(receiver.got[1].WParam, 7);
    EXPECT_EQ(receiver.got[1].LParam, 300);
}

TEST_F(InterruptTest, DispatcherReportsBadTargetsAndSendsAllTheSame)
{
    struct Case
    {
        int receiverId, message;
        bool objectExists;
        int asserts;
    } cases[] = {
        {0x1000322, 0x1002001, false, 0}, // nobody has the id: nothing received, no report
        {0x1000322, 0x1002001, true, 0},
        {0x1000322, 0, true, 1},
        {0x1000322, -5, true, 1},
        {-1, 0x1002001, false, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        ScopedCaptureLog capture;
        Receiver* target = c.objectExists ? new Receiver(c.receiverId) : nullptr;
        UInterruptDispatcher d;
        d.SetReceiver(c.receiverId, c.message, 1, 1);
        d.Register(0, true);
        EXPECT_TRUE(UIntChecker::Execute());
        EXPECT_EQ(capture.AssertCount("Message>0 && 0<=Receiver"), c.asserts);
        if (target)
        {
            // Sent all the same: the object with the id receives it.
            ASSERT_EQ(target->got.size(), 1u);
            EXPECT_EQ(target->got[0].Message, c.message);
        }
        delete target;
    }
}

TEST_F(InterruptTest, DispatcherCopiesKeepTheTarget)
{
    UInterruptDispatcher a(5, 6, 7, 8);
    a.SetName("disp");
    UInterruptDispatcher b(a);
    EXPECT_EQ(b.GetReceiver(), 5);
    EXPECT_EQ(b.GetMessage(), 6);
    EXPECT_EQ(b.GetWParam(), 7);
    EXPECT_EQ(b.GetLParam(), 8);
    EXPECT_EQ(b.GetName(), "disp");
    UInterruptDispatcher c;
    EXPECT_EQ(c.GetReceiver(), 0);
    EXPECT_EQ(c.GetMessage(), 0);
    c = a;
    EXPECT_EQ(c.GetMessage(), 6);
}
