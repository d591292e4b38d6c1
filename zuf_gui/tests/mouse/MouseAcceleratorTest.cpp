#include "U3AreaMultiEncoderAcceleratorStrategy.h"
#include "UConicAcceleratorStrategy.h"
#include "UDefaultMouseAcceleratorStrategy.h"
#include "UMultiEncoderAcceleratorstrategy.h"
#include "UMultiEncoderDispatchStrategy.h"
#include "UThreeAreaMouseAcceleratorStrategy.h"
#include "UUnchangeMouseAcceleratorStrategy.h"

#include "ScopedAssertRecorder.h"
#include "ScopedLayoutKeys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Rate = UMouseAcceleratorStrategy::MouseAccelerateRate;

struct Move
{
    short x;
    short y;
};

Move Calc(UMouseAcceleratorStrategy& strategy, short dx, short dy)
{
    Move out{-999, -999};
    strategy.CalcMouseMove(dx, dy, out.x, out.y);
    return out;
}

// The conic remainders belong to the whole process: each test starts and ends
// with none owed.
class ConicRemainders
{
public:
    ConicRemainders() { UConicAcceleratorStrategy::ResetAccumulateParams(); }
    ~ConicRemainders() { UConicAcceleratorStrategy::ResetAccumulateParams(); }
};

// An independent model of the remainder rule and the three curves, written
// from the formulas rather than from the classes.
struct AxisModel
{
    double remainder = 0;

    long Step(double delta, double exact, double scale = 1.0)
    {
        if ((delta > 0 && remainder < 0) || (delta < 0 && remainder > 0))
            remainder = 0;
        const double value = remainder + exact;
        const double whole = std::trunc(value * scale);
        remainder = value - whole;
        if (whole > 32767 || whole < -32768)
        {
            remainder = 0;
            return whole > 0 ? 32767 : -32768;
        }
        return static_cast<long>(whole);
    }
};

double ThreeAreaSpeed(double v, double a1, double a2, double k)
{
    if (v < a1)
        return v * v / a1;
    if (v < a2)
        return a1 * a2 * (1 - k) / (a2 - a1) + (k * a2 - a1) / (a2 - a1) * v;
    return k * v * v / a2;
}

std::vector<Move> RandomMoves(unsigned seed, int count, int spread)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delta(-spread, spread);
    std::vector<Move> moves;
    for (int i = 0; i < count; ++i)
        moves.push_back({static_cast<short>(delta(rng)), static_cast<short>(delta(rng))});
    return moves;
}
} // namespace

TEST(DefaultMouseAccelerator, KeepsFractionsAndDropsThemOnAChangeOfDirection)
{
    ScopedLayoutKeys layout;
    layout.Set("SlowMouseAcceleratorRate", "50");
    layout.Set("MidumMouseAcceleratorRate", "150");
    layout.Set("FastMouseAcceleratorRate", "300");
    UDefaultMouseAcceleratorStrategy strategy;
    strategy.SetMouseAccelerateRate(Rate::SLOW);
    // Two moves of +1 at half speed: nothing, then one pixel.
    EXPECT_EQ(Calc(strategy, 1, 0).x, 0);
    EXPECT_EQ(Calc(strategy, 1, 0).x, 1);
    // -3 at half speed is -1.5: -1 now, -0.5 kept ...
    EXPECT_EQ(Calc(strategy, -3, 0).x, -1);
    // ... and dropped by a move to the right, which starts afresh.
    EXPECT_EQ(Calc(strategy, 1, 0).x, 0);
    EXPECT_EQ(Calc(strategy, 1, 0).x, 1);

    struct Case
    {
        int rate;
        short in;
        short out;
    };
    const Case cases[] = {{0, 4, 2}, {1, 4, 6}, {2, 4, 12}, {-1, 4, 6}, {7, 4, 6}};
    for (const Case& c : cases)
    {
        UDefaultMouseAcceleratorStrategy fresh;
        fresh.SetMouseAccelerateRate(static_cast<Rate>(c.rate));
        EXPECT_EQ(Calc(fresh, c.in, -c.in).x, c.out) << "rate " << c.rate;
        UDefaultMouseAcceleratorStrategy again;
        again.SetMouseAccelerateRate(static_cast<Rate>(c.rate));
        EXPECT_EQ(Calc(again, c.in, -c.in).y, -c.out) << "rate " << c.rate;
    }
}

