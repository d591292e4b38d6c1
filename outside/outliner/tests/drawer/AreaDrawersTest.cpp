// The drawers of the area rulers: the free-hand trace, the ellipse of two
// axes and the rectangle, and the records they hand their calculators.

#include "EllipseDrawerShapeInfo.h"
#include "IOutlinerEventHandler.h"
#include "TraceDrawerShapeInfo.h"
#include "TwoAnchorDrawerShapeInfo.h"
#include "UDrawerTrace.h"
#include "UEllipseDrawer.h"
#include "URectangleDrawer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Counts the callbacks, so a test can tell one finish from none or a repeated one.
class AreaDrawerEvents : public IOutlinerEventHandler
{
public:
    int nFinished = 0;
    int nUpdated = 0;
    void OnOutlinerFinished(UOutliner*) override { ++nFinished; }
    void OnShapeUpdated(UOutliner*) override { ++nUpdated; }
};

// Copies the points into a vector, so one comparison covers their number, order and coordinates.
// The trace must not be null.
std::vector<UPoint> TracePoints(const UErose& trace)
{
    return std::vector<UPoint>(trace.GetPoints(), trace.GetPoints() + trace.GetPointNum());
}
} // namespace

TEST(AreaDrawersTest, ATraceFollowsTheCursorFromTheFirstClickAndClosesOnFinishing)
{
    // The same input runs through both contour modes; only the expected closing point differs.
    for (bool b_closed : {true, false})
    {
        SCOPED_TRACE(b_closed);
        // Declared before the drawer that receives its address, so it is destroyed after it.
        AreaDrawerEvents events;
        UDrawerTrace drawer(&events, true);
        drawer.SetClosedContour(b_closed);
        drawer.SetToFirstState();
        // Moves before the first click are not part of the trace.
        drawer.OnMouseMove(5, 5);
        // Before the first click there is no trace at all, rather than an empty one.
        EXPECT_EQ(drawer.GetEroseData(), nullptr);
        drawer.OnMouseMove(10, 10);
        // The click lands where the cursor already was, yet (10, 10) is expected only once.
        drawer.OnMouseLBDown(10, 10);
        // The repeated (40, 10) must add no second point.
        for (const UPoint& p : {UPoint(40, 10), UPoint(40, 10), UPoint(40, 30)})
            drawer.OnMouseMove(p.GetX(), p.GetY());
        EXPECT_EQ(events.nFinished, 0);
        // The finishing click adds its own position, though no move led there.
        drawer.OnMouseLBDown(10, 30);
        EXPECT_EQ(events.nFinished, 1);
        EXPECT_TRUE(drawer.IsFinished());
        ASSERT_NE(drawer.GetEroseData(), nullptr);
        std::vector<UPoint> expected{UPoint(10, 10), UPoint(40, 10), UPoint(40, 30), UPoint(10, 30)};
        // Closing repeats the first point at the end: five points instead of four.
        if (b_closed)
            expected.emplace_back(10, 10);
        EXPECT_EQ(TracePoints(*drawer.GetEroseData()), expected);

        std::unique_ptr<DrawerShapeInfo> record(drawer.GetDrawerShapeInfo());
        // The pointer cast yields null for another record type, so the assertion below stops the
        // test before it is dereferenced.
        auto* p_trace = dynamic_cast<TraceDrawerShapeInfo*>(record.get());
        ASSERT_NE(p_trace, nullptr);
        ASSERT_NE(p_trace->m_pTrace, nullptr);
        EXPECT_EQ(TracePoints(*p_trace->m_pTrace), expected);
        EXPECT_EQ(p_trace->m_pSecondTrace, nullptr);
        // Input after the finish changes nothing.
        drawer.OnMouseMove(90, 90);
        EXPECT_EQ(TracePoints(*drawer.GetEroseData()), expected);
    }
}

