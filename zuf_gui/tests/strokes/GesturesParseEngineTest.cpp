// The stroke recogniser: sampling, direction codes, the template costs and
// the match, against hand-worked strokes and against the independent model
// in tests/data/gestures/reference.py on seeded random strokes.

#include "UGesturesParseEngine.h"

#include "ReferenceImage.h"
#include "RunProgram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr double kGpDegree = 3.14159265358979323846 / 180.0;

// Feeds a stroke: the first point starts it, the others are moves.
void GpStroke(UGesturesParseEngine& engine, const std::vector<UPoint>& points)
{
    engine.StartCapture(points.front());
    for (size_t i = 1; i < points.size(); ++i)
        engine.Capturing(points[i]);
    engine.StopCapture();
}

// A stroke of steps (dx, dy) from (500, 400).
std::vector<UPoint> GpSteps(const std::vector<std::pair<int, int>>& steps)
{
    std::vector<UPoint> points{UPoint(500, 400)};
    for (const auto& [dx, dy] : steps)
        points.emplace_back(static_cast<int16_t>(points.back().GetX() + dx),
                            static_cast<int16_t>(points.back().GetY() + dy));
    return points;
}

// The codes a stroke of these moves gives, through AddMove alone.
std::vector<int32_t> GpCodesOf(const std::vector<int32_t>& codes)
{
    static const int kStep[8][2] = {{20, 0}, {20, 20}, {0, 20}, {-20, 20}, {-20, 0}, {-20, -20}, {0, -20}, {20, -20}};
    UGesturesParseEngine engine;
    engine.StartCapture(UPoint(0, 0));
    for (int32_t c : codes)
        engine.AddMove(kStep[c][0], kStep[c][1]);
    return engine.GetDirectionCodes();
}
} // namespace

TEST(GesturesParseEngineTest, StepsOfEightPixelsOrLessAreNotSampled)
{
    UGesturesParseEngine engine;
    // Every point is 8 pixels or less from the start, the last sampled
    // point, which never moves: the stroke has no codes, every template
    // costs 100000 and nothing matches.
    GpStroke(engine, {UPoint(100, 100), UPoint(108, 100), UPoint(100, 108), UPoint(92, 100), UPoint(105, 105),
                      UPoint(100, 92), UPoint(95, 105)});
    EXPECT_TRUE(engine.GetDirectionCodes().empty());
    EXPECT_TRUE(engine.GetPoints().empty());
    EXPECT_EQ(engine.LastMathchStr(), "");
    for (int code = 0; code < 8; ++code)
        EXPECT_EQ(UGesturesParseEngine::CostLeven({code}, engine.GetDirectionCodes()), 100000) << code;

    // dx 8, dy 1 is longer than 8 pixels: sampled, and the sampled point
    // is the new reference.
    engine.StartCapture(UPoint(10, 10));
    engine.Capturing(UPoint(18, 11));
    engine.Capturing(UPoint(24, 11));
    ASSERT_EQ(engine.GetPoints().size(), 1u);
    EXPECT_EQ(engine.GetPoints()[0], UPoint(18, 11));
    EXPECT_EQ(engine.GetDirectionCodes(), std::vector<int32_t>{0});
}

TEST(GesturesParseEngineTest, TheLastCodeTakesNoPart)
{
    UGesturesParseEngine engine;
    // One code: nothing is left to compare, every template costs 100000.
    GpStroke(engine, GpSteps({{30, 0}}));
    EXPECT_EQ(engine.GetDirectionCodes(), std::vector<int32_t>{0});
    EXPECT_EQ(UGesturesParseEngine::CostLeven({0}, engine.GetDirectionCodes()), 100000);
    EXPECT_EQ(engine.LastMathchStr(), "");

    // Right, right, right, down-right: the down-right is ignored.
    GpStroke(engine, GpSteps({{20, 0}, {20, 0}, {20, 0}, {20, 20}}));
    EXPECT_EQ(engine.GetDirectionCodes(), (std::vector<int32_t>{0, 0, 0, 1}));
    EXPECT_EQ(UGesturesParseEngine::CostLeven({0}, engine.GetDirectionCodes()), 0);
    EXPECT_EQ(engine.LastMathchStr(), "R");
    // A new capture starts afresh.
    engine.StartCapture(UPoint(0, 0));
    EXPECT_TRUE(engine.GetDirectionCodes().empty());
    EXPECT_TRUE(engine.GetPoints().empty());
}

