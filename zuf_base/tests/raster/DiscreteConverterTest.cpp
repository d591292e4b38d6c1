/*
 * Checks how shape converters turn geometry into pixels with a coverage, and how the dot array and
 * the pixel region set behave. Two helpers drive most converter tests: Dots reads the pixels a
 * converter collects, with the coverage in the top byte of the colour, and Export gathers the
 * points it delivers to a WeightedPointExport. Comparing the two shows where faint pixels are
 * dropped. The conversions depend on a shared canvas size, which the fixture sets to 256 by 256
 * and the final test, written without the fixture, sets to zero.
 */
#include "CaptureLogOutput.h"
#include "ScopedClipRectPool.h"
#include "ScopedPainterDataSize.h"
#include "UAnnulusSectorDiscreteConverter.h"
#include "UArcDiscreteConverter.h"
#include "UDiscretePointConvertRegionSet.h"
#include "UEllipseDiscreteConverter.h"
#include "UEroseDiscreteConverter.h"
#include "ULine.h"
#include "ULineDiscreteConverter.h"
#include "UMultiLineDiscreteConverter.h"
#include "UShapeDotArray.h"
#include "USolidCircle.h"
#include "USolidCircleDiscreteConverter.h"
#include "UZavazevPainterData.h"
#include "UZavazevPainterDataManager.h"
#include "WeightedPointExport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace
{
constexpr int kCanvas = 256;
constexpr double kPi = 3.14159265358979;

// Flattens the collected dots into plain tuples of x, y and colour, so that tests can compare and
// count them without the dot type. Faint pixels are still present here, unlike in the result of
// Export.
std::vector<std::tuple<int, int, unsigned int>> Dots(UShapeDiscreteConverter& converter)
{
    UShapeDotArray out;
    converter.GenerateData(out);
    std::vector<std::tuple<int, int, unsigned int>> dots;
    for (int i = 0; i < out.Size(); ++i)
    {
        const UShapeDot d = out.GetShapeDot(i);
        dots.emplace_back(d.GetX(), d.GetY(), d.GetColor());
    }
    return dots;
}

// Runs one conversion through a local exporter and returns its weighted points. Every caller
// thereby also checks that start and finish come exactly once, even for a shape that yields no
// points. The checks are EXPECT because the fatal ASSERT macros need a function returning void.
std::vector<WeightedPoint> Export(UShapeDiscreteConverter& converter)
{
    WeightedPointExport out;
    converter.SetPointExport(&out);
    converter.ExportData();
    // The exporter lives on this stack frame while the converter outlives it, so the pointer must
    // be taken back before returning.
    converter.SetPointExport(nullptr);
    EXPECT_EQ(out.starts, 1);
    EXPECT_EQ(out.finishes, 1);
    EXPECT_TRUE(out.plain.empty()) << "converters deliver weighted points only";
    return out.weighted;
}

// Exposes the scan rectangle of an ellipse conversion.
class ProbedEllipseConverter : public UEllipseDiscreteConverter
{
public:
    using UEllipseDiscreteConverter::UEllipseDiscreteConverter;
    using UShapeDiscreteConverter::ScanRect;
};
} // namespace

class DiscreteConverterTest : public ::testing::Test
{
protected:
    // Built before each test body and destroyed after it, so converters made in the body find the
    // canvas size already in place.
    ScopedPainterDataSize size{kCanvas, kCanvas};
};

// A fully covered pixel weighs 255, so the weights should add up to the area times 255. For radius
// 8 that is about 201.06 * 255 = 51271, and the 1% tolerance allows some 513 either way.
TEST_F(DiscreteConverterTest, FilledCircleCoverageSumsToItsArea)
{
    for (int radius : {8, 30, 100})
    {
        WeightedPointExport out;
        USolidCircle circle(UPoint(128, 128), int16_t(radius));
        circle.SetAntialias(true);
        circle.SetCoordinate(&out, LINE_SOLID);
        const double expected = kPi * radius * radius * 255;
        EXPECT_NEAR(double(out.TotalWeight()), expected, expected * 0.01) << "radius " << radius;
        for (const WeightedPoint& p : out.weighted)
        {
            // A dot names the corner of its pixel, so half a pixel is added to measure from the
            // centre. A pixel touched by the circle has its centre at most 0.71 outside it, which
            // the limit of radius + 1 covers.
            const double d = std::hypot(p.x + 0.5 - 128, p.y + 0.5 - 128);
            ASSERT_LE(d, radius + 1.0) << "radius " << radius << " dot " << p.x << "," << p.y;
            ASSERT_TRUE(p.clip);
        }
    }
}

