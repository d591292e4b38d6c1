// The slide processor driven by gesture scripts: the trigger distance, the
// clamping at the ends, falling back or completing by the critical offset
// and the speed, accelerating ticks on a stepped clock, and the
// programmatic moves.

#include "UAnimationProcessor.h"
#include "UAnimationProcessorInterrupt.h"
#include "UGestureInfo.h"

#include "AnimationTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedLayoutKeys.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr int kSlideInterval = 20000; // microseconds
constexpr int kSlideAcceleration = 3;
constexpr int kSlideSweep = 500;
constexpr int kSlideTrigger = 10;

class RecordingProcessor : public UAnimationProcessor
{
public:
    RecordingProcessor(int origin, int backward, int forward, int critical, UOrientation orientation)
        : UAnimationProcessor(origin, backward, forward, critical, orientation)
    {
    }
    void DoMove(int position) override { moves.push_back(position); }
    void BeforeGestureBegin() override { ++begins; }
    void AfterAnimationEnd() override { ++ends; }

    std::vector<int> moves;
    int begins = 0;
    int ends = 0;
};

UGestureInfo SlideEvent(int flags, int fromX, int toX, int fromY = 0, int toY = 0, float speedX = 0, float speedY = 0)
{
    UGestureInfo info{};
    info.Flags = flags;
    info.PrevX = static_cast<int16_t>(fromX);
    info.CurX = static_cast<int16_t>(toX);
    info.PrevY = static_cast<int16_t>(fromY);
    info.CurY = static_cast<int16_t>(toY);
    info.Value1 = speedX;
    info.Value2 = speedY;
    return info;
}

class AnimationProcessorTest : public animtest::AnimationClockTest
{
protected:
    void SetUp() override
    {
        AnimationClockTest::SetUp();
        m_Keys.Set("Animation_Acceleration", std::to_string(kSlideAcceleration).c_str());
        m_Keys.Set("Animation_Sweep_Threshold", std::to_string(kSlideSweep).c_str());
        m_Keys.Set("Animation_Interval", std::to_string(kSlideInterval).c_str());
        m_Keys.Set("TPPageMoveTriggeredMinOffset", std::to_string(kSlideTrigger).c_str());
    }
    // A drag of the given steps along x with the speed of the last one.
    static void Drag(UAnimationProcessor& p, const std::vector<int>& steps, float speed)
    {
        UGestureInfo begin = SlideEvent(1, 0, 0);
        p.OnTPGesture(&begin);
        int x = 0;
        for (int step : steps)
        {
            UGestureInfo move = SlideEvent(4, x, x + step, 0, 0, speed);
            p.OnTPGesture(&move);
            x += step;
        }
    }
    static void Lift(UAnimationProcessor& p)
    {
        UGestureInfo end = SlideEvent(2, 0, 0);
        p.OnTPGesture(&end);
    }
    void RunToRest(RecordingProcessor& p)
    {
        for (int i = 0; i < 1000 && p.IsAnimating(); ++i)
            Ticks(1, kSlideInterval);
        ASSERT_FALSE(p.IsAnimating());
    }

    ScopedLayoutKeys m_Keys;
};
} // namespace

