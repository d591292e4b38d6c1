/*
 * Traces synthetic ellipses with simulated cursor moves, then checks how the contour is closed,
 * saved, reopened and corrected. The image is loaded first, a first seed is placed, moves extend
 * m_output, and CloseContour hands the result to a keenTraceStruct that ReopenContour can load
 * back into an engine. The fake clock and g_movesBlocked are shared outside the engine: tracing
 * advances the clock, closing sets the flag and reopening a saved contour clears it. The
 * correction tests skip the tracing and fill the engine's per-seed vectors by hand, which must
 * then agree in length and index.
 */
#include "KeenTraceTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The defaults describe a circle spanning x 40 to 120 and y 30 to 110, well inside the 160 by 140
// image that LoadShape draws.
struct Shape
{
    double cx = 80;
    double cy = 70;
    double rx = 40;
    double ry = 40;
};

// The ASSERT macros require a function returning void, and a failure in one leaves this helper,
// not the calling test.
void LoadShape(LiveWireEngine* e, const Shape& s)
{
    const std::vector<uint8_t> px = EllipseImage(160, 140, s.cx, s.cy, s.rx, s.ry);
    std::vector<uint8_t> smoothed;
    ASSERT_TRUE(LiveWireEngine::SmoothImage(px.data(), 160, 140, smoothed));
    ASSERT_TRUE(e->LoadImage(smoothed.data(), 160, 140));
}

// The offset is added to both radii, so it is an exact distance on a circle and on the axes of an
// ellipse, and approximate elsewhere. For the default shape, angle 0 with offset 2 gives (122,
// 70).
Point OnShape(const Shape& s, double a, double outside)
{
    return Point(static_cast<int32_t>(std::lround(s.cx + (s.rx + outside) * std::cos(a))),
                 static_cast<int32_t>(std::lround(s.cy + (s.ry + outside) * std::sin(a))));
}

// Clicks on the boundary at angle 0 and moves around to angle a1 two pixels
// outside, 20 ms a step.
void TraceTo(LiveWireEngine* e, const Shape& s, double a1)
{
    e->AddSeed(OnShape(s, 0.0, 0.0));
    // The step keeps successive cursor positions about a pixel or less apart along the boundary.
    // With radius 40 it is 0.025 rad, so tracing to 2 pi - 0.25 takes 242 moves, or 4840 ms on the
    // fake clock.
    for (double a = 0.0; a <= a1; a += 1.0 / std::max(s.rx, s.ry))
    {
        Point c = OnShape(s, a, 2.0);
        FakeLiveWireClock::Now() += 20;
        e->FollowCursor(c, false);
        // Emptied after each move so that the provisional tail does not pile up over the trace.
        e->m_liveTail.clear();
    }
}

// Positive outside the shape and negative inside, which is why callers take the absolute value.
// Dividing by the radii first finds the boundary point on the same ray from the centre, and the
// result is the distance along that ray. For the default circle, (123, 70) gives 43 - 40 = 3.
double EllipseDistance(const Shape& s, const Point& p)
{
    // Radial distance from the boundary, good enough for near-circles.
    const double a = std::atan2((p.y - s.cy) / s.ry, (p.x - s.cx) / s.rx);
    return std::hypot(p.x - s.cx, p.y - s.cy) - std::hypot(s.rx * std::cos(a), s.ry * std::sin(a));
}
} // namespace

TEST(ClosingTest, ClosedContourLiesOnTheBoundaryAndIsSaved)
{
    ScopedLiveWireEngine engine;
    FakeLiveWireClock::Install();
    const Shape s;
    LoadShape(engine.operator->(), s);
    // Stopping 0.25 rad early leaves a gap of about 10 pixels at radius 40 for CloseContour to
    // bridge.
    TraceTo(engine.operator->(), s, 2 * M_PI - 0.25);
    keenTraceStruct saved;
    const std::vector<Point> closed = engine->CloseContour(OnShape(s, 2 * M_PI - 0.25, 2.0), saved);
    ASSERT_GT(closed.size(), 60u);
    EXPECT_EQ(closed.front(), closed.back());
    for (const Point& p : closed)
        EXPECT_LE(std::fabs(EllipseDistance(s, p)), 3.0) << p.x << "," << p.y;
    EXPECT_EQ(saved.contour, closed);
    EXPECT_EQ(saved.seedScore.size(), saved.seedStrength.size());
    EXPECT_GT(saved.seedScore.size(), 4u);
    EXPECT_TRUE(g_movesBlocked);
    // Closing empties the engine, so the returned points and the saved struct are what remains of
    // the trace.
    EXPECT_TRUE(engine->m_seeds.empty());
    EXPECT_TRUE(engine->m_output.empty());
    Point c = OnShape(s, 1.0, 2.0);
    engine->FollowCursor(c, false);
    EXPECT_TRUE(engine->m_output.empty()) << "moves are ignored after closing";
}