TEST_F(DiscreteConverterTest, LineDotsStayWithinThePathBoundsGrownByTheLineWidth)
{
    struct Case
    {
        int x1, y1, x2, y2, width;
    } cases[] = {{10, 10, 20, 10, 2}, {5, 40, 60, 3, 3}, {30, 5, 30, 90, 1}, {200, 200, 100, 150, 6}};
    for (const Case& c : cases)
    {
        ULineDiscreteConverter line(UPoint(int16_t(c.x1), int16_t(c.y1)), UPoint(int16_t(c.x2), int16_t(c.y2)));
        line.SetLineWidth(c.width);
        const auto dots = Export(line);
        ASSERT_FALSE(dots.empty());
        // The bounds grow by the full width, twice what a straight pen needs on each side, which
        // leaves room for partly covered pixels. The second case, width 3, allows columns 2 to 63
        // and rows 0 to 43.
        const int left = std::min(c.x1, c.x2) - c.width, right = std::max(c.x1, c.x2) + c.width;
        const int top = std::min(c.y1, c.y2) - c.width, bottom = std::max(c.y1, c.y2) + c.width;
        for (const WeightedPoint& p : dots)
        {
            EXPECT_TRUE(p.x >= left && p.x <= right && p.y >= top && p.y <= bottom) << p.x << "," << p.y;
            EXPECT_GE(p.weight, 0x20);
            EXPECT_LE(p.weight, 0xFF);
        }
    }
}

TEST_F(DiscreteConverterTest, FaintPixelsAreCollectedButNotExported)
{
    // A slanted line leaves many pixels with a little coverage.
    ULineDiscreteConverter line(UPoint(3, 7), UPoint(90, 41));
    const auto all = Dots(line);
    const auto exported = Export(line);
    // Counts the dots whose coverage reaches 0x20, the smallest weight that is exported. The
    // strict comparison below makes sure this line really has fainter dots; without them, equal
    // counts would prove nothing about the cut-off.
    const long strong = std::count_if(all.begin(), all.end(), [](const auto& d) { return (std::get<2>(d) >> 24) >= 0x20; });
    EXPECT_LT(exported.size(), all.size());
    EXPECT_EQ(long(exported.size()), strong);
}

TEST_F(DiscreteConverterTest, PainterColourKeepsTheCoverageOfEachDot)
{
    // A one-pixel line on a pixel edge half covers the pixels on both sides.
    ULineDiscreteConverter line(UPoint(10, 5), UPoint(10, 40));
    // Centred on x = 10, the pen reaches from 9.5 to 10.5 and so covers half of column 9 and half
    // of column 10.
    line.SetLineWidth(1);
    const auto black = Dots(line);
    line.SetPainterColor(0x00FF0000u, true);
    const auto red = Dots(line);
    // Fatal on purpose: the loop indexes both lists with one counter.
    ASSERT_EQ(red.size(), black.size());
    bool half = false;
    for (size_t i = 0; i < red.size(); ++i)
    {
        const unsigned int alpha = std::get<2>(black[i]) & 0xFF000000u;
        EXPECT_EQ(std::get<2>(black[i]), alpha) << "drawn in black";
        EXPECT_EQ(std::get<2>(red[i]), alpha | 0x00FF0000u);
        // Half of 255 is 127.5; the range 0x78 to 0x88, or 120 to 136, accepts rounding around it.
        half = half || (alpha >> 24 >= 0x78 && alpha >> 24 <= 0x88);
    }
    EXPECT_TRUE(half) << "some pixel is half covered";
}

