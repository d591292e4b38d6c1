// The linear trace acceleration against the paths that
// data/ruler/accel_cases.py works out from the rule alone, the rates it
// refuses, and the icon and strategy each ruler kind captures with.

#include "ScopedAssertRecorder.h"
#include "ScopedEnvConfig.h"
#include "ScopedLayoutKeys.h"
#include "TextTableRows.h"
#include "URulerCaptureStyle.h"
#include "UThreeAreaMouseAcceleratorStrategy.h"
#include "UTraceLinearAccelerateStrategy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Reads one table cell of whole numbers, narrowed to short because CalcMouseMove takes and returns
// shorts.
std::vector<short> Counts(const std::string& text)
{
    std::vector<short> values;
    for (int v : text_table::Numbers<int>(text))
        values.push_back(static_cast<short>(v));
    return values;
}

RULER_TYPE Type(int n_type)
{
    return static_cast<RULER_TYPE>(n_type);
}
} // namespace

// A row holds the rate, the moves in x and y and the expected output in x and y. One strategy
// serves the whole row, because the fraction left by one move is carried into the next and the
// order of the moves matters.
TEST(TraceAccelerationTest, CountsFollowTheWorkedOutPathsToThePixel)
{
    const std::vector<text_table::Row> rows =
        text_table::ReadRows(std::string(TEST_DATA_DIR) + "/ruler/accel-cases.tsv", 5);
    // Guards against a missing or shortened table, with which the loop would pass without testing
    // much.
    ASSERT_GE(rows.size(), 7u);
    for (const text_table::Row& row : rows)
    {
        SCOPED_TRACE(row.strLine);
        UTraceLinearAccelerateStrategy strategy(std::stod(row.vecFields[0]));
        const std::vector<short> dx = Counts(row.vecFields[1]);
        const std::vector<short> dy = Counts(row.vecFields[2]);
        const std::vector<short> out_x = Counts(row.vecFields[3]);
        const std::vector<short> out_y = Counts(row.vecFields[4]);
        // The loop below indexes the four lists by the length of dx, so unequal lists must stop
        // the test here.
        ASSERT_EQ(dx.size(), dy.size());
        ASSERT_EQ(dx.size(), out_x.size());
        ASSERT_EQ(dy.size(), out_y.size());
        for (size_t i = 0; i < dx.size(); ++i)
        {
            short x = 0;
            short y = 0;
            strategy.CalcMouseMove(dx[i], dy[i], x, y);
            EXPECT_EQ(x, out_x[i]) << "move " << i;
            EXPECT_EQ(y, out_y[i]) << "move " << i;
        }
    }
}

// At rate 0.5 a move of 1 gives 0.5, which shows as 0 and leaves 0.5 over. The clone starts with
// nothing left over and answers 0 to its first move, while the original reaches 0.5 + 0.5 = 1.
// Cloning thus leaves the original's remainder alone.
TEST(TraceAccelerationTest, ACloneStartsWithoutTheCarriedFractionAndADisabledOnePassesCounts)
{
    UTraceLinearAccelerateStrategy strategy(0.5);
    short x = 0;
    short y = 0;
    strategy.CalcMouseMove(1, 1, x, y);
    std::unique_ptr<UMouseAcceleratorStrategy> clone(strategy.Clone());
    clone->CalcMouseMove(1, 1, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    strategy.CalcMouseMove(1, 1, x, y);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);

    // A disabled strategy keeps its rate of 3 but does not apply it: (2, -5) comes out unchanged.
    // Its clone takes over both the switch and the rate.
    UTraceLinearAccelerateStrategy off(3.0, false);
    off.CalcMouseMove(2, -5, x, y);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, -5);
    std::unique_ptr<UMouseAcceleratorStrategy> off_clone(off.Clone());
    EXPECT_FALSE(static_cast<UTraceLinearAccelerateStrategy*>(off_clone.get())->IsEnabled());
    EXPECT_EQ(static_cast<UTraceLinearAccelerateStrategy*>(off_clone.get())->GetRate(), 3.0);
}

