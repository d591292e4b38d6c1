// The area calculators against the case table the NumPy, SciPy and Shapely
// script works out (trace fills and perimeters, ellipse sizes, volumes and
// circumferences, rectangles), and their record and list rules.

#include "EllipseDrawerShapeInfo.h"
#include "KeenTraceDrawerShapeInfo.h"
#include "LineCalcTestKit.h"
#include "RoundDrawerShapeInfo.h"
#include "SplineDrawerShapeInfo.h"
#include "TextTableRows.h"
#include "TraceDrawerShapeInfo.h"
#include "URulerCalcValues.h"
#include "UCPPResultCalculator.h"
#include "UEllipseResultCalculator.h"
#include "UHRICircleResultCalculator.h"
#include "UKeenHRICircleResultCalculator.h"
#include "UKeenTraceResultCalculator.h"
#include "UMeasAurelMSCQAImgInterface.h"
#include "UImgParamCalculator.h"
#include "UMeasImgInterfaceMng.h"
#include "URectangleResultCalculator.h"
#include "URulerCalculatorFactory.h"
#include "URulerRoundResultCalculator.h"
#include "USplineResultCalculator.h"
#include "UTraceResultCalculator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

using namespace line_calc_test;

namespace
{
std::vector<double> AreaCaseNumbers(const std::string& text) { return text_table::Numbers<double>(text); }

// Keeps the table rows whose first field is the wanted kind. The tests read field 1 as the input
// numbers and field 2 as the expected ones.
std::vector<text_table::Row> AreaCases(const std::string& kind)
{
    std::vector<text_table::Row> rows;
    for (const text_table::Row& row :
         text_table::ReadRows(std::string(TEST_DATA_DIR) + "/rulercalc/area-cases.tsv", 3))
    {
        if (row.vecFields[0] == kind)
            rows.push_back(row);
    }
    // Without this check a misspelt kind or an empty table would let a test pass with its loop
    // never entered. It is an EXPECT because the fatal ASSERT macros only compile in functions
    // that return void.
    EXPECT_FALSE(rows.empty()) << kind;
    return rows;
}

// A trace through the points, closed by a last point on the first as the
// trace drawer closes an area outline.
UErose* ClosedTrace(const std::vector<UPoint>& points)
{
    // The points must not be empty, since front() is read below. Four corners give five stored
    // points. The caller gets a raw pointer and puts it into a record.
    auto* p_trace = new UErose(16, 16);
    for (const UPoint& p : points)
        p_trace->AddPoint(nullptr, p.GetX(), p.GetY());
    p_trace->AddPoint(nullptr, points.front().GetX(), points.front().GetY());
    return p_trace;
}

std::unique_ptr<TraceDrawerShapeInfo> TraceRecord(const std::vector<UPoint>& points)
{
    auto record = std::make_unique<TraceDrawerShapeInfo>();
    record->m_pTrace = ClosedTrace(points);
    return record;
}

// Corners run top left, top right, bottom right, bottom left, without a closing point, so the same
// list can also be compared with the regions handed to the density interface. Sides are coordinate
// differences: Box(10, 10, 20, 20) is 10 by 10 with a perimeter of 40.
std::vector<UPoint> Box(int left, int top, int right, int bottom)
{
    return {UPoint(int16_t(left), int16_t(top)), UPoint(int16_t(right), int16_t(top)),
            UPoint(int16_t(right), int16_t(bottom)), UPoint(int16_t(left), int16_t(bottom))};
}

// Needs eight numbers, the x and y of four points: the two ends of the first axis, then the two
// ends of the second. Sizes are not checked here, so a caller has to pass a full list.
std::unique_ptr<EllipseDrawerShapeInfo> EllipseRecord(const std::vector<double>& axes, bool b_two_axis)
{
    auto record = std::make_unique<EllipseDrawerShapeInfo>();
    record->m_pEllipse = new UEllipse(UPoint(int16_t(axes[0]), int16_t(axes[1])), UPoint(int16_t(axes[2]), int16_t(axes[3])),
                                      UPoint(int16_t(axes[4]), int16_t(axes[5])), UPoint(int16_t(axes[6]), int16_t(axes[7])));
    record->m_bTwoAxis = b_two_axis;
    return record;
}

// Each line is one axis from end to end, so ULine(0, 10, 20, 10) with ULine(10, 0, 10, 20) is a
// circle 20 pixels wide around (10, 10).
std::unique_ptr<RoundDrawerShapeInfo> CircleRecord(const ULine& axis_a, const ULine& axis_b)
{
    auto record = std::make_unique<RoundDrawerShapeInfo>();
    record->m_pCircle = new UEllipse(axis_a, axis_b);
    return record;
}

// Answers the density calls with fixed values and notes them.
class AreaQADensities : public UMeasAurelMSCQAImgInterface
{
public:
    // One noted request. A request for a single region leaves vecInner empty and notes method -1,
    // which tells it apart from a request that compares two regions.
    struct Call
    {
        std::vector<UPoint> vecOuter;
        std::vector<UPoint> vecInner;
        int32_t nRuler = -5;
        int32_t nMethod = -5;
    };
    // The value both density calls return. It does not change what they write to their outputs.
    bool bAnswer = true;
    // Mutable because the interface's calls are const and still have to note themselves here.
    mutable std::vector<Call> vecCalls;

