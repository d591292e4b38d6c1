// The painter's state and primitives: colours, origin and clipping, the
// device calls it makes, the free clippers against an independent
// Cohen-Sutherland model, and whole scenes compared pixel for pixel with
// renders that a Python script makes from the scenes' descriptions.

#include "UBufferDevice.h"
#include "UClipping.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UPainter.h"
#include "URect.h"
#include "URegion.h"

#include "CaptureLogOutput.h"
#include "ReferenceImage.h"
#include "ScopedClipRectPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr int W = 48, H = 40;

URegion RegionOf(std::initializer_list<URect> rects)
{
    URegion region;
    for (const URect& r : rects)
        region |= r.AsRectRef();
    return region;
}

// A device that records the calls the painter makes.
class RecordingDevice : public UBufferDevice
{
public:
    RecordingDevice() : UBufferDevice(0, 200, 200) {}
    void HLine(int x1, int x2, int y, unsigned int colour) override
    {
        // The text holds device coordinates, after origin and clipping, but not the colour. The
        // call is then forwarded to the buffer, so tests can check pixels as well.
        calls.push_back("H " + std::to_string(x1) + " " + std::to_string(x2) + " " + std::to_string(y));
        UBufferDevice::HLine(x1, x2, y, colour);
    }
    void VLine(int x, int y1, int y2, unsigned int colour) override
    {
        calls.push_back("V " + std::to_string(x) + " " + std::to_string(y1) + " " + std::to_string(y2));
        UBufferDevice::VLine(x, y1, y2, colour);
    }
    void FillRect(int x1, int y1, int x2, int y2, unsigned int colour) override
    {
        calls.push_back("F " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
                        std::to_string(y2));
        UBufferDevice::FillRect(x1, y1, x2, y2, colour);
    }
    std::vector<std::string> calls;
};

class PainterTest : public ::testing::Test
{
protected:
    ScopedClipRectPool m_Pool{1024};
};

TEST_F(PainterTest, ColoursAreStoredOpaqueExceptZero)
{
    RecordingDevice dev;
    URegion region(URect(0, 0, 10, 10));
    UPainter p(&dev, &dev, &region, 0, 0);
    // The colour given, then the colour stored. Alpha passed in is replaced by FF, so 0x80123456
    // becomes 0xFF123456, while 0 stays 0 and does not turn into opaque black.
    const unsigned cases[][2] = {{0, 0}, {0x123456, 0xFF123456}, {0x80123456, 0xFF123456}, {0xFFFFFFFF, 0xFFFFFFFF}};
    for (const auto& c : cases)
    {
        p.SetPenColor(c[0]);
        p.SetBrushColor(c[0]);
        p.SetPenOutLineColor(c[0]);
        EXPECT_EQ(p.GetPenColor(), c[1]);
        EXPECT_EQ(p.GetBrushColor(), c[1]);
        EXPECT_EQ(p.GetPenOutLineColor(), c[1]);
    }
    p.SetPenColor(0x00102030);
    EXPECT_EQ(p.GetCharPenColor(), 0xFF102030u);
    // The run mode is static and not part of one painter, so it must be back to normal before the
    // test ends or it would reach into later tests. White text mode overrides the pen colour for
    // characters.
    UPainter::SetRunMode(UPainter::PaintRunMode_WhiteText);
    EXPECT_EQ(p.GetCharPenColor(), 0xFFFFFFFFu);
    UPainter::SetRunMode(UPainter::PaintRunMode_Reversed);
    EXPECT_EQ(p.GetCharPenColor(), 0xFF102030u);
    UPainter::SetRunMode(UPainter::PaintRunMode_Normal);
}

