// The vector painter over cairo: engine start and stop, colours, coverage of
// anti-aliased shapes, strokes, dashes, fill rules, transforms, clipping,
// straight alpha on transparent targets, paths, images, and the pool of
// painter data buffers.

#include "CaptureLogOutput.h"
#include "PremultipliedAlpha.h"
#include "ScopedClipRectPool.h"
#include "ScopedLargeBufPools.h"
#include "UImage.h"
#include "URegion.h"
#include "UZavazevPainter.h"
#include "UZavazevPainterData.h"
#include "UZavazevPainterDataManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr double kPi = 3.14159265358979323846;

// A pixel buffer with a painter that draws straight into it, so tests read the result from px
// while the painter is still alive. The default fill of 0 is fully transparent.
struct Canvas
{
    Canvas(int w, int h, uint32_t fill = 0, bool antialias = true)
        : width(w), height(h), px(static_cast<size_t>(w) * h, fill),
          painter(std::make_unique<UZavazevPainter>(px.data(), w, h, antialias))
    {
    }
    uint32_t At(int x, int y) const { return px[static_cast<size_t>(y) * width + x]; }
    // Measures painted area: a fully covered opaque pixel adds 255, a half covered one about 128.
    uint64_t AlphaSum() const
    {
        uint64_t sum = 0;
        for (uint32_t c : px)
            sum += c >> 24;
        return sum;
    }
    // Bounds of the pixels that differ from fill; left > right when none.
    URect Touched(uint32_t fill = 0) const
    {
        // Starting from the far ends lets the first differing pixel set all four. Right and bottom
        // are exclusive, so a single pixel at (3, 4) gives (3, 4, 4, 5).
        int l = width, t = height, r = -1, b = -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (At(x, y) != fill)
                {
                    l = std::min(l, x);
                    t = std::min(t, y);
                    r = std::max(r, x + 1);
                    b = std::max(b, y + 1);
                }
        return URect(l, t, r, b);
    }
    int width, height;
    // Declared before the painter, which is built on px.data() and so has to be created after the
    // vector and destroyed before it. Resizing the vector would leave the painter with a stale
    // address.
    std::vector<uint32_t> px;
    std::unique_ptr<UZavazevPainter> painter;
};

// Lets a unique_ptr free the path, also when an ASSERT leaves the test early.
struct PathDeleter
{
    void operator()(_ps_path* p) const { UZavazevPainter::PathDestroy(p); }
};
using Path = std::unique_ptr<_ps_path, PathDeleter>;

Path NewPath()
{
    return Path(UZavazevPainter::PathCreate());
}

int ChannelDiff(uint32_t a, uint32_t b, int shift)
{
    // The channels become int before the subtraction; unsigned, 0x10 - 0x20 would wrap to a huge
    // value.
    return std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
}

// Each channel of a within tolerance of b.
::testing::AssertionResult Near(uint32_t a, uint32_t b, int tolerance)
{
    // Goes through blue, green, red and alpha at shifts 0, 8, 16 and 24, so alpha is held to the
    // same tolerance as the colours.
    for (int shift = 0; shift < 32; shift += 8)
        if (ChannelDiff(a, b, shift) > tolerance)
        {
            char text[64];
            std::snprintf(text, sizeof text, "0x%08X vs 0x%08X", a, b);
            return ::testing::AssertionFailure() << text;
        }
    return ::testing::AssertionSuccess();
}

// Returns the engine's lines since the capture began, not just the new ones, so the counts in the
// tests add up: 2 after a start, 3 after the stop.
std::vector<CapturedLine> EngineLines(ScopedCaptureLog& capture)
{
    std::vector<CapturedLine> out;
    for (const CapturedLine& l : capture.LinesOf("zuvavir.zuf.base"))
        if (l.text.find("UZavazevPainter::") != std::string::npos)
            out.push_back(l);
    return out;
}

TEST(PainterEngineTest, StartsOnceForTheFirstPainterAndStopsAfterTheLast)
{
    ScopedCaptureLog capture;
    std::vector<uint32_t> px(4);
    auto first = std::make_unique<UZavazevPainter>(px.data(), 2, 2, true);
    auto second = std::make_unique<UZavazevPainter>(px.data(), 2, 2, false);
    std::vector<CapturedLine> lines = EngineLines(capture);
    // Two painters but one start: its Start and End lines come from the first.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, "Info");
    EXPECT_EQ(lines[0].text, "UZavazevPainter::StartPsPainter ps_initialize Start");
    EXPECT_EQ(lines[1].text, "UZavazevPainter::StartPsPainter ps_initialize End");
    first.reset();
    // One painter is still alive, so no shutdown line may appear yet.
    EXPECT_EQ(EngineLines(capture).size(), 2u);
    second.reset();
    lines = EngineLines(capture);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].text, "UZavazevPainter::StartPsPainter ps_shutdown Start");
}

TEST(PainterEngineTest, StopWithoutStartIsReportedAndDoesNotUpsetTheNextStart)
{
    ScopedCaptureLog capture;
    // A stop without a painter: one assert and no engine line.
    UZavazevPainter::EndPsPainter();
    EXPECT_EQ(capture.AssertCount("m_BeUsed_Count>=0"), 1);
    EXPECT_TRUE(EngineLines(capture).empty());
    {
        std::vector<uint32_t> px(1);
        UZavazevPainter painter(px.data(), 1, 1, true);
    }
    // Start, End and shutdown for this one painter show that the stray stop did not leave the use
    // count shifted.
    EXPECT_EQ(EngineLines(capture).size(), 3u);
}

