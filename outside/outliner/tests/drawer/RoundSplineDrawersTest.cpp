// The circle and spline drawers: placing, sizing and the ring of the
// circle; control points, the ends of a spline and the records both hand
// their calculators.

#include "IOutlinerEventHandler.h"
#include "RoundDrawerShapeInfo.h"
#include "SplineDrawerShapeInfo.h"
#include "TwoAnchorDrawerShapeInfo.h"
#include "UCPPEllipseDrawer.h"
#include "UCPPRectangleDrawer.h"
#include "EllipseDrawerShapeInfo.h"
#include "UEllipseDrawer.h"
#include "UDrawerTrace.h"
#include "URoundDrawer.h"
#include "USplineDrawer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

namespace
{
// Counts the events by kind, so a test can tell a full update from a temporary result and see
// which mouse event ended the shape.
class ShapeEvents : public IOutlinerEventHandler
{
public:
    int nFinished = 0;
    int nUpdated = 0;
    int nTemp = 0;
    void OnOutlinerFinished(UOutliner*) override { ++nFinished; }
    void OnShapeUpdated(UOutliner*) override { ++nUpdated; }
    void OnShapeUpdatedTempResult(UOutliner*) override { ++nTemp; }
};

// The shorter side, 300 pixels, is the largest diameter a circle may get.
const URect kImage(0, 0, 400, 300);

// The ends come as first axis, then second axis. For a circle of 40 pixels around (100, 80) these
// are left, right, top and bottom.
std::vector<UPoint> Axes(const UBaseEllipse& e)
{
    return {e.GetA().GetStart(), e.GetA().GetEnd(), e.GetB().GetStart(), e.GetB().GetEnd()};
}
} // namespace

TEST(RoundDrawerTest, TheCircleFollowsTheCursorAtItsDiameterAndOneClickFixesIt)
{
    ShapeEvents events;
    // 0.5 mm a pixel: 20 mm is 40 pixels.
    URoundDrawer drawer(&events, kImage, 0.5F, true);
    drawer.UpdateRoundDiam(20.0F);
    EXPECT_FLOAT_EQ(drawer.GetRoundDiam(), 40.0F);
    drawer.SetToFirstState();
    drawer.OnMouseMove(100, 80);
    EXPECT_EQ(events.nUpdated, 1);
    EXPECT_EQ(events.nTemp, 0);
    UEllipse circle;
    ASSERT_TRUE(drawer.GetCircle(circle));
    EXPECT_EQ(Axes(circle), (std::vector<UPoint>{UPoint(80, 80), UPoint(120, 80), UPoint(100, 60), UPoint(100, 100)}));
    // No move comes before this click, so the click itself has to bring the circle from (100, 80)
    // to (150, 90) before fixing it.
    drawer.OnMouseLBDown(150, 90);
    EXPECT_EQ(events.nFinished, 1);
    // The circle where the click landed was measured before the finish.
    EXPECT_EQ(events.nUpdated, 2);
    ASSERT_TRUE(drawer.GetCircle(circle));
    EXPECT_EQ(circle.GetCenter(), UPoint(150, 90));

    // The caller owns the record, here and in the tests below.
    std::unique_ptr<DrawerShapeInfo> record(drawer.GetDrawerShapeInfo());
    auto* p_round = dynamic_cast<RoundDrawerShapeInfo*>(record.get());
    ASSERT_NE(p_round, nullptr);
    ASSERT_NE(p_round->m_pCircle, nullptr);
    EXPECT_FLOAT_EQ(p_round->m_pCircle->ALength(), 40.0F);
    EXPECT_FLOAT_EQ(p_round->m_pCircle->BLength(), 40.0F);
    // The second circle stays null, as no ring was drawn.
    EXPECT_EQ(p_round->m_pSecondCircle, nullptr);
    // A finished circle no longer moves.
    drawer.OnMouseMove(10, 10);
    ASSERT_TRUE(drawer.GetCircle(circle));
    EXPECT_EQ(circle.GetCenter(), UPoint(150, 90));
}

