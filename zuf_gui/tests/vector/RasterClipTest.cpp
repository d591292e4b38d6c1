// Lines and fills cut to the buffer before they are walked: whatever part
// of a line or an outline lies outside, the buffer gets exactly the pixels
// the whole walk would have set in it, and the pen hands it no pixel and no
// row outside. Curves that leave the raster's 16-bit coordinates are taken
// as their chords.

#include "U2DVectorAffine.h"
#include "U2DVectorPath.h"
#include "U2DVectorPathAttributes.h"
#include "U2DVectorPolygon.h"
#include "U2DVectorRenderBase.h"
#include "U2DVectorRenderBuffer.h"
#include "U2DVectorRenderContext.h"
#include "U2DVectorRenderExport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr int kClipSide = 24;
using ClipPixel = std::pair<int, int>;

// A buffer that counts the single pixels and the row runs the pen hands it.
class ClipCountingBuffer : public U2DVectorRenderBuffer
{
public:
    using U2DVectorRenderBuffer::U2DVectorRenderBuffer;
    void SetPixel(int x, int y, const uint32_t* colour) override
    {
        ++writes;
        U2DVectorRenderBuffer::SetPixel(x, y, colour);
    }
    int64_t writes = 0;
    std::set<int> runRows;
    int64_t runs = 0;

protected:
    void SetRowPixels(int x, int y, int count, const uint32_t* colour) override
    {
        ++runs;
        runRows.insert(y);
        U2DVectorRenderBuffer::SetRowPixels(x, y, count, colour);
    }
};

// The pixels a line paints into a buffer of kClipSide x kClipSide, and the
// single pixels it was handed.
std::set<ClipPixel> ClipPainted(int x0, int y0, int x1, int y1, int64_t* writes = nullptr)
{
    std::vector<uint32_t> pixels(kClipSide * kClipSide, 0);
    ClipCountingBuffer buffer(pixels.data(), kClipSide, kClipSide);
    U2DVectorRenderBase pen(&buffer);
    const uint32_t colour = 0xFF405060;
    pen.SetColor(&colour);
    pen.DrawLine(int16_t(x0), int16_t(y0), int16_t(x1), int16_t(y1));
    if (writes != nullptr)
        *writes = buffer.writes;
    std::set<ClipPixel> out;
    for (int y = 0; y < kClipSide; ++y)
        for (int x = 0; x < kClipSide; ++x)
            if (pixels[size_t(y) * kClipSide + size_t(x)] != 0)
                out.insert({x, y});
    return out;
}

// A target that takes writes anywhere, so the pen walks every pixel of the
// line and the fill every row, and keeps those that fall on the buffer's
// square.
class ClipWholeWalkTarget : public U2DVectorRenderExport
{
public:
    void Clear() override { pixels.clear(); }
    void SetPixel(int x, int y, const uint32_t*) override
    {
        ++writes;
        if (x >= 0 && x < kClipSide && y >= 0 && y < kClipSide)
            pixels.insert({x, y});
    }
    std::set<ClipPixel> pixels;
    int64_t writes = 0;

protected:
    // Every row run arrives whole; only its pixels on the square are kept.
    void SetRowPixels(int x, int y, int count, const uint32_t*) override
    {
        if (y < 0 || y >= kClipSide)
            return;
        for (int i = std::max(x, 0); i < std::min(x + count, kClipSide); ++i)
            pixels.insert({i, y});
    }
};

std::set<ClipPixel> ClipWholeWalk(int x0, int y0, int x1, int y1, int64_t* writes = nullptr)
{
    ClipWholeWalkTarget target;
    U2DVectorRenderBase pen(&target);
    pen.DrawLine(int16_t(x0), int16_t(y0), int16_t(x1), int16_t(y1));
    if (writes != nullptr)
        *writes = target.writes;
    return target.pixels;
}

