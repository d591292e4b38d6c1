#include "CaptureLogOutput.h"
#include "RecordingPointExport.h"
#include "UBaseDistPointFilter.h"
#include "UBezier.h"
#include "UBlendPixPoint.h"
#include "UMath.h"
#include "UPointFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <vector>

namespace
{
std::vector<UPoint> Pts(std::initializer_list<std::pair<int, int>> list)
{
    std::vector<UPoint> out;
    for (auto [x, y] : list)
        out.emplace_back(int16_t(x), int16_t(y));
    return out;
}

std::vector<UPoint> Take(UPoint* points, int n)
{
    std::vector<UPoint> out(points, points + n);
    delete[] points;
    return out;
}
} // namespace

// ---------------------------------------------------------------- UBezier

TEST(UBezierTest, AntiAliasSpreadsOnePointOverFourPixels)
{
    const double xs[] = {1.5};
    const double ys[] = {2.25};
    UPoint* points = nullptr;
    unsigned char* alphas = nullptr;
    ASSERT_EQ(UBezier::AntiAlias(xs, ys, 1, points, alphas, true), 4);
    const std::vector<int> a(alphas, alphas + 4);
    delete[] alphas;
    EXPECT_EQ(Take(points, 4), Pts({{1, 2}, {2, 2}, {1, 3}, {2, 3}}));
    EXPECT_EQ(a, (std::vector<int>{95, 95, 31, 31}));
}

TEST(UBezierTest, AntiAliasSumsAndCapsWeightsAndOrdersByRow)
{
    // The same whole pixel three times: 3 x 255 is capped at 255. The float
    // form behaves alike.
    const float xs[] = {5.0f, 5.0f, 5.0f, 0.0f};
    const float ys[] = {1.0f, 1.0f, 1.0f, 3.0f};
    UPoint* points = nullptr;
    unsigned char* alphas = nullptr;
    const int n = UBezier::AntiAlias(xs, ys, 4, points, alphas, true);
    ASSERT_EQ(n, 8);
    const std::vector<int> a(alphas, alphas + n);
    delete[] alphas;
    EXPECT_EQ(Take(points, n), Pts({{5, 1}, {6, 1}, {5, 2}, {6, 2}, {0, 3}, {1, 3}, {0, 4}, {1, 4}}));
    EXPECT_EQ(a, (std::vector<int>{255, 0, 0, 0, 255, 0, 0, 0}));
}

TEST(UBezierTest, WithoutAntialiasTheAlphaArrayIsLeftAlone)
{
    const double xs[] = {0.5, 0.5};
    const double ys[] = {0.5, 1.5};
    UPoint* points = nullptr;
    unsigned char sentinel = 7;
    unsigned char* alphas = &sentinel;
    const int n = UBezier::AntiAlias(xs, ys, 2, points, alphas, false);
    EXPECT_EQ(alphas, &sentinel);
    EXPECT_EQ(Take(points, n), Pts({{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}}));
}

TEST(UBezierTest, EmptyInputIsReportedByTheDoubleFormOnly)
{
    ScopedCaptureLog log;
    UPoint* points = nullptr;
    unsigned char* alphas = nullptr;
    EXPECT_EQ(UBezier::AntiAlias(static_cast<const double*>(nullptr), nullptr, 0, points, alphas, true), 0);
    delete[] points;
    delete[] alphas;
    EXPECT_EQ(log.AssertCount("0<final_point_num"), 1);
    EXPECT_EQ(UBezier::AntiAlias(static_cast<const float*>(nullptr), nullptr, 0, points, alphas, true), 0);
    delete[] points;
    delete[] alphas;
    EXPECT_EQ(log.AssertCount("0<final_point_num"), 1);
}

TEST(UBezierTest, BresenhamEllipseExamples)
{
    UPoint* points = nullptr;
    ASSERT_EQ(UBezier::BresenhamEllipse(1, 1, points), 2);
    EXPECT_EQ(Take(points, 2), Pts({{0, 1}, {1, 0}}));

    const int n = UBezier::BresenhamEllipse(10, 5, points);
    EXPECT_EQ(n, 12);
    auto ten = Take(points, 15);
    EXPECT_EQ(ten.front(), UPoint(0, 5));
    EXPECT_EQ(ten[11], UPoint(10, 0));
    for (int i = 12; i < 15; ++i)
        EXPECT_EQ(ten[i], UPoint(0, 0)) << "unused entries stay zero";

    const int m = UBezier::BresenhamEllipse(3, 20, points);
    auto tall = Take(points, 23);
    ASSERT_GE(m, 3);
    EXPECT_EQ(std::vector<UPoint>(tall.begin(), tall.begin() + 3), Pts({{0, 20}, {0, 19}, {1, 18}}));

    const int k = UBezier::BresenhamEllipse(7, 3, points);
    auto flat = Take(points, 10);
    ASSERT_GT(k, 0);
    EXPECT_EQ(flat[k - 1], UPoint(8, 0));
}