TEST_F(AnimationProcessorTest, TheTriggerDistanceAndTheDirectionOfAMove)
{
    RecordingProcessor p(100, -300, 300, 100, Horizontal);
    EXPECT_EQ(p.GetInterval(), kSlideInterval);
    Drag(p, {4, 5}, 0);
    EXPECT_TRUE(p.moves.empty());
    EXPECT_EQ(p.begins, 0);
    UGestureInfo diagonal = SlideEvent(4, 9, 20, 0, 11);
    p.OnTPGesture(&diagonal); // |dy| == |dx|: not a horizontal move
    EXPECT_EQ(p.begins, 0);
    UGestureInfo move = SlideEvent(4, 9, 12);
    p.OnTPGesture(&move); // 4 + 5 + 3 passes 10
    EXPECT_EQ(p.begins, 1);
    EXPECT_EQ(p.moves, std::vector<int>{103});
    EXPECT_EQ(p.GetAnimationPosi(), UAnimationProcessor::InBetween);
    // A vertical processor takes the vertical component only.
    RecordingProcessor v(0, -300, 300, 100, Vertical);
    UGestureInfo begin = SlideEvent(1, 0, 0);
    v.OnTPGesture(&begin);
    UGestureInfo down = SlideEvent(4, 0, 3, 0, 20, 0, 50);
    v.OnTPGesture(&down);
    EXPECT_EQ(v.moves, std::vector<int>{20});
    EXPECT_EQ(v.GetStep(), 0); // the start of the slide clears the step
    UGestureInfo further = SlideEvent(4, 3, 3, 20, 30, 0, -50.7f);
    v.OnTPGesture(&further);
    EXPECT_EQ(v.moves, (std::vector<int>{20, 30}));
    EXPECT_EQ(v.GetStep(), 50);
}

TEST_F(AnimationProcessorTest, DraggingStopsAtTheEnds)
{
    RecordingProcessor p(0, -200, 150, 60, Horizontal);
    Drag(p, {40, 100, 100}, 0);
    EXPECT_EQ(p.GetOffset(), 150);
    EXPECT_EQ(p.GetAnimationPosi(), UAnimationProcessor::AtForward);
    Drag(p, {-120, -120, -120}, 0);
    EXPECT_EQ(p.GetOffset(), -200);
    EXPECT_EQ(p.GetAnimationPosi(), UAnimationProcessor::AtBackward);
}

TEST_F(AnimationProcessorTest, LiftingFallsBackOrCompletes)
{
    struct Case
    {
        const char* name;
        int forward, critical, drag;
        float speed;
        int rest;
    } const cases[] = {
        {"slow at the critical offset falls back", 300, 100, 100, 10, 0},
        {"slow one pixel further completes", 300, 100, 101, 10, 300},
        {"fast before the critical offset completes", 300, 100, 40, 900, 300},
        {"a forward end nearer than the critical offset always falls back", 80, 100, 70, 900, 0},
        {"backwards, fast", 300, 100, -40, 900, -300},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RecordingProcessor p(0, -300, c.forward, c.critical, Horizontal);
        Drag(p, {c.drag > 0 ? 20 : -20, c.drag > 0 ? c.drag - 20 : c.drag + 20}, c.speed);
        ASSERT_EQ(p.GetOffset(), c.drag);
        Lift(p);
        EXPECT_TRUE(p.IsGestureEnded());
        EXPECT_TRUE(p.IsAnimating());
        EXPECT_EQ(p.IsReturning(), c.rest == 0);
        EXPECT_EQ(p.GetStep(), static_cast<int>(c.speed) * kSlideInterval / 1000000);
        RunToRest(p);
        EXPECT_EQ(p.GetOffset(), c.rest);
        EXPECT_EQ(p.moves.back(), c.rest);
        EXPECT_EQ(p.ends, 1);
        // Gestures are ignored no longer.
        UGestureInfo begin = SlideEvent(1, 0, 0);
        p.OnTPGesture(&begin);
        EXPECT_EQ(p.GetOffset(), 0);
    }
}

TEST_F(AnimationProcessorTest, TicksAccelerate)
{
    RecordingProcessor p(10, -500, 500, 100, Horizontal);
    Drag(p, {20, 100}, 1000); // step 1000 x 0.02 = 20
    p.moves.clear();
    Lift(p);
    ASSERT_EQ(p.GetStep(), 20);
    // While animating, gestures change nothing.
    UGestureInfo move = SlideEvent(4, 0, 50);
    p.OnTPGesture(&move);
    EXPECT_TRUE(p.moves.empty());
    std::vector<int> expected;
    for (int offset = 120, step = 20; offset < 500;)
    {
        step += kSlideAcceleration;
        offset = std::min(offset + step, 500);
        expected.push_back(10 + offset);
    }
    RunToRest(p);
    EXPECT_EQ(p.moves, expected);
    EXPECT_EQ(p.GetAnimationPosi(), UAnimationProcessor::AtForward);
}

