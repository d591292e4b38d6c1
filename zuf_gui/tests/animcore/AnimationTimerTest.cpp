#include "AnimationTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "UAbstractAnimation.h"
#include "UAnimationTimer.h"
#include "UAnimationTimerInterrupt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
// An animation that notes every time it is given and every state change.
class NotingAnimation : public UAbstractAnimation
{
public:
    void UpdateCurrentTime(int t) override
    {
        times.push_back(t);
        if (onTime)
            onTime(t);
    }
    void UpdateState(State n, State o) override { states.push_back(std::to_string(o) + ">" + std::to_string(n)); }
    void UpdateDirection(Direction d) override { directions.push_back(d); }

    std::vector<int> times;
    std::vector<std::string> states;
    std::vector<Direction> directions;
    std::function<void(int)> onTime;
};

bool Listed(const UAbstractAnimation& a)
{
    const auto& list = a.GetAnimationTimer()->GetAnimations();
    return std::find(list.begin(), list.end(), &a) != list.end();
}

class AnimationTimerTest : public animtest::AnimationClockTest
{
};
} // namespace

// The life of one animation on its own timer, case by case: the times it is
// given, the state it ends in and whether it is still in its timer's list.
TEST_F(AnimationTimerTest, StepsAnimationsThroughTheirLife)
{
    using A = UAbstractAnimation;
    struct Case
    {
        const char* name;
        int total;
        int interval;
        std::function<void(NotingAnimation&, AnimationTimerTest&)> script;
        std::vector<int> times;
        A::State endState;
        bool listed;
    };
    const Case cases[] = {
        {"forward to a clamped end", 200000, 30000,
         [](NotingAnimation& a, AnimationTimerTest& t) {
             a.Start(A::KeepWhenStopped);
             t.Ticks(10, 30000);
         },
         {30000, 60000, 90000, 120000, 150000, 180000, 200000}, A::Stopped, false},
        {"total time 0 stays running", 0, 30000,
         [](NotingAnimation& a, AnimationTimerTest& t) {
             a.Start(A::KeepWhenStopped);
             t.Ticks(4, 30000);
         },
         {}, A::Running, true},
        {"backward to 0", 100000, 30000,
         [](NotingAnimation& a, AnimationTimerTest& t) {
             a.SetDirection(A::Backward);
             a.Start(A::KeepWhenStopped);
             t.Ticks(6, 30000);
         },
         {70000, 40000, 10000, 0}, A::Stopped, false},
        {"pause then start goes on from the paused time", 200000, 50000,
         [](NotingAnimation& a, AnimationTimerTest& t) {
             a.Start(A::KeepWhenStopped);
             t.Ticks(2);
             a.Pause();
             t.Ticks(3);
             a.Start(A::KeepWhenStopped);
             t.Ticks(1);
         },
         {50000, 100000, 150000}, A::Running, true},
        {"stop then start begins again", 200000, 50000,
         [](NotingAnimation& a, AnimationTimerTest& t) {
             a.Start(A::KeepWhenStopped);
             t.Ticks(2);
             a.Stop();
             t.Ticks(2);
             a.Start(A::KeepWhenStopped);
             t.Ticks(1);
         },
         {50000, 100000, 50000}, A::Running, true},
        {"SetDirection while running drives it to its end", 200000, 50000,
         [](NotingAnimation& a, AnimationTimerTest& t) {
             a.Start(A::KeepWhenStopped);
             t.Ticks(1);
             a.SetDirection(A::Backward);
             EXPECT_TRUE(a.GetAnimationTimer()->IsInterruptRegistered());
             EXPECT_EQ(a.directions, std::vector<A::Direction>{A::Backward});
             t.Ticks(2);
         },
         {50000, 0}, A::Stopped, false},
        {"SetTotalTime while running drives it to its end", 200000, 50000,
         [](NotingAnimation& a, AnimationTimerTest& t) {
             a.Start(A::KeepWhenStopped);
             t.Ticks(1);
             a.SetTotalTime(90000);
             EXPECT_TRUE(a.GetAnimationTimer()->IsInterruptRegistered());
             t.Ticks(2);
         },
         {50000, 90000}, A::Stopped, false},
        {"resume after pause", 100000, 50000,
         [](NotingAnimation& a, AnimationTimerTest& t) {
             a.Start(A::KeepWhenStopped);
             t.Ticks(1);
             a.SetPaused(true);
             t.Ticks(1);
             a.SetPaused(false);
             t.Ticks(2);
         },
         {50000, 100000}, A::Stopped, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NotingAnimation a;
        a.SetTotalTime(c.total);
        a.GetAnimationTimer()->SetInterval(c.interval);
        c.script(a, *this);
        EXPECT_EQ(a.times, c.times);
        EXPECT_EQ(a.GetState(), c.endState);
        EXPECT_EQ(Listed(a), c.listed);
        EXPECT_EQ(a.GetHasRegisteredTimer(), c.listed);
    }
}

// Each state change is announced once with the old and the new state; a
// stop from pause does not leave the list again.
TEST_F(AnimationTimerTest, AnnouncesStateChanges)
{
    NotingAnimation a;
    a.SetTotalTime(100000);
    a.Start(UAbstractAnimation::DeleteWhenStopped);
    EXPECT_TRUE(a.GetDeleteWhenStopped());
    a.Pause();
    a.Pause();
    a.Resume();
    a.Stop();
    a.Stop();
    a.Start(UAbstractAnimation::KeepWhenStopped);
    EXPECT_FALSE(a.GetDeleteWhenStopped());
    Ticks(2);
    EXPECT_EQ(a.states, (std::vector<std::string>{"0>2", "2>1", "1>2", "2>0", "0>2", "2>0"}));
}

// Registering twice keeps one entry, moved to the end of the list.
TEST_F(AnimationTimerTest, DoubleRegistrationKeepsOneEntryAtTheEnd)
{
    UAnimationTimer shared;
    NotingAnimation a, b;
    a.SetAnimationTimer(&shared);
    b.SetAnimationTimer(&shared);
    a.RegisterAnimation();
    b.RegisterAnimation();
    a.RegisterAnimation();
    EXPECT_EQ(shared.GetAnimations(), (std::vector<UAbstractAnimation*>{&b, &a}));
    a.UnRegisterAnimation();
    EXPECT_EQ(shared.GetAnimations(), (std::vector<UAbstractAnimation*>{&b}));
    EXPECT_FALSE(a.GetHasRegisteredTimer());
}

// A shared timer steps every listed animation; one that ends leaves the list
// and the one moved into its place waits for the next tick.
TEST_F(AnimationTimerTest, SharedTimerStepsInListOrder)
{
    UAnimationTimer shared;
    NotingAnimation shortOne, longOne;
    for (NotingAnimation* a : {&shortOne, &longOne})
    {
        a->SetAnimationTimer(&shared);
        a->SetTotalTime(a == &shortOne ? 50000 : 200000);
    }
    shortOne.Start(UAbstractAnimation::KeepWhenStopped);
    longOne.Start(UAbstractAnimation::KeepWhenStopped);
    Ticks(1);
    EXPECT_EQ(shortOne.times, std::vector<int>{50000});
    EXPECT_TRUE(longOne.times.empty());
    Ticks(1);
    EXPECT_EQ(longOne.times, std::vector<int>{50000});
    EXPECT_EQ(shared.GetAnimations(), (std::vector<UAbstractAnimation*>{&longOne}));
}

// The timer's interrupt is registered once, named, repeating; stopping the
// timer unregisters it; the destructor leaves no animation marked.
TEST_F(AnimationTimerTest, TimerInterruptRegistration)
{
    auto* timer = new UAnimationTimer;
    EXPECT_EQ(timer->GetInterval(), 50000);
    EXPECT_TRUE(timer->IsPeriodic());
    EXPECT_EQ(timer->GetInterrupt()->GetName(), "UAnimationTimerInterrupt");
    timer->StartTimer();
    timer->StartTimer();
    EXPECT_TRUE(timer->GetInterrupt()->BeRegistered());
    timer->StopTimer();
    EXPECT_FALSE(timer->GetInterrupt()->BeRegistered());
    EXPECT_FALSE(timer->IsInterruptRegistered());

    NotingAnimation a;
    a.SetAnimationTimer(timer);
    a.RegisterAnimation();
    delete timer;
    EXPECT_FALSE(a.GetHasRegisteredTimer());
    // The animation must not use the deleted timer: give it its own again.
    a.UseOwnAnimationTimer();
    EXPECT_FALSE(a.IsTimerExternal());
}

// An animation that owns its timer ends the timer's interrupt at OnEnd.
TEST_F(AnimationTimerTest, OnEndStopsTheTimer)
{
    NotingAnimation a;
    a.SetTotalTime(100000);
    a.Start(UAbstractAnimation::KeepWhenStopped);
    a.OnEnd();
    EXPECT_FALSE(a.GetAnimationTimer()->IsInterruptRegistered());
    EXPECT_EQ(a.times, std::vector<int>{100000});
    EXPECT_EQ(a.GetState(), UAbstractAnimation::Stopped);
}

// A non-positive interval is reported and keeps the one set.
TEST_F(AnimationTimerTest, RefusesNonPositiveInterval)
{
    ScopedAssertRecorder asserts;
    UAnimationTimer timer;
    timer.SetInterval(30000);
    timer.SetInterval(0);
    timer.SetInterval(-5);
    EXPECT_EQ(timer.GetInterval(), 30000);
    EXPECT_EQ(asserts.Count(), 2u);
}

// Deleting an animation listed in a timer it does not own takes it out of
// the list: later ticks and the timer's destruction touch only live ones.
TEST_F(AnimationTimerTest, DeletedAnimationLeavesAForeignTimer)
{
    auto* shared = new UAnimationTimer;
    auto* gone = new NotingAnimation;
    NotingAnimation stays;
    for (NotingAnimation* a : {gone, &stays})
    {
        a->SetAnimationTimer(shared);
        a->SetTotalTime(200000);
        a->Start(UAbstractAnimation::KeepWhenStopped);
    }
    Ticks(1);
    delete gone;
    EXPECT_EQ(shared->GetAnimations(), (std::vector<UAbstractAnimation*>{&stays}));
    Ticks(1);
    EXPECT_EQ(stays.times, (std::vector<int>{50000, 100000}));
    delete shared;
    stays.UseOwnAnimationTimer();
}

// An animation deleted inside its own step (a receiver of its end drops it)
// and a timer deleted that way end the tick without touching freed memory.
TEST_F(AnimationTimerTest, DeletionDuringATick)
{
    {
        UAnimationTimer shared;
        auto* first = new NotingAnimation;
        NotingAnimation second;
        for (NotingAnimation* a : {first, &second})
        {
            a->SetAnimationTimer(&shared);
            a->SetTotalTime(100000);
            a->Start(UAbstractAnimation::KeepWhenStopped);
        }
        first->onTime = [first](int) { delete first; };
        Ticks(1);
        // The second moved into the first's place and waits a tick.
        EXPECT_TRUE(second.times.empty());
        Ticks(1);
        EXPECT_EQ(second.times, std::vector<int>{50000});
    }
    {
        auto* owner = new NotingAnimation;
        owner->SetTotalTime(100000);
        owner->onTime = [owner](int) { delete owner; };
        owner->Start(UAbstractAnimation::KeepWhenStopped);
        Ticks(2);
    }
}