TEST(RoundDrawerTest, TheDiameterTakesMillimetresGrowsByRotationAndStaysWithinTheImage)
{
    // The expected diameter is in pixels: 30 mm at 0.5 mm a pixel is 60. Rotation adds pixels, not
    // millimetres, so a turn of 5 gives 65, and a turn of -100 would give -40 and is held at 2.
    // 1000 mm would be 2000 pixels and is cut to 300.
    const struct
    {
        float fScale;
        float fDiamMm;
        int nRotate;
        float fExpected;
    } cases[] = {
        {0.5F, 30.0F, 0, 60.0F},
        {0.0F, 30.0F, 0, 30.0F},   // no scale: the value is taken as pixels
        {0.5F, 30.0F, 5, 65.0F},
        {0.5F, 30.0F, -100, 2.0F}, // never below two pixels by rotation
        {0.5F, 1000.0F, 0, 300.0F}, // the image's smaller side
        {0.5F, -4.0F, 0, 20.0F},   // refused: the drawer's first circle stays
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.fScale << " " << c.fDiamMm << " " << c.nRotate);
        ShapeEvents events;
        URoundDrawer drawer(&events, kImage, c.fScale, false);
        // Without a scale the starting 10 mm have no size in pixels to compare with.
        if (c.fScale > 0.0F)
        {
            EXPECT_FLOAT_EQ(drawer.GetRoundDiam(), 20.0F); // 10 mm to start with
        }
        drawer.UpdateRoundDiam(c.fDiamMm);
        drawer.SetToFirstState();
        drawer.OnMouseMove(200, 150);
        if (c.nRotate != 0)
        {
            EXPECT_TRUE(drawer.OnRotate(c.nRotate));
            // One update from the move and one from the rotation.
            EXPECT_EQ(events.nUpdated, 2);
        }
        EXPECT_FLOAT_EQ(drawer.GetRoundDiam(), c.fExpected);
        // The line's ends are whole pixels, so its length is the rounded diameter, while the
        // drawer keeps the exact value.
        EXPECT_FLOAT_EQ(drawer.GetDiameterLine().Length(), float(std::lround(c.fExpected)));
    }
}

TEST(RoundDrawerTest, AShellIsAConcentricCircleAtTheDistanceAndAZeroCircleHasNoShape)
{
    ShapeEvents events;
    URoundDrawer main(&events, kImage, 0.0F, false);
    // With a scale of 0 the value is taken as pixels, which keeps the shell numbers below easy to
    // follow.
    main.UpdateRoundDiam(100.0F);
    main.SetToFirstState();
    // A click without a move before it is enough to place the circle.
    main.OnMouseLBDown(200, 150);

    URoundDrawer shell(&events, kImage, 0.0F, false);
    shell.ResetEllipseToZero();
    UEllipse circle;
    EXPECT_FALSE(shell.GetCircle(circle));
    EXPECT_TRUE(shell.GetDiameterLine().IsEmpty());
    std::unique_ptr<DrawerShapeInfo> empty(shell.GetDrawerShapeInfo());
    // The record itself is still handed out for a zero circle, and only its shape is null. Whoever
    // reads a record has to check the shape and not just the record.
    EXPECT_EQ(dynamic_cast<RoundDrawerShapeInfo&>(*empty).m_pCircle, nullptr);

    // The distance counts on both sides: 100 + 2 * 10 = 120, and 100 - 2 * 14.64 = 70.72. At -60
    // the result would be -20, which ends as 0 and so as no circle.
    const struct
    {
        float fPixels;
        float fDiam;
    } cases[] = {{10.0F, 120.0F}, {-14.64F, 70.72F}, {0.0F, 100.0F}, {-60.0F, 0.0F}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fPixels);
        // Each shell is worked out from the main circle and not from the shell before it, so
        // distance 0 gives 100 again right after 70.72.
        shell.Shell(&main, c.fPixels);
        // The distance is kept even when it leaves no circle, as with -60.
        EXPECT_FLOAT_EQ(shell.GetShellDistance(), c.fPixels);
        EXPECT_FLOAT_EQ(shell.GetRoundDiam(), c.fDiam);
        if (c.fDiam > 0.0F)
        {
            ASSERT_TRUE(shell.GetCircle(circle));
            EXPECT_EQ(circle.GetCenter(), UPoint(200, 150));
            // The axis ends are whole pixels: a diameter of 70.72 is drawn 71 long, though
            // GetRoundDiam still returns 70.72.
            EXPECT_FLOAT_EQ(circle.ALength(), float(std::lround(c.fDiam)));
        }
        else
        {
            EXPECT_FALSE(shell.GetCircle(circle));
        }
    }
    // The shell of a zero circle is none.
    URoundDrawer none(&events, kImage, 0.0F, false);
    none.ResetEllipseToZero();
    // Adding 5 on both sides of nothing must not make a circle of 10: zero stands for no circle,
    // not for a small one.
    shell.Shell(&none, 5.0F);
    EXPECT_FALSE(shell.GetCircle(circle));
}