TEST(PainterEngineTest, RefusedPixelsLeaveAPainterThatDrawsNothing)
{
    ScopedCaptureLog capture;
    struct Case
    {
        bool pixels;
        int w, h;
    };
    // No pixels, no width, a negative height, and a width far beyond the 16 pixels there are. The
    // last has to be refused by its size alone, before a pixel is read.
    for (const Case& k : {Case{false, 4, 4}, Case{true, 0, 4}, Case{true, 4, -1}, Case{true, 1 << 30, 1}})
    {
        std::vector<uint32_t> px(16, 0);
        UZavazevPainter painter(k.pixels ? px.data() : nullptr, k.w, k.h, true);
        EXPECT_FALSE(painter.CheckInitSuc());
        painter.Rectangle(0, 0, 4, 4);
        painter.Fill();
        painter.Stroke();
        EXPECT_FALSE(painter.SetLineWidth(2.0));
        EXPECT_EQ(px, std::vector<uint32_t>(16, 0));
    }
    // One report for each refused painter, so the drawing calls made on them add none.
    EXPECT_EQ(capture.AssertCount(), 4);
}

TEST(PainterTest, SourceColoursAreStraightAlphaWordsAndAlphaZeroMeansOpaque)
{
    struct Case
    {
        uint32_t colour, background, expected;
    };
    // In the last case red at alpha 0x80 lies over white: green and blue keep 255 * (1 - 128 /
    // 255) = 127, or 0x7F, and the result is opaque. In the first, the alpha byte 0 is taken as
    // 0xFF.
    const Case cases[] = {
        {0x00FF0000u, 0x00000000u, 0xFFFF0000u},
        {0xFF00FF00u, 0x00000000u, 0xFF00FF00u},
        {0x80FF0000u, 0x00000000u, 0x80FF0000u},
        {0x80336699u, 0x00000000u, 0x80336699u},
        {0x80FF0000u, 0xFFFFFFFFu, 0xFFFF7F7Fu},
    };
    for (const Case& k : cases)
    {
        Canvas c(4, 4, k.background, false);
        c.painter->SetSourceColor(k.colour);
        c.painter->Rectangle(0, 0, 4, 4);
        c.painter->Fill();
        for (uint32_t p : c.px)
            EXPECT_TRUE(Near(p, k.expected, 1)) << std::hex << k.colour << " over " << k.background;
    }
}

TEST(PainterTest, AntialiasedCircleCoversItsArea)
{
    struct Case
    {
        double cx, cy, r;
        bool path;
    };
    // A centre on whole pixels, one off the pixel grid, and one drawn through a path object
    // instead of directly.
    for (const Case& k : {Case{32, 32, 20, false}, Case{31.3, 30.7, 12.6, false}, Case{40.5, 20.25, 15.5, true}})
    {
        Canvas c(64, 64);
        c.painter->SetSourceColor(0xFF000000u);
        if (k.path)
        {
            Path p = NewPath();
            UZavazevPainter::PathAddArc(p.get(), k.cx, k.cy, k.r, 0, 2 * kPi, true);
            c.painter->SetPath(p.get());
        }
        else
            c.painter->ArcTo(k.cx, k.cy, k.r, 0, 2 * kPi, false);
        c.painter->Fill();
        // Circle area times full alpha: radius 20 gives 1256.6 pixels, a sum of about 320442, and
        // 1% of that is allowed for the rim.
        const double ideal = kPi * k.r * k.r * 255;
        EXPECT_NEAR(static_cast<double>(c.AlphaSum()), ideal, ideal * 0.01) << k.r;
        // Anti-aliasing gives partial coverage on the rim.
        int partial = 0;
        // The comparison adds 1 for a pixel that is neither empty nor full.
        for (uint32_t p : c.px)
            partial += (p >> 24) > 0 && (p >> 24) < 255;
        EXPECT_GT(partial, 0);
    }
}

// cairo aborts on an arc whose angles or centre are not numbers: such an
// arc is reported and left out, directly and through a path.
TEST(PainterTest, ArcsWithValuesThatAreNotNumbersAreRefused)
{
    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    struct Case
    {
        // Each row spoils one argument or a pair: the start angle, the end angle, the end angle
        // with a huge start, the centre, and an infinite radius.
        double cx, r, start, end;
    } cases[] = {{32, 10, nan, 1}, {32, 10, 0, nan}, {32, 10, -1e30, nan}, {nan, 10, 0, 1}, {32, inf, 0, 1}};
    for (const Case& k : cases)
    {
        ScopedCaptureLog capture;
        Canvas c(64, 64);
        c.painter->SetStrokeColor(0xFF000000u);
        c.painter->ArcTo(k.cx, 32, k.r, k.start, k.end, false);
        c.painter->Stroke();
        Path p = NewPath();
        UZavazevPainter::PathAddArc(p.get(), k.cx, 32, k.r, k.start, k.end, true);
        c.painter->SetPath(p.get());
        c.painter->Stroke();
        EXPECT_EQ(c.AlphaSum(), 0u);
        // At least one report from ArcTo and one from PathAddArc.
        EXPECT_GE(capture.AssertCount(), 2);
    }
}

TEST(PainterTest, WithoutAntialiasingEveryPixelIsFullOrEmpty)
{
    Canvas c(32, 32, 0, false);
    // The arguments are a box, left, top, width and height, so the half axes are 10 and 7.5 and
    // the area is about 236 pixels; 5% covers the jagged edge. No colour was set, and the painter
    // fills with opaque black.
    c.painter->Ellipse(3, 4, 20, 15);
    c.painter->Fill();
    int full = 0;
    for (uint32_t p : c.px)
    {
        EXPECT_TRUE(p == 0 || p == 0xFF000000u);
        full += p != 0;
    }
    EXPECT_NEAR(full, kPi * 10 * 7.5, kPi * 10 * 7.5 * 0.05);
}

