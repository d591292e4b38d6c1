/*
 * Runs fixed tables of inputs through UUnitUtils and UDataFormatTool and compares the numbers and
 * texts that come back. Output strings or results are mostly preset to a marker such as "stale" or
 * 9.0, so that a call that writes nothing cannot pass for one that clears its output. Rejected
 * input is checked twice, by the cleared output and by the number of asserts a ScopedCaptureLog
 * has counted, so each capture is opened only after the valid rows have run.
 */
#include "CaptureLogOutput.h"
#include "ScopedNlsTable.h"
#include "UDataFormatTool.h"
#include "UUnitUtils.h"
#include "UValueWithUnit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{
// Expected decimals go through the C library, so a row carries the same rounding as snprintf
// instead of a hand-written literal: 12.34 with "%.1f" gives "12.3". Text longer than 63
// characters would be cut by the buffer size.
std::string Printf(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}
} // namespace

// ConvertAuto takes its input and leaves its output in one struct: it reads the two units and
// fValue, writes fResult and must leave fValue as it was.
TEST(UnitUtils, ConvertAutoFollowsTheUnitTable)
{
    // Ratios from the units' definitions: 1 in = 25.4 mm, 1 lb =
    // 453.59237 g, 1 min = 60 s, 1 cm/s = 10 mm/s.
    struct Case
    {
        UnitType from;
        UnitType to;
        float value;
        double expected;
    };
    const Case cases[] = {
        {3003, 3002, 2.0f, 50.8},     {3002, 3001, 25.0f, 2.5},       {8003, 8001, 1.0f, 453.59237},
        {10001, 10000, 1.5f, 90.0},   {5002, 5001, 3.0f, 30.0},       {3001, 3001, 7.25f, 7.25},
        {3001, 24002, 1.0f, 10.0},    {2002, 2003, 1.0f, 100.0},
    };
    for (const auto& c : cases)
    {
        UUnitConvert convert;
        convert.eFrom = c.from;
        convert.eTo = c.to;
        convert.fValue = c.value;
        UUnitUtils::ConvertAuto(convert);
        // The tolerance scales with the expected value, about 0.005 for 50.8, because the results
        // are single precision. A row expecting zero or a negative number would need another
        // bound.
        EXPECT_NEAR(convert.fResult, c.expected, 1e-4 * c.expected) << c.from << "->" << c.to;
        EXPECT_EQ(convert.fValue, c.value);
    }

    // A length cannot become a weight: the result is set to 0 in place of the preset 9, and
    // exactly one assert is logged.
    ScopedCaptureLog capture;
    UUnitConvert wrong;
    wrong.eFrom = 3002;
    wrong.eTo = 8001;
    wrong.fValue = 5.0f;
    wrong.fResult = 9.0f;
    UUnitUtils::ConvertAuto(wrong);
    EXPECT_EQ(wrong.fResult, 0.0f);
    EXPECT_EQ(capture.AssertCount(), 1);
}

// Equality covers the unit as well as the number, so 2.0 in unit 3002 differs from 2.0 in unit
// 3001 with no conversion tried.
TEST(ValueWithUnit, DefaultsToNoUnit)
{
    UValueWithUnit v;
    EXPECT_EQ(v.fValue, 0.0f);
    EXPECT_EQ(v.eUnit, 13000);
    EXPECT_EQ(UValueWithUnit(2.0f, 3002), UValueWithUnit(2.0f, 3002));
    EXPECT_FALSE(UValueWithUnit(2.0f, 3002) == UValueWithUnit(2.0f, 3001));
}

TEST(DataFormatTool, ValueTextsAndTheAbnormalValues)
{
    ScopedNlsTable nls;
    struct Case
    {
        float value;
        UnitType unit;
        int decimals;
        std::string text;
        std::string unitText;
    };
    // The rows fix the order of the special cases. Magnitudes of 1e15 and 2e16 give the empty text
    // whatever their sign, while 1e14 is still a value and only out of range, hence "?". Tiny
    // values become a bare "0" without decimals or minus sign. The unit text is filled in every
    // row, even when the value text is empty.
    const Case cases[] = {
        {12.5f, 3002, 2, Printf("%.2f", 12.5), "mm"},
        {12.34f, 3001, 1, Printf("%.1f", 12.34), "cm"},
        {3.0f, 2002, 0, "3", "cm\xC2\xB2"},
        {-4.5f, 5002, 1, "-4.5", "cm/s"},
        // Not measured: the empty text.
        {1e15f, 3002, 2, "", "mm"},
        {-2e16f, 3002, 2, "", "mm"},
        // Nothing to show but zero.
        {0.0f, 3002, 2, "0", "mm"},
        {1e-7f, 3001, 2, "0", "cm"},
        {-1e-6f, 3001, 2, "0", "cm"},
        // Outside the unit's range (mm up to 9999, no negative lengths).
        {10000.0f, 3002, 1, "?", "mm"},
        {-3.0f, 3002, 1, "?", "mm"},
        {1e14f, 3002, 1, "?", "mm"},
    };
    for (const auto& c : cases)
    {
        std::string text = "stale", unitText = "stale";
        UDataFormatTool::FormatData2String(c.value, c.unit, c.decimals, text, unitText);
        EXPECT_EQ(text, c.text) << c.value << " " << c.unit;
        EXPECT_EQ(unitText, c.unitText) << c.value << " " << c.unit;
    }
}

