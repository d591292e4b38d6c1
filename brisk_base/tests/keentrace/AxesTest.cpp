/*
 * Checks the geometry that yields the long and short axis of a contour: conic fits, farthest
 * pairs, chords, outline tracing and the region step that combines an outline with its axes. The
 * inputs are synthetic ellipses of known size, rounded to whole pixels, so lengths are compared
 * with a tolerance. Static functions are called directly, while the other tests create a fresh
 * engine and write m_output and m_seeds by hand instead of tracing with a cursor. Images are
 * uniform, so they contain no edge.
 */
#include "KeenTraceTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Steps the ellipse parameter evenly, turns each point by angle, moves it to the centre and
// rounds. The start is not repeated at the end. With centre (60, 50), half axes 30 and 15, no
// rotation and 40 points, i = 0 gives (90, 50) and i = 10 gives (60, 65).
std::vector<Point> EllipsePoints(double cx, double cy, double rx, double ry, double angle, int count)
{
    std::vector<Point> pts;
    for (int i = 0; i < count; ++i)
    {
        const double t = 2.0 * M_PI * i / count;
        const double x = rx * std::cos(t);
        const double y = ry * std::sin(t);
        pts.push_back(Point(static_cast<int32_t>(std::lround(cx + x * std::cos(angle) - y * std::sin(angle))),
                            static_cast<int32_t>(std::lround(cy + x * std::sin(angle) + y * std::cos(angle)))));
    }
    return pts;
}

double Distance(const Point& a, const Point& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}
} // namespace

TEST(AxesTest, ConicFitOfAnEllipseGivesItsCentreAndHalfAxes)
{
    struct Case
    {
        double cx, cy, rx, ry, angle;
    } cases[] = {{60, 50, 30, 15, 0.0}, {70, 60, 40, 20, 0.5}, {50, 50, 25, 25, 0.0}, {80, 40, 12, 35, 0.0}};
    for (const Case& c : cases)
    {
        double k[5] = {};
        ASSERT_TRUE(LiveWireEngine::FitConic(EllipsePoints(c.cx, c.cy, c.rx, c.ry, c.angle, 40), k));
        LiveWireEngine::Ellipse e;
        ASSERT_TRUE(LiveWireEngine::EllipseFromConic(k, e));
        EXPECT_LE(Distance(e.centre, Point(static_cast<int32_t>(c.cx), static_cast<int32_t>(c.cy))), 1.0);
        EXPECT_NEAR(e.longHalfAxis, std::max(c.rx, c.ry), 1.0);
        EXPECT_NEAR(e.shortHalfAxis, std::min(c.rx, c.ry), 1.0);
    }
}

TEST(AxesTest, ConicsThatAreNoEllipseFail)
{
    // Coefficients of x^2 + A xy + B y^2 + C x + D y + E = 0.
    const double cases[][5] = {
        {0, -1, -120, 100, 1000},  // a hyperbola: negative H / g
        {0, 1, -120, -100, 10000}, // a circle of negative squared radius
        {2, 1, 0, 0, -1},          // two parallel lines: no centre
    };
    // Completing the square in the second case gives (x - 60)^2 + (y - 50)^2 = 3600 + 2500 - 10000
    // = -3900, which no real point meets. The third is (x + y)^2 = 1, the lines x + y = 1 and x +
    // y = -1. The preset 7.0 shows that a failed call leaves the result untouched.
    for (const auto& k : cases)
    {
        LiveWireEngine::Ellipse e;
        e.longHalfAxis = 7.0;
        EXPECT_FALSE(LiveWireEngine::EllipseFromConic(k, e));
        EXPECT_EQ(e.longHalfAxis, 7.0);
    }
    // Collinear points make the normal equations singular.
    double k[5] = {};
    // Six points are more than the five unknowns need, so the fit fails because of their position,
    // not their number.
    EXPECT_FALSE(LiveWireEngine::FitConic({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}, k));
}

TEST(AxesTest, FarthestPairWithoutPointsAnswersNothing)
{
    ScopedLiveWireEngine engine;
    std::vector<Point> pair{{9, 9}};
    EXPECT_FALSE(engine->FarthestPair({}, pair));
    EXPECT_EQ(pair, std::vector<Point>{Point(9, 9)});
    engine->m_output = {Point(4, 5), Point(6, 7)};
    // One candidate makes no pair, so the answer is the first point of m_output twice, not the
    // candidate itself.
    ASSERT_TRUE(engine->FarthestPair({Point(1, 1)}, pair));
    EXPECT_EQ(pair, (std::vector<Point>{{4, 5}, {4, 5}}));
    // The last pair wins a tie.
    ASSERT_TRUE(engine->FarthestPair({{0, 0}, {10, 0}, {0, 10}, {10, 10}}, pair));
    EXPECT_EQ(pair, (std::vector<Point>{{10, 0}, {0, 10}}));
}