    bool GetVesselDensity(float& f_density, const std::vector<UPoint>& vec_region, UAurelMSCQARulerTypeIndex_e e_ruler,
                          const UGUID&, int32_t) const override
    {
        vecCalls.push_back({vec_region, {}, e_ruler, -1});
        // Written even when the answer is false, so a calculator that reports 0 in that case must
        // have looked at the returned flag and not just at the number.
        f_density = 30.0F;
        return bAnswer;
    }
    bool GetVesselDensityRatio(float& f_density1, float& f_density2, const std::vector<UPoint>& vec_region1,
                               const std::vector<UPoint>& vec_region2, UAurelMSCQARulerTypeIndex_e e_ruler,
                               UAurelMSCQAMeasMethodIndex_e e_method, const UGUID&, int32_t) const override
    {
        vecCalls.push_back({vec_region1, vec_region2, e_ruler, e_method});
        // Two different densities, so that their order shows: the first by the second is 30 / 12 =
        // 2.5.
        f_density1 = 30.0F;
        f_density2 = 12.0F;
        return bAnswer;
    }
};

class AreaCalcTest : public LineCalcTest
{
protected:
    void SetUp() override
    {
        LineCalcTest::SetUp();
        // The manager is reached through a global instance and gets a plain pointer to a member of
        // this fixture, so the registration must not outlive the test.
        UMeasImgInterfaceMng::GetInstance()->RegisterAurelMSCQAImgInterface(&m_qa);
    }
    void TearDown() override
    {
        // Taken back before the fixture and its m_qa are destroyed; otherwise the manager would
        // keep a dangling pointer into the next test.
        UMeasImgInterfaceMng::GetInstance()->RegisterAurelMSCQAImgInterface(nullptr);
        LineCalcTest::TearDown();
    }
    // Takes millimetres per pixel and stores centimetres per pixel. Scale(0.5) stores 0.05, and a
    // line of 20 pixels then measures 10 mm.
    void Scale(double mm) { m_img->fBDistanceScale = float(mm / 10.0); }
    // Sets the ruler type in the shared record that the factory also reads, so the tests call it
    // before they make a calculator.
    void Type(int type) { m_info.m_eRulerType = static_cast<RULER_TYPE>(type); }

    AreaQADensities m_qa;
};
} // namespace

TEST_F(AreaCalcTest, TracesMatchTheTable)
{
    // The colour percentage the test image answers with; the same 37.5 has to come back as meaning
    // 184 from both calculators.
    m_img->fRegionValue = 37.5F;
    for (const text_table::Row& row : AreaCases("trace"))
    {
        SCOPED_TRACE(row.strLine);
        const std::vector<double> p = AreaCaseNumbers(row.vecFields[1]);
        // In order: pixels in the fill, the trace's area in pixels, the polygon's own area, the
        // perimeter in pixels, then area and perimeter scaled to millimetres.
        const std::vector<double> e = AreaCaseNumbers(row.vecFields[2]);
        ASSERT_EQ(e.size(), 6U);
        std::vector<UPoint> corners;
        // p[0] is the scale, so the x and y pairs start at index 1. The bound i + 1 keeps the last
        // read inside the list.
        for (size_t i = 1; i + 1 < p.size(); i += 2)
            corners.emplace_back(int16_t(p[i]), int16_t(p[i + 1]));
        auto record = TraceRecord(corners);
        UErose& trace = *record->m_pTrace;

        // The fill spans, each counted with both end columns, are the
        // script's scan; the area adds the flat steps to them.
        int16_t* p_lines = nullptr;
        int count = 0;
        trace.GetFillLine(p_lines, count);
        ASSERT_NE(p_lines, nullptr);
        // Spans come as flat triples of two end columns and a row, so a count that is no multiple
        // of three would make the loop below read past the end.
        ASSERT_EQ(count % 3, 0);
        double fill = 0;
        // A span from column 10 to column 30 counts 21 pixels, not 20. The absolute value makes
        // the order of the two ends irrelevant.
        for (int i = 0; i < count; i += 3)
            fill += std::abs(p_lines[i + 1] - p_lines[i]) + 1;
        // Copied before any calculator runs, so the later comparison does not depend on what
        // happens to the trace's own buffer.
        const std::vector<int16_t> spans(p_lines, p_lines + count);
        EXPECT_EQ(fill, e[0]);
        EXPECT_EQ(double(trace.Area()), e[1]);
        // Counting whole pixels along the edge exceeds the polygon's area by about half the
        // perimeter plus one. A 20 by 20 square that includes both end rows and columns holds 21 *
        // 21 = 441 pixels against 400, a difference of 41 = 80 / 2 + 1.
        EXPECT_LE(std::fabs(fill - e[2]), e[3] / 2 + 1) << "against the polygon's own area";
        EXPECT_EQ(double(trace.Perimeter()), e[3]);

        Scale(p[0]);
        Type(6);
        Want({10, 9, 184});
        auto calc = Make<UTraceResultCalculator>();
        DrawerShapeInfo* shapes[] = {record.get()};
        calc->CalculateResult(shapes, 1);
        EXPECT_EQ(Meanings(calc->GetResultSet()), (std::vector<int32_t>{10, 9, 184}));
        ExpectClose(float(e[4]), FloatOf(calc->GetResultSet(), 10), "area");
        EXPECT_EQ(Only(calc->GetResultSet(), 10).nUnit, 2003);
        ExpectClose(float(e[5]), FloatOf(calc->GetResultSet(), 9), "perimeter");
        EXPECT_EQ(FloatOf(calc->GetResultSet(), 184), 37.5F);
        EXPECT_EQ(m_img->vecRegionLines, spans) << "the percentage is asked of the fill spans";

        // The colour percentage ruler works in centimetres.
        Type(153);
        Want({10, 184});
        auto cpp = Make<UCPPResultCalculator>();
        cpp->CalculateResult(shapes, 1);
        // Square millimetres to square centimetres, hence 100 and not 10; the unit changes from
        // 2003 to 2002 with it.
        ExpectClose(float(e[4] / 100.0), FloatOf(cpp->GetResultSet(), 10), "cpp area");
        EXPECT_EQ(Only(cpp->GetResultSet(), 10).nUnit, 2002);
        EXPECT_EQ(FloatOf(cpp->GetResultSet(), 184), 37.5F);
    }
}

