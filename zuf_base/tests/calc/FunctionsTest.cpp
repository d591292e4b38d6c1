/*
 * Checks the built-in functions, the function registry, the variable table and XIGMA sums, mostly
 * by evaluating formula text. FunctionsEval makes a new calculator per call, with either the
 * caller's table or an empty one. The registry and the constants are process-wide, so the tests
 * that use them hold a ScopedCalcState, while variables last only as long as their table. Refused
 * table updates are recognised by counting the assertions in the captured log and by reading the
 * table afterwards.
 */
#include "UBuiltinFunctions.h"
#include "UCalculator.h"
#include "UFunctionManager.h"
#include "UVarTable.h"

#include "CalcTestSupport.h"
#include "CaptureLogOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using calc_test::IsError;
using calc_test::kError;

namespace
{
float FunctionsEval(const std::string& text, UVarTable& table)
{
    UCalculator calculator;
    return calculator.Calc(text.c_str(), table);
}

float FunctionsEval(const std::string& text)
{
    UVarTable table;
    return FunctionsEval(text, table);
}

struct Area : UFunctionDef
{
    Area() : UFunctionDef("Area", 2) {}
    float CalcValue(const float* p) override { return p[0] * p[1]; }
};
struct Twice : UFunctionDef
{
    Twice() : UFunctionDef("TWICE", 1) {}
    float CalcValue(const float* p) override { return 2 * p[0]; }
};
} // namespace

TEST(CalcFunctionsTest, DegreesHitTheirExactPoints)
{
    calc_test::ScopedCalcState state;
    const double pi = 3.1415926; // the system's own value of pi
    // Exact points give exact results; other angles go through the library
    // functions with the same value of pi.
    struct Case
    {
        const char* text;
        double expected;
    };
    // These values are compared exactly. Plain sin of 3.1415926 would give about 0.00000005 for
    // SIN(180) instead of 0, and atan of 1.0000005 about 45.00001 instead of 45, so the rows pass
    // only when such arguments are taken as the exact points.
    const Case exact[] = {
        {"SIN(30)", 0.5},   {"SIN(150)", 0.5},   {"SIN(390)", 0.5},   {"SIN(-30)", -0.5}, {"SIN(180)", 0},
        {"SIN(270)", -1},   {"SIN(-90)", -1},    {"COS(90)", 0},      {"COS(60)", 0.5},   {"COS(240)", -0.5},
        {"COS(-180)", -1},  {"COS(720)", 1},     {"TAN(45)", 1},      {"TAN(135)", -1},   {"TAN(225)", 1},
        {"ATAN(1)", 45},    {"ATAN(-1)", -45},   {"ATAN(0)", 0},      {"ATAN(1.0000005)", 45},
    };
    for (const Case& c : exact)
        EXPECT_EQ(FunctionsEval(c.text), static_cast<float>(c.expected)) << c.text;
    for (const char* text : {"TAN(90)", "TAN(270)", "TAN(-90)"})
        EXPECT_TRUE(IsError(FunctionsEval(text))) << text;
    const Case near[] = {
        {"SIN(10)", std::sin(10.0 / 180 * pi)},
        {"COS(100)", std::cos(100.0 / 180 * pi)},
        {"TAN(30)", std::tan(30.0 / 180 * pi)},
        {"ATAN(2)", std::atan(2.0) / pi * 180},
    };
    for (const Case& c : near)
        EXPECT_NEAR(FunctionsEval(c.text), c.expected, 1e-5 * std::fabs(c.expected)) << c.text;
}

TEST(CalcFunctionsTest, RadiansUseTheArgumentAsItIs)
{
    calc_test::ScopedCalcState state;
    // The setting belongs to the shared registry, not to a calculator, so it holds for the
    // formulas below until the registry is released.
    UFunctionManager::GetFuncMng()->SetAngleParamType(ANGLE_RADIAN);
    // The nearest float to 3.1415926 is about 0.00000015 below pi, and that is also its sine. The
    // tolerance of 1e-7 is smaller, so a result rounded to 0 would fail both checks.
    const float s = FunctionsEval("SIN(3.1415926)");
    EXPECT_NE(s, 0.0f);
    EXPECT_NEAR(s, std::sin(static_cast<double>(3.1415926f)), 1e-7);
    EXPECT_NEAR(FunctionsEval("COS(1)"), std::cos(1.0), 1e-6);
    EXPECT_NEAR(FunctionsEval("ATAN(1)"), std::atan(1.0), 1e-6);
    // The expected value takes off one period of 3.1415926 first, the system's shortened pi; 4
    // becomes about 0.8584.
    EXPECT_NEAR(FunctionsEval("TAN(4)"), std::tan(4.0 - 3.1415926), 1e-5);
    EXPECT_TRUE(IsError(FunctionsEval("TAN(1.5707963)")));
    EXPECT_TRUE(IsError(FunctionsEval("TAN(4.712389)"))); // 3 pi / 2 reduces to pi / 2
}