TEST_F(PainterTest, SpansAreClippedPerRectangleIntoOneDeviceCallEach)
{
    RecordingDevice dev;
    URegion region = RegionOf({URect(0, 0, 50, 100), URect(60, 0, 100, 100)});
    UPainter p(&dev, &dev, &region, 10, 20);
    // With the origin 10, 20 the span 0 to 80 in row 5 becomes 10 to 90 in row 25. The first
    // rectangle keeps 10 to 49, the second 60 to 90, both ends included. The swapped ends on the
    // next line must give the same calls.
    p.WriteHLine(0, 80, 5);
    p.WriteHLine(80, 0, 5);
    EXPECT_EQ(dev.calls, (std::vector<std::string>{"H 10 49 25", "H 60 90 25", "H 10 49 25", "H 60 90 25"}));
    dev.calls.clear();
    // Column 35 + 10 is 45; the rows 90 and -30 become 110 and -10, are put in order and cut to 0
    // to 99.
    p.WriteVLine(35, 90, -30);
    p.WriteVLine(40, 0, 10); // x 50 lies between the rectangles
    p.WriteLine(0, 0, 0, 3);
    EXPECT_EQ(dev.calls, (std::vector<std::string>{"V 45 0 99", "V 10 20 23"}));
    dev.calls.clear();
    p.FillRectangle(5, 5, 4, 10); // empty box
    // Device columns 40 to 70 and rows 20 to 220: the gap splits the columns into 40 to 49 and 60
    // to 70, and both parts stop at row 99.
    p.FillRectangle(30, 0, 60, 200);
    EXPECT_EQ(dev.calls, (std::vector<std::string>{"F 40 20 49 99", "F 60 20 70 99"}));
}

TEST_F(PainterTest, FullAndNormalModesAndTheOrigin)
{
    RecordingDevice dev;
    URegion normal(URect(0, 0, 10, 10));
    URegion full(URect(0, 0, 100, 100));
    UPainter p(&dev, &dev, &normal, 0, 0, &full);
    // The point test looks at the full region even in normal mode, whereas drawing obeys the
    // normal one. So this point counts as paintable, yet WritePoint leaves it 0 until FullMode is
    // called.
    EXPECT_TRUE(p.PointCanPaint(50, 50));
    p.SetPenColor(0xFF);
    p.WritePoint(50, 50);
    EXPECT_EQ(dev.GetPixel(50, 50), 0u);
    p.FullMode();
    p.WritePoint(50, 50);
    EXPECT_EQ(dev.GetPixel(50, 50), 0xFF0000FFu);
    p.NormalMode();
    EXPECT_EQ(p.GetPaintRegion(), &normal);
    p.ResetStartPos(5, 5);
    // The offset is added to the position set just before, so the origin becomes 7, 6 and the
    // point 1, 1 lands at 8, 7.
    p.ResetStartOffset(2, 1);
    EXPECT_EQ(p.GetStartX(), 7);
    EXPECT_EQ(p.GetStartY(), 6);
    p.WritePoint(1, 1);
    EXPECT_EQ(dev.GetPixel(8, 7), 0xFF0000FFu);
    UPainter nullFull(&dev, &dev, &normal, 0, 0);
    EXPECT_FALSE(nullFull.PointCanPaint(50, 50));
}

