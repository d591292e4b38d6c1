/*
 * Drives the tracer as a user would, with clicks and moves in the caller's frame, and checks the
 * contour, axes and shape it hands back. Most cases load a dark disc of known radius, so each
 * traced point can be measured against the true circle. The engine behind the tracer is shared by
 * the whole process, so a ScopedLiveWireEngine is declared before the tracer: it resets the engine
 * first and again after the tracer is gone. Cases that depend on time also install the hand-moved
 * clock.
 */
#include "KeenTraceTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "UErose.h"
#include "UKeenTraceAlg.h"
#include "ULine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The two offsets differ, so mixing up x and y or forgetting the shift moves the points visibly.
const UPoint kOrigin(10, 20);

// A disc of radius 35 at (60, 60) in image pixels; the caller's frame is
// shifted by kOrigin.
void LoadDisc(UKeenTraceAlg& alg)
{
    const std::vector<uint8_t> px = EllipseImage(120, 120, 60, 60, 35, 35);
    alg.LoadImageData(px.data(), 120, 120);
}

// Click on the boundary, then move round two pixels outside it to angle a1.
void TraceDisc(UKeenTraceAlg& alg, double a1)
{
    // The disc's rightmost boundary point, (95, 60) in the image, which the caller sees as (105,
    // 80).
    alg.OnLButtonDownCalc(60 + 35 + kOrigin.GetX(), 60 + kOrigin.GetY());
    // A step of 1/37 radian at radius 37 moves about one pixel along the arc. The loop also ends
    // as soon as the contour closes, so a1 is an upper limit.
    for (double a = 0.0; a <= a1 && !alg.IsEndContour(); a += 1.0 / 37)
    {
        // Time advances before each move, so no two moves share a reading of the fake clock.
        FakeLiveWireClock::Now() += 20;
        alg.OnMouseMoveCalc(static_cast<int>(std::lround(60 + 37 * std::cos(a))) + kOrigin.GetX(),
                            static_cast<int>(std::lround(60 + 37 * std::sin(a))) + kOrigin.GetY());
    }
}
} // namespace

TEST(KeenTraceAlgTest, PointScalingTruncatesTowardZero)
{
    // 3 * 2.6 is 7.8, so truncation gives 7 and -7, where rounding down would turn -7.8 into -8.
    EXPECT_EQ(Point(3, -3) * 2.6f, Point(7, -7));
    EXPECT_EQ(Point(1, 2) + Point(3, 4), Point(4, 6));
    Pos pos;
    pos.value = 9;
    pos.Reset();
    EXPECT_EQ(pos.value, 0u);
}

TEST(KeenTraceAlgTest, ReturningNearTheStartClosesAndGivesAxes)
{
    ScopedLiveWireEngine engine;
    FakeLiveWireClock::Install();
    UKeenTraceAlg alg(kOrigin, keenTracePodParams(), true);
    LoadDisc(alg);
    ULine line;
    EXPECT_FALSE(alg.GetLongAxis(line));
    // The angle runs past a full turn, which leaves moves to spare for the automatic closing to
    // happen.
    TraceDisc(alg, 2 * M_PI + 0.3);
    ASSERT_TRUE(alg.IsEndContour()) << "closed automatically near the start";
    ASSERT_GT(alg.GetPtNum(), 60);
    for (int i = 0; i < alg.GetPtNum(); ++i)
    {
        int x = 0;
        int y = 0;
        ASSERT_TRUE(alg.GetPoint(i, x, y));
        EXPECT_LE(std::fabs(std::hypot(x - kOrigin.GetX() - 60.0, y - kOrigin.GetY() - 60.0) - 35.0), 3.0);
    }
    int x = 0;
    // The point count is one past the last valid index, so it must be refused.
    EXPECT_FALSE(alg.GetPoint(alg.GetPtNum(), x, x));
    ULine longAxis;
    ULine shortAxis;
    ASSERT_TRUE(alg.GetLongAxis(longAxis));
    ASSERT_TRUE(alg.GetShortAxis(shortAxis));
    // A circle has no preferred direction, so both axes should come out near the diameter, 2 * 35
    // = 70.
    EXPECT_NEAR(longAxis.Length(), shortAxis.Length(), 2.0);
    EXPECT_NEAR(longAxis.Length(), 70.0, 4.0);
    EXPECT_EQ(alg.GetSearchRadius(), 0.0f);
    UErose shape(16, 16);
    alg.GetErose(&shape, nullptr, false);
    EXPECT_GT(shape.GetPointNum(), 50);
    // Reopening forgets the axes and traces on from near the end.
    alg.EnterEditMode();
    EXPECT_FALSE(alg.IsEndContour());
    EXPECT_FALSE(alg.GetLongAxis(longAxis));
    EXPECT_GT(alg.GetPtNum(), 10);
}

