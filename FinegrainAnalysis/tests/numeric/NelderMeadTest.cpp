// The simplex minimiser, against the published test of its algorithm.

#include "UNelderMead.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using finegrain::NelderMeadMinimise;
using finegrain::NelderMeadResult;

namespace
{
double Rosenbrock(const double* x)
{
    const double a = x[1] - x[0] * x[0];
    const double b = 1.0 - x[0];
    return 100.0 * a * a + b * b;
}
} // namespace

TEST(NelderMeadTest, RosenbrockAsPublished)
{
    // The published run: every reflection, expansion, contraction and shrink
    // in its place and every evaluation counted, or the count is not 157.
    const double start[2] = {-1.2, 1.0};
    const double step[2] = {1.0, 1.0};
    int calls = 0;
    const NelderMeadResult r = NelderMeadMinimise(
        [&calls](const double* x) {
            ++calls;
            return Rosenbrock(x);
        },
        start, 1e-8, step, 10, 500);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.evaluations, 157);
    EXPECT_EQ(calls, 157);
    EXPECT_EQ(r.restarts, 0);
    EXPECT_NEAR(r.x[0], 1.000985, 5e-7);
    EXPECT_NEAR(r.x[1], 1.001919, 5e-7);
    EXPECT_NEAR(r.value, 1.23903e-06, 5e-11);
}

TEST(NelderMeadTest, QuadraticEndsAtItsMinimum)
{
    const double start[2] = {0.0, 0.0};
    const double step[2] = {0.1, 0.1};
    const NelderMeadResult r = NelderMeadMinimise(
        [](const double* x) { return (x[0] - 1.0) * (x[0] - 1.0) + (x[1] + 2.0) * (x[1] + 2.0); }, start, 1e-25,
        step, 1, 1000);
    EXPECT_NEAR(r.x[0], 1.0, 1e-6);
    EXPECT_NEAR(r.x[1], -2.0, 1e-6);
    EXPECT_LE(r.evaluations, 1000 + 3 + 4);
}

TEST(NelderMeadTest, BadArgumentsAndLimits)
{
    const double start[2] = {-1.2, 1.0};
    const double step[2] = {1.0, 1.0};
    int calls = 0;
    auto counted = [&calls](const double* x) {
        ++calls;
        return Rosenbrock(x);
    };
    struct Case
    {
        double requiredMin;
        int interval;
    };
    for (const Case c : {Case{0.0, 10}, Case{-1.0, 10}, Case{1e-8, 0}})
    {
        const NelderMeadResult r = NelderMeadMinimise(counted, start, c.requiredMin, step, c.interval, 500);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.evaluations, 0);
    }
    EXPECT_EQ(calls, 0);

    // A limit the published run needs more than: the count passes it by the
    // evaluations of the last iteration at most (a shrink after a failed
    // contraction: five), and the status says so.
    const NelderMeadResult limited = NelderMeadMinimise(counted, start, 1e-8, step, 10, 60);
    EXPECT_EQ(limited.status, 2);
    EXPECT_GE(limited.evaluations, 60);
    EXPECT_LE(limited.evaluations, 60 + 4);
    EXPECT_EQ(limited.value, Rosenbrock(limited.x));

    EXPECT_THROW(NelderMeadMinimise(finegrain::NelderMeadFunction(), start, 1e-8, step, 10, 500),
                 std::bad_function_call);
}

TEST(NelderMeadTest, RestartsWhenTheResultIsBeatenNearby)
{
    // A loose required minimum stops the search early on a long valley; the
    // axis test then finds a lower point and the search restarts from there.
    const double start[2] = {-1.2, 1.0};
    const double step[2] = {1.0, 1.0};
    const NelderMeadResult r = NelderMeadMinimise(Rosenbrock, start, 1e-2, step, 1, 5000);
    EXPECT_GE(r.restarts, 1);
    EXPECT_LT(r.value, Rosenbrock(start));
}
