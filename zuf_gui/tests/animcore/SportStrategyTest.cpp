#include "ReferenceImage.h"
#include "ScopedAssertRecorder.h"
#include "UAnimationAccelerateSportStrategy.h"
#include "UAnimationCircuitSpeedSportStrategy.h"
#include "UAnimationDecelerateSportStrategy.h"
#include "UAnimationUniformSpeedSportStrategy.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace
{
std::unique_ptr<UAbstractAnimationSportStrategy> MakeLaw(const std::string& law)
{
    if (law == "accelerate")
        return std::make_unique<UAnimationAccelerateSportStrategy>();
    if (law == "decelerate")
        return std::make_unique<UAnimationDecelerateSportStrategy>();
    return std::make_unique<UAnimationUniformSpeedSportStrategy>();
}

std::unique_ptr<UAbstractAnimationSportStrategy> Line(const std::string& law, int distance, int total)
{
    auto s = MakeLaw(law);
    s->SetSportDistance(distance);
    s->SetSportTime(total);
    return s;
}
} // namespace

// The worked numbers: accelerating 300 in 0.2 s covers 75 at half time and
// 300 at the end and after; decelerating covers 225 at half time.
TEST(SportStrategyTest, WorkedDistances)
{
    auto accelerate = Line("accelerate", 300, 200000);
    EXPECT_EQ(accelerate->GetHasSportDistance(100000), 75);
    EXPECT_EQ(accelerate->GetHasSportDistance(200000), 300);
    EXPECT_EQ(accelerate->GetHasSportDistance(900000), 300);
    auto decelerate = Line("decelerate", 300, 200000);
    EXPECT_EQ(decelerate->GetHasSportDistance(100000), 225);
    EXPECT_EQ(decelerate->GetHasSportDistance(200000), 300);
    auto uniform = Line("uniform", 300, 200000);
    EXPECT_EQ(uniform->GetHasSportDistance(100000), 150);
}

// Every case of the laws' Python model (tests/data/animation/sport.py):
// distances along a line and points between two points.
TEST(SportStrategyTest, MatchesThePythonModel)
{
    std::ifstream table(GuiFixture("animation/sport_table.txt"));
    ASSERT_TRUE(table.good());
    std::string line;
    int lines = 0;
    while (std::getline(table, line))
    {
        ++lines;
        SCOPED_TRACE(line);
        std::istringstream in(line);
        int kind = 0;
        std::string law;
        in >> kind >> law;
        if (kind == 1)
        {
            int distance, total, start, t, expected;
            in >> distance >> total >> start >> t >> expected;
            auto s = Line(law, distance, total);
            s->SetStartSportTime(start);
            EXPECT_EQ(s->GetHasSportDistance(t), expected);
        }
        else
        {
            int x0, y0, x1, y1, total, start, t, x, y;
            in >> x0 >> y0 >> x1 >> y1 >> total >> start >> t >> x >> y;
            auto s = MakeLaw(law);
            s->SetSportStartPoint(x0, y0);
            s->SetSportEndPoint(x1, y1);
            s->SetSportTime(total);
            s->SetStartSportTime(start);
            const UPoint p = s->GetCurrentSportPoint(t);
            EXPECT_EQ(p.GetX(), x);
            EXPECT_EQ(p.GetY(), y);
        }
    }
    EXPECT_GT(lines, 1000);
}

// Equal start and end points mark both coordinates reversed with a zero
// distance: the point stays at the start.
TEST(SportStrategyTest, EqualPointsStayAtTheStart)
{
    for (const char* law : {"accelerate", "decelerate", "uniform"})
    {
        SCOPED_TRACE(law);
        auto s = MakeLaw(law);
        s->SetSportStartPoint(40, -12);
        s->SetSportEndPoint(40, -12);
        s->SetSportTime(200000);
        for (int t : {0, 100000, 200000, 400000})
            EXPECT_EQ(s->GetCurrentSportPoint(t), UPoint(40, -12));
    }
}