TEST(RoundDrawerTest, AShadowTakesTheSourcesCircleMovedAndTheRectTestTakesTheWholeCircle)
{
    ShapeEvents events;
    URoundDrawer source(&events, kImage, 0.0F, false);
    source.UpdateRoundDiam(40.0F);
    source.SetToFirstState();
    source.OnMouseLBDown(100, 100);
    URoundDrawer copy(&events, kImage, 0.0F, false);
    copy.Shadow(&source, UPoint(10, -5));
    UEllipse circle;
    ASSERT_TRUE(copy.GetCircle(circle));
    EXPECT_EQ(circle.GetCenter(), UPoint(110, 95));
    EXPECT_FLOAT_EQ(circle.ALength(), 40.0F);
    // The copy counts as finished without having had a mouse event of its own.
    EXPECT_TRUE(copy.IsFinished());

    // The circle spans 80 to 120 and the rectangle's far edges are exclusive, so 121 is the
    // smallest right edge that holds it.
    EXPECT_TRUE(source.IsInRect(URect(80, 80, 121, 121)));
    // The centre is inside, the right edge is not.
    EXPECT_FALSE(source.IsInRect(URect(80, 80, 120, 121)));
}

TEST(SplineDrawerTest, ClicksFixControlPointsAndAClickOnTheLastOneEndsTheSpline)
{
    ShapeEvents events;
    USplineDrawer drawer(&events, nullptr, true, 24);
    EXPECT_EQ(drawer.GetCtrPointLimit(), 24);
    drawer.SetToFirstState();
    drawer.OnMouseMove(10, 10);
    // A move alone fixes nothing, so the record comes without a spline.
    std::unique_ptr<DrawerShapeInfo> none(drawer.GetDrawerShapeInfo());
    EXPECT_EQ(dynamic_cast<SplineDrawerShapeInfo&>(*none).m_pSpline, nullptr);

    drawer.OnMouseLBDown(10, 10);
    // Counts fixed points only. The cursor is added by MakeCurve and not here.
    EXPECT_EQ(drawer.GetCtrPointNum(), 1);
    // Right after the click the cursor stands on the point: one point, no curve.
    EXPECT_EQ(drawer.MakeCurve(), nullptr);
    drawer.OnMouseMove(60, 10);
    // The curve runs on to the cursor while drawing.
    std::unique_ptr<USpline> p_curve = drawer.MakeCurve();
    // The caller owns the curve, and null means there are fewer than two different points to run
    // through.
    ASSERT_NE(p_curve, nullptr);
    EXPECT_EQ(p_curve->GetCtrlPts(), (std::vector<UPoint>{UPoint(10, 10), UPoint(60, 10)}));
    drawer.OnMouseLBDown(60, 10);
    drawer.OnMouseMove(60, 50);
    drawer.OnMouseLBDown(60, 50);
    EXPECT_EQ(drawer.GetCtrPointNum(), 3);
    EXPECT_EQ(events.nFinished, 0);
    // The second click of a double click lands on the last point.
    drawer.OnMouseLBDown(60, 50);
    EXPECT_EQ(events.nFinished, 1);
    EXPECT_TRUE(drawer.IsFinished());
    // The click that ends the spline adds no point, otherwise the last one would be in the curve
    // twice.
    EXPECT_EQ(drawer.GetCtrPointNum(), 3);

    std::unique_ptr<DrawerShapeInfo> record(drawer.GetDrawerShapeInfo());
    auto* p_spline = dynamic_cast<SplineDrawerShapeInfo*>(record.get());
    ASSERT_NE(p_spline, nullptr);
    ASSERT_NE(p_spline->m_pSpline, nullptr);
    EXPECT_EQ(p_spline->m_nCtrlPtsNum, 3);
    EXPECT_TRUE(p_spline->m_pSpline->IsClosed());
    // The closed curve does not repeat its first point at the end of the list. Being closed is a
    // property of the spline, unlike a closed trace, which ends on its first point.
    EXPECT_EQ(p_spline->m_pSpline->GetCtrlPts(),
              (std::vector<UPoint>{UPoint(10, 10), UPoint(60, 10), UPoint(60, 50)}));
    EXPECT_GT(p_spline->m_pSpline->GetArea(), 0U);
}