TEST(PainterTest, StrokesStayWithinThePathBoundsPlusTheLineWidth)
{
    struct Case
    {
        const char* name;
        // A plain function pointer suffices because the lambdas capture nothing.
        void (*build)(_ps_path*);
        double width;
    };
    const Case cases[] = {
        {"line", [](_ps_path* p) { UZavazevPainter::PathMoveTo(p, 20, 30); UZavazevPainter::PathLineTo(p, 60, 45); }, 6},
        {"bezier",
         [](_ps_path* p) {
             UZavazevPainter::PathMoveTo(p, 15, 60);
             UZavazevPainter::PathBezierTo(p, 25, 10, 55, 10, 65, 60);
         },
         4},
        {"quad",
         [](_ps_path* p) {
             UZavazevPainter::PathMoveTo(p, 15, 60);
             UZavazevPainter::PathQuadTo(p, 40, 20, 65, 60);
         },
         3},
        {"svg arc",
         [](_ps_path* p) {
             UZavazevPainter::PathMoveTo(p, 20, 40);
             UZavazevPainter::PathArcTo(p, 20, 12, 0.3, false, true, 60, 40);
         },
         5},
        {"rect and ellipse",
         [](_ps_path* p) {
             UZavazevPainter::PathAddRect(p, 20, 20, 15, 10);
             URect r(40, 30, 66, 50);
             UZavazevPainter::PathAddEllipse(p, r);
         },
         8},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        Canvas c(80, 80);
        Path p = NewPath();
        k.build(p.get());
        // The bounds of the path itself, without the line width, which is why the limits below add
        // it.
        const URect bounds = UZavazevPainter::PathBoundingRect(p.get());
        c.painter->SetStrokeColor(0xFF0000FFu);
        c.painter->SetSourceColor(0xFF00FF00u);
        EXPECT_TRUE(c.painter->SetLineWidth(k.width));
        c.painter->SetPath(p.get());
        c.painter->Stroke();
        const URect touched = c.Touched();
        // Touched gives left 80 and right -1 for an empty canvas, which would slip through some of
        // the checks below.
        ASSERT_LT(touched.Left(), touched.Right()) << "nothing drawn";
        // Half the width rounded up, plus one pixel for anti-aliasing and the rounding of the
        // bounds: width 5 gives 3 + 1 = 4.
        const int reach = static_cast<int>(std::ceil(k.width / 2)) + 1;
        EXPECT_GE(touched.Left(), bounds.Left() - reach);
        EXPECT_GE(touched.Top(), bounds.Top() - reach);
        EXPECT_LE(touched.Right(), bounds.Right() + reach);
        EXPECT_LE(touched.Bottom(), bounds.Bottom() + reach);
        // The stroke reaches out by about half the width.
        EXPECT_LE(touched.Left(), bounds.Left() - static_cast<int>(k.width / 2) + 1);
        // Strokes take the stroke colour, not the source colour.
        for (uint32_t px : c.px)
        {
            if (px)
            {
                // Holds on the anti-aliased rim too: the pixels have straight alpha, so faint
                // coverage lowers the alpha byte and leaves blue at 255.
                EXPECT_EQ(px & 0xFFFFFFu, 0x0000FFu);
            }
        }
    }
}

TEST(PainterTest, DoubleLineWidthReportsAZeroPreviousWidthAndRoundsTheCaps)
{
    Canvas c(40, 20, 0, false);
    EXPECT_TRUE(c.painter->SetLineWidth(2.0));
    c.painter->SetLineWidth(0);
    // The result tells whether the width before the call was other than zero, not whether the new
    // one was taken. It was 0 here, so this is false, and the next call finds 10 and returns true.
    EXPECT_FALSE(c.painter->SetLineWidth(10.0));
    EXPECT_TRUE(c.painter->SetLineWidth(10.0));
    c.painter->MoveTo(10, 10);
    c.painter->LineTo(30, 10);
    c.painter->Stroke();
    // Round caps reach past the ends by half the width; the corners of a
    // square cap stay empty.
    EXPECT_NE(c.At(7, 10), 0u);
    EXPECT_NE(c.At(32, 10), 0u);
    // The line ends at x = 10 and the cap has radius 5. The centre of pixel (5, 5) is about 6.4
    // away from (10, 10), so a round cap misses it and a square one would fill it.
    EXPECT_EQ(c.At(5, 5), 0u);

    Canvas butt(40, 20, 0, false);
    // The literal 10 selects the whole-number overload. With flat ends nothing lies left of x =
    // 10, while (12, 6) is inside the line, which covers rows 5 to 14.
    butt.painter->SetLineWidth(10);
    butt.painter->MoveTo(10, 10);
    butt.painter->LineTo(30, 10);
    butt.painter->Stroke();
    EXPECT_EQ(butt.At(7, 10), 0u) << "the whole-number width leaves the caps alone";
    EXPECT_NE(butt.At(12, 6), 0u);
}

TEST(PainterTest, DashesBreakTheLineAndBadPatternsAreRefused)
{
    ScopedCaptureLog capture;
    Canvas c(40, 6, 0, false);
    double dashes[] = {4, 4};
    c.painter->SetLineWidth(2);
    c.painter->SetLineDash(0, dashes, 2);
    c.painter->MoveTo(0, 3);
    c.painter->LineTo(40, 3);
    c.painter->Stroke();
    // Four pixels on and four off: x from 0 to 3 is drawn, 4 to 7 is empty, 8 to 11 is drawn
    // again.
    for (int x = 0; x < 40; ++x)
        EXPECT_EQ(c.At(x, 3) != 0, (x / 4) % 2 == 0) << x;

    // cairo puts its context into an error state for a negative dash or for dashes that are all
    // zero, and drawing would then stop. The painter has to refuse such patterns itself, as the
    // solid line drawn afterwards shows.
    double bad[] = {4, -1};
    double zeros[] = {0, 0};
    c.painter->SetLineDash(0, bad, 2);
    c.painter->SetLineDash(0, zeros, 2);
    c.painter->SetLineDash(0, nullptr, 2);
    EXPECT_EQ(capture.AssertCount(), 3);
    c.painter->ResetLineDash();
    c.painter->MoveTo(0, 1);
    c.painter->LineTo(40, 1);
    c.painter->Stroke();
    for (int x = 0; x < 40; ++x)
        EXPECT_NE(c.At(x, 1), 0u) << x;
}

