/*
 * Checks the engine's stages one by one: smoothing and cost images, the windowed path search,
 * reading a path back, edge snapping, and the point helpers for straight segments, smoothing and
 * resampling. LoadImage fills the cost grids, SearchPaths turns them into a direction grid around
 * a seed, and TracePathBack follows those directions from an end point, so the path tests call
 * them in that order. TracePathBack also needs a non-empty m_output. Uniform images make the
 * expected costs computable by hand, while step and disc images give a known edge.
 */
#include "KeenTraceTestSupport.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

namespace
{
// The number of moves between two pixels when a diagonal move counts the same as a straight one,
// which is how the search prices its steps on a flat image.
int32_t Chebyshev(const Point& a, const Point& b)
{
    return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

// The committed contour only has to be non-empty for a path to be read.
void CommitOnePoint(LiveWireEngine* e)
{
    e->m_output.push_back(Point(1, 1));
}
} // namespace

TEST(LiveWireEngineTest, CostImagesMatchNumPyComputation)
{
    ScopedLiveWireEngine engine;
    std::ifstream in(std::string(TEST_DATA_DIR) + "/keentrace/cost_images.txt");
    ASSERT_TRUE(in.good());
    int32_t w = 0;
    int32_t h = 0;
    in >> w >> h;
    std::vector<uint8_t> px(static_cast<size_t>(w) * h);
    // Values are read through an int because streaming straight into a uint8_t would take one
    // character, not a number.
    for (uint8_t& p : px)
    {
        int v = 0;
        in >> v;
        p = static_cast<uint8_t>(v);
    }
    ASSERT_TRUE(engine->LoadImage(px.data(), w, h));
    // The order must follow the blocks in the data file: each is a label followed by w * h values,
    // row by row.
    const std::pair<const char*, const LiveWireGrid<float>*> grids[] = {
        {"gx", &engine->m_gradX},   {"gy", &engine->m_gradY},     {"mag", &engine->m_gradMag},
        {"lap", &engine->m_laplaceTerm}, {"cost", &engine->m_localCost},
    };
    for (const auto& [name, grid] : grids)
    {
        std::string label;
        in >> label;
        // A wrong label means the reader has lost its place, so the test stops here and does not
        // compare values from another grid.
        ASSERT_EQ(label, name);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
            {
                double expected = 0.0;
                in >> expected;
                EXPECT_NEAR(grid->At(x, y), expected, 1e-5) << name << " at " << x << "," << y;
            }
    }
}

TEST(LiveWireEngineTest, UniformImageCostsAreFlat)
{
    ScopedLiveWireEngine engine;
    const auto px = UniformImage(12, 8, 77);
    ASSERT_TRUE(engine->LoadImage(px.data(), 12, 8));
    for (float c : engine->m_localCost.cells)
        EXPECT_FLOAT_EQ(c, 0.99f);
    for (float l : engine->m_laplaceTerm.cells)
        EXPECT_EQ(l, 0.0f);
}

TEST(LiveWireEngineTest, GaussianKernelIsNormalisedAndShaped)
{
    std::vector<double> k;
    LiveWireEngine::MakeGaussianKernel(k, 3, 1.0);
    ASSERT_EQ(k.size(), 9u);
    double sum = 0.0;
    for (double v : k)
        sum += v;
    EXPECT_NEAR(sum, 1.0, 1e-12);
    // Index 4 is the centre, 1 a side neighbour at squared distance 1, and 0 a corner at squared
    // distance 2. With sigma 1 the ratios are exp(1/2) and exp(2/2).
    EXPECT_NEAR(k[4] / k[1], std::exp(0.5), 1e-12);
    EXPECT_NEAR(k[4] / k[0], std::exp(1.0), 1e-12);
    EXPECT_DOUBLE_EQ(k[0], k[8]);
}

TEST(LiveWireEngineTest, SmoothingKeepsBorderPixelsAndTruncatesProducts)
{
    // 100 x weights of sigma 1: centre 20.42, sides 12.38, corners 7.51,
    // each truncated before adding: 20 + 4 x 12 + 4 x 7 = 96.
    const int32_t w = 6;
    const int32_t h = 5;
    std::vector<uint8_t> px = UniformImage(w, h, 100);
    // Odd values on the border show that those pixels are copied and not smoothed. They lie
    // outside the 3 x 3 neighbourhood of (2, 2), so that pixel still gives 96.
    px[0] = 9;                 // a corner
    px[w - 1] = 33;            // last column of row 0
    px[(h - 1) * w + 2] = 250; // last row
    std::vector<uint8_t> out;
    ASSERT_TRUE(LiveWireEngine::SmoothImage(px.data(), w, h, out));
    ASSERT_EQ(out.size(), px.size());
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
        {
            const size_t i = static_cast<size_t>(y) * w + x;
            const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            if (border)
            {
                EXPECT_EQ(out[i], px[i]) << x << "," << y;
            }
        }
    EXPECT_EQ(out[2 * w + 2], 96);
    // The corner's product falls from 7 to 9 * 0.0751 = 0.68, truncated to 0, so the sum is 96 - 7
    // + 0 = 89.
    EXPECT_EQ(out[1 * w + 1], 96 - 7 + static_cast<int>(9 * 0.0751136)); // corner 9 replaces a 100
}

TEST(LiveWireEngineTest, BadImagesLoadNothing)
{
    ScopedLiveWireEngine engine;
    // A valid image goes in first, so the loop can show that a refused load leaves the old 4 x 3
    // image in place.
    const auto good = UniformImage(4, 3, 10);
    ASSERT_TRUE(engine->LoadImage(good.data(), 4, 3));
    struct Case
    {
        const uint8_t* px;
        int32_t w;
        int32_t h;
    } cases[] = {
        {nullptr, 4, 3},
        {good.data(), 0, 3},
        {good.data(), 4, -1},
        {good.data(), std::numeric_limits<int32_t>::max(), 3},
    };
    for (const Case& c : cases)
    {
        ScopedAssertRecorder asserts;
        std::vector<uint8_t> out;
        EXPECT_FALSE(LiveWireEngine::SmoothImage(c.px, c.w, c.h, out));
        EXPECT_TRUE(out.empty());
        EXPECT_FALSE(engine->LoadImage(c.px, c.w, c.h));
        // One assert comes from SmoothImage and one from LoadImage.
        EXPECT_EQ(asserts.Count(), 2u);
        EXPECT_EQ(engine->m_image.width, 4);
        EXPECT_EQ(engine->m_image.height, 3);
    }
}

TEST(LiveWireEngineTest, ResetKeepingImagesKeepsSearchGrids)
{
    ScopedLiveWireEngine engine;
    const auto px = UniformImage(10, 10, 50);
    ASSERT_TRUE(engine->LoadImage(px.data(), 10, 10));
    // A half window of 100 covers the whole image, so (6, 6), a neighbour of the seed, gets a
    // direction. It serves below as the mark of a kept or cleared search grid.
    engine->SearchPaths(Point(5, 5), 100, engine->m_state, engine->m_pathCost, engine->m_direction);
    engine->m_output.push_back(Point(5, 5));
    engine->m_closed = true;
    engine->ResetTracing(true);
    EXPECT_TRUE(engine->m_output.empty());
    EXPECT_FALSE(engine->m_closed);
    EXPECT_EQ(engine->m_refitFrom, 10);
    EXPECT_NE(engine->m_direction.At(6, 6), kNoDirection);
    engine->ResetTracing(false);
    EXPECT_EQ(engine->m_direction.At(6, 6), kNoDirection);
    // Even the full reset leaves the cost image alone, so a new search can run without loading the
    // image again.
    EXPECT_FLOAT_EQ(engine->m_localCost.At(3, 3), 0.99f);
}

TEST(LiveWireEngineTest, SearchFromCornerReachesTheWindowAtChebyshevCost)
{
    ScopedLiveWireEngine engine;
    const auto px = UniformImage(20, 20, 50);
    ASSERT_TRUE(engine->LoadImage(px.data(), 20, 20));
    engine->SearchPaths(Point(0, 0), 8, engine->m_state, engine->m_pathCost, engine->m_direction);
    for (int32_t x = 0; x < 20; ++x)
        for (int32_t y = 0; y < 20; ++y)
        {
            // The window is half open: from seed 0 with half window 8 it covers 0 to 7. Cell (3,
            // 7), for example, is seven steps away and costs 7 * 0.99 = 6.93.
            if (x < 8 && y < 8)
            {
                // Diagonal and straight steps cost the same.
                EXPECT_NEAR(engine->m_pathCost.At(x, y), 0.99f * Chebyshev(Point(x, y), Point(0, 0)), 1e-4);
                EXPECT_EQ(engine->m_state.At(x, y), 1);
            }
            else
            {
                EXPECT_EQ(engine->m_direction.At(x, y), kNoDirection) << x << "," << y;
            }
        }
    // The seed has a cost of zero but no direction, which is what ends a walk back along the path.
    EXPECT_EQ(engine->m_direction.At(0, 0), kNoDirection);
}

TEST(LiveWireEngineTest, DirectedSearchPricesStepsByFixedOffsetOnFlatImage)
{
    ScopedLiveWireEngine engine;
    const auto px = UniformImage(10, 10, 50);
    ASSERT_TRUE(engine->LoadImage(px.data(), 10, 10));
    engine->SearchPathsDirected(Point(2, 2), 50, Point(3, 4), engine->m_state, engine->m_pathCost,
                                engine->m_direction);
    // A flat image has no gradient, so the projection on the direction is 0 and each step costs 1
    // / (0.1 * 363 + 1) = 1 / 37.3. Three steps cost about 0.080.
    EXPECT_NEAR(engine->m_pathCost.At(5, 2), 3.0 / (0.1 * 363.0 + 1.0), 1e-5);
    // A zero vector gives no direction to project on, so the search falls back to the local cost
    // of 0.99 per step.
    engine->SearchPathsDirected(Point(2, 2), 50, Point(0, 0), engine->m_state, engine->m_pathCost,
                                engine->m_direction);
    EXPECT_NEAR(engine->m_pathCost.At(5, 2), 3 * 0.99, 1e-5);
}

TEST(LiveWireEngineTest, TracePathBackRecordsEveryStepthPixelFromTheEnd)
{
    ScopedLiveWireEngine engine;
    const auto px = UniformImage(20, 20, 50);
    ASSERT_TRUE(engine->LoadImage(px.data(), 20, 20));
    const Point seed(0, 0);
    engine->SearchPaths(seed, 100, engine->m_state, engine->m_pathCost, engine->m_direction);
    const Point end(7, 0);
    EXPECT_TRUE(engine->TracePathBack(end, 1, engine->m_direction).empty()) << "no committed contour yet";
    CommitOnePoint(engine.operator->());
    // Pixels are counted from the end and the seed itself is left out. With step 3 the walk from
    // distance 7 records 7, 4 and 1; with step 7 the next pixel would be the seed, so 7 stands
    // alone. The list runs from the seed outwards.
    struct Case
    {
        int32_t step;
        std::vector<int32_t> distances; // from the seed, queue order
    } cases[] = {
        {1, {1, 2, 3, 4, 5, 6, 7}},
        {3, {1, 4, 7}},
        {7, {7}},
        {10, {7}},
    };
    for (const Case& c : cases)
    {
        const std::vector<Point> path = engine->TracePathBack(end, c.step, engine->m_direction);
        ASSERT_EQ(path.size(), c.distances.size()) << "step " << c.step;
        // Distances are compared and not coordinates, because equal costs allow several shortest
        // paths to the same end.
        for (size_t i = 0; i < path.size(); ++i)
            EXPECT_EQ(Chebyshev(path[i], seed), c.distances[i]) << "step " << c.step;
        EXPECT_EQ(path.back(), end);
        // The buffer holds the same points in walking order, end first, so it is the reverse of
        // the returned list.
        engine->TracePathBackToBuffer(end, c.step, engine->m_direction);
        std::vector<Point> reversed(path.rbegin(), path.rend());
        EXPECT_EQ(engine->m_pathBuffer, reversed) << "step " << c.step;
    }
    // Neither end has a path: the seed has no direction, and (20, 0) lies one column outside the
    // image.
    EXPECT_TRUE(engine->TracePathBack(seed, 1, engine->m_direction).empty());
    EXPECT_TRUE(engine->TracePathBack(Point(20, 0), 1, engine->m_direction).empty());
}

TEST(LiveWireEngineTest, PathLongerThanTheBufferIsDeliveredWhole)
{
    ScopedLiveWireEngine engine;
    const auto px = UniformImage(700, 3, 50);
    ASSERT_TRUE(engine->LoadImage(px.data(), 700, 3));
    engine->SearchPaths(Point(0, 1), 700, engine->m_state, engine->m_pathCost, engine->m_direction);
    CommitOnePoint(engine.operator->());
    engine->TracePathBackToBuffer(Point(650, 1), 1, engine->m_direction);
    // The path covers columns 1 to 650. The seed in column 0 is not part of it, so the last entry
    // is a neighbour of the seed.
    ASSERT_EQ(engine->m_pathBuffer.size(), 650u);
    EXPECT_EQ(engine->m_pathBuffer.front(), Point(650, 1));
    EXPECT_EQ(Chebyshev(engine->m_pathBuffer.back(), Point(0, 1)), 1);
}

TEST(LiveWireEngineTest, PathBetweenTwoEdgePointsFollowsTheDiscBoundary)
{
    ScopedLiveWireEngine engine;
    const double cx = 50;
    const double cy = 50;
    const double r = 30;
    const auto px = EllipseImage(100, 100, cx, cy, r, r);
    ASSERT_TRUE(engine->LoadImage(px.data(), 100, 100));
    const Point seed(static_cast<int32_t>(cx + r), static_cast<int32_t>(cy));
    const Point end(static_cast<int32_t>(cx), static_cast<int32_t>(cy + r));
    engine->SearchPaths(seed, 100, engine->m_state, engine->m_pathCost, engine->m_direction);
    CommitOnePoint(engine.operator->());
    const std::vector<Point> path = engine->TracePathBack(end, 1, engine->m_direction);
    // The straight diagonal from (80, 50) to (50, 80) would take exactly 30 steps, so a longer
    // path has gone round. The diagonal's middle lies only about 21 from the centre and would fail
    // the radius check too.
    ASSERT_GT(path.size(), 30u);
    for (const Point& p : path)
        EXPECT_NEAR(std::hypot(p.x - cx, p.y - cy), r, 2.0) << p.x << "," << p.y;
}

TEST(LiveWireEngineTest, SnapFindsEdgesInsideTheHalfOpenWindow)
{
    // With the click in column 20 and a half window of 4, columns 16 to 23 are searched. Offsets
    // -4 and 3 land on the first and last of them; -5 (column 15) and 4 (column 24) fall just
    // outside, and the click comes back unchanged.
    struct Case
    {
        int32_t offset; // edge column relative to the click
        bool found;
    } cases[] = {{-4, true}, {-5, false}, {3, true}, {4, false}, {0, true}};
    for (const Case& c : cases)
    {
        ScopedLiveWireEngine engine;
        const int32_t w = 40;
        std::vector<uint8_t> px = UniformImage(w, 40, 20);
        // The forward difference puts the edge's strength on column 20 + offset.
        for (int32_t y = 0; y < 40; ++y)
            for (int32_t x = 20 + c.offset + 1; x < w; ++x)
                px[static_cast<size_t>(y) * w + x] = 220;
        ASSERT_TRUE(engine->LoadImage(px.data(), w, 40));
        const Point click(c.offset == 0 ? 21 : 20, 20);
        const Point snapped = engine->SnapToEdge(click, 4);
        // The edge is equally strong in every row, and the expected winner is the window's first
        // row, 20 - 4 = 16.
        if (c.found)
            EXPECT_EQ(snapped, Point(20 + c.offset, 16)) << "offset " << c.offset;
        else
            EXPECT_EQ(snapped, click) << "offset " << c.offset;
    }
}

TEST(LiveWireEngineTest, StraightSegmentTable)
{
    ScopedLiveWireEngine engine;
    const auto px = UniformImage(40, 40, 20);
    ASSERT_TRUE(engine->LoadImage(px.data(), 40, 40));
    // Length over spacing, cut to a whole number, gives the point count, and the last point is the
    // end itself. Length 10 at spacing 3 gives three points: the start, one 3 pixels on, and the
    // end 7 further. Length 5 gives the end alone. Points before the end are kept one pixel inside
    // the image, so (0, 0) becomes (1, 1), while the end stays as given. An end outside the image
    // adds nothing.
    struct Case
    {
        Point from;
        Point to;
        float spacing;
        std::vector<Point> expected;
    } cases[] = {
        {{10, 10}, {10, 15}, 3.0f, {{10, 15}}},
        {{10, 10}, {10, 16}, 3.0f, {{10, 10}, {10, 16}}},
        {{10, 10}, {10, 20}, 3.0f, {{10, 10}, {10, 13}, {10, 20}}},
        {{10, 10}, {0, 0}, 4.0f, {{10, 10}, {7, 7}, {0, 0}}},
        {{0, 0}, {4, 0}, 1.0f, {{1, 1}, {1, 1}, {2, 1}, {4, 0}}},
        {{10, 10}, {40, 10}, 3.0f, {}},
    };
    for (const Case& c : cases)
    {
        // The vector version appends, so the point already there must survive. The buffer version
        // replaces, so the three stale points must go, even when the segment is empty.
        std::vector<Point> out{{5, 5}};
        engine->StraightSegment(c.from, c.to, c.spacing, out);
        std::vector<Point> expected{{5, 5}};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(out, expected) << c.to.x << "," << c.to.y;
        engine->m_pathBuffer.assign(3, Point(9, 9));
        engine->StraightSegmentToBuffer(c.from, c.to, c.spacing);
        EXPECT_EQ(engine->m_pathBuffer, c.expected);
    }
}

TEST(LiveWireEngineTest, SmoothPointSequenceTable)
{
    ScopedLiveWireEngine engine;
    const auto px = UniformImage(30, 30, 20);
    ASSERT_TRUE(engine->LoadImage(px.data(), 30, 30));
    // n 3, sigma 1: weights 0.27406, 0.45186, 0.27406.
    struct Case
    {
        std::vector<Point> in;
        int32_t n;
        double sigma;
        std::vector<Point> expected;
    } cases[] = {
        {{{10, 10}, {10, 10}, {20, 10}}, 3, 1.0, {{13, 10}}},
        {{{10, 10}, {10, 10}, {20, 10}, {20, 20}}, 3, 1.0, {{13, 10}, {17, 13}}},
        {{{5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}}, 5, 2.0, {{7, 7}}},
        {{{0, 0}, {0, 0}, {0, 0}}, 3, 1.0, {{1, 1}}},
        {{{29, 29}}, 1, 1.0, {{28, 28}}},
    };
    for (const Case& c : cases)
    {
        std::vector<Point> out;
        engine->SmoothPointSequence(c.in, out, static_cast<int32_t>(c.expected.size()), c.n, c.sigma);
        EXPECT_EQ(out, c.expected);
    }
}

TEST(LiveWireEngineTest, ResamplePolylineTable)
{
    // The stretch from vertex s to vertex e is cut into n equal lengths; the start is left out and
    // the end is the last point. In the second row length 8 over 4 points gives one every 2
    // pixels, with the corner on the way. In the third, s = 1 skips the first vertex. A stretch of
    // zero length repeats its point.
    struct Case
    {
        int32_t s;
        int32_t e;
        std::vector<Point> poly;
        int32_t n;
        std::vector<Point> expected;
    } cases[] = {
        {0, 1, {{0, 0}, {10, 0}}, 5, {{2, 0}, {4, 0}, {6, 0}, {8, 0}, {10, 0}}},
        {0, 2, {{0, 0}, {4, 0}, {4, 4}}, 4, {{2, 0}, {4, 0}, {4, 2}, {4, 4}}},
        {1, 2, {{9, 9}, {0, 0}, {0, 9}}, 3, {{0, 3}, {0, 6}, {0, 9}}},
        {0, 1, {{0, 0}, {10, 0}}, 1, {{10, 0}}},
        {0, 2, {{3, 3}, {3, 3}, {3, 3}}, 2, {{3, 3}, {3, 3}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LiveWireEngine::ResamplePolyline(c.s, c.e, c.poly, c.n), c.expected);
}

TEST(LiveWireEngineTest, ResampleOfOnePointReportsAndLeavesNoUnsetPoints)
{
    const std::vector<Point> poly{{1, 2}, {7, 8}, {9, 9}};
    // Capture has to start before the call, as the message goes to standard output. The comparison
    // is exact, so the leading newline and the missing final one both count.
    testing::internal::CaptureStdout();
    const std::vector<Point> out = LiveWireEngine::ResamplePolyline(1, 1, poly, 4);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nerror:mIndex0 == mIndex1");
    // With s equal to e there is no stretch to divide, so all n points are copies of that vertex.
    EXPECT_EQ(out, std::vector<Point>(4, Point(7, 8)));
}