TEST(SplineDrawerTest, TheLimitEndsTheSplineAndOneClickAloneIsNoCurve)
{
    const struct
    {
        int nLimit;
        bool bClosed;
    } cases[] = {{3, false}, {1, true}, {0, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nLimit);
        ShapeEvents events;
        USplineDrawer drawer(&events, nullptr, c.bClosed, c.nLimit);
        // A limit below one is raised to one, so 0 behaves like 1 and the first click already ends
        // the spline.
        const int n_limit = std::max(c.nLimit, 1);
        EXPECT_EQ(drawer.GetCtrPointLimit(), n_limit);
        drawer.SetToFirstState();
        // The points are (20, 20), (50, 27) and (80, 48). They must all differ, because a click on
        // the last point would end the spline before the limit does.
        for (int i = 0; i < n_limit; ++i)
        {
            // Checked before each click, so the spline may end at the click that reaches the limit
            // and no sooner.
            EXPECT_EQ(events.nFinished, 0);
            drawer.OnMouseMove(20 + 30 * i, 20 + 7 * i * i);
            drawer.OnMouseLBDown(20 + 30 * i, 20 + 7 * i * i);
        }
        EXPECT_EQ(events.nFinished, 1);
        EXPECT_EQ(drawer.GetCtrPointNum(), n_limit);
        std::unique_ptr<DrawerShapeInfo> record(drawer.GetDrawerShapeInfo());
        auto& spline = dynamic_cast<SplineDrawerShapeInfo&>(*record);
        if (n_limit < 2)
        {
            // The drawer holds one point here, but the record reports 0, since its count belongs
            // to the spline and there is none.
            EXPECT_EQ(spline.m_pSpline, nullptr);
            EXPECT_EQ(spline.m_nCtrlPtsNum, 0);
        }
        else
        {
            ASSERT_NE(spline.m_pSpline, nullptr);
            EXPECT_EQ(spline.m_pSpline->IsClosed(), c.bClosed);
            EXPECT_EQ(spline.m_nCtrlPtsNum, n_limit);
        }
    }
}

