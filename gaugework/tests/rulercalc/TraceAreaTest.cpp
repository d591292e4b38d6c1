// The area a trace lists is the area its outline encloses, even-odd
// filling's region: traced circles and polygons of radius 5 to 50 pixels,
// and outlines that cross themselves (bow-ties, circles closed with an
// overshoot, circles gone round twice), wholly inside the image and past
// each of its edges (tests/data/rulercalc/trace-area-cases.tsv, worked out
// with NumPy and Shapely by make_trace_area_cases.py). A trace measuring a
// vessel density lists that area times the share of its pixels inside the
// image, over the same pixels the table counts; every other measurement,
// the automatic trace and the colour percentage trace list the polygon's
// own area. And a region with no pixel in the image: one wholly outside
// lists no area and no density, a trace too small to hold a pixel centre
// no area and no density either (against Shapely's truth of each, through
// cut_region_truth.py): a trace that holds no pixel centre (a stroke, one
// that doubles back, half a pixel) is no region, and lists no area, colour
// percentage or histogram for any measurement.

#include "EllipseDrawerShapeInfo.h"
#include "KeenTraceDrawerShapeInfo.h"
#include "LineCalcTestKit.h"
#include "NumpyPeer.h"
#include "RoundDrawerShapeInfo.h"
#include "TextTableRows.h"
#include "TraceDrawerShapeInfo.h"
#include "UAreaCalcSteps.h"
#include "UCPPResultCalculator.h"
#include "UEllipseResultCalculator.h"
#include "UKeenTraceResultCalculator.h"
#include "UMeasAurelMSCQAImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "URulerCalcValues.h"
#include "URulerRoundResultCalculator.h"
#include "UTraceResultCalculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using namespace line_calc_test;

namespace
{
// Answers every density call with 10 % (20 % for a second region) and
// counts the calls.
class TraceAreaQA : public UMeasAurelMSCQAImgInterface
{
public:
    bool GetVesselDensity(float& f_density, const std::vector<UPoint>&, UAurelMSCQARulerTypeIndex_e, const UGUID&,
                          int32_t) const override
    {
        ++nCalls;
        f_density = 10.0F;
        return true;
    }
    bool GetVesselDensityRatio(float& f_density1, float& f_density2, const std::vector<UPoint>&,
                               const std::vector<UPoint>&, UAurelMSCQARulerTypeIndex_e, UAurelMSCQAMeasMethodIndex_e,
                               const UGUID&, int32_t) const override
    {
        ++nCalls;
        f_density1 = 10.0F;
        f_density2 = 20.0F;
        return true;
    }
    mutable int nCalls = 0;
};

// A closed trace through the points, ending on its first as the trace
// drawer closes an area outline.
UErose* TraceAreaClosed(const std::vector<UPoint>& points)
{
    auto* trace = new UErose(int16_t(points.size() + 2), 16);
    for (const UPoint& p : points)
        trace->AddPoint(nullptr, p.GetX(), p.GetY());
    trace->AddPoint(nullptr, points.front().GetX(), points.front().GetY());
    return trace;
}

// One row of the table.
struct TracedCase
{
    std::string name;
    URect bound;
    std::vector<UPoint> outline;
    double whole = 0, inside = 0;
    int rows = 0;
    uint64_t pixels = 0, kept = 0;
};

std::vector<TracedCase> TracedCases()
{
    std::vector<TracedCase> cases;
    for (const text_table::Row& row :
         text_table::ReadRows(std::string(TEST_DATA_DIR) + "/rulercalc/trace-area-cases.tsv", 4))
    {
        TracedCase c;
        c.name = row.vecFields[0];
        const std::vector<int> b = text_table::Numbers<int>(row.vecFields[1]);
        const std::vector<int> v = text_table::Numbers<int>(row.vecFields[2]);
        const std::vector<double> e = text_table::Numbers<double>(row.vecFields[3]);
        if (b.size() != 4U || v.size() < 6U || v.size() % 2 != 0 || e.size() != 5U)
        {
            ADD_FAILURE() << "bad case: " << row.strLine;
            continue;
        }
        c.bound = URect(int16_t(b[0]), int16_t(b[1]), int16_t(b[2]), int16_t(b[3]));
        for (size_t i = 0; i < v.size(); i += 2)
            c.outline.emplace_back(int16_t(v[i]), int16_t(v[i + 1]));
        c.whole = e[0];
        c.inside = e[1];
        c.rows = int(e[2]);
        c.pixels = uint64_t(e[3]);
        c.kept = uint64_t(e[4]);
        cases.push_back(c);
    }
    EXPECT_GT(cases.size(), 100U);
    return cases;
}

constexpr double kPixelMm2 = 0.01; // 0.1 mm a pixel
constexpr int32_t kDensityOp = 132925;
constexpr int32_t kDistanceOp = 132923;

class TraceAreaTest : public LineCalcTest
{
protected:
    void SetUp() override
    {
        LineCalcTest::SetUp();
        UMeasImgInterfaceMng::GetInstance()->RegisterAurelMSCQAImgInterface(&m_qa);
        m_img->fBDistanceScale = 0.01F;
    }
    void TearDown() override
    {
        UMeasImgInterfaceMng::GetInstance()->RegisterAurelMSCQAImgInterface(nullptr);
        LineCalcTest::TearDown();
    }
    void Type(int type) { m_info.m_eRulerType = static_cast<RULER_TYPE>(type); }
    // A calculator of the ruler type, finished on the record.
    template <typename Calc> std::unique_ptr<Calc> Finish(DrawerShapeInfo& record, int type)
    {
        Type(type);
        auto calc = Make<Calc>();
        DrawerShapeInfo* shapes[] = {&record};
        calc->FinishResult(shapes, 1);
        return calc;
    }