TEST(PainterTest, FillRuleDecidesWhetherANestedSquareIsFilled)
{
    for (_ps_fill_rule rule : {FILL_RULE_WINDING, FILL_RULE_EVEN_ODD})
    {
        Canvas c(20, 20, 0, false);
        c.painter->SetFillRule(rule);
        // Both squares run the same way round, so a point in the inner one has winding number 2:
        // filled by the winding rule, empty by even-odd because 2 is even. Pixel (3, 3) lies only
        // in the outer square and is filled by both.
        c.painter->Rectangle(2, 2, 16, 16);
        c.painter->Rectangle(6, 6, 8, 8);
        c.painter->Fill();
        EXPECT_NE(c.At(3, 3), 0u);
        EXPECT_EQ(c.At(10, 10) != 0, rule == FILL_RULE_WINDING);
    }
}

TEST(PainterTest, TransformsMoveTheDrawingAndSingularScalesAreRefused)
{
    ScopedCaptureLog capture;
    Canvas c(30, 30, 0, false);
    c.painter->Translate(10, 5);
    c.painter->Scale(2, 1);
    // A scale of 0 would leave a matrix that cannot be inverted. It is reported and must not
    // change the transform, which the bounds below confirm.
    c.painter->Scale(0, 1);
    EXPECT_EQ(capture.AssertCount(), 1);
    c.painter->Rectangle(0, 0, 4, 4);
    c.painter->Fill();
    // The square from 0 to 4 is first doubled in x to 0 to 8, then moved by (10, 5), which gives
    // 10 to 18 and 5 to 9.
    EXPECT_EQ(c.Touched(), URect(10, 5, 18, 9));

    Canvas r(30, 30, 0, false);
    r.painter->Translate(20, 0);
    r.painter->Rotate(kPi / 2);
    r.painter->Rectangle(0, 0, 10, 4);
    r.painter->Fill();
    // A quarter turn takes (x, y) to (-y, x): the 10 by 4 rectangle covers x from -4 to 0 and y
    // from 0 to 10, and the move by 20 puts it at 16 to 20.
    EXPECT_EQ(r.Touched(), URect(16, 0, 20, 10));
    r.painter->Identity();
    r.painter->Rectangle(0, 20, 2, 2);
    r.painter->Fill();
    EXPECT_NE(r.At(1, 21), 0u);
}

// Turned shapes reach only part of their bounding box: every pixel they
// reach, out to the corners, is turned back into straight alpha.
TEST(PainterTest, TurnedShapesKeepStraightAlphaToTheirCorners)
{
    struct Case
    {
        double angle;
        bool antialias;
        bool stroke;
    };
    // Covers fills and strokes, with and without anti-aliasing, at angles in different quadrants.
    const Case cases[] = {{0.3, true, false}, {0.8, false, false}, {1.2, true, true},
                          {2.0, false, true}, {-0.7, true, false}, {3.0, true, true}};
    for (const Case& k : cases)
    {
        Canvas c(80, 80, 0, k.antialias);
        c.painter->Translate(40, 40);
        c.painter->Rotate(k.angle);
        // The 60 by 60 square becomes 60 by 30, whose corners lie about 33.5 from the middle. They
        // stay inside the 80 by 80 canvas at any angle.
        c.painter->Scale(1.0, 0.5);
        c.painter->SetSourceColor(0x90C08040u);
        c.painter->SetStrokeColor(0x90C08040u);
        c.painter->SetLineWidth(3.0);
        c.painter->Rectangle(-30, -30, 60, 60);
        if (k.stroke)
            c.painter->Stroke();
        else
            c.painter->Fill();
        int drawn = 0;
        for (uint32_t p : c.px)
        {
            // The tolerance widens as alpha falls: 255 / 144 + 2 = 3 at the full alpha 0x90, but
            // 27 at alpha 10.
            const uint32_t a = p >> 24;
            if (a == 0)
                continue;
            ++drawn;
            // A channel kept premultiplied at alpha a is off by up to about
            // 255 / (2 a); left premultiplied, it would be off by far more.
            EXPECT_TRUE(Near(p & 0xFFFFFFu, 0xC08040u, static_cast<int>(255 / a) + 2))
                << "angle " << k.angle << " alpha " << a;
        }
        // Guards against a pass with nothing drawn, since empty pixels are skipped above.
        EXPECT_GT(drawn, 200) << "angle " << k.angle;
    }
}

// cairo draws premultiplied; the framework keeps straight alpha.
TEST(PainterTest, TransparentTargetsKeepStraightAlpha)
{
    Canvas c(64, 64);
    c.painter->SetSourceColor(0xFFC08040u);
    c.painter->ArcTo(32, 32, 20, 0, 2 * kPi, true);
    c.painter->Fill();
    int edges = 0;
    for (uint32_t p : c.px)
    {
        const uint32_t a = p >> 24;
        if (a == 0)
            continue;
        if (a < 255)
            ++edges;
        // cairo keeps a channel as a multiple of 1/255 of the coverage, so
        // a pixel of coverage a carries its colour to about 128 / a.
        EXPECT_TRUE(Near(p & 0xFFFFFFu, 0xC08040u, static_cast<int>(128 / a) + 2)) << "alpha " << a;
    }
    // Makes sure that the loop met partly covered pixels, the ones where premultiplied and
    // straight values differ.
    EXPECT_GT(edges, 20);

    // Translucent over translucent: straight-alpha "over".
    Canvas t(4, 4, 0x800000FFu, false);
    t.painter->SetSourceColor(0x80FF0000u);
    t.painter->Rectangle(0, 0, 2, 4);
    t.painter->Fill();
    // Both alphas are about 0.502, so the result has 0.502 + 0.502 * 0.498 = 0.752, or 192. Red
    // becomes 170 and blue 85, so the expected word is 0xC0AA0055.
    const double as = 128 / 255.0, ad = 128 / 255.0, ao = as + ad * (1 - as);
    const uint32_t red = static_cast<uint32_t>(std::lround(255 * as / ao));
    const uint32_t blue = static_cast<uint32_t>(std::lround(255 * ad * (1 - as) / ao));
    const uint32_t expected = static_cast<uint32_t>(std::lround(ao * 255)) << 24 | red << 16 | blue;
    EXPECT_TRUE(Near(t.At(0, 0), expected, 2));
    // Outside the rectangle the translucent background is unchanged to the bit.
    EXPECT_EQ(t.At(3, 3), 0x800000FFu);
}