TEST(SplineDrawerTest, AStepBackTakesTheLastControlPointAway)
{
    ShapeEvents events;
    USplineDrawer drawer(&events, nullptr, false, 10);
    drawer.SetToFirstState();
    for (const UPoint& p : {UPoint(10, 10), UPoint(50, 10), UPoint(50, 40)})
    {
        drawer.OnMouseMove(p.GetX(), p.GetY());
        drawer.OnMouseLBDown(p.GetX(), p.GetY());
    }
    EXPECT_EQ(drawer.GetCtrPointNum(), 3);
    // The right click removes the last point wherever it lands: (0, 0) is far from all three.
    drawer.OnMouseRBDown(0, 0);
    EXPECT_EQ(drawer.GetCtrPointNum(), 2);
    // A click on the point that is now the last fixed one ends the spline.
    drawer.OnMouseLBDown(50, 10);
    EXPECT_EQ(events.nFinished, 1);
    std::unique_ptr<USpline> p_curve = drawer.MakeCurve();
    ASSERT_NE(p_curve, nullptr);
    // The removed point (50, 40) is gone for good, and after the finish the cursor adds nothing to
    // the curve.
    EXPECT_EQ(p_curve->GetCtrlPts(), (std::vector<UPoint>{UPoint(10, 10), UPoint(50, 10)}));
}

namespace
{
// The bounds of a trace: left, top, right, bottom.
std::vector<int> Bounds(const UErose& trace)
{
    // Starting from the opposite extremes lets the first point set all four values. An empty trace
    // keeps them, and such inverted bounds match no expected ones.
    std::vector<int> b{INT16_MAX, INT16_MAX, INT16_MIN, INT16_MIN};
    for (int32_t i = 0; i < trace.GetPointNum(); ++i)
    {
        const UPoint& p = trace.GetPoints()[i];
        // The casts give min and max two arguments of the same type. The new list is complete
        // before it replaces b, so all four values still read the old one.
        b = {std::min(b[0], int(p.GetX())), std::min(b[1], int(p.GetY())), std::max(b[2], int(p.GetX())),
             std::max(b[3], int(p.GetY()))};
    }
    return b;
}
} // namespace

TEST(TraceShellDrawerTest, AShellIsTheClosedOutlineAtTheDistanceFromTheMainTrace)
{
    ShapeEvents events;
    UDrawerTrace main(&events, true);
    main.SetClosedContour(true);
    main.SetToFirstState();
    main.OnMouseLBDown(100, 100);
    // While the trace is being drawn each move adds a point, and these three make a square of 40
    // pixels with the starting point.
    for (const UPoint& p : {UPoint(140, 100), UPoint(140, 140), UPoint(100, 140)})
        main.OnMouseMove(p.GetX(), p.GetY());
    // The second click ends the trace. The shells below are taken from this finished square.
    main.OnMouseLBDown(100, 140);
    ASSERT_TRUE(main.IsFinished());

    // The distance moves each side by itself: 5 turns 100 to 140 into 95 to 145, and -5 turns it
    // into 105 to 135.
    const struct
    {
        float fPixels;
        std::vector<int> bounds;
    } cases[] = {{5.0F, {95, 95, 145, 145}}, {-5.0F, {105, 105, 135, 135}}, {0.0F, {100, 100, 140, 140}}};
    UDrawerTrace shell(&events, true);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fPixels);
        // The same shell drawer is used again, so each call has to replace the former outline and
        // start from the main trace.
        shell.Shell(&main, c.fPixels);
        EXPECT_FLOAT_EQ(shell.GetShellDistance(), c.fPixels);
        EXPECT_TRUE(shell.IsFinished());
        ASSERT_NE(shell.GetEroseData(), nullptr);
        // Only the extent is fixed, which leaves the form of the corners open.
        EXPECT_EQ(Bounds(*shell.GetEroseData()), c.bounds);
        // Closed: it ends on its first point.
        const UErose& t = *shell.GetEroseData();
        EXPECT_EQ(t.GetPoints()[0], t.GetPoints()[t.GetPointNum() - 1]);
    }
    // An inward distance that consumes the region, and a trace of two
    // points, leave no shell.
    shell.Shell(&main, -30.0F);
    // The square is 40 wide and loses 30 on each side, so nothing remains. Null is how a missing
    // shell shows, and callers have to check for it.
    EXPECT_EQ(shell.GetEroseData(), nullptr);
    UDrawerTrace line(&events, false);
    line.SetToFirstState();
    line.OnMouseLBDown(10, 10);
    // One click and one move make two points, which enclose no area to put an outline around.
    line.OnMouseMove(50, 10);
    shell.Shell(&line, 5.0F);
    EXPECT_EQ(shell.GetEroseData(), nullptr);
}