// Both ways of dropping a trace must leave a null pointer, one with a step back and one with a
// clear, each in the middle of tracing.
TEST(AreaDrawersTest, StepsBackOrAClearedTraceStartAgain)
{
    AreaDrawerEvents events;
    UDrawerTrace drawer(&events, true);
    drawer.SetToFirstState();
    drawer.OnMouseLBDown(10, 10);
    drawer.OnMouseMove(30, 10);
    EXPECT_TRUE(drawer.BackToLastState());
    EXPECT_EQ(drawer.GetEroseData(), nullptr);
    drawer.OnMouseLBDown(50, 50);
    drawer.OnMouseMove(60, 50);
    drawer.ClearShapeInfo();
    EXPECT_EQ(drawer.GetEroseData(), nullptr);
    std::unique_ptr<DrawerShapeInfo> record(drawer.GetDrawerShapeInfo());
    // A cleared drawer still hands out a record, but without a trace. The reference cast throws if
    // the record has another type.
    EXPECT_EQ(dynamic_cast<TraceDrawerShapeInfo&>(*record).m_pTrace, nullptr);
}

TEST(AreaDrawersTest, AnEllipseTakesItsWidthFromTheDistanceOfTheThirdPoint)
{
    AreaDrawerEvents events;
    UEllipseDrawer drawer(&events);
    drawer.SetToFirstState();
    UEllipse ellipse;
    EXPECT_FALSE(drawer.GetEllipse(ellipse));
    drawer.OnMouseLBDown(100, 100);
    // Moving onto the first anchor gives an axis of length 0, which GetEllipse must refuse.
    drawer.OnMouseMove(100, 100);
    EXPECT_FALSE(drawer.GetEllipse(ellipse)) << "an axis without length";
    drawer.OnMouseMove(180, 160);
    drawer.OnMouseLBDown(180, 160);
    // 30 pixels off the axis (a 3-4-5 triangle of the axis direction).
    drawer.OnMouseMove(140 - 18, 130 + 24);
    drawer.OnMouseLBDown(140 - 18, 130 + 24);
    EXPECT_EQ(events.nFinished, 1);
    ASSERT_TRUE(drawer.GetEllipse(ellipse));
    // The third point sets the width alone; the first axis stays as the two clicks left it.
    EXPECT_EQ(ellipse.GetA(), ULine(100, 100, 180, 160));
    // The distance of 30 is half the width, so the second axis measures 60; the tolerance leaves
    // room for rounding to whole pixels.
    EXPECT_NEAR(ellipse.BLength(), 60.0F, 1.5F);
    std::unique_ptr<DrawerShapeInfo> record(drawer.GetDrawerShapeInfo());
    auto* p_info = dynamic_cast<EllipseDrawerShapeInfo*>(record.get());
    ASSERT_NE(p_info, nullptr);
    ASSERT_NE(p_info->m_pEllipse, nullptr);
    EXPECT_EQ(p_info->m_pEllipse->GetA(), ellipse.GetA());
    EXPECT_EQ(p_info->m_pEllipse->GetB(), ellipse.GetB());
    EXPECT_TRUE(p_info->m_bTwoAxis);
    drawer.SetIsSaveLine(true);
    EXPECT_TRUE(drawer.IsSaveLine());
}

TEST(AreaDrawersTest, ARectangleHandsOutItsCornersAsTheTwoAnchorRecord)
{
    AreaDrawerEvents events;
    URectangleDrawer drawer(&events);
    drawer.SetToFirstState();
    // The second corner lies up and to the left of the first, so sorted corners would differ from
    // clicked ones.
    drawer.OnMouseLBDown(30, 41);
    drawer.OnMouseMove(10, 20);
    drawer.OnMouseLBDown(10, 20);
    EXPECT_EQ(events.nFinished, 1);
    std::unique_ptr<DrawerShapeInfo> record(drawer.GetDrawerShapeInfo());
    auto* p_info = dynamic_cast<TwoAnchorDrawerShapeInfo*>(record.get());
    ASSERT_NE(p_info, nullptr);
    // The corners come back in click order, not rearranged as top left and bottom right.
    EXPECT_EQ(p_info->m_vecPoints, (std::vector<UPoint>{UPoint(30, 41), UPoint(10, 20)}));
}
