// Cubic spline resampling at every integer abscissa.

#include "NumpyPeer.h"
#include "UCubicSpline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using finegrain::CurvePoint;
using finegrain::SplineBoundary;

namespace
{
// A natural spline solved in its second-derivative form with numpy, then
// evaluated at the integers each segment covers (round(x_i) up to
// round(x_(i+1)) - 1, the last segment also its end; each with its own
// polynomial). sys.argv: x0 y0 x1 y1 ...; prints "x y" per point.
const char* const kNumpyNaturalSpline = R"(
import sys
import numpy as np
v = [float(s) for s in sys.argv[1:]]
x = np.array(v[0::2]); y = np.array(v[1::2]); n = len(x)
h = np.diff(x)
A = np.zeros((n, n)); b = np.zeros(n)
A[0, 0] = 1.0; A[n - 1, n - 1] = 1.0
for i in range(1, n - 1):
    A[i, i - 1] = h[i - 1]; A[i, i] = 2.0 * (h[i - 1] + h[i]); A[i, i + 1] = h[i]
    b[i] = 6.0 * ((y[i + 1] - y[i]) / h[i] - (y[i] - y[i - 1]) / h[i - 1])
M = np.linalg.solve(A, b)
def rnd(t):
    return int(np.sign(t) * np.floor(abs(t) + 0.5))
for i in range(n - 1):
    last = rnd(x[i + 1]) if i == n - 2 else rnd(x[i + 1]) - 1
    for j in range(rnd(x[i]), last + 1):
        a = x[i + 1] - j; c = j - x[i]
        s = (M[i] * a ** 3 + M[i + 1] * c ** 3) / (6 * h[i]) \
            + (y[i] / h[i] - M[i] * h[i] / 6) * a + (y[i + 1] / h[i] - M[i + 1] * h[i] / 6) * c
        print(j, repr(float(s)))
)";

void ExpectMatchesNumpy(const std::vector<CurvePoint>& points)
{
    std::vector<std::string> args;
    for (const CurvePoint& p : points)
    {
        args.push_back(ExactText(p.x));
        args.push_back(ExactText(p.y));
    }
    std::vector<double> expected;
    ASSERT_TRUE(RunNumpy(kNumpyNaturalSpline, args, expected)) << "python3-numpy is needed";
    const std::vector<CurvePoint> got = finegrain::ResampleCubicSpline(points, SplineBoundary{0, 0, 2});
    ASSERT_EQ(got.size() * 2, expected.size());
    for (size_t i = 0; i < got.size(); ++i)
    {
        EXPECT_EQ(got[i].x, expected[2 * i]);
        EXPECT_NEAR(got[i].y, expected[2 * i + 1], 1e-9 * (1.0 + std::fabs(expected[2 * i + 1]))) << "x " << got[i].x;
    }
}
} // namespace

TEST(CubicSplineTest, NaturalSplineAgreesWithNumpy)
{
    // The example, integer knots, and random unevenly spaced profiles as the
    // analysis feeds them (knots closer than 1 and farther apart).
    ExpectMatchesNumpy({{0, 0}, {2.4, 1}, {5, 0}});
    ExpectMatchesNumpy({{0, 1}, {1, 3}, {2, 2}, {3, 5}, {4, 4}});
    std::mt19937 rng(26);
    std::uniform_real_distribution<double> gap(0.3, 40.0);
    std::uniform_real_distribution<double> value(0.0, 1.0);
    for (int trial = 0; trial < 4; ++trial)
    {
        std::vector<CurvePoint> points;
        double x = 0.0;
        for (int i = 0; i < 12; ++i)
        {
            points.push_back({x, value(rng)});
            x += gap(rng);
        }
        SCOPED_TRACE(trial);
        ExpectMatchesNumpy(points);
    }
}

TEST(CubicSplineTest, ExampleCoversEveryIntegerAndPassesTheEnds)
{
    const std::vector<CurvePoint> got = finegrain::ResampleCubicSpline({{0, 0}, {2.4, 1}, {5, 0}}, {0, 0, 2});
    ASSERT_EQ(got.size(), 6u);
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i].x, static_cast<double>(i));
    EXPECT_NEAR(got.front().y, 0.0, 1e-15);
    EXPECT_NEAR(got.back().y, 0.0, 1e-15);
}

TEST(CubicSplineTest, ClampedEndsFollowTheGivenSlopes)
{
    // A cubic is reproduced exactly by a spline clamped to its end slopes.
    auto f = [](double x) { return 0.5 * x * x * x - 2.0 * x * x + x + 3.0; };
    auto df = [](double x) { return 1.5 * x * x - 4.0 * x + 1.0; };
    std::vector<CurvePoint> points;
    for (double x : {0.0, 1.5, 4.0, 6.5, 10.0})
        points.push_back({x, f(x)});
    const std::vector<CurvePoint> got = finegrain::ResampleCubicSpline(points, {df(0.0), df(10.0), 1});
    ASSERT_EQ(got.size(), 11u);
    for (const CurvePoint& p : got)
        EXPECT_NEAR(p.y, f(p.x), 1e-9) << p.x;
}

TEST(CubicSplineTest, UnusableInputGivesNoCurve)
{
    EXPECT_TRUE(finegrain::ResampleCubicSpline({}, {0, 0, 2}).empty());
    EXPECT_TRUE(finegrain::ResampleCubicSpline({{0, 1}}, {0, 0, 2}).empty());
    EXPECT_TRUE(finegrain::ResampleCubicSpline({{0, 1}, {3, 2}}, {0, 0, 3}).empty());
}

TEST(CubicSplineTest, SolveTridiagonal)
{
    // 2 m0 + m1 = 4, m0 + 2 m1 + m2 = 8, m1 + 2 m2 = 8 has the solution (1, 2, 3).
    const std::vector<double> m = finegrain::SolveTridiagonal({0, 1, 1}, {1, 1, 0}, {4, 8, 8});
    ASSERT_EQ(m.size(), 3u);
    EXPECT_NEAR(m[0], 1.0, 1e-15);
    EXPECT_NEAR(m[1], 2.0, 1e-15);
    EXPECT_NEAR(m[2], 3.0, 1e-15);
}