TEST(PainterTest, PixelsNearTheDrawingButNotTouchedKeepTheirExactValue)
{
    // Low alpha with bright colour does not survive premultiplication; the
    // painter gives such untouched pixels back as they were.
    Canvas c(10, 10, 0x03FF80FFu, false);
    // At alpha 3 the green value 0x80 premultiplies to 1.5. Stored as 1 or 2 it would come back as
    // 85 or 170, so the exact value can survive only if untouched pixels are not converted back
    // and forth.
    c.painter->Rectangle(3, 3, 4, 4);
    c.painter->Fill();
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(c.At(x, y), x >= 3 && x < 7 && y >= 3 && y < 7 ? 0xFF000000u : 0x03FF80FFu) << x << "," << y;
}

class PainterClipTest : public ::testing::Test
{
protected:
    // Held by the fixture, so the pool exists before the regions made in a test body and outlives
    // them.
    ScopedClipRectPool m_Pool{64};
};

TEST_F(PainterClipTest, RegionRectanglesClipInPixelsAndAnEmptyRegionClipsEverything)
{
    Canvas c(20, 20, 0, false);
    URegion region;
    region |= URect(1, 1, 4, 3).AsRectRef();
    region |= URect(10, 1, 12, 3).AsRectRef();
    region |= URect(5, 8, 9, 12).AsRectRef();
    // The three rectangles do not touch and must remain separate, so that the clip really has
    // several parts.
    ASSERT_EQ(region.Count(), 3);
    // A path begun before the clip is kept.
    c.painter->Rectangle(0, 0, 20, 20);
    // Set while the clip is given: were the region transformed too, it would land outside the 20
    // by 20 canvas and nothing would be drawn. The rectangle above was added before the move and
    // stays where it was.
    c.painter->Translate(50, 50);
    c.painter->SetClipRects(&region);
    c.painter->Identity();
    c.painter->Fill();
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(c.At(x, y) != 0, region.PtInRegion(x, y)) << x << "," << y;

    Canvas e(8, 8, 0, true);
    URegion empty;
    // An empty region must not be taken for no clip at all.
    e.painter->SetClipRects(&empty);
    e.painter->Rectangle(0, 0, 8, 8);
    e.painter->Fill();
    EXPECT_EQ(e.AlphaSum(), 0u);
    e.painter->ReSetClip();
    e.painter->Rectangle(0, 0, 8, 8);
    e.painter->Fill();
    // After the clip is lifted the 64 pixels are filled with full alpha, so the painter was only
    // clipped and not broken.
    EXPECT_EQ(e.AlphaSum(), 64u * 255);
}

TEST_F(PainterClipTest, ANewRegionReplacesThePreviousOne)
{
    Canvas c(10, 10, 0, false);
    URegion left(URect(0, 0, 5, 10));
    URegion right(URect(5, 0, 10, 10));
    c.painter->SetClipRects(&left);
    // The two halves do not overlap. If clips were combined instead of replaced, nothing could be
    // drawn.
    c.painter->SetClipRects(&right);
    c.painter->Rectangle(0, 0, 10, 10);
    c.painter->Fill();
    EXPECT_EQ(c.Touched(), URect(5, 0, 10, 10));
}

TEST(PainterPathTest, BoundingRectTruncatesTheOriginAndRoundsTheFarEdges)
{
    Path p = NewPath();
    UZavazevPainter::PathMoveTo(p.get(), 1.6, 2.2);
    UZavazevPainter::PathLineTo(p.get(), 4.6, 6.2);
    // The origin (1.6, 2.2) is cut to (1, 2), and the far corner (4.6, 6.2) is rounded to (5, 6).
    // Cutting would give 4 for the right edge, rounding up 7 for the bottom one.
    EXPECT_EQ(UZavazevPainter::PathBoundingRect(p.get()), URect(1, 2, 5, 6));
    Path empty = NewPath();
    EXPECT_EQ(UZavazevPainter::PathBoundingRect(empty.get()), URect(0, 0, 0, 0));
}

TEST(PainterPathTest, SvgArcsTakeTheSweepAndSizeAsked)
{
    struct Case
    {
        // Together these choose one of the four arcs of radius 10 that join the two points.
        bool large, clockwise;
        URect bounds;
    };
    // From (10, 20) to (20, 10), radius 10: the centres are (20, 20) and
    // (10, 10); the small clockwise arc runs over the top left of the first.
    const Case cases[] = {
        {false, true, URect(10, 10, 20, 20)},
        {true, true, URect(0, 0, 20, 20)},
        {false, false, URect(10, 10, 20, 20)},
        {true, false, URect(10, 10, 30, 30)},
    };
    for (const Case& k : cases)
    {
        Path p = NewPath();
        UZavazevPainter::PathMoveTo(p.get(), 10, 20);
        UZavazevPainter::PathArcTo(p.get(), 10, 10, 0, k.large, k.clockwise, 20, 10);
        const URect r = UZavazevPainter::PathBoundingRect(p.get());
        SCOPED_TRACE(::testing::Message() << "large " << k.large << " clockwise " << k.clockwise << ": " << r.Left()
                                          << "," << r.Top() << "," << r.Right() << "," << r.Bottom());
        EXPECT_NEAR(r.Left(), k.bounds.Left(), 1);
        EXPECT_NEAR(r.Top(), k.bounds.Top(), 1);
        EXPECT_NEAR(r.Right(), k.bounds.Right(), 1);
        EXPECT_NEAR(r.Bottom(), k.bounds.Bottom(), 1);
    }
    // The two small arcs differ: one bulges towards (20, 20)'s corner.
    Canvas cw(32, 32), ccw(32, 32);
    // The bounds of the two small arcs are equal in the table above, so they are drawn to tell
    // them apart.
    for (auto [canvas, clockwise] : {std::pair{&cw, true}, std::pair{&ccw, false}})
    {
        Path p = NewPath();
        UZavazevPainter::PathMoveTo(p.get(), 10, 20);
        UZavazevPainter::PathArcTo(p.get(), 10, 10, 0, false, clockwise, 20, 10);
        canvas->painter->SetPath(p.get());
        canvas->painter->Stroke();
    }
    // The clockwise arc about (20, 20) passes near (12.9, 12.9), the other one about (10, 10) near
    // (17.1, 17.1).
    EXPECT_NE(cw.At(13, 13) >> 24, 0u);
    EXPECT_EQ(ccw.At(13, 13) >> 24, 0u);
    EXPECT_NE(ccw.At(17, 17) >> 24, 0u);
}