// The part of the line from (x0, y0) to (x1, y1) that can reach the square,
// given by two of its own grid points: the walk meets every point (x0, y0)
// + t (dx, dy) / g exactly, g the greatest common divisor of dx and dy, and
// between two of them it sets the pixels a line between them would. The
// ends are the first and last such points near the square, one step out.
void ClipVisibleEnds(int x0, int y0, int x1, int y1, int& vx0, int& vy0, int& vx1, int& vy1)
{
    const int g = std::gcd(x1 - x0, y1 - y0);
    const int ux = (x1 - x0) / g, uy = (y1 - y0) / g;
    const int reach = std::max(std::abs(ux), std::abs(uy)) + 1;
    int first = -1, last = -1;
    for (int t = 0; t <= g; ++t)
    {
        const int x = x0 + t * ux, y = y0 + t * uy;
        if (x >= -reach && x < kClipSide + reach && y >= -reach && y < kClipSide + reach)
        {
            if (first < 0)
                first = t;
            last = t;
        }
    }
    ASSERT_GE(first, 0) << "the line passes the square";
    first = std::max(first - 1, 0);
    last = std::min(last + 1, g);
    vx0 = x0 + first * ux;
    vy0 = y0 + first * uy;
    vx1 = x0 + last * ux;
    vy1 = y0 + last * uy;
}
} // namespace

TEST(VectorRasterClipTest, ALineFromFarOutsidePaintsWhatItsVisiblePartPaints)
{
    const struct
    {
        const char* name;
        int x0, y0, x1, y1;
    } cases[] = {
        {"flat across", -30000, -9990, 30000, 10010},
        {"flat across, given backwards", 30000, 10010, -30000, -9990},
        {"flat falling", -32000, 16010, 32000, -15990},
        {"steep across", -9993, -30000, 10007, 30000},
        {"steep rising from below", 10007, 30000, -9993, -30000},
        {"steep falling", 16010, -32000, -15990, 32000},
        {"diagonal", -20000, -20000, 20000, 20000},
        {"anti-diagonal through a corner", -20000, 20023, 20023, -20000},
        {"from far out to inside", -29990, -14990, 10, 10},
        {"from inside to far out", 12, 3, 32012, 8003},
        {"steep from inside to far out", 7, 20, -7993, -31980},
        {"past the square", -30000, -20000, 30000, -19000},
        {"vertical down", 9, -32000, 9, 32000},
        {"vertical up", 15, 32000, 15, -32000},
        {"vertical beside", -3, -32000, -3, 32000},
        {"horizontal", -32000, 4, 32000, 4},
        {"horizontal backwards", 32000, 20, -32000, 20},
    };
    for (const auto& c : cases)
    {
        int64_t writes = 0, wholeWrites = 0;
        const std::set<ClipPixel> painted = ClipPainted(c.x0, c.y0, c.x1, c.y1, &writes);
        EXPECT_EQ(painted, ClipWholeWalk(c.x0, c.y0, c.x1, c.y1, &wholeWrites)) << c.name;
        if (c.y0 == c.y1)
            continue; // a row is set at once, not pixel by pixel
        EXPECT_GT(wholeWrites, 10000) << c.name;
        EXPECT_EQ(writes, int64_t(painted.size())) << c.name;
        if (c.x0 == c.x1)
            continue;
        if (std::string(c.name) == "past the square")
        {
            EXPECT_TRUE(painted.empty());
            continue;
        }
        EXPECT_FALSE(painted.empty()) << c.name;
        int vx0 = 0, vy0 = 0, vx1 = 0, vy1 = 0;
        ClipVisibleEnds(c.x0, c.y0, c.x1, c.y1, vx0, vy0, vx1, vy1);
        ASSERT_LT(std::max(std::abs(vx1 - vx0), std::abs(vy1 - vy0)), 200) << c.name;
        EXPECT_EQ(painted, ClipPainted(vx0, vy0, vx1, vy1)) << c.name;
    }
}