TEST_F(PainterTest, TransparencyFactorScalesBlendedPoints)
{
    struct Case
    {
        // Scales the lightness, and the result is truncated: half of 255 is 127.5 and gives 127. A
        // value above 1 by a rounding error passes unreported; 1.5 and -0.5 cause one report each.
        float factor;
        int reports;
        int lightness; // of a point asked for at 255 over a transparent pixel
    } cases[] = {{1.0f, 0, 255}, {0.5f, 0, 127}, {1.0000005f, 0, 255}, {0.0f, 0, 0}, {1.5f, 1, 255}, {-0.5f, 1, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.factor);
        UBufferDevice dev(0, 4, 4);
        URegion region(URect(0, 0, 4, 4));
        UPainter p(&dev, &dev, &region, 0, 0);
        p.SetPenColor(0x00FF00);
        ScopedCaptureLog log;
        p.SetTransparencyFactor(c.factor);
        EXPECT_EQ(log.AssertCount(), c.reports);
        if (c.reports && c.factor > 1.0f)
        {
            EXPECT_EQ(log.AssertCount("FLOAT_LESS_EQUAL(factor, 1.0)"), 1);
            p.SetTransparencyFactor(1.0f); // a lightness above 255 would be refused
        }
        if (c.reports && c.factor < 0.0f)
        {
            EXPECT_EQ(log.AssertCount("FLOAT_GREATER_EQUAL(factor, 0.0) || FLOAT_EQUAL(factor, 0.0)"), 1);
            p.SetTransparencyFactor(0.0f);
        }
        p.WritePoint(1, 1, 255);
        // Over a transparent pixel the lightness becomes the alpha and the colour stays whole, so
        // a half gives 0x7F00FF00. With 0 the pixel remains 0, without a trace of the green.
        const unsigned expected = c.lightness == 0 ? 0u : (0x0000FF00u | (static_cast<unsigned>(c.lightness) << 24));
        EXPECT_EQ(dev.GetPixel(1, 1), expected);
    }
}

TEST_F(PainterTest, BiasLineDrawsBothEnds)
{
    // The fifth number is the count of pixels drawn, one more than the steps along the longer
    // axis: 5, 0 to 0, 2 gives 6. Vertical and horizontal lines give 0, so WriteBias is for sloped
    // lines and those have to go another way.
    const int cases[][5] = {{0, 0, 5, 5, 6}, {5, 0, 0, 2, 6}, {0, 0, 1, 7, 8}, {3, 3, 3, 9, 0}, {0, 4, 9, 4, 0}};
    for (const auto& c : cases)
    {
        UBufferDevice dev(0, 20, 20);
        URegion region(URect(0, 0, 20, 20));
        UPainter p(&dev, &dev, &region, 1, 1);
        p.SetPenColor(1);
        p.WriteBias(c[0], c[1], c[2], c[3]);
        int n = 0;
        for (int i = 0; i < 400; ++i)
            n += dev.GetBuffer()[i] != 0;
        EXPECT_EQ(n, c[4]);
        if (c[4] > 0)
        {
            EXPECT_NE(dev.GetPixel(c[0] + 1, c[1] + 1), 0u);
            EXPECT_NE(dev.GetPixel(c[2] + 1, c[3] + 1), 0u);
        }
    }
}

TEST_F(PainterTest, GradientEdgeColumns)
{
    UBufferDevice dev(0x12345678u, 4, 10);
    URegion region(URect(0, 0, 4, 10));
    UPainter p(&dev, &dev, &region, 0, 0);
    p.FillLinearGradientRect(0, 0, 2, 9, 0x000000, 0x0000FF, Horizontal);
    // Blue runs over three columns as 0, 127 and 255, the middle one truncated. The first pixel is
    // 0 and not 0xFF000000, because the colour 0 is stored without alpha.
    EXPECT_EQ(dev.GetPixel(0, 5), 0u);
    EXPECT_EQ(dev.GetPixel(1, 5), 0xFF00007Fu);
    EXPECT_EQ(dev.GetPixel(2, 5), 0xFF0000FFu);
    EXPECT_EQ(dev.GetPixel(3, 5), 0x12345678u);
    // The gradient leaves its last colour in the pen, so a caller has to set its own again
    // afterwards.
    EXPECT_EQ(p.GetPenColor(), 0xFF0000FFu);
    // Column 3 lies inside this rectangle, so its old value shows that an orientation cast from 2
    // draws nothing.
    p.FillLinearGradientRect(0, 0, 3, 9, 0xFF, 0xFF, static_cast<UOrientation>(2));
    EXPECT_EQ(dev.GetPixel(3, 5), 0x12345678u);
}