    TraceAreaQA m_qa;
};
} // namespace

// "VD" on each traced outline of the table: the pixels the package counts
// are the table's, and the area listed is the polygon's, times the share of
// those pixels inside the image when an edge cuts it: within 1 % of that
// (to the float's rounding, in fact), never above the polygon's own and
// within a pixel per row of Shapely's area inside the image.
TEST_F(TraceAreaTest, ADensityTraceListsItsOutlinesAreaTimesTheShareOfItsPixelsInside)
{
    Want({10, 5});
    m_controller.nMeasOpId = kDensityOp;
    for (const TracedCase& c : TracedCases())
    {
        SCOPED_TRACE(c.name);
        m_img->boundRect = c.bound;
        TraceDrawerShapeInfo record;
        record.m_pTrace = TraceAreaClosed(c.outline);
        UAreaCalcSteps::Region region;
        region.pOutline = record.m_pTrace;
        const UAreaCalcSteps::PixelCount count = UAreaCalcSteps::CountPixels(2, region, nullptr, c.bound);
        EXPECT_EQ(count.nAll, c.pixels);
        EXPECT_EQ(count.nInside, c.kept);

        const auto calc = Finish<UTraceResultCalculator>(record, 6);
        const UMeasResultSet& set = calc->GetResultSet();
        const double listed = FloatOf(set, 10);
        const double whole = c.whole * kPixelMm2;
        const double expected = whole * double(c.kept) / double(c.pixels);
        EXPECT_NEAR(listed, expected, 1e-4 * expected);
        EXPECT_NEAR(listed, expected, 0.01 * expected) << "the asked 1 %";
        if (c.kept == c.pixels)
        {
            EXPECT_NEAR(listed, whole, 1e-4 * whole) << "wholly inside: the polygon's own";
        }
        else
        {
            EXPECT_LT(listed, whole);
            EXPECT_NEAR(listed, c.inside * kPixelMm2, c.rows * kPixelMm2) << "Shapely's area inside the image";
        }
        EXPECT_EQ(FloatOf(set, 5), 10.0F) << "the density of the pixels inside";
    }
}