TEST(ClosingTest, AxesOfTracedCirclesAndEllipses)
{
    // The third shape is taller than it is wide, so the long axis must be picked by length and not
    // by direction.
    struct Case
    {
        Shape shape;
    } cases[] = {{{80, 70, 40, 40}}, {{80, 70, 55, 30}}, {{80, 70, 30, 50}}};
    for (const Case& c : cases)
    {
        ScopedLiveWireEngine engine;
        FakeLiveWireClock::Install();
        keenTracePodParams params;
        params.bRasterAxes = 1;
        engine->SetParams(params);
        LoadShape(engine.operator->(), c.shape);
        TraceTo(engine.operator->(), c.shape, 2 * M_PI - 0.2);
        keenTraceStruct saved;
        engine->CloseContour(OnShape(c.shape, 2 * M_PI - 0.2, 2.0), saved);
        ASSERT_EQ(saved.longAxis.size(), 2u);
        ASSERT_EQ(saved.shortAxis.size(), 2u);
        const double longLength = std::hypot(saved.longAxis[0].x - saved.longAxis[1].x,
                                             saved.longAxis[0].y - saved.longAxis[1].y);
        const double shortLength = std::hypot(saved.shortAxis[0].x - saved.shortAxis[1].x,
                                              saved.shortAxis[0].y - saved.shortAxis[1].y);
        const Shape& s = c.shape;
        // A circle has no preferred direction, so here the two lengths are also compared with each
        // other.
        if (s.rx == s.ry)
        {
            EXPECT_NEAR(longLength, shortLength, 2.0);
        }
        // The smoothed outline lies a little inside the edge.
        EXPECT_NEAR(longLength, 2 * std::max(s.rx, s.ry), 4.0) << s.rx << "," << s.ry;
        EXPECT_NEAR(shortLength, 2 * std::min(s.rx, s.ry), 4.0) << s.rx << "," << s.ry;
    }
}

TEST(ClosingTest, ShortContourLeavesTheSavedTraceAlone)
{
    ScopedLiveWireEngine engine;
    const Shape s;
    LoadShape(engine.operator->(), s);
    keenTraceStruct saved;
    // These values act as markers: if the short trace were saved, the point (1, 2) or the polarity
    // 2 would be replaced.
    saved.contour = {Point(1, 2)};
    saved.polarity = 2;
    engine->AddSeed(OnShape(s, 0.0, 0.0));
    // The closing point is 0.1 rad from the seed, about 4 pixels along the boundary.
    const std::vector<Point> closed = engine->CloseContour(OnShape(s, 0.1, 2.0), saved);
    EXPECT_EQ(closed.size(), 1u) << "too short to join";
    EXPECT_EQ(saved.contour, std::vector<Point>{Point(1, 2)});
    EXPECT_EQ(saved.polarity, 2);
}

TEST(ClosingTest, StartBeyondTheWindowClosesWithAStraightRun)
{
    ScopedLiveWireEngine engine;
    keenTracePodParams params;
    params.nSearchWindow = 30;
    engine->SetParams(params);
    const auto px = UniformImage(200, 200, 50);
    ASSERT_TRUE(engine->LoadImage(px.data(), 200, 200));
    engine->AddSeed(Point(20, 100));
    Point c(45, 100);
    engine->FollowCursor(c, false); // beyond the window
    Point c2(70, 100);
    engine->FollowCursor(c2, false);
    Point c3(95, 100);
    engine->FollowCursor(c3, false);
    // One seed comes from the click and one from each of the three moves. The last lies 75 pixels
    // from the start, far more than the search window of 30.
    ASSERT_EQ(engine->m_seeds.size(), 4u);
    const size_t before = engine->m_output.size();
    std::vector<Point> longAxis;
    std::vector<Point> shortAxis;
    // JoinToStart is called directly because CloseContour would empty m_output, m_seeds and the
    // state inspected below.
    engine->JoinToStart(Point(95, 100), longAxis, shortAxis);
    // At one point every 3 pixels, the 75 pixels back to the start add about 25 points.
    ASSERT_GT(engine->m_output.size(), before + 20);
    // Points every 3 pixels back along the row to the start, unsmoothed.
    EXPECT_EQ(engine->m_output[engine->m_output.size() - 2], Point(20, 100));
    EXPECT_TRUE(engine->m_closed);
    EXPECT_EQ(engine->m_seeds.back(), engine->m_seeds.front());
}