TEST_F(PainterTest, CornerBorderWithoutCornersOrArcsDrawsNothing)
{
    RecordingDevice dev;
    URegion region(URect(0, 0, 200, 200));
    UPainter p(&dev, &dev, &region, 0, 0);
    UBorderProperty prop;
    prop.topLeft = prop.topRight = prop.bottomLeft = prop.bottomRight = false;
    URect rect(0, 0, 19, 9);
    p.PaintCornerRectBorder(&rect, 3, 3, 0xFF0000, 0, prop, false, false);
    EXPECT_TRUE(dev.calls.empty());
    p.PaintCornerRectBorder(&rect, 3, 3, 0xFF0000, 0, prop, true, false);
    EXPECT_EQ(dev.calls.size(), 4u);

    ScopedCaptureLog log;
    UBorderProperty all;
    p.PaintCornerRectBorder(&rect, -2, 3, 0xFF0000, 0, all, true, true);
    EXPECT_EQ(log.AssertCount("long_r>=0&&short_r>=0"), 1);
}

TEST_F(PainterTest, RoundedBorderIsSymmetric)
{
    // Four equal corners: the border is the same mirrored either way.
    UBufferDevice dev(0, 30, 20);
    URegion region(URect(0, 0, 30, 20));
    UPainter p(&dev, &dev, &region, 0, 0);
    URect rect(0, 0, 29, 19);
    p.PaintCornerRectBorder(&rect, 5, 5, 0x00FF00, 0xFFFFFF, UBorderProperty(), true, false);
    int drawn = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
        {
            drawn += dev.GetPixel(x, y) != 0;
            // The bounds 29 and 19 are the last column and row drawn, so mirroring maps x to 29 -
            // x and y to 19 - y.
            EXPECT_EQ(dev.GetPixel(x, y), dev.GetPixel(29 - x, y)) << x << "," << y;
            EXPECT_EQ(dev.GetPixel(x, y), dev.GetPixel(x, 19 - y)) << x << "," << y;
        }
    // With a radius of 5 the straight parts are 30 - 10 = 20 and 20 - 10 = 10 long, so the sides
    // alone give 60 pixels; more than that means the arcs were drawn too.
    EXPECT_GT(drawn, 2 * (20 + 10));
    EXPECT_EQ(dev.GetPixel(0, 0), 0u); // the corner is rounded off
    EXPECT_EQ(dev.GetPixel(15, 0), 0xFF00FF00u);
    EXPECT_EQ(dev.GetPixel(0, 10), 0xFF00FF00u);
}

TEST_F(PainterTest, DottedFrameSkipsEverySecondPixel)
{
    UBufferDevice dev(0, 20, 10);
    URegion region(URect(0, 0, 20, 10));
    UPainter p(&dev, &dev, &region, 0, 0);
    URect rect(0, 0, 20, 10);
    p.PaintDashedCornerRect(&rect, 0, 0, 0, false);
    // The dots are on the even columns. The colour 0 comes out as opaque black here, unlike after
    // SetPenColor.
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(dev.GetPixel(x, 0), x % 2 == 0 ? 0xFF000000u : 0u) << x;
    EXPECT_EQ(dev.GetPixel(5, 5), 0u);
    EXPECT_NE(dev.GetPixel(0, 2), 0u);
    EXPECT_NE(dev.GetPixel(19, 2), 0u);

    // Rounded: dots stay on the frame and in the region.
    UBufferDevice round(0, 20, 10);
    UPainter q(&round, &round, &region, 0, 0);
    URect inner(0, 0, 19, 9);
    q.PaintDashedCornerRect(&inner, 3, 3, 0x0000FF, true);
    int dots = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            if (round.GetPixel(x, y) != 0)
            {
                ++dots;
                EXPECT_EQ(round.GetPixel(x, y), 0xFF0000FFu);
                EXPECT_TRUE(x <= 3 || x >= 15 || y == 0 || y >= 8) << x << "," << y;
            }
    EXPECT_GT(dots, 15);
}