TEST(KeenTraceAlgTest, ClosingNeedsMoreThanTheMinimumPointCount)
{
    // A first pass finds how many points one click and one move give.
    int shown = 0;
    {
        // The inner block ends this pass with an engine reset, so the cases below start from the
        // same state and get the same point count.
        ScopedLiveWireEngine engine;
        UKeenTraceAlg alg(kOrigin, keenTracePodParams(), false);
        const auto px = UniformImage(100, 100, 50);
        alg.LoadImageData(px.data(), 100, 100);
        alg.OnLButtonDown(50 + kOrigin.GetX(), 50 + kOrigin.GetY());
        alg.OnMouseMove(57 + kOrigin.GetX(), 50 + kOrigin.GetY());
        shown = alg.GetPtNum();
        ASSERT_GT(shown, 2);
    }
    struct Case
    {
        // The count must exceed the minimum: with shown points a minimum of shown keeps the
        // contour open, and shown - 1 lets it close.
        int minClosePoints;
        bool closes;
    } cases[] = {{shown, false}, {shown - 1, true}};
    for (const Case& c : cases)
    {
        ScopedLiveWireEngine engine;
        keenTracePodParams params;
        params.nMinClosePoints = c.minClosePoints;
        UKeenTraceAlg alg(kOrigin, params, false);
        const auto px = UniformImage(100, 100, 50);
        alg.LoadImageData(px.data(), 100, 100);
        alg.OnLButtonDown(50 + kOrigin.GetX(), 50 + kOrigin.GetY());
        alg.OnMouseMove(57 + kOrigin.GetX(), 50 + kOrigin.GetY()); // 49 pixels² from the start
        EXPECT_EQ(alg.IsEndContour(), c.closes) << c.minClosePoints;
    }
}

TEST(KeenTraceAlgTest, RightClickClosesAndASecondOneEmptiesTheOutput)
{
    ScopedLiveWireEngine engine;
    FakeLiveWireClock::Install();
    UKeenTraceAlg alg(kOrigin, keenTracePodParams(), false);
    LoadDisc(alg);
    // Two radians are about 115 degrees, which leaves the end far from the start, so the right
    // click does the closing here.
    TraceDisc(alg, 2.0);
    ASSERT_FALSE(alg.IsEndContour());
    alg.OnRButtonDown(0, 0);
    EXPECT_TRUE(alg.IsEndContour());
    const int closed = alg.GetPtNum();
    ASSERT_GT(closed, 10);
    alg.OnRButtonDown(0, 0);
    EXPECT_EQ(alg.GetPtNum(), 0);
    EXPECT_FALSE(alg.HasValidPts());
    // The saved trace still holds the first contour: reopening brings it back.
    alg.EnterEditMode();
    EXPECT_GT(alg.GetPtNum(), 10);
}

TEST(KeenTraceAlgTest, ShapeFromTheStartPointNeedsAnchors)
{
    ScopedLiveWireEngine engine;
    UKeenTraceAlg alg(kOrigin, keenTracePodParams(), false);
    LoadDisc(alg);
    alg.OnLButtonDown(95 + kOrigin.GetX(), 60 + kOrigin.GetY());
    // This plain move leaves the filtered shape empty; the OnMouseMoveCalc further down is what
    // gives it points.
    alg.OnMouseMove(96 + kOrigin.GetX(), 70 + kOrigin.GetY());
    UErose shape(16, 16);
    UPoint start(1, 1);
    alg.GetEroseFilterStartPoint(&shape, nullptr, false, start);
    EXPECT_EQ(shape.GetPointNum(), 0);
    alg.OnMouseMoveCalc(96 + kOrigin.GetX(), 72 + kOrigin.GetY());
    alg.GetEroseFilterStartPoint(&shape, nullptr, false, start);
    EXPECT_GT(shape.GetPointNum(), 1);
    // The caller's start point comes first in the shape, unchanged, although it lies nowhere near
    // the contour.
    EXPECT_EQ(shape.GetPoints()[0], start);
}

TEST(KeenTraceAlgTest, BadImagesAreNotLoaded)
{
    ScopedLiveWireEngine engine;
    ScopedAssertRecorder asserts;
    UKeenTraceAlg alg(kOrigin, keenTracePodParams(), false);
    alg.LoadImageData(nullptr, 10, 10);
    const uint8_t px[4] = {};
    alg.LoadImageData(px, 0, 2);
    EXPECT_EQ(asserts.Count(), 2u);
    // This is (5, 5) in the image and would lie inside the 10 x 10 size passed above, so the
    // missing points come from the refused load.
    alg.OnLButtonDown(15, 25);
    EXPECT_EQ(alg.GetPtNum(), 0);
}
