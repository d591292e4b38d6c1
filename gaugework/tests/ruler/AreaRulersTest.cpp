// The ellipse ruler and the colour percentage region ruler on a view fake,
// with their real drawers and the calculators the factory binds: drawn and
// commanded shapes, the points each finished region leaves for the
// copy-paste controller, and the self-finishing copy.

#include "NullOutlinerHost.h"
#include "RulerTestKit.h"
#include "UCPPEllipseDrawer.h"
#include "UCPPRectangleDrawer.h"
#include "UDrawerTrace.h"
#include "UMeasPresetInfoAccessor.h"
#include "UEllipseDrawer.h"
#include "UMeasParamMng.h"
#include "URectangleDrawer.h"
#include "URulerCPP.h"
#include "URulerEllipse.h"
#include "URulerCalcValues.h"
#include "URulerCalculatorFactory.h"
#include "URulerEllipseLocate.h"
#include "URulerInfo.h"
#include "URulerLineLocate.h"
#include "URulerResultCalculator.h"
#include "URulerAdditionalInfoCmd.h"
#include "URulerPointLocate.h"
#include "URulerTrace.h"
#include "URulerTraceCmd.h"
#include "LiveWireEngine.h"
#include "MeasRecorder.h"
#include "RecordingPrompts.h"
#include "UDrawerKeenTrace.h"
#include "UMail.h"
#include "UOutlinerInterface.h"
#include "UOutlinerInterfaceMng.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace ruler_test;

namespace
{
// The fixture makes copy-paste, ellipse and trace rulers as raw pointers, lists each in
// m_vecRulers and deletes them in TearDown, so tests must not delete one. The points a finished
// region leaves live in the UMeasParamMng singleton and are read through Stored.
class CPPRulerTest : public RulerTest
{
protected:
    void SetUp() override
    {
        RulerTest::SetUp();
        Img().vecImgs.push_back(meas_test::FakeMeasImgInterface::MakeImg(7, 0));
        Img().fBDistanceScale = 0.05F; // 0.5 mm a pixel
        m_pView->region = URect(0, 0, 640, 480);
        // The singleton outlives a test, so points left by an earlier one could pass for this
        // test's result. They are emptied here and again in TearDown.
        UMeasParamMng::GetInstance()->SetLastCPPOpPoints({});
    }
    void TearDown() override
    {
        UMeasParamMng::GetInstance()->SetLastCPPOpPoints({});
        // This has to come before the base TearDown, because the rulers were built on the raw view
        // pointer.
        for (URuler* p : m_vecRulers)
            delete p;
        RulerTest::TearDown();
    }
    // Writes m_bCopy on each call, so a ruler made without the argument is no copy even after one
    // that was. MakeEllipse and MakeTrace leave that flag alone. The returned pointer is borrowed
    // from m_vecRulers.
    URulerCPP* Make(int n_type, std::vector<int32_t> outputs, bool b_copy = false)
    {
        m_info.m_eRulerType = static_cast<RULER_TYPE>(n_type);
        m_info.m_vecOutputItem = std::move(outputs);
        m_info.m_bCopy = b_copy;
        m_pPort = new meas_test::RecordingRulerUIProxy();
        auto* p_ruler = new URulerCPP(m_pView.get(), -1, m_info, m_pPort);
        AttachFactoryCalculator(p_ruler);
        // Listing the ruler is what gets it deleted; a ruler left out would leak and outlive its
        // view.
        m_vecRulers.push_back(p_ruler);
        return p_ruler;
    }
    void Draw(URuler* p_ruler, const std::vector<UPoint>& clicks)
    {
        for (const UPoint& p : clicks)
        {
            Move(p_ruler, p.GetX(), p.GetY());
            Click(p_ruler, p.GetX(), p.GetY());
        }
    }
    URulerEllipse* MakeEllipse(int n_type, std::vector<int32_t> outputs)
    {
        m_info.m_eRulerType = static_cast<RULER_TYPE>(n_type);
        m_info.m_vecOutputItem = std::move(outputs);
        m_pPort = new meas_test::RecordingRulerUIProxy();
        auto* p_ruler = new URulerEllipse(m_pView.get(), -1, m_info, m_pPort);
        AttachFactoryCalculator(p_ruler);
        m_vecRulers.push_back(p_ruler);
        return p_ruler;
    }
    URulerTrace* MakeTrace(int n_type, std::vector<int32_t> outputs)
    {
        m_info.m_eRulerType = static_cast<RULER_TYPE>(n_type);
        m_info.m_vecOutputItem = std::move(outputs);
        m_pPort = new meas_test::RecordingRulerUIProxy();
        auto* p_ruler = new URulerTrace(m_pView.get(), -1, m_info, m_pPort);
        AttachFactoryCalculator(p_ruler);
        m_vecRulers.push_back(p_ruler);
        return p_ruler;
    }
    // Returns the points by value, so a result held by a test does not change when a later ruler
    // finishes.
    static std::vector<UPoint> Stored() { return UMeasParamMng::GetInstance()->GetLastCPPOpPoints(); }

    // The rulers made, deleted before their view.
    std::vector<URuler*> m_vecRulers;
};
} // namespace