TEST(PainterPathTest, VerticesAreCairosPointsTruncatedTo16Bits)
{
    ScopedCaptureLog capture;
    Path p = NewPath();
    UZavazevPainter::PathMoveTo(p.get(), 1.9, -2.9);
    UZavazevPainter::PathLineTo(p.get(), 70000.7, 5);
    UZavazevPainter::PathBezierTo(p.get(), 1, 2, 3, 4, 5, 6);
    struct Case
    {
        unsigned int index;
        double x, y;
    };
    // Coordinates are cut towards zero, -2.9 to -2, and reduced to 16 bits: 70000 - 65536 = 4464.
    // The curve adds three points, its two control points and its end, at indices 2 to 4.
    for (const Case& k : {Case{0, 1, -2}, Case{1, 4464, 5}, Case{2, 1, 2}, Case{4, 5, 6}})
    {
        double x = -99, y = -99;
        UZavazevPainter::PathGetVertex(p.get(), k.index, x, y);
        EXPECT_EQ(x, k.x) << k.index;
        EXPECT_EQ(y, k.y) << k.index;
    }
    double x = -99, y = -99;
    UZavazevPainter::PathGetVertex(p.get(), 5, x, y);
    // Index 5 is one past the last point: it is reported, and the outputs keep their values.
    EXPECT_EQ(x, -99);
    UZavazevPainter::PathGetVertex(nullptr, 0, x, y);
    UZavazevPainter::PathLineTo(nullptr, 0, 0);
    // One report each for the index past the end, the null path read and the null path extended.
    EXPECT_EQ(capture.AssertCount(), 3);
}

TEST(PainterImageTest, ImagesPaintTheirStraightPixelsOrOpaqueWhenTransparencyIsOff)
{
    ScopedCaptureLog capture;
    // Two rows of two pixels, a pitch of three.
    uint32_t pixels[] = {0xFF112233u, 0x80FF8000u, 0xDEADBEEFu, 0x00000000u, 0x40FFFFFFu, 0xDEADBEEFu};
    _ps_image* image = UZavazevPainter::ImageCreateWithData(reinterpret_cast<char*>(pixels), 2, 2, 3);
    ASSERT_NE(image, nullptr);
    for (bool allow : {true, false})
    {
        // Switches the same image between two ways of drawing, with its pixels unchanged.
        UZavazevPainter::SetImageAllowTransparent(image, allow);
        Canvas c(3, 3, 0, false);
        c.painter->SetSourceImage(image);
        c.painter->Rectangle(0, 0, 3, 3);
        c.painter->Fill();
        // The four visible pixels in reading order, without the gap word that ends each row.
        const uint32_t want[] = {0xFF112233u, 0x80FF8000u, 0, 0x40FFFFFFu};
        for (int i = 0; i < 4; ++i)
        {
            // Pixel i stands in row i / 2 and column i % 2, and the pitch of 3 steps over the gap:
            // i = 3 reads index 4. With transparency off the alpha byte is forced to 0xFF, so the
            // empty word becomes opaque black.
            const uint32_t expected = allow ? want[i] : 0xFF000000u | pixels[i % 2 + (i / 2) * 3];
            EXPECT_TRUE(Near(c.At(i % 2, i / 2), expected, 1)) << "allow " << allow << " pixel " << i;
        }
        EXPECT_EQ(c.At(2, 0), 0u) << "outside the image";
    }
    UZavazevPainter::ImageDestroy(image);
    // A pitch of 1 is shorter than the two pixels of a row, so the image is refused.
    EXPECT_EQ(UZavazevPainter::ImageCreateWithData(reinterpret_cast<char*>(pixels), 2, 2, 1), nullptr);
    EXPECT_EQ(UZavazevPainter::ImageCreateWithData(nullptr, 2, 2, 2), nullptr);
    EXPECT_EQ(capture.AssertCount(), 2);
}

namespace
{
// A translucent picture of width x height with a pitch of width + 1, the
// gap pixel filled with a marker.
std::vector<uint32_t> PictureWithGap(int width, int height, uint32_t seed)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(width + 1) * height);
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        // A simple generator whose unsigned overflow is well defined, so a seed gives the same
        // picture on each run and machine.
        seed = seed * 1664525u + 1013904223u;
        pixels[i] = i % (width + 1) == static_cast<size_t>(width) ? 0xDEADBEEFu : seed;
    }
    return pixels;
}

// The image drawn turned about the middle of a fresh canvas.
std::vector<uint32_t> DrawTurned(_ps_image* image, int width, int height)
{
    // Made anew for each call, so two results differ only if the image did.
    Canvas c(24, 24, 0, false);
    UZavazevPainter* painter = c.painter.get();
    painter->Translate(12, 12);
    painter->Rotate(0.4);
    // Whole-number division: a 9 by 7 picture moves by -4 and -3. The test that repeats these
    // steps on its own canvas has to divide the same way.
    painter->Translate(-width / 2, -height / 2);
    painter->SetSourceImage(image);
    painter->Rectangle(0, 0, width, height);
    painter->Fill();
    return c.px;
}
} // namespace

