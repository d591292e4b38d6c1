// Images whose pixels are not square: one distance scale along a row and
// another down a column. The line and ellipse calculators measure with
// both (checked against the stretched geometry worked out here by sampling
// it, not by their formulas); an image with one scale measures to the bit
// as before; every other calculator refuses such an image, with its values
// delivered as the invalid marker and one word to the user, rather than
// list a value measured with one scale.

#include "CaptureLogOutput.h"
#include "EllipseDrawerShapeInfo.h"
#include "LineCalcTestKit.h"
#include "RecordingPrompts.h"
#include "UEllipse.h"
#include "UEllipseResultCalculator.h"
#include "UImgParamFetcher.h"
#include "ULineResultCalculator.h"
#include "URectangleResultCalculator.h"
#include "URulerCalcValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace line_calc_test;

namespace
{
const double kPi = std::acos(-1.0);

// Pixel sizes in centimetres, as the image side gives them: along a row,
// down a column.
struct PixelSize
{
    float x;
    float y;
};
const PixelSize kPixelSizes[] = {{0.025F, 0.040F}, {0.030F, 0.018F}};

std::string Named(const PixelSize& size)
{
    return "pixels " + std::to_string(size.x * 10) + " x " + std::to_string(size.y * 10) + " mm";
}

class PixelScalesTest : public LineCalcTest
{
protected:
    // The standard log events are read on first use and report what the
    // test configuration lacks: read before a test records its reports.
    static void SetUpTestSuite() { UStdLog::Instance(); }
    void Pixels(const PixelSize& size)
    {
        m_img->fBDistanceScale = size.x;
        m_img->fBDistanceScaleY = size.y;
    }
    // The slanting ellipse (first axis 100 pixels at 3 : 4, second 50)
    // measured for every output of the ellipse calculator.
    std::unique_ptr<UEllipseResultCalculator> MeasureSlantingEllipse(bool b_two_axis)
    {
        Want({10, 9, 7, 8, 0, 1, 11});
        EllipseDrawerShapeInfo record;
        record.m_pEllipse = new UEllipse(SlantingAxisA(), SlantingAxisB());
        record.m_bTwoAxis = b_two_axis;
        DrawerShapeInfo* shapes[] = {&record};
        auto calc = Make<UEllipseResultCalculator>();
        calc->CalculateResult(shapes, 1);
        return calc;
    }
    static ULine SlantingAxisA() { return ULine(20, 20, 80, 100); }
    static ULine SlantingAxisB() { return ULine(70, 45, 30, 75); }
    // The results the calculator delivered last (ordinary delivery).
    std::vector<meas_test::RecordedResult> Delivered() const
    {
        const std::vector<meas_test::RecordedSet> sets = m_controller.Ordinary();
        return sets.empty() ? std::vector<meas_test::RecordedResult>{} : sets.back().vecResults;
    }
};

// A segment's length in millimetres, each step in its own axis's scale.
double Millimetres(double dx, double dy, const PixelSize& size)
{
    return std::hypot(dx * size.x * 10.0, dy * size.y * 10.0);
}

TEST_F(PixelScalesTest, LinesMeasureEachStepInItsOwnAxissScale)
{
    struct Case
    {
        const char* name;
        int x1, y1, x2, y2;
    };
    const Case cases[] = {{"horizontal", 10, 40, 90, 40},
                          {"vertical", 30, 10, 30, 90},
                          {"diagonal", 20, 20, 80, 100},
                          {"diagonal back", 120, 15, 40, 75}};
    for (const PixelSize& size : kPixelSizes)
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(Named(size) + ", " + c.name);
            Pixels(size);
            Want({15, 10, 31});
            auto record = LineRecord(c.x1, c.y1, c.x2, c.y2);
            DrawerShapeInfo* shapes[] = {record.get()};
            auto line = Make<ULineResultCalculator>();
            line->CalculateResult(shapes, 1);
            const double length = Millimetres(c.x2 - c.x1, c.y2 - c.y1, size);
            ExpectClose(float(length), FloatOf(line->GetResultSet(), 15), "length");
            ExpectClose(float(kPi / 4 * length * length), FloatOf(line->GetResultSet(), 10), "circle area");
            // The depth: the nearer end's distance from the frame's origin.
            const double depth = std::min(Millimetres(c.x1, c.y1, size), Millimetres(c.x2, c.y2, size));
            ExpectClose(float(depth), FloatOf(line->GetResultSet(), 31), "depth");

            line->OutputResult();
            const std::vector<meas_test::RecordedResult> delivered = Delivered();
            ASSERT_FALSE(delivered.empty());
            EXPECT_EQ(delivered.front().nMeaning, 15);
            ExpectClose(float(length), delivered.front().fValue.value_or(0.0F), "delivered length");
        }
    }
}

