/*
 * Drives the engine as mouse events would and checks the contour that results, with a disc of
 * radius 35 around (60, 60) wherever an edge is needed. AddSeed() places the first seed;
 * FollowCursor() then extends the trail, drops automatic seeds, commits points and leaves a live
 * tail for the caller to clear. Later tests call RollBack(), CommitOutput(), BlendWithTrail() and
 * RefitWeakStretch() directly on prepared state. One rule is checked again and again: the vectors
 * with per-seed values keep exactly one entry per seed.
 */
#include "KeenTraceTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>

namespace
{
struct Disc
{
    double cx = 60;
    double cy = 60;
    double r = 35;
};

// The contour as the caller sees it after a mouse event: the committed points
// and then the live tail, which the caller empties.
std::vector<Point> Shown(LiveWireEngine* e)
{
    std::vector<Point> all(e->m_output);
    all.insert(all.end(), e->m_liveTail.begin(), e->m_liveTail.end());
    e->m_liveTail.clear();
    return all;
}

double BoundaryDistance(const Disc& d, const Point& p)
{
    // Unsigned distance from the circle, so a point 2 pixels inside counts the same as one 2
    // pixels outside.
    return std::fabs(std::hypot(p.x - d.cx, p.y - d.cy) - d.r);
}

void TracingLoadDisc(LiveWireEngine* e, const Disc& d, int noise)
{
    std::vector<uint8_t> px = EllipseImage(120, 120, d.cx, d.cy, d.r, d.r);
    // The fixed generator seed repeats the same noise on each run, so a failure can be reproduced.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> jitter(-noise, noise);
    if (noise > 0)
        for (uint8_t& v : px)
            v = static_cast<uint8_t>(std::clamp(v + jitter(rng), 0, 255));
    std::vector<uint8_t> smoothed;
    // The engine is given the smoothed image, not the raw one. A failed ASSERT here leaves just
    // this helper, and the calling test goes on.
    ASSERT_TRUE(LiveWireEngine::SmoothImage(px.data(), 120, 120, smoothed));
    ASSERT_TRUE(e->LoadImage(smoothed.data(), 120, 120));
}

// Moves the cursor in one-pixel steps along a circle `outside` pixels beyond
// the boundary from angle a0 to a1, 20 ms a step.
void MoveAlong(LiveWireEngine* e, const Disc& d, double outside, double a0, double a1)
{
    const double rr = d.r + outside;
    // One pixel of arc on radius rr is 1 / rr radians; the sign lets the same loop run backwards
    // when a1 is below a0. At 2 pixels outside, rr is 37, so 5.8 radians take about 215 steps.
    const double step = (a1 > a0 ? 1.0 : -1.0) / rr;
    for (double a = a0; a1 > a0 ? a <= a1 : a >= a1; a += step)
    {
        // A named point is needed because FollowCursor() can change the cursor it is given, as the
        // border case in MovesAreIgnoredWhileBlockedOrOutside shows.
        Point c(static_cast<int32_t>(std::lround(d.cx + rr * std::cos(a))),
                static_cast<int32_t>(std::lround(d.cy + rr * std::sin(a))));
        FakeLiveWireClock::Now() += 20;
        e->FollowCursor(c, false);
        // Stands in for the caller, who empties the tail after each event.
        e->m_liveTail.clear();
    }
}
} // namespace

TEST(TracingTest, FirstSeedGivesOnePointThenALiveTail)
{
    ScopedLiveWireEngine engine;
    FakeLiveWireClock::Install();
    const Disc d;
    TracingLoadDisc(engine.operator->(), d, 0);
    engine->AddSeed(Point(95, 60));
    ASSERT_EQ(engine->m_output.size(), 1u);
    EXPECT_LE(BoundaryDistance(d, engine->m_output[0]), 1.5);
    ASSERT_EQ(engine->m_seeds.size(), 1u);
    for (size_t n : {engine->m_seedStrength.size(), engine->m_seedScore.size(), engine->m_seedTurnCos.size(),
                     engine->m_seedGradStrength.size(), engine->m_seedTime.size(), engine->m_seedTrailIndex.size(),
                     engine->m_seedContourIndex.size()})
        EXPECT_EQ(n, 1u);
    Point c(96, 66);
    engine->FollowCursor(c, false);
    const std::vector<Point> shown = Shown(engine.operator->());
    ASSERT_GT(shown.size(), 1u);
    EXPECT_EQ(shown.front(), engine->m_seeds[0]);
    EXPECT_EQ(engine->m_output.size(), 1u) << "nothing committed by a move";
}