TEST(CalcFunctionsTest, RegistryNamesAndCounts)
{
    calc_test::ScopedCalcState state;
    UFunctionManager* mng = UFunctionManager::GetFuncMng();
    const char* names[] = {"SIN", "COS", "TAN", "ATAN", "LOG", "LN", "EXP", "SQRT",
                           "ABS", "MAX", "MIN", "POW", "XIGMA", "SQR", "AVG"};
    // The position in names is the expected index, so the order of the built-in functions is
    // checked as well as their names.
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(mng->GetFunctionIndex(names[i]), i) << names[i];
    EXPECT_EQ(mng->GetFunctionIndex("sqrt"), 7);
    EXPECT_EQ(mng->GetFunctionIndex("FACT"), -1);
    EXPECT_EQ(mng->GetMinimalNumOfParam("AVG"), 1);
    EXPECT_EQ(mng->GetMinimalNumOfParam("MAX"), 2);

    EXPECT_TRUE(mng->RegisterFunction(new Twice)); // owned by the registry from now on
    EXPECT_EQ(FunctionsEval("TWICE(4)+twice(1)"), 10);
    // A refused object stays with the caller, which is why a local one will do here; an accepted
    // one would belong to the registry.
    Twice again;
    EXPECT_FALSE(mng->RegisterFunction(&again));
    struct Sin2 : UFunctionDef
    {
        Sin2() : UFunctionDef("Sin", 1) {}
        float CalcValue(const float*) override { return 0; }
    } lower;
    EXPECT_FALSE(mng->RegisterFunction(&lower));
    EXPECT_TRUE(mng->RegisterFunction(new Area));
    EXPECT_TRUE(IsError(FunctionsEval("Area(2,3)"))); // upper-cased before the match, never found

    // The registry goes away and comes back with the built-in functions only.
    UFunctionManager::Release();
    // The registry is fetched again because mng still points to the released one.
    EXPECT_EQ(UFunctionManager::GetFuncMng()->GetFunctionIndex("TWICE"), -1);
    EXPECT_EQ(UFunctionManager::GetFuncMng()->GetAngleParamType(), ANGLE_DEGREE);
}

TEST(CalcFunctionsTest, FactorialIsOfferedButNotRegistered)
{
    FFact fact;
    const struct
    {
        float arg;
        float expected;
    } cases[] = {{0.5f, 1}, {1, 1}, {5, 120}, {5.9f, 120}, {10, 3628800}, {0, kError}, {-3, kError}};
    // The argument is truncated, 5.9 to 5 giving 120, but 0.5 yields 1 while 0 is refused, so the
    // check for a positive value looks at the argument before truncation.
    for (const auto& c : cases)
    {
        fact.ResetNumOfParam(1);
        EXPECT_EQ(fact.Calc(&c.arg), c.expected) << c.arg;
    }
}