TEST_F(AreaCalcTest, EllipsesMatchTheTable)
{
    for (const text_table::Row& row : AreaCases("ellipse"))
    {
        SCOPED_TRACE(row.strLine);
        const std::vector<double> p = AreaCaseNumbers(row.vecFields[1]);
        const std::vector<double> e = AreaCaseNumbers(row.vecFields[2]);
        // p[0] is the two-axis flag, p[1] the millimetres per pixel, and p[2] to p[9] are the four
        // axis ends that EllipseRecord needs.
        ASSERT_EQ(p.size(), 10U);
        ASSERT_EQ(e.size(), 5U);
        Scale(p[1]);
        Type(5);
        Want({10, 9, 7, 8, 0, 1, 11});
        auto record = EllipseRecord({p.begin() + 2, p.end()}, p[0] != 0);
        DrawerShapeInfo* shapes[] = {record.get()};
        auto calc = Make<UEllipseResultCalculator>();
        calc->CalculateResult(shapes, 1);
        const UMeasResultSet& set = calc->GetResultSet();
        EXPECT_EQ(Meanings(set), (std::vector<int32_t>{10, 9, 7, 8, 0, 1, 11}));
        // Meanings 0 and 1 keep the order of the axes as drawn, while 7 and 8 sort them by length,
        // so a first axis shorter than the second swaps only the latter pair.
        ExpectClose(float(e[0]), FloatOf(set, 0), "d");
        ExpectClose(float(e[1]), FloatOf(set, 1), "e");
        ExpectClose(float(std::max(e[0], e[1])), FloatOf(set, 7), "long axis");
        ExpectClose(float(std::min(e[0], e[1])), FloatOf(set, 8), "short axis");
        ExpectClose(float(e[2]), FloatOf(set, 10), "area");
        ExpectClose(float(e[3]), FloatOf(set, 11), "volume");
        EXPECT_EQ(Only(set, 11).nUnit, 6000);
        // The approximation clinicians read stays within 1% of the exact
        // perimeter for every axis ratio down to 0.1.
        EXPECT_NEAR(FloatOf(set, 9), e[4], e[4] * 0.01) << "circumference";

        Type(158);
        Want({10, 0, 1, 189, 190, 184});
        auto cpp = Make<UCPPResultCalculator>();
        cpp->CalculateResult(shapes, 1);
        const UMeasResultSet& cset = cpp->GetResultSet();
        // Worked out here from the stored axis ends, in centimetres and whatever the two-axis flag
        // says; the table's own columns hold millimetres.
        const double a = std::hypot(p[4] - p[2], p[5] - p[3]) * p[1] / 10.0;
        const double b = std::hypot(p[8] - p[6], p[9] - p[7]) * p[1] / 10.0;
        ExpectClose(float(a), FloatOf(cset, 0), "cpp width");
        ExpectClose(float(b), FloatOf(cset, 1), "cpp height");
        // a and b are full axes, not half ones, which is where the division by 4 comes from.
        ExpectClose(float(M_PI * a * b / 4), FloatOf(cset, 10), "cpp area");
        // The middle of the first axis in pixels, without the scale. The integer division drops
        // the half: ends at 10 and 15 give 12.
        EXPECT_EQ(FloatOf(cset, 189), float((int(p[2]) + int(p[4])) / 2));
        EXPECT_EQ(FloatOf(cset, 190), float((int(p[3]) + int(p[5])) / 2));
    }
}