TEST(TracingTest, SmallMovesNearTheSeedDoNotExtendTheTrail)
{
    ScopedLiveWireEngine engine;
    const Disc d;
    TracingLoadDisc(engine.operator->(), d, 0);
    engine->AddSeed(Point(95, 60));
    const Point seed = engine->m_seeds[0];
    // Offsets of up to 2 pixels along an axis, and (1, 1), leave the trail at its first point; (2,
    // 1), about 2.24 pixels away, is the first to be appended.
    for (Point offset : {Point(1, 0), Point(0, 2), Point(-2, 0), Point(1, 1)})
    {
        Point c = seed + offset;
        engine->FollowCursor(c, false);
        EXPECT_EQ(engine->m_trail.size(), 1u);
        EXPECT_EQ(engine->m_seeds.size(), 1u);
    }
    Point c = seed + Point(2, 1);
    engine->FollowCursor(c, false);
    EXPECT_EQ(engine->m_trail.size(), 2u);
}

TEST(TracingTest, TracingAroundADiscStaysOnItsBoundary)
{
    for (int noise : {0, 20})
    {
        ScopedLiveWireEngine engine;
        FakeLiveWireClock::Install();
        const Disc d;
        TracingLoadDisc(engine.operator->(), d, noise);
        engine->AddSeed(Point(95, 60));
        // The arc ends at 5.8 radians, short of the full 6.28, so the cursor does not come back to
        // the first seed.
        MoveAlong(engine.operator->(), d, 2.0, 0.0, 5.8);
        EXPECT_GT(engine->m_seeds.size(), 5u) << "automatic seeds";
        ASSERT_GT(engine->m_output.size(), 40u);
        for (const Point& p : engine->m_output)
            EXPECT_LE(BoundaryDistance(d, p), 3.0) << "noise " << noise << " at " << p.x << "," << p.y;
        for (const Point& s : engine->m_anchors)
            EXPECT_LE(BoundaryDistance(d, s), 3.0);
        const size_t seeds = engine->m_seeds.size();
        // Automatic seeds must grow all these vectors together, since one seed number indexes
        // every one of them.
        for (size_t n : {engine->m_seedStrength.size(), engine->m_seedScore.size(), engine->m_seedTurnCos.size(),
                         engine->m_seedGradStrength.size(), engine->m_seedTime.size(),
                         engine->m_seedTrailIndex.size(), engine->m_seedContourIndex.size(),
                         engine->m_anchors.size()})
            EXPECT_EQ(n, seeds);
    }
}

TEST(TracingTest, MovingBackRollsTheContourBack)
{
    ScopedLiveWireEngine engine;
    FakeLiveWireClock::Install();
    const Disc d;
    TracingLoadDisc(engine.operator->(), d, 0);
    engine->AddSeed(Point(95, 60));
    // Half the disc is traced forwards, then the cursor returns along the same arc to 1.5 radians.
    // Seeds and committed points must both shrink, and what remains must still lie on the
    // boundary.
    MoveAlong(engine.operator->(), d, 2.0, 0.0, 3.0);
    const size_t seeds = engine->m_seeds.size();
    const size_t output = engine->m_output.size();
    ASSERT_GT(seeds, 5u);
    ASSERT_LE(engine->m_armCount, 0);
    MoveAlong(engine.operator->(), d, 2.0, 3.0, 1.5);
    EXPECT_LT(engine->m_seeds.size(), seeds);
    EXPECT_LT(engine->m_output.size(), output);
    EXPECT_EQ(engine->ReducedCount(), 5);
    for (const Point& p : engine->m_output)
        EXPECT_LE(BoundaryDistance(d, p), 3.0);
    EXPECT_EQ(engine->m_seedScore.size(), engine->m_seeds.size());
}

