// Anti-aliased shapes against cairo from Python: the same geometry, described
// as what each shape is (a segment, an arc counter-clockwise on the screen,
// an ellipse turned about its centre, ...), drawn by a reference script on
// a canvas of its own. The weights the shapes deliver must be the coverage
// the reference gives each pixel.

#include "RasterReference.h"
#include "ScopedPainterDataSize.h"
#include "UAnnulusSector.h"
#include "UAnnulusSectorDiscreteConverter.h"
#include "UArc.h"
#include "UEllipse.h"
#include "UEllipseDiscreteConverter.h"
#include "ULine.h"
#include "ULineDiscreteConverter.h"
#include "UMultiLine.h"
#include "UShapeDotArray.h"
#include "USolidCircle.h"
#include "WeightedPointExport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int W = 96;
constexpr int H = 96;
// Weights below this are not delivered.
constexpr int kFaintest = 0x20;
// Both sides run cairo's rasteriser and differ only in how the path reaches
// it (2 pi as a float constant, angles and turns in float), which could move
// a pixel's coverage by a rounding step; all cases here agree exactly.
constexpr int kTolerance = 1;

// How a shape is drawn: a line type, or an on/off pattern with a pen width.
struct Style
{
    LINE_TYPE type = LINE_SOLID;
    int16_t on = 0, off = 0, pen = 0;
};

struct Case
{
    std::string name;
    std::function<std::unique_ptr<UShape>()> make;
    Style style;
    std::string reference; // one line of the reference script
};

// The pen of a style as the reference script takes it: width, then the
// dash lengths or "-".
std::string Pen(const Style& s)
{
    if (s.on > 0)
        return std::to_string(s.pen) + " " + std::to_string(s.on) + "," + std::to_string(s.off);
    switch (s.type)
    {
    case LINE_DASH:
        return "1 8,7";
    case LINE_DOT:
        return "1 2,8";
    case LINE_SPARSE_DOT:
        return "1 1,7";
    case LINE_DASH_DOT:
        return "1 8,3,2,3";
    default:
        return "2 -"; // a shape without a pattern is drawn two pixels wide
    }
}

// Compares a coverage map with the reference within the tolerance. When
// faint is false, pixels the reference covers less than the faintest
// delivered weight must be missing (or be delivered within the tolerance of
// that bound), since the shapes drop them.
void ExpectCoverage(const std::string& name, const std::vector<int>& got, const std::vector<int>& reference,
                    bool faint)
{
    int bad = 0, worst = 0, covered = 0;
    for (int p = 0; p < W * H; ++p)
    {
        const int r = reference[p], g = got[p];
        covered += r >= kFaintest;
        int diff = std::abs(r - g);
        if (!faint && g == 0 && r < kFaintest + kTolerance)
            diff = 0; // dropped as too faint
        worst = std::max(worst, diff);
        if (diff > kTolerance && ++bad <= 5)
            ADD_FAILURE() << name << ": pixel " << p % W << "," << p / W << " has " << g << ", the reference " << r;
    }
    EXPECT_EQ(bad, 0) << name << ": " << bad << " pixels differ by more than " << kTolerance << " (worst " << worst
                      << ")";
    EXPECT_GT(covered, 0) << name << ": the reference covers nothing; the case tests nothing";
}

std::vector<int> Weights(const std::string& name, UShape& shape, const Style& style)
{
    WeightedPointExport out;
    if (style.on > 0)
        shape.SetCoordinate(&out, style.on, style.off, style.pen);
    else
        shape.SetCoordinate(&out, style.type);
    EXPECT_TRUE(out.plain.empty()) << name << ": an anti-aliased shape delivers weighted points only";
    std::vector<int> map(W * H, 0);
    for (const WeightedPoint& p : out.weighted)
    {
        EXPECT_TRUE(p.x >= 0 && p.x < W && p.y >= 0 && p.y < H) << name << ": " << p.x << "," << p.y;
        if (p.x < 0 || p.x >= W || p.y < 0 || p.y >= H)
            continue;
        EXPECT_EQ(map[p.y * W + p.x], 0) << name << ": " << p.x << "," << p.y << " delivered twice";
        EXPECT_GE(p.weight, kFaintest) << name;
        EXPECT_TRUE(p.clip) << name;
        map[p.y * W + p.x] = p.weight;
    }
    return map;
}