TEST_F(AreaCalcTest, RectanglesMatchTheTable)
{
    for (const text_table::Row& row : AreaCases("rect"))
    {
        SCOPED_TRACE(row.strLine);
        const std::vector<double> p = AreaCaseNumbers(row.vecFields[1]);
        const std::vector<double> e = AreaCaseNumbers(row.vecFields[2]);
        ASSERT_EQ(e.size(), 5U);
        Scale(p[0]);
        DrawerShapeInfo record;
        // Only two opposite corners are stored; width, height and area follow from them.
        record.m_vecPoints = {UPoint(int16_t(p[1]), int16_t(p[2])), UPoint(int16_t(p[3]), int16_t(p[4]))};
        DrawerShapeInfo* shapes[] = {&record};
        Type(61);
        Want({0, 1, 10});
        auto calc = Make<URectangleResultCalculator>();
        calc->CalculateResult(shapes, 1);
        ExpectClose(float(e[0]), FloatOf(calc->GetResultSet(), 0), "width");
        ExpectClose(float(e[1]), FloatOf(calc->GetResultSet(), 1), "height");
        ExpectClose(float(e[2]), FloatOf(calc->GetResultSet(), 10), "area");

        Type(154);
        Want({0, 1, 10, 189, 190});
        auto cpp = Make<UCPPResultCalculator>();
        cpp->CalculateResult(shapes, 1);
        // Lengths drop by 10 and areas by 100 on the way from millimetres to centimetres, while
        // 189 and 190 below are compared with the table unscaled.
        ExpectClose(float(e[0] / 10), FloatOf(cpp->GetResultSet(), 0), "cm width");
        EXPECT_EQ(Only(cpp->GetResultSet(), 0).nUnit, 3001);
        ExpectClose(float(e[1] / 10), FloatOf(cpp->GetResultSet(), 1), "cm height");
        ExpectClose(float(e[2] / 100), FloatOf(cpp->GetResultSet(), 10), "cm2 area");
        EXPECT_EQ(FloatOf(cpp->GetResultSet(), 189), float(e[3]));
        EXPECT_EQ(FloatOf(cpp->GetResultSet(), 190), float(e[4]));
    }
}

// Asked for 15 alone, the trace lists its length as 15. Once 9, 10 or 12 is asked for as well, it
// counts as an outline: the same length is listed as 9 and 15 disappears. In the last case 12
// itself is absent, because only the live step runs.
TEST_F(AreaCalcTest, ATraceReportsItsLengthAsPerimeterOnlyWhenItIsAnAreaOutline)
{
    Scale(1.0);
    Type(58);
    auto record = TraceRecord(Box(10, 10, 20, 20));
    DrawerShapeInfo* shapes[] = {record.get()};
    struct
    {
        std::vector<int32_t> list;
        std::vector<int32_t> got;
    } cases[] = {
        {{15}, {15}},
        {{15, 9}, {9}},
        {{15, 10}, {10, 9}},
        {{15, 12}, {9}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.list));
        Want(c.list);
        auto calc = Make<UTraceResultCalculator>();
        calc->CalculateResult(shapes, 1);
        EXPECT_EQ(Meanings(calc->GetResultSet()), c.got);
        // The length stands last in each expected list, as 15 or as 9, so one check serves all
        // four cases: four sides of 10 pixels at 1 mm make 40.
        const int32_t length_meaning = c.got.back();
        EXPECT_EQ(FloatOf(calc->GetResultSet(), length_meaning), 40.0F);
    }
}

TEST_F(AreaCalcTest, MissingOrEmptyShapesGiveNothing)
{
    Scale(1.0);
    // A wide request, so that a value wrongly produced for a missing shape has a place to show up.
    Want({0, 1, 9, 10, 12, 15, 141, 184, 185, 186, 187, 188, 191, 192, 193, 194});
    // A spline with one control point outlines nothing, also on finishing.
    SplineDrawerShapeInfo one_point;
    one_point.m_pSpline = new USpline(8, true);
    one_point.m_pSpline->AddVetex(UPoint(10, 10));
    one_point.m_nCtrlPtsNum = 1;
    // A null trace, a null circle, a circle without axes.
    TraceDrawerShapeInfo no_trace;
    RoundDrawerShapeInfo no_circle;
    RoundDrawerShapeInfo empty_circle;
    // Both axes start and end at (5, 5): the circle exists but has no size, which is a different
    // path from the null circle above.
    empty_circle.m_pCircle = new UEllipse(ULine(5, 5, 5, 5), ULine(5, 5, 5, 5));
    DrawerShapeInfo no_corners;
    EllipseDrawerShapeInfo no_ellipse;
    struct
    {
        int type;
        DrawerShapeInfo* record;
    } cases[] = {{30, &one_point}, {6, &no_trace},     {188, &no_circle}, {188, &empty_circle},
                 {155, &no_circle}, {61, &no_corners}, {154, &no_corners}, {5, &no_ellipse}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        Type(c.type);
        // Made by the factory from the type, because the cases belong to different calculators.
        std::unique_ptr<URulerResultCalculator> calc(URulerCalculatorFactory().CreateCalculator(&m_info));
        calc->SetCalculatorParam(Image(), MEAS_VIEW_B);
        DrawerShapeInfo* shapes[] = {c.record};
        calc->CalculateResult(shapes, 1);
        calc->FinishResult(shapes, 1);
        // Both steps must also cope with no list at all, a null pointer with a count of 0.
        calc->CalculateResult(nullptr, 0);
        calc->FinishResult(nullptr, 0);
        EXPECT_TRUE(Meanings(calc->GetResultSet()).empty());
    }
}