TEST(DefaultMouseAccelerator, AbsentOrEmptyKeysKeepTheBuiltInFactorsButAWrittenZeroCounts)
{
    ScopedLayoutKeys layout;
    layout.Set("FastMouseAcceleratorRate", "");
    layout.Set("SlowMouseAcceleratorRate", "0");
    UDefaultMouseAcceleratorStrategy strategy;
    // Medium is absent: its built-in 1.0.
    EXPECT_EQ(Calc(strategy, 10, 10).x, 10);
    strategy.SetMouseAccelerateRate(Rate::FAST);
    EXPECT_EQ(Calc(strategy, 10, 10).x, 20); // empty: built-in 2.0
    strategy.SetMouseAccelerateRate(Rate::SLOW);
    EXPECT_EQ(Calc(strategy, 10, 10).x, 0); // written as 0: 0
}

TEST(DefaultMouseAccelerator, CloneReadsTheFactorsAgainAtMediumRate)
{
    ScopedLayoutKeys layout;
    layout.Set("MidumMouseAcceleratorRate", "200");
    UDefaultMouseAcceleratorStrategy strategy;
    strategy.SetMouseAccelerateRate(Rate::SLOW);
    layout.Set("MidumMouseAcceleratorRate", "300");
    std::unique_ptr<UMouseAcceleratorStrategy> clone(strategy.Clone());
    EXPECT_EQ(Calc(*clone, 2, 0).x, 6);
}

TEST(MouseAccelerators, AMoveOfNothingGivesNothingAndFastMovesSaturate)
{
    ConicRemainders conicRemainders;
    ScopedLayoutKeys layout;
    layout.Set("FastMouseAcceleratorRate", "100000"); // a factor of 1000
    UDefaultMouseAcceleratorStrategy fast;
    fast.SetMouseAccelerateRate(Rate::FAST);
    UConicAcceleratorStrategy conic;
    UThreeAreaMouseAcceleratorStrategy threeArea;
    UUnchangeMouseAcceleratorStrategy unchanged;
    std::vector<UMouseAcceleratorStrategy*> all = {&fast, &conic, &threeArea, &unchanged};
    for (UMouseAcceleratorStrategy* strategy : all)
    {
        const Move still = Calc(*strategy, 0, 0);
        EXPECT_EQ(still.x, 0);
        EXPECT_EQ(still.y, 0);
    }
    // Each saturating strategy beside a fresh twin: after the saturated move a
    // small move delivers what it delivers on a fresh start, so nothing that
    // was cut off is owed.
    UDefaultMouseAcceleratorStrategy fastTwin;
    fastTwin.SetMouseAccelerateRate(Rate::FAST);
    UThreeAreaMouseAcceleratorStrategy threeAreaTwin;
    const std::pair<UMouseAcceleratorStrategy*, UMouseAcceleratorStrategy*> pairs[] = {
        {&fast, &fastTwin}, {&conic, nullptr}, {&threeArea, &threeAreaTwin}};
    for (const auto& [strategy, twin] : pairs)
    {
        const Move right = Calc(*strategy, 2000, -2000);
        EXPECT_EQ(right.x, 32767);
        EXPECT_EQ(right.y, -32768);
        const Move small = Calc(*strategy, 1, -1);
        Move expected{1, -1}; // the conic curve at a = b = 0.5: 1.207 per axis
        if (twin != nullptr)
            expected = Calc(*twin, 1, -1);
        else
            UConicAcceleratorStrategy::ResetAccumulateParams();
        EXPECT_EQ(small.x, expected.x);
        EXPECT_EQ(small.y, expected.y);
        const Move extreme = Calc(*strategy, 32767, -32768);
        EXPECT_EQ(extreme.x, 32767);
        EXPECT_EQ(extreme.y, -32768);
    }
}