TEST_F(CPPRulerTest, EachTypeDrawsWithItsDrawerAndNoPresetSizeMeansFreeSize)
{
    const struct
    {
        int nType;
        const std::type_info& drawer;
    } cases[] = {{153, typeid(UDrawerTrace)}, {154, typeid(URectangleDrawer)}, {158, typeid(UEllipseDrawer)}};
    // All three rulers stay alive after the loop, which lets the check below go back to the first
    // one, type 153.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nType);
        URulerCPP* p_ruler = Make(c.nType, {});
        EXPECT_TRUE(p_ruler->IsFreeSize());
        ASSERT_NE(p_ruler->GetOutliner(0), nullptr);
        // typeid needs the object itself, not the pointer, to give the dynamic type. It matches
        // the exact class, where a dynamic_cast would also accept a derived drawer.
        const UOutliner& drawer = *p_ruler->GetOutliner(0);
        EXPECT_EQ(typeid(drawer), c.drawer);
        EXPECT_FALSE(p_ruler->IsFinishing());
        EXPECT_TRUE(p_ruler->TempNeedUpdated());
    }
    auto* p_trace = dynamic_cast<UDrawerTrace*>(m_vecRulers.front()->GetOutliner(0));
    ASSERT_NE(p_trace, nullptr);
    EXPECT_TRUE(p_trace->IsClosedContour());
}

TEST_F(CPPRulerTest, AFreeRectangleStoresItsSideMiddlesAndMeasuresInCentimetres)
{
    URulerCPP* p_ruler = Make(154, {0, 1, 10, 189, 190});
    // Two opposite corners, 20 pixels apart across and 21 down. The odd height shows how the
    // middles are rounded.
    Draw(p_ruler, {UPoint(10, 20), UPoint(30, 41)});
    ASSERT_TRUE(p_ruler->IsFinished());
    // The order is start side, end side, then the middles of the first and second corner's
    // horizontal edges. The middle height is 20 + 21 / 2 = 30 in whole pixels.
    EXPECT_EQ(Stored(), (std::vector<UPoint>{UPoint(10, 30), UPoint(30, 30), UPoint(20, 20), UPoint(20, 41)}));
    ASSERT_TRUE(LastValue(0).has_value());
    EXPECT_NEAR(*LastValue(0), 1.0F, 1e-5F);  // 20 pixels of 0.05 cm
    EXPECT_NEAR(*LastValue(1), 1.05F, 1e-5F); // 21 pixels
    EXPECT_NEAR(*LastValue(10), 1.05F, 1e-5F);
    // 189 and 190 agree with the centre of the stored points: x is (10 + 30) / 2 = 20, and y is 30
    // after the half pixel is dropped.
    EXPECT_EQ(LastValue(189), 20.0F);
    EXPECT_EQ(LastValue(190), 30.0F);

    URulerCPP* p_reverse = Make(154, {0});
    Draw(p_reverse, {UPoint(30, 41), UPoint(10, 20)});
    // Drawn from the other corner, the half pixel falls towards the start again: 41 - 21 / 2 = 31,
    // not 30. The side middles also swap places, because the first clicked corner leads.
    EXPECT_EQ(Stored(), (std::vector<UPoint>{UPoint(30, 31), UPoint(10, 31), UPoint(20, 41), UPoint(20, 20)}));
}

TEST_F(CPPRulerTest, AFinishedTraceStoresItsPointsWithoutTheClosingOne)
{
    std::vector<UPoint> path;
    for (int i = 0; i < 49; ++i)
    {
        // Round a 48-sided figure, 2 pixels or more apart.
        const double t = 2 * M_PI * i / 49;
        // lround takes the nearest pixel; a plain cast would cut towards zero and pull the points
        // to one side of the circle.
        path.emplace_back(int16_t(std::lround(200 + 80 * std::cos(t))), int16_t(std::lround(200 + 80 * std::sin(t))));
    }
    URulerCPP* p_ruler = Make(153, {10, 184}, true);
    // The lambda captures the path by value, so the command gets its own source and the original
    // stays unchanged for the comparison with Stored.
    m_controller.fnMakeCmd = [path] { return new URulerTraceCmd(path); };
    // The ruler was made as a copy, so the command by itself finishes it and no click follows.
    p_ruler->ExeCommand();
    ASSERT_TRUE(p_ruler->IsFinished());
    const auto* p_drawer = dynamic_cast<UDrawerTrace*>(p_ruler->GetOutliner(0));
    ASSERT_NE(p_drawer->GetEroseData(), nullptr);
    // 49 points and the closing one.
    EXPECT_EQ(p_drawer->GetEroseData()->GetPointNum(), 50);
    // The drawer holds 50 points, but 49 are stored: a later paste gets the path exactly as it
    // went in.
    EXPECT_EQ(Stored(), path);
    ASSERT_TRUE(LastValue(10).has_value());
    EXPECT_GT(*LastValue(10), 0.0F);
}

TEST_F(CPPRulerTest, ACopyWaitsForTheUsersClickWithoutTheCopyValue)
{
    URulerCPP* p_ruler = Make(154, {0});
    // The two points are opposite corners of a 60 by 40 pixel region, so its width comes to 60 *
    // 0.05 = 3 cm.
    m_controller.fnMakeCmd = [] { return new URulerLineLocate(UPoint(40, 40), UPoint(100, 80)); };
    p_ruler->ExeCommand();
    EXPECT_TRUE(p_ruler->IsStarted());
    EXPECT_FALSE(p_ruler->IsFinished());
    // The region is drawn, yet nothing is stored: the points are left when the region finishes,
    // not when it is placed.
    EXPECT_TRUE(Stored().empty());
    // The results of the drawn but unfinished region, once.
    ASSERT_TRUE(LastValue(0).has_value());
    EXPECT_NEAR(*LastValue(0), 3.0F, 1e-5F);

    // The controller still holds the same command, so the copy flag is the sole difference from
    // the ruler above.
    URulerCPP* p_copy = Make(154, {0}, true);
    p_copy->ExeCommand();
    EXPECT_TRUE(p_copy->IsFinished());
    // Middles of the region from (40, 40) to (100, 80): height 60 for the two sides, and x 70 for
    // the top and bottom.
    EXPECT_EQ(Stored(), (std::vector<UPoint>{UPoint(40, 60), UPoint(100, 60), UPoint(70, 40), UPoint(70, 80)}));
}