TEST(TraceShellDrawerTest, AShadowCarriesTheTraceMoved)
{
    ShapeEvents events;
    UDrawerTrace source(&events, true);
    source.SetToFirstState();
    source.OnMouseLBDown(10, 10);
    source.OnMouseMove(30, 10);
    // This click both adds the third point and ends the trace. Contour closing is not switched on,
    // so no point is added to return to the start.
    source.OnMouseLBDown(30, 20);
    UDrawerTrace copy(&events, true);
    copy.Shadow(&source, UPoint(5, 5));
    ASSERT_NE(copy.GetEroseData(), nullptr);
    const UErose& t = *copy.GetEroseData();
    // The points are copied in drawing order, each moved by (5, 5), so (10, 10) becomes (15, 15).
    EXPECT_EQ(std::vector<UPoint>(t.GetPoints(), t.GetPoints() + t.GetPointNum()),
              (std::vector<UPoint>{UPoint(15, 15), UPoint(35, 15), UPoint(35, 25)}));
    EXPECT_TRUE(copy.IsFinished());
}

TEST(EllipseShellDrawerTest, AShellWidensOrNarrowsTheMainEllipseAndNothingIsLeftOfAConsumedOne)
{
    ShapeEvents events;
    UEllipseDrawer main(&events);
    main.SetToFirstState();
    // The first two clicks set an axis of 100 pixels around (150, 100), and the third lies 30
    // below the centre and sets half of the other axis.
    for (const UPoint& p : {UPoint(100, 100), UPoint(200, 100), UPoint(150, 130)})
    {
        main.OnMouseMove(p.GetX(), p.GetY());
        main.OnMouseLBDown(p.GetX(), p.GetY());
    }
    UEllipseDrawer shell(&events);
    UEllipse ellipse;
    // A drawer that has had neither clicks nor a shell has no ellipse to give.
    EXPECT_FALSE(shell.GetEllipse(ellipse));
    // fA is a whole axis and fHalfB half of one, so a distance of 5 adds 10 to the first and 5 to
    // the second: 110 and 35.
    const struct
    {
        float fPixels;
        float fA;
        float fHalfB;
    } cases[] = {{5.0F, 110.0F, 35.0F}, {-10.0F, 80.0F, 20.0F}, {0.0F, 100.0F, 30.0F}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fPixels);
        shell.Shell(&main, c.fPixels);
        EXPECT_TRUE(shell.IsFinished());
        ASSERT_TRUE(shell.GetEllipse(ellipse));
        EXPECT_FLOAT_EQ(ellipse.ALength(), c.fA);
        // The second axis may be off by a pixel.
        EXPECT_NEAR(ellipse.BLength() / 2, c.fHalfB, 1.0F);
        EXPECT_EQ(ellipse.GetCenter(), UPoint(150, 100));
    }
    // The shorter half axis is 30, so 40 inwards consumes the ellipse, although the longer axis
    // would still have 100 - 80 = 20 left.
    shell.Shell(&main, -40.0F);
    EXPECT_FALSE(shell.GetEllipse(ellipse));
    std::unique_ptr<DrawerShapeInfo> record(shell.GetDrawerShapeInfo());
    EXPECT_EQ(dynamic_cast<EllipseDrawerShapeInfo&>(*record).m_pEllipse, nullptr);
}

