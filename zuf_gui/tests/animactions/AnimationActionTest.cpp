/*
 * Drives animation actions with the fixture's clock and checks the order of their callbacks, their
 * finish messages, the factory's numbers and the choice of strategy. SetUp registers a creator
 * under a spare number, Make builds an animation whose action logs its callbacks, Ticks moves time
 * on, and the tests compare the log with a written-out sequence. The finish recorder is a second
 * witness: it notes the action address that a finish message carries, and can run a hook at that
 * moment, which one test uses to delete the animation from inside the message.
 */
#include "AnimationTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "UAbstractAnimationAction.h"
#include "UAbstractAnimationActionCreator.h"
#include "UAbstractSportAnimationAction.h"
#include "UAnimationAccelerateSportStrategy.h"
#include "UAnimationActionCreatorFactory.h"
#include "UAnimationDecelerateSportStrategy.h"
#include "UAnimationTimer.h"
#include "UAnimationUniformSpeedSportStrategy.h"
#include "UBottomMoveInAnimationAction.h"
#include "UBottomMoveOutAnimationAction.h"
#include "UImageChangeAnimationAction.h"
#include "ULeftMoveInAnimationAction.h"
#include "ULeftMoveOutAnimationAction.h"
#include "UMovePosiAnimationAction.h"
#include "UMovePosiAnimationActionForTouchPad.h"
#include "URightMoveInAnimationAction.h"
#include "URightMoveOutAnimationAction.h"
#include "UTopMoveInAnimationAction.h"
#include "UTopMoveOutAnimationAction.h"
#include "UVariantAnimation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
// An action that notes what happens to it, in order.
class NotingAction : public UAbstractSportAnimationAction
{
public:
    // The time is part of the entry, so a missing, repeated or misplaced frame shows up in the
    // comparison.
    void UpdateFrame() override { log.push_back("frame " + std::to_string(m_CurrentTime)); }
    void OnFinish() override { log.push_back("finish"); }
    void OnFirstFrame() override { log.push_back("first"); }
    void OnFinished() override { log.push_back("finished"); }

    std::vector<std::string> log;
};

// Lies outside the numbers in the FactoryNumbers table, so the registration in SetUp does not
// disturb that test.
constexpr int kTestActionNumber = 100;

// Makes noting actions and can tell of its own destruction: the flag belongs to the caller, is set
// in the destructor and must outlive the creator. The default null pointer means that nobody asks.
class NotingCreator : public UAbstractAnimationActionCreator
{
public:
    explicit NotingCreator(bool* deleted = nullptr) : m_pDeleted(deleted) {}
    ~NotingCreator() override
    {
        if (m_pDeleted != nullptr)
            *m_pDeleted = true;
    }
    UAbstractAnimationAction* Creator() override { return new NotingAction; }

private:
    bool* m_pDeleted;
};

class AnimationActionTest : public animtest::AnimationClockTest
{
protected:
    void SetUp() override
    {
        AnimationClockTest::SetUp();
        // The factory takes over the creator and deletes it when the number is registered again,
        // so no pointer is kept here.
        UAnimationActionCreatorFactory::Instance()->RegisterAnimationActionCreator(kTestActionNumber,
                                                                                  new NotingCreator);
        finishes = std::make_unique<animtest::FinishRecorder>();
    }
    void TearDown() override
    {
        finishes.reset();
        UAnimationActionCreatorFactory::ResetForTesting();
        AnimationClockTest::TearDown();
    }

    // A new animation with a noting action of that total and interval.
    UVariantAnimation* Make(int total, int interval)
    {
        auto* animation = new UVariantAnimation;
        auto* action = static_cast<NotingAction*>(
            animation->CreatAnimationAction(static_cast<AnimationActionType>(kTestActionNumber)));
        action->SetTotalTime(total);
        action->SetInterval(interval);
        return animation;
    }
    static NotingAction* ActionOf(UVariantAnimation* animation)
    {
        return static_cast<NotingAction*>(animation->GetAnimationAction());
    }

    std::unique_ptr<animtest::FinishRecorder> finishes;
};

std::vector<std::string> Frames(int from, int to, int step)
{
    std::vector<std::string> out;
    // Both ends count: from 50000 to 1000000 in steps of 50000 gives 20 entries.
    for (int t = from; t <= to; t += step)
        out.push_back("frame " + std::to_string(t));
    return out;
}
} // namespace

