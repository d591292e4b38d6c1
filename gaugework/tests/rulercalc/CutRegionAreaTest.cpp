// The areas the density regions of the vessel analysis list when they reach
// past the image they are drawn on (the image not always at the screen's
// corner): an ellipse, a circle and a trace measuring a density, and the
// inner and ring areas of the fixed, shell and free ratios, cut by each edge
// and a corner; a trace's shell ring cut by the top, and a measurement that
// is no density, which keeps its shape's area. Against Shapely's area of the shape inside the image
// (tests/data/rulercalc/cut_region_truth.py): within one pixel's area per
// row of the region's pixels inside, and never above the shape's own area;
// a region wholly inside lists its own.

#include "EllipseDrawerShapeInfo.h"
#include "LineCalcTestKit.h"
#include "NumpyPeer.h"
#include "RoundDrawerShapeInfo.h"
#include "TraceDrawerShapeInfo.h"
#include "UEllipseResultCalculator.h"
#include "UMeasAurelMSCQAImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "URulerRoundResultCalculator.h"
#include "UTraceResultCalculator.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace line_calc_test;

namespace
{
// Answers every density call; the areas are what these tests read.
class CutRegionQA : public UMeasAurelMSCQAImgInterface
{
public:
    bool GetVesselDensity(float& f_density, const std::vector<UPoint>&, UAurelMSCQARulerTypeIndex_e, const UGUID&,
                          int32_t) const override
    {
        f_density = 10.0F;
        return true;
    }
    bool GetVesselDensityRatio(float& f_density1, float& f_density2, const std::vector<UPoint>&,
                               const std::vector<UPoint>&, UAurelMSCQARulerTypeIndex_e, UAurelMSCQAMeasMethodIndex_e,
                               const UGUID&, int32_t) const override
    {
        f_density1 = 10.0F;
        f_density2 = 20.0F;
        return true;
    }
};

// What Shapely makes of a region (pixels): its whole area, its area inside
// the image and the rows of its pixels there.
struct CutRegionTruth
{
    double whole = 0.0, inside = 0.0, rows = 0.0;
};

std::string CutRegionShape(const char* kind, const std::vector<UPoint>& points)
{
    std::ostringstream text;
    text << kind << ':';
    for (std::size_t i = 0; i < points.size(); ++i)
        text << (i > 0 ? "," : "") << points[i].GetX() << ',' << points[i].GetY();
    return text.str();
}

CutRegionTruth CutRegionShapely(const URect& bound, const std::string& region, const std::string& less = {})
{
    std::vector<std::string> args = {std::to_string(bound.Left()), std::to_string(bound.Top()),
                                     std::to_string(bound.Right()), std::to_string(bound.Bottom()), region};
    if (!less.empty())
        args.push_back(less);
    std::vector<double> numbers;
    EXPECT_TRUE(RunNumpyScript(std::string(TEST_DATA_DIR) + "/rulercalc/cut_region_truth.py", args, numbers));
    if (numbers.size() != 5U)
    {
        ADD_FAILURE() << "Shapely printed " << numbers.size() << " numbers";
        return {};
    }
    return {numbers[0], numbers[1], numbers[2]};
}

std::vector<UPoint> CutRegionAxes(int cx, int cy, int half_a, int half_b)
{
    return {UPoint(int16_t(cx - half_a), int16_t(cy)), UPoint(int16_t(cx + half_a), int16_t(cy)),
            UPoint(int16_t(cx), int16_t(cy - half_b)), UPoint(int16_t(cx), int16_t(cy + half_b))};
}

UEllipse* CutRegionEllipse(const std::vector<UPoint>& p) { return new UEllipse(p[0], p[1], p[2], p[3]); }

// A trace closed through its corners, as the hand draws one.
UErose* CutRegionTrace(const std::vector<UPoint>& corners)
{
    auto* trace = new UErose(16, 16);
    for (const UPoint& p : corners)
        trace->AddPoint(nullptr, p.GetX(), p.GetY());
    trace->AddPoint(nullptr, corners[0].GetX(), corners[0].GetY());
    return trace;
}

class CutRegionAreaTest : public LineCalcTest
{
protected:
    void SetUp() override
    {
        LineCalcTest::SetUp();
        UMeasImgInterfaceMng::GetInstance()->RegisterAurelMSCQAImgInterface(&m_qa);
        m_img->fBDistanceScale = 0.01F; // 0.1 mm a pixel
    }
    void TearDown() override
    {
        UMeasImgInterfaceMng::GetInstance()->RegisterAurelMSCQAImgInterface(nullptr);
        LineCalcTest::TearDown();
    }
    void Type(int type) { m_info.m_eRulerType = static_cast<RULER_TYPE>(type); }
    // The listed area (mm²) against Shapely's truth (pixels): the shape's
    // own when it lies inside, else within a pixel's area per row of the
    // truth and below the whole shape's area.
    static void ExpectListed(float listed, const CutRegionTruth& truth, const std::string& what)
    {
        constexpr double kPixelMm2 = 0.01;
        SCOPED_TRACE(what);
        ASSERT_GT(truth.whole, 0.0);
        const double whole = truth.whole * kPixelMm2;
        if (truth.inside > truth.whole - 1e-6)
        {
            EXPECT_NEAR(listed, whole, 1e-4 * whole);
            return;
        }
        EXPECT_LT(listed, whole);
        EXPECT_NEAR(listed, truth.inside * kPixelMm2, truth.rows * kPixelMm2);
    }