TEST_F(CPPRulerTest, ACopyWhoseCommandPlacedNothingIsGivenUpNotClickedAtTheOrigin)
{
    // The start lies outside the measurement region: nothing is placed.
    URulerCPP* p_ruler = Make(154, {0}, true);
    m_controller.fnMakeCmd = [] { return new URulerLineLocate(UPoint(700, 40), UPoint(100, 80)); };
    // Calls logged while the ruler was being made are dropped, so the count below covers just what
    // ExeCommand caused.
    m_controller.vecCalls.clear();
    p_ruler->ExeCommand();
    EXPECT_FALSE(p_ruler->IsFinished());
    EXPECT_FALSE(p_ruler->IsStarted());
    EXPECT_EQ(m_controller.Count("OnRulerBacked"), 1);
    // The outliner has to be back in its first state too; a ruler that is merely unfinished could
    // still hold half a shape.
    EXPECT_EQ(p_ruler->GetOutliner(0)->GetCurState(), p_ruler->GetOutliner(0)->GetFirstState());
    EXPECT_TRUE(Stored().empty());

    // Equal start and end: the cursor moves, no corner is fixed.
    URulerCPP* p_same = Make(154, {0}, true);
    m_controller.fnMakeCmd = [] { return new URulerLineLocate(UPoint(50, 50), UPoint(50, 50)); };
    p_same->ExeCommand();
    EXPECT_FALSE(p_same->IsFinished());
    // m_pPort belongs to the ruler made last, so this reads the cursor set for p_same.
    EXPECT_EQ(m_pPort->cursor, UPoint(50, 50));
    EXPECT_EQ(p_same->GetOutliner(0)->GetCurState(), p_same->GetOutliner(0)->GetFirstState());

    // An ellipse whose lines cross outside the region.
    URulerCPP* p_ellipse = Make(158, {10}, true);
    // The two segments do not touch. Extended, they meet at (700, 10), beyond the region's right
    // edge at 640, although the first line itself lies inside.
    m_controller.fnMakeCmd = [] {
        return new URulerEllipseLocate(ULine(600, 10, 630, 10), ULine(700, 0, 700, 20));
    };
    p_ellipse->ExeCommand();
    EXPECT_FALSE(p_ellipse->IsFinished());
    EXPECT_TRUE(Stored().empty());
}

TEST_F(CPPRulerTest, EllipseLocateCommands)
{
    // Two equal lines only move the cursor, even on a copy.
    URulerCPP* p_same = Make(158, {10}, true);
    m_controller.fnMakeCmd = [] { return new URulerEllipseLocate(ULine(100, 100, 200, 100), ULine(100, 100, 200, 100)); };
    p_same->ExeCommand();
    EXPECT_FALSE(p_same->IsFinished());
    EXPECT_FALSE(p_same->IsStarted());
    // The ruler stays temporary although the copy flag is set: with no axis to fix there is
    // nothing to finish.
    EXPECT_TRUE(p_same->IsTemp());

    // The first axis from the first line, the width from the second's
    // start; a copy is finished there.
    URulerCPP* p_copy = Make(158, {10, 0, 1}, true);
    // The first line is the 100 pixel axis at height 100. The second starts at (150, 70), 30
    // pixels off it, which gives a full width of 60 pixels or 3 cm.
    m_controller.fnMakeCmd = [] { return new URulerEllipseLocate(ULine(100, 100, 200, 100), ULine(150, 70, 150, 130)); };
    p_copy->ExeCommand();
    ASSERT_TRUE(p_copy->IsFinished());
    const std::vector<UPoint> stored = Stored();
    // An assertion that stops the test, because the lines below index into the vector and would
    // read past the end of a short one.
    ASSERT_EQ(stored.size(), 4U);
    EXPECT_EQ(stored[0], UPoint(100, 100));
    EXPECT_EQ(stored[1], UPoint(200, 100));
    ASSERT_TRUE(LastValue(0).has_value());
    EXPECT_NEAR(*LastValue(0), 5.0F, 1e-4F); // 100 pixels of 0.05 cm
    // The tolerance is a little over one pixel (0.05 cm), which leaves room for the rounding of
    // the width points to whole pixels.
    EXPECT_NEAR(*LastValue(1), 3.0F, 0.06F); // twice the 30-pixel distance
}

