// The three-point endocardium rulers on a view fake, with their real
// contour and disc drawers, the host's border tracing as a fake and the
// calculator the factory binds: the contour from the three points (traced
// or not), the discs across the contour's own long axis, re-activation and
// the volume the controller receives.

#include "NullOutlinerHost.h"
#include "RulerTestKit.h"
#include "UEndocardiumSegmentDrawer.h"
#include "UEndocardiumTraceDrawer.h"
#include "UOutlinerInterface.h"
#include "UOutlinerInterfaceMng.h"
#include "URulerCalculatorFactory.h"
#include "URulerEndocardiumTrace_tripoints.h"
#include "URulerResultCalculator.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

using namespace ruler_test;

namespace
{
// The host's border tracing: notes what it is asked and answers with the
// border and the curve the test sets (the curve empty: none).
class TracingHost : public meas_test::NullOutlinerHost
{
public:
    std::vector<UPoint> border;
    std::vector<UPoint> curve;
    std::vector<std::vector<UPoint>> vecSeeds;
    std::vector<UGUID> vecImages;
    int nSplines = 0;

    void InitCardiacParam(const UGUID& img) override { vecImages.push_back(img); }
    void CardiacBorderDetection(const UGUID&, std::vector<UPoint>& points) override
    {
        vecSeeds.push_back(points);
        points = border;
    }
    void CardiacSplineInterpolation(const std::vector<UPoint>& points, std::vector<UPoint>& out) override
    {
        ++nSplines;
        out = curve.empty() ? std::vector<UPoint>{} : curve;
        (void)points;
    }
};

class EndocardiumRulersTest : public RulerTest
{
protected:
    void SetUp() override
    {
        RulerTest::SetUp();
        Img().vecImgs.push_back(meas_test::FakeMeasImgInterface::MakeImg(7, 0));
        Img().fBDistanceScale = 0.02F; // 0.2 mm a pixel
        m_pView->region = URect(0, 0, 640, 480);
    }
    void TearDown() override
    {
        UOutlinerInterfaceMng::GetInstance()->RegisterInterface(nullptr);
        RulerTest::TearDown();
    }
    std::unique_ptr<URulerEndocardiumTrace_tripoints> Make(int n_type)
    {
        m_info.m_eRulerType = static_cast<RULER_TYPE>(n_type);
        m_info.m_vecOutputItem = {64, 66, 67};
        m_pPort = new meas_test::RecordingRulerUIProxy();
        auto ruler = std::make_unique<URulerEndocardiumTrace_tripoints>(m_pView.get(), m_info, m_pPort);
        AttachFactoryCalculator(ruler.get());
        return ruler;
    }
    // The annulus ends, then the apex.
    void PlacePoints(URuler* p_ruler, const UPoint& a, const UPoint& b, const UPoint& apex)
    {
        for (const UPoint& p : {a, b, apex})
        {
            Move(p_ruler, p.GetX(), p.GetY());
            Click(p_ruler, p.GetX(), p.GetY());
        }
    }
};

// The volume of discs of the widths (pixels) on an axis of the length
// (pixels) at 0.2 mm a pixel, millilitres.
double DiscVolume(const std::vector<double>& widths, double length)
{
    const double h = length * 0.2 / double(widths.size());
    double volume = 0.0;
    for (double w : widths)
        volume += 3.14159265 / 4.0 * (w * 0.2) * (w * 0.2) * h;
    return volume / 1000.0;
}

TEST_F(EndocardiumRulersTest, WithoutBorderTracingTheThreePointsAreTheContour)
{
    auto ruler = Make(76);
    ASSERT_NE(nullptr, ruler->GetTraceDrawer());
    EXPECT_FALSE(ruler->GetTraceDrawer()->IsBorderDetected());
    EXPECT_EQ(ruler->GetTraceDrawer(), ruler->GetDrawer(1));
    EXPECT_EQ(ruler->GetSegmentDrawer(), ruler->GetDrawer(2));
    EXPECT_EQ(20, ruler->GetSegmentDrawer()->GetDiscCount());
    EXPECT_FALSE(ruler->IsCursorAutoReposit());

    PlacePoints(ruler.get(), UPoint(100, 100), UPoint(140, 100), UPoint(120, 300));
    EXPECT_EQ((std::vector<UPoint>{UPoint(100, 100), UPoint(120, 300), UPoint(140, 100)}),
              ruler->GetTraceDrawer()->GetContour());
    ULine axis;
    ruler->GetLongAxis(axis);
    EXPECT_EQ(ULine(120, 100, 120, 300), axis);
    // The discs lie across the contour's axis: the triangle narrows from
    // 40 pixels at the annulus to none at the apex.
    UEndocardiumSegmentDrawer* p_segment = ruler->GetSegmentDrawer();
    ASSERT_EQ(p_segment, ruler->GetOutliner(0));
    ASSERT_TRUE(p_segment->HasDiscs());
    EXPECT_EQ(axis, p_segment->GetLongAxis());
    std::vector<double> widths;
    for (int i = 0; i < 20; ++i)
    {
        widths.push_back(40.0 * (200.0 - 10.0 * (i + 0.5)) / 200.0);
        EXPECT_NEAR(widths.back(), p_segment->GetWidths()[size_t(i)], 1e-3) << i;
    }
    // The axis is the contour's: the anchor change takes nothing up.
    UMessage change = RulerMouse(120, 300);
    ruler->OnChange(&change);
    EXPECT_EQ(-1, p_segment->GetMovingEnd());

    // The volume comes at finish.
    EXPECT_FALSE(ruler->IsFinished());
    EXPECT_FALSE(NewestValue(64).has_value());
    Click(ruler.get(), 400, 400);
    EXPECT_TRUE(ruler->IsFinished());
    EXPECT_FALSE(ruler->GetTraceDrawer()->IsSelected());
    ASSERT_TRUE(NewestValue(64).has_value());
    EXPECT_NEAR(DiscVolume(widths, 200.0), *NewestValue(64), 1e-4);
    EXPECT_NEAR(2.0F, NewestValue(66).value_or(-1.0F), 1e-4F);
    EXPECT_NEAR(40.0F, NewestValue(67).value_or(-1.0F), 1e-4F);
}

TEST_F(EndocardiumRulersTest, TheHostTracesTheBorderOnlyForTheDetectingType)
{
    TracingHost host;
    UOutlinerInterfaceMng::GetInstance()->RegisterInterface(&host);
    // The traced border: a cavity 40 wide down to row 250, closing to the
    // apex at row 300.
    host.border = {UPoint(100, 100), UPoint(100, 250), UPoint(120, 300), UPoint(140, 250), UPoint(140, 100)};

    auto traced = Make(75);
    EXPECT_TRUE(traced->GetTraceDrawer()->IsBorderDetected());
    PlacePoints(traced.get(), UPoint(100, 100), UPoint(140, 100), UPoint(120, 300));
    ASSERT_FALSE(host.vecSeeds.empty());
    EXPECT_EQ((std::vector<UPoint>{UPoint(100, 100), UPoint(120, 300), UPoint(140, 100)}), host.vecSeeds.back());
    EXPECT_EQ(m_pView->image, host.vecImages.back());
    // No smoothed curve from the host: the traced border is the contour.
    EXPECT_EQ(host.border, traced->GetTraceDrawer()->GetContour());
    std::vector<double> widths;
    for (int i = 0; i < 20; ++i)
    {
        const double y = 100 + 10 * (i + 0.5);
        widths.push_back(y <= 250 ? 40.0 : 40.0 * (300 - y) / 50.0);
        EXPECT_NEAR(widths.back(), traced->GetSegmentDrawer()->GetWidths()[size_t(i)], 1e-3) << i;
    }
    Click(traced.get(), 400, 400);
    ASSERT_TRUE(NewestValue(64).has_value());
    EXPECT_NEAR(DiscVolume(widths, 200.0), *NewestValue(64), 1e-4);

    // The plain type only smooths its points, with the host's curve.
    host.vecSeeds.clear();
    host.curve = {UPoint(100, 100), UPoint(110, 250), UPoint(120, 300), UPoint(130, 250), UPoint(140, 100)};
    auto plain = Make(76);
    PlacePoints(plain.get(), UPoint(100, 100), UPoint(140, 100), UPoint(120, 300));
    EXPECT_TRUE(host.vecSeeds.empty());
    EXPECT_GT(host.nSplines, 0);
    EXPECT_EQ(host.curve, plain->GetTraceDrawer()->GetContour());

    // A host that finds no border leaves the three points.
    host.border.clear();
    host.curve.clear();
    auto lost = Make(75);
    PlacePoints(lost.get(), UPoint(100, 100), UPoint(140, 100), UPoint(120, 300));
    EXPECT_EQ((std::vector<UPoint>{UPoint(100, 100), UPoint(120, 300), UPoint(140, 100)}),
              lost->GetTraceDrawer()->GetContour());
}

TEST_F(EndocardiumRulersTest, ReActivatingReturnsToTheContourWithTheDiscsTakenOff)
{
    auto ruler = Make(76);
    PlacePoints(ruler.get(), UPoint(100, 100), UPoint(140, 100), UPoint(120, 300));
    Click(ruler.get(), 400, 400);
    ASSERT_TRUE(ruler->IsFinished());

    ruler->ReActive(120, 320);
    EXPECT_EQ(ruler->GetTraceDrawer(), ruler->GetOutliner(0));
    EXPECT_FALSE(ruler->GetSegmentDrawer()->HasDiscs());
    // The apex taken up again goes with the cursor; the discs come back
    // across the new axis.
    Move(ruler.get(), 120, 340);
    Click(ruler.get(), 120, 340);
    EXPECT_EQ(ruler->GetSegmentDrawer(), ruler->GetOutliner(0));
    EXPECT_EQ(ULine(120, 100, 120, 340), ruler->GetSegmentDrawer()->GetLongAxis());
    EXPECT_TRUE(ruler->GetSegmentDrawer()->HasDiscs());
}

TEST_F(EndocardiumRulersTest, TheDrawersAskTheRulerForTheAxisAndForCursorMoves)
{
    auto ruler = Make(76);
    ULine axis(1, 2, 3, 4);
    EXPECT_FALSE(ruler->OnGetValue(0, &axis));
    // No contour yet: no axis.
    EXPECT_TRUE(axis.IsEmpty());
    PlacePoints(ruler.get(), UPoint(100, 100), UPoint(140, 100), UPoint(120, 300));
    EXPECT_FALSE(ruler->OnGetValue(0, &axis));
    EXPECT_EQ(ULine(120, 100, 120, 300), axis);
    EXPECT_FALSE(ruler->OnGetValue(0, nullptr));

    // Back on the contour, a simulated move carries the apex.
    ruler->ReActive(120, 300);
    UPoint to(125, 280);
    EXPECT_FALSE(ruler->OnGetValue(1, &to));
    EXPECT_EQ(UPoint(125, 280), ruler->GetTraceDrawer()->GetPoints().back());
}

TEST_F(EndocardiumRulersTest, AStoredEndocardiumComesBack)
{
    auto ruler = Make(76);
    PlacePoints(ruler.get(), UPoint(100, 100), UPoint(140, 100), UPoint(120, 300));
    UShapePersistObject* p_stored = nullptr;
    ASSERT_TRUE(ruler->GetTraceDrawer()->Save(p_stored));
    std::unique_ptr<UShapePersistObject> stored(p_stored);
    UEndocardiumTraceDrawer again(nullptr, UGUID(0), false);
    ASSERT_TRUE(again.Load(stored.get()));
    EXPECT_TRUE(again.IsFinished());
    EXPECT_EQ(ruler->GetTraceDrawer()->GetContour(), again.GetContour());
    EXPECT_EQ(ULine(120, 100, 120, 300), again.GetLongAxis());
    UPoint* p_curve = nullptr;
    EXPECT_EQ(3, again.GetCurve(p_curve));
    std::unique_ptr<UPoint[]> curve(p_curve);
    EXPECT_EQ(UPoint(120, 300), curve[1]);

    // A record too short for three points and a contour is refused.
    stored->AllocPoints(5);
    UEndocardiumTraceDrawer refused(nullptr, UGUID(0), false);
    EXPECT_FALSE(refused.Load(stored.get()));
    EXPECT_FALSE(refused.Load(nullptr));
    EXPECT_EQ(0, refused.GetCurve(p_curve));
    EXPECT_EQ(nullptr, p_curve);
}
} // namespace