TEST_F(AreaCalcTest, SplinesMeasureTheirCurve)
{
    Scale(0.5);
    SplineDrawerShapeInfo record;
    record.m_pSpline = new USpline(8, true);
    for (const UPoint& p : {UPoint(10, 10), UPoint(70, 20), UPoint(60, 80), UPoint(15, 60)})
        record.m_pSpline->AddVetex(p);
    record.m_nCtrlPtsNum = 4;
    DrawerShapeInfo* shapes[] = {&record};
    Type(31);
    Want({10, 9, 15, 12});
    auto calc = Make<USplineResultCalculator>();
    calc->CalculateResult(shapes, 1);
    // The histogram, 12, was asked for but is left to the finishing step. Unlike the trace, the
    // spline lists 9 and 15 side by side with the same value.
    EXPECT_EQ(Meanings(calc->GetResultSet()), (std::vector<int32_t>{10, 9, 15}));
    // An area scales with the square of the 0.5 mm pixel, 0.25, and a length with 0.5 itself.
    ExpectClose(float(record.m_pSpline->GetArea()) * 0.25F, FloatOf(calc->GetResultSet(), 10), "area");
    EXPECT_GT(FloatOf(calc->GetResultSet(), 10), 0.0F);
    ExpectClose(float(record.m_pSpline->GetPerimeter()) * 0.5F, FloatOf(calc->GetResultSet(), 9), "perimeter");
    EXPECT_EQ(FloatOf(calc->GetResultSet(), 15), FloatOf(calc->GetResultSet(), 9));
    // Emptied first, so that the list checked next comes from the finishing step alone.
    calc->ClearResult();
    calc->FinishResult(shapes, 1);
    EXPECT_EQ(Meanings(calc->GetResultSet()), (std::vector<int32_t>{10, 9, 15, 12}));
    EXPECT_EQ(Only(calc->GetResultSet(), 12).vecInts.size(), 256U);
}

TEST_F(AreaCalcTest, TheAutomaticTraceAddsItsTwoLines)
{
    Scale(0.5);
    KeenTraceDrawerShapeInfo record;
    record.m_pTrace = ClosedTrace(Box(0, 0, 40, 30));
    // A 30, 40, 50 triangle: 50 pixels at 0.5 mm give the 25 expected below, and the 20 pixels of
    // the second line give 10.
    record.m_firstLine = ULine(0, 0, 30, 40);
    record.m_secondLine = ULine(0, 0, 0, 20);
    DrawerShapeInfo* shapes[] = {&record};
    Type(156);
    Want({10, 0, 1});
    auto calc = Make<UKeenTraceResultCalculator>();
    calc->CalculateResult(shapes, 1);
    // The perimeter, 9, comes along with the area although it was not asked for. It is 2 * (40 +
    // 30) = 140 pixels, so 70 mm.
    EXPECT_EQ(Meanings(calc->GetResultSet()), (std::vector<int32_t>{10, 9, 0, 1}));
    EXPECT_EQ(FloatOf(calc->GetResultSet(), 0), 25.0F);
    EXPECT_EQ(FloatOf(calc->GetResultSet(), 1), 10.0F);
    EXPECT_EQ(FloatOf(calc->GetResultSet(), 9), 70.0F);
}

// The free trace's stroke holds no pixel centre: it is no region and lists
// no colour percentage (no value); the colour percentage outline lists 0.
TEST_F(AreaCalcTest, ATraceWithoutFillSpansHasNoColour)
{
    Scale(1.0);
    m_img->fRegionValue = 55.0F;
    // Three stored points: a polygon of two, which fills no row.
    TraceDrawerShapeInfo record;
    record.m_pTrace = new UErose(8, 8);
    // All three points lie on row 10, and they are added directly because ClosedTrace would append
    // a fourth.
    for (const UPoint& p : {UPoint(10, 10), UPoint(30, 10), UPoint(20, 10)})
        record.m_pTrace->AddPoint(nullptr, p.GetX(), p.GetY());
    DrawerShapeInfo* shapes[] = {&record};
    for (int type : {6, 153})
    {
        SCOPED_TRACE(type);
        Type(type);
        Want({184});
        // Emptied for each type, so that the last noted call belongs to this run.
        m_img->vecCalls.clear();
        std::unique_ptr<URulerResultCalculator> calc(URulerCalculatorFactory().CreateCalculator(&m_info));
        calc->SetCalculatorParam(Image(), MEAS_VIEW_B);
        calc->CalculateResult(shapes, 1);
        // The two types differ on purpose: the invalid marker means there is no value, while 0 is
        // a real percentage.
        EXPECT_EQ(FloatOf(calc->GetResultSet(), 184), type == 6 ? rulercalc::kInvalidFloat : 0.0F);
        // The empty list is tested first, since back() on an empty vector is undefined.
        EXPECT_TRUE(m_img->vecCalls.empty() || m_img->vecCalls.back() != "CalcColorPixelPercentByPoints");
    }
}

