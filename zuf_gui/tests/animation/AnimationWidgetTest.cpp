#include "CommonTimerTestAccess.h"
#include "KernelTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "SteppedClock.h"
#include "UAbstractAnimationWidgetItem.h"
#include "UAbstractAnimationWidgetManager.h"
#include "UAnimationWidgetControlCenter.h"
#include "UIntChecker.h"
#include "URectView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
using WidgetLog = std::vector<std::string>;

// A widget that notes its animated showing and hiding.
class AnimWidgetView : public URectView
{
public:
    AnimWidgetView(std::string name, WidgetLog* log)
        : URectView(nullptr, 0, 0, 0, 20, 10), m_Name(std::move(name)), m_pLog(log)
    {
    }
    void OnAnimShow() override { m_pLog->push_back("show " + m_Name); }
    void OnAnimHide() override { m_pLog->push_back("hide " + m_Name); }

private:
    std::string m_Name;
    WidgetLog* m_pLog;
};

// An item over a named widget; the widget lives as long as the item.
struct WidgetAndItem
{
    WidgetAndItem(const std::string& name, WidgetLog* log) : view(name, log), item(&view) {}
    AnimWidgetView view;
    UAbstractAnimationWidgetItem item;
};

// The test's thread is the main task, a stepped clock drives the interrupt
// checker, and the checker starts empty.
class AnimationWidgetTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        UCommonTimerTestAccess::Initialize(&clock);
        UIntChecker::Reset();
    }
    void TearDown() override
    {
        UIntChecker::Reset();
        UCommonTimerTestAccess::Initialize(nullptr);
        MainTaskTest::TearDown();
    }

    // Steps the clock in 10 ms checks, for at most limitMs, until the log
    // holds the entry; the time since the start at which it appeared, or -1.
    int64_t MsUntil(const WidgetLog& log, const std::string& entry, uint64_t limitMs)
    {
        const uint64_t start = clock.Ms();
        while (clock.Ms() - start <= limitMs)
        {
            if (std::find(log.begin(), log.end(), entry) != log.end())
                return static_cast<int64_t>(clock.Ms() - start);
            clock.Advance(10);
            UIntChecker::Execute();
        }
        return -1;
    }

    // Steps the clock by ms in 10 ms checks.
    void RunFor(uint64_t ms)
    {
        for (uint64_t done = 0; done < ms; done += 10)
        {
            clock.Advance(10);
            UIntChecker::Execute();
        }
    }

    SteppedClock clock;
};

size_t WidgetRegisteredCount(const UAbstractAnimationWidgetItem* item)
{
    const auto& items = UAbstractAnimationWidgetManager::Instance()->Items();
    return static_cast<size_t>(std::count(items.begin(), items.end(), item));
}
} // namespace

// Left alone, a shown widget hides itself after the auto-hide time: 6 s by
// default, the set number of seconds otherwise; hidden once only.
TEST_F(AnimationWidgetTest, HidesItselfAfterTheAutoHideTime)
{
    struct Case
    {
        int setSeconds; // 0: keep the default
        int64_t hideAtMs;
    } cases[] = {{0, 6000}, {2, 2000}, {1, 1000}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.setSeconds);
        WidgetLog log;
        WidgetAndItem a("A", &log);
        if (c.setSeconds != 0)
            a.item.SetInterruptTime(c.setSeconds);
        a.item.ShowAnimationWidget();
        EXPECT_EQ(MsUntil(log, "hide A", 20000), c.hideAtMs);
        // Nothing more happens afterwards.
        for (int i = 0; i < 100; ++i)
        {
            clock.Advance(100);
            UIntChecker::Execute();
        }
        EXPECT_EQ(log, (WidgetLog{"show A", "hide A"}));
    }
}

// The time set while shown counts from the next show or restart only.
TEST_F(AnimationWidgetTest, NewTimeCountsFromTheNextRestart)
{
    WidgetLog log;
    WidgetAndItem a("A", &log);
    a.item.ShowAnimationWidget();
    a.item.SetInterruptTime(2);
    EXPECT_EQ(a.item.GetInterruptTime(), 2000000u);
    clock.Advance(3000);
    UIntChecker::Execute();
    EXPECT_EQ(log, (WidgetLog{"show A"}));
    a.item.ReStartInterrupt(); // at 3 s: 2 s from now
    EXPECT_EQ(MsUntil(log, "hide A", 10000), 2000);
}

// A restart 5 s after showing moves the hiding to 11 s after showing.
TEST_F(AnimationWidgetTest, RestartDelaysTheHiding)
{
    WidgetLog log;
    WidgetAndItem a("A", &log);
    a.item.ShowAnimationWidget();
    RunFor(5000);
    EXPECT_EQ(log, (WidgetLog{"show A"}));
    a.item.ReStartInterrupt();
    EXPECT_EQ(5000 + MsUntil(log, "hide A", 10000), 11000);
    EXPECT_EQ(log, (WidgetLog{"show A", "hide A"}));
}