TEST_F(CPPRulerTest, ADrawnEllipseMeasuresItsAxesAreaAndCircumference)
{
    // Unlike the copy-paste regions, which report centimetres, this ruler reports millimetres: 100
    // pixels give 50 here and would give 5 there.
    URulerEllipse* p_ruler = MakeEllipse(5, {0, 1, 9, 10, 11});
    // Before a click both ends report one fixed place, so callers must not take a position as a
    // sign that something was drawn.
    EXPECT_EQ(p_ruler->GetStartPos(), UPoint(480, 300));
    EXPECT_EQ(p_ruler->GetEndPos(), UPoint(480, 300));
    // First axis 100 pixels across, the width point 30 pixels off it.
    Draw(p_ruler, {UPoint(100, 100), UPoint(200, 100), UPoint(150, 130)});
    ASSERT_TRUE(p_ruler->IsFinished());
    EXPECT_EQ(p_ruler->GetStartPos(), UPoint(100, 100));
    EXPECT_EQ(p_ruler->GetEndPos(), UPoint(200, 100));
    ASSERT_TRUE(LastValue(0).has_value());
    EXPECT_NEAR(*LastValue(0), 50.0F, 1e-4F); // 0.5 mm a pixel
    EXPECT_NEAR(*LastValue(1), 30.0F, 1e-4F);
    // Ellipse area from the full axes: 50 * 30 * pi / 4, about 1178 square millimetres.
    EXPECT_NEAR(*LastValue(10), 50.0F * 30.0F * 3.14159265F / 4, 1e-2F);
    // The long axis times the short axis squared times pi / 6, divided by 1000: about 23.56, the
    // volume of an ellipsoid in cubic centimetres.
    EXPECT_NEAR(*LastValue(11), 50.0F * 3.1415926F * 900.0F / 6000, 1e-3F);
    // Between the two Ramanujan bounds of a 50 x 30 mm ellipse.
    EXPECT_GT(*LastValue(9), 125.0F);
    EXPECT_LT(*LastValue(9), 130.0F);
}

TEST_F(CPPRulerTest, AnAreaTraceClosesADistanceTraceStaysOpen)
{
    const std::vector<UPoint> path = {UPoint(100, 100), UPoint(160, 100), UPoint(160, 140), UPoint(100, 140)};
    // An area trace: closed on finishing, area and perimeter of the box.
    URulerTrace* p_area = MakeTrace(6, {10, 9});
    EXPECT_TRUE(p_area->IsClosedContour());
    EXPECT_EQ(p_area->GetStartPos(), UPoint(480, 300));
    EXPECT_EQ(p_area->GetEndPos(), UPoint(480, 300));
    Move(p_area, 100, 100);
    Click(p_area, 100, 100);
    // A closed trace needs more than its start point before it can finish, while the open trace
    // further down is IsFinishing right after its first click.
    EXPECT_FALSE(p_area->IsFinishing()) << "a closed trace is not done when it starts";
    // Starts at 1 because path[0] was the opening click. The corners are added by moves alone; a
    // click here would end the trace.
    for (size_t i = 1; i < path.size(); ++i)
        Move(p_area, path[i].GetX(), path[i].GetY());
    Click(p_area, 100, 140);
    ASSERT_TRUE(p_area->IsFinished());
    EXPECT_EQ(p_area->GetStartPos(), UPoint(100, 100));
    // Closing adds the start point once more, so the end is (100, 100) and not the last click at
    // (100, 140).
    EXPECT_EQ(p_area->GetEndPos(), UPoint(100, 100));
    ASSERT_TRUE(LastValue(9).has_value());
    // Two sides of 60 and two of 40 pixels, the closing side included: 200 pixels or 100 mm.
    EXPECT_NEAR(*LastValue(9), 200.0F * 0.5F, 1e-4F);
    ASSERT_TRUE(LastValue(10).has_value());
    // The box's own area, not its drawn fill's.
    EXPECT_NEAR(*LastValue(10), 60.0F * 40.0F * 0.25F, 1e-3F);

    // A distance trace: open, its length under the length meaning.
    URulerTrace* p_length = MakeTrace(58, {15});
    EXPECT_FALSE(p_length->IsClosedContour());
    Move(p_length, 100, 100);
    Click(p_length, 100, 100);
    EXPECT_TRUE(p_length->IsFinishing());
    for (size_t i = 1; i < path.size(); ++i)
        Move(p_length, path[i].GetX(), path[i].GetY());
    Click(p_length, 100, 140);
    ASSERT_TRUE(p_length->IsFinished());
    EXPECT_EQ(p_length->GetEndPos(), UPoint(100, 140));
    ASSERT_TRUE(LastValue(15).has_value());
    // The open path has no side back to the start: 60 + 40 + 60 = 160 pixels, or 80 mm.
    EXPECT_NEAR(*LastValue(15), 160.0F * 0.5F, 1e-4F);
    // The area trace above did deliver a perimeter, so this also shows that LastValue speaks for
    // the newer ruler.
    EXPECT_FALSE(LastValue(9).has_value());
}