TEST_F(PainterTest, PathsNeedAVectorPainterAndDrawStraightAlpha)
{
    RecordingDevice dev;
    URegion region(URect(0, 0, 1, 1));
    UPainter noDevice(nullptr, nullptr, &region, 0, 0);
    EXPECT_FALSE(noDevice.StartWritePath(1, 0, 0));

    // A one-pixel-wide horizontal path through pixel centres on a
    // transparent target: the row it covers becomes the opaque pen colour,
    // whatever the paint region says.
    UBufferDevice target(0, 20, 10);
    UPainter p(&target, &target, &region, 2, 3);
    p.SetPenColor(0x3366CC);
    // The line width comes first, then the start point. A width of 2 about row 2 + 3 = 5 reaches
    // from 4 to 6 and covers rows 4 and 5 whole, so both are fully opaque.
    ASSERT_TRUE(p.StartWritePath(2, 1, 2));
    p.WriteLineTo(14, 2);
    p.EndWritePath();
    EXPECT_EQ(target.GetPixel(8, 4), 0xFF3366CCu);
    EXPECT_EQ(target.GetPixel(8, 5), 0xFF3366CCu);
    EXPECT_EQ(target.GetPixel(8, 7), 0u);
    EXPECT_EQ(target.GetPixel(0, 4), 0u);
}

// A polyline through the device's vector painter against cairo from
// Python drawing the same path, on an opaque and on a transparent target.
TEST_F(PainterTest, PathsMatchCairo)
{
    for (unsigned background : {0xFF204060u, 0u})
    {
        SCOPED_TRACE(background);
        ScopedTempDir dir;
        UBufferDevice dev(background, W, H);
        URegion region(URect(0, 0, 1, 1));
        UPainter p(&dev, &dev, &region, 1, 2);
        p.SetPenColor(0xCC3311);
        // The script below gets device coordinates with the origin 1, 2 already added: the start
        // 2, 1 is passed as 3,3 and the point 39, 18 as 40,20. Both sides must be changed
        // together.
        ASSERT_TRUE(p.StartWritePath(3, 2, 1));
        p.WriteLineTo(39, 18);
        p.WriteLineTo(9, 33);
        p.WriteLineTo(43, 36);
        p.EndWritePath();
        char bg[16];
        std::snprintf(bg, sizeof(bg), "%08X", background);
        const std::string out = dir.Path() + "/path.argb";
        ASSERT_EQ(RunProgram({"/usr/bin/python3", GuiFixture("painter/render_path_ref.py"), std::to_string(W),
                              std::to_string(H), bg, "CC3311", "3", "3,3", "40,20", "10,35", "44,38", out}),
                  0);
        const auto expected = ReadArgb(out);
        ASSERT_EQ(expected.size(), static_cast<size_t>(W * H));
        int differing = 0;
        for (int i = 0; i < W * H; ++i)
            differing += expected[i] != dev.GetBuffer()[i];
        EXPECT_EQ(differing, 0);
    }
}