// 1000000 us at 50000 us a tick: twenty frames, the first-frame step after
// the first one, the finish after the last, one finish message with the
// action; the animation's timer takes the action's interval.
TEST_F(AnimationActionTest, TwentyFramesThenTheFinish)
{
    std::unique_ptr<UVariantAnimation> animation(Make(1000000, 50000));
    NotingAction* action = ActionOf(animation.get());
    animation->Start(UAbstractAnimation::KeepWhenStopped);
    EXPECT_TRUE(action->IsRunning());
    EXPECT_EQ(animation->GetTotalTime(), 1000000);
    EXPECT_EQ(animation->GetAnimationTimer()->GetInterval(), 50000);
    // Twenty ticks would do; the other five show that a finished action gets no more frames.
    Ticks(25);
    std::vector<std::string> expected = Frames(50000, 1000000, 50000);
    // Index 1 puts the step between "frame 50000" and "frame 100000".
    expected.insert(expected.begin() + 1, "first");
    expected.push_back("finish");
    expected.push_back("finished");
    EXPECT_EQ(action->log, expected);
    EXPECT_FALSE(action->IsRunning());
    // The message carries the action's address as a number; comparing the whole list also rules
    // out a second message.
    EXPECT_EQ(finishes->published, std::vector<long long>{reinterpret_cast<long long>(action)});
    EXPECT_EQ(animation->GetState(), UAbstractAnimation::Stopped);
}

// Without an interval of its own the action is driven by the timer's.
TEST_F(AnimationActionTest, ActionTakesTheTimerInterval)
{
    // Make is not used because it would set an interval, the very thing left out here.
    auto* animation = new UVariantAnimation;
    auto* action = static_cast<NotingAction*>(
        animation->CreatAnimationAction(static_cast<AnimationActionType>(kTestActionNumber)));
    action->SetTotalTime(100000);
    animation->Start(UAbstractAnimation::KeepWhenStopped);
    EXPECT_EQ(action->GetInterval(), UAnimationTimer::DefaultInterval);
    Ticks(2);
    // The total of 100000 is two default steps of 50000, so the second tick is also the last.
    EXPECT_EQ(action->log, (std::vector<std::string>{"frame 50000", "first", "frame 100000", "finish", "finished"}));
    delete animation;
}

// A total time of 0: the one step draws, finishes and announces, without a
// first-frame step; started in an animation, that step comes at once, since
// the timer gives an animation with nothing left to do no tick.
TEST_F(AnimationActionTest, TotalTimeZero)
{
    // Driven by hand, without an animation or the clock: the single SetCurrentTime(0) already
    // reaches the total of 0.
    NotingAction direct;
    direct.SetTotalTime(0);
    direct.Start();
    direct.SetCurrentTime(0);
    EXPECT_EQ(direct.log, (std::vector<std::string>{"frame 0", "finish", "finished"}));

    std::unique_ptr<UVariantAnimation> animation(Make(0, 50000));
    animation->Start(UAbstractAnimation::KeepWhenStopped);
    // Compared before any tick, so the whole sequence must have come from Start.
    EXPECT_EQ(ActionOf(animation.get())->log, (std::vector<std::string>{"frame 0", "finish", "finished"}));
    EXPECT_EQ(animation->GetState(), UAbstractAnimation::Stopped);
    EXPECT_EQ(finishes->CountOf(ActionOf(animation.get())), 1);
    Ticks(3);
    EXPECT_EQ(ActionOf(animation.get())->log.size(), 3u);
}

// Stopping a running action finishes it: OnFinish first only when it is to
// finish on stop; deleting the animation stops its action.
TEST_F(AnimationActionTest, StopFinishesARunningAction)
{
    for (bool finishOnStop : {false, true})
    {
        SCOPED_TRACE(finishOnStop);
        finishes->published.clear();
        auto* animation = Make(1000000, 50000);
        NotingAction* action = ActionOf(animation);
        action->SetFinishOnStop(finishOnStop);
        animation->Start(UAbstractAnimation::KeepWhenStopped);
        // One tick leaves the action at 50000 of 1000000, far from its natural end, so the finish
        // seen below comes from Stop.
        Ticks(1);
        action->log.clear();
        action->Stop();
        const std::vector<std::string> expected =
            finishOnStop ? std::vector<std::string>{"finish", "finished"} : std::vector<std::string>{"finished"};
        EXPECT_EQ(action->log, expected);
        EXPECT_FALSE(action->IsRunning());
        // Stopped already: the deletion announces nothing more.
        delete animation;
        EXPECT_EQ(finishes->published.size(), 1u);
    }
    finishes->published.clear();
    auto* running = Make(1000000, 50000);
    running->Start(UAbstractAnimation::KeepWhenStopped);
    Ticks(1);
    // Taken before the deletion, after which the animation can no longer be asked; from then on
    // only the number is compared.
    const long long address = reinterpret_cast<long long>(running->GetAnimationAction());
    delete running;
    EXPECT_EQ(finishes->published, std::vector<long long>{address});
    // Never started, so Stop has nothing to finish and makes no callback.
    NotingAction idle;
    idle.Stop();
    EXPECT_TRUE(idle.log.empty());
}