// Every quarter ellipse and circle is a connected walk from the top of the
// y axis down to the x axis, inside the array it was promised.
TEST(UBezierTest, BresenhamQuartersAreConnectedWalks)
{
    for (int a = 1; a <= 40; a += 3)
        for (int b = 1; b <= 40; b += 5)
        {
            UPoint* points = nullptr;
            const int n = UBezier::BresenhamEllipse(a, b, points);
            auto walk = Take(points, a + b);
            ASSERT_GE(n, 2) << a << "x" << b;
            ASSERT_LE(n, a + b);
            EXPECT_EQ(walk.front(), UPoint(0, int16_t(b)));
            EXPECT_EQ(walk[n - 1].GetY(), 0) << a << "x" << b;
            // A half-height of 1 gives the second region's start value
            // too little room: such flat walks stop short of the end.
            if (b > 1)
            {
                EXPECT_LE(std::abs(walk[n - 1].GetX() - a), 1) << a << "x" << b;
            }
            for (int i = 1; i < n; ++i)
            {
                EXPECT_LE(std::abs(walk[i].GetX() - walk[i - 1].GetX()), 1);
                EXPECT_LE(std::abs(walk[i].GetY() - walk[i - 1].GetY()), 1);
                EXPECT_LE(walk[i].GetY(), walk[i - 1].GetY());
            }
        }
}

TEST(UBezierTest, BresenhamRejectsRadiiBelowOne)
{
    ScopedCaptureLog log;
    UPoint* points = reinterpret_cast<UPoint*>(1);
    EXPECT_EQ(UBezier::BresenhamEllipse(0, 4, points), 0);
    EXPECT_EQ(points, nullptr);
    EXPECT_EQ(UBezier::BresenhamEllipse(3, -1, points), 0);
    EXPECT_EQ(log.AssertCount("round_width>0 && round_height>0"), 2);
}

TEST(UBezierTest, FloatEllipseSamplesAQuarterTurn)
{
    double* xs = nullptr;
    double* ys = nullptr;
    EXPECT_EQ(UBezier::FloatEllipse(0, 0, xs, ys), 0);
    EXPECT_EQ(xs, nullptr);
    ASSERT_EQ(UBezier::FloatEllipse(6, 2, xs, ys), 8);
    EXPECT_DOUBLE_EQ(xs[0], 0.0);
    EXPECT_NEAR(ys[0], 2.0, 1e-6);
    const double step = 3.1415926 / 16;
    EXPECT_DOUBLE_EQ(xs[3], 6 * UMath::Sin(3 * step));
    EXPECT_DOUBLE_EQ(ys[7], 2 * UMath::Sin(7 * step + UMath::HALF_PI));
    delete[] xs;
    delete[] ys;
}

// ---------------------------------------------------------------- UMath