// The stretched ellipse of a drawn one, sampled: each outline point of the
// pixel ellipse (centre c, half axes u and v as drawn) taken to millimetres.
struct Sampled
{
    double longer = 0;
    double shorter = std::numeric_limits<double>::max();
    double perimeter = 0;
    double area = 0;
};
Sampled SampleStretched(std::pair<double, double> u, std::pair<double, double> v, const PixelSize& size)
{
    Sampled s;
    const int n = 20000;
    double px = 0, py = 0;
    for (int i = 0; i <= n; ++i)
    {
        const double t = 2 * kPi * i / n;
        const double x = (u.first * std::cos(t) + v.first * std::sin(t)) * size.x * 10.0;
        const double y = (u.second * std::cos(t) + v.second * std::sin(t)) * size.y * 10.0;
        const double r = std::hypot(x, y);
        s.longer = std::max(s.longer, 2 * r);
        s.shorter = std::min(s.shorter, 2 * r);
        if (i > 0)
        {
            s.perimeter += std::hypot(x - px, y - py);
            s.area += (px * y - x * py) / 2;
        }
        px = x;
        py = y;
    }
    s.area = std::fabs(s.area);
    return s;
}

TEST_F(PixelScalesTest, EllipsesAreTheDrawnOnesStretchedByBothScales)
{
    struct Case
    {
        const char* name;
        // The axes' ends, first then second.
        int a[4];
        int b[4];
        bool twoAxis;
    };
    const Case cases[] = {
        {"axis-aligned", {10, 50, 90, 50}, {50, 30, 50, 70}, true},
        {"upright", {40, 10, 40, 110}, {25, 60, 55, 60}, true},
        {"rotated", {20, 20, 80, 100}, {70, 45, 30, 75}, true},
        {"rotated circle", {20, 20, 80, 100}, {70, 45, 30, 75}, false},
    };
    for (const PixelSize& size : kPixelSizes)
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(Named(size) + ", " + c.name);
            Pixels(size);
            Want({10, 9, 7, 8, 0, 1, 11});
            EllipseDrawerShapeInfo record;
            record.m_pEllipse = new UEllipse(ULine(int16_t(c.a[0]), int16_t(c.a[1]), int16_t(c.a[2]), int16_t(c.a[3])),
                                             ULine(int16_t(c.b[0]), int16_t(c.b[1]), int16_t(c.b[2]), int16_t(c.b[3])));
            record.m_bTwoAxis = c.twoAxis;
            DrawerShapeInfo* shapes[] = {&record};
            auto calc = Make<UEllipseResultCalculator>();
            calc->CalculateResult(shapes, 1);
            const UMeasResultSet& set = calc->GetResultSet();
            ASSERT_EQ(Meanings(set), (std::vector<int32_t>{10, 9, 7, 8, 0, 1, 11}));

            const std::pair<double, double> u{(c.a[2] - c.a[0]) / 2.0, (c.a[3] - c.a[1]) / 2.0};
            const std::pair<double, double> drawnV{(c.b[2] - c.b[0]) / 2.0, (c.b[3] - c.b[1]) / 2.0};
            // A circle's second half axis is its first turned a quarter.
            const std::pair<double, double> v = c.twoAxis ? drawnV : std::pair<double, double>{-u.second, u.first};
            const Sampled measured = SampleStretched(u, v, size);
            const double pixelArea = kPi * std::hypot(u.first, u.second) * std::hypot(v.first, v.second);
            const double area = pixelArea * size.x * 10.0 * size.y * 10.0;
            ExpectClose(float(area), FloatOf(set, 10), "area: the pixel area times both deltas");
            EXPECT_NEAR(FloatOf(set, 10), measured.area, measured.area * 1e-3) << "area of the sampled outline";
            EXPECT_NEAR(FloatOf(set, 7), measured.longer, measured.longer * 1e-4) << "long axis";
            EXPECT_NEAR(FloatOf(set, 8), measured.shorter, measured.shorter * 1e-4) << "short axis";
            ExpectClose(float(Millimetres(2 * u.first, 2 * u.second, size)), FloatOf(set, 0), "first axis as drawn");
            ExpectClose(float(Millimetres(2 * v.first, 2 * v.second, size)), FloatOf(set, 1), "second axis");
            const double volume = measured.longer * kPi * measured.shorter * measured.shorter / 6000.0;
            EXPECT_NEAR(FloatOf(set, 11), volume, volume * 1e-3) << "volume";
            // The outline as drawn, also in circle mode.
            const Sampled drawn = SampleStretched(u, drawnV, size);
            EXPECT_NEAR(FloatOf(set, 9), drawn.perimeter, drawn.perimeter * 0.01) << "circumference";
        }
    }
}