TEST(CalcVarTableTest, VariablesConstantsAndOrder)
{
    calc_test::ScopedCalcState state;
    UVarTable table;
    EXPECT_TRUE(table.IsEmpty());
    table.SetVarValue("b", 2.0f);
    table.SetVarValue("a", 1.0f);
    const float three[] = {1, 2, 3};
    const float five[] = {5, 6, 7, 8, 9};
    table.SetVarValue("v", 3, three);
    table.SetVarValue("v", 5, five);
    ValueItem item;
    ASSERT_TRUE(table.GetVarValue("v", item));
    EXPECT_EQ(item.type, VALUE_ARRAY);
    EXPECT_EQ(item.count, 5);
    EXPECT_EQ(std::vector<float>(item.pValues, item.pValues + 5), std::vector<float>(five, five + 5));
    EXPECT_TRUE(table.IsArrayVar("v"));
    EXPECT_FALSE(table.IsArrayVar("a"));

    {
        ScopedCaptureLog capture;
        // A name keeps the kind it was created with: an array may be replaced by one of another
        // length, but changing scalar to array or back is reported and ignored.
        table.SetVarValue("v", 1.0f);       // a scalar on an array
        table.SetVarValue("a", 3, three);   // an array on a scalar
        EXPECT_EQ(capture.AssertCount("false"), 2);
    }
    ASSERT_TRUE(table.GetVarValue("a", item));
    EXPECT_EQ(item.type, VALUE_SCALAR);
    EXPECT_EQ(item.fValue, 1.0f);

    // Creation order, not name order.
    UVarTable::Iterator it(&table);
    std::vector<float> firsts;
    // The iterator starts before the first entry, so Next comes before Current. Once Next has
    // returned false, Current is null.
    while (it.Next())
        firsts.push_back(it.Current()->type == VALUE_SCALAR ? it.Current()->fValue : it.Current()->pValues[0]);
    EXPECT_EQ(firsts, (std::vector<float>{2, 1, 5}));
    EXPECT_EQ(it.Current(), nullptr);

    // Names are cut to seven characters when stored, but IsRegisteredConst compares the name it is
    // given uncut: "THRESHOLD" is kept as "THRESHO" and found only under that. Registering again
    // replaces 4 by 5, so the product below is 5 * 2 = 10.
    UVarTable::RegisterConst("THRESHOLD", 4.0f);
    EXPECT_TRUE(UVarTable::IsRegisteredConst("THRESHO"));
    EXPECT_FALSE(UVarTable::IsRegisteredConst("THRESHOLD"));
    UVarTable::RegisterConst("THRESHO", 5.0f);
    EXPECT_TRUE(table.CheckVar("THRESHO"));
    EXPECT_EQ(FunctionsEval("THRESHO*2", table), 10);
}

TEST(CalcVarTableTest, TwentyVariablesAtMost)
{
    calc_test::ScopedCalcState state;
    UVarTable table;
    // The 21st name, x20, is dropped and the twenty before it stay usable: 0 + 10 + 19 = 29.
    for (int i = 0; i < 21; ++i)
        table.SetVarValue(("x" + std::to_string(i)).c_str(), static_cast<float>(i));
    EXPECT_EQ(table.GetVarNum(), 20);
    EXPECT_TRUE(table.CheckVar("x19"));
    EXPECT_FALSE(table.CheckVar("x20"));
    EXPECT_EQ(FunctionsEval("x0+x10+x19", table), 29);
}

TEST(CalcVarTableTest, ArraysBeyondSixteenBitCountsAreRefused)
{
    calc_test::ScopedCalcState state;
    // One more than 65535, the largest 16-bit count. Element i holds i % 1000, so index 65534 must
    // read 534.
    std::vector<float> values(65536);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<float>(i % 1000);
    UVarTable table;
    {
        ScopedCaptureLog capture;
        table.SetVarValue("big", 65536, values.data());
        table.SetVarValue("big", 70000, values.data()); // not read past the 65536 given: refused first
        EXPECT_EQ(capture.AssertCount("false"), 2);
    }
    EXPECT_FALSE(table.CheckVar("big"));
    EXPECT_EQ(table.GetVarNum(), 0);

    const float small[] = {1, 2};
    table.SetVarValue("v", 2, small);
    {
        ScopedCaptureLog capture;
        // Refusal has to come before the old contents are given up: v keeps its two elements.
        table.SetVarValue("v", 65536, values.data());
        EXPECT_EQ(capture.AssertCount("false"), 1);
    }
    ValueItem item;
    ASSERT_TRUE(table.GetVarValue("v", item));
    EXPECT_EQ(item.count, 2);
    EXPECT_EQ(item.pValues[1], 2.0f);

    // The largest array is kept whole: its last element is reachable.
    table.SetVarValue("w", 65535, values.data());
    ASSERT_TRUE(table.GetVarValue("w", item));
    EXPECT_EQ(item.count, 65535);
    EXPECT_EQ(FunctionsEval("XIGMA(65534,65534,w)", table), 534.0f);
}