TEST(GesturesParseEngineTest, DirectionsOfMovesAtTheSectorEdges)
{
    // 20 degrees below the horizontal: index 11, code 0; 25 degrees:
    // index 13, code 1 (the angle map's first change). Then the eight
    // compass moves and moves either side of sector edges, which the
    // 100-entry map puts unevenly (code 2 starts at 71.1 degrees, code 4
    // at 161.1).
    const struct
    {
        double degrees;
        int code;
    } cases[] = {{20, 0}, {25, 1}, {0, 0}, {45, 1}, {90, 2}, {135, 3}, {180, 4}, {-135, 5}, {-90, 6}, {-45, 7},
                 {-20, 0}, {-24, 7}, {160, 3}, {162, 4}, {-160, 4}, {65, 1}, {72, 2}, {115, 3}};
    for (const auto& c : cases)
    {
        UGesturesParseEngine engine;
        engine.StartCapture(UPoint(0, 0));
        const double a = c.degrees * kGpDegree;
        engine.AddMove(static_cast<int>(std::lround(1000 * std::cos(a))),
                       static_cast<int>(std::lround(1000 * std::sin(a))));
        EXPECT_EQ(engine.GetDirectionCodes(), std::vector<int32_t>{c.code}) << c.degrees;
    }
    // No move at all reads as to the right.
    UGesturesParseEngine engine;
    engine.StartCapture(UPoint(0, 0));
    engine.AddMove(0, 0);
    EXPECT_EQ(engine.GetDirectionCodes(), std::vector<int32_t>{0});
}

TEST(GesturesParseEngineTest, AlternatingRightAndLeftMatchesUpToTwelveCodes)
{
    for (int count : {12, 13})
    {
        SCOPED_TRACE(count);
        std::vector<int32_t> codes;
        for (int i = 0; i < count; ++i)
            codes.push_back(i % 2 == 0 ? 0 : 4);
        ASSERT_EQ(GpCodesOf(codes), codes);
        // The compared codes: count - 1 of them, half right and half left
        // (rounded up for right).
        const int compared = count - 1;
        const int rights = (compared + 1) / 2, lefts = compared / 2;
        for (int t = 0; t < 8; ++t)
        {
            const int expected = rights * std::min(t, 8 - t) + lefts * std::min(std::abs(t - 4), 8 - std::abs(t - 4));
            EXPECT_EQ(UGesturesParseEngine::CostLeven({t}, codes), expected) << t;
        }
        UGesturesParseEngine engine;
        engine.StartCapture(UPoint(500, 300));
        for (int c : codes)
            engine.AddMove(c == 0 ? 20 : -20, 0);
        engine.StopCapture();
        EXPECT_EQ(engine.LastMathchStr(), count == 12 ? "R" : "");
    }
    EXPECT_EQ(UGesturesParseEngine::CostLeven({0}, {0, 4, 0, 4, 0, 4, 0, 4, 0, 4, 0, 4}), 20);
    EXPECT_EQ(UGesturesParseEngine::CostLeven({2}, {0, 4, 0, 4, 0, 4, 0, 4, 0, 4, 0, 4, 0}), 24);
}

TEST(GesturesParseEngineTest, TemplatesOfSeveralCodesAndTheEmptyTemplate)
{
    // Cost by hand: template right then down over right, right, down,
    // down (+ a last code): the table aligns them with cost 0.
    EXPECT_EQ(UGesturesParseEngine::CostLeven({0, 2}, {0, 0, 2, 2, 5}), 0);
    // The template's codes must all be used: right-down-left over a
    // stroke of right alone costs at least the two missing turns.
    EXPECT_EQ(UGesturesParseEngine::CostLeven({0, 2, 4}, {0, 0, 0}), 2 + 4);
    // "/" (-1) first: only an empty stroke matches, at cost 0.
    EXPECT_EQ(UGesturesParseEngine::CostLeven({-1}, {}), 0);
    EXPECT_EQ(UGesturesParseEngine::CostLeven({-1}, {0}), 100000);
    EXPECT_EQ(UGesturesParseEngine::CostLeven({0}, {}), 100000);

    UGesturesParseEngine engine;
    engine.AddGesture("tap", "/");
    GpStroke(engine, GpSteps({{3, 3}}));
    EXPECT_EQ(engine.LastMathchStr(), "tap");
    engine.AddGesture("corner", "02");
    GpStroke(engine, GpSteps({{20, 0}, {20, 0}, {0, 20}, {0, 20}, {0, 20}}));
    // "R" costs 2 + 2 (two downs compared), "corner" 0.
    EXPECT_EQ(engine.LastMathchStr(), "corner");
}