TEST(DataFormatTool, WeekDayText)
{
    // Weeks are days divided by 7 and the rest stays as days: 40 = 5 x 7 + 5 gives "5w5d". A count
    // as large as 100000 clears the text.
    const std::pair<int, std::string> cases[] = {{40, "5w5d"}, {0, "0w0d"}, {280, "40w0d"}, {100000, ""}};
    for (const auto& [days, expected] : cases)
    {
        std::string text = "stale";
        UDataFormatTool::FormatData2WeekDayString(days, text);
        EXPECT_EQ(text, expected) << days;
    }
}

TEST(DataFormatTool, FetalWeightTexts)
{
    ScopedNlsTable nls;
    struct Case
    {
        float value;
        UnitType unit;
        // Mode 0 writes the metric weight, 1 pounds and ounces, 2 the metric weight with pounds
        // and ounces in brackets.
        int mode;
        // The target matters for the metric part: 8000 gives kilograms with two decimals, while
        // 8001 and also 8003 give whole grams. The 453 g row tests the carry: 15.98 oz rounds to
        // 16.0, which must appear as one pound and 0.0 oz.
        UnitType target;
        std::string text;
    };
    // 2500 g = 88.18490 oz = 5 lbs 8.2 oz.
    const Case cases[] = {
        {2500.0f, 8001, 0, 8001, "2500g"},
        {2.5f, 8000, 0, 8001, "2500g"},
        {2500.0f, 8001, 0, 8000, "2.50kg"},
        {2500.0f, 8001, 0, 8003, "2500g"},
        {2500.0f, 8001, 1, 8001, "5lbs 8.2oz"},
        {2500.0f, 8001, 2, 8001, "2500g (5lbs 8.2oz)"},
        {453.0f, 8001, 1, 8001, "1lbs 0.0oz"},
    };
    for (const auto& c : cases)
    {
        std::string text;
        UDataFormatTool::FormatEFWData2String(c.value, c.unit, c.mode, c.target, text);
        EXPECT_EQ(text, c.text) << c.value << " mode " << c.mode;
    }

    // A source that is no weight, a target that is no weight and an unknown mode each empty the
    // text and log one assert.
    ScopedCaptureLog capture;
    std::string text = "stale";
    UDataFormatTool::FormatEFWData2String(10.0f, 3002, 0, 8001, text);
    EXPECT_EQ(text, "");
    UDataFormatTool::FormatEFWData2String(10.0f, 8001, 0, 3002, text);
    EXPECT_EQ(text, "");
    UDataFormatTool::FormatEFWData2String(10.0f, 8001, 7, 8001, text);
    EXPECT_EQ(text, "");
    EXPECT_EQ(capture.AssertCount(), 3);
}

TEST(DataFormatTool, PercentileTexts)
{
    struct Case
    {
        float value;
        // The kind selects the limits: 3 and 97 for the rows of kinds 1 to 3, 5 and 95 for kind 4,
        // 10 and 90 for kind 5. Kind 0 shows 2 as it is.
        int kind;
        // When false, the limits are ignored, so 2.0 of kind 3 is written "2%" and not "<3%".
        bool bounded;
        std::string text;
    };
    const Case cases[] = {
        {45.4f, 3, true, "45%"}, {2.0f, 3, true, "<3%"},   {98.0f, 3, true, ">97%"}, {2.0f, 1, true, "<3%"},
        {98.0f, 2, true, ">97%"}, {4.0f, 4, true, "<5%"},  {96.0f, 4, true, ">95%"}, {9.0f, 5, true, "<10%"},
        {91.0f, 5, true, ">90%"}, {2.0f, 3, false, "2%"},  {2.0f, 0, true, "2%"},    {50.0f, 7, true, "50%"},
    };
    for (const auto& c : cases)
    {
        std::string text;
        UDataFormatTool::FormatSDPercent2String(c.value, c.kind, text, c.bounded);
        EXPECT_EQ(text, c.text) << c.value << " kind " << c.kind;
    }
}