// A start sport time after the animation time gives a negative elapsed
// time: accelerating still moves forward, uniform moves back from the start.
TEST(SportStrategyTest, NegativeElapsedTime)
{
    auto accelerate = Line("accelerate", 300, 200000);
    accelerate->SetStartSportTime(200000);
    EXPECT_EQ(accelerate->GetHasSportDistance(100000), 75);
    auto uniform = MakeLaw("uniform");
    uniform->SetSportStartPoint(100, 100);
    uniform->SetSportEndPoint(300, 100);
    uniform->SetSportTime(200000);
    uniform->SetStartSportTime(100000);
    EXPECT_EQ(uniform->GetCurrentSportPoint(50000), UPoint(50, 100));
}

// A sport time of 0 has arrived at once: the whole distance and the end
// point, for every law and time, with no division by zero.
TEST(SportStrategyTest, SportTimeZeroHasArrived)
{
    for (const char* law : {"accelerate", "decelerate", "uniform"})
    {
        SCOPED_TRACE(law);
        auto line = Line(law, 120, 0);
        auto plane = MakeLaw(law);
        plane->SetSportStartPoint(0, 0);
        plane->SetSportEndPoint(-30, 70);
        plane->SetSportTime(0);
        for (int t : {0, 50000, 2000000})
        {
            EXPECT_EQ(line->GetHasSportDistance(t), 120);
            EXPECT_EQ(plane->GetCurrentSportPoint(t), UPoint(-30, 70));
        }
    }
}

// Wrong uses are reported and the computation goes on with what is at hand.
TEST(SportStrategyTest, ReportsWrongUse)
{
    ScopedAssertRecorder asserts;
    UAnimationUniformSpeedSportStrategy none;
    EXPECT_EQ(none.GetHasSportDistance(0), 0);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"false", "Ont_Dimension== m_HasSetDimension"}));
    asserts.Clear();
    UAnimationAccelerateSportStrategy negative;
    negative.SetSportDistance(-5);
    negative.SetSportTime(-1);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"dis >= 0", "time >= 0"}));
    asserts.Clear();
    auto line = Line("decelerate", 100, 100000);
    line->GetCurrentSportPoint(50000);
    EXPECT_EQ(asserts.Reported().front(), "Two_Dimension== m_HasSetDimension");
}

// The circuit goes from the start to the circuit point in the first half
// and on to the end in the second; moving the circuit point, or the end,
// rebuilds both halves at the next query.
TEST(SportStrategyTest, CircuitThroughItsPoint)
{
    UAnimationCircuitSpeedSportStrategy circuit;
    circuit.SetSportStartPoint(0, 0);
    circuit.SetSportEndPoint(0, 0);
    circuit.SetSportCircuitPoint(100, 40);
    circuit.SetSportTime(400000);
    EXPECT_EQ(circuit.GetCurrentSportPoint(0), UPoint(0, 0));
    EXPECT_EQ(circuit.GetCurrentSportPoint(100000), UPoint(25, 10));
    EXPECT_EQ(circuit.GetCurrentSportPoint(200000), UPoint(100, 40));
    // The second half counts from 0.3 s - 0.2 s, a rounding step short of
    // 0.1 s: 74.99... of the 100 along x truncate to 74.
    EXPECT_EQ(circuit.GetCurrentSportPoint(300000), UPoint(26, 10));
    EXPECT_EQ(circuit.GetCurrentSportPoint(400000), UPoint(0, 0));

    circuit.SetSportCircuitPoint(-100, 0);
    EXPECT_EQ(circuit.GetCurrentSportPoint(200000), UPoint(-100, 0));
    EXPECT_EQ(circuit.GetCurrentSportPoint(100000), UPoint(-25, 0));
    EXPECT_NE(circuit.GetCurrentSportStrategy(0), nullptr);

    circuit.SetSportEndPoint(0, 80);
    EXPECT_EQ(circuit.GetCurrentSportPoint(400000), UPoint(0, 80));
}