TEST(TracingTest, RollbackSwitchRetractsOnAnyMoveAndCanRemoveEverySeed)
{
    ScopedLiveWireEngine engine;
    FakeLiveWireClock::Install();
    const Disc d;
    TracingLoadDisc(engine.operator->(), d, 0);
    engine->AddSeed(Point(95, 60));
    // 0.15 radians on radius 37 is under 6 pixels, short enough that no automatic seed joins the
    // first one.
    MoveAlong(engine.operator->(), d, 2.0, 0.0, 0.15);
    ASSERT_EQ(engine->m_seeds.size(), 1u);
    // Back towards the seed with the switch set: the only seed goes and the
    // engine waits for a first seed again.
    Point c(97, 62);
    EXPECT_TRUE(engine->RollBack(c, true));
    EXPECT_TRUE(engine->m_seeds.empty());
    EXPECT_TRUE(engine->m_output.empty());
    EXPECT_TRUE(engine->m_trail.empty());
    Point again(90, 70);
    // With no seed left there is nothing to trace from, so a move alone must not start a contour.
    engine->FollowCursor(again, false);
    EXPECT_TRUE(engine->m_output.empty());
}

TEST(TracingTest, CursorOutsideTheWindowPlacesAStraightSeed)
{
    ScopedLiveWireEngine engine;
    const Disc d;
    TracingLoadDisc(engine.operator->(), d, 0);
    keenTracePodParams params;
    params.nSearchWindow = 10;
    // The new window is set and tracing reset before the first seed is placed, so the search from
    // that seed already uses it.
    engine->SetParams(params);
    engine->ResetTracing(true);
    engine->AddSeed(Point(95, 60));
    const Point seed = engine->m_seeds[0];
    // Thirty pixels down is well beyond the window of 10, so no traced path leads there and the
    // contour is continued by a straight segment.
    Point c(seed.x, seed.y + 30);
    engine->FollowCursor(c, false);
    ASSERT_EQ(engine->m_seeds.size(), 2u);
    EXPECT_EQ(engine->m_seeds[1], c);
    EXPECT_EQ(engine->m_rawContour.back(), c);
    EXPECT_EQ(engine->m_seedTurnCos[1], 1.0f);
    // The seed's contour index must point at the segment's last raw point, which is the seed
    // itself.
    EXPECT_EQ(engine->m_seedContourIndex[1], static_cast<int32_t>(engine->m_rawContour.size()) - 1);
    // Raw points every 3 pixels on the straight line.
    for (size_t i = 1; i + 1 < engine->m_rawContour.size(); ++i)
        EXPECT_EQ(engine->m_rawContour[i].x, seed.x);
}

TEST(TracingTest, MovesAreIgnoredWhileBlockedOrOutside)
{
    ScopedLiveWireEngine engine;
    const Disc d;
    TracingLoadDisc(engine.operator->(), d, 0);
    engine->AddSeed(Point(95, 60));
    g_movesBlocked = true;
    Point c(95, 75);
    engine->FollowCursor(c, false);
    EXPECT_EQ(engine->m_trail.size(), 1u);
    // The switch is global and has to be cleared here, or it would block the moves below and in
    // later tests as well.
    g_movesBlocked = false;
    Point outside(-1, 75);
    engine->FollowCursor(outside, false);
    EXPECT_EQ(engine->m_trail.size(), 1u);
    EXPECT_EQ(outside, Point(-1, 75));
    // In an image 120 pixels wide, 119 is the last column; the cursor is moved one pixel in, to
    // 118, and the caller's point changes with it.
    Point border(119, 60);
    engine->FollowCursor(border, false);
    EXPECT_EQ(border, Point(118, 60)) << "a cursor on the border is pulled inside";
}