// An area trace whose closing click would close an outline that holds no
// pixel centre (a stroke along a row or a diagonal, one doubling back on
// itself, half a pixel of which numpy finds no centre inside) is dropped by
// that click as two steps back drop it: nothing of it is kept or drawn, the
// results listed last hold no area (none, or no value: while it was traced
// it held no pixel either), the controller is told the ruler went
// back, the ruler publishes why (5412: 1, its type) and waits for a new
// trace, which it takes and measures. Closed one pixel further on, half a
// pixel holds a centre and is taken.
TEST_F(CPPRulerTest, AnAreaTraceThatWouldHoldNoPixelIsDroppedByItsClosingClick)
{
    // Each case starts at (100, 100), passes the moves and is closed by a click at the last point.
    // The final two cases enclose the same half pixel and differ just in where they close.
    const struct
    {
        const char* name;
        std::vector<UPoint> moves;
        UPoint close;
        bool b_taken;
    } cases[] = {
        {"a stroke along a row", {UPoint(130, 100), UPoint(160, 100)}, UPoint(170, 100), false},
        {"a diagonal stroke", {UPoint(120, 120), UPoint(140, 140)}, UPoint(150, 150), false},
        {"a stroke doubling back", {UPoint(160, 100), UPoint(130, 100)}, UPoint(120, 100), false},
        {"half a pixel and no centre", {UPoint(140, 101)}, UPoint(139, 101), false},
        {"half a pixel and one centre", {UPoint(140, 101)}, UPoint(141, 101), true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Built anew in each round, so messages from an earlier case cannot be counted in this
        // one.
        meas_test::MeasSubscriber news({URulerTrace::s_nPubTraceNotTaken});
        URulerTrace* p_area = MakeTrace(6, {10, 9});
        // Both logs are emptied after the ruler is made, so the counts and values below belong to
        // this trace.
        m_controller.vecCalls.clear();
        m_controller.vecSets.clear();
        Move(p_area, 100, 100);
        Click(p_area, 100, 100);
        for (const UPoint& p : c.moves)
            Move(p_area, p.GetX(), p.GetY());
        ASSERT_TRUE(p_area->IsStarted());
        // Taken before the closing click and read after it: dropping the trace empties this drawer
        // and does not replace it.
        const auto* p_drawer = dynamic_cast<UDrawerTrace*>(p_area->GetOutliner(0));
        ASSERT_NE(p_drawer, nullptr);
        Move(p_area, c.close.GetX(), c.close.GetY());
        Click(p_area, c.close.GetX(), c.close.GetY());
        if (c.b_taken)
        {
            EXPECT_TRUE(p_area->IsFinished());
            ASSERT_TRUE(LastValue(10).has_value());
            // The triangle (100, 100), (140, 101), (141, 101) has base 1 and height 1: half a
            // pixel, or 0.125 square millimetres.
            EXPECT_NEAR(*LastValue(10), 0.5F * 0.25F, 1e-5F);
            EXPECT_TRUE(news.vecMessages.empty());
            continue;
        }
        EXPECT_FALSE(p_area->IsFinished());
        EXPECT_FALSE(p_area->IsStarted()) << "the ruler does not wait for a new trace";
        EXPECT_EQ(p_drawer->GetEroseData(), nullptr) << "the trace is kept";
        EXPECT_EQ(p_drawer->GetCurState(), p_drawer->GetFirstState());
        EXPECT_EQ(m_controller.Count("OnRulerBacked"), 1);
        EXPECT_EQ(m_controller.Count("OnRulerDone"), 0);
        // The fallback makes a missing value equal to the invalid marker, so both ways of
        // reporting no area pass and a real number fails.
        EXPECT_EQ(LastValue(10).value_or(rulercalc::kInvalidFloat), rulercalc::kInvalidFloat) << "an area listed last";
        ASSERT_EQ(news.vecMessages.size(), 1U);
        EXPECT_EQ(news.vecMessages.front().nWParam, URulerTrace::s_nNotTakenNoPixel);
        // 6 is the ruler type this loop handed to MakeTrace.
        EXPECT_EQ(news.vecMessages.front().nLParam, 6);

        // A box traced next is taken and measured.
        Move(p_area, 100, 100);
        Click(p_area, 100, 100);
        for (const UPoint& p : {UPoint(160, 100), UPoint(160, 140), UPoint(100, 140)})
            Move(p_area, p.GetX(), p.GetY());
        Click(p_area, 100, 140);
        ASSERT_TRUE(p_area->IsFinished());
        ASSERT_TRUE(LastValue(10).has_value());
        EXPECT_NEAR(*LastValue(10), 60.0F * 40.0F * 0.25F, 1e-3F);
        // Still one message: it came from the dropped trace, and the accepted box publishes none.
        EXPECT_EQ(news.vecMessages.size(), 1U);
    }
}

TEST_F(CPPRulerTest, ATraceTakesItsSettingsAndPointLocateCommands)
{
    URulerTrace* p_ruler = MakeTrace(58, {15});
    m_controller.fnMakeCmd = [] { return new URulerPointLocate(UPoint(50, 60)); };
    p_ruler->ExeCommand();
    EXPECT_TRUE(p_ruler->IsStarted());
    EXPECT_EQ(p_ruler->GetStartPos(), UPoint(50, 60));
    // The cursor ends up 5 pixels right of and below the start point, not on it.
    EXPECT_EQ(m_pPort->cursor, UPoint(55, 65));

    URulerTrace* p_outside = MakeTrace(58, {15});
    // x = 700 lies beyond the region's width of 640, so the trace does not start.
    m_controller.fnMakeCmd = [] { return new URulerPointLocate(UPoint(700, 60)); };
    p_outside->ExeCommand();
    EXPECT_FALSE(p_outside->IsStarted());

    URulerTrace* p_settings = MakeTrace(58, {15});
    // Type 58 is open by default, as the test above shows, so the closed contour seen afterwards
    // comes from the command's bool. The int has to travel one step further, to the outliner.
    m_controller.fnMakeCmd = [] {
        auto* p_cmd = new URulerAdditionalInfoCmd();
        p_cmd->SetCmdName("AurelMSCQA");
        p_cmd->SetBool("shape_need_close", true);
        p_cmd->SetInt("re_activation_mode", 2);
        return p_cmd;
    };
    p_settings->ExeCommand();
    EXPECT_TRUE(p_settings->IsClosedContour());
    EXPECT_EQ(p_settings->GetOutliner(0)->GetReActivationMode(), 2);
}

namespace
{
// A preset that gives the copy-paste regions a size.
class CPPSizePreset : public UMeasPresetInfoAccessor
{
public:
    CPPSizePreset(int16_t n_width, int16_t n_height) : m_nWidth(n_width), m_nHeight(n_height) {}
    // Gives the same size for whatever it is asked about, since the first argument is ignored. The
    // results go out through the two references.
    void GetCPPROISize(int32_t, int16_t& n_width, int16_t& n_height) override
    {
        n_width = m_nWidth;
        n_height = m_nHeight;
    }

private:
    int16_t m_nWidth;
    int16_t m_nHeight;
};

// The same rulers as in the base fixture, but with a 40 by 30 preset registered. Copy-paste
// regions made here have a fixed size, so one click places them.
class FixedCPPRulerTest : public CPPRulerTest
{
protected:
    void SetUp() override
    {
        CPPRulerTest::SetUp();
        // TearDown puts back a null accessor, which restores the earlier state just when none was
        // registered before. The assertion guards that.
        ASSERT_EQ(UMeasPresetInfoAccessorMng::Instance()->GetAccessor(), nullptr);
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(new CPPSizePreset(40, 30));
    }
    void TearDown() override
    {
        // The rulers are deleted while the preset is still registered; the other order would take
        // it from under them.
        CPPRulerTest::TearDown();
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
    }
};
} // namespace

TEST_F(FixedCPPRulerTest, AFixedRectangleIsPositionedAndPlacedWithOneClick)
{
    URulerCPP* p_ruler = Make(154, {0, 1, 10});
    EXPECT_FALSE(p_ruler->IsFreeSize());
    auto* p_drawer = dynamic_cast<UCPPRectangleDrawer*>(p_ruler->GetOutliner(0));
    ASSERT_NE(p_drawer, nullptr);
    EXPECT_EQ(int(p_drawer->GetLineType()), 2);
    // One move and no click: a region of known size has results as soon as it follows the cursor.
    Move(p_ruler, 90, 90);
    // Measured while positioned: 40 pixels of 0.05 cm.
    ASSERT_TRUE(LastValue(0).has_value());
    EXPECT_NEAR(*LastValue(0), 2.0F, 1e-5F);
    // The click is at another place than the move, and the region is centred on the click: 100 -
    // 20 to 100 + 20 across, 100 - 15 to 100 + 15 down.
    Click(p_ruler, 100, 100);
    ASSERT_TRUE(p_ruler->IsFinished());
    EXPECT_EQ(Stored(), (std::vector<UPoint>{UPoint(80, 100), UPoint(120, 100), UPoint(100, 85), UPoint(100, 115)}));
    ASSERT_TRUE(LastValue(1).has_value());
    EXPECT_NEAR(*LastValue(1), 1.5F, 1e-5F);
}

TEST_F(FixedCPPRulerTest, AFixedEllipseIsPositionedAndPlacedWithOneClick)
{
    URulerCPP* p_ruler = Make(158, {10});
    auto* p_drawer = dynamic_cast<UCPPEllipseDrawer*>(p_ruler->GetOutliner(0));
    ASSERT_NE(p_drawer, nullptr);
    Move(p_ruler, 200, 150);
    Click(p_ruler, 200, 150);
    ASSERT_TRUE(p_ruler->IsFinished());
    const std::vector<UPoint> stored = Stored();
    ASSERT_EQ(stored.size(), 4U);
    EXPECT_EQ(stored[0], UPoint(180, 150));
    EXPECT_EQ(stored[1], UPoint(220, 150));
    // The short axis is checked by its middle and length, not by its end points, so one pixel of
    // rounding does not fail the test.
    EXPECT_EQ(ULine(stored[2], stored[3]).GetMidpoint(), UPoint(200, 150));
    EXPECT_NEAR(ULine(stored[2], stored[3]).Length(), 30.0F, 1.0F);
    ASSERT_TRUE(LastValue(10).has_value());
    EXPECT_GT(*LastValue(10), 0.0F);
}

TEST_F(FixedCPPRulerTest, CommandsGiveAFixedRegionItsSizeAndACopyPlacesItAtTheCentre)
{
    URulerCPP* p_rect = Make(154, {0}, true);
    // The corners span 40 by 20 pixels, so the command's height replaces the preset's 30. The
    // centre is (70, 70).
    m_controller.fnMakeCmd = [] { return new URulerLineLocate(UPoint(50, 60), UPoint(90, 80)); };
    p_rect->ExeCommand();
    ASSERT_TRUE(p_rect->IsFinished());
    EXPECT_EQ(Stored(), (std::vector<UPoint>{UPoint(50, 70), UPoint(90, 70), UPoint(70, 60), UPoint(70, 80)}));

    URulerCPP* p_ellipse = Make(158, {10}, true);
    m_controller.fnMakeCmd = [] {
        return new URulerEllipseLocate(ULine(100, 100, 200, 100), ULine(150, 70, 150, 130));
    };
    p_ellipse->ExeCommand();
    ASSERT_TRUE(p_ellipse->IsFinished());
    const std::vector<UPoint> stored = Stored();
    ASSERT_EQ(stored.size(), 4U);
    EXPECT_EQ(stored[0], UPoint(100, 100));
    EXPECT_EQ(stored[1], UPoint(200, 100));
    // The second line starts 30 pixels off the first axis, so the full width is 60 pixels and no
    // longer the preset's 30.
    EXPECT_NEAR(ULine(stored[2], stored[3]).Length(), 60.0F, 1.0F);

    // Without the copy value the region waits, sized, at the centre.
    URulerCPP* p_wait = Make(154, {0});
    m_controller.fnMakeCmd = [] { return new URulerLineLocate(UPoint(50, 60), UPoint(90, 80)); };
    p_wait->ExeCommand();
    EXPECT_FALSE(p_wait->IsFinished());
    EXPECT_EQ(m_pPort->cursor, UPoint(70, 70));
    // A height of 20 shows that the waiting region already has the command's size, and the user's
    // click is left to settle its place.
    EXPECT_EQ(dynamic_cast<UCPPRectangleDrawer*>(p_wait->GetOutliner(0))->GetShapeHeight(), 20);
}

TEST_F(FixedCPPRulerTest, AFreeHandRegionHasNoFixedSizeAndGetsNoDrawer)
{
    URulerCPP* p_ruler = Make(153, {10});
    // The missing drawer is reported through an assertion and the ruler still exists, so whoever
    // asks for the outliner has to expect null here.
    EXPECT_EQ(p_ruler->GetOutliner(0), nullptr);
    EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{"false"});
    // Emptied once checked, so this expected report does not stay in the recorder.
    m_pAsserts->Clear();
    // Input reaches no drawer and changes nothing.
    Move(p_ruler, 10, 10);
    Click(p_ruler, 10, 10);
    EXPECT_FALSE(p_ruler->IsFinished());
}