TEST_F(AnimationProcessorTest, ProgrammaticMovesAndStop)
{
    RecordingProcessor p(0, -120, 120, 50, Vertical);
    p.DoStop(); // at rest: nothing
    EXPECT_EQ(p.ends, 0);
    EXPECT_TRUE(p.moves.empty());
    p.DoForward();
    EXPECT_EQ(p.begins, 1);
    RunToRest(p);
    EXPECT_EQ(p.GetOffset(), 120);
    EXPECT_EQ(p.ends, 1);
    p.DoToOrigin();
    RunToRest(p);
    EXPECT_EQ(p.GetOffset(), 0);
    p.DoToOrigin(); // already there
    EXPECT_FALSE(p.IsAnimating());
    p.DoBackward();
    Ticks(2, kSlideInterval);
    ASSERT_TRUE(p.IsAnimating());
    const int between = p.GetOffset();
    ASSERT_LT(between, 0);
    ASSERT_GE(between, -50); // 3 + 6 pixels so far
    p.DoStop(); // not past the critical offset: back to the origin
    EXPECT_EQ(p.GetOffset(), 0);
    EXPECT_EQ(p.moves.back(), 0);
    EXPECT_FALSE(p.IsAnimating());
    EXPECT_FALSE(p.GetInterrupt()->BeRegistered());
    // Stopped while following, past the critical offset: to the end.
    Drag(p, {0}, 0);
    UGestureInfo begin = SlideEvent(1, 0, 0);
    p.OnTPGesture(&begin);
    UGestureInfo down = SlideEvent(4, 0, 0, 0, 80);
    p.OnTPGesture(&down);
    ASSERT_EQ(p.GetOffset(), 80);
    p.DoStop();
    EXPECT_EQ(p.GetOffset(), 120);
    EXPECT_TRUE(p.IsGestureEnded());
}

TEST_F(AnimationProcessorTest, WithoutKeysASlideStillEnds)
{
    m_Keys.Set("Animation_Acceleration", "0");
    m_Keys.Set("Animation_Interval", "0");
    RecordingProcessor p(0, -30, 30, 10, Horizontal);
    p.DoForward();
    for (int i = 0; i < 100 && p.IsAnimating(); ++i)
        p.OnInterrupt();
    EXPECT_FALSE(p.IsAnimating());
    EXPECT_EQ(p.GetOffset(), 30);
}

TEST_F(AnimationProcessorTest, BadOffsetsAreReportedAndCopiesTickOnTheirOwn)
{
    {
        ScopedAssertRecorder asserts;
        RecordingProcessor bad(0, 0, 0, -1, Horizontal);
        ASSERT_EQ(asserts.Reported().size(), 2u);
        EXPECT_EQ(asserts.Reported()[0], "m_nBackwardOffset !=0 || m_nForwardOffset !=0");
        EXPECT_EQ(asserts.Reported()[1], "m_nCriticalOffset >= 0");
        bad.SetBackwardOffset(5);
        EXPECT_EQ(asserts.Reported().back(), "backward_offset <= 0");
        EXPECT_EQ(bad.GetBackwardOffset(), 5);
    }
    RecordingProcessor p(0, -60, 60, 20, Horizontal);
    p.DoForward();
    RecordingProcessor copy(p);
    EXPECT_NE(copy.GetInterrupt(), p.GetInterrupt());
    EXPECT_TRUE(copy.GetInterrupt()->BeRegistered());
    RunToRest(copy);
    RunToRest(p);
    EXPECT_EQ(copy.GetOffset(), 60);
    EXPECT_EQ(p.GetOffset(), 60);
}