TEST_F(DiscreteConverterTest, DashPatternsLeaveGapsAndAnUnknownTypeKeepsThePrevious)
{
    // Reduces a conversion to its distinct columns, so the thickness of the line does not affect
    // the count. The sort must come first, because std::unique drops only neighbouring duplicates.
    const auto columns = [](UShapeDiscreteConverter& c) {
        std::vector<int> xs;
        for (const auto& d : Dots(c))
            xs.push_back(std::get<0>(d));
        std::sort(xs.begin(), xs.end());
        xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
        return xs;
    };
    ULineDiscreteConverter line(UPoint(10, 20), UPoint(110, 20));
    const auto solid = columns(line);
    EXPECT_EQ(solid.size(), 100u) << "butt ends: columns 10 to 109";
    // Each dash covers its length plus at most one partly covered column.
    struct Case
    {
        LINE_TYPE type;
        // For one period of the pattern: the columns drawn, the number of separate dashes and the
        // total length.
        int drawn, dashes, period;
    } cases[] = {{LINE_DASH, 8, 1, 15}, {LINE_DOT, 2, 1, 10}, {LINE_SPARSE_DOT, 1, 1, 8}, {LINE_DASH_DOT, 10, 2, 16}};
    for (const Case& c : cases)
    {
        line.SetLineType(c.type, 0, nullptr);
        // Rounded up, so a period cut short by the end of the line counts towards the upper limit.
        // For LINE_DASH this gives 7 periods and at most 7 * (8 + 1) = 63 columns.
        const int periods = (100 + c.period - 1) / c.period;
        const size_t most = size_t(periods * (c.drawn + c.dashes));
        // The division comes first so that only whole periods count: 100 / 15 * 8 is 6 * 8 = 48.
        const size_t least = size_t(100 / c.period * c.drawn);
        const size_t n = columns(line).size();
        EXPECT_TRUE(n >= least && n <= most) << "type " << c.type << ": " << n << " columns";
    }
    // A period of 50. The three stretches touch columns 10 to 29, 59 to 79 and 109, which makes 20
    // + 21 + 1 = 42.
    const int16_t custom[] = {20, 30};
    line.SetLineType(LINE_CUSTOM, 2, custom);
    const auto dashed = columns(line);
    // The pattern starts half a pixel in: dashes over 10 to 29.5, 59.5 to
    // 79.5 and 109.5 to 110.
    EXPECT_EQ(dashed.size(), 42u);
    ScopedCaptureLog log;
    // The rejected type must be reported once and leave the custom pattern in force, so the
    // columns afterwards equal those before.
    line.SetLineType(LINE_TYPE(5), 0, nullptr);
    EXPECT_EQ(log.AssertCount("false"), 1);
    EXPECT_EQ(columns(line), dashed);
}

TEST_F(DiscreteConverterTest, RotatedEllipseScansTheSquareAroundItsCentre)
{
    struct Case
    {
        URect rect;
        bool rotate;
        // A turned ellipse may reach half its longer side in any direction. The first case has
        // centre (150, 100) and half side 50, hence 100 to 200 by 50 to 150, and a margin of 2
        // gives the values listed. Without rotation the rectangle itself gets the margin, although
        // the same angle is passed.
        URect scan; // right and bottom included
    } cases[] = {
        {URect(100, 80, 200, 120), true, URect(98, 48, 202, 152)},
        {URect(100, 80, 200, 120), false, URect(98, 78, 202, 122)},
        {URect(110, 50, 150, 150), true, URect(78, 48, 182, 152)},
        // Clamped to the canvas before the margin.
        {URect(0, 0, 100, 40), true, URect(0, 0, 102, 72)},
        {URect(200, 230, 300, 270), true, URect(198, 198, 255, 255)},
    };
    for (const Case& c : cases)
    {
        ProbedEllipseConverter ellipse(c.rect);
        ellipse.SetRotateAngle(kPi / 2, c.rotate);
        // The conversion has to run before the scan rectangle is read, so that the rectangle
        // belongs to this shape. Its points are not needed.
        Export(ellipse);
        EXPECT_EQ(ellipse.ScanRect(), c.scan) << c.rect.Left() << "," << c.rect.Top() << " rotate " << c.rotate;
    }
}

TEST_F(DiscreteConverterTest, EllipseTurnsAboutItsCentre)
{
    // A 100 x 40 ellipse turned a quarter stands 100 high around its centre.
    ProbedEllipseConverter ellipse(URect(100, 80, 200, 120));
    ellipse.SetRotateAngle(kPi / 2, true);
    const auto dots = Export(ellipse);
    ASSERT_FALSE(dots.empty());
    // The starting values lie outside the canvas on the wrong side, so the first dot replaces all
    // four.
    int top = 1000, bottom = -1, left = 1000, right = -1;
    for (const WeightedPoint& p : dots)
    {
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        left = std::min(left, p.x), right = std::max(right, p.x);
    }
    // The centre is (150, 100). Half the long side puts the rows at 50 to 149, and half the short
    // side puts the columns at 130 to 169.
    EXPECT_NEAR(top, 50, 2);
    EXPECT_NEAR(bottom, 149, 2);
    EXPECT_NEAR(left, 130, 2);
    EXPECT_NEAR(right, 169, 2);
}