// The clippers against a plain model: a row or column keeps the part in
// the box; a line keeps its points in the box (checked by walking it).
TEST(ClipperTest, SpansAndBoxes)
{
    const URect box(10, 20, 30, 40); // columns 10..29, rows 20..39
    struct Case
    {
        int a, b, at;
        bool ok;
        // The ends afterwards, which can have changed even when the answer is false: 31 to 50
        // becomes 31 to 29, an empty span. A row outside the box leaves them alone. Callers must
        // look at the answer before using the ends.
        int ea, eb;
    } rows[] = {{0, 100, 25, true, 10, 29}, {12, 15, 20, true, 12, 15}, {0, 100, 40, false, 0, 100},
                {0, 100, 19, false, 0, 100}, {31, 50, 30, false, 31, 29}, {0, 9, 30, false, 10, 9}};
    for (const auto& c : rows)
    {
        int a = c.a, b = c.b;
        EXPECT_EQ(cliphline(&box, &a, &b, c.at), c.ok);
        EXPECT_EQ(a, c.ea);
        EXPECT_EQ(b, c.eb);
    }
    int x = 15, y1 = 0, y2 = 100;
    EXPECT_TRUE(clipvline(&box, &x, &y1, &y2));
    EXPECT_EQ(y1, 20);
    EXPECT_EQ(y2, 39);
    x = 30;
    EXPECT_FALSE(clipvline(&box, &x, &y1, &y2));
    // The box's exclusive bounds 30 and 40 turn into the inclusive ends 29 and 39.
    int r[4] = {0, 0, 100, 100};
    EXPECT_TRUE(cliprect(&box, &r[0], &r[1], &r[2], &r[3]));
    EXPECT_EQ((std::vector<int>{r[0], r[1], r[2], r[3]}), (std::vector<int>{10, 20, 29, 39}));
    int s[4] = {50, 50, 60, 60};
    EXPECT_FALSE(cliprect(&box, &s[0], &s[1], &s[2], &s[3]));

    ScopedCaptureLog log;
    int u = 1, v = 2;
    EXPECT_FALSE(cliphline(nullptr, &u, &v, 0));
    EXPECT_FALSE(clipline(nullptr, &u, &v, &u, &v));
    EXPECT_EQ(u, 1);
    EXPECT_EQ(v, 2);
    EXPECT_EQ(log.AssertCount("clipping"), 2);
    // One bit per side: 1 for left, 2 for right, 4 for above and 8 for below. 5 is left of 10 and
    // 50 is below 39, which gives 1 | 8.
    EXPECT_EQ(encode(5, 50, 10, 20, 29, 39), 1 | 8);
    EXPECT_EQ(encode(30, 10, 10, 20, 29, 39), 2 | 4);
}

// An independent model: the line's points at integer steps along its
// major axis, kept where they fall in the box.
bool ModelVisible(const URect& box, int x1, int y1, int x2, int y2)
{
    // n steps make n + 1 points, both ends among them. From 0, 0 to 4, 2 the rows are 0, 1, 1, 2,
    // 2, as lround takes halves away from zero. For a single point n is 0, and the division below
    // must be avoided.
    const int n = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    for (int i = 0; i <= n; ++i)
    {
        const double t = n == 0 ? 0.0 : static_cast<double>(i) / n;
        const int x = static_cast<int>(std::lround(x1 + t * (x2 - x1)));
        const int y = static_cast<int>(std::lround(y1 + t * (y2 - y1)));
        if (box.PtInRect(x, y))
            return true;
    }
    return false;
}

TEST(ClipperTest, LinesAgreeWithAModelOfTheLine)
{
    const URect box(10, 20, 60, 70);
    srand(4117);
    int agreed = 0, total = 0;
    for (int i = 0; i < 2000; ++i)
    {
        // Columns -20 to 79 and rows -10 to 89 reach past the box on each side, so lines can
        // start, end or pass outside it anywhere.
        int x1 = rand() % 100 - 20, y1 = rand() % 100 - 10, x2 = rand() % 100 - 20, y2 = rand() % 100 - 10;
        const int ox1 = x1, oy1 = y1, ox2 = x2, oy2 = y2;
        const bool visible = clipline(&box, &x1, &y1, &x2, &y2);
        const bool model = ModelVisible(box, ox1, oy1, ox2, oy2);
        ++total;
        // Rounding differs only for lines that graze a corner pixel.
        agreed += visible == model;
        if (visible)
        {
            SCOPED_TRACE(std::to_string(ox1) + "," + std::to_string(oy1) + " " + std::to_string(ox2) + "," +
                         std::to_string(oy2));
            EXPECT_TRUE(box.PtInRect(x1, y1));
            EXPECT_TRUE(box.PtInRect(x2, y2));
            // The clipped ends stay near the original line.
            const long cross1 = static_cast<long>(ox2 - ox1) * (y1 - oy1) - static_cast<long>(oy2 - oy1) * (x1 - ox1);
            const double len = std::hypot(ox2 - ox1, oy2 - oy1);
            EXPECT_LE(std::abs(cross1) / std::max(len, 1.0), 1.5);
        }
    }
    EXPECT_GE(agreed, total * 99 / 100);
    int a = 0, b = 30, c = 5, d = 40; // wholly left
    EXPECT_FALSE(clipline(&box, &a, &b, &c, &d));
    int e = 15, f = 25, g = 50, h = 60; // inside: unchanged
    EXPECT_TRUE(clipline(&box, &e, &f, &g, &h));
    EXPECT_EQ((std::vector<int>{e, f, g, h}), (std::vector<int>{15, 25, 50, 60}));
}

