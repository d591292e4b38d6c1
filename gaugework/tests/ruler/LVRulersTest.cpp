// The left-ventricle contour rulers of the method of discs on a view fake,
// with their real drawers and the calculator the factory binds: the
// control points of the spline contour, the discs laid over a drawn
// contour and the volume the controller receives.

#include "RulerTestKit.h"
#include "UDrawerSegment.h"
#include "UDrawerTrace.h"
#include "URulerCalculatorFactory.h"
#include "URulerLVSimpsonSpline.h"
#include "URulerLVSimpsonTrace.h"
#include "URulerResultCalculator.h"
#include "USplineDrawer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

using namespace ruler_test;

namespace
{
class LVRulersTest : public RulerTest
{
protected:
    void SetUp() override
    {
        RulerTest::SetUp();
        Img().vecImgs.push_back(meas_test::FakeMeasImgInterface::MakeImg(7, 0));
        Img().fBDistanceScale = 0.02F; // 0.2 mm a pixel
        m_pView->region = URect(0, 0, 640, 480);
    }

    template <typename T> std::unique_ptr<T> Make(int n_type, std::vector<int32_t> outputs, int n_ctrl_points = 0)
    {
        m_info.m_eRulerType = static_cast<RULER_TYPE>(n_type);
        m_info.m_vecOutputItem = std::move(outputs);
        m_info.m_nTraceCtrlPointLimit = n_ctrl_points;
        m_pPort = new meas_test::RecordingRulerUIProxy();
        auto ruler = std::make_unique<T>(m_pView.get(), m_info, m_pPort);
        AttachFactoryCalculator(ruler.get());
        return ruler;
    }
};

// A cavity 40 pixels wide, 150 deep, closing to an apex 50 further down.
const std::vector<UPoint> kCavity = {UPoint(100, 100), UPoint(100, 250), UPoint(120, 300), UPoint(140, 250),
                                     UPoint(140, 100)};

// The disc widths of that cavity worked out from its shape: 20 discs on
// the 200-pixel axis from (120, 100) to (120, 300), each measured at its
// middle row.
std::vector<float> CavityWidths()
{
    std::vector<float> widths;
    for (int i = 0; i < 20; ++i)
    {
        const double y = 100 + 10 * (i + 0.5);
        widths.push_back(float(y <= 250 ? 40.0 : 40.0 * (300 - y) / 50.0));
    }
    return widths;
}

TEST_F(LVRulersTest, TheSplineContourHasAtLeastTwelveControlPoints)
{
    struct Case
    {
        int nAsked;
        int nGot;
    };
    for (const Case& c : {Case{8, 12}, Case{0, 12}, Case{12, 12}, Case{16, 16}})
    {
        auto ruler = Make<URulerLVSimpsonSpline>(40, {64}, c.nAsked);
        ASSERT_NE(nullptr, ruler->GetSplineDrawer());
        EXPECT_EQ(c.nGot, ruler->GetSplineDrawer()->GetCtrPointLimit()) << c.nAsked;
        EXPECT_FALSE(ruler->GetSplineDrawer()->IsClosed());
        EXPECT_EQ(ruler->GetSplineDrawer(), ruler->GetDrawer(1));
        EXPECT_EQ(ruler->GetSegmentDrawer(), ruler->GetDrawer(2));
        EXPECT_EQ(URulerLV::s_nDiscs, ruler->GetSegmentDrawer()->GetDiscCount());
        EXPECT_FALSE(ruler->IsCursorAutoReposit());
    }
}

TEST_F(LVRulersTest, ADrawnContourGetsItsDiscsAndItsVolume)
{
    auto ruler = Make<URulerLVSimpsonTrace>(39, {64, 66, 67});
    Move(ruler.get(), kCavity.front().GetX(), kCavity.front().GetY());
    Click(ruler.get(), kCavity.front().GetX(), kCavity.front().GetY());
    for (size_t i = 1; i < kCavity.size(); ++i)
        Move(ruler.get(), kCavity[i].GetX(), kCavity[i].GetY());
    Click(ruler.get(), kCavity.back().GetX(), kCavity.back().GetY());

    // The trace is done: the discs lie over it.
    UDrawerSegment* p_segment = ruler->GetSegmentDrawer();
    ASSERT_TRUE(p_segment->HasDiscs());
    EXPECT_EQ(ULine(120, 100, 120, 300), p_segment->GetLongAxis());
    const std::vector<float> expected = CavityWidths();
    ASSERT_EQ(expected.size(), p_segment->GetWidths().size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(expected[i], p_segment->GetWidths()[i], 1e-3F) << i;
    EXPECT_FALSE(ruler->IsFinished());
    EXPECT_FALSE(NewestValue(64).has_value());

    Click(ruler.get(), 300, 300);
    EXPECT_TRUE(ruler->IsFinished());
    double squares = 0.0;
    for (float w : expected)
        squares += double(w) * w;
    // h = 200 px x 0.2 mm / 20 = 2 mm; pi / 4 (w s)^2 h summed, in ml.
    const double volume = squares * 0.2 * 0.2 * 3.14159265 / 4.0 * 2.0 / 1000.0;
    ASSERT_TRUE(NewestValue(64).has_value());
    EXPECT_NEAR(volume, *NewestValue(64), 1e-4);
    EXPECT_NEAR(2.0F, NewestValue(66).value_or(-1.0F), 1e-4F);
    EXPECT_NEAR(40.0F, NewestValue(67).value_or(-1.0F), 1e-4F);

    // Re-activating at the contour's first point returns to the discs: the
    // contour keeps its points.
    const std::vector<UPoint> contour(ruler->GetTraceDrawer()->GetEroseData()->GetPoints(),
                                      ruler->GetTraceDrawer()->GetEroseData()->GetPoints() +
                                          ruler->GetTraceDrawer()->GetEroseData()->GetPointNum());
    ruler->ReActive(100, 100);
    EXPECT_TRUE(ruler->IsReActived());
    const UErose* p_after = ruler->GetTraceDrawer()->GetEroseData();
    EXPECT_EQ(contour, std::vector<UPoint>(p_after->GetPoints(), p_after->GetPoints() + p_after->GetPointNum()));
    EXPECT_EQ(ULine(120, 100, 120, 300), ruler->GetSegmentDrawer()->GetLongAxis());
}

// The cavity's width across a row.
double CavityWidthAt(double y)
{
    if (y < 100 || y > 300)
        return 0.0;
    return y <= 250 ? 40.0 : 40.0 * (300 - y) / 50.0;
}

TEST_F(LVRulersTest, AnAxisEndMovedByHandCutsTheDiscsAgain)
{
    struct Case
    {
        UPoint near;
        UPoint end;
        UPoint to;
        ULine axis;
    };
    // The apex pulled past the cavity, and the base pushed into it.
    for (const Case& c : {Case{UPoint(122, 290), UPoint(120, 300), UPoint(120, 350), ULine(120, 100, 120, 350)},
                          Case{UPoint(117, 112), UPoint(120, 100), UPoint(120, 150), ULine(120, 150, 120, 300)}})
    {
        m_controller.vecSets.clear();
        auto ruler = Make<URulerLVSimpsonTrace>(39, {64, 66, 67});
        Move(ruler.get(), kCavity.front().GetX(), kCavity.front().GetY());
        Click(ruler.get(), kCavity.front().GetX(), kCavity.front().GetY());
        for (size_t i = 1; i < kCavity.size(); ++i)
            Move(ruler.get(), kCavity[i].GetX(), kCavity[i].GetY());
        Click(ruler.get(), kCavity.back().GetX(), kCavity.back().GetY());
        UDrawerSegment* p_segment = ruler->GetSegmentDrawer();
        ASSERT_TRUE(p_segment->HasDiscs());

        // The anchor change takes up the nearer end and puts the cursor on it.
        Move(ruler.get(), c.near.GetX(), c.near.GetY());
        m_pPort->cursor = c.near;
        UMessage change = RulerMouse(c.near.GetX(), c.near.GetY());
        ruler->OnChange(&change);
        EXPECT_EQ(c.end, m_pPort->cursor);
        EXPECT_EQ(c.axis.GetStart() == UPoint(120, 100) ? 1 : 0, p_segment->GetMovingEnd());

        Move(ruler.get(), c.to.GetX(), c.to.GetY());
        EXPECT_EQ(c.axis, p_segment->GetLongAxis());
        const double length = c.axis.Length();
        const double step = length / 20.0;
        double squares = 0.0;
        for (int i = 0; i < 20; ++i)
        {
            const double w = CavityWidthAt(c.axis.GetStart().GetY() + step * (i + 0.5));
            ASSERT_NEAR(w, p_segment->GetWidths()[size_t(i)], 1e-3) << i;
            squares += w * w;
        }
        const double h = length * 0.2 / 20.0;
        const double volume = squares * 0.2 * 0.2 * 3.14159265 / 4.0 * h / 1000.0;

        // A click puts the end down; the cursor no longer carries it.
        Click(ruler.get(), c.to.GetX(), c.to.GetY());
        EXPECT_FALSE(ruler->IsFinished());
        EXPECT_EQ(-1, p_segment->GetMovingEnd());
        Move(ruler.get(), 300, 300);
        EXPECT_EQ(c.axis, p_segment->GetLongAxis());
        Click(ruler.get(), 300, 300);
        EXPECT_TRUE(ruler->IsFinished());
        ASSERT_TRUE(NewestValue(64).has_value());
        EXPECT_NEAR(volume, *NewestValue(64), 1e-4);
        EXPECT_NEAR(h, NewestValue(66).value_or(-1.0F), 1e-4);
        EXPECT_NEAR(length * 0.2, NewestValue(67).value_or(-1.0F), 1e-3);
    }
}

TEST_F(LVRulersTest, AnAxisEndIsNeverPutOntoTheOther)
{
    UDrawerSegment segment(nullptr, 20);
    // Without discs there is nothing to take up.
    EXPECT_FALSE(segment.OnChangeAnchor());
    segment.InitTrace(kCavity.data(), int(kCavity.size()));
    segment.OnMouseMove(120, 280);
    ASSERT_TRUE(segment.OnChangeAnchor());
    EXPECT_EQ(1, segment.GetMovingEnd());
    const std::vector<float> widths = segment.GetWidths();
    // Onto the base: the axis and discs stay as they were.
    EXPECT_FALSE(segment.OnMouseMove(120, 100));
    EXPECT_EQ(ULine(120, 100, 120, 300), segment.GetLongAxis());
    EXPECT_EQ(widths, segment.GetWidths());
    // Tilted: the discs are cut across the new axis.
    EXPECT_TRUE(segment.OnMouseMove(150, 300));
    EXPECT_EQ(ULine(120, 100, 150, 300), segment.GetLongAxis());
    EXPECT_EQ(UDrawerSegment::CutDiscs(kCavity, ULine(120, 100, 150, 300), 20), segment.GetWidths());
    // A second anchor change puts it down.
    EXPECT_TRUE(segment.OnChangeAnchor());
    EXPECT_EQ(-1, segment.GetMovingEnd());
    EXPECT_FALSE(segment.OnMouseMove(200, 200));
    EXPECT_EQ(ULine(120, 100, 150, 300), segment.GetLongAxis());
}

TEST_F(LVRulersTest, ContourlessDiscsStayEmptyAndStoredDiscsComeBack)
{
    UDrawerSegment segment(nullptr, 20);
    segment.InitTrace(kCavity.data(), 2);
    EXPECT_FALSE(segment.HasDiscs());
    // A contour whose points all coincide has no axis.
    const std::vector<UPoint> point(4, UPoint(50, 50));
    segment.InitTrace(point.data(), int(point.size()));
    EXPECT_FALSE(segment.HasDiscs());

    segment.InitTrace(kCavity.data(), int(kCavity.size()));
    UShapePersistObject* p_stored = nullptr;
    ASSERT_TRUE(segment.Save(p_stored));
    std::unique_ptr<UShapePersistObject> stored(p_stored);
    UDrawerSegment again(nullptr, 20);
    ASSERT_TRUE(again.Load(stored.get()));
    EXPECT_EQ(segment.GetLongAxis(), again.GetLongAxis());
    EXPECT_EQ(segment.GetWidths(), again.GetWidths());
    EXPECT_FALSE(again.Load(nullptr));
}
} // namespace
