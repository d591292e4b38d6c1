/*
 * Tests the stages by which the engine chooses and places automatic seeds: search radius, learnt
 * polarity, search direction, pattern and contrast measures, candidate scoring, and finally
 * EvaluateSeed() with its fallback. The tests write the engine's vectors directly instead of
 * tracing, so each one sets up by hand the state its stage reads. Stages that need a path back to
 * the contour want LoadImage() first and then SearchPaths() on the engine's own maps. Time comes
 * from a fake clock that the tests advance themselves.
 */
#include "KeenTraceTestSupport.h"
#include "ScopedGbkCodePage.h"
#include "UGlobalCharsetCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

TEST(SeedSearchTest, RadiusFollowsTheMeanSegmentTime)
{
    // A segment of 0 ms gives 22.5, one of 200 ms gives 12.5, and both 450 and 2000 ms rest on the
    // floor of 3.3. The pause comes off first, so 300 ms with a pause of 100 counts as 200. A
    // reduced seed count above zero scales the result by 0.6: 12.5 becomes 7.5 and 22.5 becomes
    // 13.5.
    struct Case
    {
        double elapsedMs;
        float pauseMs;
        int32_t reducedSeeds;
        uint8_t showRadius;
        float radius;
    } cases[] = {
        {0, 0, 0, 1, 22.5f},    {200, 0, 0, 1, 12.5f},  {300, 100, 0, 1, 12.5f}, {450, 0, 0, 1, 3.3f},
        {2000, 0, 0, 1, 3.3f},  {200, 0, 1, 1, 7.5f},   {0, 0, 2, 1, 13.5f},     {200, 0, 0, 0, 12.5f},
    };
    for (const Case& c : cases)
    {
        ScopedLiveWireEngine engine;
        FakeLiveWireClock::Install();
        keenTracePodParams params;
        params.nReducedRadiusSeeds = c.reducedSeeds;
        params.bShowRadius = c.showRadius;
        engine->SetParams(params);
        engine->ResetTracing(true);
        engine->m_segmentTimer.Start();
        FakeLiveWireClock::Now() += c.elapsedMs;
        engine->m_pauseTotal = c.pauseMs;
        EXPECT_NEAR(engine->UpdateSearchRadius(), c.radius, 1e-4) << c.elapsedMs;
        // The flag governs just the stored radius; the returned one stays 12.5 for 200 ms either
        // way.
        EXPECT_NEAR(engine->m_searchRadius, c.showRadius ? c.radius : 0.0f, 1e-4);
        ASSERT_EQ(engine->m_seedTime.size(), 1u);
        EXPECT_FLOAT_EQ(engine->m_seedTime[0], static_cast<float>(c.elapsedMs) - c.pauseMs);
        // The pause is used up by the segment it fell in, or it would shorten the next one too.
        EXPECT_EQ(engine->m_pauseTotal, 0.0f);
    }
}

TEST(SeedSearchTest, RadiusAveragesOnlyTheRecentSegments)
{
    ScopedLiveWireEngine engine;
    FakeLiveWireClock::Install();
    // UpdateSearchRadius() appends the current segment, here 0 ms, as a sixth entry. The last five
    // are then all 0 and give 22.5, while a mean over all six, about 833 ms, would give the floor.
    engine->m_seedTime = {5000, 0, 0, 0, 0};
    engine->m_segmentTimer.Start();
    // The slow first segment has left the average of the last five.
    EXPECT_NEAR(engine->UpdateSearchRadius(), 22.5f, 1e-4);
}