// An image that gives one scale, or the same scale twice, measures as it
// always has: the pixel length times the scale, to the bit.
TEST_F(PixelScalesTest, OneScaleMeasuresExactlyAsBefore)
{
    for (const std::optional<float>& column : {std::optional<float>(), std::optional<float>(0.0137F)})
    {
        SCOPED_TRACE(column.has_value() ? "the scale given twice" : "one scale");
        m_img->fBDistanceScale = 0.0137F;
        m_img->fBDistanceScaleY = column;
        const float s = 0.137F;
        Want({15, 10});
        const ULine segment(13, 7, 94, 61);
        auto record = LineRecord(13, 7, 94, 61);
        DrawerShapeInfo* lines[] = {record.get()};
        auto line = Make<ULineResultCalculator>();
        line->CalculateResult(lines, 1);
        EXPECT_EQ(FloatOf(line->GetResultSet(), 15), segment.Length() * s);
        const float diameter = segment.Length() * s;
        EXPECT_EQ(FloatOf(line->GetResultSet(), 10), diameter * diameter * 3.1415927F * 0.25F);

        for (bool two : {true, false})
        {
            auto calc = MeasureSlantingEllipse(two);
            const UMeasResultSet& set = calc->GetResultSet();
            const UEllipse drawn(SlantingAxisA(), SlantingAxisB());
            const float d = drawn.ALength() * s;
            const float e = (two ? drawn.BLength() : drawn.ALength()) * s;
            EXPECT_EQ(FloatOf(set, 10), d * 3.14159265F * e * 0.25F);
            EXPECT_EQ(FloatOf(set, 9), float(drawn.CircleLength()) * s);
            EXPECT_EQ(FloatOf(set, 7), std::max(d, e));
            EXPECT_EQ(FloatOf(set, 8), std::min(d, e));
            EXPECT_EQ(FloatOf(set, 0), d);
            EXPECT_EQ(FloatOf(set, 1), e);
            EXPECT_EQ(FloatOf(set, 11), std::max(d, e) * 3.1415926F * std::min(d, e) * std::min(d, e) / 6000.0F);
        }
    }
}

// A calculator that measures with one scale: on an image whose scales
// differ by more than 1 % everything it delivers is the invalid marker, the
// user is told once (in a box and the log), and nothing more on the next
// rebinding; within 1 % it measures as before.
TEST_F(PixelScalesTest, OneScaleCalculatorsRefuseImagesWithUnequalScales)
{
    meas_test::ScopedRecordingPrompts prompts;
    ScopedCaptureLog log;
    m_info.m_eRulerType = static_cast<RULER_TYPE>(61);
    Want({0, 1, 10, 31});
    DrawerShapeInfo record;
    record.m_vecPoints = {UPoint(10, 10), UPoint(50, 30)};
    DrawerShapeInfo* shapes[] = {&record};

    Pixels({0.025F, 0.040F});
    auto calc = Make<URectangleResultCalculator>();
    calc->InitShapeValue(UPoint(10, 10), nullptr);
    calc->CalculateResult(shapes, 1);
    calc->OutputResult();
    calc->OutputStableResult();
    ASSERT_EQ(m_controller.vecSets.size(), 2U);
    for (const meas_test::RecordedSet& set : m_controller.vecSets)
    {
        ASSERT_FALSE(set.vecResults.empty());
        for (const meas_test::RecordedResult& r : set.vecResults)
            EXPECT_EQ(r.fValue, rulercalc::kInvalidFloat) << "meaning " << r.nMeaning;
    }
    ASSERT_EQ(prompts.Prompts().size(), 1U);
    EXPECT_EQ(prompts.Prompts()[0].strKind, "warning");
    EXPECT_NE(prompts.Prompts()[0].strText.find("0.250 mm wide and 0.400 mm tall"), std::string::npos)
        << prompts.Prompts()[0].strText;
    int warned = 0;
    for (const CapturedLine& line : log.LinesOf("zuvavir.gaugework"))
        warned += line.text.find("ruler type 61") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warned, 1);
    calc->ResetImgParam();
    EXPECT_EQ(prompts.Prompts().size(), 1U);

    // Within 1 %: measured with the scale along a row, and nothing said.
    m_controller.vecSets.clear();
    Pixels({0.025F, 0.0252F});
    auto near = Make<URectangleResultCalculator>();
    near->CalculateResult(shapes, 1);
    near->OutputResult();
    ExpectClose(10.0F, Delivered().at(0).fValue.value_or(0.0F), "width");
    ExpectClose(5.0F, Delivered().at(1).fValue.value_or(0.0F), "height");
    EXPECT_EQ(prompts.Prompts().size(), 1U);

    // The calculators that measure with both scales are not refused.
    Pixels({0.025F, 0.040F});
    auto line = Make<ULineResultCalculator>();
    auto lineRecord = LineRecord(10, 10, 10, 90);
    DrawerShapeInfo* lines[] = {lineRecord.get()};
    Want({15});
    line->CalculateResult(lines, 1);
    line->OutputResult();
    ExpectClose(32.0F, Delivered().at(0).fValue.value_or(0.0F), "vertical line");
    EXPECT_EQ(prompts.Prompts().size(), 1U);
}