TEST(FixedRegionDrawersTest, AFixedRectangleFollowsTheCursorAtItsSizeAndNeedsOne)
{
    ShapeEvents events;
    UCPPRectangleDrawer drawer(&events, false);
    drawer.SetToFirstState();
    ULine diagonal;
    EXPECT_FALSE(drawer.GetLine(diagonal));
    // A refused click returns false and leaves the drawer usable: the same drawer places its
    // rectangle once it has a size.
    EXPECT_FALSE(drawer.OnMouseLBDown(50, 50)) << "no size, nothing to place";
    EXPECT_EQ(events.nFinished, 0);
    drawer.SetShapeSize(41, 20);
    drawer.OnMouseMove(100, 100);
    EXPECT_EQ(events.nUpdated, 1);
    ASSERT_TRUE(drawer.GetLine(diagonal));
    // Half of 41 is cut to 20, so the left edge is 100 - 20 = 80, and the right edge is 80 + 41 =
    // 121. The odd pixel goes to the right and the full width is kept.
    EXPECT_EQ(diagonal, ULine(80, 90, 121, 110));
    drawer.OnMouseLBDown(60, 70);
    EXPECT_EQ(events.nFinished, 1);
    std::unique_ptr<DrawerShapeInfo> record(drawer.GetDrawerShapeInfo());
    auto& two = dynamic_cast<TwoAnchorDrawerShapeInfo&>(*record);
    ASSERT_NE(two.m_pLine, nullptr);
    // The rectangle is placed around the click at (60, 70) and not where the last move left it.
    EXPECT_EQ(*two.m_pLine, ULine(40, 60, 81, 80));
    // A commanded diagonal gives size and place.
    UCPPRectangleDrawer commanded(&events, false);
    // The corners come in reversed order on purpose: width and height must still be positive, 90 -
    // 50 and 80 - 60. A rectangle needs one line only, so the second stays empty.
    commanded.InitShapeSize(ULine(90, 80, 50, 60), ULine());
    EXPECT_EQ(commanded.GetShapeWidth(), 40);
    EXPECT_EQ(commanded.GetShapeHeight(), 20);
    ASSERT_TRUE(commanded.GetLine(diagonal));
    // The diagonal comes back from top left to bottom right, and no mouse event was needed to
    // place it.
    EXPECT_EQ(diagonal, ULine(50, 60, 90, 80));
}

TEST(FixedRegionDrawersTest, AFixedEllipseKeepsItsAxesWhereverItIsPlaced)
{
    ShapeEvents events;
    UCPPEllipseDrawer drawer(&events, true);
    EXPECT_TRUE(drawer.IsSaveLine());
    drawer.SetToFirstState();
    UEllipse ellipse;
    EXPECT_FALSE(drawer.GetEllipse(ellipse));
    // As with the rectangle, a click is refused until the axes are known.
    EXPECT_FALSE(drawer.OnMouseLBDown(50, 50));
    // A slanted first axis and a second 40 pixels long.
    drawer.InitShapeSize(ULine(0, 0, 60, 80), ULine(0, 0, 0, 40));
    drawer.OnMouseMove(200, 200);
    ASSERT_TRUE(drawer.GetEllipse(ellipse));
    // The first axis keeps its slant and is centred on the cursor: half of (60, 80) is (30, 40),
    // taken off and added to (200, 200). The second line given is not at right angles to the
    // first, so only its length can carry over.
    EXPECT_EQ(ellipse.GetA(), ULine(170, 160, 230, 240));
    EXPECT_NEAR(ellipse.BLength(), 40.0F, 1.0F);
    drawer.OnMouseLBDown(210, 190);
    EXPECT_EQ(events.nFinished, 1);
    std::unique_ptr<DrawerShapeInfo> record(drawer.GetDrawerShapeInfo());
    auto& info = dynamic_cast<EllipseDrawerShapeInfo&>(*record);
    ASSERT_NE(info.m_pEllipse, nullptr);
    EXPECT_EQ(info.m_pEllipse->GetCenter(), UPoint(210, 190));
    // Placing the ellipse elsewhere leaves the axis at its length, the root of 60 * 60 + 80 * 80.
    EXPECT_FLOAT_EQ(info.m_pEllipse->ALength(), 100.0F);
}