TEST(SeedSearchTest, PolarityNeedsEnoughAgreeingSeeds)
{
    // Nine seeds are too few even when they all agree; with ten, seven of one sign decide and six
    // do not. Zeros support neither side. Signs are counted, not sizes: in the row with two -5
    // entries the sum is -1, yet the nine positive seeds win.
    struct Case
    {
        std::vector<float> strengths;
        int32_t polarity;
    } cases[] = {
        {{1, 1, 1, 1, 1, 1, 1, 1, 1}, 0},
        {{1, 1, 1, 1, 1, 1, 1, 1, -1, -1}, 1},
        {{1, 1, 1, -1, -1, -1, -1, -1, -1, -1}, 2},
        {{1, 1, 1, 1, -1, -1, -1, -1, -1, -1}, 0},
        {{-5, -5, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1},
        {{1, 1, 1, 1, 1, 1, 1, 0, 0, 0}, 1},
        {{1, 1, 1, 1, 1, 1, 0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases)
    {
        ScopedLiveWireEngine engine;
        engine->m_seedStrength = c.strengths;
        engine->LearnPolarity();
        EXPECT_EQ(engine->m_polarity, c.polarity) << c.strengths.size();
    }
    ScopedLiveWireEngine engine;
    engine->m_polarity = 2;
    // These ten seeds would teach polarity 1, so the 2 survives only because a non-zero polarity
    // is left alone.
    engine->m_seedStrength.assign(10, 1.0f);
    engine->LearnPolarity();
    EXPECT_EQ(engine->m_polarity, 2) << "a known polarity stays";
}

TEST(SeedSearchTest, SearchDirectionTable)
{
    // The trail moves by (20, 0), and turning that by a right angle gives (0, -20); polarity 2
    // flips it to (0, 20). In the last row the seed lies (10, 0) beyond the trail's end, and the
    // expected 18 falls between that 10 and the movement's 20.
    struct Case
    {
        Point seed;
        std::vector<Point> trail;
        int32_t polarity;
        Point direction;
    } cases[] = {
        // Across the movement when the seed lies behind the trail.
        {{10, 10}, {{10, 10}, {20, 10}, {30, 10}}, 0, {0, -20}},
        {{10, 10}, {{10, 10}, {20, 10}, {30, 10}}, 2, {0, 20}},
        {{10, 5}, {{10, 10}, {20, 10}, {30, 10}}, 0, {0, -20}},
        // Along the movement, blended with the way back to the seed, when the
        // seed lies ahead.
        {{40, 10}, {{10, 10}, {20, 10}, {30, 10}}, 0, {18, 0}},
    };
    for (const Case& c : cases)
    {
        ScopedLiveWireEngine engine;
        engine->m_seeds = {c.seed};
        engine->m_seedTrailIndex = {0};
        engine->m_trail = c.trail;
        engine->m_polarity = c.polarity;
        EXPECT_EQ(engine->SearchDirection(), c.direction);
    }
}

TEST(SeedSearchTest, PatternMatchTable)
{
    // The match is a dot product divided by both lengths, so scaling y changes nothing and
    // negating it gives -1. The mean is not removed: {3, 0, -1, 0} gives 3 - 3 = 0. An all-zero
    // pattern has no length and counts as 0.
    const std::vector<float> x{1, 2, 3, 0};
    struct Case
    {
        std::vector<float> y;
        float match;
    } cases[] = {
        {{1, 2, 3, 0}, 1.0f}, {{2, 4, 6, 0}, 1.0f}, {{-1, -2, -3, 0}, -1.0f}, {{0, 0, 0, 5}, 0.0f}, {{0, 0, 0, 0}, 0.0f},
        {{3, 0, -1, 0}, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(LiveWireEngine::PatternMatch(x, c.y), c.match, 1e-6);
}

TEST(SeedSearchTest, EdgeStrengthAndSideContrastAcrossAStepEdge)
{
    ScopedLiveWireEngine engine;
    const auto px = StepImage(60, 60, 20);
    ASSERT_TRUE(engine->LoadImage(px.data(), 60, 60));
    std::vector<Point> path;
    for (int32_t y = 10; y < 40; ++y)
        path.push_back(Point(20, y));
    // Sides sampled at 0, 2.5, 5 and 7.5 pixels: 40 + 3 x 200 against 4 x 40.
    struct Case
    {
        Point direction;
        // Polarity 0 gives the magnitude, so both directions yield 160; polarity 1 keeps the sign,
        // so (-1, 0) yields -160.
        int32_t polarity;
        float strength;
        // The sides sum to 640 and 160, and the difference of 480 over four samples is 120. It
        // stays below the full step of 160 because the sample at distance 0 is dark for both
        // sides.
        float contrast;
    } cases[] = {
        {{1, 0}, 0, 160.0f, 120.0f}, {{-1, 0}, 0, 160.0f, 120.0f}, {{-1, 0}, 1, -160.0f, -120.0f},
        {{3, 0}, 1, 160.0f, 120.0f}, {{0, 1}, 1, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        engine->m_polarity = c.polarity;
        EXPECT_NEAR(engine->DirectionalStrength(c.direction, path), c.strength, 1e-4);
        EXPECT_NEAR(engine->SideContrast(c.direction, path), c.contrast, 1e-4);
    }
    EXPECT_EQ(engine->DirectionalStrength(Point(1, 0), {}), 0.0f);
}

TEST(SeedSearchTest, EdgePatternSamplesTheRectangleAroundTheCentre)
{
    ScopedLiveWireEngine engine;
    const auto px = StepImage(60, 60, 30);
    ASSERT_TRUE(engine->LoadImage(px.data(), 60, 60));
    // Three rings of eight values, stored as ring * 8 + position and measured against the centre
    // pixel: bright 200 less the centre's 40 is 160, dark is 0.
    std::vector<float> values(24, 0.0f);
    ASSERT_TRUE(engine->EdgePattern(Point(30, 30), Point(1, 0), values));
    // Along a (i 0) and at the two corners ahead (i 1, 7) the bright side;
    // across (i 2, 6) and behind (i 3, 4, 5) the dark one.
    const float ring[8] = {160, 160, 0, 0, 0, 0, 0, 160};
    for (int32_t r = 0; r < 3; ++r)
        for (int32_t i = 0; i < 8; ++i)
            EXPECT_EQ(values[r * 8 + i], ring[i]) << r << "," << i;
}

TEST(SeedSearchTest, EdgePatternOutsideTheImageReportsInTheCodePage)
{
    ScopedGbkCodePage codePage;
    ScopedLiveWireEngine engine;
    const auto px = UniformImage(20, 20, 9);
    ASSERT_TRUE(engine->LoadImage(px.data(), 20, 20));
    std::vector<float> values(24, 7.0f);
    const std::string utf8 = "\nerror:centerPoint不在image中";
    char expected[64] = {};
    ASSERT_TRUE(UGlobalCharsetCodec::Convert("UTF-8", "GBK", expected, sizeof expected, utf8.c_str(),
                                             static_cast<int>(utf8.size())));
    testing::internal::CaptureStdout();
    // In an image 20 pixels wide, x = 20 is the first column outside. The 7s in the buffer show
    // that a rejected centre leaves it untouched.
    EXPECT_FALSE(engine->EdgePattern(Point(20, 3), Point(1, 0), values));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(expected));
    EXPECT_EQ(values, std::vector<float>(24, 7.0f));
}

TEST(SeedSearchTest, ScoringStopsAtTheFirstCandidateWithoutAPathBack)
{
    ScopedLiveWireEngine engine;
    const auto px = StepImage(60, 60, 30);
    ASSERT_TRUE(engine->LoadImage(px.data(), 60, 60));
    engine->m_output = {Point(30, 10)};
    engine->SearchPaths(Point(30, 10), 8, engine->m_state, engine->m_pathCost, engine->m_direction);
    // Candidates at 0, 1 and 3; the one at index 1 lies outside the window.
    engine->m_profile = {0.0f, 5.0f, 1.0f, 7.0f, 1.0f};
    const std::vector<Point> positions{{30, 12}, {50, 50}, {31, 12}, {30, 14}, {30, 15}};
    const auto [index, score] = engine->ScoreCandidates(positions, Point(1, 0), true, false, {});
    ASSERT_EQ(engine->m_candidateIndex, (std::vector<int32_t>{0, 1, 3}));
    // The unreachable candidate gets a score of 0 and ends the loop, so index 3 is not scored
    // although its profile value of 7 is the highest.
    ASSERT_EQ(engine->m_candidateScore.size(), 2u);
    EXPECT_EQ(engine->m_candidateScore[1], 0.0f);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(score, engine->m_candidateScore[0]);
}

TEST(SeedSearchTest, AutomaticSeedLandsOnTheDiscBoundary)
{
    ScopedLiveWireEngine engine;
    FakeLiveWireClock::Install();
    const double cx = 60;
    const double cy = 60;
    const double r = 35;
    const auto px = EllipseImage(120, 120, cx, cy, r, r);
    ASSERT_TRUE(engine->LoadImage(px.data(), 120, 120));
    // A seed on the boundary, as a click leaves it; the cursor then moves
    // along the boundary three pixels outside it.
    const Point seed(static_cast<int32_t>(cx + r), static_cast<int32_t>(cy));
    engine->m_seeds = {seed};
    engine->m_anchors = {seed};
    engine->m_rawContour = {seed};
    engine->m_output = {seed};
    engine->m_trail = {seed};
    engine->m_seedTrailIndex = {0};
    engine->m_seedContourIndex = {0};
    engine->m_seedStrength = {0.0f};
    engine->m_seedScore = {10.0f};
    engine->m_seedTurnCos = {0.0f};
    engine->m_seedGradStrength = {engine->Params().fScoreThreshold};
    engine->m_seedTime = {0.0f};
    engine->m_segmentTimer.Start();
    engine->SearchPaths(seed, 100, engine->m_state, engine->m_pathCost, engine->m_direction);
    for (double a = 0.05; a <= 0.4; a += 0.05)
        engine->m_trail.push_back(Point(static_cast<int32_t>(std::lround(cx + (r + 3) * std::cos(a))),
                                        static_cast<int32_t>(std::lround(cy + (r + 3) * std::sin(a)))));
    FakeLiveWireClock::Now() += 150;
    const int32_t last = static_cast<int32_t>(engine->m_trail.size()) - 1;
    // EvaluateSeed() receives the trail resampled at a spacing of 5, but the trail index it
    // records refers to the raw points in m_trail.
    const std::vector<Point> trail = LiveWireEngine::ResamplePolyline(0, last, engine->m_trail, 5);
    const Point placed = engine->EvaluateSeed(trail);
    EXPECT_NEAR(std::hypot(placed.x - cx, placed.y - cy), r, 2.0) << placed.x << "," << placed.y;
    EXPECT_GT(placed.y, seed.y + 3);
    EXPECT_GT(engine->m_seedScore.back(), engine->Params().fScoreThreshold) << "a candidate, not the fallback";
    // One placed seed adds one entry to each of these vectors; if one lagged behind, a lookup by
    // seed number would read another seed's value.
    for (size_t size : {engine->m_seedScore.size(), engine->m_seedStrength.size(), engine->m_seedTrailIndex.size(),
                        engine->m_seedGradStrength.size(), engine->m_seedTime.size()})
        EXPECT_EQ(size, 2u);
    EXPECT_EQ(engine->m_seedTrailIndex.back(), last);
    EXPECT_FLOAT_EQ(engine->m_seedTime.back(), 150.0f);
}

TEST(SeedSearchTest, FallbackPredictsFromAGoodPreviousSeed)
{
    ScopedLiveWireEngine engine;
    const auto px = UniformImage(60, 60, 30);
    ASSERT_TRUE(engine->LoadImage(px.data(), 60, 60));
    engine->m_output = {Point(20, 20)};
    engine->m_seeds = {Point(20, 20)};
    engine->m_seedTrailIndex = {0};
    // From the last seed's trail index to its end the cursor moved by (4, 3). Added to (20, 20)
    // this predicts (24, 23), which is taken when the score before the last is good. Otherwise, or
    // with a single score, the seed goes to the trail's end.
    engine->m_trail = {Point(22, 20), Point(26, 23)};
    engine->SearchPaths(Point(20, 20), 10, engine->m_state, engine->m_pathCost, engine->m_direction);
    struct Case
    {
        std::vector<float> scores;
        Point seed;
    } cases[] = {
        {{10.0f, 1.0f}, {24, 23}},
        {{1.0f, 1.0f}, {26, 23}},
        {{1.0f}, {26, 23}},
    };
    for (const Case& c : cases)
    {
        engine->m_seedScore = c.scores;
        // FallbackSeed() appends to this vector, so each case starts it afresh.
        engine->m_seedTrailIndex = {0};
        EXPECT_EQ(engine->FallbackSeed(), c.seed);
        EXPECT_EQ(engine->m_seedTrailIndex, (std::vector<int32_t>{0, 1}));
    }
    // A prediction the search did not reach falls back on the trail end.
    engine->m_trail = {Point(22, 20), Point(45, 45)};
    // The movement of (23, 25) predicts (43, 45), far beyond the window of 10 searched around (20,
    // 20).
    engine->m_seedScore = {10.0f, 1.0f};
    engine->m_seedTrailIndex = {0};
    EXPECT_EQ(engine->FallbackSeed(), Point(45, 45));
}