TEST(TracingTest, CommitOutputHoldsBackTheLastHalfWidthOfRawPoints)
{
    ScopedLiveWireEngine engine;
    const auto px = UniformImage(100, 100, 30);
    ASSERT_TRUE(engine->LoadImage(px.data(), 100, 100));
    engine->m_output = {Point(10, 10)};
    std::vector<Point> line;
    for (int32_t x = 11; x <= 20; ++x)
        line.push_back(Point(x, 10));
    // Of the ten new points none is live, and the half width of 2 holds back the last two, (19,
    // 10) and (20, 10). Eight are committed, which with the starting point makes nine. The
    // held-back points are shown in the live tail until their successors are known.
    engine->CommitOutput(line, 0, 2);
    EXPECT_EQ(engine->m_output.size(), 9u);
    EXPECT_EQ(engine->m_smoothTail, (std::vector<Point>{{19, 10}, {20, 10}}));
    ASSERT_EQ(engine->m_liveTail.size(), 2u);
    EXPECT_EQ(engine->m_liveTail.back(), Point(20, 10));
    // Away from the ends a straight line stays where it is.
    for (size_t i = 3; i < engine->m_output.size(); ++i)
        EXPECT_EQ(engine->m_output[i], Point(static_cast<int32_t>(10 + i), 10));
    // This equals the step from the first new point to the last, 20 - 11 = 9.
    EXPECT_EQ(engine->m_refDirection, Point(9, 0));

    // Live points commit nothing and keep the held-back raw points.
    engine->CommitOutput({{21, 10}, {22, 10}, {23, 10}}, 3, 2);
    EXPECT_EQ(engine->m_output.size(), 9u);
    EXPECT_EQ(engine->m_smoothTail, (std::vector<Point>{{19, 10}, {20, 10}}));
    // The tail now shows the two held-back points followed by the three live ones.
    ASSERT_EQ(engine->m_liveTail.size(), 5u);
    EXPECT_EQ(engine->m_liveTail.back(), Point(23, 10));
}

TEST(TracingTest, WeakSeedsLeanTowardsTheCursorTrail)
{
    ScopedLiveWireEngine engine;
    const auto px = UniformImage(100, 100, 30);
    ASSERT_TRUE(engine->LoadImage(px.data(), 100, 100));
    engine->m_trail = {Point(10, 10), Point(10, 20)};
    engine->m_seedTrailIndex = {0, 1};
    struct Case
    {
        // The mean score decides whether to blend. At 1 the x value becomes 0.7 * 20 + 0.3 * 10 =
        // 17, while means of 0 and 2.5 leave the path as it is.
        std::vector<float> scores;
        std::vector<Point> expected;
    } cases[] = {
        // Mean score 1: 70 % of the path, 30 % of the trail.
        {{1.0f, 1.0f}, {{17, 12}, {17, 20}}},
        {{0.0f, 0.0f}, {{20, 11}, {20, 20}}},
        {{2.5f, 2.5f}, {{20, 11}, {20, 20}}},
    };
    for (const Case& c : cases)
    {
        engine->m_seedScore = c.scores;
        // BlendWithTrail() works in place, so each case needs fresh points.
        std::vector<Point> points{{20, 11}, {20, 20}};
        engine->BlendWithTrail(points, 1);
        EXPECT_EQ(points, c.expected);
    }
}

TEST(TracingTest, RefitNeedsAKnownPolarityAndGoodRecentSeeds)
{
    ScopedLiveWireEngine engine;
    FakeLiveWireClock::Install();
    const Disc d;
    TracingLoadDisc(engine.operator->(), d, 0);
    engine->AddSeed(Point(95, 60));
    MoveAlong(engine.operator->(), d, 2.0, 0.0, 5.0);
    const std::vector<Point> raw = engine->m_rawContour;
    const size_t seeds = engine->m_seeds.size();
    // Tracing may have learnt a polarity by now; setting it to 0 makes the refit return without
    // touching the contour or the seeds.
    engine->m_polarity = 0;
    engine->RefitWeakStretch();
    EXPECT_EQ(engine->m_rawContour, raw);
    EXPECT_EQ(engine->m_seeds.size(), seeds);
}