TEST(GesturesParseEngineTest, OnEqualCostsTheEarlierTemplateWins)
{
    UGesturesParseEngine engine;
    engine.AddGesture("first", "0");
    engine.AddGesture("second", "00");
    GpStroke(engine, GpSteps({{20, 0}, {20, 0}, {20, 0}}));
    // "R", "first" and "second" all cost 0: the built-in "R" came first.
    EXPECT_EQ(engine.LastMathchStr(), "R");

    UGesturesParseEngine late;
    late.AddGesture("diagonal", "1");
    late.AddGesture("again", "1");
    GpStroke(late, GpSteps({{20, 20}, {20, 20}, {20, 20}}));
    EXPECT_EQ(late.LastMathchStr(), "RD");
    // A copy keeps the templates and the state, and goes on on its own.
    UGesturesParseEngine copy = late;
    EXPECT_EQ(copy.LastMathchStr(), "RD");
    GpStroke(copy, GpSteps({{0, -20}, {0, -20}, {0, -20}}));
    EXPECT_EQ(copy.LastMathchStr(), "U");
    EXPECT_EQ(late.LastMathchStr(), "RD");
    UGesturesParseEngine moved = std::move(copy);
    EXPECT_EQ(moved.LastMathchStr(), "U");
    EXPECT_EQ(moved.GetDirectionCodes(), (std::vector<int32_t>{6, 6, 6}));
}

TEST(GesturesParseEngineTest, FourWayCodes)
{
    const struct
    {
        int fx, fy, tx, ty, code;
    } cases[] = {
        {0, 0, 0, 0, 6},     // equal points
        {0, 0, 10, 0, 0},    {0, 0, -10, 0, 4},  {0, 0, 0, 10, 2},  {0, 0, 0, -10, 6},
        {0, 0, 10, 9, 0},    // below 45 degrees (down-right): horizontal
        {0, 0, 10, -9, 0},   {0, 0, -10, 9, 4},  {0, 0, -10, -9, 4},
        // Exactly 45 degrees: atan(1) lies just inside the constant
        // 0.78539816339745, so the move counts as horizontal.
        {0, 0, 10, 10, 0},   {0, 0, 10, -10, 0}, {0, 0, -10, 10, 4},
        {0, 0, 9, 10, 2},    {0, 0, -9, -10, 6}, {5, 5, 5, 4, 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UGesturesParseEngine::ParseDirectionCode(UPoint(c.fx, c.fy), UPoint(c.tx, c.ty)), c.code)
            << c.fx << "," << c.fy << " -> " << c.tx << "," << c.ty;
}

// Seeded random strokes: the codes and the match equal the model's.
TEST(GesturesParseEngineTest, RandomStrokesAgreeWithTheModel)
{
    const std::vector<std::pair<std::string, std::string>> extra = {{"Z", "040"}, {"V", "17"}, {"hook", "026"}};
    for (int seed : {1, 2, 3})
    {
        SCOPED_TRACE(seed);
        std::vector<std::string> args = {"/usr/bin/python3", GuiFixture("gestures/reference.py"),
                                         std::to_string(seed), "200"};
        for (const auto& [name, codes] : extra)
            args.push_back(name + "=" + codes);
        std::string output;
        ASSERT_EQ(RunProgram(args, output), 0);
        std::istringstream lines(output);
        std::string line;
        int strokes = 0, matched = 0;
        while (std::getline(lines, line))
        {
            const size_t a = line.find(';'), b = line.rfind(';');
            ASSERT_NE(a, b) << line;
            std::vector<UPoint> points;
            std::istringstream pointText(line.substr(0, a));
            std::string p;
            while (pointText >> p)
                points.emplace_back(static_cast<int16_t>(std::stoi(p)),
                                    static_cast<int16_t>(std::stoi(p.substr(p.find(',') + 1))));
            std::vector<int32_t> codes;
            std::istringstream codeText(line.substr(a + 1, b - a - 1));
            int code = 0;
            while (codeText >> code)
                codes.push_back(code);
            std::string match;
            std::istringstream(line.substr(b + 1)) >> match;
            if (match == "-")
                match.clear();

            UGesturesParseEngine engine;
            for (const auto& [name, c] : extra)
                engine.AddGesture(name, c);
            GpStroke(engine, points);
            EXPECT_EQ(engine.GetDirectionCodes(), codes) << line;
            EXPECT_EQ(engine.LastMathchStr(), match) << line;
            ++strokes;
            matched += !match.empty();
        }
        EXPECT_EQ(strokes, 200);
        // The strokes must exercise both outcomes.
        EXPECT_GT(matched, 20);
        EXPECT_LT(matched, 180);
    }
}