TEST(ConicAccelerator, FollowsTheCurveAndSharesItsRemaindersAcrossInstances)
{
    ConicRemainders conicRemainders;
    UConicAcceleratorStrategy first;
    const Move out = Calc(first, 3, 4);
    EXPECT_EQ(out.x, 9);
    EXPECT_EQ(out.y, 12);
    EXPECT_EQ(UConicAcceleratorStrategy::GetAccumulateParamX(), 0);

    // (1, 0): v = 1, g = 1: exactly one pixel. (1, 1) at a = b = 0.5 gives
    // g = 1 + 0.707: 1.207 per axis; the fraction is owed to the next conic
    // strategy, whichever instance it is.
    UConicAcceleratorStrategy second;
    const Move diagonal = Calc(first, 1, 1);
    EXPECT_EQ(diagonal.x, 1);
    EXPECT_NEAR(UConicAcceleratorStrategy::GetAccumulateParamX(), 0.2071, 1e-3);
    Calc(second, 1, 1);
    EXPECT_NEAR(UConicAcceleratorStrategy::GetAccumulateParamX(), 0.4142, 1e-3);
    // A move the other way drops it.
    Calc(second, -1, 0);
    EXPECT_EQ(UConicAcceleratorStrategy::GetAccumulateParamX(), 0);
}

TEST(ConicAccelerator, RatesParametersAndClones)
{
    ConicRemainders conicRemainders;
    struct Case
    {
        int rate;
        double a;
        double b;
    };
    const Case cases[] = {{-1, 0.2, 0.8}, {0, 0.2, 0.8}, {1, 0.5, 0.5}, {2, 0.7, 0.3}, {5, 0.7, 0.3}};
    for (const Case& c : cases)
    {
        UConicAcceleratorStrategy conic;
        conic.SetMouseAccelerateRate(static_cast<Rate>(c.rate));
        EXPECT_DOUBLE_EQ(conic.GetCoefficientA(), c.a) << c.rate;
        EXPECT_DOUBLE_EQ(conic.GetCoefficientB(), c.b) << c.rate;
    }
    ScopedAssertRecorder asserts;
    UConicAcceleratorStrategy conic;
    conic.SetMouseAcceleratorParam(-0.1, 2);
    ASSERT_EQ(asserts.Reported(), std::vector<std::string>{"coef_a >= 0 && coef_b >= 0"});
    EXPECT_DOUBLE_EQ(conic.GetCoefficientA(), -0.1); // stored all the same
    conic.SetMouseAcceleratorParam(1, 0);
    std::unique_ptr<UMouseAcceleratorStrategy> clone(conic.Clone());
    auto* copy = dynamic_cast<UConicAcceleratorStrategy*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_DOUBLE_EQ(copy->GetCoefficientA(), 1);
    EXPECT_DOUBLE_EQ(copy->GetCoefficientB(), 0);
    EXPECT_EQ(asserts.Count(), 1u);
}

TEST(ThreeAreaAccelerator, SpeedsOfTheThreeAreasMeetAtTheirBounds)
{
    UThreeAreaMouseAcceleratorStrategy strategy;
    EXPECT_NEAR(strategy.CalcMouseMoveSpeed(5), 130.0 / 14, 1e-12);
    EXPECT_NEAR(strategy.CalcMouseMoveSpeed(10), 275.0 / 14, 1e-12);
    EXPECT_NEAR(strategy.CalcMouseMoveSpeed(20), 800.0 / 15, 1e-12);
    EXPECT_NEAR(strategy.CalcMouseMoveSpeed(-20), -800.0 / 15, 1e-12);
    EXPECT_NEAR(strategy.CalcMouseMoveSpeed(0.5), 0.25, 1e-12);
    // Continuous at both bounds.
    EXPECT_NEAR(strategy.CalcMouseMoveSpeed(1 - 1e-9), 1, 1e-6);
    EXPECT_NEAR(strategy.CalcMouseMoveSpeed(1), 1, 1e-12);
    EXPECT_NEAR(strategy.CalcMouseMoveSpeed(15 - 1e-9), 30, 1e-6);
    EXPECT_NEAR(strategy.CalcMouseMoveSpeed(15), 30, 1e-12);

    const Move out = Calc(strategy, 3, 4);
    EXPECT_EQ(out.x, 5);
    EXPECT_EQ(out.y, 7);

    ScopedAssertRecorder asserts;
    strategy.CalcMouseMoveSpeedInArea1(3);
    strategy.CalcMouseMoveSpeedInArea2(0.5);
    strategy.CalcMouseMoveSpeedInArea3(2);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{
                                      "(original_speed >= 0) && (original_speed < mArea1MaxPoint)",
                                      "(original_speed >= mArea1MaxPoint) && (original_speed < mArea2MaxPoint)",
                                      "original_speed >= mArea2MaxPoint"}));
}