TEST(PainterImageTest, ImagesDrawnAgainShowTheirPixelsAsTheyAreNow)
{
    constexpr int kW = 9, kH = 7;
    // Changed pixels: first, last of the first row, inside, the very last.
    const int changed[] = {0, kW - 1, 3 * (kW + 1) + 4, (kH - 1) * (kW + 1) + kW - 1};
    for (int at : changed)
    {
        std::vector<uint32_t> pixels = PictureWithGap(kW, kH, 7u);
        _ps_image* image = UZavazevPainter::ImageCreateWithData(reinterpret_cast<char*>(pixels.data()), kW, kH, kW + 1);
        ASSERT_NE(image, nullptr);
        const std::vector<uint32_t> before = DrawTurned(image, kW, kH);
        EXPECT_EQ(DrawTurned(image, kW, kH), before) << "the same pixels drawn again";
        // Flips one bit in each channel, alpha included, through the caller's own buffer; the
        // image is not told.
        pixels[static_cast<size_t>(at)] ^= 0x80402010u;
        const std::vector<uint32_t> after = DrawTurned(image, kW, kH);
        // An image that went on using an earlier reading of the pixels would draw the old picture
        // here.
        EXPECT_NE(after, before) << "pixel " << at << " changed";
        // A fresh image over the changed pixels draws the same.
        _ps_image* fresh = UZavazevPainter::ImageCreateWithData(reinterpret_cast<char*>(pixels.data()), kW, kH, kW + 1);
        EXPECT_EQ(DrawTurned(fresh, kW, kH), after) << "pixel " << at;
        UZavazevPainter::ImageDestroy(fresh);
        UZavazevPainter::ImageDestroy(image);
    }
}

TEST(PainterImageTest, APainterKeepsTheImageAsItWasWhenMadeItsSource)
{
    constexpr int kW = 8, kH = 8;
    std::vector<uint32_t> pixels = PictureWithGap(kW, kH, 99u);
    const std::vector<uint32_t> original = pixels;
    _ps_image* image = UZavazevPainter::ImageCreateWithData(reinterpret_cast<char*>(pixels.data()), kW, kH, kW + 1);
    ASSERT_NE(image, nullptr);
    const std::vector<uint32_t> want = DrawTurned(image, kW, kH);

    // The first painter takes the image, then its pixels change and a second
    // painter takes it: the first still draws what it was given.
    Canvas first(24, 24, 0, false);
    // The same steps as in DrawTurned, so that first.px can be compared with want word by word.
    first.painter->Translate(12, 12);
    first.painter->Rotate(0.4);
    first.painter->Translate(-kW / 2, -kH / 2);
    first.painter->SetSourceImage(image);
    for (uint32_t& p : pixels)
        p = ~p;
    // Makes the image take in the inverted pixels while the first painter still has it as its
    // source but has not yet filled.
    const std::vector<uint32_t> changed = DrawTurned(image, kW, kH);
    EXPECT_NE(changed, want);
    first.painter->Rectangle(0, 0, kW, kH);
    first.painter->Fill();
    EXPECT_EQ(first.px, want);

    // Back to the first pixels: drawn as at first again.
    std::copy(original.begin(), original.end(), pixels.begin());
    EXPECT_EQ(DrawTurned(image, kW, kH), want);
    UZavazevPainter::ImageDestroy(image);
}

TEST(PainterImageTest, PaintsIntoTheImageItIsGiven)
{
    ScopedLargeBufPools pools;
    UImage img(8, 8, nullptr, IMG_RGB_ALPHA, 0);
    // Shares its pixels with img until one of the two is opened for writing.
    UImage shared(img);
    {
        // Data() on an image that is not const gives img its own copy first, so the painter cannot
        // write into shared.
        UZavazevPainter painter(img.Data(), img.Width(), img.Height(), false);
        painter.SetSourceColor(0xFF00FF00u);
        painter.Rectangle(2, 2, 2, 2);
        painter.Fill();
    }
    EXPECT_EQ(*img.GetAddr(2, 3), 0xFF00FF00u);
    EXPECT_EQ(*img.GetAddr(4, 4), 0u);
    // Read through a const reference, so that looking at the pixel does not itself ask for write
    // access.
    EXPECT_EQ(*static_cast<const UImage&>(shared).GetAddr(2, 3), 0u) << "the painter wrote a detached copy";
}

// The manager is a single instance whose list outlives a test, so it is emptied both before and
// after.
class PainterDataTest : public ::testing::Test
{
protected:
    void SetUp() override { UZavazevPainterDataManager::ResetForTesting(); }
    void TearDown() override { UZavazevPainterDataManager::ResetForTesting(); }
};

TEST_F(PainterDataTest, AtMostTwoIdleBuffersAreKeptAndTheFirstIdleIsReused)
{
    UZavazevPainterDataManager* m = UZavazevPainterDataManager::GetInstance();
    m->SetPainterDataSize(4, 3);
    UZavazevPainterData* a = m->GetPainterData();
    UZavazevPainterData* b = m->GetPainterData();
    UZavazevPainterData* c = m->GetPainterData();
    EXPECT_EQ(m->InquiryDataCount(), 3);
    EXPECT_TRUE(a->GetUseState());
    EXPECT_EQ(a->InquiryWidth(), 4);
    EXPECT_EQ(a->InquiryHeight(), 3);
    a->ClearData();
    a->InquiryData()[11] = 7;
    // Released in the order b, a, c, unlike the order they were made in. That a comes back first
    // below therefore shows that the list decides, not the time of release.
    m->ReleasePainterData(b);
    m->ReleasePainterData(a);
    // With two idle buffers already kept this one is deleted, and c may not be used afterwards.
    m->ReleasePainterData(c);
    EXPECT_EQ(m->InquiryDataCount(), 2) << "the third idle buffer is deleted";
    EXPECT_FALSE(a->GetUseState());
    // List order: a was made before b.
    EXPECT_EQ(m->GetPainterData(), a);
    // Index 11 is the last of the 4 * 3 pixels. Whoever takes a reused buffer has to call
    // ClearData to get a blank one.
    EXPECT_EQ(a->InquiryData()[11], 7u) << "a reused buffer keeps its pixels";
    EXPECT_EQ(m->GetPainterData(), b);
}