namespace
{
// One static value behind a reference: tests write through it and ReadKeenClock reads it. It lasts
// from test to test, so SetUp sets it again.
double& KeenClock()
{
    static double now = 0.0;
    return now;
}
// A plain function is needed because its address is handed to the engine as the clock.
double ReadKeenClock()
{
    return KeenClock();
}

// The host's grey image: a dark disc of radius 35 at (60, 60) on a bright
// 120 x 120 image lying at the view's corner.
class KeenDiscHost : public meas_test::NullOutlinerHost
{
public:
    KeenDiscHost() : m_pixels(120 * 120)
    {
        // Rows are stored one after another, so pixel (x, y) is at y * 120 + x. The radius is
        // inclusive: (95, 60) is still dark and (96, 60) is bright, which puts the edge between
        // them.
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 120; ++x)
                m_pixels[size_t(y * 120 + x)] = std::hypot(x - 60.0, y - 60.0) <= 35.0 ? 40 : 200;
    }
    // The pointer refers to the host's own buffer, which stays valid as long as the host lives
    // because the vector is not resized. The requested image is noted for the test.
    const uint8_t* GetGrayImageData(const UGUID& img, int& n_width, int& n_height) override
    {
        asked = img;
        n_width = 120;
        n_height = 120;
        return m_pixels.data();
    }