// A scale that is missing, zero or not a number leaves no length to
// measure: the line and ellipse calculators give the invalid marker for
// every length and area (never 0 mm), and the one-scale calculators refuse
// an image whose scale down a column is broken.
TEST_F(PixelScalesTest, ABrokenScaleMeasuresNothing)
{
    meas_test::ScopedRecordingPrompts prompts;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const PixelSize broken[] = {{0.025F, 0.0F}, {0.025F, nan}, {0.025F, inf}, {0.0F, 0.040F}, {-0.1F, -0.1F},
                                {0.0F, 0.0F}};
    for (const PixelSize& size : broken)
    {
        SCOPED_TRACE(Named(size));
        Pixels(size);
        Want({15, 10});
        auto record = LineRecord(10, 10, 10, 90);
        DrawerShapeInfo* lines[] = {record.get()};
        auto line = Make<ULineResultCalculator>();
        line->CalculateResult(lines, 1);
        EXPECT_EQ(FloatOf(line->GetResultSet(), 15), rulercalc::kInvalidFloat);
        EXPECT_EQ(FloatOf(line->GetResultSet(), 10), rulercalc::kInvalidFloat);

        auto calc = MeasureSlantingEllipse(true);
        for (int32_t meaning : {10, 9, 7, 8, 0, 1, 11})
            EXPECT_EQ(FloatOf(calc->GetResultSet(), meaning), rulercalc::kInvalidFloat) << meaning;
    }
    for (float column : {0.0F, nan, inf})
    {
        Pixels({0.025F, column});
        UImgParamFetcher fetcher;
        fetcher.PrepareImgParam(Image(), MEAS_VIEW_B);
        EXPECT_FALSE(fetcher.HasOneDistanceScale()) << column;
    }
}

// Which images have a scale of their own down a column: the 2-D family
// (B, colour, wide image, elastography); M, volume and quality-analysis
// images have one scale, the time-based ones none.
TEST_F(PixelScalesTest, TheFetcherReadsTheColumnScaleOf2DImages)
{
    Pixels({0.025F, 0.040F});
    m_img->fMDistanceScale = 0.05F;
    m_img->fVolumeDistanceScale = 0.06F;
    struct Case
    {
        MEAS_VIEW_TYPE view;
        float x, y;
    };
    const Case cases[] = {{MEAS_VIEW_B, 0.25F, 0.40F},       {MEAS_VIEW_C, 0.25F, 0.40F},
                          {MEAS_VIEW_WIDE, 0.25F, 0.40F},    {static_cast<MEAS_VIEW_TYPE>(7), 0.25F, 0.40F},
                          {MEAS_VIEW_M, 0.5F, 0.5F},         {MEAS_VIEW_VOLUME, 0.6F, 0.6F},
                          {MEAS_VIEW_D, -10.0F, -10.0F},     {static_cast<MEAS_VIEW_TYPE>(9), -10.0F, -10.0F}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.view));
        UImgParamFetcher fetcher;
        fetcher.PrepareImgParam(Image(), c.view);
        EXPECT_FLOAT_EQ(fetcher.GetDistanceScale(), c.x);
        EXPECT_FLOAT_EQ(fetcher.GetDistanceScaleY(), c.y);
        EXPECT_EQ(fetcher.HasOneDistanceScale(), c.x == c.y);
        // Copies carry it.
        const UImgParamFetcher copy(fetcher);
        EXPECT_FLOAT_EQ(copy.GetDistanceScaleY(), c.y);
    }
    UImgParamFetcher qaFetcher;
    qaFetcher.PrepareImgParam(Image(), static_cast<MEAS_VIEW_TYPE>(10));
    EXPECT_EQ(qaFetcher.GetDistanceScaleY(), qaFetcher.GetDistanceScale());
}
} // namespace