TEST_F(PainterDataTest, SizeChangesWhileBuffersExistAreReportedAndApplyToNewOnes)
{
    ScopedCaptureLog capture;
    UZavazevPainterDataManager* m = UZavazevPainterDataManager::GetInstance();
    m->SetPainterDataSize(2, 2);
    UZavazevPainterData* a = m->GetPainterData();
    // The change is reported because a exists, yet it takes effect: a keeps width 2 and the next
    // buffer has width 5.
    m->SetPainterDataSize(5, 1);
    EXPECT_EQ(capture.AssertCount("0 == (int)mDataList.size()"), 1);
    UZavazevPainterData* b = m->GetPainterData();
    EXPECT_EQ(a->InquiryWidth(), 2);
    EXPECT_EQ(b->InquiryWidth(), 5);
}

TEST(PainterDataBufferTest, ClearCreateAndDelete)
{
    UZavazevPainterData d(3, 2);
    ASSERT_NE(d.InquiryData(), nullptr);
    d.ClearData();
    EXPECT_EQ(std::vector<unsigned int>(d.InquiryData(), d.InquiryData() + 6), std::vector<unsigned int>(6, 0));
    d.DeleteData();
    EXPECT_EQ(d.InquiryData(), nullptr);
    // With the data gone, ClearData makes the buffer again in the size it had, filled with zeros.
    d.ClearData();
    ASSERT_NE(d.InquiryData(), nullptr);
    EXPECT_EQ(d.InquiryData()[5], 0u);
    // Data is present, so the request for another size changes nothing.
    d.CreateData(100, 100);
    EXPECT_EQ(d.InquiryWidth(), 3);
    // A width of 0 means no pixels: there is no buffer, and clearing does not make one.
    UZavazevPainterData none(0, 5);
    none.ClearData();
    EXPECT_EQ(none.InquiryData(), nullptr);
}
} // namespace

// Turning premultiplied words back into straight ones rounds each channel
// to the nearest value, (v * 255 + a / 2) / a capped at 255, for every alpha
// and every channel value (premultiplied words of too large a channel
// included); alpha 0 gives 0 and alpha 255 the word itself.
TEST(PremultipliedAlphaTest, StraightValuesForEveryAlphaAndChannel)
{
    // The mismatches are counted and checked once, instead of making an expectation for each of
    // the 65536 words.
    int differing = 0;
    for (uint32_t a = 0; a < 256; ++a)
        for (uint32_t v = 0; v < 256; ++v)
        {
            // The three channels differ so that a mix-up between them shows.
            const uint32_t channels[3] = {v, 255 - v, (v * 7 + a) & 0xFFu};
            const uint32_t c = a << 24 | channels[0] << 16 | channels[1] << 8 | channels[2];
            uint32_t expected = 0;
            if (a == 255)
                expected = c;
            else if (a != 0)
            {
                expected = a << 24;
                // For alpha 128 and value 64 this gives (16320 + 64) / 128 = 128. For alpha 10 and
                // value 255 the quotient is far above 255 and is capped, so it cannot spill into
                // the next channel.
                for (int i = 0; i < 3; ++i)
                    expected |= std::min(255u, (channels[i] * 255 + a / 2) / a) << (16 - 8 * i);
            }
            differing += PremultipliedAlpha::ToStraight(c) != expected;
        }
    EXPECT_EQ(differing, 0);
}

// The run conversion gives each word exactly what the one-word conversion
// gives, whatever the run's length and alignment: every alpha with every
// channel value, in runs cut at lengths that leave every possible tail.
TEST(PremultipliedAlphaTest, RunsMatchWordByWordConversion)
{
    std::vector<uint32_t> words;
    for (uint32_t a = 0; a < 256; ++a)
        for (uint32_t v = 0; v < 256; ++v)
            words.push_back(a << 24 | v << 16 | (255 - v) << 8 | ((v * 7 + a) & 0xFFu));
    // Words with 0 alpha but colour, and channels above alpha, mixed in.
    for (uint32_t i = 0; i < 4096; ++i)
        words.push_back((i * 2654435761u) ^ (i << 7));
    std::vector<uint32_t> expected(words.size());
    for (size_t i = 0; i < words.size(); ++i)
        expected[i] = PremultipliedAlpha::ToStraight(words[i]);
    // The last entry converts the 69632 words in a single run. Odd lengths also move the start of
    // successive runs, which varies their alignment.
    for (size_t length : {size_t(1), size_t(3), size_t(4), size_t(7), size_t(8), size_t(13), words.size()})
    {
        SCOPED_TRACE(length);
        std::vector<uint32_t> run = words;
        // Converts the copy piece by piece in place; the last piece is cut to what remains.
        for (size_t from = 0; from < run.size(); from += length)
            PremultipliedAlpha::ToStraightRun(run.data() + from, std::min(length, run.size() - from));
        size_t differing = 0;
        for (size_t i = 0; i < run.size(); ++i)
            differing += run[i] != expected[i];
        EXPECT_EQ(differing, 0u);
    }
    // Nothing past the count is touched.
    std::vector<uint32_t> guarded = {0x80402010u, 0x80402010u, 0x80402010u, 0x80402010u, 0x80402010u, 0x12345678u};
    // Five of six words are converted: the fifth must not be left out, and the sixth must stay as
    // it is.
    PremultipliedAlpha::ToStraightRun(guarded.data(), 5);
    EXPECT_EQ(guarded[4], PremultipliedAlpha::ToStraight(0x80402010u));
    EXPECT_EQ(guarded[5], 0x12345678u);
}