    // Holds the image last asked for, so a test can tell that the outline was computed on the
    // view's image.
    UGUID asked{0};

private:
    std::vector<uint8_t> m_pixels;
};

// Adds to the copy-paste fixture what the automatic trace works on: a grey image with one known
// edge and a clock that moves when a test moves it. Engine, clock and host are global, so they are
// set up before a ruler is made and taken down after the rulers are gone.
class KeenTraceRulerTest : public CPPRulerTest
{
protected:
    void SetUp() override
    {
        CPPRulerTest::SetUp();
        LiveWireEngine::ResetForTesting();
        KeenClock() = 1000.0;
        LiveWireEngine::SetClockForTesting(&ReadKeenClock);
        UOutlinerInterfaceMng::GetInstance()->RegisterInterface(&m_host);
    }
    void TearDown() override
    {
        // Deletes the rulers while their host is still registered. Unregistering comes next,
        // before m_host is destroyed, so no dangling pointer stays in the manager.
        CPPRulerTest::TearDown();
        UOutlinerInterfaceMng::GetInstance()->RegisterInterface(nullptr);
        LiveWireEngine::ResetForTesting();
    }
    // A click on the disc's right edge and the cursor round it two pixels
    // outside, up to the angle a1 or until the ruler finishes.
    void Round(URuler* p_ruler, double a1)
    {
        Move(p_ruler, 95, 60);
        Click(p_ruler, 95, 60);
        // A step of 1 / 37 radian at radius 37 moves the cursor about one pixel along the circle.
        // The loop ends early once the ruler closes by itself.
        for (double a = 0.0; a <= a1 && !p_ruler->IsFinished(); a += 1.0 / 37)
        {
            // The clock stands still on its own, so without this step all moves would happen at
            // the same instant.
            KeenClock() += 20;
            Move(p_ruler, int(std::lround(60 + 37 * std::cos(a))), int(std::lround(60 + 37 * std::sin(a))));
        }
    }
    // Whether the ruler marked the message handled.
    bool DoubleClick(URuler* p_ruler, int x, int y)
    {
        // The message is built here and not by Click, because its handled mark has to be read
        // after the call.
        UMessage msg = RulerMouse(x, y);
        p_ruler->MouseLBDoubleClick(&msg);
        return UMail::MessageBeenProcessed(&msg);
    }

    KeenDiscHost m_host;
};
} // namespace