TEST_F(AreaCalcTest, TheColourPercentageIgnoresTheAnswerFlagAndRefusesOtherTypes)
{
    Scale(1.0);
    m_img->fRegionValue = 12.0F;
    // The image call now reports failure but still supplies 12, and the calculator is expected to
    // list that 12 all the same.
    m_img->bRegionAnswer = false;
    DrawerShapeInfo record;
    // The lower right corner comes first, so the spans checked below come out right only if the
    // corners are put in order.
    record.m_vecPoints = {UPoint(30, 20), UPoint(10, 10)};
    DrawerShapeInfo* shapes[] = {&record};
    Type(154);
    Want({184});
    auto cpp = Make<UCPPResultCalculator>();
    cpp->CalculateResult(shapes, 1);
    EXPECT_EQ(FloatOf(cpp->GetResultSet(), 184), 12.0F);
    // The normalised rectangle's rows: 11 spans from row 10 to 20.
    ASSERT_EQ(m_img->vecRegionLines.size(), 33U);
    EXPECT_EQ(m_img->vecRegionLines[0], 10);
    EXPECT_EQ(m_img->vecRegionLines[1], 30);
    EXPECT_EQ(m_img->vecRegionLines[2], 10);

    Type(5);
    auto other = Make<UCPPResultCalculator>();
    other->CalculateResult(shapes, 1);
    EXPECT_TRUE(Meanings(other->GetResultSet()).empty());
    // Names the assert text that the refused type is expected to raise.
    m_vecExpectedAsserts = {"false"};
}

TEST_F(AreaCalcTest, RoundRegionsAndHepatorenalCircles)
{
    Scale(0.5);
    auto round = CircleRecord(ULine(0, 10, 20, 10), ULine(10, 0, 10, 20));
    DrawerShapeInfo* shapes[] = {round.get()};
    Type(188);
    Want({10, 141});
    auto calc = Make<URulerRoundResultCalculator>();
    calc->CalculateResult(shapes, 1);
    // 20 pixels at 0.5 mm are a diameter of 10, and pi * 10 * 10 / 4 gives the area of 78.54.
    EXPECT_EQ(FloatOf(calc->GetResultSet(), 141), 10.0F);
    ExpectClose(78.539816F, FloatOf(calc->GetResultSet(), 10), "round area");

    // The diameter in whole millimetres: 0.49 added, then truncated.
    struct
    {
        int dx;
        int dy;
        float diameter;
    } diameters[] = {{20, 0, 10.0F}, {20, 6, 10.0F}, {21, 0, 10.0F}, {21, 2, 11.0F}};
    Type(155);
    Want({187, 188, 193, 194});
    // At 0.5 mm per pixel, (20, 6) is 10.44 mm, which becomes 10.93 and then 10; (21, 0) is 10.5,
    // which becomes 10.99 and is still 10; (21, 2) is 10.55, which becomes 11.04 and then 11.
    // Ordinary rounding would already give 11 for 10.5.
    for (const auto& d : diameters)
    {
        SCOPED_TRACE(d.dx * 100 + d.dy);
        // Only the first axis varies. The second stays at 20 pixels, or 10 mm, so the case that
        // expects 11 shows that the diameter is taken from the first.
        auto circle = CircleRecord(ULine(40, 40, int16_t(40 + d.dx), int16_t(40 + d.dy)), ULine(50, 30, 50, 50));
        DrawerShapeInfo* one[] = {circle.get()};
        auto hri = Make<UHRICircleResultCalculator>();
        hri->CalculateResult(one, 1);
        EXPECT_EQ(Meanings(hri->GetResultSet()), (std::vector<int32_t>{187, 188, 193, 194}));
        EXPECT_EQ(FloatOf(hri->GetResultSet(), 187), d.diameter);
        // A single circle fills both sets of results: 193 repeats the diameter of 187.
        EXPECT_EQ(FloatOf(hri->GetResultSet(), 193), d.diameter);
        EXPECT_EQ(FloatOf(hri->GetResultSet(), 188), float(circle->m_pCircle->Area()) * 0.25F);
    }

    // Two circles: each its own set; an empty second one gives nothing.
    Type(165);
    Want({187, 193});
    auto two = CircleRecord(ULine(0, 10, 20, 10), ULine(10, 0, 10, 20));
    two->m_pSecondCircle = new UEllipse(ULine(0, 10, 40, 10), ULine(20, 0, 20, 20));
    DrawerShapeInfo* pair[] = {two.get()};
    auto keen = Make<UKeenHRICircleResultCalculator>();
    keen->CalculateResult(pair, 1);
    EXPECT_EQ(FloatOf(keen->GetResultSet(), 187), 10.0F);
    EXPECT_EQ(FloatOf(keen->GetResultSet(), 193), 20.0F);
    // The test frees the old circle itself before it overwrites the pointer.
    delete two->m_pSecondCircle;
    two->m_pSecondCircle = new UEllipse(ULine(0, 10, 0, 10), ULine(0, 10, 0, 10));
    keen->ClearResult();
    keen->CalculateResult(pair, 1);
    // The first circle is still valid, yet its 187 is missing too: one empty circle of the pair
    // suppresses the results of both.
    EXPECT_TRUE(Meanings(keen->GetResultSet()).empty());
}

