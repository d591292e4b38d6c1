// The vector-flow angle gauge, painted into a picture: ring, reference
// line, arrow and its head.

#include "KernelTestSupport.h"
#include "PaintedPixels.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "UVectorFlowAngleWidget.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
constexpr unsigned kArc = 0xFFFF0000;
constexpr unsigned kLine = 0xFF00FF00;
constexpr int kSize = 200;

class VectorFlowAngleWidgetTest : public MainTaskTest
{
protected:
    // The gauge at (0, 0), centre (100, 100), ring radius 30, lines 2 wide.
    std::vector<uint32_t> Paint(int endX, int endY)
    {
        UVectorFlowAngleWidget widget(nullptr, 0, 0, 0, kSize, kSize);
        widget.SetArcRadius(30);
        widget.SetArcColor(kArc);
        widget.SetLineColor(kLine);
        widget.SetLineEndPoint(endX, endY);
        return PaintedPixels(widget, kSize, kSize);
    }
    // Whether the pixel is mostly the colour's channel (anti-aliasing
    // leaves partial coverage at the edges).
    static bool Mostly(const std::vector<uint32_t>& pixels, int x, int y, unsigned colour)
    {
        const uint32_t p = pixels[static_cast<size_t>(y) * kSize + x];
        if ((p >> 24) < 0x80)
            return false;
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF;
        return colour == kArc ? r > 0x80 && g < 0x40 : g > 0x80 && r < 0x40;
    }
    // Pictures take their pixels from the pools.
    ScopedClipRectPool m_pools{16384};
    static bool Clear(const std::vector<uint32_t>& pixels, int x, int y)
    {
        return (pixels[static_cast<size_t>(y) * kSize + x] >> 24) == 0;
    }
};

TEST_F(VectorFlowAngleWidgetTest, RingAndReferenceLine)
{
    const auto pixels = Paint(0, 0);
    // The ring's radius is the arc radius plus the line width.
    EXPECT_TRUE(Mostly(pixels, 100, 100 - 32, kArc));
    EXPECT_TRUE(Mostly(pixels, 100 - 32, 100, kArc));
    EXPECT_TRUE(Mostly(pixels, 100, 100 + 32, kArc));
    EXPECT_TRUE(Clear(pixels, 100, 100 - 20));
    // The reference line runs right from the centre for the arc radius.
    EXPECT_TRUE(Mostly(pixels, 115, 100, kLine));
    EXPECT_TRUE(Clear(pixels, 100 + 36, 100));
}

// With the end point at the centre the arrow has angle 0; its head lines
// come from (cx - 9, cy - 5) and (cx - 9, cy + 4).
TEST_F(VectorFlowAngleWidgetTest, ArrowHeadOfAZeroArrow)
{
    const auto pixels = Paint(0, 0);
    EXPECT_TRUE(Mostly(pixels, 91, 95, kLine));
    EXPECT_TRUE(Mostly(pixels, 91, 104, kLine));
    // Half-way along each head line.
    EXPECT_TRUE(Mostly(pixels, 95, 97, kLine));
    EXPECT_TRUE(Mostly(pixels, 95, 102, kLine));
    // Nothing left of the head's ends nor on the other side of the centre.
    EXPECT_TRUE(Clear(pixels, 86, 100));
    EXPECT_TRUE(Clear(pixels, 100, 88));
}

// y points down: (0, 50) is an arrow straight down, +90 degrees.
TEST_F(VectorFlowAngleWidgetTest, ArrowStraightDown)
{
    const auto pixels = Paint(0, 50);
    EXPECT_TRUE(Mostly(pixels, 100, 140, kLine));
    EXPECT_TRUE(Mostly(pixels, 100, 149, kLine));
    // The head lines start 9 above the tip, 5 to the left and 4 to the right.
    EXPECT_TRUE(Mostly(pixels, 95, 141, kLine));
    EXPECT_TRUE(Mostly(pixels, 104, 141, kLine));
    EXPECT_TRUE(Clear(pixels, 100, 160));
    EXPECT_TRUE(Clear(pixels, 100, 60));
}

TEST_F(VectorFlowAngleWidgetTest, RadiusOutsideTheWidgetIsReportedAndKept)
{
    struct Case
    {
        int radius;
        size_t reports;
    };
    const Case cases[] = {{0, 1}, {-3, 1}, {1, 0}, {49, 0}, {50, 1}, {70, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.radius);
        UVectorFlowAngleWidget widget(nullptr, 0, 0, 0, 100, 120);
        ScopedAssertRecorder asserts;
        widget.SetArcRadius(c.radius);
        EXPECT_EQ(asserts.Count(), c.reports);
        if (c.reports > 0)
        {
            EXPECT_EQ(asserts.Reported()[0], "radius > 0 && radius < min_size/2");
        }
    }
}
} // namespace