// Random lines through and past the square, their ends anywhere in the
// 16-bit range: the cut walk sets what the whole walk sets there, and every
// step it takes lands inside.
TEST(VectorRasterClipTest, RandomLinesPaintWhatTheWholeWalkPaints)
{
    std::mt19937 random(4409);
    std::uniform_int_distribution<int> anywhere(-32768, 32767), near(-30, kClipSide + 30), inside(0, kClipSide - 1);
    int crossing = 0;
    for (int round = 0; round < 300; ++round)
    {
        int x0 = anywhere(random), y0 = anywhere(random), x1 = anywhere(random), y1 = anywhere(random);
        if (round % 3 == 1)
        {
            x0 = near(random);
            y0 = near(random);
        }
        else if (round % 3 == 2)
        {
            // Through a point of the square, one end on each side of it.
            const int px = inside(random), py = inside(random);
            const int dx = anywhere(random) / 2, dy = anywhere(random) / 2;
            x0 = px - dx;
            y0 = py - dy;
            x1 = px + dx;
            y1 = py + dy;
        }
        const std::set<ClipPixel> whole = ClipWholeWalk(x0, y0, x1, y1);
        crossing += whole.empty() ? 0 : 1;
        int64_t writes = 0;
        ASSERT_EQ(ClipPainted(x0, y0, x1, y1, &writes), whole) << x0 << "," << y0 << " -> " << x1 << "," << y1;
        if (y0 != y1)
        {
            ASSERT_EQ(writes, int64_t(whole.size())) << x0 << "," << y0 << " -> " << x1 << "," << y1;
        }
    }
    EXPECT_GE(crossing, 100);
}

// Outlines reaching far above and below the buffer: the fill sets what the
// fill of every row sets in the buffer, and hands it only its own rows.
TEST(VectorRasterClipTest, AFillScansOnlyTheRowsOfTheBuffer)
{
    std::vector<std::vector<U2DVectorPolygon::Point>> outlines = {
        {{-20000, -30000}, {30000, 12}, {-5, 32000}},
        {{3, -32000}, {20, -32000}, {20, 32000}, {3, 32000}},
    };
    // A zig-zag of 40 points: many edges, each row met by few of them.
    std::vector<U2DVectorPolygon::Point> zigzag;
    for (int i = 0; i < 20; ++i)
        zigzag.push_back({int16_t(i % 2 == 0 ? -4 : 9), int16_t(-30000 + i * 3000)});
    for (int i = 19; i >= 0; --i)
        zigzag.push_back({int16_t(i % 2 == 0 ? 30 : 14), int16_t(-29000 + i * 3000)});
    outlines.push_back(zigzag);
    for (size_t i = 0; i < outlines.size(); ++i)
    {
        ClipWholeWalkTarget whole;
        U2DVectorRenderBase wholePen(&whole);
        U2DVectorPolygon(outlines[i]).Fill(wholePen);
        ASSERT_FALSE(whole.pixels.empty()) << i;

        std::vector<uint32_t> pixels(kClipSide * kClipSide, 0);
        ClipCountingBuffer buffer(pixels.data(), kClipSide, kClipSide);
        U2DVectorRenderBase pen(&buffer);
        const uint32_t colour = 0xFF102030;
        pen.SetColor(&colour);
        U2DVectorPolygon(outlines[i]).Fill(pen);
        std::set<ClipPixel> painted;
        for (int y = 0; y < kClipSide; ++y)
            for (int x = 0; x < kClipSide; ++x)
                if (pixels[size_t(y) * kClipSide + size_t(x)] != 0)
                    painted.insert({x, y});
        EXPECT_EQ(painted, whole.pixels) << i;
        ASSERT_FALSE(buffer.runRows.empty()) << i;
        EXPECT_GE(*buffer.runRows.begin(), 0) << i;
        EXPECT_LT(*buffer.runRows.rbegin(), kClipSide) << i;
        EXPECT_LE(buffer.runs + buffer.writes, 4 * kClipSide) << i;
    }
}