TEST_F(DiscreteConverterTest, ASecondConversionReusesTheBufferAndStartsClean)
{
    UZavazevPainterDataManager* pool = UZavazevPainterDataManager::GetInstance();
    {
        ULineDiscreteConverter line(UPoint(10, 10), UPoint(100, 10));
        const auto first = Export(line);
        ASSERT_FALSE(first.empty());
        line.SetStart(UPoint(10, 60));
        line.SetEnd(UPoint(50, 60));
        const auto second = Export(line);
        // Expecting exactly one relies on no other buffer being in the pool when this test starts.
        EXPECT_EQ(pool->InquiryDataCount(), 1) << "one buffer for both conversions";

        // Made while the first converter still holds its buffer, so a second one has to be
        // created. It serves as the reference for what a conversion with no past delivers.
        ULineDiscreteConverter fresh(UPoint(10, 60), UPoint(50, 60));
        const auto expected = Export(fresh);
        ASSERT_EQ(second.size(), expected.size()) << "nothing left of the first line";
        for (size_t i = 0; i < second.size(); ++i)
            EXPECT_TRUE(second[i].x == expected[i].x && second[i].y == expected[i].y &&
                        second[i].weight == expected[i].weight);
    }
    // Both buffers went back idle: the next one handed out is one of them.
    ASSERT_EQ(pool->InquiryDataCount(), 2);
    // With no idle buffer this request would raise the count to 3.
    pool->GetPainterData();
    EXPECT_EQ(pool->InquiryDataCount(), 2);
}

TEST_F(DiscreteConverterTest, ShortPolylineGivesOnlyStartAndFinish)
{
    UEroseDiscreteConverter trace(std::vector<UPoint>{UPoint(5, 5), UPoint(60, 20), UPoint(30, 70)});
    // Shows first that this converter does produce points, so the empty results below come from
    // the new vertex lists and not from a converter that draws nothing.
    ASSERT_FALSE(Export(trace).empty());
    for (const auto& points : {std::vector<UPoint>{}, std::vector<UPoint>{UPoint(9, 9)}})
    {
        ScopedCaptureLog log;
        trace.SetPointList(points);
        EXPECT_TRUE(Export(trace).empty()) << points.size() << " vertices";
        EXPECT_TRUE(Dots(trace).empty());
        EXPECT_EQ(log.AssertCount(), 0);
    }
}

TEST_F(DiscreteConverterTest, RegionSetGathersThePixelsOfLines)
{
    ScopedClipRectPool pool{256};
    UDiscretePointConvertRegionSet set;
    set.AddPoint(UPoint(0, 0), UPoint(3, 0));
    set.AddPoint(UPoint(10, 10), UPoint(14, 14));
    struct Case
    {
        // The right edge is exclusive here: (11, 12, 12, 13) misses although (12, 12) lies on the
        // diagonal. The hit at (3, 0) shows that the end point of a line belongs to it.
        URect rect;
        bool hit;
    } cases[] = {{URect(1, 0, 2, 1), true},    {URect(5, 0, 6, 1), false},  {URect(3, 0, 4, 1), true},
                 {URect(0, 1, 4, 2), false},   {URect(12, 12, 13, 13), true}, {URect(11, 12, 12, 13), false},
                 {URect(-5, -5, 20, 20), true}};
    for (const Case& c : cases)
        EXPECT_EQ(set.CheckRegionHasUnite(c.rect), c.hit) << c.rect.Left() << "," << c.rect.Top();
}

TEST_F(DiscreteConverterTest, DotArrayReportsAnIndexOutOfRange)
{
    UShapeDotArray dots;
    UShapeDot d(3, 4, 0x80000000u);
    d.Offset(2, -1);
    dots.PushBack(d);
    EXPECT_EQ(dots.GetShapeDot(0).GetX(), 5);
    EXPECT_EQ(dots.GetShapeDot(0).GetY(), 3);
    ScopedCaptureLog log;
    // The array holds one dot, so 1 is the first index past the end. Both reads must return a dot
    // of colour 0 and report one failure apiece.
    for (int i : {1, -1})
        EXPECT_EQ(dots.GetShapeDot(i).GetColor(), 0u);
    EXPECT_EQ(log.AssertCount(), 2);
}