// The scenes of make_painter_refs.py, drawn through the painter into an
// image device.
class PainterSceneTest : public ::testing::Test
{
protected:
    void Check(const std::string& name, const UImage& image)
    {
        EXPECT_EQ(DiffWithReference("painter", "make_painter_refs.py", name, image.Data(), W, H), 0)
            << "see " << TEST_BINARY_DIR << "/" << name << ".{actual,expected,diff}.png";
    }
    ScopedClipRectPool m_Pool{1024};
    UImage m_Image{W, H, nullptr, 0};
};

TEST_F(PainterSceneTest, ClippedFills)
{
    UImageDevice dev(&m_Image);
    // Columns 20 to 25 and, below them, rows 30 and 31 are gaps. With the origin 3, 4 the fill
    // covers device columns 3 to 19 and 26 to 43, and the top edge of the frame falls on row 31,
    // where nothing may be drawn.
    URegion region = RegionOf({URect(2, 2, 20, 30), URect(26, 2, 46, 30), URect(2, 32, 46, 38)});
    UPainter p(&dev, &dev, &region, 3, 4);
    p.SetBrushColor(0x336699);
    p.FillRectangle(0, 0, 40, 20);
    p.FillRectangle(5, 5, 4, 10);
    p.SetPenColor(0xCC0000);
    p.WriteHLine(-3, 60, 24);
    p.WriteVLine(10, -4, 40);
    p.SetPenColor(0x00AA00);
    p.WriteRectangle(1, 27, 38, 33);
    Check("clipped_fills", m_Image);
}

TEST_F(PainterSceneTest, BiasLines)
{
    UImageDevice dev(&m_Image);
    // Columns 30 to 33 are not in the region, so the long lines are cut in two there. Where lines
    // cross, the later one in the list stays on top.
    URegion region = RegionOf({URect(0, 0, 30, 40), URect(34, 0, 48, 40)});
    UPainter p(&dev, &dev, &region, 1, 1);
    const struct
    {
        int x1, y1, x2, y2;
        unsigned colour;
    } lines[] = {{0, 0, 40, 30, 0xFF0000},  {45, 2, 2, 37, 0x00FF00},  {5, 35, 20, 0, 0x0000FF},
                 {10, 10, 11, 38, 0xFFFF00}, {0, 20, 46, 21, 0x00FFFF}, {3, 3, 8, 8, 0xFF00FF}};
    for (const auto& l : lines)
    {
        p.SetPenColor(l.colour);
        p.WriteLine(l.x1, l.y1, l.x2, l.y2);
    }
    Check("bias_lines", m_Image);
}

TEST_F(PainterSceneTest, Gradients)
{
    UImageDevice dev(&m_Image);
    URegion region(URect(0, 0, W, H));
    UPainter p(&dev, &dev, &region, 0, 0);
    p.FillLinearGradientRect(2, 2, 45, 17, 0x102030, 0xF0E0D0, Horizontal);
    p.FillLinearGradientRect(2, 20, 45, 37, 0xFF0000, 0x0000FF, Vertical);
    Check("gradients", m_Image);
}