    CutRegionQA m_qa;
};

const std::vector<UPoint> kCutOuter = CutRegionAxes(100, 80, 30, 20);
const std::vector<UPoint> kCutInner = CutRegionAxes(100, 80, 15, 10);

// The image's rectangles that cut the ellipse kCutOuter (x 70..130, y
// 60..100) by one edge, a corner, a single row, or not at all.
struct CutBound
{
    const char* name;
    URect bound;
    bool b_cut;
};
const CutBound kCutBounds[] = {
    {"past the top", URect(0, 75, 640, 480), true},
    {"one row past the top", URect(0, 61, 640, 480), true},
    {"past the bottom", URect(0, 0, 640, 90), true},
    {"past the left", URect(95, 0, 640, 480), true},
    {"past the right", URect(0, 0, 112, 480), true},
    {"past the top left corner", URect(85, 70, 640, 480), true},
    {"inside an image away from the corner", URect(40, 30, 400, 300), false},
};
} // namespace

// "VD" on an ellipse and on a circle, each cut as kCutBounds say.
TEST_F(CutRegionAreaTest, AnEllipseOrCircleDensityRegionListsItsAreaInsideTheImage)
{
    Want({10});
    m_controller.nMeasOpId = 132925;
    for (const CutBound& b : kCutBounds)
    {
        m_img->boundRect = b.bound;
        auto ellipse = std::make_unique<EllipseDrawerShapeInfo>();
        ellipse->m_pEllipse = CutRegionEllipse(kCutOuter);
        ellipse->m_bTwoAxis = true;
        DrawerShapeInfo* ellipses[] = {ellipse.get()};
        Type(5);
        auto calc = Make<UEllipseResultCalculator>();
        calc->FinishResult(ellipses, 1);
        const CutRegionTruth truth = CutRegionShapely(b.bound, CutRegionShape("ellipse", kCutOuter));
        EXPECT_EQ(truth.inside < truth.whole - 1e-6, b.b_cut) << b.name << ": the table's cut is not Shapely's";
        ExpectListed(FloatOf(calc->GetResultSet(), 10), truth, std::string("ellipse ") + b.name);

        const std::vector<UPoint> round = CutRegionAxes(100, 80, 20, 20);
        auto circle = std::make_unique<RoundDrawerShapeInfo>();
        circle->m_pCircle = CutRegionEllipse(round);
        DrawerShapeInfo* circles[] = {circle.get()};
        Type(188);
        auto disc = Make<URulerRoundResultCalculator>();
        disc->FinishResult(circles, 1);
        ExpectListed(FloatOf(disc->GetResultSet(), 10), CutRegionShapely(b.bound, CutRegionShape("ellipse", round)),
                     std::string("circle ") + b.name);
    }
}

// "VD" on a trace: its outline's area scaled by the share of its pixels
// inside, against Shapely's polygon inside.
TEST_F(CutRegionAreaTest, ATraceDensityRegionListsItsAreaInsideTheImage)
{
    Want({10});
    m_controller.nMeasOpId = 132925;
    const std::vector<UPoint> corners = {UPoint(70, 62), UPoint(126, 60), UPoint(130, 96), UPoint(74, 100)};
    for (const CutBound& b : kCutBounds)
    {
        m_img->boundRect = b.bound;
        auto record = std::make_unique<TraceDrawerShapeInfo>();
        record->m_pTrace = CutRegionTrace(corners);
        DrawerShapeInfo* shapes[] = {record.get()};
        Type(6);
        auto calc = Make<UTraceResultCalculator>();
        calc->FinishResult(shapes, 1);
        const CutRegionTruth truth = CutRegionShapely(b.bound, CutRegionShape("polygon", corners));
        EXPECT_EQ(truth.inside < truth.whole - 1e-6, b.b_cut) << b.name << ": the table's cut is not Shapely's";
        ExpectListed(FloatOf(calc->GetResultSet(), 10), truth, std::string("trace ") + b.name);
    }
}