TEST(ThreeAreaAccelerator, ParametersRatesAndClones)
{
    ScopedAssertRecorder asserts;
    UThreeAreaMouseAcceleratorStrategy strategy(0.5, 1, 3);
    strategy.SetMouseAccelerateParam(-1, 30, -1);
    EXPECT_DOUBLE_EQ(strategy.GetArea1MaxPoint(), 1);
    EXPECT_DOUBLE_EQ(strategy.GetArea2MaxPoint(), 30);
    EXPECT_DOUBLE_EQ(strategy.GetArea2Slope(), 2);
    EXPECT_EQ(asserts.Count(), 0u);

    strategy.SetMouseAccelerateParam(40, -1, -0.5);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{
                                      "DOUBLE_LESS_EQUAL(0 ,mArea1MaxPoint) && DOUBLE_LESS_EQUAL(mArea1MaxPoint ,mArea2MaxPoint)",
                                      "DOUBLE_GREATER(mArea2Slope ,0)"}));
    EXPECT_DOUBLE_EQ(strategy.GetArea1MaxPoint(), 40); // kept all the same
    strategy.SetMouseAccelerateParam(2, 30, 3);

    struct Case
    {
        int rate;
        double slope;
        double scale;
    };
    const Case cases[] = {{-1, 1.0, 0.5}, {0, 1.0, 0.5}, {1, 2.0, 1}, {2, 4.0, 3}, {7, 4.0, 3}};
    for (const Case& c : cases)
    {
        strategy.SetMouseAccelerateRate(static_cast<Rate>(c.rate));
        EXPECT_DOUBLE_EQ(strategy.GetArea2Slope(), c.slope) << c.rate;
        EXPECT_DOUBLE_EQ(strategy.GetScale(), c.scale) << c.rate;
    }
    // The clone keeps the areas and slope, takes the medium scale, owes nothing.
    Calc(strategy, 1, 1);
    std::unique_ptr<UMouseAcceleratorStrategy> clone(strategy.Clone());
    auto* copy = dynamic_cast<UThreeAreaMouseAcceleratorStrategy*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_DOUBLE_EQ(copy->GetArea1MaxPoint(), 2);
    EXPECT_DOUBLE_EQ(copy->GetArea2MaxPoint(), 30);
    EXPECT_DOUBLE_EQ(copy->GetArea2Slope(), 4.0);
    EXPECT_DOUBLE_EQ(copy->GetScale(), 1);
    UThreeAreaMouseAcceleratorStrategy reference(0.5, 1, 3);
    reference.SetMouseAccelerateParam(2, 30, 4);
    for (const Move& m : RandomMoves(3, 50, 20))
    {
        const Move a = Calc(*copy, m.x, m.y);
        const Move b = Calc(reference, m.x, m.y);
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
    }
    EXPECT_EQ(asserts.Count(), 2u);
}

TEST(ThreeAreaAccelerator, ZeroBoundsNeverDivideByZero)
{
    ScopedAssertRecorder asserts;
    UThreeAreaMouseAcceleratorStrategy strategy;
    strategy.SetMouseAccelerateParam(0, 0, -1);
    const Move out = Calc(strategy, 3, 4);
    EXPECT_EQ(out.x, 3);
    EXPECT_EQ(out.y, 4);
}