// A receiver of the finish message that deletes the animation ends the
// tick without touching what it deleted.
TEST_F(AnimationActionTest, ReceiverDeletesTheFinishedAnimation)
{
    UVariantAnimation* animation = Make(100000, 50000);
    // The pointer is cleared before the deletion, so a second message arriving during it would
    // delete null, which does nothing, instead of the same animation twice.
    finishes->onFinish = [&](long long) {
        UVariantAnimation* gone = animation;
        animation = nullptr;
        delete gone;
    };
    animation->Start(UAbstractAnimation::KeepWhenStopped);
    // At 50000 a tick the total of 100000 is reached in the second tick; the third runs with the
    // animation gone.
    Ticks(3);
    EXPECT_EQ(animation, nullptr);
    EXPECT_EQ(finishes->published.size(), 1u);
}

// The factory makes the actions the animation systems ask for; other
// numbers give nothing; a second creator under a number deletes the first.
TEST_F(AnimationActionTest, FactoryNumbers)
{
    struct Case
    {
        int number;
        // Null where the factory is expected to make nothing: the gap at 9 and 10, and 0 and 14
        // just outside the ends.
        const std::type_info* type;
    } cases[] = {
        {1, &typeid(ULeftMoveInAnimationAction)},    {2, &typeid(ULeftMoveOutAnimationAction)},
        {3, &typeid(URightMoveInAnimationAction)},   {4, &typeid(URightMoveOutAnimationAction)},
        {5, &typeid(UBottomMoveInAnimationAction)},  {6, &typeid(UBottomMoveOutAnimationAction)},
        {7, &typeid(UTopMoveInAnimationAction)},     {8, &typeid(UTopMoveOutAnimationAction)},
        {11, &typeid(UMovePosiAnimationAction)},     {12, &typeid(UMovePosiAnimationActionForTouchPad)},
        {13, &typeid(UImageChangeAnimationAction)},  {0, nullptr},
        {9, nullptr},                                {10, nullptr},
        {14, nullptr},
    };
    UAnimationActionCreatorFactory* factory = UAnimationActionCreatorFactory::Instance();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.number);
        std::unique_ptr<UAbstractAnimationAction> action(factory->CreateAnimationAction(c.number));
        // Ends the test when only one of the two is null, since the comparison below dereferences
        // the type for any action made.
        ASSERT_EQ(action != nullptr, c.type != nullptr);
        if (action)
        {
            const UAbstractAnimationAction& made = *action;
            // typeid on a reference to a polymorphic object gives the object's own class, so a
            // class derived from the expected one fails here, where a dynamic_cast would let it
            // pass.
            EXPECT_EQ(typeid(made), *c.type);
        }
    }
    bool firstDeleted = false;
    // This replaces the creator from SetUp; the next call then replaces this one, which sets the
    // flag.
    factory->RegisterAnimationActionCreator(kTestActionNumber, new NotingCreator(&firstDeleted));
    factory->RegisterAnimationActionCreator(kTestActionNumber, new NotingCreator);
    EXPECT_TRUE(firstDeleted);

    ScopedAssertRecorder asserts;
    UVariantAnimation empty;
    // Number 9 has no creator, so the animation gets no action and reports the failed condition by
    // its text.
    EXPECT_EQ(empty.CreatAnimationAction(static_cast<AnimationActionType>(9)), nullptr);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"NULL != m_AnimationAction"});
    asserts.Clear();
}

// The strategy type: 0 accelerating, 1 decelerating, anything else uniform.
TEST_F(AnimationActionTest, SportStrategyType)
{
    NotingAction action;
    // No type has been set yet, so this checks the strategy an action starts with.
    EXPECT_NE(dynamic_cast<UAnimationUniformSpeedSportStrategy*>(action.GetAnimationSportStrategy()), nullptr);
    const std::pair<int, const std::type_info*> types[] = {{0, &typeid(UAnimationAccelerateSportStrategy)},
                                                           {1, &typeid(UAnimationDecelerateSportStrategy)},
                                                           {2, &typeid(UAnimationUniformSpeedSportStrategy)},
                                                           {7, &typeid(UAnimationUniformSpeedSportStrategy)}};
    // The order matters: type 2 comes after 1, so finding the uniform strategy there proves a
    // change back and not an untouched default.
    for (const auto& [type, info] : types)
    {
        action.SetSportStrategyType(type);
        const UAbstractAnimationSportStrategy* p_strategy = action.GetAnimationSportStrategy();
        ASSERT_NE(p_strategy, nullptr) << type;
        EXPECT_EQ(typeid(*p_strategy), *info);
    }
}

// Bad times are reported and stored as given.
TEST_F(AnimationActionTest, ReportsBadTimes)
{
    ScopedAssertRecorder asserts;
    NotingAction action;
    // Both values lie just beyond the limits: a total of 0 is still accepted, an interval of 0 is
    // not.
    action.SetTotalTime(-1);
    action.SetInterval(0);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"total_time >= 0", "interval > 0"}));
}