// The fixed (a second ellipse inside), shell (a second one outside) and
// free ratios: the inner area and the ring's (the free ratio's whole first
// region) as each edge cuts them.
TEST_F(CutRegionAreaTest, TheRatiosListTheirInnerAndRingAreasInsideTheImage)
{
    struct RatioCase
    {
        const char* name;
        int32_t op;
        bool b_second;
    };
    const RatioCase ratios[] = {{"fixed", 132926, true}, {"shell", 132927, true}, {"free", 132921, false}};
    Want({223, 219});
    for (const RatioCase& r : ratios)
        for (const CutBound& b : kCutBounds)
        {
            m_img->boundRect = b.bound;
            m_controller.nMeasOpId = r.op;
            auto record = std::make_unique<EllipseDrawerShapeInfo>();
            // The shell ratio's drawn ellipse is the inner one.
            record->m_pEllipse = CutRegionEllipse(r.op == 132927 ? kCutInner : kCutOuter);
            if (r.b_second)
            {
                record->m_pSecondEllipse = CutRegionEllipse(r.op == 132927 ? kCutOuter : kCutInner);
                record->m_bSecondRegion = true;
            }
            DrawerShapeInfo* shapes[] = {record.get()};
            Type(5);
            auto calc = Make<UEllipseResultCalculator>();
            calc->FinishResult(shapes, 1);
            const std::string outer = CutRegionShape("ellipse", kCutOuter), inner = CutRegionShape("ellipse", kCutInner);
            const std::string what = std::string(r.name) + " " + b.name;
            if (!r.b_second)
            {
                ExpectListed(FloatOf(calc->GetResultSet(), 219), CutRegionShapely(b.bound, outer),
                             what + ": the region");
                continue;
            }
            ExpectListed(FloatOf(calc->GetResultSet(), 223), CutRegionShapely(b.bound, inner),
                         what + ": the inner region");
            ExpectListed(FloatOf(calc->GetResultSet(), 219), CutRegionShapely(b.bound, outer, inner),
                         what + ": the ring");
        }
}

// Measurements of the package that are no density keep their shape's own
// area wherever the image's edge lies; a trace's shell ratio lists its inner
// trace's own area when that lies inside, and the ring between the traces
// scaled by the share of its pixels inside.
TEST_F(CutRegionAreaTest, OtherMeasurementsKeepTheirAreaAndATraceShellListsItsRingInside)
{
    const CutBound& top = kCutBounds[0];
    ASSERT_TRUE(top.b_cut);
    m_img->boundRect = top.bound;
    Want({10});
    m_controller.nMeasOpId = 132923;
    auto ellipse = std::make_unique<EllipseDrawerShapeInfo>();
    ellipse->m_pEllipse = CutRegionEllipse(kCutOuter);
    ellipse->m_bTwoAxis = true;
    DrawerShapeInfo* ellipses[] = {ellipse.get()};
    Type(5);
    auto plain = Make<UEllipseResultCalculator>();
    plain->FinishResult(ellipses, 1);
    const CutRegionTruth own = CutRegionShapely(URect(0, 0, 640, 480), CutRegionShape("ellipse", kCutOuter));
    ExpectListed(FloatOf(plain->GetResultSet(), 10), own, "not a density, past the top");

    // The inner trace wholly below the top edge, the outer one across it.
    const std::vector<UPoint> inner = {UPoint(90, 85), UPoint(110, 85), UPoint(110, 100), UPoint(90, 100)};
    const std::vector<UPoint> outer = {UPoint(70, 62), UPoint(130, 62), UPoint(130, 110), UPoint(70, 110)};
    auto record = std::make_unique<TraceDrawerShapeInfo>();
    record->m_pTrace = CutRegionTrace(inner);
    record->m_pSecondTrace = CutRegionTrace(outer);
    record->m_bShell = true;
    DrawerShapeInfo* rings[] = {record.get()};
    m_controller.nMeasOpId = 132927;
    Want({223, 219});
    Type(6);
    auto ring = Make<UTraceResultCalculator>();
    ring->FinishResult(rings, 1);
    const CutRegionTruth inner_truth = CutRegionShapely(top.bound, CutRegionShape("polygon", inner));
    ASSERT_EQ(inner_truth.inside, inner_truth.whole);
    ExpectListed(FloatOf(ring->GetResultSet(), 223), inner_truth, "the inner trace inside");
    const CutRegionTruth truth =
        CutRegionShapely(top.bound, CutRegionShape("polygon", outer), CutRegionShape("polygon", inner));
    ASSERT_LT(truth.inside, truth.whole);
    ExpectListed(FloatOf(ring->GetResultSet(), 219), truth, "trace ring past the top");
}