// Long random sequences against the model: remainders kept between moves,
// dropped on a change of direction, and (for the conic curve) shared by two
// instances used in turn.
TEST(MouseAccelerators, LongSequencesFollowAnIndependentModel)
{
    ConicRemainders conicRemainders;
    ScopedLayoutKeys layout;
    layout.Set("SlowMouseAcceleratorRate", "37");
    for (unsigned seed : {1u, 2u, 3u})
    {
        const std::vector<Move> moves = RandomMoves(seed, 2000, seed == 3 ? 200 : 6);

        UDefaultMouseAcceleratorStrategy slow;
        slow.SetMouseAccelerateRate(Rate::SLOW);
        AxisModel dx, dy;
        for (const Move& m : moves)
        {
            const Move out = Calc(slow, m.x, m.y);
            ASSERT_EQ(out.x, dx.Step(m.x, m.x * 0.37));
            ASSERT_EQ(out.y, dy.Step(m.y, m.y * 0.37));
        }

        UConicAcceleratorStrategy::ResetAccumulateParams();
        UConicAcceleratorStrategy conicA, conicB;
        conicB.SetMouseAcceleratorParam(0.3, 0.9);
        AxisModel cx, cy;
        for (size_t i = 0; i < moves.size(); ++i)
        {
            const Move& m = moves[i];
            const bool useA = i % 3 != 0;
            const double a = useA ? 0.5 : 0.3;
            const double b = useA ? 0.5 : 0.9;
            const Move out = Calc(useA ? conicA : conicB, m.x, m.y);
            const double v = std::sqrt(double(m.x * m.x + m.y * m.y));
            if (v == 0)
            {
                ASSERT_EQ(out.x, 0);
                ASSERT_EQ(out.y, 0);
                continue;
            }
            const double g = a * v * v + b * v;
            ASSERT_EQ(out.x, cx.Step(m.x, m.x * g / v)) << seed << " " << i;
            ASSERT_EQ(out.y, cy.Step(m.y, m.y * g / v)) << seed << " " << i;
        }

        UThreeAreaMouseAcceleratorStrategy three(0.5, 1.25, 2);
        three.SetMouseAccelerateParam(2, 9, 3);
        AxisModel tx, ty;
        for (const Move& m : moves)
        {
            const Move out = Calc(three, m.x, m.y);
            const double v = std::sqrt(double(m.x * m.x + m.y * m.y));
            if (v == 0)
            {
                ASSERT_EQ(out.x, 0);
                ASSERT_EQ(out.y, 0);
                continue;
            }
            const double s = ThreeAreaSpeed(v, 2, 9, 3);
            ASSERT_EQ(out.x, tx.Step(m.x, m.x * s / v, 1.25));
            ASSERT_EQ(out.y, ty.Step(m.y, m.y * s / v, 1.25));
        }
    }
}

TEST(UnchangeMouseAccelerator, PassesMovesThrough)
{
    UUnchangeMouseAcceleratorStrategy strategy;
    const Move out = Calc(strategy, -32768, 32767);
    EXPECT_EQ(out.x, -32768);
    EXPECT_EQ(out.y, 32767);
    std::unique_ptr<UMouseAcceleratorStrategy> clone(strategy.Clone());
    EXPECT_NE(dynamic_cast<UUnchangeMouseAcceleratorStrategy*>(clone.get()), nullptr);
}

TEST(EncoderAccelerators, ThreeAreasInWholeSteps)
{
    U3AreaMultiEncoderAcceleratorStrategy strategy;
    struct Case
    {
        int in;
        int out;
    };
    const Case defaults[] = {{0, 0}, {1, 1}, {2, 3}, {3, 6}, {5, 16}, {-5, -16}, {-2, -3},
                             {2147483647, 2147483647}, {-2147483647 - 1, -2147483647 - 1}, {100000, 2147483647}};
    for (const Case& c : defaults)
        EXPECT_EQ(strategy.Accelerate(c.in), c.out) << c.in;

    ScopedAssertRecorder asserts;
    strategy.SetAcceleratorParam(-1, 0, -1); // A1 1 > A2 0
    strategy.SetAcceleratorParam(0, -1, 0);  // k 0
    EXPECT_EQ(asserts.Reported(),
              (std::vector<std::string>{"area1_max_point <= area2_max_point", "mArea2Slope > 0"}));
    EXPECT_EQ(strategy.Accelerate(4), 4); // no area 3 to divide by
    strategy.SetAcceleratorParam(2, 4, 3);
    std::unique_ptr<UMultiEncoderAcceleratorstrategy> clone(strategy.Clone());
    // n = 3 in area 2: 3 * ((12 - 2) / 2) + (-2 * 2 * 4) / 2 = 15 - 8 = 7.
    EXPECT_EQ(clone->Accelerate(3), 7);
    EXPECT_EQ(clone->Accelerate(1), 1);
    EXPECT_EQ(clone->Accelerate(4), 12);

    UMultiEncoderAcceleratorstrategy identity;
    EXPECT_EQ(identity.Accelerate(-9), -9);
    std::unique_ptr<UMultiEncoderAcceleratorstrategy> identityClone(identity.Clone());
    EXPECT_EQ(identityClone->Accelerate(7), 7);
    UMultiEncoderDispatchStrategy filter;
    EXPECT_FALSE(filter.Dispatch(nullptr));
    std::unique_ptr<UMultiEncoderDispatchStrategy> filterClone(filter.Clone());
    EXPECT_FALSE(filterClone->Dispatch(nullptr));
}