// A trace that measures no density (here a vessel distance's trace with an
// area asked) lists its polygon's own area wherever the image's edge lies;
// so do the automatic trace and the colour percentage trace (in cm²).
TEST_F(TraceAreaTest, OtherTracesListThePolygonsOwnArea)
{
    for (const TracedCase& c : TracedCases())
    {
        SCOPED_TRACE(c.name);
        m_img->boundRect = c.bound;
        const double whole = c.whole * kPixelMm2;

        m_controller.nMeasOpId = kDistanceOp;
        Want({10, 9});
        TraceDrawerShapeInfo record;
        record.m_pTrace = TraceAreaClosed(c.outline);
        EXPECT_NEAR(FloatOf(Finish<UTraceResultCalculator>(record, 6)->GetResultSet(), 10), whole, 1e-4 * whole);

        KeenTraceDrawerShapeInfo keen;
        keen.m_pTrace = TraceAreaClosed(c.outline);
        keen.m_firstLine = ULine(0, 0, 10, 0);
        keen.m_secondLine = ULine(0, 0, 0, 10);
        Want({10, 9, 0, 1});
        const auto keen_calc = Finish<UKeenTraceResultCalculator>(keen, 156);
        const UMeasResultSet& keen_set = keen_calc->GetResultSet();
        EXPECT_NEAR(FloatOf(keen_set, 10), whole, 1e-4 * whole) << "the automatic trace";
        EXPECT_FLOAT_EQ(FloatOf(keen_set, 0), 1.0F);

        Want({10});
        Type(153);
        auto cpp = Make<UCPPResultCalculator>();
        DrawerShapeInfo* shapes[] = {&record};
        cpp->CalculateResult(shapes, 1);
        EXPECT_NEAR(FloatOf(cpp->GetResultSet(), 10), whole / 100.0, 1e-4 * whole / 100.0) << "the cm² trace";
    }
}

namespace
{
// What Shapely makes of a region: its whole area, its area inside the image
// and the pixels whose centres lie strictly inside it and in the image
// (pixels).
struct NoPixelTruth
{
    double whole = 0, inside = 0, within = 0;
};

NoPixelTruth NoPixelShapely(const URect& bound, const char* kind, const std::vector<UPoint>& points)
{
    std::ostringstream shape;
    shape << kind << ':';
    for (size_t i = 0; i < points.size(); ++i)
        shape << (i > 0 ? "," : "") << points[i].GetX() << ',' << points[i].GetY();
    std::vector<double> n;
    EXPECT_TRUE(RunNumpyScript(std::string(TEST_DATA_DIR) + "/rulercalc/cut_region_truth.py",
                               {std::to_string(bound.Left()), std::to_string(bound.Top()),
                                std::to_string(bound.Right()), std::to_string(bound.Bottom()), shape.str()},
                               n));
    if (n.size() != 5U)
    {
        ADD_FAILURE() << "Shapely printed " << n.size() << " numbers";
        return {};
    }
    return {n[0], n[1], n[4]};
}

std::vector<UPoint> NoPixelAxes(int cx, int cy, int half_a, int half_b)
{
    return {UPoint(int16_t(cx - half_a), int16_t(cy)), UPoint(int16_t(cx + half_a), int16_t(cy)),
            UPoint(int16_t(cx), int16_t(cy - half_b)), UPoint(int16_t(cx), int16_t(cy + half_b))};
}

// The density shapes of the package, each with no pixel in the image.
struct NoPixelCase
{
    const char* name;
    const char* kind; // "ellipse", "circle" or "polygon" (a trace)
    std::vector<UPoint> points;
    URect bound;
    // Whether the shape lies off the image or on it, too small to hold a
    // pixel centre.
    bool b_off;
};

const URect kNoPixelImage(40, 30, 440, 330);
const std::vector<NoPixelCase> kNoPixelCases = {
    {"an ellipse above the image", "ellipse", NoPixelAxes(200, 10, 30, 12), kNoPixelImage, true},
    {"an ellipse below the image", "ellipse", NoPixelAxes(200, 350, 30, 12), kNoPixelImage, true},
    {"an ellipse left of the image", "ellipse", NoPixelAxes(5, 100, 30, 12), kNoPixelImage, true},
    {"an ellipse right of the image", "ellipse", NoPixelAxes(480, 100, 30, 12), kNoPixelImage, true},
    {"a circle past the bottom right corner", "circle", NoPixelAxes(460, 350, 15, 15), kNoPixelImage, true},
    {"a trace right of the image", "polygon",
     {UPoint(445, 100), UPoint(470, 95), UPoint(480, 130), UPoint(450, 140)}, kNoPixelImage, true},
    {"a trace just above the image's top row", "polygon",
     {UPoint(100, 10), UPoint(160, 12), UPoint(150, 29), UPoint(105, 29)}, kNoPixelImage, true},
    // Two of half a square pixel, a sliver from a point of one row to a
    // pixel 31 along the next and a corner of a pixel: no centre inside
    // them, and those of their corners nudged out of them.
    {"a sliver inside", "polygon", {UPoint(100, 100), UPoint(132, 101), UPoint(131, 101)}, kNoPixelImage, false},
    {"half a pixel inside", "polygon", {UPoint(150, 121), UPoint(151, 122), UPoint(150, 122)}, kNoPixelImage, false},
    {"a sliver above the image", "polygon", {UPoint(100, 10), UPoint(130, 11), UPoint(100, 11)}, kNoPixelImage,
     true},
};
} // namespace