TEST(UMathTest, ParabolaSine)
{
    struct Case
    {
        double x, expected, tolerance;
    } cases[] = {
        {UMath::HALF_PI, 1.0, 1e-7},  {UMath::PI / 6, 0.5556, 1e-4}, {-UMath::HALF_PI, -1.0, 1e-7},
        {0.0, 0.0, 0.0},              {UMath::PI, 0.0, 1e-7},        {4.0, UMath::Sin(4.0 - UMath::DOUBLE_PI), 0.0},
        {-4.0, UMath::Sin(-4.0 + UMath::DOUBLE_PI), 0.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(UMath::Sin(c.x), c.expected, c.tolerance) << c.x;
    EXPECT_NEAR(UMath::Sin(4.0), -0.7943, 1e-4); // the parabola at 4 - 2pi
    EXPECT_DOUBLE_EQ(UMath::Cos(0.3), UMath::Sin(0.3 + UMath::HALF_PI));
    for (double x = -UMath::PI; x <= UMath::PI; x += 0.01)
        EXPECT_NEAR(UMath::Sin(x), std::sin(x), 0.06) << x;
}

TEST(UMathTest, ValueBeyondOneTurnIsReportedAndUsed)
{
    ScopedCaptureLog log;
    const double x = 10.0; // 10 - 2pi is still above pi
    const double y = x - UMath::DOUBLE_PI;
    EXPECT_DOUBLE_EQ(UMath::Sin(x), 1.27323954 * y - 0.405284735 * y * y);
    EXPECT_EQ(log.AssertCount("radian >=-PI && radian <= PI"), 1);
}

// ---------------------------------------------------------------- UBlendPixPoint

TEST(UBlendPixPointTest, BlendTable)
{
    struct Case
    {
        uint32_t colour, background, alpha, expected;
    } cases[] = {
        {0xFFFFFFFF, 0xFF000000, 128, 0xFF7F7F7F}, // 8355840 / 65408 truncated
        {0xFFFFFFFF, 0xFF000000, 0, 0},
        {0x80123456, 0xFF000000, 255, 0xFF123456},
        {0x80123456, 0xFF000000, 300, 0x2C123456}, // alpha 300 keeps its low byte
        {0xFF204060, 0x00FFFFFF, 100, 0x64204060}, // transparent background: colour kept
        {0xFF000000, 0xFF0000FF, 64, 0xFF0000BF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UBlendPixPoint(c.colour, c.background).CalValue(c.alpha), c.expected)
            << std::hex << c.colour << " " << c.background << " " << c.alpha;
    EXPECT_EQ(UBlendPixPoint(0x80FFFFFF, 0xFF000000).CalValue(), UBlendPixPoint(0x80FFFFFF, 0xFF000000).CalValue(128));
}

namespace
{
// The blend as it was written before it was shared with the inline form:
// one 64-bit division per pixel for the reciprocal of the coverage.
uint32_t OldBlend(uint32_t colour, uint32_t background, uint32_t alpha)
{
    const uint32_t beta = background >> 24;
    const uint32_t f = 256 * alpha + (256 - alpha) * beta;
    uint32_t result = ((f >> 8) & 0xFFu) << 24;
    const uint64_t reciprocal = (uint64_t{1} << 44) / f + 1;
    for (int shift = 0; shift < 24; shift += 8)
    {
        const uint64_t n =
            256 * alpha * ((colour >> shift) & 0xFFu) + (256 - alpha) * beta * ((background >> shift) & 0xFFu);
        result |= (static_cast<uint32_t>((n * reciprocal) >> 44) & 0xFFu) << shift;
    }
    return result;
}
} // namespace

TEST(UBlendPixPointTest, InlineBlendAndCalValueMatchTheOldBlendForEveryAlphaPair)
{
    // Every alpha of 1 to 254 over every background alpha, with channels at
    // the edges 0 and 255 and in between.
    const uint32_t kChannels[] = {0x000000, 0xFFFFFF, 0x00FF00, 0xFF00FF, 0x123456, 0xFEDCBA, 0x010101, 0x7F8081};
    for (uint32_t alpha = 1; alpha <= 254; ++alpha)
        for (uint32_t beta = 0; beta <= 255; ++beta)
            for (uint32_t turn = 0; turn < 4; ++turn)
            {
                const uint32_t colour = 0xFF000000u | kChannels[(alpha + beta + turn) % 8];
                const uint32_t background = beta << 24 | kChannels[(alpha * 3 + beta * 5 + turn * 7 + 1) % 8];
                const uint32_t expected = OldBlend(colour, background, alpha);
                ASSERT_EQ(UBlendPixPoint::Over(colour, background, alpha), expected) << alpha << " " << beta;
                ASSERT_EQ(UBlendPixPoint(colour, background).CalValue(alpha), expected) << alpha << " " << beta;
            }
}

namespace
{
// A point laid on a pixel as the screen's rows did it before they were
// blended eight at a time: lightness 0 leaves the pixel, 255 writes the
// colour made opaque, over a transparent pixel the lightness becomes the
// alpha, else the old blend.
uint32_t OldPointOver(uint32_t colour, uint32_t below, uint32_t lightness)
{
    const uint32_t front = colour | 0xFF000000u;
    if (lightness == 0)
        return below;
    if (lightness == 255)
        return front;
    return below != 0 ? OldBlend(front, below, lightness) : (front & 0xFFFFFFu) | lightness << 24;
}

// The old rule applied to each pixel in turn, reading a colour only when its
// turn comes (so a colour row that overlaps the row sees earlier results).
void OldRow(uint32_t* row, const uint32_t* colours, const int* lightness, int count)
{
    for (int i = 0; i < count; ++i)
        row[i] = OldPointOver(colours[i], row[i], lightness != nullptr ? static_cast<uint32_t>(lightness[i])
                                                                         : colours[i] >> 24);
}
} // namespace

// The eight-pixel blend divides in floats: each channel's quotient n / f
// (n < 2^24 and 256 <= f < 2^16 where the blend applies) truncated is the
// exact floor. Rounding could only break that just below a multiple of f,
// so every divisor is tried there for every quotient.
TEST(UBlendPixPointTest, FloatQuotientsJustBelowEachMultipleAreTheIntegerOnes)
{
    for (uint32_t f = 256; f < 65535; ++f)
        for (uint32_t q = 1; q <= 255; ++q)
        {
            const uint32_t n = q * f - 1;
            const volatile float quotient = static_cast<float>(n) / static_cast<float>(f);
            ASSERT_EQ(static_cast<uint32_t>(quotient), q - 1) << n << " / " << f;
        }
}

// Rows give what the old blend gives pixel by pixel: every lightness over
// every background alpha (channels at their edges and in between), rows of
// every length up to a few groups of eight at every start, groups wholly
// opaque, wholly at lightness 0 and mixed, and colour rows that overlap the
// row they are laid on.
TEST(UBlendPixPointTest, RowsMatchTheOldBlendPixelByPixel)
{
    std::mt19937 random(5077u);
    auto byte = [&random] { return static_cast<uint32_t>(random() & 0xFFu); };
    const uint32_t kChannels[] = {0x000000, 0xFFFFFF, 0x00FF00, 0xFF00FF, 0x123456, 0xFEDCBA, 0x010101, 0x7F8081};
    // Every (lightness, background alpha) pair, one row per lightness.
    for (int owned = 0; owned < 2; ++owned)
        for (uint32_t lightness = 0; lightness <= 255; ++lightness)
        {
            std::vector<uint32_t> colours, row;
            std::vector<int> lightnesses;
            for (uint32_t beta = 0; beta <= 255; ++beta)
                for (uint32_t turn = 0; turn < 3; ++turn)
                {
                    const uint32_t channels = turn == 2 ? byte() << 16 | byte() << 8 | byte()
                                                        : kChannels[(lightness + beta * 3 + turn) % 8];
                    colours.push_back((owned != 0 ? lightness : byte()) << 24 | channels);
                    const uint32_t under = turn == 2 ? byte() << 16 | byte() << 8 | byte()
                                                     : kChannels[(lightness * 5 + beta + turn * 3 + 1) % 8];
                    // Now and then a transparent pixel of no colour.
                    row.push_back(beta == 0 && turn == 0 ? 0u : beta << 24 | under);
                    lightnesses.push_back(static_cast<int>(lightness));
                }
            std::vector<uint32_t> expected = row;
            const int count = static_cast<int>(row.size());
            OldRow(expected.data(), colours.data(), owned != 0 ? nullptr : lightnesses.data(), count);
            if (owned != 0)
                UBlendPixPoint::OverRowOwnAlpha(row.data(), colours.data(), count);
            else
                UBlendPixPoint::OverRow(row.data(), colours.data(), lightnesses.data(), count);
            ASSERT_EQ(row, expected) << "lightness " << lightness << (owned != 0 ? ", own alpha" : "");
        }

    // Short rows at every start, with runs of one lightness so that whole
    // groups of eight are opaque or empty.
    const int kEdges[] = {0, 255, 1, 254};
    for (int round = 0; round < 2000; ++round)
    {
        SCOPED_TRACE(round);
        const int count = static_cast<int>(random() % 40), start = static_cast<int>(random() % 9);
        std::vector<uint32_t> colours(static_cast<size_t>(count + 9)), row(static_cast<size_t>(count + 9));
        std::vector<int> lightnesses(colours.size());
        for (size_t i = 0; i < colours.size();)
        {
            const int runLightness = random() % 2 == 0 ? kEdges[random() % 4] : static_cast<int>(byte());
            for (size_t run = 1 + random() % 12; run > 0 && i < colours.size(); --run, ++i)
            {
                const int own = random() % 4 == 0 ? static_cast<int>(byte()) : runLightness;
                colours[i] = static_cast<uint32_t>(own) << 24 | byte() << 16 | byte() << 8 | byte();
                lightnesses[i] = random() % 4 == 0 ? static_cast<int>(byte()) : runLightness;
                row[i] = random() % 5 == 0 ? 0u : (random() % 3 == 0 ? 0xFFu : byte()) << 24 | byte() << 16 | byte();
            }
        }
        const bool owned = round % 2 == 1;
        // Every fourth round the colours are the row itself, moved by up to
        // nine pixels either way.
        const bool overlapping = round % 4 >= 2;
        std::vector<uint32_t> expected = row;
        const int shift = static_cast<int>(random() % 19) - 9;
        const size_t from = static_cast<size_t>(start), colourFrom = static_cast<size_t>(std::clamp(start + shift, 0, 9));
        const uint32_t* colourRow = overlapping ? expected.data() + colourFrom : colours.data() + from;
        OldRow(expected.data() + from, colourRow, owned ? nullptr : lightnesses.data() + from, count);
        const uint32_t* ourColours = overlapping ? row.data() + colourFrom : colours.data() + from;
        if (owned)
            UBlendPixPoint::OverRowOwnAlpha(row.data() + from, ourColours, count);
        else
            UBlendPixPoint::OverRow(row.data() + from, ourColours, lightnesses.data() + from, count);
        ASSERT_EQ(row, expected) << count << " from " << start << (overlapping ? " overlapping" : "");
    }
}

// ---------------------------------------------------------------- point filters

namespace
{
// Feeds the points (i, 0) for i = 0..n-1 and returns which indices made it
// through (any pixel of the point's square counts).
std::vector<int> DrawnAlongX(UPointFilter& filter, int n)
{
    RecordingPointExport out;
    std::vector<int> drawn;
    for (int i = 0; i < n; ++i)
    {
        const size_t before = out.points.size();
        filter.FilterPoint(&out, int16_t(i), 0, 0);
        if (out.points.size() != before)
            drawn.push_back(i + 1);
    }
    return drawn;
}
} // namespace

TEST(UPointFilterTest, CountPatterns)
{
    struct Case
    {
        std::vector<int16_t> lengths, widths;
        float scale;
        int points;
        std::vector<int> drawn; // 1-based point numbers
    } cases[] = {
        // Restarts follow the total against the period, so the second gap of
        // a 3 + 2 pattern is two points long and the first only one.
        {{3, 2}, {1, 0}, 1.0f, 10, {1, 2, 3, 5, 6, 7, 10}},
        // The dash types of the shapes: 8 on, 7 off; 2 on, 8 off.
        {{8, 7}, {1, 0}, 1.0f, 32, {1, 2, 3, 4, 5, 6, 7, 8, 15, 16, 17, 18, 19, 20, 21, 22, 30, 31, 32}},
        {{2, 8}, {1, 0}, 1.0f, 21, {1, 2, 10, 11, 20, 21}},
        {{1, 7}, {1, 0}, 1.0f, 17, {1, 8, 16}},
        {{8, 3, 2, 3}, {1, 0, 1, 0}, 1.0f, 17, {1, 2, 3, 4, 5, 6, 7, 8, 12, 13, 16, 17}},
        // A larger scale stretches the period, so the last segment ends by its
        // own length and the restart moves later.
        {{3, 2}, {1, 0}, 2.0f, 12, {1, 2, 3, 6, 7, 8, 11, 12}},
    };
    for (const auto& c : cases)
    {
        UPointFilter filter(int16_t(c.lengths.size()), c.lengths.data(), c.widths.data(), c.scale);
        EXPECT_EQ(DrawnAlongX(filter, c.points), c.drawn) << c.lengths.size() << " segments, scale " << c.scale;
    }
}

TEST(UPointFilterTest, WidthDrawsCentredSquares)
{
    struct Case
    {
        int16_t width;
        std::set<std::pair<int, int>> pixels;
    } cases[] = {
        {1, {{10, 10}}},
        {2, {{9, 9}, {10, 9}, {9, 10}, {10, 10}}},
        {3, {{9, 9}, {10, 9}, {11, 9}, {9, 10}, {10, 10}, {11, 10}, {9, 11}, {10, 11}, {11, 11}}},
        {0, {}},
    };
    for (const auto& c : cases)
    {
        const int16_t length = 5;
        UPointFilter filter(1, &length, &c.width, 1.0f);
        RecordingPointExport out;
        filter.FilterPoint(&out, 10, 10, 0);
        std::set<std::pair<int, int>> got;
        for (const UPoint& p : out.points)
            got.insert({p.GetX(), p.GetY()});
        EXPECT_EQ(got, c.pixels) << "width " << c.width;
        EXPECT_EQ(out.points.size(), c.pixels.size());
    }
}

TEST(UPointFilterTest, CopiesOwnTheirArraysAndKeepTheRunningState)
{
    int16_t lengths[] = {3, 2};
    int16_t widths[] = {1, 0};
    auto filter = std::make_unique<UPointFilter>(2, lengths, widths, 1.0f);
    RecordingPointExport out;
    for (int i = 0; i < 3; ++i)
        filter->FilterPoint(&out, 0, 0, 0);
    lengths[0] = 100; // the filter keeps its own copy
    UPointFilter copy(*filter);
    UPointFilter assigned(1, lengths, widths, 1.0f);
    assigned = *filter;
    filter.reset();
    EXPECT_EQ(DrawnAlongX(copy, 3), (std::vector<int>{2, 3}));
    EXPECT_EQ(DrawnAlongX(assigned, 3), (std::vector<int>{2, 3}));
    int16_t n = 0;
    const int16_t* l = nullptr;
    const int16_t* w = nullptr;
    copy.InquireFilterData(n, l, w);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(l[0], 3);
    EXPECT_EQ(w[1], 0);
}

TEST(UPointFilterTest, BadArraysAreReportedAndDrawNothing)
{
    ScopedCaptureLog log;
    const int16_t lengths[] = {3, 0};
    const int16_t widths[] = {1, -1};
    UPointFilter noSegments(0, lengths, widths, 1.0f);
    UPointFilter noLengths(2, nullptr, widths, 1.0f);
    UPointFilter noWidths(2, lengths, nullptr, 1.0f);
    UPointFilter badEntry(2, lengths, widths, 1.0f);
    EXPECT_EQ(log.AssertCount("seg_num > 0"), 1);
    EXPECT_EQ(log.AssertCount("length_array"), 1);
    EXPECT_EQ(log.AssertCount("width_array"), 1);
    EXPECT_EQ(log.AssertCount("length_array[i] > 0 && width_array[i] >= 0"), 1);
    EXPECT_TRUE(DrawnAlongX(noSegments, 5).empty());
    EXPECT_TRUE(DrawnAlongX(noLengths, 5).empty());
    EXPECT_TRUE(DrawnAlongX(noWidths, 5).empty());
    UBaseDistPointFilter distNoLengths(2, nullptr, widths, 1.0f);
    EXPECT_TRUE(DrawnAlongX(distNoLengths, 5).empty());
}

// A run of points through FilterPoints draws what as many FilterPoint calls
// draw, in the same order, and leaves the filter where they leave it: runs
// longer than the filter's own buffer, squares that straddle its end and
// calls split at odd places included.
TEST(UPointFilterTest, RunsDrawAsPointByPoint)
{
    struct Case
    {
        std::vector<int16_t> lengths, widths;
        float scale;
        bool byDistance;
    } cases[] = {
        {{1, 1}, {1, 0}, 1.0f, false},      {{3, 2}, {1, 0}, 1.0f, false},
        {{3, 2}, {1, 0}, 1.41f, false},     {{8, 3, 2, 3}, {1, 0, 1, 0}, 1.0f, false},
        {{5}, {3}, 1.0f, false},            {{4, 2, 7}, {2, 0, 3}, 0.7f, false},
        {{3, 0}, {1, -1}, 1.0f, false},     {{4, 5}, {2, 0}, 1.0f, true},
        {{4}, {1}, 1.0f, false},            {{2, 3, 1}, {0, 1, 1}, 2.3f, false},
        {{6, 2}, {1, 0}, 0.4f, false},      {{1, 1}, {1, 0}, 1.0f, true},
    };
    // A walk with turns and repeated points, 700 of them.
    std::vector<int16_t> xy;
    for (int i = 0; i < 700; ++i)
    {
        xy.push_back(int16_t(i / 3 - (i % 50 < 25 ? 0 : 5)));
        xy.push_back(int16_t(i % 17 == 0 ? i / 2 : i / 2 + 1));
    }
    const int splits[] = {0, 1, 255, 256, 257, 699, 700};
    for (const Case& c : cases)
        for (const int split : splits)
        {
            ScopedCaptureLog log; // the bad arrays' reports
            const auto make = [&]() -> std::unique_ptr<UPointFilter> {
                const auto n = int16_t(c.lengths.size());
                if (c.byDistance)
                    return std::make_unique<UBaseDistPointFilter>(n, c.lengths.data(), c.widths.data(), c.scale);
                return std::make_unique<UPointFilter>(n, c.lengths.data(), c.widths.data(), c.scale);
            };
            auto single = make();
            auto runs = make();
            RecordingPointExport one, many;
            for (int i = 0; i < 700; ++i)
                single->FilterPoint(&one, xy[2 * i], xy[2 * i + 1], 0);
            runs->FilterPoints(&many, xy.data(), split);
            runs->FilterPoints(&many, xy.data() + 2 * split, 700 - split);
            ASSERT_EQ(many.points, one.points) << c.lengths.size() << " segments, split " << split;
            // Both go on from the same place.
            single->FilterPoint(&one, 1, 1, 0);
            runs->FilterPoint(&many, 1, 1, 0);
            for (int i = 0; i < 40; ++i)
            {
                single->FilterPoint(&one, int16_t(i), 3, 0);
                runs->FilterPoint(&many, int16_t(i), 3, 0);
            }
            EXPECT_EQ(many.points, one.points) << "after the run, split " << split;
        }
    // No receiver: nothing is drawn and the pattern still moves on.
    const int16_t lengths[] = {2, 3};
    const int16_t widths[] = {1, 0};
    UPointFilter silent(2, lengths, widths, 1.0f);
    UPointFilter plain(2, lengths, widths, 1.0f);
    silent.FilterPoints(nullptr, xy.data(), 4);
    for (int i = 0; i < 4; ++i)
        plain.FilterPoint(nullptr, 0, 0, 0);
    EXPECT_EQ(DrawnAlongX(silent, 10), DrawnAlongX(plain, 10));
}

TEST(UBaseDistPointFilterTest, GapsAreMeasuredByDistance)
{
    const int16_t lengths[] = {4, 5};
    const int16_t widths[] = {2, 0};
    UBaseDistPointFilter filter(2, lengths, widths, 1.0f);
    RecordingPointExport out;
    std::vector<int> drawn;
    // Points along x, one pixel apart, each given twice: repeats are ignored.
    for (int i = 0; i <= 20; ++i)
        for (int rep = 0; rep < 2; ++rep)
        {
            const size_t before = out.points.size();
            filter.FilterPoint(&out, int16_t(i), 0, 0);
            if (out.points.size() != before)
            {
                EXPECT_EQ(out.points.size() - before, 4u) << "2 x 2 squares";
                EXPECT_EQ(rep, 0) << "a repeated point is ignored";
                drawn.push_back(i);
            }
        }
    // The pattern opens with its closing gap: x = 6 is the first point more
    // than 5 from x = 0; then 7, 8, 9; x = 10 is swallowed by the gap's
    // start; then everything up to 5 from 9 is skipped: 15 is the next.
    EXPECT_EQ(drawn, (std::vector<int>{6, 7, 8, 9, 15, 16, 17, 18}));
    EXPECT_EQ(out.points[0], UPoint(5, -1));
}

TEST(UBaseDistPointFilterTest, CopyContinuesThePattern)
{
    const int16_t lengths[] = {2, 3};
    const int16_t widths[] = {1, 0};
    UBaseDistPointFilter filter(2, lengths, widths, 1.0f);
    RecordingPointExport out;
    for (int i = 0; i <= 4; ++i)
        filter.FilterPoint(&out, int16_t(i), 0, 0);
    UBaseDistPointFilter copy(filter);
    UBaseDistPointFilter assigned(2, lengths, widths, 1.0f);
    assigned = filter;
    std::vector<int> a, b, c;
    for (int i = 5; i <= 15; ++i)
    {
        for (auto [f, v] : {std::pair{&filter, &a}, std::pair{&copy, &b}, std::pair{&assigned, &c}})
        {
            const size_t before = out.points.size();
            f->FilterPoint(&out, int16_t(i), 0, 0);
            if (out.points.size() != before)
                v->push_back(i);
        }
    }
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, c);
}