// Zero, negative, NaN and infinite rates are each reported once and replaced by 1, so (3, -2)
// passes unchanged. A small positive rate such as 0.01 is slow but valid and is kept without a
// report.
TEST(TraceAccelerationTest, ARateThatWouldFreezeOrReverseTheCursorFallsBackToOnePixelPerCount)
{
    const double rates[] = {0.0, -0.5, -2.0, std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity()};
    for (double f_rate : rates)
    {
        SCOPED_TRACE(f_rate);
        // A recorder for each rate, so the count of one report belongs to that rate alone.
        ScopedAssertRecorder asserts;
        UTraceLinearAccelerateStrategy strategy(f_rate);
        EXPECT_EQ(asserts.Reported().size(), 1u);
        EXPECT_EQ(strategy.GetRate(), 1.0);
        short x = 0;
        short y = 0;
        strategy.CalcMouseMove(3, -2, x, y);
        EXPECT_EQ(x, 3);
        EXPECT_EQ(y, -2);
    }
    ScopedAssertRecorder asserts;
    UTraceLinearAccelerateStrategy small(0.01);
    EXPECT_TRUE(asserts.Reported().empty());
    EXPECT_EQ(small.GetRate(), 0.01);
}

// The icon depends on the kind and, for kinds 6 and 40, on the wanted outputs as well: with
// meaning 15 alone they get the length icon, with an area output such as 10 or 9 the outline icon.
TEST(TraceAccelerationTest, EachRulerKindCapturesWithItsIcon)
{
    struct Case
    {
        int nType;
        std::vector<int32_t> meanings;
        const char* szIcon;
    };
    const std::vector<Case> cases = {
        {1, {}, "LCD_Cursor_Distance"},       {116, {}, "LCD_Cursor_Distance"},
        {3, {}, "LCD_Cursor_Angle"},          {151, {}, "LCD_Cursor_Angle"},
        {158, {}, "LCD_Cursor_Ellipse"},      {6, {15}, "LCD_Cursor_Trace_Length"},
        {6, {15, 10}, "LCD_Cursor_Trace"},    {6, {12}, "LCD_Cursor_Trace"},
        {6, {}, "LCD_Cursor_Trace_Length"},   {40, {15}, "LCD_Cursor_Spline_Length"},
        {40, {9}, "LCD_Cursor_Spline"},       {31, {10}, "LCD_Cursor_Spline"},
        {127, {}, "LCD_Cursor_HR"},           {42, {}, "LCD_Cursor_Parallel"},
        {121, {}, "LCD_Cursor_Trace_Zuvavir"}, {153, {}, "LCD_Cursor_Trace"},
        {154, {}, "LCD_Cursor_Rectangle"},    {82, {}, "LCD_Cursor_IMT"},
        {125, {}, "LCD_Cursor_Polygon"},      {2, {}, "LCD_Cursor_Cross"},
        {0, {10}, "LCD_Cursor_Cross"},        {189, {}, "LCD_Cursor_Cross"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nType);
        // Compares the characters of the names, not their addresses.
        EXPECT_STREQ(URulerCaptureStyle::GetIconName(Type(c.nType), c.meanings), c.szIcon);
    }
}

// Sets layout keys to values that all differ within a group, so a result tells which key it was
// read from.
class TraceStrategyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_keys.Set("MouseSpeedAdjustRateInBMode", "0.75");
        m_keys.Set("MouseSpeedAdjustRateInPWMode", "1.25");
        m_keys.Set("SlowTraceMouseAcceleratorRate", "50");
        m_keys.Set("MidumTraceMouseAcceleratorRate", "150");
        m_keys.Set("FastTraceMouseAcceleratorRate", "300");
        m_keys.Set("MA_MeasRuler_Param1", "2");
        m_keys.Set("MA_MeasRuler_Param2", "20");
        m_keys.Set("MA_MeasRuler_Param3", "3");
        m_keys.Set("MA_DTrace_Param1", "4");
        m_keys.Set("MA_DTrace_Param2", "30");
        m_keys.Set("MA_DTrace_Param3", "5");
    }

    ScopedLayoutKeys m_keys;
};