TEST_F(PainterSceneTest, Translucent)
{
    // The right half gets dark and light bands of four rows while the left half stays as the image
    // was made, so one scene tries the blending over different backgrounds.
    for (int y = 0; y < H; ++y)
        for (int x = 24; x < W; ++x)
            m_Image.Data()[y * W + x] = (y / 4) % 2 == 0 ? 0xFF204060u : 0xFFE0E0E0u;
    UImageDevice dev(&m_Image);
    // The two rectangles meet at row 6, within the translucent fill of rows 4 to 16. A row blended
    // twice or left out at the seam would show.
    URegion region = RegionOf({URect(0, 0, 40, 6), URect(0, 6, 48, 40)});
    UPainter p(&dev, &dev, &region, 0, 0);
    p.FillRectangle(8, 4, 32, 16, 0x80FF8000u);
    EXPECT_EQ(p.GetPenColor(), 0xFFFF8000u);
    p.SetPenColor(0x0000FF);
    // The lightness climbs from 0 at i = 0 over 124 at i = 22 to 255 at i = 45. The second ramp,
    // four rows lower, asks for the same values with the factor halving them.
    for (int i = 0; i < 46; ++i)
        p.WritePoint(i + 1, 26, i * 255 / 45);
    p.SetTransparencyFactor(0.5f);
    for (int i = 0; i < 46; ++i)
        p.WritePoint(i + 1, 30, i * 255 / 45);
    Check("translucent", m_Image);
}

TEST(PainterReferenceScriptTest, StoredReferencesAreWhatTheScriptDraws)
{
    ScopedTempDir dir;
    // Draws the references again and compares them with the stored files, so a script changed
    // without new files fails here.
    ASSERT_EQ(RunProgram({"/usr/bin/python3", GuiFixture("painter/make_painter_refs.py"), dir.Path()}), 0);
    for (const char* name : {"clipped_fills", "bias_lines", "gradients", "translucent"})
    {
        SCOPED_TRACE(name);
        const auto fresh = ReadArgb(dir.Path() + "/" + name + ".argb");
        EXPECT_EQ(fresh.size(), static_cast<size_t>(W * H));
        EXPECT_TRUE(fresh == ReadArgb(GuiFixture(std::string("painter/") + name + ".argb")));
    }
}
} // namespace

// A picture copied at an origin-relative place, clipped to the paint
// region; with a key colour its key-coloured pixels leave the target alone.
TEST_F(PainterTest, CopyPictureClipsAndSkipsTheKeyColour)
{
    const unsigned K = 0xFF00FF00u;
    const unsigned pixels[] = {0x11000001u, K, 0xFF000003u, 0x80000004u, //
                               K, K, 0xFF000007u, K,                       //
                               0xFF000009u, 0xFF00000Au, K, 0xFF00000Cu};
    const UImage picture(4, 3, pixels, IMG_RGB_ALPHA, 4);
    // Key 0 stands for no key, and the five pixels of colour K are copied like the others. With K
    // as the key those five leave the background.
    for (unsigned key : {0u, K})
    {
        SCOPED_TRACE(key);
        UBufferDevice dev(0xFF777777u, 10, 8);
        URegion region(URect(0, 0, 10, 8));
        region -= URect(5, 3, 6, 4); // one pixel the copy may not touch
        UPainter p(&dev, &dev, &region, 1, 1);
        p.CopyPicture(2, 1, &picture, key);
        p.CopyPicture(0, 0, nullptr, key);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x)
            {
                // The origin 1, 1 plus the place 2, 1 puts the picture's corner at 3, 2. The
                // excluded device pixel 5, 3 is then picture column 2, row 1, which does not have
                // the key colour, so the hole is tested with both keys.
                const int px = x - 3, py = y - 2;
                unsigned want = 0xFF777777u;
                if (px >= 0 && px < 4 && py >= 0 && py < 3 && !(x == 5 && y == 3) &&
                    (key == 0 || pixels[py * 4 + px] != key))
                    want = pixels[py * 4 + px];
                // Pixels arrive with their own alpha, 0x11000001 included: they are copied, not
                // blended with the grey.
                EXPECT_EQ(dev.GetPixel(x, y), want) << x << "," << y;
            }
    }
}