TEST(ClosingTest, ReopeningDropsTheClosingStretchAndSharesTheSeedValues)
{
    ScopedLiveWireEngine engine;
    const auto px = UniformImage(200, 200, 50);
    ASSERT_TRUE(engine->LoadImage(px.data(), 200, 200));
    keenTraceStruct saved;
    // One hundred points in a row, x from 10 to 109, so that an index and its x differ by 10
    // throughout.
    for (int32_t x = 10; x < 110; ++x)
        saved.contour.push_back(Point(x, 50));
    saved.seedScore = {1, 2, 3, 4, 5, 6};
    saved.seedStrength = {1, 1, 1, 1, 1, 1};
    saved.polarity = 1;
    Point last;
    engine->ReopenContour(saved, 100.0f, last);
    // Points within 20 pixels of the end are gone: the last kept is x = 89.
    ASSERT_EQ(engine->m_output.size(), 80u);
    EXPECT_EQ(last, Point(89, 50));
    EXPECT_EQ(engine->m_seeds, (std::vector<Point>{{10, 50}, {30, 50}, {50, 50}, {70, 50}, {89, 50}}));
    // Seeds are placed every 20 points, and the last kept point, index 79, becomes a seed too
    // although it is 19 points after the one before.
    EXPECT_EQ(engine->m_seedContourIndex, (std::vector<int32_t>{0, 20, 40, 60, 79}));
    // Six values over five seeds: c = 1.2, seed i takes round(1.2 i) .. round(1.2 (i + 1)), at most 5.
    ASSERT_EQ(engine->m_seedScore.size(), 5u);
    // Seed 0 averages the values at 0 and 1, (1 + 2) / 2 = 1.5. Seed 4 starts at round(4.8) = 5
    // and is capped there, so it takes the single value 6.
    EXPECT_FLOAT_EQ(engine->m_seedScore[0], 1.5f);
    EXPECT_FLOAT_EQ(engine->m_seedScore[4], 6.0f);
    EXPECT_EQ(engine->m_seedTime, std::vector<float>(5, 0.0f));
    EXPECT_EQ(engine->m_polarity, 1);
    // 4 is the index of the last of the five seeds. The direction below matches the full 20-pixel
    // spacing, not the shorter last stretch from 70 to 89.
    EXPECT_EQ(engine->m_refitFrom, 4);
    EXPECT_EQ(engine->m_refDirection, Point(20, 0));
    EXPECT_FALSE(g_movesBlocked);
}

TEST(ClosingTest, ReopeningWithoutASavedContourDoesNothing)
{
    ScopedLiveWireEngine engine;
    const auto px = UniformImage(50, 50, 50);
    ASSERT_TRUE(engine->LoadImage(px.data(), 50, 50));
    // The flag and the point (7, 7) are set beforehand so that a change by the call would show.
    g_movesBlocked = true;
    Point last(7, 7);
    engine->ReopenContour(keenTraceStruct(), 100.0f, last);
    EXPECT_EQ(last, Point(7, 7));
    EXPECT_TRUE(engine->m_output.empty());
    EXPECT_TRUE(g_movesBlocked);
}

TEST(ClosingTest, ReopenedContourTracesOn)
{
    ScopedLiveWireEngine engine;
    FakeLiveWireClock::Install();
    const Shape s;
    LoadShape(engine.operator->(), s);
    TraceTo(engine.operator->(), s, 2 * M_PI - 0.25);
    keenTraceStruct saved;
    engine->CloseContour(OnShape(s, 2 * M_PI - 0.25, 2.0), saved);
    Point last;
    engine->ReopenContour(saved, 100.0f, last);
    const size_t reopened = engine->m_output.size();
    ASSERT_GT(reopened, 10u);
    EXPECT_LT(reopened, saved.contour.size());
    // The search grids still hold the last search; a left click at the end
    // starts a fresh one from there.
    engine->AddSeed(last);
    // The moves resume at the angle where the shortened contour ends and cover 0.6 rad, about 24
    // pixels at radius 40.
    const double a0 = std::atan2(last.y - s.cy, last.x - s.cx);
    for (double a = a0; a <= a0 + 0.6; a += 1.0 / s.rx)
    {
        Point c = OnShape(s, a, 2.0);
        engine->FollowCursor(c, false);
        engine->m_liveTail.clear();
    }
    EXPECT_GT(engine->m_output.size(), reopened);
    for (const Point& p : engine->m_output)
        EXPECT_LE(std::fabs(EllipseDistance(s, p)), 3.0);
}