TEST(TracingTest, RefitRetracesAWeakStretchAlongTheEdge)
{
    ScopedLiveWireEngine engine;
    const Disc d;
    TracingLoadDisc(engine.operator->(), d, 0);
    LiveWireEngine* e = engine.operator->();
    std::vector<Point> seeds;
    for (int32_t i = 0; i < 8; ++i)
        seeds.push_back(e->SnapToEdge(Point(static_cast<int32_t>(std::lround(d.cx + d.r * std::cos(i * 0.3))),
                                            static_cast<int32_t>(std::lround(d.cy + d.r * std::sin(i * 0.3)))),
                                      2));
    // The stretch from seed 1 to seed 3 cuts through the disc's centre.
    const Point centre(static_cast<int32_t>(d.cx), static_cast<int32_t>(d.cy));
    e->m_rawContour = {seeds[0]};
    e->m_seedContourIndex = {0};
    for (int32_t i = 1; i < 8; ++i)
    {
        // Seed 2 is reached by way of the centre, 35 pixels off the boundary, so a stretch left as
        // it was could not pass the distance check at the end.
        if (i == 2)
            e->StraightSegment(seeds[1], centre, 3.0f, e->m_rawContour);
        e->StraightSegment(i == 2 ? centre : seeds[i - 1], seeds[i], 3.0f, e->m_rawContour);
        // Taken after the segment is appended, so that the index names the seed's own point in the
        // raw contour.
        e->m_seedContourIndex.push_back(static_cast<int32_t>(e->m_rawContour.size()) - 1);
    }
    e->m_output = e->m_rawContour;
    e->m_seeds = seeds;
    e->m_anchors = seeds;
    e->m_trail = seeds;
    e->m_seedTrailIndex = {0, 1, 2, 3, 4, 5, 6, 7};
    // Seeds 2 and 3 are weak between good neighbours. The refit therefore runs from seed 1 to seed
    // 3 and drops seed 2, so that old seed 3 moves up to number 2, where m_refitFrom then stands.
    e->m_seedScore = {10, 10, 1, 1, 10, 10, 10, 10};
    e->m_seedStrength.assign(8, 1.0f);
    e->m_seedTurnCos.assign(8, 1.0f);
    e->m_seedGradStrength.assign(8, 5.0f);
    e->m_seedTime.assign(8, 100.0f);
    e->m_polarity = 1;
    e->m_refitFrom = 0;

    e->RefitWeakStretch();
    ASSERT_EQ(e->m_seeds.size(), 7u) << "seed 2 between the re-traced ends is gone";
    EXPECT_EQ(e->m_seeds[2], seeds[3]);
    EXPECT_EQ(e->m_refitFrom, 2);
    for (size_t n : {e->m_anchors.size(), e->m_seedContourIndex.size(), e->m_seedTrailIndex.size(),
                     e->m_seedScore.size(), e->m_seedStrength.size(), e->m_seedTurnCos.size(),
                     e->m_seedGradStrength.size(), e->m_seedTime.size()})
        EXPECT_EQ(n, 7u);
    // The re-traced stretch has a different number of points, so the contour indices behind it
    // must be shifted; one left unshifted would no longer name its seed.
    for (size_t s = 0; s < e->m_seeds.size(); ++s)
        EXPECT_EQ(e->m_rawContour[e->m_seedContourIndex[s]], e->m_seeds[s]) << s;
    for (int32_t i = e->m_seedContourIndex[1]; i <= e->m_seedContourIndex[2]; ++i)
        EXPECT_LE(BoundaryDistance(d, e->m_rawContour[i]), 2.5) << i;
}