TEST(CalcXigmaTest, SumsOverArrays)
{
    calc_test::ScopedCalcState state;
    UVarTable table;
    const float v[] = {1, 2, 3};
    const float w[] = {10, 20};
    const float tiny[] = {0.126f};
    const float neg[] = {-1.5f, -2.25f};
    table.SetVarValue("v", 3, v);
    table.SetVarValue("w", 2, w);
    table.SetVarValue("t", 1, tiny);
    table.SetVarValue("n", 2, neg);
    table.SetVarValue("k", 2.0f);
    struct Case
    {
        const char* text;
        float expected;
    };
    // Both bounds are included and count from 0, and a scalar adds its value once per step, so
    // XIGMA(0,2,k) is 3 * 2 = 6. In the doubly nested row the innermost sum is w[0] = 10, the
    // middle one (2 + 10) + (3 + 10) = 25, and the outer one 10 * 25 + 20 * 25 = 750. Bounds
    // outside an array, or a first bound above the second, are refused.
    const Case cases[] = {
        {"XIGMA(0,2,v*k)", 12},
        {"XIGMA(1,2,v)", 5},
        {"XIGMA(0,3,v)", kError},
        {"XIGMA(2,1,v)", kError},
        {"XIGMA(-1,1,v)", kError},
        {"XIGMA(0.9,2.9,v)", 6}, // the bounds are truncated
        {"XIGMA(0,0,t)", 0.13f}, // elements enter with two decimals
        {"XIGMA(0,1,n*n)", 2.25f + 5.0625f},
        {"XIGMA(0,2,k)", 6},
        {"XIGMA(0,1,v*w)+XIGMA(0,1,w)", 50 + 30},
        {"MAX(XIGMA(0,1,w), 1)", 30},
        {"XIGMA(0,1,MAX(v,w,3))", 10 + 20},
        // Eleven occurrences of arrays, and a term far longer than 112 bytes.
        {"XIGMA(0,1,v+w+v+w+v+w+v+w+v+w+v*1.0000000000+w*1.0000000000)", 6 * 3 + 6 * 30},
        // A sum inside a sum keeps its own arrays.
        {"XIGMA(0,1,XIGMA(0,2,v)*w)", 6 * 10 + 6 * 20},
        {"XIGMA(0,1,w*XIGMA(1,2,v+XIGMA(0,0,w)))", 10 * 25 + 20 * 25},
        // The inner sum's array bounds the inner range only.
        {"XIGMA(0,2,XIGMA(0,1,w))", 3 * 30},
    };
    for (const Case& c : cases)
    {
        const float got = FunctionsEval(c.text, table);
        if (c.expected == kError)
            EXPECT_TRUE(IsError(got)) << c.text << " gave " << got;
        else
            EXPECT_FLOAT_EQ(got, c.expected) << c.text;
    }
}

TEST(CalcXigmaTest, ElementsOfAnySizeEnterWhole)
{
    calc_test::ScopedCalcState state;
    UVarTable table;
    // "%.2f" of these needs 18 and 19 characters.
    const float big[] = {1e15f, -1e15f, 2e15f};
    table.SetVarValue("b", 3, big);
    EXPECT_EQ(FunctionsEval("XIGMA(0,0,b)", table), 1e15f);
    EXPECT_EQ(FunctionsEval("XIGMA(1,1,b)", table), -1e15f);
    EXPECT_EQ(FunctionsEval("XIGMA(0,1,b)", table), 0.0f);
    EXPECT_TRUE(IsError(FunctionsEval("XIGMA(0,2,b)", table))); // a term above the limit
}

TEST(CalcXigmaTest, RangesAreBounded)
{
    calc_test::ScopedCalcState state;
    UVarTable table;
    // With k = 1 the sum equals the number of terms run, so the results show the limit directly:
    // 65535 terms pass, 65536 do not.
    table.SetVarValue("k", 1.0f);
    EXPECT_EQ(FunctionsEval("XIGMA(0,65534,k)", table), 65535);
    EXPECT_TRUE(IsError(FunctionsEval("XIGMA(0,65535,k)", table)));
    EXPECT_TRUE(IsError(FunctionsEval("XIGMA(0,1e15,k)", table)));
    // Nested sums share the bound: the inner one may not run 65535 more terms.
    EXPECT_TRUE(IsError(FunctionsEval("XIGMA(0,1,XIGMA(0,65534,k))", table)));
    EXPECT_EQ(FunctionsEval("XIGMA(0,9,XIGMA(0,9,k))", table), 100);
}