// Showing B while A is shown hides A first, then shows B (the hidden B
// was asked to hide again when A was shown); B alone then runs its
// auto-hide time.
TEST_F(AnimationWidgetTest, ShowingOneHidesTheOthers)
{
    WidgetLog log;
    WidgetAndItem a("A", &log);
    WidgetAndItem b("B", &log);
    a.item.ShowAnimationWidget();
    EXPECT_EQ(log, (WidgetLog{"hide B", "show A"}));
    RunFor(1000);
    log.clear();
    b.item.ShowAnimationWidget();
    EXPECT_EQ(log, (WidgetLog{"hide A", "show B"}));
    // A's auto-hide time was stopped with its hiding: only B hides, 6 s after
    // its showing.
    log.clear();
    EXPECT_EQ(MsUntil(log, "hide B", 20000), 6000);
    RunFor(10000);
    EXPECT_EQ(log, (WidgetLog{"hide B"}));
}

// A modal dialog opening hides every registered item, the hidden ones too,
// in registration order; other publications leave them alone.
TEST_F(AnimationWidgetTest, ModalDialogOpeningHidesAll)
{
    WidgetLog log;
    WidgetAndItem a("A", &log);
    WidgetAndItem b("B", &log);
    WidgetAndItem c("C", &log);
    UAnimationWidgetControlCenter centre(nullptr, 0);
    UObject publisher(nullptr, 0);
    b.item.ShowAnimationWidget();
    log.clear();

    publisher.PublishMessage(0x1000053, 0, 0);
    EXPECT_TRUE(log.empty());
    publisher.PublishMessage(UAnimationWidgetControlCenter::PUB_MODAL_DIALOG_OPENS, 0, 0x1234);
    EXPECT_EQ(log, (WidgetLog{"hide A", "hide B", "hide C"}));

    // B's auto-hide time went with it.
    log.clear();
    clock.Advance(7000);
    UIntChecker::Execute();
    EXPECT_TRUE(log.empty());
}

// The same item registered twice is reported and kept once; unregistering
// removes it, and a null item is ignored.
TEST_F(AnimationWidgetTest, DoubleRegistrationKeptOnce)
{
    ScopedAssertRecorder asserts;
    WidgetLog log;
    auto a = std::make_unique<WidgetAndItem>("A", &log);
    UAbstractAnimationWidgetManager* manager = UAbstractAnimationWidgetManager::Instance();
    EXPECT_EQ(WidgetRegisteredCount(&a->item), 1u);
    manager->RegisterAnimationWidgetItem(&a->item);
    EXPECT_EQ(WidgetRegisteredCount(&a->item), 1u);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"false"}));

    // One hide for the item, however often it was registered.
    manager->HideAllElement();
    EXPECT_EQ(log, (WidgetLog{"hide A"}));

    manager->UnRegisterAnimationWidgetItem(nullptr);
    const UAbstractAnimationWidgetItem* gone = &a->item;
    a.reset();
    EXPECT_EQ(WidgetRegisteredCount(gone), 0u);
}

// An item deleted while shown takes its auto-hide time with it.
TEST_F(AnimationWidgetTest, DeletedItemLeavesNothingBehind)
{
    WidgetLog log;
    auto a = std::make_unique<WidgetAndItem>("A", &log);
    a->item.ShowAnimationWidget();
    a.reset();
    clock.Advance(7000);
    EXPECT_FALSE(UIntChecker::Execute());
    EXPECT_EQ(log, (WidgetLog{"show A"}));
}

// An item without a widget reports it and neither shows nor hides anything;
// it still takes part in the hiding of the others.
TEST_F(AnimationWidgetTest, ItemWithoutWidgetIsReported)
{
    ScopedAssertRecorder asserts;
    WidgetLog log;
    WidgetAndItem a("A", &log);
    UAbstractAnimationWidgetItem empty(nullptr);
    a.item.ShowAnimationWidget();
    empty.ShowAnimationWidget();
    EXPECT_EQ(log, (WidgetLog{"show A", "hide A"}));
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"NULL != m_pObject", "NULL != m_pObject"}));
}

// A widget whose hiding deletes another item (registered after it) does
// not break the walk over the items: the deleted one is skipped.
TEST_F(AnimationWidgetTest, HidingThatDeletesAnotherItemIsSafe)
{
    class Killer : public URectView
    {
    public:
        Killer(std::unique_ptr<WidgetAndItem>* target, WidgetLog* log)
            : URectView(nullptr, 0, 0, 0, 5, 5), m_pTarget(target), m_pLog(log)
        {
        }
        void OnAnimHide() override
        {
            m_pLog->push_back("hide K");
            m_pTarget->reset();
        }

    private:
        std::unique_ptr<WidgetAndItem>* m_pTarget;
        WidgetLog* m_pLog;
    };

    WidgetLog log;
    std::unique_ptr<WidgetAndItem> victim;
    Killer killerView(&victim, &log);
    UAbstractAnimationWidgetItem killer(&killerView);
    victim = std::make_unique<WidgetAndItem>("V", &log);
    WidgetAndItem last("L", &log);
    UAbstractAnimationWidgetManager::Instance()->HideAllElement();
    EXPECT_EQ(log, (WidgetLog{"hide K", "hide L"}));
    EXPECT_EQ(victim, nullptr);
}