TEST_F(AreaCalcTest, TheMeanGreyAndDepthOfAHepatorenalCircle)
{
    Scale(1.0);
    m_img->MakeMatrix(128, 128);
    auto circle = CircleRecord(ULine(30, 40, 50, 40), ULine(40, 30, 40, 50));
    DrawerShapeInfo* one[] = {circle.get()};
    Type(155);
    Want({185, 186});
    auto hri = Make<UHRICircleResultCalculator>(MEAS_VIEW_B);
    hri->CalculateResult(one, 1);
    UImgParamCalculator image(Image());
    // The expected mean comes from the same image helper, so this pins down which image and circle
    // are measured, not the averaging itself.
    EXPECT_EQ(FloatOf(hri->GetResultSet(), 185), float(image.CalcMeanHist(Image(), circle->m_pCircle)));
    // The B depth of the centre (40, 40).
    ExpectClose(float(std::hypot(40.0, 40.0)), FloatOf(hri->GetResultSet(), 186), "depth");
    // In the volume view the depth is still listed, but as 0.
    auto wide = Make<UHRICircleResultCalculator>(MEAS_VIEW_VOLUME);
    wide->CalculateResult(one, 1);
    EXPECT_EQ(FloatOf(wide->GetResultSet(), 186), 0.0F);
}

TEST_F(AreaCalcTest, TheTraceQualityAnalysisStep)
{
    Scale(1.0);
    auto record = TraceRecord(Box(10, 10, 30, 30));
    record->m_pSecondTrace = ClosedTrace(Box(50, 10, 70, 30));
    record->m_bShell = true;
    // The areas of the outlines (20 by 20 pixels), not of their fills.
    const float own = 400.0F;
    DrawerShapeInfo* shapes[] = {record.get()};
    Type(6);
    Want({10, 213, 214, 215, 0, 223, 219, 217, 221, 220, 224});
    const std::vector<UPoint> first = Box(10, 10, 30, 30);
    const std::vector<UPoint> second = Box(50, 10, 70, 30);
    // Equal areas with the shell flag: no ring, both areas the first's.
    for (int32_t op : {132926, 132927})
    {
        SCOPED_TRACE(op);
        m_controller.nMeasOpId = op;
        m_qa.vecCalls.clear();
        auto calc = Make<UTraceResultCalculator>();
        calc->FinishResult(shapes, 1);
        const UMeasResultSet& set = calc->GetResultSet();
        // Results follow the calculator's own order, not the order of the request, and the area
        // again brings the perimeter with it.
        EXPECT_EQ(Meanings(set), (std::vector<int32_t>{10, 9, 214, 215, 213, 0, 223, 219, 217, 221, 220, 224}));
        EXPECT_EQ(FloatOf(set, 214), -1.0F);
        EXPECT_EQ(Only(set, 214).nUnit, 3005);
        // The outline as flat x and y pairs, without the closing point: four corners from five
        // stored points.
        EXPECT_EQ(Only(set, 0).vecInts, (std::vector<int32_t>{10, 10, 30, 10, 30, 30, 10, 30}));
        EXPECT_EQ(FloatOf(set, 223), own);
        EXPECT_EQ(FloatOf(set, 219), 0.0F);
        ExpectClose(2.5F, FloatOf(set, 220), "first by second");
        ASSERT_EQ(m_qa.vecCalls.size(), 1U);
        EXPECT_EQ(m_qa.vecCalls[0].nRuler, 2);
        EXPECT_EQ(m_qa.vecCalls[0].nMethod, op == 132926 ? 0 : 1);
        // With equal areas the first trace is passed as the outer region and the second as the
        // inner one.
        EXPECT_EQ(m_qa.vecCalls[0].vecOuter, first);
        EXPECT_EQ(m_qa.vecCalls[0].vecInner, second);
    }
    // A larger second trace is the outer one; the lists swap.
    delete record->m_pSecondTrace;
    record->m_pSecondTrace = ClosedTrace(Box(0, 0, 40, 40));
    const std::vector<UPoint> larger = Box(0, 0, 40, 40);
    m_controller.nMeasOpId = 132926;
    m_qa.vecCalls.clear();
    auto calc = Make<UTraceResultCalculator>();
    calc->FinishResult(shapes, 1);
    EXPECT_EQ(FloatOf(calc->GetResultSet(), 223), own);
    // The ring is the outer area less the inner one, 1600 - 400 = 1200, while 223 stays at the
    // smaller trace's 400.
    EXPECT_EQ(FloatOf(calc->GetResultSet(), 219), 1600.0F - own);
    ASSERT_EQ(m_qa.vecCalls.size(), 1U);
    EXPECT_EQ(m_qa.vecCalls[0].vecOuter, larger);
    EXPECT_EQ(m_qa.vecCalls[0].vecInner, first);

    // One trace, whole-region method: no inner area, ring = the whole.
    delete record->m_pSecondTrace;
    // Reset after the delete, so that the calculator sees a record with one trace and not a
    // dangling pointer.
    record->m_pSecondTrace = nullptr;
    m_controller.nMeasOpId = 132921;
    m_qa.bAnswer = false;
    auto whole = Make<UTraceResultCalculator>();
    whole->FinishResult(shapes, 1);
    // The request still names 223, 217, 221, 220 and 224, but none of them is listed for a single
    // trace with this operation.
    EXPECT_EQ(Meanings(whole->GetResultSet()), (std::vector<int32_t>{10, 9, 214, 215, 213, 0, 219}));
    EXPECT_EQ(FloatOf(whole->GetResultSet(), 219), own);

    // The density of one trace: 0 when the interface cannot tell.
    m_controller.nMeasOpId = 132925;
    Want({5});
    auto density = Make<UTraceResultCalculator>();
    density->FinishResult(shapes, 1);
    // The interface did write 30 here; the 0 shows that its false answer counts, unlike the
    // image's answer flag for the colour percentage.
    EXPECT_EQ(FloatOf(density->GetResultSet(), 5), 0.0F);
    m_qa.bAnswer = true;
    density->ClearResult();
    density->FinishResult(shapes, 1);
    EXPECT_EQ(FloatOf(density->GetResultSet(), 5), 30.0F);
    EXPECT_EQ(m_qa.vecCalls.back().nRuler, 2);
}