template <typename Shape, typename... Args>
std::function<std::unique_ptr<UShape>()> Make(Args... args)
{
    return [=] { return std::make_unique<Shape>(args...); };
}

// The ellipse of two axes as the reference sees it: centred on the middle
// of axis A (whole pixels), half axes of whole pixels, axis A's direction
// as the turn.
std::string EllipseReference(const Style& style, UPoint a1, UPoint a2, UPoint b1, UPoint b2)
{
    const double cx = (a1.GetX() + a2.GetX()) / 2, cy = (a1.GetY() + a2.GetY()) / 2;
    const int lengthA = int(std::hypot(a2.GetX() - a1.GetX(), a2.GetY() - a1.GetY()));
    const int lengthB = int(std::hypot(b2.GetX() - b1.GetX(), b2.GetY() - b1.GetY()));
    const double turn = std::atan2(double(a2.GetY() - a1.GetY()), double(a2.GetX() - a1.GetX()));
    return "ellipse " + Pen(style) + RefNumbers({cx, cy, double(lengthA / 2), double(lengthB / 2), turn});
}

std::vector<Case> ShapeCases()
{
    std::vector<Case> cases;
    const auto add = [&](std::string name, std::function<std::unique_ptr<UShape>()> make, Style style,
                         std::string geometry) {
        cases.push_back({std::move(name), std::move(make), style, std::move(geometry)});
    };
    const Style solid;
    const Style wideDash{LINE_SOLID, 9, 5, 4};

    add("slanted line", Make<ULine>(int16_t(7), int16_t(12), int16_t(80), int16_t(41)), solid,
        "line " + Pen(solid) + " 7 12 80 41");
    add("steep line up", Make<ULine>(int16_t(60), int16_t(90), int16_t(50), int16_t(4)), solid,
        "line " + Pen(solid) + " 60 90 50 4");
    add("line leaving the canvas", Make<ULine>(int16_t(-30), int16_t(20), int16_t(70), int16_t(120)), solid,
        "line " + Pen(solid) + " -30 20 70 120");
    for (LINE_TYPE type : {LINE_DASH, LINE_DOT, LINE_SPARSE_DOT, LINE_DASH_DOT})
    {
        const Style s{type};
        add("line of type " + std::to_string(int(type)), Make<ULine>(int16_t(5), int16_t(30), int16_t(90), int16_t(70)),
            s, "line " + Pen(s) + " 5 30 90 70");
    }
    add("wide dashed line", Make<ULine>(int16_t(10), int16_t(85), int16_t(88), int16_t(15)), wideDash,
        "line " + Pen(wideDash) + " 10 85 88 15");

    const auto multi = [] {
        auto m = std::make_unique<UMultiLine>();
        m->AddLine(ULine(int16_t(5), int16_t(5), int16_t(90), int16_t(20)));
        m->AddLine(ULine(int16_t(90), int16_t(20), int16_t(30), int16_t(88)));
        m->AddLine(ULine(int16_t(48), int16_t(10), int16_t(48), int16_t(60)));
        return m;
    };
    add("lines", multi, solid, "segments " + Pen(solid) + " 5 5 90 20 90 20 30 88 48 10 48 60");
    add("dashed lines", multi, wideDash, "segments " + Pen(wideDash) + " 5 5 90 20 90 20 30 88 48 10 48 60");

    struct ArcCase
    {
        int cx, cy, r;
        float start, end;
    } arcs[] = {{48, 48, 30, 0.3f, 2.2f},   // within the upper half
                {48, 48, 40, 5.5f, 1.0f},   // across angle 0
                {40, 50, 25, 0.0f, 6.283185f},  // the whole circle
                {48, 48, 35, 2.0f, 5.0f}};  // through the lower half
    for (const ArcCase& a : arcs)
    {
        const std::string at = RefNumbers({double(a.cx), double(a.cy), double(a.r), double(a.start), double(a.end)});
        add("arc from " + RefNumber(a.start) + " to " + RefNumber(a.end),
            Make<UArc>(UPoint(int16_t(a.cx), int16_t(a.cy)), int16_t(a.r), a.start, a.end), solid,
            "arc " + Pen(solid) + at);
        if (a.r == 35)
            add("dashed arc", Make<UArc>(UPoint(int16_t(a.cx), int16_t(a.cy)), int16_t(a.r), a.start, a.end),
                wideDash, "arc " + Pen(wideDash) + at);
    }

    add("sector", Make<UAnnulusSector>(UPoint(48, 60), int16_t(15), int16_t(40), 0.4f, 2.6f), solid,
        "sector " + Pen(solid) + RefNumbers({48, 60, 15, 40, double(0.4f), double(2.6f)}));
    add("sector across angle 0", Make<UAnnulusSector>(UPoint(40, 48), int16_t(10), int16_t(30), 4.0f, 0.8f), solid,
        "sector " + Pen(solid) + RefNumbers({40, 48, 10, 30, double(4.0f), double(0.8f)}));
    add("dashed sector", Make<UAnnulusSector>(UPoint(40, 48), int16_t(12), int16_t(44), 5.0f, 1.5f), wideDash,
        "sector " + Pen(wideDash) + RefNumbers({40, 48, 12, 44, double(5.0f), double(1.5f)}));

    for (int r : {1, 6, 23, 40})
        add("disc of radius " + std::to_string(r), Make<USolidCircle>(UPoint(47, 50), int16_t(r)), solid,
            "disc" + RefNumbers({47, 50, double(r)}));

    // Axis A pointing into each quadrant, along each axis, and B given in
    // either order: the turn comes from A alone.
    struct EllipseCase
    {
        UPoint a1, a2, b1, b2;
    } ellipses[] = {
        {UPoint(10, 48), UPoint(86, 48), UPoint(48, 30), UPoint(48, 66)},
        {UPoint(48, 8), UPoint(48, 88), UPoint(20, 48), UPoint(76, 48)},
        {UPoint(15, 20), UPoint(80, 75), UPoint(60, 35), UPoint(35, 60)},
        {UPoint(80, 20), UPoint(15, 75), UPoint(30, 30), UPoint(66, 64)},
        {UPoint(82, 70), UPoint(12, 30), UPoint(40, 64), UPoint(54, 36)},
        {UPoint(20, 80), UPoint(75, 10), UPoint(35, 30), UPoint(60, 60)},
    };
    for (const EllipseCase& e : ellipses)
    {
        const std::string name = "ellipse with axis A from " + std::to_string(e.a1.GetX()) + "," +
                                 std::to_string(e.a1.GetY()) + " to " + std::to_string(e.a2.GetX()) + "," +
                                 std::to_string(e.a2.GetY());
        add(name, Make<UEllipse>(e.a1, e.a2, e.b1, e.b2), solid, EllipseReference(solid, e.a1, e.a2, e.b1, e.b2));
    }
    add("dashed ellipse", Make<UEllipse>(UPoint(15, 20), UPoint(80, 75), UPoint(60, 35), UPoint(35, 60)), wideDash,
        EllipseReference(wideDash, UPoint(15, 20), UPoint(80, 75), UPoint(60, 35), UPoint(35, 60)));
    return cases;
}
} // namespace