// Shapes that are points, lines of no length, far outside the canvas or at
// the ends of 16 bits, odd pens and dashes: dots stay on the canvas.
TEST_F(DiscreteConverterTest, DegenerateAndHugeShapesNeverCrash)
{
    using Make = std::function<std::unique_ptr<UShapeDiscreteConverter>()>;
    // The lambdas below capture these arrays by reference and run later, in the loop, so the
    // arrays must stay in scope until it ends.
    const int16_t zeros[] = {0, 0};
    const int16_t negative[] = {-5, 3};
    // Holds factories instead of finished converters, so that each shape is also constructed under
    // its own log capture.
    const std::vector<std::pair<std::string, Make>> cases = {
        {"point line", [] { return std::make_unique<ULineDiscreteConverter>(UPoint(5, 5), UPoint(5, 5)); }},
        {"huge line",
         [] { return std::make_unique<ULineDiscreteConverter>(UPoint(-32768, -32768), UPoint(32767, 32767)); }},
        {"far line", [] { return std::make_unique<ULineDiscreteConverter>(UPoint(30000, 30000), UPoint(32767, 30000)); }},
        {"thick pen",
         [] {
             auto c = std::make_unique<ULineDiscreteConverter>(UPoint(0, 0), UPoint(10, 10));
             c->SetLineWidth(1000000);
             return c;
         }},
        {"negative pen",
         [] {
             auto c = std::make_unique<ULineDiscreteConverter>(UPoint(0, 0), UPoint(10, 10));
             c->SetLineWidth(-7);
             return c;
         }},
        {"zero dashes",
         [&] {
             auto c = std::make_unique<ULineDiscreteConverter>(UPoint(0, 0), UPoint(100, 10));
             c->SetLineType(LINE_CUSTOM, 2, zeros);
             return c;
         }},
        {"negative dash",
         [&] {
             auto c = std::make_unique<ULineDiscreteConverter>(UPoint(0, 0), UPoint(100, 10));
             c->SetLineType(LINE_CUSTOM, 2, negative);
             return c;
         }},
        {"empty multi-line", [] { return std::make_unique<UMultiLineDiscreteConverter>(std::vector<ULine>{}); }},
        {"zero circle", [] { return std::make_unique<USolidCircleDiscreteConverter>(UPoint(50, 50), 0); }},
        {"negative circle", [] { return std::make_unique<USolidCircleDiscreteConverter>(UPoint(50, 50), -20); }},
        {"huge circle", [] { return std::make_unique<USolidCircleDiscreteConverter>(UPoint(-32768, 32767), 32767); }},
        {"empty arc", [] { return std::make_unique<UArcDiscreteConverter>(UPoint(50, 50), 20, 1.0f, 1.0f); }},
        {"odd arc angles",
         [] { return std::make_unique<UArcDiscreteConverter>(UPoint(50, 50), 20, -1e30f, std::nanf("")); }},
        {"huge sector",
         [] {
             return std::make_unique<UAnnulusSectorDiscreteConverter>(UPoint(32767, -32768), -32768, 32767, 1e9f,
                                                                      -1e9f);
         }},
        {"flat ellipse", [] { return std::make_unique<UEllipseDiscreteConverter>(URect(10, 10, 10, 90)); }},
        {"reversed ellipse", [] { return std::make_unique<UEllipseDiscreteConverter>(URect(90, 90, 10, 10)); }},
        {"huge turned ellipse",
         [] {
             // The width is 4000000000, more than a 32-bit int can hold, so size arithmetic done
             // in int would overflow.
             auto c = std::make_unique<UEllipseDiscreteConverter>(URect(-2000000000, -5, 2000000000, 5));
             c->SetRotateAngle(1.0, true);
             return c;
         }},
    };
    for (const auto& [name, make] : cases)
    {
        ScopedCaptureLog log;
        auto converter = make();
        for (const WeightedPoint& p : Export(*converter))
            ASSERT_TRUE(p.x >= 0 && p.x < kCanvas && p.y >= 0 && p.y < kCanvas) << name;
        for (const auto& d : Dots(*converter))
            ASSERT_TRUE(std::get<0>(d) >= 0 && std::get<0>(d) < kCanvas) << name;
    }
}

// Uses plain TEST because the fixture would set a usable canvas size. A conversion without one
// must still send its start and finish, with no points between them, and log a single assertion
// mentioning pixels.
TEST(DiscreteConverterCanvasTest, WithoutACanvasSizeThereAreNoDotsAndItIsReported)
{
    ScopedPainterDataSize size(0, 0);
    ULineDiscreteConverter line(UPoint(0, 0), UPoint(20, 20));
    ScopedCaptureLog log;
    WeightedPointExport out;
    line.SetPointExport(&out);
    line.ExportData();
    EXPECT_TRUE(out.weighted.empty());
    EXPECT_EQ(out.starts, 1);
    EXPECT_EQ(out.finishes, 1);
    EXPECT_EQ(log.AssertCount("pixels"), 1);
}