// With the old trace switch absent, kinds 6, 58, 104 and 153 take the B-mode rate and kinds 32 and
// 120 the PW-mode rate. The kinds in the second loop get no strategy, so a caller has to expect
// null.
TEST_F(TraceStrategyTest, TracingKindsGetTheLinearRateOfTheirImageAndOthersNone)
{
    ScopedEnvConfig env("");
    struct Case
    {
        int nType;
        double fRate;
    };
    for (const Case& c : {Case{6, 0.75}, Case{58, 0.75}, Case{104, 0.75}, Case{153, 0.75}, Case{32, 1.25},
                          Case{120, 1.25}})
    {
        SCOPED_TRACE(c.nType);
        std::unique_ptr<UMouseAcceleratorStrategy> strategy(URulerCaptureStyle::CreateAccelerateStrategy(Type(c.nType)));
        auto* p_linear = dynamic_cast<UTraceLinearAccelerateStrategy*>(strategy.get());
        // Catches both a null strategy and one of another class, since dynamic_cast returns null
        // for either.
        ASSERT_NE(p_linear, nullptr);
        EXPECT_TRUE(p_linear->IsEnabled());
        EXPECT_DOUBLE_EQ(p_linear->GetRate(), c.fRate);
    }
    for (int n_type : {1, 2, 30, 33, 39, 121, 156})
    {
        SCOPED_TRACE(n_type);
        EXPECT_EQ(URulerCaptureStyle::CreateAccelerateStrategy(Type(n_type)), nullptr);
    }
}

// With OLDTRACE=1, kinds 32 and 120 read the MA_DTrace parameters and kind 6 the MA_MeasRuler
// ones. The scale of 1.5 is the 150 of the middle rate key taken as a percentage; 50 or 300 would
// give 0.5 or 3.
TEST_F(TraceStrategyTest, TheOldTraceSwitchGivesTheThreeAreaCurveWithTheKindsParameters)
{
    ScopedEnvConfig env("OLDTRACE=1\n");
    struct Case
    {
        int nType;
        double fArea1;
        double fArea2;
        double fSlope;
    };
    for (const Case& c : {Case{32, 4, 30, 5}, Case{120, 4, 30, 5}, Case{6, 2, 20, 3}})
    {
        SCOPED_TRACE(c.nType);
        std::unique_ptr<UMouseAcceleratorStrategy> strategy(URulerCaptureStyle::CreateAccelerateStrategy(Type(c.nType)));
        auto* p_curve = dynamic_cast<UThreeAreaMouseAcceleratorStrategy*>(strategy.get());
        ASSERT_NE(p_curve, nullptr);
        EXPECT_EQ(p_curve->GetArea1MaxPoint(), c.fArea1);
        EXPECT_EQ(p_curve->GetArea2MaxPoint(), c.fArea2);
        EXPECT_EQ(p_curve->GetArea2Slope(), c.fSlope);
        EXPECT_DOUBLE_EQ(p_curve->GetScale(), 1.5);
    }
}

// A rate of 0 from the layout would hold the cursor still. The strategy reports it and falls back
// to 1, so (2, -1) comes out as it went in.
TEST_F(TraceStrategyTest, AMissingRateKeyMovesTheCursorOnePixelPerCountInsteadOfFreezingIt)
{
    ScopedEnvConfig env("");
    m_keys.Set("MouseSpeedAdjustRateInBMode", "0");
    // The recorder must be in place before the strategy is created, because the report comes from
    // its construction.
    ScopedAssertRecorder asserts;
    std::unique_ptr<UMouseAcceleratorStrategy> strategy(URulerCaptureStyle::CreateAccelerateStrategy(Type(6)));
    EXPECT_FALSE(asserts.Reported().empty());
    short x = 0;
    short y = 0;
    strategy->CalcMouseMove(2, -1, x, y);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, -1);
}