// Every shape that can be anti-aliased, through its own scan conversion
// with the line types and pens a caller gives it.
TEST(AntialiasReferenceTest, ShapesDeliverTheCoverageCairoGives)
{
    ScopedPainterDataSize canvas(W, H);
    const std::vector<Case> cases = ShapeCases();
    const auto reference = RasterReferenceOf("coverage", W, H, cases);
    for (size_t i = 0; i < cases.size(); ++i)
    {
        auto shape = cases[i].make();
        shape->SetAntialias(true);
        ExpectCoverage(cases[i].name, Weights(cases[i].name, *shape, cases[i].style), reference[i], false);
    }
}

// The converters on their own: every dot they collect, faint ones too,
// with a turn given directly and the pen and pattern set on the converter.
TEST(AntialiasReferenceTest, ConvertersCollectEveryCoveredPixel)
{
    ScopedPainterDataSize canvas(W, H);
    struct ConverterCase
    {
        std::string name;
        std::function<std::unique_ptr<UShapeDiscreteConverter>()> make;
        std::string reference;
    };
    const int16_t pattern[] = {6, 3, 1, 3};
    const std::vector<ConverterCase> cases = {
        {"line of pen 5",
         [] {
             auto c = std::make_unique<ULineDiscreteConverter>(UPoint(12, 80), UPoint(85, 22));
             c->SetLineWidth(5);
             return c;
         },
         "line 5 - 12 80 85 22"},
        {"line of a caller's pattern",
         [&] {
             auto c = std::make_unique<ULineDiscreteConverter>(UPoint(4, 10), UPoint(92, 60));
             c->SetLineWidth(3);
             c->SetLineType(LINE_CUSTOM, 4, pattern);
             return c;
         },
         "line 3 6,3,1,3 4 10 92 60"},
        {"ellipse turned by 0.6",
         [] {
             auto c = std::make_unique<UEllipseDiscreteConverter>(URect(18, 33, 78, 63));
             c->SetRotateAngle(0.6, true);
             return c;
         },
         "ellipse 2 -" + RefNumbers({48, 48, 30, 15, 0.6})},
        {"ellipse turned by 4",
         [] {
             auto c = std::make_unique<UEllipseDiscreteConverter>(URect(30, 10, 60, 86));
             c->SetRotateAngle(4.0, true);
             c->SetLineWidth(1);
             return c;
         },
         "ellipse 1 -" + RefNumbers({45, 48, 15, 38, 4.0})},
        {"ellipse not turned",
         [] {
             auto c = std::make_unique<UEllipseDiscreteConverter>(URect(10, 20, 81, 71));
             c->SetRotateAngle(1.0, false);
             return c;
         },
         "ellipse 2 -" + RefNumbers({45.5, 45.5, 35.5, 25.5, 0})},
        {"sector with the larger radius first",
         [] { return std::make_unique<UAnnulusSectorDiscreteConverter>(UPoint(50, 45), 38, 14, 1.2f, 4.4f); },
         "sector 2 -" + RefNumbers({50, 45, 38, 14, double(1.2f), double(4.4f)})},
    };
    const auto reference = RasterReferenceOf("coverage", W, H, cases);
    for (size_t i = 0; i < cases.size(); ++i)
    {
        auto converter = cases[i].make();
        // A painter colour replaces red, green and blue only.
        converter->SetPainterColor(0x0012AB34u, true);
        UShapeDotArray dots;
        converter->GenerateData(dots);
        std::vector<int> map(W * H, 0);
        for (int d = 0; d < dots.Size(); ++d)
        {
            const UShapeDot dot = dots.GetShapeDot(d);
            ASSERT_TRUE(dot.GetX() >= 0 && dot.GetX() < W && dot.GetY() >= 0 && dot.GetY() < H) << cases[i].name;
            EXPECT_EQ(dot.GetColor() & 0x00FFFFFFu, 0x0012AB34u) << cases[i].name;
            map[dot.GetY() * W + dot.GetX()] = int(dot.GetColor() >> 24);
        }
        ExpectCoverage(cases[i].name, map, reference[i], true);
    }
}