// "VD" on a shape that has no pixel in the image: wholly outside it lists no
// area and no density (1e16, which the table leaves out), where the share
// of no pixels gave its whole area; a trace too small to hold a pixel
// centre, on the image, lists no area and no density either (it listed its
// own area).
TEST_F(TraceAreaTest, AShapeWithNoPixelInTheImageListsNoDensityAndOffItOrTracedNoArea)
{
    Want({10, 5});
    m_controller.nMeasOpId = kDensityOp;
    for (const NoPixelCase& c : kNoPixelCases)
    {
        SCOPED_TRACE(c.name);
        m_img->boundRect = c.bound;
        const std::string kind = c.kind;
        const NoPixelTruth truth =
            NoPixelShapely(c.bound, kind == "circle" ? "ellipse" : c.kind, c.points);
        ASSERT_GT(truth.whole, 0.0);
        EXPECT_EQ(truth.within, 0.0) << "Shapely finds a pixel centre in the shape, in the image";
        if (c.b_off)
        {
            EXPECT_EQ(truth.inside, 0.0) << "the shape reaches the image";
        }
        else
        {
            EXPECT_NEAR(truth.inside, truth.whole, 1e-9) << "the shape leaves the image";
        }

        TraceDrawerShapeInfo trace;
        EllipseDrawerShapeInfo ellipse;
        RoundDrawerShapeInfo circle;
        std::unique_ptr<URulerResultCalculator> calc;
        if (kind == "polygon")
        {
            trace.m_pTrace = TraceAreaClosed(c.points);
            calc = Finish<UTraceResultCalculator>(trace, 6);
        }
        else if (kind == "ellipse")
        {
            ellipse.m_pEllipse = new UEllipse(c.points[0], c.points[1], c.points[2], c.points[3]);
            ellipse.m_bTwoAxis = true;
            calc = Finish<UEllipseResultCalculator>(ellipse, 5);
        }
        else
        {
            circle.m_pCircle = new UEllipse(c.points[0], c.points[1], c.points[2], c.points[3]);
            calc = Finish<URulerRoundResultCalculator>(circle, 188);
        }
        const UMeasResultSet& set = calc->GetResultSet();
        EXPECT_EQ(FloatOf(set, 10), rulercalc::kInvalidFloat) << "an area listed for no pixel";
        EXPECT_EQ(FloatOf(set, 5), rulercalc::kInvalidFloat) << "a density of no pixels";
    }
}