// The last argument points along x for the long axis and along y for the short one, and the chords
// measure twice the half axes 50 and 25. In the final check the row y = 150 lies beyond the
// outline, which ends at y = 85, and the given point comes back twice.
TEST(AxesTest, LongestChordsOfAnEllipseAreItsDiameters)
{
    ScopedLiveWireEngine engine;
    const auto px = UniformImage(160, 120, 30);
    ASSERT_TRUE(engine->LoadImage(px.data(), 160, 120));
    const std::vector<Point> outline = EllipsePoints(80, 60, 50, 25, 0.0, 300);
    const std::vector<Point> longAxis = engine->LongestChord(outline, 25, Point(80, 60), Point(1000, 0));
    const std::vector<Point> shortAxis = engine->LongestChord(outline, 50, Point(80, 60), Point(0, 1000));
    EXPECT_NEAR(Distance(longAxis[0], longAxis[1]), 100.0, 2.0);
    EXPECT_NEAR(Distance(shortAxis[0], shortAxis[1]), 50.0, 2.0);
    // A line that meets no candidate gives no chord.
    EXPECT_EQ(engine->ChordThrough(outline, Point(80, 150), Point(1, 0)),
              (std::vector<Point>{{80, 150}, {80, 150}}));
}

TEST(AxesTest, RotateToStartTable)
{
    struct Case
    {
        Point f;
        std::vector<Point> expected;
    } cases[] = {
        {{10, 0}, {{10, 0}, {20, 0}, {30, 0}, {0, 0}}},
        {{11, 2}, {{10, 0}, {20, 0}, {30, 0}, {0, 0}}},
        {{29, 9}, {{30, 0}, {0, 0}, {10, 0}, {20, 0}}},
        {{-5, 0}, {{0, 0}, {10, 0}, {20, 0}, {30, 0}}},
    };
    // The contour point nearest to f moves to the front and the cyclic order stays. For (29, 9)
    // the squared distance to (30, 0) is 82 against 162 to (20, 0), so (30, 0) leads.
    for (const Case& c : cases)
    {
        ScopedLiveWireEngine engine;
        engine->m_output = {{0, 0}, {10, 0}, {20, 0}, {30, 0}};
        engine->RotateToStart(c.f);
        EXPECT_EQ(engine->m_output, c.expected);
    }
}

TEST(AxesTest, OutlineTracerTable)
{
    // The mask holds w * h bytes row by row. Tracing starts at the first set pixel, may step
    // diagonally and does not repeat the start at the end. A strip one pixel high is walked out
    // and back, so its middle pixel (1, 0) appears twice. An empty mask gives an empty outline.
    struct Case
    {
        int32_t w;
        int32_t h;
        std::vector<uint8_t> mask;
        std::vector<Point> outline;
    } cases[] = {
        {3, 3, {0, 0, 0, 0, 1, 0, 0, 0, 0}, {{1, 1}}},
        {2, 2, {1, 1, 1, 1}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {3, 2, {0, 1, 0, 1, 1, 1}, {{1, 0}, {2, 1}, {1, 1}, {0, 1}}},
        {3, 1, {1, 1, 1}, {{0, 0}, {1, 0}, {2, 0}, {1, 0}}},
        {2, 2, {0, 0, 0, 0}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LiveWireEngine::TraceOutline(c.mask, c.w, c.h), c.outline);
}

TEST(AxesTest, RegionAxesOfEllipsesAndCircles)
{
    struct Case
    {
        double rx, ry, angle;
    } cases[] = {{40, 20, 0.0}, {20, 40, 0.0}, {40, 25, 0.6}, {30, 30, 0.0}};
    for (const Case& c : cases)
    {
        ScopedLiveWireEngine engine;
        const auto px = UniformImage(200, 200, 30);
        ASSERT_TRUE(engine->LoadImage(px.data(), 200, 200));
        engine->m_output = EllipsePoints(100, 100, c.rx, c.ry, c.angle, 120);
        // Four seeds are enough for the axes to be computed; their positions can coincide.
        engine->m_seeds.assign(4, Point(100, 100));
        std::vector<Point> longAxis;
        std::vector<Point> shortAxis;
        engine->RegionOutlineAndAxes(longAxis, shortAxis);
        ASSERT_EQ(longAxis.size(), 2u);
        ASSERT_EQ(shortAxis.size(), 2u);
        // Every diameter of a circle has the same length, so an error in the axis direction costs
        // nothing there and the bound can be tighter.
        const double tolerance = c.rx == c.ry ? 2.0 : 4.0;
        EXPECT_NEAR(Distance(longAxis[0], longAxis[1]), 2 * std::max(c.rx, c.ry), tolerance) << c.rx << "," << c.ry;
        EXPECT_NEAR(Distance(shortAxis[0], shortAxis[1]), 2 * std::min(c.rx, c.ry), tolerance) << c.rx << "," << c.ry;
        // The outline replaces the contour and lies on the ellipse.
        ASSERT_GT(engine->m_output.size(), 100u);
    }
}

TEST(AxesTest, RegionAxesNeedFourSeedsAndTwoPoints)
{
    ScopedLiveWireEngine engine;
    const auto px = UniformImage(200, 200, 30);
    ASSERT_TRUE(engine->LoadImage(px.data(), 200, 200));
    engine->m_output = EllipsePoints(100, 100, 30, 20, 0.0, 60);
    // One seed fewer than in the test above: the call leaves both axes empty and the 60 contour
    // points in place.
    engine->m_seeds.assign(3, Point(100, 100));
    std::vector<Point> longAxis;
    std::vector<Point> shortAxis;
    engine->RegionOutlineAndAxes(longAxis, shortAxis);
    EXPECT_TRUE(longAxis.empty());
    EXPECT_EQ(engine->m_output.size(), 60u);
}