namespace
{
// A path from (0, 0) through one curve (three records: cubic, two:
// quadratic) and a line on to (20, 20).
U2DVectorPath ClipCurvePath(const std::vector<std::pair<double, double>>& records)
{
    U2DVectorPath path;
    path.Append(0, 0, PathMoveTo);
    const uint16_t command = records.size() == 3 ? PathCubicTo : PathQuadTo;
    for (const auto& [x, y] : records)
        path.Append(x, y, command);
    path.Append(20, 20, PathLineTo);
    path.Append(0, 0, PathStop);
    return path;
}

// The pixels a path's fill and stroke set in a kClipSide square.
std::vector<uint32_t> ClipRendered(const U2DVectorPath& path, const U2DVectorAffine& transform)
{
    std::vector<uint32_t> pixels(kClipSide * kClipSide, 0);
    U2DVectorRenderBuffer buffer(pixels.data(), kClipSide, kClipSide);
    U2DVectorRenderBase pen(&buffer);
    U2DVectorRenderContext context(&pen);
    U2DVectorPathAttributes attributes;
    attributes.fill = attributes.stroke = true;
    attributes.fillColour = 0xFF203040;
    attributes.strokeColour = 0xFF8090A0;
    attributes.transform = transform;
    context.RenderPath(path, attributes);
    return pixels;
}
} // namespace

// A curve with a control point outside the 16-bit coordinates, once
// transformed, is its chord, in the flattened path and in the pixels; one
// inside them is followed as before.
TEST(VectorRasterClipTest, ACurveLeavingTheRasterCoordinatesIsItsChord)
{
    const struct
    {
        const char* name;
        std::vector<std::pair<double, double>> records;
        U2DVectorAffine transform;
        bool chord;
    } cases[] = {
        {"cubic inside", {{30000, -30000}, {-30000, 30000}, {12, 3}}, {}, false},
        {"cubic past the right", {{32768, -30000}, {-30000, 30000}, {12, 3}}, {}, true},
        {"cubic at 3e13", {{3e13, 6}, {-3e13, 1}, {2, 2}}, {}, true},
        {"cubic brought inside", {{60000, -60000}, {-60000, 60000}, {24, 6}}, {0.5, 0, 0, 0.5, 0, 0}, false},
        {"cubic moved outside", {{30000, -30000}, {-30000, 30000}, {12, 3}}, {1, 0, 0, 1, 0, 2800}, true},
        {"quadratic inside", {{-32768, 32767}, {9, 14}}, {}, false},
        {"quadratic past the top", {{5, -32769}, {9, 14}}, {}, true},
        {"quadratic not a number", {{NAN, 4}, {9, 14}}, {}, true},
    };
    for (const auto& c : cases)
    {
        const U2DVectorPath path = ClipCurvePath(c.records);
        U2DVectorRenderContext context(nullptr);
        context.Flatten(path, c.transform);
        const U2DVectorPath& flat = context.Flattened();
        // move, the curve's points, the line
        if (c.chord)
        {
            ASSERT_EQ(flat.VertexCount(), 3u) << c.name;
            double x = c.records.back().first, y = c.records.back().second;
            c.transform.Transform(x, y);
            EXPECT_EQ(flat.VertexAt(1).x, x) << c.name;
            EXPECT_EQ(flat.VertexAt(1).y, y) << c.name;
            EXPECT_EQ(flat.VertexAt(1).command, PathLineTo) << c.name;
            // The same pixels as the path with a line in the curve's place.
            U2DVectorPath line;
            line.Append(0, 0, PathMoveTo);
            line.Append(c.records.back().first, c.records.back().second, PathLineTo);
            line.Append(20, 20, PathLineTo);
            line.Append(0, 0, PathStop);
            EXPECT_EQ(ClipRendered(path, c.transform), ClipRendered(line, c.transform)) << c.name;
        }
        else
            EXPECT_GT(flat.VertexCount(), 10u) << c.name;
    }
}

// A path of many curves at 1e9 flattens to one point for each.
TEST(VectorRasterClipTest, CurvesFarOutsideFlattenToTheirEnds)
{
    U2DVectorPath path;
    path.Append(0, 0, PathMoveTo);
    for (int i = 0; i < 300; ++i)
    {
        path.Append((i % 9 + 1) * 1e9, (i % 7 + 1) * 1e9, PathCubicTo);
        path.Append(-(i % 5 + 1) * 1e9, (i % 3 + 1) * 1e8, PathCubicTo);
        path.Append(i % 20, (i * 7) % 20, PathCubicTo);
    }
    U2DVectorRenderContext context(nullptr);
    context.Flatten(path, U2DVectorAffine());
    EXPECT_EQ(context.Flattened().VertexCount(), 301u);
}