// A closed trace that holds no pixel centre (a straight stroke, one that
// doubles back on itself, half a pixel of which numpy finds no centre
// inside) lists no area, colour percentage or histogram for any
// measurement, its perimeter still; half a pixel of which numpy finds one
// centre inside lists its area, colour percentage and histogram.
TEST_F(TraceAreaTest, ATraceThatHoldsNoPixelListsNothingMeasuredOverPixels)
{
    m_img->boundRect = kNoPixelImage;
    m_img->fRegionValue = 40.0F;
    const struct
    {
        const char* name;
        std::vector<UPoint> points;
        bool b_pixel;
    } cases[] = {
        {"a straight stroke", {UPoint(100, 100), UPoint(130, 100), UPoint(160, 100)}, false},
        {"a diagonal stroke", {UPoint(100, 100), UPoint(120, 120), UPoint(150, 150)}, false},
        {"a stroke doubling back", {UPoint(100, 100), UPoint(160, 100), UPoint(120, 100)}, false},
        {"half a pixel and no centre", {UPoint(100, 100), UPoint(140, 101), UPoint(139, 101)}, false},
        {"half a pixel and one centre", {UPoint(100, 100), UPoint(140, 101), UPoint(141, 101)}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (const int32_t op : {kDistanceOp, kDensityOp})
        {
            SCOPED_TRACE(op);
            m_controller.nMeasOpId = op;
            Want({10, 9, 12, 184});
            TraceDrawerShapeInfo record;
            record.m_pTrace = TraceAreaClosed(c.points);
            UAreaCalcSteps::Region region;
            region.pOutline = record.m_pTrace;
            EXPECT_EQ(UAreaCalcSteps::CountPixels(2, region, nullptr, URect()).nAll, c.b_pixel ? 1U : 0U);
            EXPECT_EQ(UAreaCalcSteps::TraceHoldsAPixel(*record.m_pTrace), c.b_pixel);
            const auto calc = Finish<UTraceResultCalculator>(record, 6);
            const UMeasResultSet& set = calc->GetResultSet();
            const double area = UAreaCalcSteps::OutlinePixels(*record.m_pTrace) * kPixelMm2;
            if (c.b_pixel)
            {
                EXPECT_NEAR(FloatOf(set, 10), area, 1e-4 * area);
                EXPECT_NE(FloatOf(set, 184), rulercalc::kInvalidFloat);
                EXPECT_NE(set.FindResult(12), nullptr) << "no histogram";
            }
            else
            {
                EXPECT_EQ(FloatOf(set, 10), rulercalc::kInvalidFloat) << "an area of no pixel";
                EXPECT_EQ(FloatOf(set, 184), rulercalc::kInvalidFloat) << "a colour percentage of no pixel";
                EXPECT_EQ(set.FindResult(12), nullptr) << "a histogram of no pixel";
            }
            EXPECT_GT(FloatOf(set, 9), 0.0F) << "the perimeter";
        }
    }
}

// The free ratio's region, wholly outside, lists no area, no densities and
// no ratios; one inside lists them all.
TEST_F(TraceAreaTest, AFreeRatioRegionOffTheImageListsNoAreaDensitiesOrRatios)
{
    Want({219, 217, 221, 220, 224});
    m_controller.nMeasOpId = 132921;
    m_img->boundRect = kNoPixelImage;
    for (const bool b_off : {true, false})
    {
        SCOPED_TRACE(b_off ? "off the image" : "inside");
        EllipseDrawerShapeInfo record;
        const std::vector<UPoint> axes = b_off ? NoPixelAxes(200, 10, 30, 12) : NoPixelAxes(200, 100, 30, 12);
        record.m_pEllipse = new UEllipse(axes[0], axes[1], axes[2], axes[3]);
        record.m_bTwoAxis = true;
        const auto calc = Finish<UEllipseResultCalculator>(record, 5);
        const UMeasResultSet& set = calc->GetResultSet();
        const float area = float(60.0 * 24.0 * M_PI / 4.0 * kPixelMm2);
        for (const int32_t meaning : {219, 217, 221, 220, 224})
        {
            if (b_off)
            {
                EXPECT_EQ(FloatOf(set, meaning), rulercalc::kInvalidFloat) << meaning;
            }
            else
            {
                EXPECT_NE(FloatOf(set, meaning), rulercalc::kInvalidFloat) << meaning;
            }
        }
        if (!b_off)
        {
            EXPECT_NEAR(FloatOf(set, 219), area, 1e-4 * area);
            EXPECT_EQ(FloatOf(set, 217), 10.0F);
            EXPECT_EQ(FloatOf(set, 221), 20.0F);
            EXPECT_FLOAT_EQ(FloatOf(set, 220), 0.5F);
        }
    }
}