TEST_F(AreaCalcTest, TheRoundRegionRunsTheEllipseStepAsACircle)
{
    Scale(1.0);
    auto record = CircleRecord(ULine(0, 10, 20, 10), ULine(10, 0, 10, 20));
    DrawerShapeInfo* shapes[] = {record.get()};
    m_controller.nMeasOpId = 132927;
    Type(188);
    Want({223, 219, 217});
    auto calc = Make<URulerRoundResultCalculator>();
    calc->FinishResult(shapes, 1);
    // Without a second circle, the circle is both regions.
    ExpectClose(20.0F * 3.14159265F * 20.0F * 0.25F, FloatOf(calc->GetResultSet(), 223), "inner");
    EXPECT_EQ(FloatOf(calc->GetResultSet(), 219), 0.0F);
    ASSERT_EQ(m_qa.vecCalls.size(), 1U);
    // The round region passes ruler 1 with the four axis ends as its points, where the trace
    // passes ruler 2 with its outline.
    EXPECT_EQ(m_qa.vecCalls[0].nRuler, 1);
    const std::vector<UPoint> axes = {UPoint(0, 10), UPoint(20, 10), UPoint(10, 0), UPoint(10, 20)};
    EXPECT_EQ(m_qa.vecCalls[0].vecOuter, axes);
    EXPECT_EQ(m_qa.vecCalls[0].vecInner, axes);
}

TEST_F(AreaCalcTest, FinishingAddsHistogramsOnlyWhenAsked)
{
    Scale(1.0);
    // The histograms are counted from image pixels, so the test image needs a matrix that covers
    // all three shapes.
    m_img->MakeMatrix(128, 128);
    auto ellipse = EllipseRecord({10, 50, 90, 50, 50, 30, 50, 70}, true);
    DrawerShapeInfo rect;
    rect.m_vecPoints = {UPoint(10, 10), UPoint(40, 30)};
    auto trace = TraceRecord(Box(10, 10, 40, 30));
    struct
    {
        int type;
        DrawerShapeInfo* record;
    } cases[] = {{5, ellipse.get()}, {61, &rect}, {6, trace.get()}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        Type(c.type);
        DrawerShapeInfo* shapes[] = {c.record};
        Want({12});
        std::unique_ptr<URulerResultCalculator> calc(URulerCalculatorFactory().CreateCalculator(&m_info));
        calc->SetCalculatorParam(Image(), MEAS_VIEW_B);
        calc->CalculateResult(shapes, 1);
        const std::vector<int32_t> live = Meanings(calc->GetResultSet());
        // The live step leaves the histogram out even though 12 is the only thing asked for.
        EXPECT_EQ(std::count(live.begin(), live.end(), 12), 0);
        calc->ClearResult();
        calc->FinishResult(shapes, 1);
        const Got histogram = Only(calc->GetResultSet(), 12);
        ASSERT_EQ(histogram.vecInts.size(), 256U);
        int64_t total = 0;
        for (int32_t n : histogram.vecInts)
            total += n;
        // A list of the right size could still be all zeros, so at least one pixel has to have
        // been counted.
        EXPECT_GT(total, 0);
        // The request changes while the calculator stays the same, so the finishing step has to
        // follow the current list and not the one from when it was made.
        Want({10});
        calc->ClearResult();
        calc->FinishResult(shapes, 1);
        const std::vector<int32_t> without = Meanings(calc->GetResultSet());
        EXPECT_EQ(std::count(without.begin(), without.end(), 12), 0);
    }
}