TEST_F(KeenTraceRulerTest, TheAutomaticTraceFollowsTheImagesEdgeAndMeasuresIt)
{
    URulerTrace* p_ruler = MakeTrace(156, {10, 9, 0, 1});
    ASSERT_TRUE(p_ruler->IsKeenTrace());
    auto* p_drawer = dynamic_cast<UDrawerKeenTrace*>(p_ruler->GetOutliner(0));
    ASSERT_NE(p_drawer, nullptr);
    EXPECT_TRUE(p_drawer->GetImageGuid() == m_pView->image) << "the view's image";
    EXPECT_FALSE(p_drawer->IsLongAxisWanted()) << "no measurement operation shows the axes";
    EXPECT_FALSE(p_drawer->IsShortAxisWanted());
    EXPECT_TRUE(p_ruler->IsClosedContour());
    EXPECT_EQ(p_ruler->GetStartPos(), UPoint(480, 300));
    // A little more than a full turn, so the cursor passes the start again and the trace can close
    // without a click.
    Round(p_ruler, 2 * M_PI + 0.3);
    EXPECT_TRUE(m_host.asked == m_pView->image);
    ASSERT_TRUE(p_ruler->IsFinished()) << "closed near its start";
    EXPECT_EQ(p_ruler->GetStartPos(), p_ruler->GetEndPos());
    // The distance from the disc's centre is compared with its radius of 35: the start may be at
    // most 3 pixels off the edge.
    EXPECT_LE(std::fabs(std::hypot(p_ruler->GetStartPos().GetX() - 60.0, p_ruler->GetStartPos().GetY() - 60.0) - 35.0), 3.0);
    // 0.5 mm a pixel: the disc's area in square millimetres, and the axes
    // nobody asked for are zero lines.
    ASSERT_TRUE(LastValue(10).has_value());
    // The disc has about 962 square millimetres. The 8 percent allow for an outline that runs
    // along pixels.
    EXPECT_NEAR(*LastValue(10), M_PI * 35 * 35 * 0.25, 0.08 * M_PI * 35 * 35 * 0.25);
    ASSERT_TRUE(LastValue(9).has_value());
    EXPECT_NEAR(*LastValue(9), 2 * M_PI * 35 * 0.5, 0.12 * 2 * M_PI * 35 * 0.5);
    ASSERT_TRUE(LastValue(0).has_value());
    // Output 0 was requested, so it is delivered as zero and not left out, although no axis was
    // worked out.
    EXPECT_EQ(*LastValue(0), 0.0F);
}

TEST_F(KeenTraceRulerTest, ALiveImageIsRefusedWithTheFreezeWarning)
{
    // Source text and translation alternate, each ended by a zero byte. The size passed on leaves
    // out the extra zero the compiler adds to a literal.
    static const char kFreezeTexts[] = "Warning\0Achtung\0you should freeze the image\0Bild einfrieren\0";
    NLSSetup(kFreezeTexts, sizeof(kFreezeTexts) - 1);
    meas_test::ScopedRecordingPrompts prompts;
    // Marks the view's image as live; the same flag is cleared further down to stand for a frozen
    // image.
    Img().vecImgs.front().bImgRealTime = true;
    URulerTrace* p_keen = MakeTrace(156, {10});
    Move(p_keen, 95, 60);
    UMessage msg = RulerMouse(95, 60);
    p_keen->MouseLBDown(&msg);
    // The refused click still counts as handled, even though the trace does not start.
    EXPECT_TRUE(UMail::MessageBeenProcessed(&msg));
    EXPECT_FALSE(p_keen->IsStarted());
    ASSERT_EQ(prompts.Prompts().size(), 1U);
    EXPECT_EQ((meas_test::ScopedRecordingPrompts::Prompt{"message", "Bild einfrieren", "Achtung"}), prompts.Prompts()[0]);
    // A free trace on the same live image is drawn; frozen, the automatic
    // one is too.
    URulerTrace* p_free = MakeTrace(6, {10});
    Click(p_free, 95, 60);
    EXPECT_TRUE(p_free->IsStarted());
    Img().vecImgs.front().bImgRealTime = false;
    // The ruler that was refused is clicked again, so a refusal must leave it ready to start.
    Click(p_keen, 95, 60);
    EXPECT_TRUE(p_keen->IsStarted());
    // Still the one prompt from the refusal: neither the free trace nor the frozen image raised
    // another.
    EXPECT_EQ(prompts.Prompts().size(), 1U);
}

TEST_F(KeenTraceRulerTest, ADoubleClickClosesTheAutomaticTraceAndIsAlwaysConsumed)
{
    URulerTrace* p_ruler = MakeTrace(156, {10});
    // Before the trace starts a double click does nothing, but is taken.
    EXPECT_TRUE(DoubleClick(p_ruler, 95, 60));
    EXPECT_FALSE(p_ruler->IsStarted());
    // Half a turn, which ends near the disc's left edge at (25, 60), where the next click goes.
    Round(p_ruler, M_PI);
    ASSERT_FALSE(p_ruler->IsFinished());
    Click(p_ruler, 25, 60);
    EXPECT_FALSE(p_ruler->IsFinished()) << "a click anchors the outline";
    // The same place as the anchoring click before it, so the closing comes from the double click
    // and not from a new position.
    EXPECT_TRUE(DoubleClick(p_ruler, 25, 60));
    ASSERT_TRUE(p_ruler->IsFinished());
    ASSERT_TRUE(LastValue(10).has_value());
    // The bound is half the disc's area, about 481 square millimetres.
    EXPECT_GT(*LastValue(10), 0.5F * float(M_PI) * 35 * 35 * 0.25F);

    // A free trace takes a double click as a click: it ends there.
    URulerTrace* p_free = MakeTrace(6, {10});
    Click(p_free, 100, 100);
    Move(p_free, 140, 100);
    Move(p_free, 140, 130);
    // The returned mark is ignored here; for a free trace only the finished state is checked.
    DoubleClick(p_free, 100, 130);
    EXPECT_TRUE(p_free->IsFinished());
}