TEST(ClosingTest, CorrectionRetracesTheStretchesAroundAWeakSeed)
{
    ScopedLiveWireEngine engine;
    const Shape s{80, 70, 40, 40};
    LoadShape(engine.operator->(), s);
    LiveWireEngine* e = engine.operator->();
    const int32_t count = 12;
    std::vector<Point> seeds;
    for (int32_t i = 0; i < count; ++i)
        seeds.push_back(e->SnapToEdge(OnShape(s, i * 2 * M_PI / count, 0.0), 2));
    // The repeated first seed makes 13 entries for 12 places, so the contour built from them ends
    // where it starts.
    seeds.push_back(seeds[0]); // the closing seed
    const Point centre(static_cast<int32_t>(s.cx), static_cast<int32_t>(s.cy));
    e->m_rawContour = {seeds[0]};
    e->m_seedContourIndex = {0};
    // Each pass appends a stretch and records the index of its last point, so
    // m_seedContourIndex[i] tells where seed i sits in m_rawContour. For i = 6 the path runs from
    // seed 5 to the centre and on to seed 6, and for i = 7 from seed 6 through the centre to seed
    // 7.
    for (int32_t i = 1; i <= count; ++i)
    {
        // Both stretches next to seed 6 run through the centre.
        if (i == 6 || i == 7)
            e->StraightSegment(seeds[i - 1], centre, 3.0f, e->m_rawContour);
        e->StraightSegment((i == 6 || i == 7) ? centre : seeds[i - 1], seeds[i], 3.0f, e->m_rawContour);
        e->m_seedContourIndex.push_back(static_cast<int32_t>(e->m_rawContour.size()) - 1);
    }
    e->m_output = e->m_rawContour;
    e->m_seeds = seeds;
    e->m_anchors = seeds;
    e->m_trail = seeds;
    // The trail is the seed list itself, so seed i maps to trail entry i. The vectors filled below
    // have the same 13 entries, closing seed included.
    for (int32_t i = 0; i <= count; ++i)
        e->m_seedTrailIndex.push_back(i);
    e->m_seedTurnCos.assign(count + 1, 0.9f);
    for (int32_t i : {0, 3, 9, 11})
        e->m_seedTurnCos[i] = 0.1f;
    e->m_seedScore.assign(count + 1, 10.0f);
    e->m_seedStrength.assign(count + 1, 1.0f);
    e->m_seedGradStrength.assign(count + 1, 5.0f);
    e->m_seedTime.assign(count + 1, 100.0f);
    e->m_polarity = 1;

    const std::vector<Point> before = e->m_output;
    e->CorrectWeakStretches();
    ASSERT_NE(e->m_output, before);
    EXPECT_EQ(e->m_output.front(), e->m_output.back());
    // The centre lies 40 pixels from the boundary, so the bound of 3 fails if either detour
    // survives. Straight stretches left as they were can pass: a chord over 30 degrees lies at
    // most 40 * (1 - cos 15 degrees), about 1.4 pixels, inside the circle.
    for (const Point& p : e->m_output)
        EXPECT_LE(std::fabs(EllipseDistance(s, p)), 3.0) << p.x << "," << p.y;
}

TEST(ClosingTest, CorrectionLeavesAllGoodSeedsAlone)
{
    ScopedLiveWireEngine engine;
    const Shape s{80, 70, 40, 40};
    LoadShape(engine.operator->(), s);
    LiveWireEngine* e = engine.operator->();
    std::vector<Point> seeds;
    for (int32_t i = 0; i < 8; ++i)
        seeds.push_back(e->SnapToEdge(OnShape(s, i * 2 * M_PI / 8, 0.0), 2));
    seeds.push_back(seeds[0]);
    e->m_rawContour = {seeds[0]};
    e->m_seedContourIndex = {0};
    for (int32_t i = 1; i <= 8; ++i)
    {
        e->StraightSegment(seeds[i - 1], seeds[i], 3.0f, e->m_rawContour);
        e->m_seedContourIndex.push_back(static_cast<int32_t>(e->m_rawContour.size()) - 1);
    }
    e->m_output = e->m_rawContour;
    e->m_seeds = seeds;
    e->m_trail = seeds;
    for (int32_t i = 0; i <= 8; ++i)
        e->m_seedTrailIndex.push_back(i);
    // All nine seeds, the closing one included, get the same value, so none stands out, and the
    // output must stay equal point for point.
    e->m_seedTurnCos.assign(9, 1.0f);
    e->m_polarity = 1;
    const std::vector<Point> before = e->m_output;
    e->CorrectWeakStretches();
    EXPECT_EQ(e->m_output, before);
}
